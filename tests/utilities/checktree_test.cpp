/*
 * Drives a checkable tree with synthetic mouse and key events and compares the ticked nodes,
 * written as one line of names, after each step. The fixture builds a fixed eight-node tree, shows
 * it so that rows have positions, and keeps the nodes by name. The tests rest on one distinction:
 * setting a node's state touches that node alone, while a mouse release over a node pushes its
 * state down to its descendants and then refreshes its ancestors.
 */
#include "support/harness.h"
#include "utilities/UnitCheckTreeview.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

// root
//   a
//     a1
//     a2
//   b
//     b1
//       b1x
//       b1y
class CheckTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree takes ownership of the items added to it, so the raw node pointers are good
        // only as long as this object lives.
        tree = std::make_unique<TCheckTreeview>();
        tree->setChecked(true);
        root = add(nullptr, "root");
        a = add(root, "a");
        a1 = add(a, "a1");
        a2 = add(a, "a2");
        b = add(root, "b");
        b1 = add(b, "b1");
        b1x = add(b1, "b1x");
        b1y = add(b1, "b1y");
        tree->resize(300, 400);
        // Rows under a collapsed parent have no visual rectangle, so the tree is expanded and
        // shown before a test asks for positions.
        tree->expandAll();
        tree->show();
        QApplication::processEvents();
    }

    QTreeWidgetItem* add(QTreeWidgetItem* parent, const char* text)
    {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromLatin1(text)});
        if (parent)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
        // The text is the key, so names must be unique. Nodes a test creates without this helper
        // stay out of the map and never appear in ticked().
        nodes[text] = item;
        return item;
    }

    QString ticked() const
    {
        // The names are listed top to bottom as in the tree, which makes the joined text
        // comparable whatever order the nodes were ticked in.
        QStringList on;
        for (const char* n : {"root", "a", "a1", "a2", "b", "b1", "b1x", "b1y"})
            if (tree->isNodeChecked(nodes.at(n)))
                on << n;
        return on.join(' ');
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The last but one argument is the set of buttons still held: the pressed one during a
        // press, none once it is released. The point is in viewport coordinates, the same ones
        // visualItemRect uses.
        QMouseEvent ev(type, QPointF(at), QPointF(tree->viewport()->mapToGlobal(at)), button,
                       type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &ev);
    }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button);
        send(QEvent::MouseButtonRelease, at, button);
    }

    // The box's own toggle happens before the release handler runs; ticking the
    // node and releasing over its label gives the same sequence.
    void tickAndRelease(QTreeWidgetItem* node, bool on)
    {
        tree->setNodeChecked(node, on);
        const QRect r = tree->visualItemRect(node);
        // Five pixels in from the right edge lands on the row but away from the check box, so the
        // release does not toggle the node a second time.
        send(QEvent::MouseButtonRelease, QPoint(r.right() - 5, r.center().y()));
    }

    QPoint boxOf(QTreeWidgetItem* node) const
    {
        // The view has no call for the box position, so the style is asked with an option filled
        // in like the row's. Without HasCheckIndicator it would reserve no room for a box.
        QStyleOptionViewItem opt;
        opt.initFrom(tree.get());
        opt.rect = tree->visualItemRect(node);
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = node->text(0);
        return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree.get()).center();
    }

    std::unique_ptr<TCheckTreeview> tree;
    std::map<std::string, QTreeWidgetItem*> nodes;
    QTreeWidgetItem *root, *a, *a1, *a2, *b, *b1, *b1x, *b1y;
};

TEST_F(CheckTreeTest, TickingALeafTicksItsAncestorsAndUntickingFollowsTheSiblings)
{
    // Ticking a1 reaches a and root but not its sibling a2: the upward pass changes ancestors
    // only.
    tickAndRelease(a1, true);
    EXPECT_EQ(ticked(), "root a a1");
    tickAndRelease(b1y, true);
    EXPECT_EQ(ticked(), "root a a1 b b1 b1y");

    tickAndRelease(a1, false);
    EXPECT_EQ(ticked(), "root b b1 b1y") << "a has no ticked child left; root still has b";
    tickAndRelease(a2, true);
    tickAndRelease(a2, false);
    EXPECT_EQ(ticked(), "root b b1 b1y");
    // b1x is already clear, so b1 loses its last ticked child, then b, then root, and the whole
    // chain empties.
    tickAndRelease(b1y, false);
    EXPECT_EQ(ticked(), "");
}

TEST_F(CheckTreeTest, ReleaseOverANodePushesItsStateToTheWholeSubtree)
{
    tickAndRelease(root, true);
    EXPECT_EQ(ticked(), "root a a1 a2 b b1 b1x b1y");
    // Root stays ticked after b's subtree is cleared because a is still ticked.
    tickAndRelease(b, false);
    EXPECT_EQ(ticked(), "root a a1 a2");

    // A release over a label without a toggle still pushes the node's state down.
    tree->setNodeChecked(b1x, true);
    // Here b is clear while b1x was ticked on its own; the release over b clears b1x again, and
    // the right button shows that the push does not depend on the left one.
    const QRect r = tree->visualItemRect(b);
    send(QEvent::MouseButtonRelease, QPoint(r.right() - 5, r.center().y()), Qt::RightButton);
    EXPECT_EQ(ticked(), "root a a1 a2");
}

TEST_F(CheckTreeTest, ClickOnTheBoxTogglesThenPropagates)
{
    click(boxOf(b1));
    EXPECT_EQ(ticked(), "root b b1 b1x b1y");
    click(boxOf(b1));
    EXPECT_EQ(ticked(), "");
}

TEST_F(CheckTreeTest, ChangesNotFromAMouseReleaseStayOnTheirNode)
{
    tree->setNodeChecked(a1, true);
    EXPECT_EQ(ticked(), "a1");

    tree->setCurrentItem(b1);
    tree->setFocus();
    // Space toggles the current row through the view's key handling, so b1 changes with no mouse
    // release and neither its children nor b follow.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(tree.get(), &press);
    EXPECT_EQ(ticked(), "a1 b1");

    // b1y is the lowest row, so a point 40 pixels below it hits no node and the release has
    // nothing to push.
    const QRect last = tree->visualItemRect(b1y);
    send(QEvent::MouseButtonRelease, QPoint(10, last.bottom() + 40)); // empty space below the last node
    EXPECT_EQ(ticked(), "a1 b1");
}

TEST_F(CheckTreeTest, CheckAllAndBoxesForNodesAddedLater)
{
    tree->checkAll();
    EXPECT_EQ(ticked(), "root a a1 a2 b b1 b1x b1y");

    // The child is attached before its parent joins the tree, so the boxes must be given to a
    // whole added subtree and not just to its top node.
    auto* late = new QTreeWidgetItem(QStringList{"late"});
    late->addChild(new QTreeWidgetItem(QStringList{"later"}));
    a->addChild(late);
    EXPECT_TRUE(late->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(late->child(0)->data(0, Qt::CheckStateRole).isValid());
    // The new node starts clear although its parent a is ticked.
    EXPECT_FALSE(tree->isNodeChecked(late));

    TCheckTreeview empty;
    EXPECT_FALSE(empty.Checked());
    empty.checkAll();
    EXPECT_EQ(empty.topLevelItemCount(), 0);
    empty.setNodeChecked(nullptr, true);
    EXPECT_FALSE(empty.isNodeChecked(nullptr));
}

} // namespace
