#include "cloud/UnitLogin.h"
#include "cloud/UnitWelcom.h"
#include "drop/palettedrag.h"
#include "mainwindow/tabs_fixture.h"
#include "support/windowmouse.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

// The welcome window of a new installation, met at the designer's first activation
// with the mouse and the window as a user has them.

namespace {

namespace wm = testsupport::windowmouse;

class WelcomeWindowTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        // A new installation on which nobody has logged in yet, before its first activation.
        w->loginToken.clear();
        w->firstStartDate = QStringLiteral("2024-05-06T07:08:09Z");
        w->serverUrl = QStringLiteral("http://127.0.0.1:9/");
        w->activated = QStringLiteral("0");
        QCoreApplication::processEvents();
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        platform::ui::clearQueue();
        TabsTest::TearDown();
    }
    // The window system's activation, as it reaches the window.
    void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activation);
        QCoreApplication::processEvents();
    }
    int shown(const char* className) const
    {
        int n = 0;
        for (const platform::ui::Record& r : platform::ui::records())
            n += r.kind == QLatin1String("modal") && r.text == QLatin1String(className);
        return n;
    }
    QPoint paletteEntry(const QString& caption) const
    {
        QListWidget* palette = w->ListViewComponent;
        const QList<QListWidgetItem*> items = palette->findItems(caption, Qt::MatchExactly);
        if (items.isEmpty())
            return {};
        palette->setCurrentItem(items.first());
        return palette->visualItemRect(items.first()).center();
    }
};

// Without the mend the welcome window opened at the first activation with no service
// to log in to.
TEST_F(WelcomeWindowTest, WithoutAServiceItStaysAwayAndTheLoginCommandSaysWhy)
{
    w->serverUrl.clear();
    activate();
    EXPECT_EQ(w->activated, QStringLiteral("1"));
    EXPECT_EQ(shown("TFormWelcom"), 0);
    EXPECT_EQ(shown("TFormLogin"), 0);

    QString note;
    platform::ui::queueModal([&](QDialog* d) {
        if (auto* label = d->findChild<QLabel*>(QStringLiteral("LabelNoService")))
            note = label->text();
        return int(QDialog::Rejected);
    });
    QAction* login = w->menuItem(QStringLiteral("NLogin"));
    ASSERT_NE(login, nullptr);
    const QPoint at = w->menuBar()->actionGeometry(login).center();
    wm::press(w->menuBar(), at);
    wm::release(w->menuBar(), at);
    EXPECT_EQ(shown("TFormLogin"), 1);
    EXPECT_EQ(note, QStringLiteral("未配置服务地址，无法登录。"));
}

// Without the mend the welcome window opened in the middle of a drag from the palette
// and the drop was lost.
TEST_F(WelcomeWindowTest, ItWaitsForADragFromThePaletteToEnd)
{
    open(3);
    QWidget* page = w->currentPageForm;
    ASSERT_NE(page, nullptr);
    const QPoint entry = paletteEntry(QStringLiteral("按钮"));
    ASSERT_FALSE(entry.isNull());
    const int before = w->pageDocument().documentElement().child(QStringLiteral("nameList")).childCount();
    int shownDuringTheDrag = -1;
    platform::ui::queueDrag([&](const QMimeData* data) {
        activate(); // the click into the window activates it
        shownDuringTheDrag = shown("TFormWelcom");
        wm::dropOn(page, {200, 200}, data);
    });
    QListWidget* palette = w->ListViewComponent;
    wm::press(palette->viewport(), entry);
    wm::move(palette->viewport(), entry + QPoint(15, 0));
    EXPECT_EQ(shownDuringTheDrag, 0);
    EXPECT_EQ(w->pageDocument().documentElement().child(QStringLiteral("nameList")).childCount(), before + 1);
    EXPECT_EQ(shown("TFormWelcom"), 0) << "the button is still held";
    wm::release(palette->viewport(), entry + QPoint(15, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("TFormWelcom"), 1);
    EXPECT_EQ(w->activated, QStringLiteral("1"));
}

// A press held on the canvas (a move under way) keeps it away just the same.
TEST_F(WelcomeWindowTest, ItWaitsForAPressOnTheCanvasToBeReleased)
{
    open(3);
    QWidget* page = w->currentPageForm;
    wm::press(page, {300, 300});
    activate();
    EXPECT_EQ(shown("TFormWelcom"), 0);
    EXPECT_EQ(w->activated, QStringLiteral("0"));
    wm::release(page, {300, 300});
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("TFormWelcom"), 1);
}

// Its close picture ends the program through the window's own close, which asks about
// each unsaved page: a way out that skipped it would lose the page.
TEST_F(WelcomeWindowTest, ItsCloseAsksAboutAnUnsavedPageFirst)
{
    open(3);
    QApplication::setActiveWindow(w);
    // An unsaved change made as a user makes it: a one-pixel nudge is never written by itself.
    const QByteArray saved = pageBytes(3);
    const QString button = w->pageDocument().documentElement().child(QStringLiteral("nameList")).childCount() > 0
                               ? w->pageDocument().documentElement().child(QStringLiteral("nameList")).children().first().text()
                               : QString();
    ASSERT_FALSE(button.isEmpty()) << "page 3 of the fixture holds components";
    QWidget* component = w->getComponent(button);
    ASSERT_NE(component, nullptr);
    w->selectComponent(component);
    const int top = component->y();
    QTest::keyClick(w->windowHandle(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(component->y(), top + 1);
    ASSERT_EQ(pageBytes(3), saved);
    QCoreApplication::processEvents();
    w->activated = QStringLiteral("0"); // setting the active window activated it
    platform::ui::clearRecords();

    bool closedFromTheWelcome = false;
    platform::ui::queueModal([&](QDialog* d) {
        auto* welcome = qobject_cast<TFormWelcom*>(d);
        if (!welcome)
            return int(QDialog::Rejected);
        welcome->show();
        wm::press(welcome->ImageWelcomClose, {8, 8});
        wm::release(welcome->ImageWelcomClose, {8, 8});
        closedFromTheWelcome = true;
        return welcome->result();
    });
    platform::ui::queueAnswer(platform::ui::Answer::Yes); // save the page
    activate();
    ASSERT_TRUE(closedFromTheWelcome);
    QStringList asked;
    for (const platform::ui::Record& r : platform::ui::records())
        if (r.kind == QLatin1String("confirm"))
            asked << r.text;
    EXPECT_EQ(asked, QStringList{QStringLiteral("是否保存页面：\"详情\"?")});
    EXPECT_FALSE(w->projectOpen);
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(pageBytes(3), saved) << "Yes wrote the nudge";
}

// Without the mend "支持bootstrap、MUI、jQuery、Ext" ran past the window's right edge.
TEST_F(WelcomeWindowTest, EveryTextFitsInsideTheWindow)
{
    TFormWelcom welcome(w);
    welcome.show();
    const QRect inside = welcome.rect().adjusted(2, 2, -2, -2); // within the white frame
    QList<QRect> taken;
    for (QLabel* label : welcome.Label) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_TRUE(inside.contains(label->geometry())) << label->text().toStdString();
        for (const QRect& other : taken)
            EXPECT_FALSE(other.intersects(label->geometry())) << label->text().toStdString();
        taken << label->geometry();
    }
    EXPECT_EQ(welcome.Label[2]->text(), QStringLiteral("支持bootstrap、MUI、jQuery、Ext"));
}

} // namespace
