/*
 * Tests the dialog family: the layout of title, body and footer, the pictures and texts in the
 * title bar, the look taken from the project's framework, and mouse selection. The fixture opens a
 * canvas in an html5 project, and tests needing another framework change FormMain->projectFrame
 * before creating a dialog. Setters are followed by checks on the part panels, so the tests pin
 * down what a setter must lay out again by itself. The mouse tests read the selection that
 * FormMain collects for the open tab.
 */
#include "components/UnitContainers.h"
#include "components/UnitDialogBase.h"
#include "support/testutil.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>

namespace {

class DialogBaseTest : public ComponentTest {
protected:
    DialogBaseTest() : ComponentTest(QSize(800, 600)) {}
    void SetUp() override
    {
        ComponentTest::SetUp();
        openCanvas();
    }
    // It hides the base fixture's make and adds a name, which the selection tests compare. The
    // default of 300 by 200 at (10, 10) is what the rectangles and tops expected below are worked
    // out from.
    template <class T>
    T* make(const QString& name, int w = 300, int h = 200)
    {
        auto* d = new T(FormMain, host.get());
        d->setName(name);
        d->setBounds(10, 10, w, h);
        return d;
    }
    // The result is compared as text with the paths the dialogs store, so the backslash and the
    // missing separator after appPath must match them exactly.
    QString image(const char* name) const { return FormMain->appPath + "images\\" + name; }
};

using testutil::press;

void moveTo(QWidget* target, QPoint at, Qt::KeyboardModifiers mods)
{
    // A move changes no button itself, so the left button appears only as held; the release below
    // is the reverse, with left as the changed button and none held.
    QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &e);
}

void release(QWidget* target, QPoint at, Qt::KeyboardModifiers mods)
{
    QMouseEvent e(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(target, &e);
}

TEST_F(DialogBaseTest, NewWindowLaysOutTitleBodyAndAnEmptyFooter)
{
    // Inside the one pixel border the title takes 26 and the body the rest, 200 - 2 - 26 = 172.
    // The hidden footer keeps its place at the bottom with height 0.
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    EXPECT_EQ(d->className(), "TJDialog");
    EXPECT_EQ(d->panelTitle->geometry(), QRect(1, 1, 298, 26));
    EXPECT_EQ(d->panel->geometry(), QRect(1, 27, 298, 172));
    EXPECT_EQ(d->panelFooter->geometry(), QRect(1, 199, 298, 0));
    EXPECT_FALSE(d->ImageClose->Visible());
    EXPECT_FALSE(d->ImageMax->Visible());
    EXPECT_FALSE(d->ImageCollapse->Visible());
    EXPECT_FALSE(d->panelTitleDrop->Visible());
    EXPECT_EQ(d->panelTitle->image(), image("extDialogTitile.bmp"));

    // Without lines the title and body spread to the outer edge, but the footer keeps its one
    // pixel inset: its top is 200 - 1 - 41 = 158.
    d->setLineVisible(false);
    d->setFooterVisible(true);
    EXPECT_EQ(d->panelTitle->geometry(), QRect(0, 0, 300, 26));
    EXPECT_EQ(d->panel->geometry(), QRect(0, 26, 300, 174));
    EXPECT_EQ(d->panelFooter->geometry(), QRect(1, 158, 298, 41)); // over the body's lowest pixels
}

TEST_F(DialogBaseTest, HidingTheTitleStillLaysOutTheFooter)
{
    // Without this a footer switched on while the title is hidden stays 0 high.
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    d->setTitleVisible(false);
    d->setFooterVisible(true);
    EXPECT_EQ(d->panelTitle->Height(), 0);
    EXPECT_EQ(d->panel->geometry(), QRect(1, 1, 298, 198));
    EXPECT_EQ(d->panelFooter->geometry(), QRect(1, 158, 298, 41));
    EXPECT_FALSE(d->labels->Visible());
    // The wish for a close button outlives a hidden title: the picture goes away with the title
    // and returns with it, without another setCloseButton call.
    d->setCloseButton(true);
    d->setTitleVisible(false);
    EXPECT_FALSE(d->ImageClose->Visible());
    d->setTitleVisible(true);
    EXPECT_TRUE(d->ImageClose->Visible());
}

TEST_F(DialogBaseTest, TitlePicturesRunFromTheRightAndNarrowTheDropArea)
{
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    d->setCloseButton(true);
    d->setMaxButton(true);
    // The close picture starts 22 pixels from the right edge, and each further one 20 more to the
    // left: 278, 258, then 238.
    EXPECT_EQ(d->ImageClose->Left(), 278);
    EXPECT_EQ(d->ImageMax->Left(), 258);
    EXPECT_EQ(d->ImageClose->Top(), 6); // (26 - 15) / 2 = 5.5 goes to even
    d->setTitleDropVisible(true);
    d->placeTitlePictures();
    EXPECT_TRUE(d->panelTitleDrop->Visible());
    // The drop area gives up 21 pixels for each shown picture and 5 more as a gap: 300 - 42 - 5 =
    // 253 for two. With no picture left it has the full inner width of 298.
    EXPECT_EQ(d->panelTitleDrop->geometry(), QRect(0, 0, 253, 25));
    d->setCollapseButton(true);
    EXPECT_EQ(d->ImageCollapse->Left(), 238);
    EXPECT_EQ(d->panelTitleDrop->Width(), 300 - 63 - 5);

    d->setCloseButton(false);
    d->setMaxButton(false);
    d->setCollapseButton(false);
    EXPECT_EQ(d->panelTitleDrop->Width(), 298);

    d->setBounds(10, 10, 400, 200); // a resize places them again
    d->setCloseButton(true);
    // The button is already on when this resize comes, so the new position 500 - 22 = 478 can only
    // come from the resize itself.
    d->setBounds(10, 10, 500, 200);
    EXPECT_EQ(d->ImageClose->Left(), 478);
}

TEST_F(DialogBaseTest, TitleIconMovesTheTitleEvenWhenItsFileIsMissing)
{
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    d->setTitleIcon(image("extWindowMax.bmp"));
    EXPECT_FALSE(d->ImageLogo->Picture().isNull());
    EXPECT_EQ(d->labels->Left(), 24);
    // The text offset depends on the stored path, not on a loaded picture: a missing file still
    // leaves the title at 24, while a path of blanks counts as none and brings it back to 8.
    d->setTitleIcon(FormMain->appPath + "images\\nothere.png");
    EXPECT_TRUE(d->ImageLogo->Picture().isNull());
    EXPECT_EQ(d->labels->Left(), 24);
    d->setTitleIcon("  ");
    EXPECT_EQ(d->labels->Left(), 8);

    d->setTitleRight(QStringLiteral("右侧"));
    EXPECT_TRUE(d->labelsRight->Visible());
    // The right-hand text is aligned by its right edge, 5 pixels inside the 300 wide dialog.
    // Adding left and width keeps the check independent of the font's text width.
    EXPECT_EQ(d->panelTitle->Left() + d->labelsRight->Left() + d->labelsRight->Width(), 295);
    d->setTitleRight(QString());
    EXPECT_FALSE(d->labelsRight->Visible());
}

TEST_F(DialogBaseTest, CollapseAlignPicksTheFoldPicture)
{
    TJExtPanel* d = make<TJExtPanel>("page1_jExtPanel1");
    const QImage up = platform::readPicture(image("extPanelFoldExtUp.bmp"));
    const QImage left = platform::readPicture(image("extPanelFoldExtLeft.bmp"));
    EXPECT_EQ(d->ImageCollapse->Picture(), up);
    // "4" changes the stored value but not the picture, so the left picture from "2" has to stay
    // until "0" brings back the one a new panel starts with.
    d->setCollapseAlign("2");
    EXPECT_EQ(d->ImageCollapse->Picture(), left);
    d->setCollapseAlign("4"); // stored only
    EXPECT_EQ(d->CollapseAlign(), "4");
    EXPECT_EQ(d->ImageCollapse->Picture(), left);
    d->setCollapseAlign("0");
    EXPECT_EQ(d->ImageCollapse->Picture(), up);
}

TEST_F(DialogBaseTest, EachKindTakesTheLookOfItsFramework)
{
    // The component type matters as well as the framework: in a Bootstrap project the first two
    // get the 38 pixel title with a drop area, while TJExtForm keeps the 26 pixel strip. An empty
    // strip means that no title picture is expected.
    struct Case {
        const char* frame;
        std::function<TDialogBase*()> make;
        int titleHeight;
        bool dropVisible;
        const char* strip;
        const char* close;
        bool hasMax, hasCollapse;
    } cases[] = {
        {"Bootstrap", [&] { return make<TJDialog>("p_jDialog1"); }, 38, true, "", "extPanelClose2.bmp", false, true},
        {"Bootstrap", [&] { return make<TJExtPanel>("p_jExtPanel1"); }, 38, true, "", "extPanelClose2.bmp", false, true},
        {"Bootstrap", [&] { return make<TJExtForm>("p_jExtForm1"); }, 26, false, "extFormTitile.bmp",
         "extPanelClose.bmp", true, true},
        {"Ext4.1", [&] { return make<TJDialog>("p_jDialog2"); }, 26, false, "extDialogTitile.bmp",
         "extPanelClose.bmp", true, false},
        {"Jquery", [&] { return make<TJExtPanel>("p_jExtPanel2"); }, 26, false, "extPanelTitile.bmp",
         "extPanelClose.bmp", true, true},
    };
    for (const Case& c : cases) {
        // The frame must be in place before make, because the look is checked straight after
        // creation with no further call. The dialogs stay on the host until TearDown, hence the
        // different names.
        FormMain->projectFrame = c.frame;
        TDialogBase* d = c.make();
        SCOPED_TRACE(std::string(c.frame) + " " + d->className().toStdString());
        EXPECT_EQ(d->TitleHeight(), c.titleHeight);
        EXPECT_EQ(d->TitleDropVisible(), c.dropVisible);
        EXPECT_EQ(d->panelTitle->image(), *c.strip ? image(c.strip) : QString());
        EXPECT_EQ(d->TitleCloseImage(), image(c.close));
        EXPECT_EQ(d->TitleMaxImage().isEmpty(), !c.hasMax);
        EXPECT_EQ(d->TitleCollapseImage().isEmpty(), !c.hasCollapse);
        EXPECT_FALSE(d->ImageClose->Visible()); // set, not shown
        // Only the 38 pixel title draws a line along its bottom.
        EXPECT_EQ(d->panelTitle->LineVisibleBottom(), c.titleHeight == 38);
    }
}

TEST_F(DialogBaseTest, ColourNamesColourTheTitleDropArea)
{
    using F = TFormFunction;
    for (const char* frame : {"Bootstrap", "html5"}) {
        FormMain->projectFrame = frame;
        const bool bootstrap = QString(frame) == "Bootstrap";
        TJDialog* d = make<TJDialog>(QString("p_jDialog_") + frame);
        // Kept as the reference for html5, where the back colour types must leave the drop area
        // untouched.
        const platform::TColor before = d->panelTitleDrop->Color();
        d->setBackcolorType("red");
        EXPECT_EQ(d->panelTitleDrop->Color(), bootstrap ? F::htmlColorToColor("#dd4b39") : before) << frame;
        d->setBackcolorType("black-active");
        EXPECT_EQ(d->panelTitleDrop->Color(), bootstrap ? 0u : before) << frame;
        d->setBackcolorType("default");
        EXPECT_EQ(d->panelTitleDrop->Color(), bootstrap ? platform::clWhite : before) << frame;
        // An odd colour is set first, so the white below proves that an empty type resets the
        // dialog's own colour, in both frameworks.
        d->setColor(0x123456);
        d->setBackcolorType("");
        EXPECT_EQ(d->Color(), platform::clWhite) << frame;
        // Unlike the back colour type, the colour style reaches the drop area in both frameworks.
        d->setColorStyle("olive");
        EXPECT_EQ(d->panelTitleDrop->Color(), F::htmlColorToColor("#3d9970")) << frame;
        d->setColorStyle("lime"); // unknown: stored only
        EXPECT_EQ(d->panelTitleDrop->Color(), F::htmlColorToColor("#3d9970")) << frame;
        EXPECT_EQ(d->ColorStyle(), "lime");
    }
}

TEST_F(DialogBaseTest, RightClickOnTheBodyOpensTheDialogMenuAndKeepsTheSelection)
{
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    FormMain->selectComponent(d);
    press(d->panel, {20, 20}, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds(), QStringList{"DilogPanel"});
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jDialog1"});
    // The body answers with an empty part name. A press on the footer then records "footer", and
    // the later press on the title label opens a second menu but leaves that record alone.
    EXPECT_EQ(d->pressedPart, "");
    press(d->panelFooter, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(d->pressedPart, "footer");
    press(d->labels, {1, 1}, Qt::RightButton);
    EXPECT_EQ(canvasservices::openedPopupKinds().size(), 2);
    EXPECT_EQ(d->pressedPart, "footer"); // the title bar is no part
}

TEST_F(DialogBaseTest, ShiftOnTheTitleOfASecondDialogSelectsBoth)
{
    TJDialog* a = make<TJDialog>("page1_jDialog1");
    TJDialog* b = make<TJDialog>("page1_jDialog2");
    press(a->panelTitle, {50, 5}, Qt::LeftButton);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jDialog1"});
    press(b->panelTitle, {50, 5}, Qt::LeftButton, Qt::ShiftModifier);
    // The label lies on the title bar and its press counts for the same dialog, so the list must
    // still hold two names.
    press(b->labels, {1, 1}, Qt::LeftButton, Qt::ShiftModifier); // already in: only stored again
    EXPECT_EQ(FormMain->selectedNames, (QStringList{"page1_jDialog1", "page1_jDialog2"}));
    // Tops are kept as texts in step with the names; both are 10 because make places each dialog
    // there.
    EXPECT_EQ(FormMain->selectedTops, (QStringList{"10", "10"}));
    EXPECT_EQ(FormMain->tabSelections[0], "page1_jDialog1\npage1_jDialog2");
}

TEST_F(DialogBaseTest, CtrlDragOnTheBodySelectsTheComponentsInsideTheBand)
{
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    auto* inside = new TJPanel(FormMain, d->panel);
    inside->setName("page1_jPanel1");
    inside->setBounds(20, 20, 30, 30);
    auto* outside = new TJPanel(FormMain, d->panel);
    outside->setName("page1_jPanel2");
    outside->setBounds(150, 100, 30, 30);
    // Ctrl turns a press on the body into the start of a band, so the dialog itself is not
    // selected. The band ends at (100, 80): the first panel, from 20 to 50, lies inside, and the
    // second starts at x 150.
    press(d->panel, {10, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(FormMain->dragState.bandActive);
    EXPECT_TRUE(FormMain->selectedNames.isEmpty());
    moveTo(d->panel, {100, 80}, Qt::ControlModifier);
    auto* band = d->panel->findChild<TBandShape*>();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->geometry(), QRect(10, 10, 90, 70));
    release(d->panel, {100, 80}, Qt::ControlModifier);
    EXPECT_FALSE(FormMain->dragState.bandActive);
    // The band must be gone when the release returns, as no event loop runs in between to delete
    // it later.
    EXPECT_EQ(d->panel->findChild<TBandShape*>(), nullptr);
    EXPECT_EQ(FormMain->selectedNames, QStringList{"page1_jPanel1"});
}

TEST_F(DialogBaseTest, PaintsOffscreen)
{
    TJDialog* d = make<TJDialog>("page1_jDialog1");
    d->setTitle(QStringLiteral("标题"));
    d->setCloseButton(true);
    const QImage shot = d->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(300, 200));
    // Column 0 at half height is the left border, away from the title and its picture, so it must
    // show the plain line colour.
    EXPECT_EQ(shot.pixelColor(0, 100), platform::toQColor(d->LineColor()));
}

} // namespace
