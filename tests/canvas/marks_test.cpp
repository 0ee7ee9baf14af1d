/*
 * Checks the helper widgets the canvas lays over and around components: their sizes and colours,
 * the class names the main window recognises them by, the path of a press through a grip's
 * picture, and how overlays are added, refused or replaced. Widgets are created with FormMain,
 * which finds them by name, while a bare host widget takes the place of a page, so that parentage
 * and stacking can be tested with childAt(). The handler set recorded on a widget ties it to its
 * mouse and drop handling.
 */
#include "canvas/UnitMarks.h"
#include "mainwindow/main.h"
#include "support/harness.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace {

// Adds a visible host widget to the program folder setup. It is shown because the tests ask it
// which child lies at a point.
class MarksTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        host->show();
    }
    void TearDown() override
    {
        // Goes before the base teardown, in reverse order of SetUp. Deleting the host also deletes
        // the marks parented to it.
        host.reset();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<QWidget> host;
};

// Records presses that reach the widget itself.
class PressSpy : public QObject {
public:
    QObject* sender = nullptr;
    QPoint at;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            // As a filter on the application, this sees events for any object, so the receiver has
            // to be noted. The position is local to that receiver, and a later press overwrites an
            // earlier one.
            sender = o;
            at = static_cast<QMouseEvent*>(e)->position().toPoint();
        }
        // Returning false lets the event go on to the filters behind this one and to the widget.
        return false;
    }
};

TEST_F(MarksTest, MarksHaveTheirSizesColoursAndOverlayClasses)
{
    auto* grip = new TSelectImage(FormMain);
    auto* corner = new TMultiSelectImage(FormMain);
    auto* logo = new TMoveLogo(FormMain);
    auto* ghost = new TDragMoveMo(FormMain, host.get());
    auto* width = new TPageWidthSigns(FormMain, host.get());
    auto* height = new TPageHeightSigns(FormMain, host.get());
    auto* trans = new TTransPanel(FormMain, host.get());
    EXPECT_EQ(grip->size(), QSize(7, 7));
    EXPECT_EQ(corner->size(), QSize(5, 5));
    EXPECT_EQ(logo->size(), QSize(13, 13));
    EXPECT_EQ(ghost->size(), QSize(0, 0));
    EXPECT_EQ(ghost->Color(), 0x808080u);
    EXPECT_EQ(width->size(), QSize(1, 99999));
    EXPECT_EQ(height->size(), QSize(99999, 1));
    EXPECT_EQ(width->Color(), 0x0000FFu);
    EXPECT_EQ(trans->size(), QSize(185, 41));
    EXPECT_FALSE(trans->Border());
    EXPECT_EQ(trans->Alignment(), platform::TAlignment::taCenter);
    EXPECT_FALSE(grip->image->Picture().isNull());
    // The test goes by class name, not by object. The casts give the list one common element type,
    // which the loop needs.
    for (QObject* o : {static_cast<QObject*>(grip), static_cast<QObject*>(corner), static_cast<QObject*>(logo),
                       static_cast<QObject*>(width), static_cast<QObject*>(height)})
        EXPECT_TRUE(FormMain->isSignsComponent(platform::classNameOf(o))) << platform::classNameOf(o).toStdString();
    for (auto* mo : {static_cast<QObject*>(new TMo(FormMain)), static_cast<QObject*>(new TFormMo(FormMain))})
        EXPECT_TRUE(FormMain->isSignsComponent(platform::classNameOf(mo)));
    // The transparent panel is not counted among the signs, unlike the overlays just above.
    EXPECT_FALSE(FormMain->isSignsComponent(platform::classNameOf(trans)));
}

// The handle has two states, kept in logoSize: little at 13 pixels and big at 36. A call that asks
// for the current state changes nothing, so repeated calls neither add up nor upset the picture
// size.
TEST_F(MarksTest, MoveLogoEnlargesOnlyWhenLittleAndShrinksOnlyWhenBig)
{
    auto* logo = new TMoveLogo(FormMain);
    logo->shrink();
    EXPECT_EQ(logo->size(), QSize(13, 13));
    EXPECT_EQ(logo->logoSize, QStringLiteral("little"));
    logo->enlarge();
    EXPECT_EQ(logo->size(), QSize(36, 36));
    EXPECT_EQ(logo->image->size(), QSize(36, 36));
    logo->enlarge();
    EXPECT_EQ(logo->logoSize, QStringLiteral("big"));
    EXPECT_EQ(logo->size(), QSize(36, 36));
    logo->shrink();
    EXPECT_EQ(logo->size(), QSize(13, 13));
    EXPECT_EQ(logo->logoSize, QStringLiteral("little"));
}

TEST_F(MarksTest, APressOnAGripPictureReachesTheGripInItsOwnCoordinates)
{
    auto* grip = new TSelectImage(FormMain);
    grip->setName(QStringLiteral("selectImageLeftUp"));
    grip->setParent(host.get());
    grip->setBounds(50, 60, 7, 7);
    PressSpy spy;
    // On the application, ahead of the canvas's own routing filter, which takes the press.
    qApp->installEventFilter(&spy);
    // With the grip at (50, 60), the local point (3, 2) is (53, 62) in the host.
    const QPoint inside = grip->mapTo(host.get(), QPoint(3, 2));
    QWidget* hit = host->childAt(inside);
    ASSERT_EQ(hit, grip); // the picture lets the mouse through
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 2), grip->mapToGlobal(QPointF(3, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &press);
    EXPECT_EQ(spy.sender, grip);
    EXPECT_EQ(spy.at, QPoint(3, 2));
}

TEST_F(MarksTest, AddMoCoversTheComponentAndRefusesASecondOverlay)
{
    auto* button = new platform::TPanel(FormMain, host.get());
    button->setName(QStringLiteral("page1_jButton1"));
    button->setBounds(20, 30, 80, 25);
    // The overlay is named "mo_" plus the component's name and becomes its sibling, with the same
    // parent and bounds. It must also lie on top, which the lookup at (40, 40) checks.
    canvas::addMo(button);
    QWidget* mo = FormMain->getComponent(QStringLiteral("mo_page1_jButton1"));
    ASSERT_NE(mo, nullptr);
    EXPECT_EQ(platform::classNameOf(mo), QStringLiteral("TMo"));
    EXPECT_EQ(mo->geometry(), QRect(20, 30, 80, 25));
    EXPECT_EQ(mo->parentWidget(), host.get());
    EXPECT_EQ(host->childAt(40, 40), mo);
    EXPECT_EQ(canvas::handlerSet(mo), canvas::HandlerSet::mouse);
    const int before = FormMain->componentCount();
    // The name is already taken, so the count of components must stay the same.
    canvas::addMo(button); // logged as 196, nothing added
    EXPECT_EQ(FormMain->componentCount(), before);
}

TEST_F(MarksTest, AddPanelMoFillsThePanelAndReplacesTheOldOverlay)
{
    auto* holder = new platform::TPanel(FormMain, host.get());
    holder->setName(QStringLiteral("page1_jIframe1"));
    holder->setBounds(10, 10, 200, 100);
    auto* inside = new platform::TPanel(FormMain, holder);
    inside->setBounds(0, 0, 200, 100);
    // This overlay is a child of the panel, not a sibling, so its bounds start at (0, 0) and not
    // at the panel's (10, 10). It has to cover the inner panel, which fills the same area.
    canvas::addPanelMo(holder);
    QWidget* first = FormMain->getComponent(QStringLiteral("formMo_page1_jIframe1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(holder->childAt(50, 50), first);
    EXPECT_EQ(canvas::handlerSet(first), canvas::HandlerSet::frameOverlay);
    // Unlike addMo, a second call replaces the overlay. The old one must have left the panel by
    // the time the call returns, since no events are run before the count; do not use the first
    // pointer after this.
    canvas::addPanelMo(holder);
    QWidget* second = FormMain->getComponent(QStringLiteral("formMo_page1_jIframe1"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(holder->findChildren<TFormMo*>().size(), 1);
}

TEST_F(MarksTest, HandlerSetsAreRecordedPerControlAndContainersAcceptDrops)
{
    QWidget plain, container, picture;
    EXPECT_EQ(canvas::handlerSet(&plain), canvas::HandlerSet::none);
    // Recording the container set also switches on drops, which a plain QWidget has off. A widget
    // with nothing recorded, like a null pointer, reads as none.
    canvas::setHandlerSet(&container, canvas::HandlerSet::container);
    canvas::setHandlerSet(&picture, canvas::HandlerSet::picture);
    EXPECT_EQ(canvas::handlerSet(&container), canvas::HandlerSet::container);
    EXPECT_EQ(canvas::handlerSet(&picture), canvas::HandlerSet::picture);
    EXPECT_TRUE(container.acceptDrops());
    EXPECT_FALSE(plain.acceptDrops());
    EXPECT_EQ(canvas::handlerSet(nullptr), canvas::HandlerSet::none);
}

} // namespace
