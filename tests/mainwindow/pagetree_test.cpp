#include "mainwindow/projects_fixture.h"
#include "platform/text.h"
#include <QApplication>
#include <QMouseEvent>

namespace {

using PageTreeTest = ProjectTest;

// A project whose entries, in document order, are:
//   1 A (top), 2 B (top), 3 B1 (under 2), 4 B2 (under 2), 5 B1a (under 3), 6 C (top)
// with B1a listed before its parent B1.
class PageTreeMoveTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        openFixture(QStringLiteral("tree"));
        ASSERT_TRUE(w->projectOpen);
    }
    // A point left of the node's text: in its upper or lower half, or on its middle row.
    QPoint leftOf(int id, const char* where) const
    {
        const QRect r = w->TreeView->visualItemRect(w->findPageNode(id));
        const int x = r.left() - 3;
        if (QByteArray(where) == "upper")
            return QPoint(x, r.top() + 1);
        if (QByteArray(where) == "lower")
            return QPoint(x, r.top() + r.height() - 1);
        return QPoint(x, r.top() + r.height() / 2);
    }
    QPoint onText(int id) const { return w->TreeView->visualItemRect(w->findPageNode(id)).center(); }
    bool drag(int dragged, int target, const QPoint& at)
    {
        select(dragged);
        const bool accepted = w->TreeViewDragOver(w->findPageNode(target), at, true);
        if (accepted)
            w->TreeViewDragDrop(w->findPageNode(target));
        return accepted;
    }
    QStringList ids() const
    {
        QStringList out;
        for (const QString& e : entries())
            out << e.section(QLatin1Char(' '), 0, 0) + QLatin1Char('/') + e.section(QLatin1Char(' '), 2, 2);
        return out;
    }
};

TEST_F(PageTreeMoveTest, TreeIsBuiltFromTheEntriesInDocumentOrder)
{
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B1(3)", "    B1a(5)", "  B2(4)", "C(6)"}));
    EXPECT_EQ(w->getPageNameById(4), QStringLiteral("B2"));
    EXPECT_EQ(w->getPageNameById(99), QString());
    EXPECT_TRUE(w->pageNodeExists(5));
    EXPECT_FALSE(w->pageNodeExists(99));
    EXPECT_EQ(w->findPageNode(99), nullptr);
    w->selectPageNode(3);
    EXPECT_EQ(w->selectedPageId(), 3);
    for (QTreeWidgetItemIterator it(w->TreeView); *it; ++it)
        EXPECT_FALSE((*it)->isExpanded());
}

// Pages in a circle of parents were reached from no top-level page: silently gone
// from the tree, so they could be neither opened nor deleted.
TEST_F(PageTreeTest, CircularParentsShowAtTheTopAndOrphansGetNoNode)
{
    // Orphans, a page that is its own parent, a cycle and ids that are no numbers.
    openFixture(QStringLiteral("tangled"));
    ASSERT_TRUE(w->projectOpen);
    // A duplicate id under itself ends after one level instead of recursing for ever;
    // the first page of each circle stands at the top with the rest of it below.
    EXPECT_EQ(treeLines(), (QStringList{"根(1)", "  子(2)", "    重(2)", "自(4)", "环A(5)", "  环B(6)"}));
    const auto log = [&] { return platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt"))); };
    EXPECT_TRUE(log().contains("page tree: page '自' (id 4) has parents in a circle (pareantId 4); shown at the top level"))
        << log().toStdString();
    EXPECT_TRUE(log().contains("page '环A' (id 5)"));
    EXPECT_FALSE(log().contains("'环B'")) << "only the page moved to the top is reported";
    EXPECT_FALSE(log().contains("'孤'")) << "an orphan is reported by the load, not as a circle";
}

TEST_F(PageTreeMoveTest, DropPositionsAndRefusals)
{
    const struct {
        int dragged, target;
        const char* where; // "text", "upper", "lower", "middle"
        const char* mode;
        bool accepted;
    } cases[] = {
        {6, 1, "text", "child", true},
        {6, 1, "upper", "up", true},
        {6, 1, "lower", "down", true},
        {6, 1, "middle", "none", false}, // between the halves: no place is meant
        {3, 2, "text", "child", false},  // onto its own parent
        {3, 2, "upper", "up", false},
        {2, 2, "text", "child", false},  // onto itself
        {2, 5, "text", "child", false},  // onto a descendant
        {2, 3, "upper", "up", false},
    };
    w->TreeView->expandAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 onto %2 %3").arg(c.dragged).arg(c.target).arg(QLatin1String(c.where)).toStdString());
        select(c.dragged);
        const QPoint at = QByteArray(c.where) == "text" ? onText(c.target) : leftOf(c.target, c.where);
        EXPECT_EQ(w->TreeViewDragOver(w->findPageNode(c.target), at, true), c.accepted);
        EXPECT_EQ(w->treeDropMode, QString::fromLatin1(c.mode));
    }
    // A drag from elsewhere is never taken.
    EXPECT_FALSE(w->TreeViewDragOver(w->findPageNode(1), onText(1), false));
    EXPECT_EQ(w->treeDropMode, QStringLiteral("none"));
}

TEST_F(PageTreeMoveTest, MovesRewriteTheEntryInPlace)
{
    w->TreeView->expandAll();
    // "up" onto the first sibling makes the page the first child.
    ASSERT_TRUE(drag(4, 3, leftOf(3, "upper")));
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B2(4)", "  B1(3)", "    B1a(5)", "C(6)"}));
    EXPECT_EQ(ids(), (QStringList{"1/0", "2/0", "5/3", "4/2", "3/2", "6/0"}));
    EXPECT_EQ(w->selectedPageId(), 4);

    // "down" on a page with children: after all of its descendants, as its next sibling.
    ASSERT_TRUE(drag(1, 3, leftOf(3, "lower")));
    EXPECT_EQ(treeLines(), (QStringList{"B(2)", "  B2(4)", "  B1(3)", "    B1a(5)", "  A(1)", "C(6)"}));
    EXPECT_EQ(ids(), (QStringList{"2/0", "5/3", "4/2", "3/2", "1/2", "6/0"}));

    // "down" on the last top-level page makes it the last top-level page.
    ASSERT_TRUE(drag(4, 6, leftOf(6, "lower")));
    EXPECT_EQ(treeLines(), (QStringList{"B(2)", "  B1(3)", "    B1a(5)", "  A(1)", "C(6)", "B2(4)"}));

    // "child" moves a whole branch; the sub-pages keep their parent and stay with it.
    ASSERT_TRUE(drag(3, 6, onText(6)));
    EXPECT_EQ(treeLines(), (QStringList{"B(2)", "  A(1)", "C(6)", "  B1(3)", "    B1a(5)", "B2(4)"}));
    w->initTree();
    EXPECT_EQ(treeLines(), (QStringList{"B(2)", "  A(1)", "C(6)", "  B1(3)", "    B1a(5)", "B2(4)"}));
}

TEST_F(PageTreeMoveTest, AMovedEntryKeepsItsValuesAndGetsAFreshStamp)
{
    w->loginUser = QStringLiteral("dave");
    platform::XmlDocument before;
    const platform::XmlNode old = entryOf(before, 4);
    ASSERT_TRUE(drag(4, 1, onText(1)));
    platform::XmlDocument after;
    const platform::XmlNode moved = entryOf(after, 4);
    const auto text = [](const platform::XmlNode& e, const char* name) {
        return docread::childText(e, QString::fromLatin1(name));
    };
    for (const char* kept : {"id", "name", "fliename", "htmlfile", "updateNote", "object", "objectNote"})
        EXPECT_EQ(text(moved, kept), text(old, kept)) << kept;
    EXPECT_EQ(text(moved, "pareantId"), QStringLiteral("1"));
    EXPECT_EQ(text(moved, "user"), QStringLiteral("dave"));
    EXPECT_NE(text(moved, "update"), text(old, "update"));
    QStringList order;
    for (const platform::XmlNode& c : moved.children())
        order << c.nodeName();
    EXPECT_EQ(order, (QStringList{"id", "name", "pareantId", "fliename", "htmlfile", "update", "updateNote", "user",
                                  "object", "objectNote"}));
}

// Without the refusal a drop between the halves moved the file's entry but not the
// node, and tree and file disagreed.
TEST_F(PageTreeMoveTest, ADropWithoutAPlaceChangesNothing)
{
    const QByteArray before = testsupport::readBytes(native(QStringLiteral("main.xml")));
    select(6);
    EXPECT_FALSE(w->TreeViewDragOver(w->findPageNode(1), leftOf(1, "middle"), true));
    w->TreeViewDragDrop(w->findPageNode(1)); // even when a drop arrives
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), before);
    EXPECT_EQ(treeLines(), (QStringList{"A(1)", "B(2)", "  B1(3)", "    B1a(5)", "  B2(4)", "C(6)"}));
}

TEST_F(PageTreeMoveTest, RebuildKeepsTheExpandedPages)
{
    w->findPageNode(2)->setExpanded(true);
    w->findPageNode(3)->setExpanded(true);
    w->initTreeExpand();
    EXPECT_TRUE(w->findPageNode(2)->isExpanded());
    EXPECT_TRUE(w->findPageNode(3)->isExpanded());
    EXPECT_FALSE(w->findPageNode(1)->isExpanded());
}

TEST_F(PageTreeMoveTest, KeysRunThePageCommands)
{
    select(6);
    EXPECT_TRUE(w->TreeViewKeyDown(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(w->pageClipMode, QStringLiteral("copy"));
    EXPECT_EQ(w->pageClipId, 6);
    select(1);
    EXPECT_TRUE(w->TreeViewKeyDown(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(w->pageClipMode, QStringLiteral("cut"));
    select(6);
    EXPECT_TRUE(w->TreeViewKeyDown(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(treeLines().mid(4), (QStringList{"C(6)", "A(1)"}));
    platform::ui::clearRecords();
    EXPECT_TRUE(w->TreeViewKeyDown(Qt::Key_Delete, Qt::NoModifier)); // answered No
    EXPECT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].kind, QStringLiteral("confirm"));
    EXPECT_FALSE(w->TreeViewKeyDown(Qt::Key_A, Qt::NoModifier));
    w->TreeView->setCurrentItem(nullptr);
    EXPECT_FALSE(w->TreeViewKeyDown(Qt::Key_Delete, Qt::NoModifier));
}

TEST_F(PageTreeMoveTest, RightButtonSelectsTheNodeUnderThePointer)
{
    select(1);
    w->TreeViewMouseDown(Qt::RightButton, onText(6));
    EXPECT_EQ(w->selectedPageId(), 6);
    w->TreeViewMouseDown(Qt::LeftButton, onText(2));
    EXPECT_EQ(w->selectedPageId(), 6);
}

TEST_F(PageTreeMoveTest, DoubleClickOpensThePageWithoutTogglingIt)
{
    QTreeWidgetItem* b = w->findPageNode(2);
    w->TreeView->resize(300, 400);
    w->TreeView->show();
    const QPoint at = onText(2);
    QWidget* viewport = w->TreeView->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    EXPECT_FALSE(b->isExpanded());
    EXPECT_EQ(w->selectedPageId(), 2);
    EXPECT_EQ(w->tabPageIds, QStringList{QStringLiteral("2")});
}

} // namespace
