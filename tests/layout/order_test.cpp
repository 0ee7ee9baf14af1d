/*
 * Checks how the order of entries in the page document follows positions on the canvas. siblings()
 * sets up buttons and a last, selected component; reorderByPosition() then moves that component's
 * entry to match where its control stands, in both the componet list and the nameList, or leaves
 * it where the framework or layout does not order by position. Further tests call the passes for
 * pinned components, bottom layers, button rows and card footers directly, inside a PassScope. The
 * page file on disk serves as a trace of whether a pass wrote anything.
 */
#include "components/UnitContainers.h"
#include "components/UnitNavigation.h"
#include "components/UnitTexts.h"
#include "layout/flowPass.h"
#include "layout/layout_fixture.h"
#include <QDirIterator>

namespace {


class OrderTest : public LayoutTest {
protected:
    // Siblings on the page, then the moved component last, its control at `at`.
    void siblings(const QList<QRect>& rects, const QRect& moved, const V& movedValues = {},
                  const QList<V>& values = {})
    {
        // value(i) yields an empty set of values for siblings beyond the end of the list.
        for (int i = 0; i < rects.size(); ++i)
            add<TJButton>(QStringLiteral("page1_jButton%1").arg(i + 1), kRoot, rects[i], values.value(i));
        // Added last, so its entry starts at the end; a component that is not moved is therefore
        // expected last.
        add<TJButton>(QStringLiteral("page1_jMoved"), kRoot, moved, movedValues);
        FormMain->selectedNames = QStringList{QStringLiteral("page1_jMoved")};
    }
    QString fileText() const { return QString::fromUtf8(testsupport::readBytes(pageFileNative())); }
};


TEST_F(OrderTest, ReadingOrderWorkedExamples)
{
    struct Case {
        const char* what;
        const char* frame;
        QList<QRect> siblings;
        QRect moved;
        QStringList expected;
    };
    const QRect a(0, 0, 100, 30), b(120, 0, 100, 30);
    // The Ext4.1 and html5 cases reuse the rectangles of the second Jquery case, where the
    // component goes first, so the framework alone makes the difference. In the Bootstrap case the
    // second button's centre is at 100 + 80 / 2 = 140, and 130 lies left of it.
    const QList<Case> cases{
        {"Jquery: inside A, right of its left edge: after A", "Jquery", {a, b}, QRect(50, 10, 20, 20),
         {"page1_jButton1", "page1_jMoved", "page1_jButton2"}},
        {"Jquery: at A's left edge: before A", "Jquery", {a, b}, QRect(3, 10, 20, 20),
         {"page1_jMoved", "page1_jButton1", "page1_jButton2"}},
        {"Jquery: below everything: last", "Jquery", {a, b}, QRect(130, 50, 20, 20),
         {"page1_jButton1", "page1_jButton2", "page1_jMoved"}},
        {"Bootstrap: left of the second's centre: before it", "Bootstrap",
         {QRect(0, 0, 80, 30), QRect(100, 0, 80, 30)}, QRect(130, 10, 20, 20),
         {"page1_jButton1", "page1_jMoved", "page1_jButton2"}},
        {"Ext4.1 on the page: nothing moves", "Ext4.1", {a, b}, QRect(3, 10, 20, 20),
         {"page1_jButton1", "page1_jButton2", "page1_jMoved"}},
        {"html5: nothing moves", "html5", {a, b}, QRect(3, 10, 20, 20),
         {"page1_jButton1", "page1_jButton2", "page1_jMoved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopenPage();
        framework(QString::fromLatin1(c.frame));
        siblings(c.siblings, c.moved, {{"alignment", "left"}});
        FormLayout->reorderByPosition();
        EXPECT_EQ(order(), c.expected);
        EXPECT_EQ(nameListOrder(), c.expected);
    }
}

TEST_F(OrderTest, MoveWritesTheFileWithoutUndoAndNothingWhenUnmoved)
{
    framework(QStringLiteral("Jquery"));
    siblings({QRect(0, 0, 100, 30), QRect(120, 0, 100, 30)}, QRect(130, 50, 20, 20));
    FormLayout->reorderByPosition();
    EXPECT_FALSE(QFile::exists(pageFileNative())); // already last: nothing written
    // Only the control moves; its entry still says (130, 50). The new order shows that the
    // control's position is what counts.
    FormMain->getComponent(QStringLiteral("page1_jMoved"))->move(3, 10);
    FormLayout->reorderByPosition();
    EXPECT_EQ(order().first(), QStringLiteral("page1_jMoved"));
    EXPECT_EQ(fileText(), doc->toText());
    EXPECT_EQ(FormMain->tabWritten.value(0), QString()); // flags untouched, no snapshot
    // Holds if the folder is absent or has no file at any depth.
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("temp/redo")).exists() &&
                 QDirIterator(nativeDir() + QStringLiteral("temp/redo"), QDir::Files, QDirIterator::Subdirectories)
                     .hasNext());
}

TEST_F(OrderTest, TwoSelectedOrNoneMoveNothing)
{
    framework(QStringLiteral("Jquery"));
    siblings({QRect(0, 0, 100, 30)}, QRect(3, 10, 20, 20));
    // At (3, 10) the component would go first if it were selected alone, so the unchanged order is
    // due to the selection.
    FormMain->selectedNames = QStringList{QStringLiteral("page1_jMoved"), QStringLiteral("page1_jButton1")};
    FormLayout->reorderByPosition();
    FormMain->selectedNames.clear();
    FormLayout->reorderByPosition();
    EXPECT_EQ(order(), (QStringList{QStringLiteral("page1_jButton1"), QStringLiteral("page1_jMoved")}));
}

TEST_F(OrderTest, ExtHboxGoesByLeftAndBorderCentreStays)
{
    framework(QStringLiteral("Ext4.1"));
    add<TJPanel>(QStringLiteral("page1_jExtPanel1"), kRoot, QRect(0, 0, 400, 100), {{"layout", "hbox"}});
    set(QStringLiteral("page1_jExtPanel1"), QStringLiteral("type"), QStringLiteral("TJExtPanel"));
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("page1_jExtPanel1"), QRect(10, 0, 50, 20));
    add<TJButton>(QStringLiteral("page1_jButton2"), QStringLiteral("page1_jExtPanel1"), QRect(200, 0, 50, 20));
    // A left of 100 lies between 10 and 200, so under hbox it goes just before the second button.
    // The region of center matters only once the layout becomes border.
    add<TJButton>(QStringLiteral("page1_jMoved"), QStringLiteral("page1_jExtPanel1"), QRect(100, 0, 50, 20),
                  {{"region", "center"}});
    FormMain->selectedNames = QStringList{QStringLiteral("page1_jMoved")};
    FormLayout->reorderByPosition();
    EXPECT_EQ(order().indexOf(QStringLiteral("page1_jMoved")), order().indexOf(QStringLiteral("page1_jButton2")) - 1);
    set(QStringLiteral("page1_jExtPanel1"), QStringLiteral("layout"), QStringLiteral("border"));
    // 300 is right of both buttons and would put it last under hbox; as the centre of a border
    // layout it stays.
    FormMain->getComponent(QStringLiteral("page1_jMoved"))->move(300, 0);
    const QStringList before = order();
    FormLayout->reorderByPosition();
    EXPECT_EQ(order(), before);
}

TEST_F(OrderTest, FlowInsertIndexAndListOrder)
{
    framework(QStringLiteral("Bootstrap"));
    add<TJButton>(QStringLiteral("page1_jButton1"), kRoot, QRect(0, 20, 80, 30));
    add<TJButton>(QStringLiteral("page1_jButton2"), kRoot, QRect(100, 20, 80, 30));
    // Listed third but standing second in the row, so list order and reading order differ. The
    // index returned is a place in the list: jButton2, with its centre at 140, is third in reading
    // order but has index 1.
    add<TJButton>(QStringLiteral("page1_jButton3"), kRoot, QRect(50, 20, 40, 30));
    // A point above the first listed member: its index.
    EXPECT_EQ(FormLayout->getFlowInsertIndex(kRoot, 10, 10), 0);
    // Between the listed (50,20) and (100,20): reading order puts jButton3 second, so a point
    // left of jButton2's centre goes before jButton2.
    EXPECT_EQ(FormLayout->getFlowInsertIndex(kRoot, 120, 30), 1);
    // A parent without members gives 3, here the number of entries in the document.
    EXPECT_EQ(FormLayout->getFlowInsertIndex(QStringLiteral("page1_nothing"), 10, 10), 3);
    EXPECT_TRUE(TFormLayout::isLastInRow(20, 2, {20, 20, 20}));
    // The 0 in between does not end the search: 20 comes again at index 2, so index 0 is not last.
    EXPECT_FALSE(TFormLayout::isLastInRow(20, 0, {20, 0, 20}));
}

TEST_F(OrderTest, PinnedAndBottomLayerOrder)
{
    framework(QStringLiteral("Bootstrap"));
    // The bounds are identical, so position cannot account for a change of order.
    for (int i = 1; i <= 5; ++i)
        add<TJButton>(QStringLiteral("page1_jButton%1").arg(i), kRoot, QRect(0, 0, 10, 10));
    set(QStringLiteral("page1_jButton2"), QStringLiteral("type"), QStringLiteral("TJNavigation"));
    set(QStringLiteral("page1_jButton2"), QStringLiteral("tabType"), QStringLiteral("bottom"));
    // Holds a pass open on FormLayout for the direct calls to layout:: functions, up to the end of
    // the test.
    PassScope pass(FormLayout);
    EXPECT_TRUE(layout::orderPinnedComponents());
    EXPECT_EQ(order().last(), QStringLiteral("page1_jButton2"));
    EXPECT_EQ(nameListOrder().last(), QStringLiteral("page1_jButton2"));
    EXPECT_EQ(fileText(), doc->toText());
    // Already in place: no move, no write.
    QFile::remove(pageFileNative());
    EXPECT_FALSE(layout::orderPinnedComponents());
    EXPECT_FALSE(QFile::exists(pageFileNative()));

    for (const char* n : {"page1_jButton3", "page1_jButton5"}) {
        set(QString::fromLatin1(n), QStringLiteral("type"), QStringLiteral("TJAbsolutediv"));
        set(QString::fromLatin1(n), QStringLiteral("layer"), QStringLiteral("bottom"));
    }
    // The order before this call is 1, 3, 4, 5, 2. Buttons 3 and 5 go to the front and keep their
    // order between themselves.
    layout::orderBottomLayers();
    EXPECT_EQ(order().mid(0, 2), (QStringList{QStringLiteral("page1_jButton3"), QStringLiteral("page1_jButton5")}));
    // Settled layers are not rewritten on every re-layout.
    QFile::remove(pageFileNative());
    layout::orderBottomLayers();
    EXPECT_FALSE(QFile::exists(pageFileNative()));
}

TEST_F(OrderTest, ButtonRowsAndCardFooters)
{
    framework(QStringLiteral("Bootstrap"));
    add<TJPanel>(QStringLiteral("page1_jPanel1"), kRoot, QRect(0, 0, 300, 50), {{"style", "按钮容器"}});
    add<TJButton>(QStringLiteral("page1_jButton1"), QStringLiteral("page1_jPanel1"), QRect(5, 5, 70, 30),
                  {{"alignment", "no"}});
    add<TJButton>(QStringLiteral("page1_jButton2"), QStringLiteral("page1_jPanel1"), QRect(80, 5, 70, 30),
                  {{"alignment", "no"}});
    add<TJPanel>(QStringLiteral("page1_jPanel2"), kRoot, QRect(0, 100, 301, 50), {{"style", "卡片页脚"}});
    for (int i = 3; i <= 5; ++i)
        add<TJButton>(QStringLiteral("page1_jButton%1").arg(i), QStringLiteral("page1_jPanel2"),
                      QRect(0, 0, 60, i == 4 ? 34 : 30));
    add<TJPanel>(QStringLiteral("page1_jPanel3"), kRoot, QRect(0, 200, 100, 50));
    PassScope pass(FormLayout);
    EXPECT_TRUE(layout::centerButtonRows());
    // The row is 70 + 5 + 70 = 145 wide, its gap of 5 kept. (300 - 145) / 2 = 77.5 comes out as
    // 77, and the second button follows at 77 + 75 = 152.
    EXPECT_EQ(geo(QStringLiteral("page1_jButton1")).left(), 77);
    EXPECT_EQ(geo(QStringLiteral("page1_jButton2")).left(), 152);
    const layout::CardFooterAnswer footer = layout::layoutCardFooter(QStringLiteral("page1_jPanel2"));
    EXPECT_TRUE(footer.moved);
    // The tallest button, 34, plus 5.
    EXPECT_EQ(footer.height, 39);
    EXPECT_EQ(geo(QStringLiteral("page1_jButton3")).left(), 5);
    // The outer buttons stand 5 from the edges, on the right at 301 - 60 - 5 = 236; the middle one
    // falls at 120.5 and goes to 121.
    EXPECT_EQ(geo(QStringLiteral("page1_jButton4")).left(), 121);
    EXPECT_EQ(geo(QStringLiteral("page1_jButton5")).left(), 236);
    // This panel has neither the footer style nor members, and -1 tells the caller that there is
    // no footer height to use.
    EXPECT_EQ(layout::layoutCardFooter(QStringLiteral("page1_jPanel3")).height, -1);
}

} // namespace
