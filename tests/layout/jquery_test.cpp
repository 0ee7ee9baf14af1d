/*
 * Checks the positions and sizes that a layout pass gives components under the Jquery framework.
 * Each test builds components with add(), which starts a control and its page entry at the same
 * bounds, runs a FormLayout pass and compares the result with figures worked out by hand. Tests
 * that loop over cases reopen the page for each one, so no component carries over. Later tests
 * cover label sizing, hot areas and the rule that a settled page is not rewritten.
 */
#include "components/UnitContainers.h"
#include "components/UnitTable.h"
#include "components/UnitTexts.h"
#include "layout/layout_fixture.h"

namespace {

class JqueryLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it opens the page, and pageSize() writes into that
        // page's document.
        LayoutTest::SetUp();
        framework(QStringLiteral("Jquery"));
        pageSize(1000, 768);
    }
};



TEST_F(JqueryLayoutTest, BorderContainerWorkedExamples)
{
    struct Case {
        const char* what;
        QList<std::tuple<QString, int, V>> regions; // name, current height/width, values
        QList<QRect> expected;
    };
    // The container is 600 by 400 with padding 10, which leaves 580 by 380 from (10, 10). A
    // quarter of 380 is the 95 of the first north, so the second starts at 10 + 95 = 105 and keeps
    // its 20. The north of 400 comes out at 200, and a lone centre takes the whole inner area.
    const QList<Case> cases{
        {"north by share; the next north starts below it",
         {{"page1_jRegion1", 50, V{{"region", "north"}, {"rHeight", "25"}}},
          {"page1_jRegion2", 20, V{{"region", "north"}}}},
         {QRect(10, 10, 580, 95), QRect(10, 105, 580, 20)}},
        {"a north taller than the container is halved",
         {{"page1_jRegion1", 400, V{{"region", "north"}}}}, {QRect(10, 10, 580, 200)}},
        {"centre fills between the edges",
         {{"page1_jRegion1", 50, V{{"region", "center"}}}}, {QRect(10, 10, 580, 380)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopenPage();
        // A reopened page is 1024 wide again; the framework is kept in FormMain and survives.
        pageSize(1000, 768);
        add<TJContainer>(QStringLiteral("page1_jContainer1"), kRoot, QRect(0, 0, 600, 400),
                         {{"layout", "border"}, {"bodyPadding", "10"}, {"containerPosition", "fixed"}});
        for (const auto& [name, size, values] : c.regions)
            add<TJRegion>(name, QStringLiteral("page1_jContainer1"), QRect(0, 0, 30, size), values);
        FormLayout->relayoutPage();
        for (int i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(geo(std::get<0>(c.regions[i])), c.expected[i]);
            EXPECT_EQ(stored(std::get<0>(c.regions[i])), c.expected[i]);
        }
    }
}

TEST_F(JqueryLayoutTest, WestOfFullWidthIsHalvedAndSmallContainersAreNotHalved)
{
    add<TJContainer>(QStringLiteral("page1_jContainer1"), kRoot, QRect(0, 0, 600, 400),
                     {{"layout", "border"}, {"bodyPadding", "0"}, {"containerPosition", "fixed"}});
    // 100 percent of 600 would fill the container, so the west region is cut to 300.
    add<TJRegion>(QStringLiteral("page1_jRegion1"), QStringLiteral("page1_jContainer1"), QRect(0, 0, 30, 30),
                  {{"region", "west"}, {"rWidth", "100"}});
    add<TJContainer>(QStringLiteral("page1_jContainer2"), kRoot, QRect(0, 500, 600, 20),
                     {{"layout", "border"}, {"bodyPadding", "0"}, {"containerPosition", "fixed"}});
    // 40 is taller than the whole container of 20, yet it stays 40, because a container this small
    // is exempt from halving.
    add<TJRegion>(QStringLiteral("page1_jRegion2"), QStringLiteral("page1_jContainer2"), QRect(0, 0, 30, 40),
                  {{"region", "north"}});
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_jRegion1")).width(), 300);
    EXPECT_EQ(geo(QStringLiteral("page1_jRegion2")).height(), 40);
}

TEST_F(JqueryLayoutTest, FlowsStacksAndAnchors)
{
    struct Case {
        const char* what;
        QList<std::tuple<QString, QRect, V>> members;
        QList<QPoint> expected;
    };
    // In the first case 400 + 400 fits in 1000 but a third 400 does not, so it wraps below the
    // tallest of the row: 40 + 60 = 100. From the right, 1000 - 200 = 800 and 800 - 300 = 500. The
    // container 1100 wide keeps its row, and the next goes to 30 + 50 = 80. The button's top is
    // 768 - 30 = 738. The last container is centred at (1000 - 100) / 2 = 450, and its right of 20
    // has no effect.
    const QList<Case> cases{
        {"auto_left wraps the third; the first keeps its top",
         {{"page1_jContainer1", QRect(9, 40, 400, 50), V{{"containerPosition", "auto_left"}}},
          {"page1_jContainer2", QRect(9, 9, 400, 60), V{{"containerPosition", "auto_left"}}},
          {"page1_jContainer3", QRect(9, 9, 400, 50), V{{"containerPosition", "auto_left"}}}},
         {QPoint(0, 40), QPoint(400, 40), QPoint(0, 100)}},
        {"auto_right runs leftwards from the right edge",
         {{"page1_jContainer1", QRect(9, 0, 200, 50), V{{"containerPosition", "auto_right"}}},
          {"page1_jContainer2", QRect(9, 9, 300, 50), V{{"containerPosition", "auto_right"}}}},
         {QPoint(800, 0), QPoint(500, 0)}},
        {"a first member wider than the page stays on its row, the next wraps",
         {{"page1_jContainer1", QRect(9, 30, 1100, 50), V{{"containerPosition", "auto_left"}}},
          {"page1_jContainer2", QRect(9, 9, 100, 50), V{{"containerPosition", "auto_left"}}}},
         {QPoint(0, 30), QPoint(0, 80)}},
        {"bottom 0 anchors to the page's bottom",
         {{"page1_jButton1", QRect(9, 9, 50, 30), V{{"bottom", "0"}}}}, {QPoint(9, 738)}},
        {"a container that is not fixed is not anchored",
         {{"page1_jContainer1", QRect(9, 9, 100, 30), V{{"containerPosition", "center_horizontal"}, {"right", "20"}}}},
         {QPoint(450, 9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopenPage();
        pageSize(1000, 768);
        for (const auto& [name, r, values] : c.members) {
            if (name.contains(QLatin1String("Button")))
                add<TJButton>(name, kRoot, r, values);
            else
                add<TJContainer>(name, kRoot, r, values);
        }
        FormLayout->relayoutPage();
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(geo(std::get<0>(c.members[i])).topLeft(), c.expected[i]) << i;
    }
}

TEST_F(JqueryLayoutTest, PanelMembersByShareAndHorizontalPosition)
{
    add<TJPanel>(QStringLiteral("page1_jPanel1"), kRoot, QRect(0, 0, 400, 300));
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("page1_jPanel1"), QRect(3, 3, 50, 20),
                  {{"right", "20"}, {"rWidth", "50"}});
    // positionH of left outweighs right, so this panel stays at 7, while the button above is held
    // 20 from the right edge.
    add<TJPanel>(QStringLiteral("page1_jPanel2"), QStringLiteral("page1_jPanel1"), QRect(7, 50, 50, 20),
                 {{"right", "20"}, {"positionH", "left"}});
    add<TJContainer>(QStringLiteral("page1_jContainer1"), QStringLiteral("page1_jPanel1"), QRect(3, 100, 100, 20),
                     {{"containerPosition", "center_horizontal"}});
    set(QStringLiteral("page1_jPanel1"), QStringLiteral("width"), QStringLiteral("301"));
    // add() gave control and entry a width of 400, so both are changed; the odd 301 brings out how
    // halves are rounded.
    static_cast<platform::TControl*>(FormMain->getComponent(QStringLiteral("page1_jPanel1")))->setWidth(301);
    FormLayout->relayoutPage();
    // Half of 301 is 150.5, which goes to the even 150.
    EXPECT_EQ(geo(QStringLiteral("page1_jButton1")), QRect(301 - 150 - 20, 3, 150, 20));
    EXPECT_EQ(geo(QStringLiteral("page1_jPanel2")).left(), 7);
    EXPECT_EQ(geo(QStringLiteral("page1_jContainer1")).left(), 100); // 100.5 to the even neighbour
}

TEST_F(JqueryLayoutTest, LabelsAreSizedAndAUnitInFontSizeCountsAsNoSize)
{
    auto* label = add<TJLabel>(QStringLiteral("page1_jLabel1"), kRoot, QRect(10, 10, 80, 40),
                               {{"fontSize", "12"}});
    label->setCaption(QStringLiteral("ab"));
    QFont f = label->font();
    f.setPointSize(9);
    label->setFont(f);
    // Only the fontSize text differs from the first label. 12px is not a plain number, and the
    // Jquery default of 12 leads to the same 19 by 14.
    auto* other = add<TJLabel>(QStringLiteral("page1_jLabel2"), kRoot, QRect(10, 60, 80, 40), {{"fontSize", "12px"}});
    other->setCaption(QStringLiteral("ab"));
    other->setFont(f);
    add<TJButton>(QStringLiteral("page1_jButton1"), kRoot, QRect(9, 9, 50, 30), {{"bottom", "0"}});
    EXPECT_TRUE(FormLayout->autosizeLabels());
    EXPECT_EQ(stored(QStringLiteral("page1_jLabel1")).size(), QSize(19, 14));
    // The broken size is logged and the default holds; the pass goes on to the others.
    EXPECT_EQ(stored(QStringLiteral("page1_jLabel2")).size(), QSize(19, 14));
    EXPECT_FALSE(FormLayout->autosizeLabels());
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_jButton1")).top(), 738);
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 364")));
}

TEST_F(JqueryLayoutTest, HotAreasFollowTheirPictureWithoutWriting)
{
    add<TJButton>(QStringLiteral("page1_jImages1"), kRoot, QRect(100, 50, 200, 100));
    // add() stores the control's own class name as type, so the entry is retyped afterwards to
    // count as a hot area.
    add<TJButton>(QStringLiteral("page1_jHotRectangle1"), kRoot, QRect(10, 20, 20, 20),
                  {{"ParentImageName", "page1_jImages1"}});
    set(QStringLiteral("page1_jHotRectangle1"), QStringLiteral("type"), QStringLiteral("TJHotRectangle"));
    FormLayout->placeHotAreas();
    // The entry holds an offset from the picture: 100 + 10 and 50 + 20. It must stay an offset, or
    // the next call would add the picture's position again.
    EXPECT_EQ(geo(QStringLiteral("page1_jHotRectangle1")).topLeft(), QPoint(110, 70));
    EXPECT_EQ(stored(QStringLiteral("page1_jHotRectangle1")).topLeft(), QPoint(10, 20));
}

TEST_F(JqueryLayoutTest, TableKeepsItsProportionsWhenALayoutResizesIt)
{
    add<TJPanel>(QStringLiteral("page1_jPanel1"), kRoot, QRect(0, 300, 400, 200));
    add<TJTable>(QStringLiteral("page1_jTable1"), QStringLiteral("page1_jPanel1"), QRect(0, 0, 400, 200),
                 {{"rWidth", "50"}});
    // rWidth takes 50 percent of the panel's 400; no rHeight is set, so the height stays 200.
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_jTable1")).size(), QSize(200, 200));
}

TEST_F(JqueryLayoutTest, AlreadyLaidOutPageWritesNothing)
{
    add<TJContainer>(QStringLiteral("page1_jContainer1"), kRoot, QRect(0, 40, 300, 50),
                     {{"containerPosition", "auto_left"}});
    add<TJButton>(QStringLiteral("page1_jButton1"), kRoot, QRect(9, 9, 50, 30), {{"bottom", "0"}});
    FormLayout->relayoutPage();
    // Taken once a first pass has settled the page; comparing the whole text shows a change to any
    // entry.
    const QString before = doc->toText();
    FormMain->selectedNames = QStringList{QStringLiteral("page1_jButton1")};
    FormLayout->relayoutPage();
    EXPECT_EQ(doc->toText(), before);
}

} // namespace
