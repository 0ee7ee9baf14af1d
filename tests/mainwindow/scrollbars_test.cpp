#include "mainwindow/tabs_fixture.h"
#include "support/windowmouse.h"
#include <QGuiApplication>
#include <QScrollBar>

// The canvas scroll bars as a user meets them: shown at every window size, on every
// tab, and scrolling the page when clicked through the window.

namespace {

using CanvasScrollBarTest = TabsTest;

QScrollBar* barOf(TFormMain* w, const char* name)
{
    QWidget* holder = w->getComponent(QLatin1String(name));
    return holder ? holder->findChild<QScrollBar*>() : nullptr;
}

// Without the mend the bars' own scroll bars were made after their holders were
// shown and stayed hidden: on a small window the page's far side was out of reach.
TEST_F(CanvasScrollBarTest, BarsShowAndScrollOnEveryTabAfterResizes)
{
    w->resize(800, 500);
    open(3);
    open(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QScrollBar* v = barOf(w, "PanelPage_VScrollBar");
        QScrollBar* h = barOf(w, "PanelPage_HScrollBar");
        ASSERT_TRUE(v && h);
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(h->isVisible());
        EXPECT_GT(v->height(), 100);
        EXPECT_GT(h->width(), 100);
        // A real click on the lower end of the vertical bar scrolls the page up.
        const QPoint bottom(v->width() / 2, v->height() - 3);
        EXPECT_EQ(testsupport::windowmouse::widgetAt(v, bottom), v);
        const int before = w->currentPageForm->y();
        testsupport::windowmouse::press(v, bottom);
        testsupport::windowmouse::release(v, bottom);
        EXPECT_LT(w->currentPageForm->y(), before);
        const QPoint right(h->width() - 3, h->height() / 2);
        const int left = w->currentPageForm->x();
        testsupport::windowmouse::press(h, right);
        testsupport::windowmouse::release(h, right);
        EXPECT_LT(w->currentPageForm->x(), left);
        // Another tab and another size keep them.
        w->tabLabelClick(w->findComponent(w->tabLabelNames[0]));
        w->resize(900, 600);
        QCoreApplication::processEvents();
    }
}

// The ground under the pages is white, and so are the bars' shades of it; the pages and
// their components keep the application's palette, so no widget made on a page pays for
// a palette of its own.
TEST_F(CanvasScrollBarTest, GroundIsWhiteWhilePagesKeepTheApplicationsPalette)
{
    const QImage empty = w->PanelPage->grab().toImage();
    ASSERT_FALSE(empty.isNull());
    for (const QPoint& at : {QPoint(0, 0), QPoint(empty.width() / 2, empty.height() / 2),
                             QPoint(empty.width() - 1, empty.height() - 1)})
        EXPECT_EQ(QColor(empty.pixel(at)), QColor(Qt::white)) << at.x() << "," << at.y();
    open(1);
    ASSERT_TRUE(w->currentPageForm);
    EXPECT_TRUE(w->currentPageForm->palette().isCopyOf(QGuiApplication::palette()));
    for (const QWidget* c : w->currentPageForm->findChildren<platform::TControl*>()) {
        if (!c->testAttribute(Qt::WA_SetPalette)) {
            EXPECT_TRUE(c->palette().isCopyOf(QGuiApplication::palette())) << c->objectName().toStdString();
        }
    }
    for (const char* bar : {"PanelPage_VScrollBar", "PanelPage_HScrollBar"}) {
        QScrollBar* b = barOf(w, bar);
        ASSERT_TRUE(b) << bar;
        EXPECT_EQ(b->palette().color(QPalette::Window), QColor(Qt::white)) << bar;
    }
}

} // namespace
