/*
 * Keeps the ticks of a tree consistent after mouse clicks. Once m_boxes is set, existing nodes and
 * later arrivals get a box through giveBoxes. A mouse release lets the base class toggle the box
 * first, then checkMouseUp copies the state down and recomputes the ancestors.
 */
#include "utilities/UnitCheckTreeview.h"
#include <QMouseEvent>

TCheckTreeview::TCheckTreeview(QWidget* owner) : QTreeWidget(owner)
{
    setHeaderHidden(true);
    // Nodes added later get their box as they arrive, like the native style.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!m_boxes)
            return;
        QTreeWidgetItem* owner = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
        if (!owner)
            return;
        // The new rows may bring whole subtrees with them; giveBoxes descends into those.
        for (int i = first; i <= last && i < owner->childCount(); ++i)
            giveBoxes(owner->child(i));
    });
}

// Passing false also shows the boxes and does not untick nodes; the value is merely remembered for
// Checked().
void TCheckTreeview::setChecked(bool value)
{
    m_checked = value;
    showCheckBoxes();
}

void TCheckTreeview::showCheckBoxes()
{
    m_boxes = true;
    for (int i = 0; i < topLevelItemCount(); ++i)
        giveBoxes(topLevelItem(i));
}

void TCheckTreeview::giveBoxes(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // A node that already has a state keeps it, so repeated calls do not lose ticks.
    if (!item->data(0, Qt::CheckStateRole).isValid())
        item->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < item->childCount(); ++i)
        giveBoxes(item->child(i));
}

void TCheckTreeview::setNodeChecked(QTreeWidgetItem* node, bool ticked)
{
    if (node)
        node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TCheckTreeview::checkAll()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        setSubtreeChecked(topLevelItem(i), true);
}

// Leaves node itself unchanged. Together with setSubtreeChecked it recurses through all levels.
void TCheckTreeview::setChildrenChecked(QTreeWidgetItem* node, bool ticked)
{
    if (!node)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        setSubtreeChecked(node->child(i), ticked);
}

void TCheckTreeview::setSubtreeChecked(QTreeWidgetItem* node, bool ticked)
{
    if (!node)
        return;
    setNodeChecked(node, ticked);
    setChildrenChecked(node, ticked);
}

// The node's own state must be set beforehand, since the sibling scan reads it. Ticking ticks all
// ancestors. After unticking, a parent stays ticked while one child is: with b and c ticked under
// a, unticking b keeps a, and unticking c as well clears it.
void TCheckTreeview::updateAncestors(QTreeWidgetItem* node, bool ticked)
{
    if (!node)
        return;
    // Going upwards matters, as each level reads the state just set on the level below.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) {
        bool on = ticked;
        if (!ticked) {
            for (int i = 0; i < up->childCount() && !on; ++i)
                on = isNodeChecked(up->child(i));
        }
        setNodeChecked(up, on);
    }
}

bool TCheckTreeview::isNodeChecked(QTreeWidgetItem* node) const
{
    // A partially checked node counts as not ticked.
    return node && node->checkState(0) == Qt::Checked;
}

// Neither the button nor the modifiers are looked at, and a release beside the box also passes the
// node's current state on.
void TCheckTreeview::checkMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    QTreeWidgetItem* node = itemAt(x, y);
    if (!node)
        return;
    const bool ticked = isNodeChecked(node);
    setChildrenChecked(node, ticked);
    updateAncestors(node, ticked);
}

void TCheckTreeview::mouseReleaseEvent(QMouseEvent* event)
{
    // The view toggles a clicked box on release; propagate the state it leaves.
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    checkMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}
