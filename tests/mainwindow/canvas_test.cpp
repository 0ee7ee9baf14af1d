/*
 * Tests the page canvas: scrolling, the screen-size box, the marks on the tool buttons, repainting
 * after a property change, and reloading. The page form is 16240 pixels in each direction and is
 * moved about inside PanelPage, so scrolling gives it a negative x or y, which the bars show as 0
 * to 100. The tests call the window's handlers directly and then compare the form, the open
 * document and, for the screen size, the page file on disk.
 */
#include "mainwindow/tabs_fixture.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/rounding.h"
#include <QDialog>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

namespace {

using CanvasTest = TabsTest;

QScrollBar* barOf(QWidget* control)
{
    // The docked control holds the real QScrollBar as a child; a null control gives null.
    return control ? control->findChild<QScrollBar*>() : nullptr;
}

TEST_F(CanvasTest, ScrollPositionIsTheOffsetAsAPercentageOfTheRange)
{
    struct Case {
        int offset;
        int visible;
        int position;
    };
    // The percentage is -offset * 100 / (form - visible + 17), rounded half to even: 7808 of 15617
    // is 49.997, so 50. Scrolled right to the end it is 15600 of 15617, or 99.89, which still
    // rounds to 100. A negative range, as in 16240 - 16300 + 17 = -43, gives 0.
    const Case cases[] = {
        {-7808, 640, 50},           // range 16240 - 640 + 17 = 15617
        {0, 640, 0},
        {640 - 16240, 640, 100},
        {-1, 16057, 0},             // range 200: 0.5 goes to the even 0
        {-3, 16057, 2},             // 1.5 goes to the even 2
        {-50, 16300, 0},            // no range
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormMain::scrollPercent(c.offset, c.visible, 16240), c.position) << c.offset << " " << c.visible;
}

TEST_F(CanvasTest, ScrollCodesMoveThePageFormInsideTheCanvas)
{
    open(3);
    platform::TForm* form = w->currentPageForm;
    const int h = w->PanelPage->height();
    const int wd = w->PanelPage->width();
    ASSERT_GT(h, 100);
    // The lowest allowed top: with it the form's lower edge meets the panel's. Line steps are 50
    // pixels and page steps 200, and both are held between this value and 0, so a line up from -30
    // ends at 0 and not at 20.
    const int bottom = h - 16240;
    struct Case {
        int start;
        TFormMain::TScrollCode code;
        int position;
        int top;
    };
    const Case cases[] = {
        {0, TFormMain::scLineUp, 0, 0},
        {-30, TFormMain::scLineUp, 0, 0},
        {-100, TFormMain::scLineUp, 0, -50},
        {0, TFormMain::scLineDown, 0, -50},
        {bottom, TFormMain::scLineDown, 0, bottom}, // at the bottom nothing moves
        {bottom + 20, TFormMain::scLineDown, 0, bottom},
        {-100, TFormMain::scPageUp, 0, 0},
        {-500, TFormMain::scPageUp, 0, -300},
        {0, TFormMain::scPageDown, 0, -200},
        {0, TFormMain::scTrack, 50, static_cast<int>(-platform::roundHalfEven((16240 - h + 17) * 0.5))},
        {0, TFormMain::scTrack, 100, bottom},
        {-40, TFormMain::scTop, 0, -40},
    };
    // Tracking to 100 percent asks for 17 pixels more than the form has, yet the form must stop at
    // bottom. scTop leaves the form where it is.
    for (const Case& c : cases) {
        form->move(0, c.start);
        // A copy, since the handler takes the position by reference and may write to it.
        int position = c.position;
        w->vScrollBarScroll(c.code, position);
        EXPECT_EQ(form->y(), c.top) << c.start << " " << c.code;
    }
    form->move(0, -7808);
    int position = 0;
    // When scrolling ends the form stays put, and the handler reports its place through position
    // instead.
    w->vScrollBarScroll(TFormMain::scEndScroll, position);
    EXPECT_EQ(position, TFormMain::scrollPercent(-7808, h, 16240));
    EXPECT_EQ(form->y(), -7808);

    // The horizontal twin moves the left edge within the visible width.
    form->move(wd - 16240, 0);
    // Cleared first, so the value read after scEndScroll can only come from the horizontal
    // handler.
    position = 0;
    w->hScrollBarScroll(TFormMain::scLineDown, position);
    EXPECT_EQ(form->x(), wd - 16240);
    w->hScrollBarScroll(TFormMain::scPageUp, position);
    EXPECT_EQ(form->x(), wd - 16240 + 200);
    w->hScrollBarScroll(TFormMain::scEndScroll, position);
    EXPECT_EQ(position, TFormMain::scrollPercent(form->x(), wd, 16240));
}

TEST_F(CanvasTest, ScrollBarsAreMadeOnceDockedAndShowThePosition)
{
    open(3);
    QWidget* vertical = control(QStringLiteral("PanelPage_VScrollBar"));
    QWidget* panel = control(QStringLiteral("PanelPage_HPanel"));
    QWidget* corner = control(QStringLiteral("PanelPage_HPanelRight"));
    QWidget* horizontal = control(QStringLiteral("PanelPage_HScrollBar"));
    ASSERT_TRUE(vertical && panel && corner && horizontal);
    EXPECT_EQ(vertical->parentWidget(), w->PanelPage);
    EXPECT_EQ(corner->parentWidget(), panel);
    EXPECT_EQ(horizontal->parentWidget(), panel);
    // The bars take a strip 17 pixels wide: the vertical one stops 17 short of the bottom, where
    // the horizontal panel runs the full width with the corner piece at its right end.
    EXPECT_EQ(vertical->geometry(), QRect(w->PanelPage->width() - 17, 0, 17, w->PanelPage->height() - 17));
    EXPECT_EQ(panel->geometry(), QRect(0, w->PanelPage->height() - 17, w->PanelPage->width(), 17));
    EXPECT_EQ(corner->geometry(), QRect(panel->width() - 17, 0, 17, 17));
    EXPECT_EQ(barOf(vertical)->maximum(), 100);

    const int owned = w->componentCount();
    open(1);
    // Form, document, label, line, image and the two page-size marks; no second set of bars.
    EXPECT_EQ(w->componentCount(), owned + 7);

    w->currentPageForm->move(0, -7808);
    w->updatePageScrollBars();
    EXPECT_EQ(barOf(vertical)->value(), TFormMain::scrollPercent(-7808, w->PanelPage->height(), 16240));

    // A click on the bar's arrow scrolls one step and shows where the page is now.
    barOf(vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->currentPageForm->y(), -7858);
    EXPECT_EQ(barOf(vertical)->value(), TFormMain::scrollPercent(-7858, w->PanelPage->height(), 16240));
}

TEST_F(CanvasTest, TheScreenSizeBoxShowsForBootstrapOnlyAndWritesThePreset)
{
    open(3);
    // The document says Phone from here on, but the box takes it over only once the framework is
    // Bootstrap.
    w->pageDocument().documentElement().child(QStringLiteral("terminal")).setText(QStringLiteral("Phone"));
    w->updateScreenSizeCombo();
    ASSERT_NE(w->ComboBoxScreenSize, nullptr);
    EXPECT_TRUE(w->ComboBoxScreenSize->isHidden()); // a Jquery project
    EXPECT_EQ(w->ComboBoxScreenSize->currentText(), "PC中屏");

    w->projectFrame = QStringLiteral("Bootstrap");
    w->updateScreenSizeCombo();
    EXPECT_FALSE(w->ComboBoxScreenSize->isHidden());
    EXPECT_EQ(w->ComboBoxScreenSize->currentText(), "Phone");
    EXPECT_EQ(w->tabWritten[0], "true"); // showing the terminal changes nothing
    EXPECT_EQ(snapshots("page3").size(), 1);

    struct Case {
        const char* choice;
        const char* width;
        const char* height;
    };
    const Case cases[] = {{"Pad", "768", "1024"}, {"PC大屏", "1280", "800"}, {"PC中屏", "1024", "768"}, {"Phone", "428", "760"}};
    int steps = 1;
    for (const Case& c : cases) {
        const int index = w->ComboBoxScreenSize->findText(QString::fromUtf8(c.choice));
        w->ComboBoxScreenSize->setCurrentIndex(index);
        // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by
        // the user, so it is sent by hand.
        emit w->ComboBoxScreenSize->activated(index);
        platform::XmlDocument saved;
        saved.loadFromFile(pageFile(3));
        EXPECT_EQ(saved.documentElement().findChild(QStringLiteral("terminal")).text(), QString::fromUtf8(c.choice));
        EXPECT_EQ(saved.documentElement().findChild(QStringLiteral("pageWidth")).text(), QLatin1String(c.width));
        EXPECT_EQ(saved.documentElement().findChild(QStringLiteral("pageHeight")).text(), QLatin1String(c.height));
        // Each choice makes one undo snapshot of its own, so the count goes from 1 to 5.
        EXPECT_EQ(snapshots("page3").size(), ++steps) << c.choice;
        EXPECT_EQ(w->tabSaved[0], "false");
        EXPECT_TRUE(w->selectedNames.isEmpty());
    }

    // Hidden with no tab left, although the framework is still Bootstrap.
    w->closePageTab(0, QStringLiteral("noprompt"));
    EXPECT_TRUE(w->ComboBoxScreenSize->isHidden());
}

TEST_F(CanvasTest, PageMarksShowWhatThePageHas)
{
    // The glyph for a page that has a note is taken away; page3.htm then makes the window ask for
    // it, and the failure has to come through updatePageMarkers().
    ASSERT_TRUE(QFile::remove(nativeDir() + QStringLiteral("images/note2.bmp")));
    open(3);
    testsupport::writeBytes(native(QStringLiteral("pages/page3.htm")), "<p>note</p>");
    EXPECT_THROW(w->updatePageMarkers(), platform::EFileError); // a missing glyph reaches the caller
    // Without the note file the cases below need note.bmp only.
    QFile::remove(native(QStringLiteral("pages/page3.htm")));

    const QByteArray page = pageBytes(3);
    struct Case {
        const char* what;
        std::function<void(platform::XmlNode)> edit;
        const char* comment;
        const char* script;
    };
    const Case cases[] = {
        {"blank comment", [](platform::XmlNode) {}, "comment.bmp", "code.bmp"},
        {"comment",
         [](platform::XmlNode p) {
             p.child(QStringLiteral("comments")).childAt(0).child(QStringLiteral("commentText")).setText(QStringLiteral("看这里"));
         },
         "comment2.bmp", "code.bmp"},
        {"page event",
         [](platform::XmlNode p) { p.child(QStringLiteral("bodyEvents")).addChild(QStringLiteral("event")); }, "comment.bmp",
         "code2.bmp"},
        {"script", [](platform::XmlNode p) { p.child(QStringLiteral("scriptText")).setText(QStringLiteral("go();")); },
         "comment.bmp", "code2.bmp"},
        {"blank script", [](platform::XmlNode p) { p.child(QStringLiteral("scriptText")).setText(QStringLiteral(" \r\n")); },
         "comment.bmp", "code.bmp"},
        {"component event",
         [](platform::XmlNode p) {
             p.child(QStringLiteral("componet")).childAt(1).child(QStringLiteral("events")).addChild(QStringLiteral("event"));
         },
         "comment.bmp", "code2.bmp"},
    };
    // The glyph property holds a path that may use backslashes; only the file name is compared.
    const auto glyphOf = [&](QToolButton* b) { return QFileInfo(b->property("glyph").toString().replace('\\', '/')).fileName(); };
    for (const Case& c : cases) {
        // Each case starts from the same stored page, so the edits do not add up.
        w->pageDocument().loadFromText(QString::fromUtf8(page));
        c.edit(w->pageDocument().documentElement());
        w->updatePageMarkers();
        EXPECT_EQ(glyphOf(w->SpeedButtonComment), QLatin1String(c.comment)) << c.what;
        EXPECT_EQ(glyphOf(w->SpeedButtonPageScript), QLatin1String(c.script)) << c.what;
        EXPECT_EQ(glyphOf(w->SpeedButtonNote), "note.bmp") << c.what;
    }
}

TEST_F(CanvasTest, ValuesForTheTerminalAndThePagePropertiesRepaint)
{
    open(3);
    w->pageDocument().documentElement().child(QStringLiteral("terminal")).setText(QStringLiteral("Pad"));
    // The value is handed back only if the page's terminal is the one named; otherwise the result
    // is empty.
    EXPECT_EQ(w->valueForTerminal(QStringLiteral("Pad"), QStringLiteral("6")), "6");
    EXPECT_EQ(w->valueForTerminal(QStringLiteral("PC"), QStringLiteral("6")), "");

    for (const char* colour : {"#FF8000", ""}) {
        platform::ui::queueModal([&](QDialog*) {
            // Plays the user's part: the colour is changed in the document while the dialog is
            // open, and the repaint after Accepted has to pick it up.
            w->pageDocument().documentElement().child(QStringLiteral("backgroundColor")).setText(QLatin1String(colour));
            return int(QDialog::Accepted);
        });
        w->editPageProperties();
        // TColor keeps red in the lowest byte, so #FF8000 becomes 0x0080FF. An empty colour paints
        // white.
        EXPECT_EQ(w->currentPageForm->Color(), *colour ? platform::TColor(0x0080FF) : platform::clWhite) << colour;
    }
    EXPECT_EQ(platform::ui::records().last().text, "TFormPageProperty");
}

TEST_F(CanvasTest, ReloadClearsTheGesturesAndRebuildsThePageFromItsFile)
{
    open(3);
    // A QPointer turns null when its widget is destroyed, which shows later that the old form was
    // really deleted.
    QPointer<QWidget> before = w->currentPageForm;
    w->dragState.moving = w->dragState.bandActive = w->dragState.paletteDrag = true;
    change(QStringLiteral("999"));
    w->resetAndReloadPage();
    EXPECT_FALSE(w->dragState.moving || w->dragState.resizing || w->dragState.multiMoving || w->dragState.bandActive
                 || w->dragState.cellBand || w->dragState.paletteDrag);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(w->currentPageForm, nullptr);
    EXPECT_EQ(w->currentPageForm->objectName(), "jForm1");
    EXPECT_EQ(w->pageDocument().documentElement().findChild(QStringLiteral("pageWidth")).text(), "1024");
}

} // namespace
