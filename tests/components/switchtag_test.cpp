/*
 * Checks the look of a switch, a tag label and a separator as their designer properties change.
 * The tests set a property and read the resulting geometry, colours, font or picture from the
 * control's parts. Several results depend on FormMain's project framework, which those tests set
 * before creating the control. The expected values show which property texts are compared exactly
 * and which unknown texts are stored without effect.
 */
#include "components/UnitSwitchTag.h"
#include "mainwindow/main.h"
#include "platform/stdctrls.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <memory>

using platform::TColor;

namespace {

// The switch is 200 wide, more than its widest track of 74, which leaves room to see the track sit
// at the right edge.
class SwitchTagTest : public ComponentTest {
protected:
    TJSwitch* makeSwitch()
    {
        auto* s = new TJSwitch(FormMain, host.get());
        s->setBounds(0, 0, 200, 30);
        return s;
    }
};

TEST_F(SwitchTagTest, NewSwitchHasWideTrackKnobLeftAndNoText)
{
    TJSwitch* s = makeSwitch();
    EXPECT_EQ(s->Color(), TColor(0xF5F5F5));
    EXPECT_EQ(s->switchPanel->Width(), 74);
    EXPECT_EQ(s->switchPanel->Left(), 200 - 74);
    EXPECT_EQ(s->ShapeUp->Left(), 2);
    EXPECT_EQ(s->ShapeMiddle->Left(), 16);
    EXPECT_EQ(s->ShapeMiddle->Width(), 44);
    // The right end starts 30 before the end of the track, 74 - 30 = 44, and the middle piece is
    // 44 wide by the same sum.
    EXPECT_EQ(s->ShapeRight->Left(), 44);
    EXPECT_EQ(s->switchLabel->Caption(), QString());
    EXPECT_EQ(s->HideLabels(), QStringLiteral("0"));
    EXPECT_TRUE(s->Labels->Visible()); // "0" at creation is only stored
    EXPECT_EQ(s->LabelsWidth(), 40);
    // the knob above the text above the track
    const QObjectList& kids = s->switchPanel->children();
    EXPECT_GT(kids.indexOf(s->ShapeUp), kids.indexOf(s->switchLabel));
    EXPECT_GT(kids.indexOf(s->switchLabel), kids.indexOf(s->ShapeMiddle));
}

TEST_F(SwitchTagTest, SwitchLayoutFollowsShowTextAndChecked)
{
    struct Case {
        const char* showText;
        bool checked;
        int track;
        int knob;
        const char* text;
        int textLeft; // -1: not checked
    };
    // Only the exact text "True" gives the wide track with a caption; "true" counts as off. A
    // checked knob stands 32 before the track's end, 74 - 32 = 42 or 47 - 32 = 15, and an
    // unchecked one at 2.
    const Case cases[] = {
        {"True", true, 74, 42, "ON", 17},   {"True", false, 74, 2, "OFF", 34},
        {"true", true, 47, 15, "", -1},     {"", false, 47, 2, "", -1},
    };
    for (const Case& c : cases) {
        // A new switch for each case, so no layout carries over from the one before.
        TJSwitch* s = makeSwitch();
        s->setShowText(c.showText);
        s->setChecked(c.checked);
        const std::string at = std::string(c.showText) + (c.checked ? " on" : " off");
        EXPECT_EQ(s->switchPanel->Width(), c.track) << at;
        EXPECT_EQ(s->autoSizeWidth(), c.track) << at;
        EXPECT_EQ(s->ShapeUp->Left(), c.knob) << at;
        EXPECT_EQ(s->ShapeRight->Left(), c.track - 30) << at;
        EXPECT_EQ(s->ShapeMiddle->Width(), c.track - 30) << at;
        EXPECT_EQ(s->switchLabel->Caption(), QString::fromLatin1(c.text)) << at;
        // The narrow track has an empty caption, so its position is not checked.
        if (c.textLeft >= 0) {
            EXPECT_EQ(s->switchLabel->Left(), c.textLeft) << at;
            EXPECT_EQ(s->switchLabel->Top(), 5) << at;
        }
    }
}

TEST_F(SwitchTagTest, SwitchColorStyleColoursTrackAndText)
{
    struct Case {
        const char* name;
        TColor track;
        TColor text;
    };
    // "green" is not a style the switch knows: track and text both come out white.
    const Case cases[] = {
        {"default", TFormFunction::htmlColorToColor("#4CD964"), platform::clBlack},
        {"blue", TFormFunction::htmlColorToColor("#007AFF"), platform::clWhite},
        {"green", platform::clWhite, platform::clWhite},
    };
    for (const char* frame : {"html5", "Bootstrap"}) {
        FormMain->projectFrame = QString::fromLatin1(frame);
        for (const Case& c : cases) {
            TJSwitch* s = makeSwitch();
            s->setColorStyle(c.name);
            for (platform::TShape* part : {s->ShapeLeft, s->ShapeRight, s->ShapeMiddle}) {
                EXPECT_EQ(part->BrushColor(), c.track) << frame << " " << c.name;
                EXPECT_EQ(part->PenColor(), c.track) << frame << " " << c.name;
            }
            EXPECT_EQ(s->switchLabel->Color(), c.track) << c.name;
            EXPECT_EQ(s->switchLabel->FontColor(), c.text) << c.name;
            // The knob keeps its white whatever the style, so it stands out from a coloured track.
            EXPECT_EQ(s->ShapeUp->BrushColor(), platform::clWhite) << c.name;
        }
    }
    // an empty name is only stored
    TJSwitch* s = makeSwitch();
    s->setColorStyle("blue");
    s->setColorStyle("");
    EXPECT_EQ(s->ShapeMiddle->BrushColor(), TFormFunction::htmlColorToColor("#007AFF"));
}

TEST_F(SwitchTagTest, SwitchShowsCaptionOnlyForHideLabelsOne)
{
    TJSwitch* s = makeSwitch();
    // Everything but "1" hides the caption, "True" included. Written explicitly, "0" does take
    // effect, unlike the same value at creation.
    for (const char* hidden : {"0", "True", ""}) {
        s->setHideLabels(hidden);
        EXPECT_FALSE(s->Labels->Visible()) << hidden;
        EXPECT_FALSE(s->SeparatePanel->Visible()) << hidden;
    }
    s->setHideLabels("1");
    EXPECT_TRUE(s->Labels->Visible());
    EXPECT_TRUE(s->SeparatePanel->Visible());
    s->setLabelsWidth(90);
    EXPECT_EQ(s->LabelsWidth(), 90);
}

TEST_F(SwitchTagTest, SwitchCaptionCentredOnlyInMobileAndBootstrap)
{
    for (const char* frame : {"html5", "Jquery", "Bootstrap", "Mobile_Html5_MUI"}) {
        // Set before the switch is made, so that the framework is known while it is being built.
        FormMain->projectFrame = QString::fromLatin1(frame);
        TJSwitch* s = makeSwitch();
        const bool centred = FormMain->isJsFrame("Mobile_Html5_MUI,Bootstrap");
        EXPECT_EQ(s->Labels->Layout() == platform::TTextLayout::tlCenter, centred) << frame;
    }
}

TEST_F(SwitchTagTest, TagColourAndFontSize)
{
    FormMain->projectFrame = QStringLiteral("Mobile_Html5_MUI");
    auto* t = new TJTag(FormMain, host.get());
    EXPECT_FALSE(t->AutoSize());
    EXPECT_FALSE(t->Transparent());
    EXPECT_EQ(t->Alignment(), platform::TAlignment::taCenter);
    EXPECT_EQ(t->Layout(), platform::TTextLayout::tlCenter);

    const TColor before = t->Color();
    // "pink" is unknown to the tag and leaves the colour alone, while "navy" is applied.
    t->setColorStyle("pink");
    EXPECT_EQ(t->Color(), before);
    t->setColorStyle("navy");
    EXPECT_EQ(t->Color(), TColor(0x3F1F00)); // #001f3f
    EXPECT_EQ(t->ColorStyle(), QStringLiteral("navy"));

    t->setFontSize("24");
    // Sizes are given in pixels and the font takes points, so the expected value goes through the
    // same conversion. A text that is no number keeps the last size.
    const int big = TFormFunction::pxToFontSize("24");
    EXPECT_EQ(t->Font().pointSize(), big);
    t->setFontSize("abc");
    EXPECT_EQ(t->Font().pointSize(), big);
    // An empty size falls back to the project's default, so this has to be set before the call
    // below.
    FormMain->defaultFontSize = QStringLiteral("16");
    t->setFontSize("");
    EXPECT_EQ(t->Font().pointSize(), TFormFunction::pxToFontSize("16"));

    t->setCaption("hot");
    // The width follows the caption at the font size now in force, here the one converted from 16
    // pixels.
    EXPECT_EQ(t->autoSizeWidth(), TFormFunction::estimateTextWidth("hot", t->Font().pointSize()));
}

TEST_F(SwitchTagTest, SeparatorPictureFollowsExactType)
{
    const QImage h = platform::readPicture(FormMain->appPath + "images\\separatorH.jpg");
    const QImage v = platform::readPicture(FormMain->appPath + "images\\separatorV.jpg");
    // Guards the comparisons below: two pictures that both failed to load would be equal, and the
    // test could not tell the types apart.
    ASSERT_NE(h, v);
    auto* s = new TJSeparator(FormMain, host.get());
    EXPECT_TRUE(s->Stretch());
    EXPECT_EQ(s->SeparatorType(), QStringLiteral("horizontal"));
    EXPECT_EQ(s->Picture(), h);
    s->setSeparatorType("vertical");
    EXPECT_EQ(s->Picture(), v);
    // The comparison is case-sensitive: "Vertical" shows the horizontal picture, yet the text is
    // kept as written.
    s->setSeparatorType("Vertical");
    EXPECT_EQ(s->Picture(), h);
    EXPECT_EQ(s->SeparatorType(), QStringLiteral("Vertical"));
}

} // namespace
