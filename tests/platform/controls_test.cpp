#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/stdctrls.h"
#include "platform/stdctrls_pictures.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPointer>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using platform::EComponentError;
using platform::Owner;
using platform::TAlign;
using platform::TControl;
using platform::TForm;
using platform::TPanel;

namespace {

class TJTestButton : public TPanel {
    Q_OBJECT
public:
    using TPanel::TPanel;
};

class TJTestButtonChild : public TJTestButton {
    Q_OBJECT
public:
    using TJTestButton::TJTestButton;
};

TPanel* named(Owner& owner, QWidget* parent, const QString& name)
{
    auto* p = new TPanel(&owner, parent);
    p->setName(name);
    return p;
}

// ---- ownership and names ----

TEST(Owner, FindsByExactNameAndKeepsCreationOrder)
{
    Owner owner;
    TPanel* a = named(owner, nullptr, "page1_jPanel1");
    TPanel* b = named(owner, nullptr, "page1_jPanel2");
    auto* unnamed1 = new TPanel(&owner);
    auto* unnamed2 = new TPanel(&owner); // any number may be unnamed
    EXPECT_EQ(owner.findComponent("page1_jPanel1"), a);
    EXPECT_EQ(owner.findComponent("page1_jPanel2"), b);
    EXPECT_EQ(owner.findComponent("Page1_jPanel1"), nullptr);
    EXPECT_EQ(owner.findComponent("page1_jPanel1 "), nullptr);
    EXPECT_EQ(owner.findComponent(""), nullptr);
    EXPECT_EQ(owner.components(), (QList<QObject*>{a, b, unnamed1, unnamed2}));
}

TEST(Owner, ATakenNameIsRefusedAndTheHolderKeepsIt)
{
    Owner owner;
    TPanel* a = named(owner, nullptr, "jForm1");
    TPanel* b = named(owner, nullptr, "jForm2");
    EXPECT_THROW(b->setName("jForm1"), EComponentError);
    EXPECT_EQ(b->Name(), "jForm2");
    EXPECT_EQ(owner.findComponent("jForm1"), a);
    EXPECT_EQ(owner.findComponent("jForm2"), b);
    b->setName("JFORM1"); // names are case-sensitive
    EXPECT_EQ(owner.findComponent("JFORM1"), b);
    EXPECT_EQ(owner.findComponent("jForm2"), nullptr);
}

TEST(Owner, EntriesLeaveWhenTheComponentIsDestroyed)
{
    Owner owner;
    auto parent = std::make_unique<QWidget>();
    TPanel* outer = named(owner, parent.get(), "page1_jPanel1");
    named(owner, outer, "page1_jPanel1_panel1"); // a part freed with its Qt parent
    auto* doc = new QObject;                      // an owned object that is no control
    doc->setObjectName("XMLDocument1");
    owner.insertComponent(doc);
    ASSERT_EQ(owner.componentCount(), 3);

    delete outer;
    EXPECT_EQ(owner.findComponent("page1_jPanel1"), nullptr);
    EXPECT_EQ(owner.findComponent("page1_jPanel1_panel1"), nullptr);
    delete doc;
    EXPECT_EQ(owner.findComponent("XMLDocument1"), nullptr);
    EXPECT_EQ(owner.componentCount(), 0);
}

// An object that is no control is watched; a control of the owner tells of the rename itself.
TEST(Owner, RenameBehindItsBackIsFollowed)
{
    Owner owner;
    auto* doc = new QObject;
    owner.insertComponent(doc);
    auto* control = new TPanel(&owner);
    const std::function<void(const QString&)> renames[] = {
        [doc](const QString& name) { doc->setObjectName(name); },
        [control](const QString& name) { control->setObjectName(name); },
    };
    const QObject* objects[] = {doc, control};
    for (int k = 0; k < 2; ++k) {
        const QString a = QStringLiteral("XMLDocument%1").arg(10 * k + 3), b = QStringLiteral("XMLDocument%1").arg(10 * k + 4);
        renames[k](a);
        EXPECT_EQ(owner.findComponent(a), objects[k]);
        renames[k](b);
        EXPECT_EQ(owner.findComponent(a), nullptr);
        EXPECT_EQ(owner.findComponent(b), objects[k]);
        renames[k]("XMLDocument3"); // held by the other: found by no name
        if (k == 1) {
            EXPECT_EQ(owner.findComponent("XMLDocument3"), doc);
            EXPECT_EQ(owner.findComponent(b), nullptr);
        }
    }
}

// Freed components leave the creation order whether they go one by one, while the
// components are walked, or in numbers that make the owner close the order up.
TEST(Owner, CreationOrderHoldsAcrossManyFrees)
{
    Owner owner;
    std::vector<TPanel*> made;
    for (int n = 0; n < 300; ++n)
        made.push_back(named(owner, nullptr, QStringLiteral("p%1").arg(n)));
    QList<QObject*> expected;
    for (int n = 0; n < 300; ++n) {
        if (n % 3 == 0 || n < 150)
            delete made[n];
        else
            expected.append(made[n]);
    }
    EXPECT_EQ(owner.components(), expected);
    QList<QObject*> walked;
    owner.forEachComponent([&](QObject* c) {
        walked.append(c);
        if (c == expected[0]) { // frees later ones and makes a new one while walking
            for (qsizetype k = 1; k < expected.size(); k += 2)
                delete expected[k];
            named(owner, nullptr, "late");
        }
    });
    QList<QObject*> left;
    for (qsizetype k = 0; k < expected.size(); k += 2)
        left.append(expected[k]);
    left.append(owner.findComponent("late"));
    EXPECT_EQ(walked, left);
    EXPECT_EQ(owner.components(), left);
    EXPECT_EQ(owner.componentCount(), left.size());
    for (int n = 0; n < 40; ++n) // a few more frees close the order up
        delete left[n];
    left.remove(0, 40);
    EXPECT_EQ(owner.components(), left);
    EXPECT_EQ(owner.findComponent("late"), left.last());
    delete left.last();
    left.removeLast();
    EXPECT_EQ(owner.components(), left);
}

TEST(Owner, FreesWhatItStillOwnsAndLeavesWhatItGaveUp)
{
    QPointer<TPanel> kept, freed, part;
    auto parent = std::make_unique<QWidget>();
    {
        Owner owner;
        freed = named(owner, parent.get(), "a");
        part = named(owner, freed, "a_b");
        kept = named(owner, parent.get(), "c");
        owner.removeComponent(kept);
    }
    EXPECT_TRUE(freed.isNull());
    EXPECT_TRUE(part.isNull());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->parentWidget(), parent.get());
}

TEST(Owner, FirstFreeNumberFillsGapsAndSeesFreedNames)
{
    Owner owner;
    std::vector<TPanel*> made;
    for (int n : {1, 2, 3, 5})
        made.push_back(named(owner, nullptr, QStringLiteral("page12_jButton%1").arg(n)));
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 999999), 4);
    named(owner, nullptr, "page12_jButton4");
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 999999), 6);
    delete made[1]; // page12_jButton2 frees a number below the last answer
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 999999), 2);
    named(owner, nullptr, "page12_jButton2"); // taken again by a name made elsewhere
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 999999), 6);
    delete made[3]; // page12_jButton5
    delete made[0]; // page12_jButton1
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 999999), 1);
    EXPECT_EQ(owner.firstFreeNumber("page12_jButton", 0), 0);
    EXPECT_EQ(owner.firstFreeNumber("page13_jButton", 999999), 1);
}

TEST(Owner, FreedNumberIsSeenForAStemThatEndsInADigit)
{
    // Without trying every split of the digits, freeing "..Other31" would only tell
    // stem "..Other" about 31, and number 1 of stem "..Other3" would stay skipped.
    Owner owner;
    TPanel* first = named(owner, nullptr, "page1_jFramesetOther31");
    named(owner, nullptr, "page1_jFramesetOther32");
    EXPECT_EQ(owner.firstFreeNumber("page1_jFramesetOther3", 999999), 3);
    delete first;
    EXPECT_EQ(owner.firstFreeNumber("page1_jFramesetOther3", 999999), 1);
}

TEST(Owner, NoFreeNumberUpToTheLimitGivesZero)
{
    Owner owner;
    for (int n = 1; n <= 3; ++n)
        named(owner, nullptr, QStringLiteral("jForm%1").arg(n));
    EXPECT_EQ(owner.firstFreeNumber("jForm", 3), 0);
    EXPECT_EQ(owner.firstFreeNumber("jForm", 4), 4);
}

// ---- class names ----

TEST(Controls, ClassNamesAreTheOriginalOnes)
{
    Owner owner;
    auto* button = new TJTestButtonChild(&owner);
    EXPECT_EQ(TPanel(nullptr).className(), "TPanel");
    EXPECT_EQ(TForm(nullptr).className(), "TForm");
    EXPECT_EQ(button->className(), "TJTestButtonChild");
    EXPECT_TRUE(button->isClass("TJTestButton"));
    EXPECT_TRUE(button->isClass("TPanel"));
    EXPECT_FALSE(button->isClass("TForm"));
    EXPECT_EQ(platform::classNameOf(button), "TJTestButtonChild");
    QObject plain;
    EXPECT_EQ(platform::classNameOf(&plain), "QObject");
}

TEST(Controls, ColourValuesKeepRedInTheLowestByte)
{
    EXPECT_EQ(platform::toQColor(0xF9E3D7).name(), "#d7e3f9");
    EXPECT_EQ(platform::fromQColor(QColor("#D7E3F9")), 0xF9E3D7u);
}

// ---- geometry and docking ----

struct DockCase {
    const char* what;
    std::vector<TAlign> aligns; // children in creation order, each 20 x 10 before docking
    std::vector<QRect> expected;
};

TEST(Controls, DockingSharesTheParentInTheClassLibrarysOrder)
{
    const DockCase cases[] = {
        {"top and bottom take whole rows, left and right what is between, client the rest",
         {TAlign::alClient, TAlign::alRight, TAlign::alLeft, TAlign::alBottom, TAlign::alTop},
         {QRect(20, 10, 60, 30), QRect(80, 10, 20, 30), QRect(0, 10, 20, 30), QRect(0, 40, 100, 10),
          QRect(0, 0, 100, 10)}},
        {"the edge lines of a panel", {TAlign::alLeft, TAlign::alRight, TAlign::alTop, TAlign::alBottom},
         {QRect(0, 10, 20, 30), QRect(80, 10, 20, 30), QRect(0, 0, 100, 10), QRect(0, 40, 100, 10)}},
        {"too little room keeps the control's own size",
         {TAlign::alTop, TAlign::alTop, TAlign::alTop, TAlign::alTop, TAlign::alTop, TAlign::alTop, TAlign::alClient},
         {QRect(0, 0, 100, 10), QRect(0, 10, 100, 10), QRect(0, 20, 100, 10), QRect(0, 30, 100, 10),
          QRect(0, 40, 100, 10), QRect(0, 50, 100, 10), QRect(0, 60, 100, 10)}},
    };
    for (const DockCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPanel parent(nullptr); // hidden: nothing may wait for a resize event
        parent.setBounds(0, 0, 100, 50);
        std::vector<TPanel*> kids;
        for (TAlign a : c.aligns) {
            auto* k = new TPanel(nullptr, &parent);
            k->setBounds(500, 500, 20, 10);
            k->setAlign(a);
            kids.push_back(k);
        }
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_EQ(kids[i]->geometry(), c.expected[i]) << "child " << i;
    }
}

TEST(Controls, DockingFollowsEveryChangeAtOnce)
{
    TPanel parent(nullptr);
    parent.setBounds(0, 0, 100, 50);
    auto* top = new TPanel(nullptr, &parent);
    top->setHeight(10);
    top->setAlign(TAlign::alTop);
    auto* client = new TPanel(nullptr, &parent);
    client->setAlign(TAlign::alClient);
    auto* inner = new TPanel(nullptr, client); // docked inside a docked child
    inner->setWidth(5);
    inner->setAlign(TAlign::alRight);

    parent.setWidth(200);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 10));
    EXPECT_EQ(client->geometry(), QRect(0, 10, 200, 40));
    EXPECT_EQ(inner->geometry(), QRect(195, 0, 5, 40));

    top->setHeight(30); // a docked child's own size moves its siblings
    EXPECT_EQ(client->geometry(), QRect(0, 30, 200, 20));
    top->setLeft(70); // and its place is given back
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 30));

    top->setVisible(false);
    EXPECT_EQ(client->geometry(), QRect(0, 0, 200, 50));
    top->setVisible(true);
    EXPECT_EQ(client->geometry(), QRect(0, 30, 200, 20));

    delete top;
    EXPECT_EQ(client->geometry(), QRect(0, 0, 200, 50));

    client->setAlign(TAlign::alNone); // undocking leaves it where it is
    parent.setBounds(0, 0, 300, 300);
    EXPECT_EQ(client->geometry(), QRect(0, 0, 200, 50));
}

TEST(Controls, ANewlyDockedControlGoesFirstAmongEquals)
{
    TPanel parent(nullptr);
    parent.setBounds(0, 0, 100, 100);
    auto* older = new TPanel(nullptr, &parent);
    older->setBounds(0, 0, 10, 10);
    older->setAlign(TAlign::alTop);
    auto* newer = new TPanel(nullptr, &parent);
    newer->setBounds(0, 0, 10, 20);
    newer->setAlign(TAlign::alTop);
    EXPECT_EQ(newer->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(older->geometry(), QRect(0, 20, 100, 10));
}

TEST(Controls, DockingInAPlainWidgetFollowsItsResize)
{
    QWidget parent;
    parent.resize(100, 50);
    parent.show();
    auto* bottom = new TPanel(nullptr, &parent);
    bottom->setHeight(10);
    bottom->setAlign(TAlign::alBottom);
    EXPECT_EQ(bottom->geometry(), QRect(0, 40, 100, 10));
    parent.resize(120, 80);
    EXPECT_EQ(bottom->geometry(), QRect(0, 70, 120, 10));
}

TEST(Controls, BoundsApplyAtOnceEvenWhileHidden)
{
    TPanel p(nullptr);
    p.setBounds(3, 4, 50, 60);
    p.setLeft(7);
    p.setHeight(-5);
    EXPECT_EQ(p.geometry(), QRect(7, 4, 50, 0));
}

TEST(Controls, VisibleIsTheControlsOwnFlagAndSurvivesAParentChange)
{
    QWidget a, b;
    auto* p = new TPanel(nullptr);
    EXPECT_TRUE(p->Visible()); // visible, though nowhere to be seen without a parent
    EXPECT_TRUE(p->isHidden());
    p->setParent(&a);
    EXPECT_FALSE(p->isHidden());
    p->setParent(&b);
    EXPECT_TRUE(p->Visible());
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->Parent(), &b);
    p->setVisible(false);
    p->setParent(&a);
    EXPECT_TRUE(p->isHidden());

    TForm form(nullptr, &a); // forms wait to be shown
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.isHidden());
}

TEST(Controls, BringToFrontAndSendToBackReorderTheSiblings)
{
    QWidget parent;
    auto* a = new TPanel(nullptr, &parent);
    auto* b = new TPanel(nullptr, &parent);
    auto* c = new TPanel(nullptr, &parent);
    a->BringToFront();
    c->SendToBack();
    EXPECT_EQ(parent.children(), (QObjectList{c, b, a}));
}

TEST(Controls, PropertiesKeepWhatIsSet)
{
    TPanel p(nullptr);
    p.setCaption("按钮");
    p.setColor(0x00FF00);
    p.setFontColor(0x0000FF);
    p.setHint("提示|2");
    p.setTag(-3);
    QFont f = p.Font();
    f.setPointSize(17);
    p.setFont(f);
    EXPECT_EQ(p.Caption(), "按钮");
    EXPECT_EQ(p.Color(), 0x00FF00u);
    EXPECT_EQ(p.FontColor(), 0x0000FFu);
    EXPECT_EQ(p.Hint(), "提示|2");
    EXPECT_EQ(p.Tag(), -3);
    EXPECT_EQ(p.Font().pointSize(), 17);
    TForm form(nullptr);
    form.setCaption("页面");
    EXPECT_EQ(form.windowTitle(), "页面");
}

} // namespace

#include "controls_test.moc"

namespace {

// Pictures are decoded once per file, but a file written again is read again.
TEST(Pictures, AFileWrittenAgainIsReadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.png");
    const auto write = [&](int side, QColor colour) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "PNG"));
    };
    write(2, Qt::red);
    EXPECT_EQ(platform::readPicture(path).size(), QSize(2, 2));
    EXPECT_EQ(platform::readPicture(path).pixelColor(0, 0), QColor(Qt::red));
    write(3, Qt::blue);
    EXPECT_EQ(platform::readPicture(path).size(), QSize(3, 3));
    EXPECT_EQ(platform::readPicture(path).pixelColor(0, 0), QColor(Qt::blue));
    QFile::remove(path);
    EXPECT_THROW(platform::readPicture(path), platform::EFileError);
}

// Within one batch (a page being built) a picture is looked up once; once the batch is
// over, a file written again is read again. A name that failed is looked up again.
TEST(Pictures, ABatchAnswersFromWhatItReadAndForgetsItWhenOver)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/batch.png");
    const auto write = [&](int side, QColor colour) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "PNG"));
    };
    {
        const platform::PictureBatch batch;
        EXPECT_THROW(platform::readPicture(path), platform::EFileError);
        write(2, Qt::red);
        EXPECT_EQ(platform::readPicture(path).size(), QSize(2, 2));
        {
            const platform::PictureBatch nested;
            write(3, Qt::blue);
            EXPECT_EQ(platform::readPicture(path).size(), QSize(2, 2));
        }
        EXPECT_EQ(platform::readPicture(path).pixelColor(0, 0), QColor(Qt::red)); // the outer batch still holds it
    }
    EXPECT_EQ(platform::readPicture(path).size(), QSize(3, 3));
    const platform::PictureBatch next; // the next page built reads the file as it is now
    EXPECT_EQ(platform::readPicture(path).pixelColor(0, 0), QColor(Qt::blue));
}

// A picture is found under the name as the designer writes it, and where that name is
// not on disk, under the one that differs only in case; a folder or nothing is no picture.
TEST(Pictures, NamesAsWrittenOrInAnotherCaseReadAndFoldersDoNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Pics/sub.png")));
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.path() + QStringLiteral("/Pics/Logo.png"), "PNG"));
    const QString base = dir.path();
    QString designerBase = base;
    designerBase.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const struct {
        QString path;
        bool reads;
    } cases[] = {
        {base + QStringLiteral("/Pics/Logo.png"), true},
        {designerBase + QStringLiteral("\\Pics\\Logo.png"), true},
        {base + QStringLiteral("//Pics//Logo.png"), true},
        {base + QStringLiteral("/pics/LOGO.PNG"), true},
        {base + QStringLiteral("/Pics/sub.png"), false},
        {base + QStringLiteral("/Pics/none.png"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        if (c.reads)
            EXPECT_EQ(platform::readPicture(c.path).size(), QSize(4, 2)) << c.path.toStdString();
        else
            EXPECT_THROW(platform::readPicture(c.path), platform::EFileError) << c.path.toStdString();
    }
}

} // namespace

// What assistive technology is told of a control is what Qt tells of a plain widget:
// the widget interface of that very control, for a control of any depth and for one
// shown while it is being built; a control destroyed and a new one made in its place
// get an interface of their own.
TEST(ControlAccessibility, AControlIsDescribedAsAPlainWidget)
{
    TForm form(nullptr);
    form.show();
    QWidget plain(&form);
    plain.show();
    QAccessibleInterface* expected = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(expected, nullptr);
    auto* panel = new TPanel(nullptr, &form); // shown from inside its construction
    auto* deep = new TJTestButtonChild(nullptr, panel);
    QWidget window; // a window of its own, as the form is
    window.show();
    QAccessibleInterface* expectedWindow = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(expectedWindow, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{&form, panel, deep}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr) << w->metaObject()->className();
        QAccessibleInterface* like = w == &form ? expectedWindow : expected;
        EXPECT_EQ(iface->object(), w);
        EXPECT_EQ(iface->role(), like->role()) << w->metaObject()->className();
        EXPECT_EQ(iface->state().invisible, like->state().invisible);
        EXPECT_NE(dynamic_cast<QAccessibleWidget*>(iface), nullptr);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->childCount(), 1);
    delete deep;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->childCount(), 0);
    auto* again = new TJTestButtonChild(nullptr, panel);
    QAccessibleInterface* fresh = QAccessible::queryAccessibleInterface(again);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->object(), again);
}

// A control draws itself, so polishing it asks nothing of the application's style; a
// plain widget is polished by it as ever, and a control under a style sheet takes it.
TEST(ControlPolish, TheStyleIsAskedOnlyWhereItHasSomethingToSet)
{
    struct CountingStyle : QProxyStyle {
        using QProxyStyle::QProxyStyle;
        using QProxyStyle::polish;
        int polished = 0;
        void polish(QWidget* w) override
        {
            ++polished;
            QProxyStyle::polish(w);
        }
    };
    const QString name = QApplication::style()->name();
    auto* style = new CountingStyle(QStyleFactory::create(name));
    QApplication::setStyle(style);
    auto polishes = [&](QWidget& w) {
        const int before = style->polished;
        w.ensurePolished();
        EXPECT_TRUE(w.testAttribute(Qt::WA_WState_Polished));
        return style->polished - before;
    };
    {
        TPanel control(nullptr);
        EXPECT_EQ(polishes(control), 0);
        QWidget plain;
        EXPECT_GT(polishes(plain), 0);
        TPanel styled(nullptr);
        styled.setStyleSheet(QStringLiteral("background: red"));
        polishes(styled);
        EXPECT_TRUE(styled.testAttribute(Qt::WA_StyleSheet));
    }
    QApplication::setStyle(QStyleFactory::create(name));
}
