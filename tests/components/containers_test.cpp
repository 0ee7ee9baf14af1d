/*
 * Tests the simple containers and the small caption shape: the colours and border lines they are
 * created with, how a toolbar turns between lying and standing, and where a caption is placed.
 * Colours are checked twice, through the properties and in pixels grabbed from the widget, so a
 * value that is stored but not painted also fails.
 */
#include "components/UnitContainers.h"
#include "components/UnitTextShape.h"
#include "mainwindow/main.h"
#include "component_fixture.h"
#include <functional>
#include <memory>

using platform::TColor;

namespace {

class ContainersTest : public ComponentTest {};

TEST_F(ContainersTest, EachContainerHasItsLookAtCreation)
{
    // The factories return the common base class, which lets one loop check unrelated containers.
    // className tells them apart again.
    struct Case {
        const char* className;
        std::function<TPanelBase*(QWidget*)> make;
        // These values hold red in the low byte, so 0x7DBEFF is painted as red FF, green BE, blue
        // 7D; toQColor does that turn before pixels are compared.
        TColor colour, lineShown;
        bool linesVisible;
    } cases[] = {
        {"TJButtonGroup", [](QWidget* p) { return new TJButtonGroup(FormMain, p); }, 0xFFFFFF, 0xD2D2D2, true},
        {"TJInputGroup", [](QWidget* p) { return new TJInputGroup(FormMain, p); }, 0xFFFFFF, 0xD2D2D2, true},
        {"TJColContainer", [](QWidget* p) { return new TJColContainer(FormMain, p); }, 0xFFFFFF, 0x7DBEFF, true},
        {"TJRowContainer", [](QWidget* p) { return new TJRowContainer(FormMain, p); }, 0xFFFFFF, 0x006AD5, true},
        {"TJPopPanel", [](QWidget* p) { return new TJPopPanel(FormMain, p); }, 0xFFFFFF, 0xD2D2D2, true},
        {"TJSideSlip", [](QWidget* p) { return new TJSideSlip(FormMain, p); }, 0x808080, 0xD2D2D2, true},
        {"TJAbsolutediv", [](QWidget* p) { return new TJAbsolutediv(FormMain, p); }, 0xFFFFFF, 0xD2D2D2, true},
        {"TJRegion", [](QWidget* p) { return new TJRegion(FormMain, p); }, 0xFFFFFF, 0xFFCD9B, true},
        {"TJContainer", [](QWidget* p) { return new TJContainer(FormMain, p); }, 0xFFFFFF, 0xFFCD9B, true},
        {"TJPanel", [](QWidget* p) { return new TJPanel(FormMain, p); }, 0xFFFFFF, 0xD2D2D2, true},
        {"TJViewport", [](QWidget* p) { return new TJViewport(FormMain, p); }, 0xFFFFFF, 0x008000, true},
        {"TJStatusbar", [](QWidget* p) { return new TJStatusbar(FormMain, p); }, 0xF2E4D7, 0xF0CAA6, true},
        {"TJToolbar", [](QWidget* p) { return new TJToolbar(FormMain, p); }, 0xF2E4D7, 0xF0CAA6, true},
        {"TJTabSheet", [](QWidget* p) { return new TJTabSheet(FormMain, p); }, 0xFFFFFF, 0xFFCD9B, false},
        {"TJHtmlForm", [](QWidget* p) { return new TJHtmlForm(FormMain, p); }, 0xFFFFFF, 0x9999FF, true},
    };
    for (const Case& c : cases) {
        TPanelBase* p = c.make(host.get());
        EXPECT_EQ(p->className(), c.className);
        EXPECT_TRUE(p->isClass("TPanelBase"));
        EXPECT_EQ(p->Color(), c.colour) << c.className;
        EXPECT_EQ(p->lineTop()->Color(), c.lineShown) << c.className;
        EXPECT_EQ(p->lineLeft()->Visible(), c.linesVisible) << c.className;
        EXPECT_EQ(p->LineVisible(), c.linesVisible) << c.className;
        // Column 0 falls on the left border line and column 90 inside the fill. The mask drops the
        // alpha byte from both sides.
        const QImage img = p->grab().toImage();
        // The tab sheet has a line colour but hides its lines, so there is no border pixel to
        // compare.
        if (c.linesVisible) {
            EXPECT_EQ(img.pixel(0, 20) & 0xFFFFFF, platform::toQColor(c.lineShown).rgb() & 0xFFFFFF) << c.className;
        }
        EXPECT_EQ(img.pixel(90, 20) & 0xFFFFFF, platform::toQColor(c.colour).rgb() & 0xFFFFFF) << c.className;
        delete p;
    }
}

TEST_F(ContainersTest, ToolbarTypeSwapsSidesToMatchTheOrientation)
{
    auto* bar = new TJToolbar(FormMain, host.get());
    bar->setBounds(0, 0, 40, 200);
    // The steps share one bar, so their order matters. It starts at 40 by 200; "horizontal" swaps
    // the sides to 200 by 40 and "vertical" swaps them back. A step that already matches the
    // orientation leaves the size alone.
    struct Step {
        const char* type;
        int width, height;
    } steps[] = {
        {"horizontal", 200, 40}, {"vertical", 40, 200}, {"vertical", 40, 200},
        {"Vertical", 200, 40}, // only the lower-case word stands the bar up
        {"", 200, 40},
    };
    for (const Step& s : steps) {
        bar->setToolbarType(s.type);
        EXPECT_EQ(bar->ToolbarType(), s.type);
        EXPECT_EQ(bar->size(), QSize(s.width, s.height)) << s.type;
    }
    // Writing the stored text again changes nothing, even after a manual resize.
    bar->setBounds(0, 0, 30, 90);
    bar->setToolbarType("");
    EXPECT_EQ(bar->size(), QSize(30, 90));
    // Equal sides look the same after a swap, so the size must stay 100 by 100 through both types;
    // a bar reset to some fixed size would show here.
    bar->setBounds(0, 0, 100, 100);
    bar->setToolbarType("vertical");
    bar->setToolbarType("flat");
    EXPECT_EQ(bar->size(), QSize(100, 100));
}

TEST_F(ContainersTest, TextShapePlacesItsCaptionByWidthAndByteLength)
{
    // One-byte captions start further right than two-byte ones: at width 20, "7" goes to x 5 and
    // "12" to x 1. At width 12 the point size drops from 8 to 6 and "7" moves to x 2.
    struct Case {
        int width;
        const char* caption;
        int x, size;
    } cases[] = {
        {20, "7", 5, 8}, {20, "12", 1, 8}, {16, "7", 5, 8}, {12, "7", 2, 6}, {12, "99", 1, 6},
        {20, "新", 1, 8}, // a Chinese character counts two bytes
    };
    for (const Case& c : cases) {
        const auto at = TTextShape::placeCaption(c.width, QString::fromUtf8(c.caption));
        EXPECT_EQ(at.x, c.x) << c.width << c.caption;
        EXPECT_EQ(at.pointSize, c.size) << c.width << c.caption;
    }
    auto* shape = new TTextShape(FormMain, host.get());
    shape->setBounds(0, 0, 20, 14);
    // Red as a platform colour is 0x0000FF, while the grabbed image gives it as 0xFF0000. The two
    // pixels read are opposite corners of the 20 by 14 shape, where an outline would show first.
    shape->setColor(0x0000FF);
    shape->setCaption("3");
    const QImage img = shape->grab().toImage();
    EXPECT_EQ(img.pixel(19, 13) & 0xFFFFFF, 0xFF0000u); // filled, no outline
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
