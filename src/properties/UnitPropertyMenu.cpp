/*
 * Shows a modal editor for a tree of nodes and keeps the node properties in eight hidden parallel
 * lists, where one row index means the same node in each list. A node is tied to its row by the id
 * in ListBoxTreeId, not by its place in the tree, so moving or renaming a node needs no change in
 * the lists. openFromSheet fills the dialog from FormProperty; from then on a change of the
 * current node loads the fields, and user input goes straight into the lists through setEntry and
 * clearEntry. ButtonOkClick carries tree and lists back, while Cancel drops the copies. Code that
 * adds or removes a row must do so in all eight lists at once.
 */
#include "properties/UnitPropertyMenu.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/editors_display.h"
#include "properties/editors_pickers.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

// Set as the last step of the constructor and cleared by the destructor, so it is null before the
// first dialog and after it closes.
TFormPropertyMenu* FormPropertyMenu = nullptr;


namespace menueditor_detail {

// The first entry is empty and stands for no colour. Its index 0 is also where showSelectedNode
// falls back for a stored colour that is not in the list, so it has to stay first.
const QStringList& badgeColours()
{
    static const QStringList items{QString(), QStringLiteral("default"), QStringLiteral("blue"), QStringLiteral("green"),
                                   QStringLiteral("yellow"), QStringLiteral("red"), QStringLiteral("purple")};
    return items;
}

// Copies of the nodes keep their ids; the dialog's own become editable in place.
QTreeWidgetItem* nodeCopy(const QTreeWidgetItem* node, bool editable)
{
    // clone copies the item with its data and its whole subtree, so one call for each top-level
    // node is enough.
    QTreeWidgetItem* copy = node->clone();
    // Walks the subtree with an explicit stack instead of recursion. With editable false the loop
    // is skipped and the flags stay as they were cloned.
    QList<QTreeWidgetItem*> pending{copy};
    while (editable && !pending.isEmpty()) {
        QTreeWidgetItem* n = pending.takeLast();
        n->setFlags(n->flags() | Qt::ItemIsEditable);
        for (int i = 0; i < n->childCount(); ++i)
            pending << n->child(i);
    }
    return copy;
}

// Replaces the target's content. clear deletes the old items, so pointers to them must not be kept
// across this call; the target tree owns the new ones.
void copyTree(const QTreeWidget* from, QTreeWidget* to, bool editable)
{
    to->clear();
    for (int i = 0; i < from->topLevelItemCount(); ++i)
        to->addTopLevelItem(nodeCopy(from->topLevelItem(i), editable));
}

} // namespace menueditor_detail


// Builds and wires the controls but leaves tree and lists empty; openFromSheet fills them
// afterwards. Positions are fixed, which is why the dialog has a fixed size.
TFormPropertyMenu::TFormPropertyMenu(QWidget* parent) : QDialog(parent)
{
    using namespace menueditor_detail;
    using editorlists::place;
    setObjectName(QStringLiteral("FormPropertyMenu"));
    setFixedSize(560, 370);
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setIndentation(19);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    place(TreeView, 8, 8, 260, 290);
    // names and places are paired by index, and both follow the order that lists() returns.
    const char* names[] = {"ListBoxTreeId", "ListBoxTreeLinkId", "ListBoxTreeTargetId", "ListBoxTreeActionId",
                           "ListBoxTreeIcon", "ListBoxTreeBadge", "ListBoxTreeButtonColor", "ListBoxTreeIsTitle"};
    QListWidget** places[] = {&ListBoxTreeId, &ListBoxTreeLinkId, &ListBoxTreeTargetId, &ListBoxTreeActionId,
                             &ListBoxTreeIcon, &ListBoxTreeBadge, &ListBoxTreeButtonColor, &ListBoxTreeIsTitle};
    for (int i = 0; i < 8; ++i) {
        *places[i] = new QListWidget(this);
        (*places[i])->setObjectName(QLatin1String(names[i]));
        (*places[i])->hide();
    }

    GroupBox = new QGroupBox(this);
    place(GroupBox, 278, 8, 274, 290);
    // Shared by reference with the two lambdas below: label reads it, pickRow moves it on by 34.
    // The order of the calls therefore sets the layout: Link at 24, Target at 58, Action at 92,
    // Icon at 126, then badge 160, colour 194 and title 228.
    int top = 24;
    auto label = [&](const QString& name) {
        auto* l = new QLabel(GroupBox);
        l->setObjectName(name);
        place(l, 8, top + 4, 70, 17);
        return l;
    };
    auto pickRow = [&](const QString& key, QLabel*& l, QLineEdit*& e, QToolButton*& more, QToolButton*& free) {
        l = label(QStringLiteral("Label") + key);
        e = new QLineEdit(GroupBox);
        e->setObjectName(QStringLiteral("Edit") + key);
        // Values come from the pickers. For link, target and action the field shows a text derived
        // from the stored entry, so typing here could not be turned back into that entry.
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background-color: #F0F0F0;"));
        place(e, 80, top, 130, 22);
        more = new QToolButton(GroupBox);
        more->setObjectName(QStringLiteral("SpeedButton") + key);
        more->setText(QStringLiteral("..."));
        place(more, 214, top, 22, 22);
        free = new QToolButton(GroupBox);
        free->setObjectName(QStringLiteral("SpeedButton") + key + QStringLiteral("Free"));
        free->setText(QStringLiteral("X"));
        place(free, 240, top, 22, 22);
        top += 34;
    };
    pickRow(QStringLiteral("Link"), LabelLink, EditLink, SpeedButtonLink, SpeedButtonLinkFree);
    pickRow(QStringLiteral("Target"), LabelTarget, EditTarget, SpeedButtonTarget, SpeedButtonTargetFree);
    pickRow(QStringLiteral("Action"), LabelAction, EditAction, SpeedButtonAction, SpeedButtonActionFree);
    pickRow(QStringLiteral("Icon"), LabelIcon, EditIcon, SpeedButtonIcon, SpeedButtonIconFree);
    LabelBadge = label(QStringLiteral("LabelBadge"));
    EditBadge = new QLineEdit(GroupBox);
    EditBadge->setObjectName(QStringLiteral("EditBadge"));
    place(EditBadge, 80, top, 130, 22);
    top += 34;
    LabelButtonColor = label(QStringLiteral("LabelButtonColor"));
    ComboBoxButtonColor = new QComboBox(GroupBox);
    ComboBoxButtonColor->setObjectName(QStringLiteral("ComboBoxButtonColor"));
    ComboBoxButtonColor->addItems(badgeColours());
    place(ComboBoxButtonColor, 80, top, 130, 22);
    top += 34;
    LabelIsTitle = label(QStringLiteral("LabelIsTitle"));
    ComboBoxIsTitle = new QComboBox(GroupBox);
    ComboBoxIsTitle->setObjectName(QStringLiteral("ComboBoxIsTitle"));
    ComboBoxIsTitle->addItems({QStringLiteral("true"), QStringLiteral("false")});
    // Index 1 is "false", the same default that setEntry stores for a new row.
    ComboBoxIsTitle->setCurrentIndex(1);
    place(ComboBoxIsTitle, 80, top, 130, 22);

    auto button = [&](const QString& name, int left, int topAt, int width) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter in a field
        // such as the badge value would click one of them.
        b->setAutoDefault(false);
        place(b, left, topAt, width, 25);
        return b;
    };
    ButtonAdd = button(QStringLiteral("ButtonAdd"), 8, 304, 40);
    ButtonAddChild = button(QStringLiteral("ButtonAddChild"), 50, 304, 64);
    ButtonDelete = button(QStringLiteral("ButtonDelete"), 116, 304, 40);
    ButtonRename = button(QStringLiteral("ButtonRename"), 158, 304, 50);
    ButtonUp = button(QStringLiteral("ButtonUp"), 210, 304, 40);
    ButtonDown = button(QStringLiteral("ButtonDown"), 252, 304, 40);
    ButtonOk = button(QStringLiteral("ButtonOk"), 396, 336, 72);
    ButtonCancel = button(QStringLiteral("ButtonCancel"), 476, 336, 72);

    connect(ButtonAdd, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonAddClick);
    connect(ButtonAddChild, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonAddChildClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonDeleteClick);
    connect(ButtonRename, &QPushButton::clicked, this, &TFormPropertyMenu::renameSelectedNode);
    connect(ButtonUp, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonUpClick);
    connect(ButtonDown, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonDownClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyMenu::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Also fires when code calls setCurrentItem, so selecting a node from code loads its fields
    // without a further call.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TFormPropertyMenu::showSelectedNode);
    // The lambdas run long after the constructor has returned, so they capture this local by
    // value.
    const QString caller = QStringLiteral("FormPropertyMenu");
    connect(SpeedButtonLink, &QToolButton::clicked, this, [caller] { editorpickers::openLinkPicker(caller); });
    connect(SpeedButtonTarget, &QToolButton::clicked, this, [caller] { editorpickers::openTargetPicker(caller); });
    connect(SpeedButtonAction, &QToolButton::clicked, this, [caller] { editorpickers::openActionPicker(caller); });
    connect(SpeedButtonIcon, &QToolButton::clicked, this,
            [] { editorpickers::openFontIconPicker(QStringLiteral("menu")); });
    connect(SpeedButtonLinkFree, &QToolButton::clicked, this, [this] { clearEntry(EditLink, ListBoxTreeLinkId); });
    connect(SpeedButtonTargetFree, &QToolButton::clicked, this, [this] { clearEntry(EditTarget, ListBoxTreeTargetId); });
    connect(SpeedButtonActionFree, &QToolButton::clicked, this, [this] { clearEntry(EditAction, ListBoxTreeActionId); });
    connect(SpeedButtonIconFree, &QToolButton::clicked, this, [this] { clearEntry(EditIcon, ListBoxTreeIcon); });
    // activated reports a choice by the user and not setCurrentIndex, so loading a node in
    // showSelectedNode does not write back into the lists. currentIndexChanged would.
    connect(ComboBoxButtonColor, &QComboBox::activated, this,
            [this] { setEntry(ListBoxTreeButtonColor, ComboBoxButtonColor->currentText()); });
    connect(ComboBoxIsTitle, &QComboBox::activated, this,
            [this] { setEntry(ListBoxTreeIsTitle, ComboBoxIsTitle->currentText()); });
    EditBadge->installEventFilter(this);
    setUiTexts();
    // Published last, so whoever reads the pointer finds the controls already built.
    FormPropertyMenu = this;
}

// The test keeps an older dialog from clearing the pointer of a newer one.
TFormPropertyMenu::~TFormPropertyMenu()
{
    if (FormPropertyMenu == this)
        FormPropertyMenu = nullptr;
}

// Callers pair this order by index with the sheet's lists, so it must match the arrays in
// openFromSheet and ButtonOkClick. A new list needs an entry in all three and a higher loop count
// than 8.
QList<QListWidget*> TFormPropertyMenu::lists() const
{
    return {ListBoxTreeId,   ListBoxTreeLinkId, ListBoxTreeTargetId,    ListBoxTreeActionId,
            ListBoxTreeIcon, ListBoxTreeBadge,  ListBoxTreeButtonColor, ListBoxTreeIsTitle};
}

void TFormPropertyMenu::openFromSheet()
{
    using namespace menueditor_detail;
    if (!OpenProject || !FormProperty)
        return;
    FormProperty->TreeViewMenu->setFocus();
    // The unique_ptr deletes the dialog when this function returns, after the modal loop has
    // ended. Deleting it also takes it off its parent, so the main form does not delete it a
    // second time.
    auto dialog = std::make_unique<TFormPropertyMenu>(Program->mainForm());
    copyTree(FormProperty->TreeViewMenu, dialog->TreeView, true);
    // Same order as lists(). Two swapped entries would still compile and would silently put one
    // property into another's list.
    const QList<QListWidget*> sheet{FormProperty->ListBoxTreeId,          FormProperty->ListBoxTreeLinkId,
                                    FormProperty->ListBoxTreeTargetId,    FormProperty->ListBoxTreeActionId,
                                    FormProperty->ListBoxTreeIcon,        FormProperty->ListBoxTreeBadge,
                                    FormProperty->ListBoxTreeButtonColor, FormProperty->ListBoxTreeIsTitle};
    const QList<QListWidget*> mine = dialog->lists();
    for (int i = 0; i < 8; ++i)
        editorlists::copyList(sheet[i], mine[i]);
    // Must follow the copying: it selects the first node, and that reads the property lists.
    dialog->FormShow();
    platform::ui::execModal(dialog.get());
}

// Chooses the visible property rows for the current project, then makes sure a node is selected if
// there is one.
void TFormPropertyMenu::FormShow()
{
    // Without an open project, or with another framework, just the link and target rows remain.
    const bool bootstrap = OpenProject && OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
    for (QWidget* c : std::initializer_list<QWidget*>{LabelAction, EditAction, SpeedButtonAction, SpeedButtonActionFree,
                                                     LabelIcon, EditIcon, SpeedButtonIcon, SpeedButtonIconFree,
                                                     LabelBadge, EditBadge, LabelButtonColor, ComboBoxButtonColor})
        c->setVisible(bootstrap);
    // Compares with the translated word for a vertical menu, so EditType must hold its text in the
    // same interface language. The title row needs Bootstrap as well.
    const bool title = bootstrap && FormProperty && FormProperty->EditType
                       && FormProperty->EditType->text() == getLangText(QStringLiteral("纵向菜单"), 10088);
    LabelIsTitle->setVisible(title);
    ComboBoxIsTitle->setVisible(title);
    TreeView->setFocus();
    // Setting the current item triggers showSelectedNode. An empty tree leaves nothing selected
    // and the fields blank.
    if (TreeView->topLevelItemCount() > 0 && !TreeView->currentItem())
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

// The constructor creates the labels, the group box and the push buttons without captions, so a
// new one needs its text here.
void TFormPropertyMenu::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("编辑"), 10015));
    ButtonAdd->setText(getLangText(QStringLiteral("增加"), 10226));
    ButtonAddChild->setText(getLangText(QStringLiteral("增加下级"), 10227));
    ButtonDelete->setText(getLangText(QStringLiteral("删除"), 10228));
    ButtonRename->setText(getLangText(QStringLiteral("重命名"), 10253));
    ButtonUp->setText(getLangText(QStringLiteral("上移"), 10229));
    ButtonDown->setText(getLangText(QStringLiteral("下移"), 10230));
    LabelLink->setText(getLangText(QStringLiteral("链接："), 10140));
    LabelTarget->setText(getLangText(QStringLiteral("目标："), 10141));
    LabelAction->setText(getLangText(QStringLiteral("动作："), 10751));
    LabelIcon->setText(getLangText(QStringLiteral("图标："), 10572));
    LabelBadge->setText(getLangText(QStringLiteral("角标值："), 10574));
    LabelButtonColor->setText(getLangText(QStringLiteral("角标颜色："), 10575));
    LabelIsTitle->setText(getLangText(QStringLiteral("是否标题："), 10879));
    GroupBox->setTitle(getLangText(QStringLiteral("属性"), 10075));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// Gives 0 for a null node and also for a node without a stored id, since toInt on an empty variant
// is 0. newNode hands out ids from 1 upwards, so 0 can mean no id.
int TFormPropertyMenu::nodeId(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

// Visits nodes at every depth, not just the top level, and gives 0 for an empty tree.
int TFormPropertyMenu::maxNodeId() const
{
    int most = 0;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        most = qMax(most, nodeId(*it));
    return most;
}

// Ids are stored as text, so each row is parsed; one that is not a number is skipped. With
// duplicates the first row wins.
int TFormPropertyMenu::rowOf(int id) const
{
    for (int i = 0; i < ListBoxTreeId->count(); ++i) {
        int value = 0;
        if (TFormFunction::strToInt(ListBoxTreeId->item(i)->text(), value) && value == id)
            return i;
    }
    return -1;
}

// Drops the rows of the node and all its descendants. The node must still exist, as its ids are
// read here.
void TFormPropertyMenu::removeNodeRows(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Looked up anew in each call, because every removal shifts the rows behind it. A node without
    // a row is passed over, but its children are still visited.
    const int row = rowOf(nodeId(node));
    if (row >= 0)
        for (QListWidget* list : lists())
            editorlists::removeAt(list, row);
    for (int i = 0; i < node->childCount(); ++i)
        removeNodeRows(node->child(i));
}

// The name lives in the tree item itself, so no list changes. editItem works on nodes with the
// editable flag, which nodeCopy and newNode set.
void TFormPropertyMenu::renameSelectedNode()
{
    if (QTreeWidgetItem* node = TreeView->currentItem())
        TreeView->editItem(node, 0);
}

void TFormPropertyMenu::showSelectedNode()
{
    using namespace menueditor_detail;
    // Everything is reset before the lookups, so a node without a row shows blanks and "false"
    // rather than the values of the node before it.
    for (QLineEdit* e : {EditLink, EditTarget, EditAction, EditIcon, EditBadge})
        e->clear();
    ComboBoxButtonColor->setCurrentIndex(0);
    ComboBoxIsTitle->setCurrentIndex(1);
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return;
    const int row = rowOf(nodeId(node));
    if (row < 0)
        return;
    const QChar bar = QLatin1Char('|');
    EditLink->setText(editordisplay::linkText(editorlists::textAt(ListBoxTreeLinkId, row), bar));
    EditTarget->setText(editordisplay::targetText(editorlists::textAt(ListBoxTreeTargetId, row), bar));
    EditAction->setText(editordisplay::actionText(editorlists::textAt(ListBoxTreeActionId, row), bar));
    EditIcon->setText(editorlists::textAt(ListBoxTreeIcon, row));
    EditBadge->setText(editorlists::textAt(ListBoxTreeBadge, row));
    // "green" gives index 3; an unknown colour gives -1, which qMax turns into 0, the empty entry.
    ComboBoxButtonColor->setCurrentIndex(qMax(0, int(badgeColours().indexOf(editorlists::textAt(ListBoxTreeButtonColor, row)))));
    // Just the exact text "true" selects the first entry; an empty or other value shows as
    // "false".
    ComboBoxIsTitle->setCurrentIndex(editorlists::textAt(ListBoxTreeIsTitle, row) == QLatin1String("true") ? 0 : 1);
}

// Appends a node under the parent, or at top level when the parent is null, and opens its name for
// editing. It gets no property row yet; setEntry adds one when a first value is set.
QTreeWidgetItem* TFormPropertyMenu::newNode(QTreeWidgetItem* parent)
{
    auto* node = new QTreeWidgetItem();
    node->setText(0, getLangText(QStringLiteral("节点"), 10231));
    // Taken before the node joins the tree: with ids 1, 2 and 7 the new one is 8. If 7 is deleted
    // first, 3 is handed out, and a later 7 inherits nothing because ButtonDeleteClick removed the
    // old rows.
    node->setData(0, Qt::UserRole, maxNodeId() + 1);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (parent)
        parent->addChild(node);
    else
        TreeView->addTopLevelItem(node);
    TreeView->setCurrentItem(node);
    TreeView->setFocus();
    TreeView->editItem(node, 0);
    return node;
}

// Adds a sibling of the selected node, placed after the last sibling and not right behind the
// selected one. Without a selection the node goes to the top level.
void TFormPropertyMenu::ButtonAddClick()
{
    QTreeWidgetItem* selected = TreeView->currentItem();
    newNode(selected ? selected->parent() : nullptr);
}

void TFormPropertyMenu::ButtonAddChildClick()
{
    QTreeWidgetItem* selected = TreeView->currentItem();
    // With no node to hang a child on, the button acts like the plain add button.
    if (TreeView->topLevelItemCount() == 0 || !selected) {
        ButtonAddClick();
        return;
    }
    QTreeWidgetItem* node = newNode(selected);
    selected->setExpanded(true);
    // Opens the whole branch below the selected node, not just the level that holds the new child.
    QList<QTreeWidgetItem*> pending{selected};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* n = pending.takeLast();
        n->setExpanded(true);
        for (int i = 0; i < n->childCount(); ++i)
            pending << n->child(i);
    }
    TreeView->setCurrentItem(node);
}

void TFormPropertyMenu::ButtonDeleteClick()
{
    using namespace menueditor_detail;
    QTreeWidgetItem* node = TreeView->currentItem();
    if (TreeView->topLevelItemCount() == 0 || !node)
        return;
    // Rows first: deleting the item also deletes its children, and their ids would be gone.
    removeNodeRows(node);
    delete node;
    TreeView->setFocus();
    // Loads the node that is current now, or leaves the fields blank when the tree has become
    // empty.
    showSelectedNode();
}

namespace menueditor_detail {

// Moves the node to another place among its own siblings; the parent never changes.
void moveAmongSiblings(QTreeWidget* tree, QTreeWidgetItem* node, int delta)
{
    // A top-level node has no parent item, so count, position and move go through the tree itself.
    QTreeWidgetItem* parent = node->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int at = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    // Of three siblings, the first moved up gives -1 and the last moved down gives 3; both return
    // without a change.
    const int to = at + delta;
    if (to < 0 || to >= count)
        return;
    // Taking an item out of the tree loses its expanded state, so it is saved here and set again
    // after the insert.
    const bool expanded = node->isExpanded();
    if (parent) {
        parent->takeChild(at);
        parent->insertChild(to, node);
    } else {
        tree->takeTopLevelItem(at);
        tree->insertTopLevelItem(to, node);
    }
    node->setExpanded(expanded);
    // While the node was out, another one may have become current. Selecting it again lets
    // repeated clicks keep moving the same node.
    tree->setCurrentItem(node);
}

} // namespace menueditor_detail

void TFormPropertyMenu::ButtonUpClick()
{
    using namespace menueditor_detail;
    if (QTreeWidgetItem* node = TreeView->currentItem())
        moveAmongSiblings(TreeView, node, -1);
}

void TFormPropertyMenu::ButtonDownClick()
{
    using namespace menueditor_detail;
    if (QTreeWidgetItem* node = TreeView->currentItem())
        moveAmongSiblings(TreeView, node, 1);
}

// Stores one property of the current node and creates its row on first use.
void TFormPropertyMenu::setEntry(QListWidget* list, const QString& value)
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return;
    const int id = nodeId(node);
    int row = rowOf(id);
    if (row < 0) {
        // All eight lists grow together, or their rows would no longer line up. The new row holds
        // the id, "false" for the title flag and empty text elsewhere.
        for (QListWidget* l : lists())
            l->addItem(l == ListBoxTreeId ? QString::number(id)
                       : l == ListBoxTreeIsTitle ? QStringLiteral("false") : QString());
        // The appended row is the last: after adding to three rows the count is 4 and the row is
        // 3.
        row = ListBoxTreeId->count() - 1;
    }
    editorlists::setTextAt(list, row, value);
}

// Empties one value and leaves the row in place, so the node's other properties are kept. Unlike
// setEntry it does not append a row itself.
void TFormPropertyMenu::clearEntry(QLineEdit* field, QListWidget* list)
{
    field->clear();
    editorlists::setTextAt(list, rowOf(nodeId(TreeView->currentItem())), QString());
}

bool TFormPropertyMenu::eventFilter(QObject* watched, QEvent* event)
{
    using namespace menueditor_detail;
    // At key release the field has already handled the key press, so text() holds the new value.
    // The event is still passed on to the base class.
    if (watched == EditBadge && event->type() == QEvent::KeyRelease)
        setEntry(ListBoxTreeBadge, EditBadge->text());
    return QDialog::eventFilter(watched, event);
}

void TFormPropertyMenu::ButtonOkClick()
{
    using namespace menueditor_detail;
    if (FormProperty) {
        // Passing false skips the step that makes nodes editable.
        copyTree(TreeView, FormProperty->TreeViewMenu, false);
        const QList<QListWidget*> sheet{FormProperty->ListBoxTreeId,          FormProperty->ListBoxTreeLinkId,
                                        FormProperty->ListBoxTreeTargetId,    FormProperty->ListBoxTreeActionId,
                                        FormProperty->ListBoxTreeIcon,        FormProperty->ListBoxTreeBadge,
                                        FormProperty->ListBoxTreeButtonColor, FormProperty->ListBoxTreeIsTitle};
        const QList<QListWidget*> mine = lists();
        // The reverse direction of openFromSheet: from the dialog's lists into the sheet's.
        for (int i = 0; i < 8; ++i)
            editorlists::copyList(mine[i], sheet[i]);
    }
    // Trees and list pickers read the written document, so the write comes first.
    if (FormMainFuFu) {
        FormMainFuFu->writeXml(QStringLiteral("writeXmlMenu"));
        FormMainFuFu->applyMenu();
    }
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
    accept();
}
