/*
 * Checks the group box: the placing of its frame, caption and inner area, its mouse handling on
 * the canvas, and its painting. Each test starts from a fresh 200 x 100 box with the selection and
 * the popup record emptied. Mouse events are sent directly to the box's parts, and the outcome is
 * read from FormMain->selectedNames and the list of opened popup kinds.
 */
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "components/UnitGroupBox.h"
#include "mainwindow/main.h"
#include "component_fixture.h"
#include <QApplication>
#include <QMouseEvent>
#include <memory>

namespace {

// Selection and popup record live outside the fixture, so SetUp() clears them; otherwise a test
// would see what the one before it left.
class GroupBoxTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        if (!FormMain->TreeViewList)
            FormMain->createPanes(); // selecting reaches the component list
        FormMain->selectedNames.clear();
        canvasservices::openedPopupKinds().clear();
        box = new TJGroupBox(FormMain, host.get());
        box->setName("page1_jGroupBox1");
        box->setBounds(5, 5, 200, 100);
    }
    TJGroupBox* box = nullptr;
};

// Passes the same value as the causing button and as the held buttons, so a move is sent with
// Qt::NoButton for both.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QMouseEvent e(type, at, target->mapToGlobal(at), button, button, mods);
    QApplication::sendEvent(target, &e);
}

TEST_F(GroupBoxTest, PartsFollowTheSizeAndTheCaption)
{
    EXPECT_EQ(box->className(), "TJGroupBox");
    EXPECT_FALSE(box->LineVisible());
    EXPECT_TRUE(box->panelBoder->LineVisible());
    // The frame starts at 7, half the caption's height of 14, so its top line runs through the
    // middle of the text.
    EXPECT_EQ(box->panelBoder->geometry(), QRect(0, 7, 200, 93));
    // The inner area keeps 10 pixels free at each side, 26 above and 13 below: 100 - 26 - 13 = 61,
    // and at height 150 the same margins give 111.
    EXPECT_EQ(box->panel->geometry(), QRect(10, 26, 180, 61));

    box->setText(QStringLiteral("分组"));
    const int shortWidth = box->labels->Width();
    EXPECT_EQ(box->panelLabel->geometry(), QRect(16, 0, shortWidth, 14));
    box->setText(QStringLiteral("一个更长的分组标题"));
    EXPECT_GT(box->labels->Width(), shortWidth);
    EXPECT_EQ(box->panelLabel->Width(), box->labels->Width()); // at once, no resize needed
    EXPECT_EQ(box->labels->Caption(), box->Text());

    box->setBounds(5, 5, 300, 150);
    EXPECT_EQ(box->panelBoder->geometry(), QRect(0, 7, 300, 143));
    EXPECT_EQ(box->panel->geometry(), QRect(10, 26, 280, 111));
    // The caption's background lies in front of the frame.
    EXPECT_GT(box->children().indexOf(box->panelLabel), box->children().indexOf(box->panelBoder));
}

TEST_F(GroupBoxTest, FrameAndInnerAreaFollowTheContainerMouseProtocol)
{
    send(box->panelBoder, QEvent::MouseButtonPress, {3, 50}, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"GroupBoxPanel"});
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jGroupBox1"});

    auto* inside = new TJPanel(FormMain, box->panel);
    inside->setName("page1_jPanel1");
    inside->setBounds(5, 5, 20, 20);
    // Ctrl and drag selects what lies in the rectangle: (1,1) to (40,40) encloses the panel at
    // (5,5) sized 20 x 20. The press itself already empties the selection.
    send(box->panel, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(FormMain->selectedNames.isEmpty());
    send(box->panel, QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::ControlModifier);
    send(box->panel, QEvent::MouseButtonRelease, {40, 40}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jPanel1"});

    // A plain press on a free spot of the inner area selects the group box itself.
    send(box->panel, QEvent::MouseButtonPress, {50, 30}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jGroupBox1"});
}

TEST_F(GroupBoxTest, PaintsOffscreen)
{
    box->setText(QStringLiteral("分组"));
    const QImage shot = box->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(200, 100));
    // Column 0 at row 50 lies on the frame's left line, below the frame's start at row 7.
    EXPECT_EQ(shot.pixelColor(0, 50), platform::toQColor(box->panelBoder->LineColor()));
}

} // namespace
