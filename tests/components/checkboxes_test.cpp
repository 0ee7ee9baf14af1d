/*
 * Checks the form inputs that share a caption label and separator (check box, HTML editor, slider
 * and number box) together with the progress bar. In the plain layout the caption is 40 wide and
 * the separator 8, so a component's body is 48 narrower than the component, and many expected
 * numbers start from that. Setters are followed by reads of child geometry, pictures or colours.
 * The frame in FormMain decides pictures, colours and even which child widgets are used, so it is
 * set before the component is made.
 */
#include "components/UnitCheckBoxes.h"
#include "mainwindow/main.h"
#include "platform/rounding.h"
#include "platform/stdctrls.h"
#include "platform/webview.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <functional>
#include <memory>

using platform::TColor;

namespace {

class CheckBoxesTest : public ComponentTest {
protected:
    static QImage picture(const char* name)
    {
        return platform::readPicture(FormMain->appPath + "images\\" + name);
    }
};

TEST_F(CheckBoxesTest, HideLabelsShowsCaptionAndSeparatorOnlyForOne)
{
    // The makers return the common base type, so one loop can hold all four kinds to the same
    // caption rules. The kind is added to each message because the loop would otherwise hide which
    // one failed.
    const std::function<TCaptionLabelPanel*(QWidget*)> makers[] = {
        [](QWidget* p) { return new TJCheckBox(FormMain, p); },
        [](QWidget* p) { return new TJHtmlEditor(FormMain, p); },
        [](QWidget* p) { return new TJSlider(FormMain, p); },
        [](QWidget* p) { return new TJUpDownEdit(FormMain, p); },
    };
    for (const auto& make : makers) {
        TCaptionLabelPanel* c = make(host.get());
        const std::string kind = c->className().toStdString();
        EXPECT_EQ(c->Color(), TColor(0xF5F5F5)) << kind;
        EXPECT_EQ(c->Labels->Width(), 40) << kind;
        EXPECT_EQ(c->SeparatePanel->Width(), 8) << kind;
        // The setting is a text, and "1" is the value that shows the caption. Even "true" hides
        // it.
        for (const char* hidden : {"0", "", "true"}) {
            c->setHideLabels(hidden);
            EXPECT_FALSE(c->Labels->Visible()) << kind << " " << hidden;
            EXPECT_FALSE(c->SeparatePanel->Visible()) << kind << " " << hidden;
        }
        c->setHideLabels("1");
        EXPECT_TRUE(c->Labels->Visible()) << kind;
        EXPECT_TRUE(c->SeparatePanel->Visible()) << kind;
        c->setLabelsWidth(70);
        EXPECT_EQ(c->Labels->Width(), 70) << kind;
    }
}

TEST_F(CheckBoxesTest, CheckBoxPictureFollowsCheckedAndWidthFollowsCaption)
{
    auto* c = make<TJCheckBox>(200, 30);
    EXPECT_EQ(c->className(), "TJCheckBox");
    EXPECT_EQ(c->CheckBoxImage->geometry(), QRect(0, 0, 16, 16));
    EXPECT_EQ(c->CheckBoxImage->Picture(), picture("checkNo.png"));
    // The total is the text estimate plus 26, which covers the label's left of 20 and 6 more: 16 +
    // 26 = 42.
    EXPECT_EQ(c->autoSizeWidth(), 42); // an empty text is estimated 16 wide
    c->setChecked(true);
    EXPECT_EQ(c->CheckBoxImage->Picture(), picture("check.png"));
    c->setChecked(false);
    EXPECT_EQ(c->CheckBoxImage->Picture(), picture("checkNo.png"));
    c->setText("remember me");
    EXPECT_EQ(c->CheckBoxLabel->Caption(), "remember me");
    EXPECT_EQ(c->CheckBoxLabel->Left(), 20);
    EXPECT_EQ(c->autoSizeWidth(),
              TFormFunction::estimateTextWidth("remember me", c->CheckBoxLabel->Font().pointSize()) + 26);
}

TEST_F(CheckBoxesTest, HtmlEditorPreviewStartsWithTheTransitionalDoctype)
{
    // The page is returned as UTF-8 bytes, so the accented letter becomes the pair C3 A9. The
    // doctype goes in front and the markup itself is unchanged.
    EXPECT_EQ(TJHtmlEditor::pageFor(QString::fromUtf8("<p>é</p>")),
              QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><p>\xC3\xA9</p>"));
    auto* e = make<TJHtmlEditor>(300, 200);
    EXPECT_EQ(e->Image->Top(), 0);
    EXPECT_EQ(e->Image->Height(), 28);
    EXPECT_FALSE(e->Image->Stretch());
    EXPECT_FALSE(e->Panel->lineTop()->Visible());
    // The preview fills the body under the tool bar.
    const QRect preview(e->browser->mapTo(e->Panel, QPoint(0, 0)), e->browser->size());
    EXPECT_EQ(preview.top(), 28);
    // QRect::bottom is the last row inside the rectangle, not the one after it. The panel's last
    // row is Height - 1, so Height - 2 leaves exactly one row for the edge line.
    EXPECT_EQ(preview.bottom(), e->Panel->Height() - 2); // above the bottom edge line
}

// Body 200 x 40 (the component is the caption label and separator wider).
TEST_F(CheckBoxesTest, SliderThumbFollowsPosition)
{
    // 200 for the body plus 40 for the caption and 8 for the separator gives 248.
    auto* s = make<TJSlider>(248, 40);
    ASSERT_EQ(s->panel->Width(), 200);
    EXPECT_EQ(s->image1->Width(), 12); // sized to its picture
    // The track is centred in the height: (40 - 6) / 2 = 17.
    EXPECT_EQ(s->imageBg->geometry(), QRect(0, 17, 200, 6));
    EXPECT_EQ(s->image1->Top(), 10);
    EXPECT_FALSE(s->image2->Visible());
    EXPECT_FALSE(s->Shape->Visible());
    // The thumb, 12 wide, is centred on its point of the 200 pixel track and then kept inside it.
    // Position 25 gives 50 - 6 = 44. Position 0 would give -6 and becomes 0, and position 100
    // would give 194 and becomes 200 - 12 = 188. Scaling over 188 instead would put position 25 at
    // 47.
    const struct {
        int min, max, position, left;
    } cases[] = {
        {0, 100, 0, 0}, {0, 100, 100, 188}, {0, 100, 50, 94}, {10, 20, 15, 94}, {0, 100, 25, 44},
        // An empty range leaves other positions at the start instead of dividing by zero.
        {5, 5, 7, 0},
    };
    for (const auto& c : cases) {
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setSliderPosition(c.position);
        EXPECT_EQ(s->image1->Left(), c.left) << c.min << ".." << c.max << " at " << c.position;
    }
    s->setLabelsWidth(90); // the body shrinks to 150: the thumb follows
    // The last case left the range at 5 to 5, so both ends are set again before the thumb is
    // checked at 150 - 12 = 138.
    s->setMinValue(0);
    s->setMaxValue(100);
    s->setSliderPosition(100);
    EXPECT_EQ(s->image1->Left(), 138);
}

TEST_F(CheckBoxesTest, VerticalSliderTurnsBothThumbs)
{
    auto* s = make<TJSlider>(148, 100);
    s->setSliderType("vertical");
    // The scale runs downwards: position 0 is at the top, and position 100 puts the second thumb
    // at 100 - 12 = 88.
    s->setSliderPosition(0);
    s->setSliderPosition2("100");
    EXPECT_EQ(s->image1->Picture(), picture("slider_V_p.png"));
    EXPECT_EQ(s->image1->Height(), 12);
    // Turning only the first thumb would leave the second 20 high and at 80, off the range's end.
    EXPECT_EQ(s->image2->Picture(), picture("slider_V_p.png"));
    EXPECT_EQ(s->imageBg->geometry(), QRect(47, 0, 6, 100));
    EXPECT_EQ(s->image1->Top(), 0);
    EXPECT_EQ(s->image1->Left(), 40);
    EXPECT_TRUE(s->image2->Visible());
    EXPECT_EQ(s->image2->Top(), 88);
    // The range shape joins the centres of the two thumbs: it starts at 0 + 6 and ends at 88 + 6 =
    // 94, which makes it 88 high.
    EXPECT_EQ(s->Shape->geometry(), QRect(47, 6, 7, 88));

    s->setSliderPosition2("30");
    EXPECT_TRUE(s->Shape->Visible());
    s->setSliderPosition2("");
    EXPECT_FALSE(s->image2->Visible());
    EXPECT_FALSE(s->Shape->Visible());
    s->setSliderPosition2("abc"); // no number: one thumb, as empty
    EXPECT_FALSE(s->image2->Visible());
}

TEST_F(CheckBoxesTest, SliderPicturesAndRangeColourByFramework)
{
    const struct {
        const char* frame;
        const char* track;
        const char* thumb;
        int thickness;
    } cases[] = {
        {"html5", "slider_H.jpg", "slider_H_p.png", 6},
        {"Bootstrap", "slider_Hbs.jpg", "slider_H_pbs.png", 10},
        {"Mobile_Html5_MUI", "slider_Hh5.jpg", "slider_H_ph5.png", 2},
    };
    for (const auto& c : cases) {
        FormMain->projectFrame = c.frame;
        auto* s = make<TJSlider>(248, 40);
        EXPECT_EQ(s->imageBg->Picture(), picture(c.track)) << c.frame;
        EXPECT_EQ(s->image1->Picture(), picture(c.thumb)) << c.frame;
        EXPECT_EQ(s->imageBg->Height(), c.thickness) << c.frame;
        // The second position makes this a range slider, whose coloured part is the Shape checked
        // below.
        s->setSliderPosition2("80");
        s->setColorStyle("red");
        // TColor keeps blue in the high byte, so 0x394BDD is the web colour #dd4b39. In the other
        // frames the style leaves the range white.
        const TColor expected = FormMain->projectFrame == "Bootstrap" ? TColor(0x394BDD) : platform::clWhite;
        EXPECT_EQ(s->Shape->Color(), expected) << c.frame;
    }
}

TEST_F(CheckBoxesTest, ProgressBarWidthIsTheShareOfTheComponent)
{
    // The bar is the percentage of the full width, rounded to whole pixels: 7% of 250 is 17.5 and
    // gives 18. In "40%%" one sign is dropped and "40%" remains, which is not a number, so the bar
    // is empty.
    const struct {
        int width;
        const char* progress;
        int bar;
    } cases[] = {
        {300, "50%", 150}, {250, "7%", 18}, {300, "0", 0}, {300, "", 0}, {200, "100%", 200},
        // Texts that are no percentage show an empty bar.
        {300, "abc", 0}, {300, "%", 0}, {300, "-5%", 0},
        // Only one trailing "%" is dropped: a bare number would otherwise lose its last digit.
        {300, "40", 120}, {300, "40%%", 0},
    };
    for (const auto& c : cases) {
        auto* p = make<TJProgressBar>(c.width, 30);
        p->setProgress(c.progress);
        EXPECT_EQ(p->panel->Width(), c.bar) << c.progress << " of " << c.width;
        EXPECT_EQ(p->panel->geometry().topLeft(), QPoint(0, 0));
    }
    auto* p = make<TJProgressBar>(300, 30);
    // The share is kept, not the pixel width: 40% of 300 is 120, and after the resize 40% of 200
    // is 80.
    p->setProgress("40%");
    p->setWidth(200); // a resize updates the bar
    EXPECT_EQ(p->panel->Width(), 80);
}

TEST_F(CheckBoxesTest, ProgressBarLookAndColourByFramework)
{
    auto* plain = make<TJProgressBar>(300, 30);
    EXPECT_EQ(plain->LineColor(), TColor(0xF0CAA6));
    EXPECT_TRUE(plain->lineLeft()->Visible());
    EXPECT_EQ(plain->panel->Color(), TColor(0xBC8D3C));
    plain->setColorStyle("navy");
    // The style "navy" changes nothing here or in the mobile frame. In Bootstrap the same name
    // gives 0x3F1F00, which is #001f3f with its bytes reversed.
    EXPECT_EQ(plain->panel->Color(), TColor(0xBC8D3C));

    FormMain->projectFrame = "Mobile_Html5_MUI";
    auto* mobile = make<TJProgressBar>(300, 30);
    EXPECT_FALSE(mobile->lineLeft()->Visible());
    EXPECT_EQ(mobile->Color(), TColor(0xB6B6B6));
    mobile->setColorStyle("navy");
    EXPECT_EQ(mobile->panel->Color(), TColor(0xBC8D3C));

    FormMain->projectFrame = "Bootstrap";
    auto* bs = make<TJProgressBar>(300, 30);
    bs->setColorStyle("navy");
    EXPECT_EQ(bs->panel->Color(), TColor(0x3F1F00));
    bs->setColorStyle("teal"); // not a progress colour: unchanged
    EXPECT_EQ(bs->panel->Color(), TColor(0x3F1F00));

    bs->setText("halfway");
    bs->centerLabel();
    EXPECT_EQ(bs->labels->Left(), platform::roundHalfEven((300 - bs->labels->Width()) / 2.0));
    EXPECT_EQ(bs->labels->Top(), platform::roundHalfEven((30 - bs->labels->Height()) / 2.0));
}

TEST_F(CheckBoxesTest, NumberBoxShowsTextByFramework)
{
    FormMain->projectFrame = "Bootstrap";
    auto* bs = make<TJUpDownEdit>(300, 41);
    EXPECT_TRUE(bs->buttonsVariant());
    // This variant has a fixed 120 pixel panel at the right edge, and the caption takes the
    // remaining 300 - 120 = 180. The separator has no width here, so the usual 48 does not apply.
    EXPECT_EQ(bs->panel->geometry(), QRect(180, 0, 120, 41));
    EXPECT_EQ(bs->SeparatePanel->Width(), 0);
    EXPECT_EQ(bs->Labels->geometry(), QRect(0, 0, 180, 41));
    EXPECT_EQ(bs->panel->LineColor(), TColor(0xBBBBBB));
    EXPECT_EQ(bs->ImageLeft->geometry(), QRect(1, 1, 41, 33));
    // The right button mirrors the left one with a one pixel margin: 120 - 1 - 41 = 78.
    EXPECT_EQ(bs->Image->geometry(), QRect(78, 1, 41, 33));
    bs->setText("12");
    bs->layoutParts();
    EXPECT_EQ(bs->Labels2->Caption(), "12");
    EXPECT_EQ(bs->Labels2->Top(), 11);
    EXPECT_EQ(bs->Labels2->Left(), platform::roundHalfEven((120 - bs->Labels2->Width()) / 2.0));
    // The Bootstrap variant shows its value in Labels2 and hides Edit, while the html5 one below
    // puts the text in Edit.
    EXPECT_FALSE(bs->Edit->Visible());

    FormMain->projectFrame = "html5";
    auto* plain = make<TJUpDownEdit>(300, 30);
    EXPECT_FALSE(plain->buttonsVariant());
    plain->setText("12");
    EXPECT_EQ(plain->Edit->Text(), "12");
    EXPECT_EQ(plain->panel->Width(), 252);
    // The edit leaves 18 pixels of the panel free: 252 - 18 = 234. At a width of 200 the panel is
    // 152, so the edit becomes 134.
    EXPECT_EQ(plain->Edit->Width(), 234);
    plain->setWidth(200);
    EXPECT_EQ(plain->Edit->Width(), 134);
    EXPECT_EQ(plain->Image->Picture(), picture("updownEdit.jpg"));
    // Built without make, whose size would replace the default height of 21.
    auto* fresh = new TJUpDownEdit(FormMain, host.get());
    EXPECT_EQ(fresh->Height(), 21);
}

} // namespace
