/*
 * Checks the starting look and the colour styles of the callout, form group, file chooser and
 * small tile components. The tests read colours and geometry straight from the child panels, as
 * those carry the visible result. Style names are stored even when they match no known colour, so
 * the stored name and the resulting colours are checked separately. The form group also depends on
 * the frame in FormMain, which is set before the component is made.
 */
#include "components/UnitCallout.h"
#include "support/testutil.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "component_fixture.h"
#include <memory>

using platform::TColor;

namespace {

using testutil::html;

class CalloutTest : public ComponentTest {};

TEST_F(CalloutTest, NewCalloutHasStripeAndNoLeftLine)
{
    auto* c = make<TJCallout>(200, 80);
    EXPECT_EQ(c->ColorStyle(), QString());
    // The starting body colour is the green one while the stripe has the default style's colour,
    // so a new callout matches no single row of the style table below.
    EXPECT_EQ(c->Color(), html("#00a65a"));
    EXPECT_EQ(c->panelLeft->Color(), html("#0097bc"));
    EXPECT_EQ(c->panelLeft->geometry(), QRect(0, 1, 3, 78)); // between the top and bottom lines
    EXPECT_FALSE(c->lineLeft()->Visible());
    for (platform::TPanel* line : {c->lineRight(), c->lineTop(), c->lineBottom()}) {
        EXPECT_TRUE(line->Visible());
        EXPECT_EQ(line->Color(), c->defaultLineColor);
    }
}

TEST_F(CalloutTest, CalloutColorStyleTable)
{
    struct Case {
        const char* name;
        const char* stripe; // null: unchanged
        const char* body;
    };
    const Case cases[] = {
        {"default", "#0097bc", "#00c0ef"}, {"aqua", "#0097bc", "#00c0ef"}, {"green", "#00733e", "#00a65a"},
        {"yellow", "#c87f0a", "#f39c12"},  {"red", "#c23321", "#dd4b39"},  {"blue", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        auto* c = make<TJCallout>(200, 80);
        // Starting from red makes an ignored name visible: after "blue" or an empty name the
        // stripe must still be #c23321 and the body #dd4b39.
        c->setColorStyle("red");
        c->setColorStyle(k.name);
        EXPECT_EQ(c->ColorStyle(), QString::fromLatin1(k.name));
        EXPECT_EQ(c->panelLeft->Color(), html(k.stripe ? k.stripe : "#c23321")) << k.name;
        EXPECT_EQ(c->Color(), html(k.body ? k.body : "#dd4b39")) << k.name;
    }
}

TEST_F(CalloutTest, FormGroupLinesTakeColourOnlyInBootstrap)
{
    struct Case {
        const char* frame;
        const char* name;
        const char* lines;
    };
    const Case cases[] = {
        {"Bootstrap", "green", "#00a65a"}, {"Bootstrap", "navy", "#001f3f"}, {"Bootstrap", "pink", "#D2D2D2"},
        {"Jquery", "green", "#D2D2D2"},    {"html5", "blue", "#D2D2D2"},
    };
    // Every line starts grey in each frame, and the second loop shows whether the style changed
    // it. "pink" stays grey in Bootstrap because it is not a known colour, and "green" stays grey
    // in Jquery because of the frame.
    for (const Case& k : cases) {
        FormMain->projectFrame = QString::fromLatin1(k.frame);
        auto* g = make<TJFormGroup>(200, 80);
        for (platform::TPanel* line : {g->lineLeft(), g->lineRight(), g->lineTop(), g->lineBottom()}) {
            EXPECT_TRUE(line->Visible());
            EXPECT_EQ(line->Color(), html("#D2D2D2"));
        }
        g->setColorStyle(k.name);
        EXPECT_EQ(g->ColorStyle(), QString::fromLatin1(k.name));
        for (platform::TPanel* line : {g->lineLeft(), g->lineRight(), g->lineTop(), g->lineBottom()})
            EXPECT_EQ(line->Color(), html(k.lines)) << k.frame << " " << k.name;
    }
}

TEST_F(CalloutTest, FileChooserButtonLeftFullHeightLabelCentred)
{
    auto* f = make<TJSelectFile>(300, 34);
    EXPECT_FALSE(f->lineLeft()->Visible());
    EXPECT_FALSE(f->lineBottom()->Visible());
    EXPECT_EQ(f->button->className(), QStringLiteral("TButton"));
    EXPECT_EQ(f->button->Caption(), QStringLiteral("选择文件"));
    EXPECT_EQ(f->button->geometry(), QRect(0, 0, 75, 34));
    EXPECT_EQ(f->Labels->Caption(), QStringLiteral("未选择任何文件"));
    EXPECT_EQ(f->Labels->Layout(), platform::TTextLayout::tlCenter);
    // The label takes what the button leaves: it starts at 75 and is 300 - 75 = 225 wide, at the
    // full height of 34.
    EXPECT_EQ(f->Labels->geometry(), QRect(75, 0, 225, 34));
}

TEST_F(CalloutTest, TilePanelIsLowGreyAndLineless)
{
    // Built directly because make takes a size, which would hide the default height of 22.
    auto* p = new TJPanelView(FormMain, host.get());
    EXPECT_EQ(p->Height(), 22);
    EXPECT_EQ(p->Color(), html("#F9F9F9"));
    EXPECT_FALSE(p->lineTop()->Visible());
    EXPECT_EQ((new TJViewImage(FormMain, host.get()))->className(), QStringLiteral("TJViewImage"));
    EXPECT_EQ((new TJColorLabel(FormMain, host.get()))->className(), QStringLiteral("TJColorLabel"));
}

} // namespace
