/*
 * Checks how a colour name turns into colours, first as plain text lookups and then through a
 * button and a label. The widget tests write a project frame into FormMain before building the
 * widget, set style names on it and read the resulting colours back. Expected colours are HTML
 * texts run through html(), so they compare directly with platform colour values.
 */
#include "components/UnitColorStyles.h"
#include "support/testutil.h"
#include "components/UnitImageButtonBase.h"
#include "components/UnitTexts.h"
#include "mainwindow/main.h"
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include <memory>

namespace {

class ColorStylesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        host = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        // The host goes first, so widgets still parented to it are destroyed before the base
        // fixture tears down the program folder.
        host.reset();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<QWidget> host;
};

using testutil::html;

TEST(ColorStyles, PalettesGiveTheirColourTexts)
{
    // An empty text means the palette lacks the name. Case and spaces count, so "Blue" and " blue"
    // find nothing, and "aqua" exists in the bootstrap palette only.
    struct Case {
        const char* name;
        const char* bootstrap;
        const char* standard;
    } cases[] = {
        {"default", "#e0e0e0", "#CCCCCC"},      {"aqua", "#00c0ef", ""},       {"olive", "#3d9970", ""},
        {"purple", "#605ca8", "#8A6DE9"},       {"gray_NoBgColor", "", "#CCCCCC"},
        {"red_NoBgColor", "", "#DD524D"},       {"Blue", "", ""},              {" blue", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorstyles::bootstrapColorText(c.name), c.bootstrap) << c.name;
        EXPECT_EQ(colorstyles::standardColorText(c.name), c.standard) << c.name;
    }
}

TEST_F(ColorStylesTest, ButtonKeepsItsColoursForNamesOutsideTheProjectPalette)
{
    // In the first row blue gives #007AFF, then maroon is unknown to html5 and changes nothing.
    // The text value 0x64D94C is #4CD964 with blue in the high byte.
    struct Case {
        const char* frame;
        const char* first;
        const char* second;
        const char* ground; // expected after both
        const char* line;
        platform::TColor text;
    } cases[] = {
        {"html5", "blue", "maroon", "#007AFF", "#007AFF", platform::clWhite},
        {"html5", "blue", "Blue", "#007AFF", "#007AFF", platform::clWhite},
        {"html5", "blue", "", "#007AFF", "#007AFF", platform::clWhite},
        {"html5", "green_NoBgColor", "aqua", "#FFFFFF", "#4CD964", 0x64D94C},
        {"Bootstrap", "red", "gray_NoBgColor", "#dd4b39", "#dd4b39", platform::clWhite},
        {"Bootstrap", "blue", "default", "#e0e0e0", "#e0e0e0", platform::clBlack},
        {"Ext4.1", "default", "orange", "#FFFFFF", "#CCCCCC", platform::clBlack},
    };
    for (const Case& c : cases) {
        FormMain->projectFrame = c.frame;
        TImageButtonBase b(FormMain, host.get());
        b.setColorStyle(c.first);
        b.setColorStyle(c.second);
        // The name is stored even when it brings no colour.
        EXPECT_EQ(b.ColorStyle(), c.second);
        EXPECT_EQ(b.Color(), html(c.ground)) << c.frame << " " << c.second;
        EXPECT_EQ(b.LineColor(), html(c.line)) << c.frame << " " << c.second;
        EXPECT_EQ(b.labels->FontColor(), c.text) << c.frame << " " << c.second;
    }
}

TEST_F(ColorStylesTest, LabelTakesTheBootstrapPaletteOnlyInBootstrapProjects)
{
    for (const char* frame : {"Bootstrap", "html5"}) {
        FormMain->projectFrame = frame;
        TJLabel label(FormMain, host.get());
        const platform::TColor before = label.Color();
        label.setColorStyle("maroon");
        EXPECT_EQ(label.Color(), QString(frame) == "Bootstrap" ? html("#d81b60") : before) << frame;
    }
}

} // namespace
