#pragma once
#include <QTreeWidget>

// Tree whose nodes carry check boxes that follow the tree: a mouse release over a
// node pushes its state down to every descendant and brings its ancestors in line.
// Changes that do not come from a mouse release (keyboard, code) stay on their node.
class TCheckTreeview : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
public:
    explicit TCheckTreeview(QWidget* owner = nullptr);

    bool Checked() const { return m_checked; }
    // Any write turns the boxes on, as the native style did; every user writes true.
    void setChecked(bool value);
    void showCheckBoxes();

    void setNodeChecked(QTreeWidgetItem* node, bool ticked);
    void checkAll();
    void setChildrenChecked(QTreeWidgetItem* node, bool ticked);
    void setSubtreeChecked(QTreeWidgetItem* node, bool ticked);
    void updateAncestors(QTreeWidgetItem* node, bool ticked);
    bool isNodeChecked(QTreeWidgetItem* node) const;
    // x, y in viewport coordinates.
    void checkMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void giveBoxes(QTreeWidgetItem* item);

    bool m_checked = false;
    bool m_boxes = false;
};
