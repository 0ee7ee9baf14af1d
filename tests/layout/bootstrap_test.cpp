/*
 * Checks where the flow layout puts the controls of a page. Tests add controls with their entry
 * values, call FormLayout->relayoutPage() and compare the control's geometry, and in places the
 * rectangle stored in the document, with positions worked out by hand. One test skips the page and
 * runs the flag and kind rules directly on a prepared work item. Bootstrap is the framework unless
 * a test switches to MUI, and both page size and framework have to be set before the pass that
 * depends on them.
 */
#include "components/UnitContainers.h"
#include "components/UnitNavigation.h"
#include "components/UnitTexts.h"
#include "layout/flowVariant.h"
#include "layout/layout_fixture.h"

namespace {


// Starts each test as a Bootstrap page of 1280 by 800. At that width the gridWidthPcBig and
// offsetPcBig values apply; a test that needs another band sets its own page size.
class FlowLayoutTest : public LayoutTest {
public:
    void SetUp() override
    {
        LayoutTest::SetUp();
        framework(QStringLiteral("Bootstrap"));
        pageSize(1280, 800);
    }
    // A plain block without style flags or kind rules.
    void block(const QString& name, const QString& pareant, const QRect& r, const V& values = {})
    {
        add<TJMutiText>(name, pareant, r, values);
    }
};


// The bands begin at 1200, 992 and 768, and each limit belongs to the wider band, so the widths on
// both sides of a limit are tried. A fraction above one is capped: 13/12 counts as 1.0.
TEST_F(FlowLayoutTest, ScreenBandsByPageWidth)
{
    const QList<std::pair<int, const char*>> cases{{1280, "gridWidthPcBig"}, {1200, "gridWidthPcBig"},
                                                   {1199, "gridWidthPc"},    {992, "gridWidthPc"},
                                                   {991, "gridWidthPad"},    {768, "gridWidthPad"},
                                                   {767, "gridWidthPhone"}};
    for (const auto& [width, grid] : cases)
        EXPECT_STREQ(layout::bandOf(width).grid, grid) << width;
    EXPECT_EQ(layout::gridFraction(QStringLiteral("6/12")), 0.5);
    EXPECT_EQ(layout::gridFraction(QStringLiteral("13/12")), 1.0);
}

TEST_F(FlowLayoutTest, GridWidthsOffsetsAndDefaultContainers)
{
    // Each case builds its own page and names the rectangles expected after one pass. The starting
    // rectangles are mostly at 9,9, a spot the layout would not choose, so a control that was
    // never placed is noticed.
    struct Case {
        const char* what;
        int pageWidth;
        std::function<void(FlowLayoutTest*)> build;
        QList<std::pair<QString, QRect>> expected;
    };
    const QList<Case> cases{
        {"6/12 of a 1280 page with a 3/12 offset", 1280,
         [](FlowLayoutTest* t) {
             // 6/12 of 1280 is 640 and the offset of 3/12 is 320, so the block begins at x 320.
             t->block("page1_a", kRoot, QRect(9, 9, 640, 30), {{"gridWidthPcBig", "6/12"}, {"offsetPcBig", "3/12"}});
         },
         {{"page1_a", QRect(320, 0, 640, 30)}}},
        {"two halves that do not fit side by side", 1280,
         [](FlowLayoutTest* t) {
             // Two blocks of 640 would fill 1280 exactly, but the gap of 5 between them no longer
             // fits. The second one starts a new row at 30 + 5 = 35.
             t->block("page1_a", kRoot, QRect(9, 9, 640, 30), {{"gridWidthPcBig", "6/12"}});
             t->block("page1_b", kRoot, QRect(9, 9, 640, 30), {{"gridWidthPcBig", "6/12"}});
         },
         {{"page1_a", QRect(0, 0, 640, 30)}, {"page1_b", QRect(0, 35, 640, 30)}}},
        {"halves of a 300-wide container share a row", 1280,
         [](FlowLayoutTest* t) {
             // Inside a panel the flow starts 5 in from the edges. The first half ends at 5 + 143,
             // and after another gap of 5 the second begins at 153 in the same row.
             t->add<TJPanel>("page1_p", kRoot, QRect(0, 0, 300, 100), {{"panelWidth", "300"}, {"alignment", "left"}});
             t->block("page1_a", "page1_p", QRect(9, 9, 143, 30), {{"gridWidthPcBig", "6/12"}});
             t->block("page1_b", "page1_p", QRect(9, 9, 143, 30), {{"gridWidthPcBig", "6/12"}});
         },
         {{"page1_a", QRect(5, 5, 143, 30)}, {"page1_b", QRect(153, 5, 143, 30)}}},
        {"default container on a PC page", 1024,
         [](FlowLayoutTest* t) {
             // A default container has a fixed width for each band and is centred: (1024 - 970) /
             // 2 = 27 here and (1280 - 1170) / 2 = 55 on the big page. On a phone page it takes
             // the full width.
             t->add<TJContainer>("page1_c", kRoot, QRect(9, 9, 100, 60), {{"containerType", "default"}});
         },
         {{"page1_c", QRect(27, 0, 970, 60)}}},
        {"default container on a big PC page", 1280,
         [](FlowLayoutTest* t) {
             t->add<TJContainer>("page1_c", kRoot, QRect(9, 9, 100, 60), {{"containerType", "default"}});
         },
         {{"page1_c", QRect(55, 0, 1170, 60)}}},
        {"default container on a phone page", 700,
         [](FlowLayoutTest* t) {
             t->add<TJContainer>("page1_c", kRoot, QRect(9, 9, 100, 60), {{"containerType", "default"}});
         },
         {{"page1_c", QRect(0, 0, 700, 60)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page is opened anew so that no control of an earlier case takes up room in this one.
        reopenPage();
        pageSize(c.pageWidth, 800);
        c.build(this);
        FormLayout->relayoutPage();
        for (const auto& [name, r] : c.expected) {
            EXPECT_EQ(geo(name), r) << name.toStdString();
            EXPECT_EQ(stored(name), r) << name.toStdString();
        }
        // A second pass over a settled page changes nothing.
        const QString before = doc->toText();
        FormLayout->relayoutPage();
        EXPECT_EQ(doc->toText(), before);
    }
}

// Panels fixed to the bottom are stacked upwards from the page's lower edge, the last one lowest:
// 800 - 60 = 740 for the second and 740 - 40 = 700 for the first. The tall block in the normal
// flow doesn't push them.
TEST_F(FlowLayoutTest, BottomStackNoalignAndHotSpotsStay)
{
    pageSize(1024, 800);
    block(QStringLiteral("page1_a"), kRoot, QRect(0, 0, 100, 300));
    add<TJPanel>(QStringLiteral("page1_p1"), kRoot, QRect(0, 0, 100, 40), {{"style", "底部固定"}});
    add<TJPanel>(QStringLiteral("page1_p2"), kRoot, QRect(0, 0, 100, 60), {{"style", "底部固定"}});
    // A hot spot belongs to the control named in ParentImageName and not to the flow, so its
    // stored rectangle must come through the pass unchanged.
    add<TJButton>(QStringLiteral("page1_hot"), kRoot, QRect(33, 44, 20, 20));
    set(QStringLiteral("page1_hot"), QStringLiteral("type"), QStringLiteral("TJHotOval"));
    set(QStringLiteral("page1_hot"), QStringLiteral("ParentImageName"), QStringLiteral("page1_a"));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_p2")).top(), 740);
    EXPECT_EQ(geo(QStringLiteral("page1_p1")).top(), 700);
    EXPECT_EQ(stored(QStringLiteral("page1_hot")), QRect(33, 44, 20, 20));
}

// Without a usable page width there is nothing to lay out against, so the pass must stop before it
// moves anything. The block starts at 40,40 because a normal pass would have brought it to the top
// left corner.
TEST_F(FlowLayoutTest, NonIntegerPageWidthEndsThePassAndIsLogged)
{
    root().child(QStringLiteral("pageWidth")).setText(QStringLiteral("auto"));
    block(QStringLiteral("page1_a"), kRoot, QRect(40, 40, 100, 30));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_a")), QRect(40, 40, 100, 30));
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 226")));
}

TEST_F(FlowLayoutTest, BrokenValueOfOneChildLeavesTheOthersLaidOut)
{
    // Without the mend a non-integer rWidth ended the whole pass at that child.
    add<TJPanel>(QStringLiteral("page1_p1"), kRoot, QRect(40, 40, 100, 30), {{"rWidth", "abc"}, {"minHeight", "x"}});
    block(QStringLiteral("page1_a"), kRoot, QRect(40, 400, 100, 30));
    // The broken minHeight leaves the panel 30 high, so the block below it lands at 30 + 5 = 35.
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_p1")).topLeft(), QPoint(0, 0));
    EXPECT_EQ(geo(QStringLiteral("page1_a")).topLeft(), QPoint(0, 35));
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 226")));
}

// The inside of the panel is 200 less 5 on either side, so the label may be 190 wide and has to
// wrap.
TEST_F(FlowLayoutTest, LabelWrapsInANarrowContainer)
{
    add<TJPanel>(QStringLiteral("page1_p"), kRoot, QRect(0, 0, 200, 100), {{"panelWidth", "200"}});
    auto* label = add<TJLabel>(QStringLiteral("page1_l"), QStringLiteral("page1_p"), QRect(0, 0, 10, 10),
                               {{"fontSize", "12"}});
    label->setCaption(QString(40, QLatin1Char('a')));
    QFont f = label->font();
    f.setPointSize(9);
    label->setFont(f);
    // The text's width depends on the fonts of the machine. These two checks make sure it needs
    // more than one line of 190 but no more than two, as the expected height holds for two lines.
    ASSERT_GT(label->autoSizeWidth(), 190);
    ASSERT_LE(label->autoSizeWidth(), 380);
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_l")).size(), QSize(190, 46));
}

// Each case feeds one work item through both rule steps and compares its width, height and y. The
// values under the single-letter names are copied unchanged into the fields of the same name.
TEST_F(FlowLayoutTest, FlagsAndKindRulesWorkedExamples)
{
    struct Case {
        const char* what;
        bool mui;
        QString type, flags;
        V values;
        int P, B, T, F;
        int W, H, M;
        int width, height, y;
    };
    // The percentage cases take half of 290, which is 300 less 5 on either side, and get 145; a
    // top of 10 gives y 15. For button heights Bootstrap ignores case, so "Small" finds small=30,
    // whereas MUI finds no match and the height is 40. Icons without a size become 16 square, or
    // 24 under MUI.
    const QList<Case> cases{
        {"tab control on top", false, "TJTabControl", "autoheight", {{"tabType", "top"}}, 200, 0, 0, 0, 300, 400, 5, 80, 265, 7},
        {"tab control on the left takes the container's height", false, "TJTabControl", "autoheight",
         {{"tabType", "left"}}, 200, 0, 0, 0, 300, 600, 5, 80, 600, 7},
        {"empty Ext panel with title and footer", false, "TJExtPanel", "autoheight",
         {{"title", "0"}, {"showfooter", "0"}}, 1, 0, 0, 0, 300, 400, 5, 80, 223, 7},
        {"percent width and a top", false, "TJMutiText", "width:50%;top:10", {}, 0, 0, 0, 0, 300, 400, 5, 145, 40, 15},
        {"button height by size", false, "TJMutiText", "buttonheight:large=40,small=30", {{"buttonHeight", "Small"}}, 0, 0,
         0, 0, 300, 400, 5, 80, 30, 7},
        {"MUI compares the size as it stands", true, "TJMutiText", "buttonheight:large=40,small=30",
         {{"buttonHeight", "Small"}}, 0, 0, 0, 0, 300, 400, 5, 80, 40, 7},
        {"icon font without a size", false, "TJIconfont", "", {}, 0, 0, 0, 0, 300, 400, 5, 16, 16, 7},
        {"MUI icon font without a size", true, "TJIconfont", "", {}, 0, 0, 0, 0, 300, 400, 5, 24, 24, 7},
        {"a broken percentage is logged and ignored", false, "TJMutiText", "width:abc%", {}, 0, 0, 0, 0, 300, 400, 5,
         80, 40, 7},
        {"MUI panel percentage of the inside", true, "TJPanel", "", {{"rWidth", "50"}}, 0, 0, 0, 0, 300, 400, 5, 145,
         40, 7},
    };
    // The pass is opened ahead of the contexts made in the loop and stays open until the last of
    // them is gone.
    PassScope pass(FormLayout);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const layout::FlowVariant& v = c.mui ? layout::muiVariant() : layout::bootstrapVariant();
        layout::PassContext ctx(v, FormLayout);
        layout::ChildWork w;
        // All cases share this one scratch entry, so it is emptied first; otherwise a tabType or
        // rWidth from an earlier case would still apply.
        w.e = root().child(QStringLiteral("scratch"));
        w.e.removeAllChildren();
        for (auto it = c.values.constBegin(); it != c.values.constEnd(); ++it)
            w.e.child(it.key()).setText(it.value());
        w.type = c.type;
        w.flags = c.flags;
        w.P = c.P;
        w.B = c.B;
        w.T = c.T;
        w.F = c.F;
        w.W = c.W;
        w.H = c.H;
        w.M = c.M;
        // Every case starts at 7,7 with a size of 80 by 40, so an expected 80, 40 and 7 means that
        // the rules left the item alone.
        w.x = 7;
        w.y = 7;
        w.width = 80;
        w.height = 40;
        w.flow.alignment = QStringLiteral("no");
        layout::Carried carried;
        // The flags run first and the kind rules continue with the same item and the same carried
        // state, which is new for each case.
        layout::applyFlags(ctx, w, carried);
        layout::applyKindRules(ctx, w, carried);
        EXPECT_EQ(w.width, c.width);
        EXPECT_EQ(w.height, c.height);
        EXPECT_EQ(w.y, c.y);
    }
}

// Under MUI a panel fills its container: 375 on the page, and 375 - 10 = 365 for the one nested
// inside it. An isBottom of "0" is the setting that puts the bar at the bottom.
TEST_F(FlowLayoutTest, MuiPanelsSpanTheirContainerAndTheNavigationBarSitsAtTheBottom)
{
    framework(QStringLiteral("Mobile_Html5_MUI"));
    pageSize(375, 700);
    add<TJPanel>(QStringLiteral("page1_p1"), kRoot, QRect(9, 9, 100, 100));
    add<TJPanel>(QStringLiteral("page1_p2"), QStringLiteral("page1_p1"), QRect(9, 9, 100, 30));
    auto* nav = add<TJNavigation>(QStringLiteral("page1_n"), kRoot, QRect(9, 9, 100, 30),
                                  {{"colNum", "4"}, {"isBottom", "0"}});
    Q_UNUSED(nav);
    platform::XmlNode list = entry(QStringLiteral("page1_n")).child(QStringLiteral("list"));
    // Five items in four columns need two rows, which make the bar 100 high and put its top at 700
    // - 100 = 600. With one column the same five items need five rows, hence 250 further down.
    for (int i = 0; i < 5; ++i)
        list.addChild(QStringLiteral("name")).setText(QStringLiteral("item|"));
    // The container's width can be set ahead of the full pass, and the control shows it at once.
    EXPECT_TRUE(FormMainLayoutMui->presetContainerWidth(QStringLiteral("page1_p1"), 0));
    EXPECT_EQ(geo(QStringLiteral("page1_p1")).width(), 375);
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_p2")).width(), 365);
    EXPECT_EQ(geo(QStringLiteral("page1_n")), QRect(0, 600, 375, 100));
    // A column count of 0 counts as one column instead of ending the pass.
    set(QStringLiteral("page1_n"), QStringLiteral("colNum"), QStringLiteral("0"));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_n")).height(), 250);
}

// The entry has no fontSize of its own, so the height of 26 has to come from a size found
// elsewhere.
TEST_F(FlowLayoutTest, MuiLabelTakesTheProjectFontSize)
{
    framework(QStringLiteral("Mobile_Html5_MUI"));
    pageSize(375, 700);
    auto* label = add<TJLabel>(QStringLiteral("page1_l"), kRoot, QRect(0, 0, 10, 10));
    label->setCaption(QStringLiteral("ab"));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_l")).height(), 26);
}

// What a pass keeps of each entry from the pass before serves only while it is still
// the page's: a value written between passes, a control made again under its name and a
// move overlay made later are what the next pass sees.
TEST_F(FlowLayoutTest, APassSeesWhatChangedSinceTheOneBefore)
{
    block("page1_p0", kRoot, QRect(0, 0, 100, 30));
    block("page1_a", kRoot, QRect(9, 9, 100, 30));
    block("page1_b", kRoot, QRect(9, 9, 100, 30));
    FormLayout->relayoutPage();
    // The blocks share a row with gaps of 5: 100 + 5 = 105 and 105 + 100 + 5 = 210.
    EXPECT_EQ(geo("page1_a"), QRect(105, 0, 100, 30));
    EXPECT_EQ(geo("page1_b"), QRect(210, 0, 100, 30));

    // A grid width and an alignment set between passes.
    set("page1_a", QStringLiteral("gridWidthPcBig"), QStringLiteral("6/12"));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo("page1_a"), QRect(105, 0, 640, 30));
    EXPECT_EQ(stored("page1_a"), QRect(105, 0, 640, 30));
    set("page1_a", QStringLiteral("gridWidthPcBig"), QString());
    set("page1_b", QStringLiteral("alignment"), QStringLiteral("right"));
    FormLayout->relayoutPage();
    // Clearing the grid width doesn't bring the old size back; the block keeps the 640 it was last
    // given. The right-aligned one moves to 1280 - 100 = 1180.
    EXPECT_EQ(geo("page1_a"), QRect(105, 0, 640, 30));
    EXPECT_EQ(geo("page1_b"), QRect(1180, 0, 100, 30));
    set("page1_b", QStringLiteral("alignment"), QString());
    FormLayout->relayoutPage();
    // Back in the flow, the block follows its neighbour again at 105 + 640 + 5 = 750.
    EXPECT_EQ(geo("page1_b"), QRect(750, 0, 100, 30));

    // No entry changes below: the controls alone move. A wider first block moves the
    // next one, whose move overlay, made only now, comes along.
    auto* overlay = new platform::TPanel(FormMain, page);
    // An overlay is tied to its control by name alone, "mo_" followed by the control's name, so it
    // is found without any registration.
    overlay->setName(QStringLiteral("mo_page1_a"));
    // The geometry is changed on the control and not through its entry, so a pass that looked only
    // for changed entries would miss it. The next block must move to 150 + 5 = 155.
    FormMain->getComponent(QStringLiteral("page1_p0"))->setGeometry(0, 0, 150, 30);
    FormLayout->relayoutPage();
    EXPECT_EQ(geo("page1_a"), QRect(155, 0, 640, 30));
    EXPECT_EQ(overlay->geometry(), QRect(155, 0, 640, 30));
    // A control made again under its name is the one the flow goes by.
    delete FormMain->getComponent(QStringLiteral("page1_a"));
    auto* again = new TJMutiText(FormMain, page);
    again->setName(QStringLiteral("page1_a"));
    again->setBounds(155, 0, 300, 30);
    again->show();
    FormLayout->relayoutPage();
    // The new control is 300 wide, which puts the next block at 155 + 300 + 5 = 460 and shows that
    // its own width was used, not that of its predecessor.
    EXPECT_EQ(geo("page1_b"), QRect(460, 0, 100, 30));
    // And an overlay made again follows the next move.
    delete overlay;
    overlay = new platform::TPanel(FormMain, page);
    overlay->setName(QStringLiteral("mo_page1_a"));
    // A width of 120 moves the second block to 125, a new position, so an overlay that was not
    // found again would be left behind.
    FormMain->getComponent(QStringLiteral("page1_p0"))->setGeometry(0, 0, 120, 30);
    FormLayout->relayoutPage();
    EXPECT_EQ(geo("page1_a"), QRect(125, 0, 640, 30));
    EXPECT_EQ(overlay->geometry(), QRect(125, 0, 640, 30));
}

} // namespace
