/*
 * Checks how TFormLayout arranges children in Ext4.1 containers and toolbars, and also its inner
 * sizes, its child lookup, its iframe sizing and the html5 pass. Each test adds components through
 * the fixture, runs a single layout or the whole relayoutPage(), and compares the result with
 * rectangles worked out by hand. Bounds are read from the component on the form (geo) and from its
 * document entry (stored), because a layout has to update both. The layouts return whether they
 * changed anything, so a page that is already laid out must give false and leave the document text
 * alone.
 */
#include "components/UnitContainers.h"
#include "components/UnitFramesets.h"
#include "components/UnitJTabControl.h"
#include "components/UnitLabelledInputs.h"
#include "components/UnitTexts.h"
#include "layout/layout_fixture.h"

namespace {

const QString kBox = QStringLiteral("page1_jPanel1");

class ExtLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Comes after the base set-up and makes Ext4.1 the default here. The html5 test overrides
        // it with its own call.
        framework(QStringLiteral("Ext4.1"));
    }
    // A container whose inner size is its own size, with Ext children stacked anywhere.
    void box(int w, int h) { add<TJPanel>(kBox, QStringLiteral("jFormRoot"), QRect(0, 0, w, h)); }
    template <class T = TJButton>
    void kid(const QString& name, int w, int h, QHash<QString, QString> values = {})
    {
        // Children start at (1, 1), a position no layout here produces, so a child the layout
        // skips is easy to tell from one it placed.
        add<T>(name, kBox, QRect(1, 1, w, h), values);
    }
};


// Runs each container layout on a small box and compares every listed child. Layout arguments are
// text, in the order padding, then for vbox and hbox also spacing, pack and alignment. The fit
// case in a box 6 wide with padding 3 leaves 6 - 2 * 3 = 0, which is raised to 5, while the height
// is plainly 100 - 6 = 94.
TEST_F(ExtLayoutTest, ContainerLayoutsWorkedExamples)
{
    struct Case {
        const char* what;
        int W, H;
        QList<std::tuple<QString, QString, int, int, QHash<QString, QString>>> kids; // name, kind, w, h, values
        // Returns whether the layout changed anything: true on the first run of a case, false on
        // the second.
        std::function<bool(TFormLayout*)> run;
        // Matched to kids by index, so it must not be longer than kids. A shorter list would leave
        // the remaining children unchecked.
        QList<QRect> expected;
    };
        const QString b = QStringLiteral("TJButton"), e = QStringLiteral("TJEdit");
    // Accordion: two closed headers of 27 leave 300 - 54 = 246 for the open child. Centred vbox:
    // 40 + 10 + 50 = 100 is used, so the pack starts at (200 - 100) / 2 = 50. Form field: the next
    // child starts at 5 + 22 + 5 = 32. Flex 1:3 splits all 400 into 100 and 300; the "50%" child
    // keeps its 10, is not deducted first and lands below the box at 400. End-packed hbox: 500 -
    // 250 = 250. Border: north takes 20% of 500 = 100, the 600 tall one becomes 300, and 100
    // remains for west and centre.
    const QList<Case> cases{
        {"fit: first child fills the padded inside, the second stays", 300, 200,
         {{"page1_jButton1", b, 40, 20, {}}, {"page1_jButton2", b, 40, 20, {}}},
         [](TFormLayout* f) { return f->layoutExtFit(kBox, "TJExtPanel", "10"); },
         {QRect(10, 10, 280, 180), QRect(1, 1, 40, 20)}},
        {"fit: a width below 1 becomes 5", 6, 100, {{"page1_jButton1", b, 40, 20, {}}},
         [](TFormLayout* f) { return f->layoutExtFit(kBox, "TJExtPanel", "3"); }, {QRect(3, 3, 5, 94)}},
        {"accordion: the child stored taller than 27 is open", 200, 300,
         {{"page1_jButton1", b, 50, 27, {}}, {"page1_jButton2", b, 50, 246, {}}, {"page1_jButton3", b, 50, 27, {}}},
         [](TFormLayout* f) { return f->layoutExtAccordion(kBox, "TJExtPanel", "0"); },
         {QRect(0, 0, 200, 27), QRect(0, 27, 200, 246), QRect(0, 273, 200, 27)}},
        {"vbox: centred pack", 100, 200,
         {{"page1_jButton1", b, 30, 40, {}}, {"page1_jButton2", b, 30, 50, {}}},
         [](TFormLayout* f) { return f->layoutExtVbox(kBox, "TJExtPanel", "0", "10", "center", "left"); },
         {QRect(0, 50, 30, 40), QRect(0, 100, 30, 50)}},
        {"vbox: a form field leaves 5 below it", 100, 200,
         {{"page1_jEdit1", e, 50, 22, {}}, {"page1_jButton1", b, 30, 20, {}}},
         [](TFormLayout* f) { return f->layoutExtVbox(kBox, "TJExtPanel", "5", "0", "start", "left"); },
         {QRect(5, 5, 50, 22), QRect(5, 32, 30, 20)}},
        {"vbox: flex 1:3, a percentage text is no flex", 100, 400,
         {{"page1_jButton1", b, 30, 10, V{{"rHeight", "1"}}},
          {"page1_jButton2", b, 30, 10, V{{"rHeight", "3"}}},
          {"page1_jButton3", b, 30, 10, V{{"rHeight", "50%"}}}},
         [](TFormLayout* f) { return f->layoutExtVbox(kBox, "TJExtPanel", "0", "0", "start", "left"); },
         {QRect(0, 0, 30, 100), QRect(0, 100, 30, 300), QRect(0, 400, 30, 10)}},
        {"vbox with an hbox alignment puts every child at 0", 100, 200, {{"page1_jButton1", b, 30, 20, {}}},
         [](TFormLayout* f) { return f->layoutExtVbox(kBox, "TJExtPanel", "10", "0", "start", "top"); },
         {QRect(0, 10, 30, 20)}},
        {"hbox: end pack", 500, 100,
         {{"page1_jButton1", b, 100, 20, {}}, {"page1_jButton2", b, 150, 20, {}}},
         [](TFormLayout* f) { return f->layoutExtHbox(kBox, "TJExtPanel", "0", "0", "end", "top"); },
         {QRect(250, 0, 100, 20), QRect(350, 0, 150, 20)}},
        {"border: north by share, tall north halved, west halved, centre fills", 400, 500,
         {{"page1_jButton1", b, 50, 40, V{{"region", "north"}, {"rHeight", "20"}}},
          {"page1_jButton2", b, 50, 600, V{{"region", "north"}}},
          {"page1_jButton3", b, 50, 30, V{{"region", "west"}, {"rWidth", "100"}}},
          {"page1_jButton4", b, 50, 30, V{{"region", "center"}}}},
         [](TFormLayout* f) { return f->layoutExtBorder(kBox, "TJExtPanel", "0"); },
         {QRect(0, 0, 400, 100), QRect(0, 100, 400, 300), QRect(0, 400, 200, 100), QRect(200, 400, 200, 100)}},
        {"border: with no north or south the centre spans the padded height", 300, 200,
         {{"page1_jButton1", b, 50, 30, V{{"region", "center"}}}},
         [](TFormLayout* f) { return f->layoutExtBorder(kBox, "TJExtPanel", "5"); }, {QRect(5, 5, 290, 190)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same component names, so each one needs a page without the previous
        // case's components.
        reopenPage();
        box(c.W, c.H);
        for (const auto& [name, kind, w, h, values] : c.kids) {
            // Only "TJEdit" makes an edit; any other kind text silently makes a button. The
            // difference matters to vbox, which leaves 5 below a form field.
            if (kind == QLatin1String("TJEdit"))
                kid<TJEdit>(name, w, h, values);
            else
                kid<TJButton>(name, w, h, values);
        }
        EXPECT_TRUE(c.run(FormLayout));
        for (int i = 0; i < c.expected.size(); ++i) {
            const QString name = std::get<0>(c.kids[i]);
            // The form and the document are checked separately, since a layout could move the
            // component and forget its entry, or the reverse.
            EXPECT_EQ(geo(name), c.expected[i]) << name.toStdString();
            EXPECT_EQ(stored(name), c.expected[i]) << name.toStdString();
        }
        // A second run finds everything in place and writes nothing.
        const QString before = doc->toText();
        // Guards against rules that would apply again to their own result. The tall north child,
        // for example, is now stored as 300 and must not be halved once more.
        EXPECT_FALSE(c.run(FormLayout));
        EXPECT_EQ(doc->toText(), before);
    }
}

// Selection wins over the stored heights. The second child is stored as the open one (246), but
// the third is selected, so the second shrinks to 27 and the third opens at 2 * 27 = 54 with 300 -
// 54 = 246.
TEST_F(ExtLayoutTest, AccordionOpensTheSelectedChild)
{
    box(200, 300);
    kid("page1_jButton1", 50, 27);
    kid("page1_jButton2", 50, 246);
    kid("page1_jButton3", 50, 27);
    FormMain->selectedNames = QStringList{QStringLiteral("page1_jButton3")};
    FormLayout->layoutExtAccordion(kBox, QStringLiteral("TJExtPanel"), QStringLiteral("0"));
    EXPECT_EQ(geo(QStringLiteral("page1_jButton2")).height(), 27);
    EXPECT_EQ(geo(QStringLiteral("page1_jButton3")), QRect(0, 54, 200, 246));
}

// A height that is not a plain number makes the layout give up with false and a log entry; the
// error must not escape to the caller, or the test would fail here.
TEST_F(ExtLayoutTest, BrokenStoredHeightFailsOnlyThatLayoutAndIsLogged)
{
    box(200, 300);
    kid("page1_jButton1", 50, 27);
    set(QStringLiteral("page1_jButton1"), QStringLiteral("height"), QStringLiteral("27px"));
    EXPECT_FALSE(FormLayout->layoutExtAccordion(kBox, QStringLiteral("TJExtPanel"), QStringLiteral("0")));
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 234")));
}

// Horizontal items start at 4 and stand 2 apart, so the second is at 4 + 60 + 2 = 66, and each
// gets the bar's height less 8, here 30 - 8 = 22. Vertical items keep their heights and get the
// bar's width less 6, here 100 - 6 = 94, with the second at 4 + 20 + 2 = 26.
TEST_F(ExtLayoutTest, ToolbarsLineTheirItemsUp)
{
    auto* bar = add<TJToolbar>(QStringLiteral("page1_jToolbar1"), QStringLiteral("jFormRoot"), QRect(0, 0, 200, 30),
                               {{QStringLiteral("toolbarType"), QStringLiteral("horizontal")}});
    Q_UNUSED(bar);
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("page1_jToolbar1"), QRect(0, 0, 60, 10));
    add<TJButton>(QStringLiteral("page1_jButton2"), QStringLiteral("page1_jToolbar1"), QRect(0, 0, 40, 10));
    EXPECT_TRUE(FormLayout->layoutToolbar(QStringLiteral("page1_jToolbar1"), QStringLiteral("horizontal")));
    EXPECT_EQ(geo(QStringLiteral("page1_jButton1")), QRect(4, 4, 60, 22));
    EXPECT_EQ(geo(QStringLiteral("page1_jButton2")), QRect(66, 4, 40, 22));
    // An empty toolbar type matches neither direction, so nothing is laid out and the result is
    // false.
    EXPECT_FALSE(FormLayout->layoutToolbar(QStringLiteral("page1_jToolbar1"), QString()));

    add<TJToolbar>(QStringLiteral("page1_jToolbar2"), QStringLiteral("jFormRoot"), QRect(0, 40, 100, 200));
    add<TJButton>(QStringLiteral("page1_jButton3"), QStringLiteral("page1_jToolbar2"), QRect(0, 0, 10, 20));
    add<TJButton>(QStringLiteral("page1_jButton4"), QStringLiteral("page1_jToolbar2"), QRect(0, 0, 10, 30));
    EXPECT_TRUE(FormLayout->layoutToolbar(QStringLiteral("page1_jToolbar2"), QStringLiteral("vertical")));
    EXPECT_EQ(geo(QStringLiteral("page1_jButton3")), QRect(4, 4, 94, 20));
    EXPECT_EQ(geo(QStringLiteral("page1_jButton4")), QRect(4, 26, 94, 30));
}

// Goes through the full page pass instead of a single layout call. The viewport moves to the
// origin but keeps its 300 by 400 size. Its bodyPadding of 20 is ignored: children start at x 0
// and are the full 300 wide. The third button is stored taller than 27, so it is the open one and
// gets 400 - 2 * 27 = 346.
TEST_F(ExtLayoutTest, ExtPassLaysOutViewportWithoutPaddingAndOpensAccordionOnSelect)
{
    pageSize(1024, 768);
    add<TJViewport>(QStringLiteral("page1_jViewport1"), QStringLiteral("jFormRoot"), QRect(30, 25, 300, 400),
                    {{QStringLiteral("layout"), QStringLiteral("accordion")},
                     {QStringLiteral("bodyPadding"), QStringLiteral("20")}});
    for (int i = 1; i <= 3; ++i)
        add<TJButton>(QStringLiteral("page1_jButton%1").arg(i), QStringLiteral("page1_jViewport1"),
                      QRect(0, 0, 50, i == 3 ? 200 : 27));
    FormLayout->relayoutPage();
    EXPECT_EQ(geo(QStringLiteral("page1_jViewport1")).topLeft(), QPoint(0, 0));
    EXPECT_EQ(stored(QStringLiteral("page1_jButton1")), QRect(0, 0, 300, 27));
    EXPECT_EQ(stored(QStringLiteral("page1_jButton3")), QRect(0, 54, 300, 346));
    // The pass changed things and nothing was selected: nothing to re-select, no nested pass.
    EXPECT_EQ(FormMain->relayoutOnSelect, QStringLiteral("1"));
}

TEST_F(ExtLayoutTest, InnerSizesByClass)
{
    pageSize(1280, 700);
    EXPECT_EQ(FormLayout->getInnerWidth(QStringLiteral("jFormRoot")), 1280);
    // The page width must be a plain number. A percentage, an empty text and even a leading space
    // all fall back to 1200.
    for (const char* bad : {"100%", "", " 1280"}) {
        root().child(QStringLiteral("pageWidth")).setText(QString::fromLatin1(bad));
        EXPECT_EQ(FormLayout->getInnerWidth(QStringLiteral("jFormRoot")), 1200) << bad;
    }
    auto* tabs = add<TJTabControl>(QStringLiteral("page1_jTabControl1"), QStringLiteral("jFormRoot"),
                                   QRect(0, 0, 400, 300));
    auto* sheet = new TJTabSheet(FormMain, tabs->panelClient);
    sheet->setName(QStringLiteral("page1_jTabControl1_sheet9"));
    sheet->setBounds(0, 0, 50, 50);
    // A sheet's own 50 by 50 bounds play no part: its height is the tab control's 300 less the
    // header panel, its width that of the client panel.
    EXPECT_EQ(FormLayout->getInnerHeight(sheet->Name()), 300 - tabs->panelTop->height());
    EXPECT_EQ(FormLayout->getInnerWidth(sheet->Name()), tabs->panelClient->width());

    auto* model = add<TJModelPage>(QStringLiteral("page1_jModelPage1"), QStringLiteral("jFormRoot"),
                                   QRect(0, 0, 400, 300));
    auto* other = new TJTabSheet(FormMain, model->panelClient);
    other->setName(QStringLiteral("page1_jModelPage1_sheet9"));
    // A sheet inside a model page gets no size from its owner, so callers must be ready for 0.
    EXPECT_EQ(FormLayout->getInnerWidth(other->Name()), 0);
    EXPECT_EQ(FormLayout->getInnerHeight(other->Name()), 0);
}

// Children are found by their pareant text, so page1_panel1 need not exist as a component. A
// parent called page1_panel10 merely begins with the same characters and must not count, while
// page1_panel1_title is a part of page1_panel1 and does.
TEST_F(ExtLayoutTest, HasChildrenCountsPartsButNotLongerNames)
{
    add<TJPanel>(QStringLiteral("page1_panel10"), QStringLiteral("jFormRoot"), QRect(0, 0, 100, 100));
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("page1_panel10"), QRect(0, 0, 10, 10));
    EXPECT_FALSE(FormLayout->hasChildren(QStringLiteral("page1_panel1")));
    set(QStringLiteral("page1_jButton1"), QStringLiteral("pareant"), QStringLiteral("page1_panel1_title"));
    EXPECT_TRUE(FormLayout->hasChildren(QStringLiteral("page1_panel1")));
}

TEST_F(ExtLayoutTest, Html5PinsViewportsAndFramesetsOnly)
{
    framework(QStringLiteral("html5"));
    add<TJFramesetLeftRight>(QStringLiteral("page1_jFramesetLeftRight1"), QStringLiteral("jFormRoot"),
                             QRect(30, 40, 300, 200));
    add<TJViewport>(QStringLiteral("page1_jViewport1"), QStringLiteral("jFormRoot"), QRect(0, 25, 300, 200));
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("jFormRoot"), QRect(30, 40, 50, 20));
    FormLayout->relayoutPage();
    EXPECT_EQ(stored(QStringLiteral("page1_jFramesetLeftRight1")).topLeft(), QPoint(0, 0));
    EXPECT_EQ(geo(QStringLiteral("page1_jFramesetLeftRight1")).topLeft(), QPoint(0, 0));
    EXPECT_EQ(geo(QStringLiteral("page1_jViewport1")).topLeft(), QPoint(0, 0));
    EXPECT_EQ(get(QStringLiteral("page1_jViewport1"), QStringLiteral("left")), QStringLiteral("0"));
    // An ordinary component directly on the page keeps its position; only the viewport and the
    // frameset are moved to the origin.
    EXPECT_EQ(geo(QStringLiteral("page1_jButton1")), QRect(30, 40, 50, 20));
    // Everything pinned already: the document stays as it is.
    const QString before = doc->toText();
    FormLayout->relayoutPage();
    EXPECT_EQ(doc->toText(), before);
}

// The parent named in the call is a part of page1_Panel3, and the shares are taken from that
// owner: 50% of 400 is 200 and 100% of 300 is 300. Measured against the 100 by 100 part, the
// result would be 50 by 100. The position (7, 8) is kept.
TEST_F(ExtLayoutTest, InlineFrameSizedFromOwnerOfItsPart)
{
    add<TJPanel>(QStringLiteral("page1_Panel3"), QStringLiteral("jFormRoot"), QRect(0, 0, 400, 300));
    auto* part = new TJPanel(FormMain, FormMain->getComponent(QStringLiteral("page1_Panel3")));
    namePart(part, QStringLiteral("page1_Panel3_panel1"));
    part->setBounds(0, 0, 100, 100);
    add<TJPanel>(QStringLiteral("page1_jIframe1"), QStringLiteral("page1_Panel3_panel1"), QRect(7, 8, 10, 10),
                 {{QStringLiteral("rWidth"), QStringLiteral("50")}, {QStringLiteral("rHeight"), QStringLiteral("100")}});
    EXPECT_TRUE(FormLayout->layoutIframe(QStringLiteral("page1_jIframe1"), QStringLiteral("page1_Panel3_panel1")));
    EXPECT_EQ(geo(QStringLiteral("page1_jIframe1")), QRect(7, 8, 200, 300));
}

} // namespace
