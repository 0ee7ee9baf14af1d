/*
 * Drives the menu item editor and checks the tree of nodes it edits and the eight lists that hold
 * the nodes' other values. Node and values are tied by id, not by position: the id sits in the
 * tree item, and the first list holds the id of each row. A node gets a row only when a value is
 * set, so rows can be fewer than nodes. Ok copies tree and rows to the property sheet, and the
 * last test checks that the canvas picture follows.
 */
#include "properties/UnitPropertyMenu.h"
#include "properties/editors_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

class MenuEditorTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        openPage({{QStringLiteral("page3_jMenuV1"), QStringLiteral("TJMenuV"), QStringLiteral("jFormRoot"), {}}});
        selectOnly(QStringLiteral("page3_jMenuV1"));
        // Cleared after the selection, so the dialog starts from an empty tree and empty lists
        // whatever selecting the menu put there.
        FormProperty->TreeViewMenu->clear();
        for (QListWidget* l : sheetLists())
            l->clear();
    }
    // Must keep the same order as lists(), since row() joins by position and the tests compare the
    // result as text: id, link, target, action, icon, badge, button color, title flag.
    static QList<QListWidget*> sheetLists()
    {
        return {FormProperty->ListBoxTreeId,          FormProperty->ListBoxTreeLinkId,
                FormProperty->ListBoxTreeTargetId,    FormProperty->ListBoxTreeActionId,
                FormProperty->ListBoxTreeIcon,        FormProperty->ListBoxTreeBadge,
                FormProperty->ListBoxTreeButtonColor, FormProperty->ListBoxTreeIsTitle};
    }
    static QList<QListWidget*> lists(TFormPropertyMenu* d)
    {
        return {d->ListBoxTreeId,   d->ListBoxTreeLinkId, d->ListBoxTreeTargetId,    d->ListBoxTreeActionId,
                d->ListBoxTreeIcon, d->ListBoxTreeBadge,  d->ListBoxTreeButtonColor, d->ListBoxTreeIsTitle};
    }
    // Row i of the eight lists joined by ",".
    static QString row(const QList<QListWidget*>& eight, int i)
    {
        QStringList out;
        // item(i) is null past the end, so a list that is too short shows up in the compared text
        // instead of crashing the test.
        for (QListWidget* l : eight)
            out << (i < l->count() ? l->item(i)->text() : QStringLiteral("<missing>"));
        return out.join(QLatin1Char(','));
    }
    // "caption(id)" lines, two blanks per level, in tree order.
    static QStringList outline(QTreeWidget* tree)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0) + QLatin1Char('(')
                       + QString::number(TFormPropertyMenu::nodeId(*it)) + QLatin1Char(')');
        }
        return out;
    }
    static void badge(TFormPropertyMenu* d, const QString& text)
    {
        d->EditBadge->clear();
        QTest::keyClicks(d->EditBadge, text);
    }
};

// A new id is the largest in the tree plus one, wherever the node goes: the child gets 2, its
// sibling 3 and the next top-level node 4.
TEST_F(MenuEditorTest, NodeIdsStartAtOneAndFollowTheLargest)
{
    run<TFormPropertyMenu>(&TFormPropertyMenu::openFromSheet, [&](TFormPropertyMenu* d) {
        d->ButtonAddChild->click(); // empty tree: a top-level node
        d->ButtonAddChild->click();
        d->ButtonAdd->click(); // sibling of the selected child
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0));
        d->ButtonAdd->click();
        EXPECT_EQ(outline(d->TreeView), QStringList({"节点(1)", "  节点(2)", "  节点(3)", "节点(4)"}));
        d->ButtonDelete->click(); // the largest id goes, and comes back for the next node
        d->ButtonAdd->click();
        EXPECT_EQ(TFormPropertyMenu::nodeId(d->TreeView->currentItem()), 4);
        return int(QDialog::Rejected);
    });
}

// Node 3 lies under 2, so deleting 2 must take both rows from all eight lists, while 1 above and 4
// beside keep theirs.
TEST_F(MenuEditorTest, DeletingANodeTakesTheRowsOfItsWholeBranch)
{
    run<TFormPropertyMenu>(&TFormPropertyMenu::openFromSheet, [&](TFormPropertyMenu* d) {
        d->ButtonAdd->click(); // 1
        badge(d, QStringLiteral("a"));
        d->ButtonAddChild->click(); // 2 under 1
        badge(d, QStringLiteral("b"));
        d->ButtonAddChild->click(); // 3 under 2
        badge(d, QStringLiteral("c"));
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0));
        d->ButtonAdd->click(); // 4
        badge(d, QStringLiteral("d"));
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0));
        d->ButtonAdd->click(); // 5, no row
        EXPECT_EQ(texts(d->ListBoxTreeId), QStringList({"1", "2", "3", "4"}));
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0)->child(0)); // 2 with 3 below
        d->ButtonDelete->click();
        EXPECT_EQ(texts(d->ListBoxTreeId), QStringList({"1", "4"}));
        // The letters show that the rows removed were those of 2 and 3, and that 4 kept its own
        // badge.
        EXPECT_EQ(texts(d->ListBoxTreeBadge), QStringList({"a", "d"}));
        for (QListWidget* l : lists(d))
            EXPECT_EQ(l->count(), 2) << l->objectName().toStdString();
        return int(QDialog::Rejected);
    });
}

// Setting one value creates the whole row: id 1, badge 12, false as title flag and empty text
// elsewhere.
TEST_F(MenuEditorTest, ABadgeAloneMakesOneRowWithTheDefaults)
{
    run<TFormPropertyMenu>(&TFormPropertyMenu::openFromSheet, [&](TFormPropertyMenu* d) {
        d->ButtonAdd->click();
        badge(d, QStringLiteral("12"));
        EXPECT_EQ(d->ListBoxTreeId->count(), 1);
        EXPECT_EQ(row(lists(d), 0), QStringLiteral("1,,,,,12,,false"));
        d->SpeedButtonIconFree->click(); // an "X" never makes a row; here it clears the empty icon
        d->ComboBoxButtonColor->setCurrentIndex(3);
        // setCurrentIndex emits no activated, which Qt sends only when a user picks an item, so
        // the test sends it itself.
        emit d->ComboBoxButtonColor->activated(3);
        EXPECT_EQ(row(lists(d), 0), QStringLiteral("1,,,,,12,green,false"));
        d->ButtonAdd->click();
        d->SpeedButtonLinkFree->click();
        EXPECT_EQ(d->ListBoxTreeId->count(), 1);
        return int(QDialog::Rejected);
    });
}

TEST_F(MenuEditorTest, ShowingANodeReadsItsRowAndOkCopiesTreeAndRowsToTheSheet)
{
    auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("首页")});
    // The id is kept under Qt::UserRole. The child's 3 is smaller than its parent's 7, so neither
    // tree order nor row number can stand in for it.
    top->setData(0, Qt::UserRole, 7);
    auto* child = new QTreeWidgetItem(QStringList{QStringLiteral("子项")});
    child->setData(0, Qt::UserRole, 3);
    top->addChild(child);
    FormProperty->TreeViewMenu->addTopLevelItem(top);
    const QStringList values{"3", "url|a.html", "_blank", "", "", "5", "orange", "true"};
    for (int i = 0; i < 8; ++i)
        sheetLists()[i]->addItem(values[i]);
    run<TFormPropertyMenu>(&TFormPropertyMenu::openFromSheet, [&](TFormPropertyMenu* d) {
        EXPECT_EQ(TFormPropertyMenu::nodeId(d->TreeView->currentItem()), 7); // first node selected on show
        EXPECT_EQ(d->EditLink->text(), QString());
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0)->child(0));
        EXPECT_EQ(d->EditLink->text(), QStringLiteral("a.html"));
        EXPECT_EQ(d->EditTarget->text(), QStringLiteral("_blank"));
        EXPECT_EQ(d->EditBadge->text(), QStringLiteral("5"));
        EXPECT_EQ(d->ComboBoxButtonColor->currentText(), QString()); // not one of the items
        EXPECT_EQ(d->ComboBoxIsTitle->currentText(), QStringLiteral("true"));
        d->ButtonUp->click(); // the only child: stays
        d->TreeView->setCurrentItem(d->TreeView->topLevelItem(0));
        // The largest id is 7, so 8 is next; the node lands below 首页 and Up lifts it over the
        // whole branch.
        d->ButtonAdd->click(); // id 8
        d->ButtonUp->click();
        EXPECT_EQ(outline(d->TreeView), QStringList({"节点(8)", "首页(7)", "  子项(3)"}));
        d->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(outline(FormProperty->TreeViewMenu), QStringList({"节点(8)", "首页(7)", "  子项(3)"}));
    // orange comes through although the color box couldn't show it: showing a node doesn't write
    // the box back to its row.
    EXPECT_EQ(row(sheetLists(), 0), QStringLiteral("3,url|a.html,_blank,,,5,orange,true"));
    EXPECT_EQ(FormProperty->ListBoxTreeId->count(), 1);
}

// Tree items edited in the sheet show on the canvas at once, exactly as after a reopen;
// the tree kept its old picture until the page was reopened.
class TreeItemsTest : public EditorsTest {};

TEST_F(TreeItemsTest, EditedItemsShowAtOnceAsAfterAReopen)
{
    const QString tree = QStringLiteral("page3_jTreeView1");
    // Without these wrappers a failed ASSERT in a helper would return here and the test would go
    // on, perhaps with a null widget.
    ASSERT_NO_FATAL_FAILURE(openPage({{tree, QStringLiteral("TJTreeView"), QStringLiteral("jFormRoot"), {}}}));
    ASSERT_NO_FATAL_FAILURE(selectOnly(tree));
    // Taken before any item is added, to prove that the edit changes the picture; a canvas that
    // never redrew could otherwise go unnoticed.
    const QImage before = w->getComponent(tree)->grab().toImage();
    run<TFormPropertyMenu>(&TFormPropertyMenu::openFromSheet, [&](TFormPropertyMenu* d) {
        d->ButtonAdd->click();
        d->ButtonAdd->click();
        d->ButtonOk->click();
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(FormProperty->TreeViewMenu->topLevelItemCount(), 2);
    const QImage edited = w->getComponent(tree)->grab().toImage();
    EXPECT_NE(edited, before) << "the new items are not drawn";
    // The edited image holds its own pixels, so it can be compared after the reload; the component
    // is looked up again by name and not kept as a pointer.
    w->resetAndReloadPage();
    ASSERT_NE(w->getComponent(tree), nullptr);
    EXPECT_EQ(edited, w->getComponent(tree)->grab().toImage());
}

} // namespace
