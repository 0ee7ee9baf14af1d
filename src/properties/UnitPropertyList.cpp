/*
 * Edits the entries of a list-like element in a modal dialog: texts in one or two columns, plus a
 * link, target and action per entry. openFromSheet copies the property sheet's four lists into the
 * dialog, the buttons and fields work on those copies, and ButtonOkClick copies them back, applies
 * them and saves the page; Cancel just drops them. Row n of the three hidden lists belongs to row
 * n of ListBox, so code that adds, removes or moves a row must do it in all four. The fields show
 * the selected row and are refilled by showSelectedItem.
 */
#include "properties/UnitPropertyList.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "faces/selection.h"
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
#include <memory>

// The dialog that is currently open, or nullptr. The constructor sets it and the destructor clears
// it.
TFormPropertyList* FormPropertyList = nullptr;


namespace listeditor_detail {

// Field rows of the "属性" group: label, field and button tops per layout.
struct RowTops {
    // Pixel offsets inside the group box. Label, field and button differ by a few pixels so that
    // their contents line up.
    int label, field, button;
};
struct FieldLayout {
    RowTops link, target, action;
};
// The one-field layout lies 34 pixels higher throughout, for example 89 against 55 for the link
// field. It closes the gap left by the hidden EditName2, whose top is also 55.
constexpr FieldLayout kTwoField{{93, 89, 88}, {126, 122, 121}, {158, 154, 153}};
constexpr FieldLayout kOneField{{59, 55, 54}, {92, 88, 87}, {124, 120, 119}};

// Label of EditName and whether the second field shows, by kind.
struct KindFields {
    const char* kind; // nullptr: every other kind
    // Compared for equality with twoColumns(), so false does not mean "either": such a row is
    // skipped when the list has two columns.
    bool twoColumnsOnly; // the row applies to a two-column TJTextLi only
    const char* nameLabel;
    int nameLabelId;
    // Shows or hides the second label and field, and also decides which of the two layouts is
    // used.
    bool second;
    const char* secondLabel;
    int secondLabelId;
};
// arrangeFields takes the first row that fits and stops at the null kind, so that row has to
// remain last. TJTextLi has one row for each column count.
constexpr KindFields kKindFields[] = {
    {"TJTextLi", true, "第一列：", 10299, true, "第二列：", 10292},
    {"TJTextLi", false, "名称：", 10127, false, "第二列：", 10292},
    {"TJMenuPop", false, "名称：", 10127, false, "第二列：", 10292},
    {nullptr, false, "标签：", 10300, true, "值：", 10301},
};

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

// Read-only because it shows a readable form of a coded value kept in one of the hidden lists.
// Typing here could not be turned back into that code; the buttons beside the field change the
// value.
QLineEdit* greyField(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background-color: #F0F0F0;"));
    return e;
}

} // namespace listeditor_detail


TFormPropertyList::TFormPropertyList(QWidget* parent) : QDialog(parent)
{
    using namespace listeditor_detail;
    using editorlists::place;
    setObjectName(QStringLiteral("FormPropertyList"));
    setFixedSize(520, 330);
    ListBox = new QTreeWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setRootIsDecorated(false);
    ListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox->header()->hide();
    place(ListBox, 8, 8, 260, 250);
    // These lists are never shown. They only store the link, target and action values, one item
    // per row of ListBox.
    for (QListWidget** list : {&ListBoxLink, &ListBoxTarget, &ListBoxAction}) {
        *list = new QListWidget(this);
        (*list)->hide();
    }
    ListBoxLink->setObjectName(QStringLiteral("ListBoxLink"));
    ListBoxTarget->setObjectName(QStringLiteral("ListBoxTarget"));
    ListBoxAction->setObjectName(QStringLiteral("ListBoxAction"));

    GroupBox = new QGroupBox(this);
    place(GroupBox, 278, 8, 234, 250);
    auto label = [&](const QString& name) {
        auto* l = new QLabel(GroupBox);
        l->setObjectName(name);
        return l;
    };
    LabelName = label(QStringLiteral("LabelName"));
    place(LabelName, 8, 27, 60, 17);
    EditName = new QLineEdit(GroupBox);
    EditName->setObjectName(QStringLiteral("EditName"));
    place(EditName, 70, 22, 150, 22);
    LabelName2 = label(QStringLiteral("LabelName2"));
    place(LabelName2, 8, 60, 60, 17);
    EditName2 = new QLineEdit(GroupBox);
    EditName2->setObjectName(QStringLiteral("EditName2"));
    place(EditName2, 70, 55, 150, 22);
    LabelLink = label(QStringLiteral("LabelLink"));
    LabelTarget = label(QStringLiteral("LabelTarget"));
    LabelAction = label(QStringLiteral("LabelAction"));
    EditLink = greyField(GroupBox, QStringLiteral("EditLink"));
    EditTarget = greyField(GroupBox, QStringLiteral("EditTarget"));
    EditAction = greyField(GroupBox, QStringLiteral("EditAction"));
    SpeedButtonLink = toolButton(GroupBox, QStringLiteral("SpeedButtonLink"), QStringLiteral("..."));
    SpeedButtonLinkFree = toolButton(GroupBox, QStringLiteral("SpeedButtonLinkFree"), QStringLiteral("X"));
    SpeedButtonTarget = toolButton(GroupBox, QStringLiteral("SpeedButtonTarget"), QStringLiteral("..."));
    SpeedButtonTargetFree = toolButton(GroupBox, QStringLiteral("SpeedButtonTargetFree"), QStringLiteral("X"));
    SpeedButtonAction = toolButton(GroupBox, QStringLiteral("SpeedButtonAction"), QStringLiteral("..."));
    SpeedButtonActionFree = toolButton(GroupBox, QStringLiteral("SpeedButtonActionFree"), QStringLiteral("X"));

    auto button = [&](const QString& name, int left, int top) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        // In a QDialog, Enter in a text field presses an auto-default button. Switching that off
        // keeps Enter in EditName from adding a row or closing the dialog.
        b->setAutoDefault(false);
        place(b, left, top, 50, 25);
        return b;
    };
    ButtonAdd = button(QStringLiteral("ButtonAdd"), 8, 264);
    ButtonInsert = button(QStringLiteral("ButtonInsert"), 60, 264);
    ButtonDelete = button(QStringLiteral("ButtonDelete"), 112, 264);
    ButtonUp = button(QStringLiteral("ButtonUp"), 164, 264);
    ButtonDown = button(QStringLiteral("ButtonDown"), 216, 264);
    ButtonOk = button(QStringLiteral("ButtonOk"), 356, 298);
    ButtonCancel = button(QStringLiteral("ButtonCancel"), 436, 298);
    place(ButtonOk, 356, 298, 72, 25);
    place(ButtonCancel, 436, 298, 72, 25);
    // At this point the tree still has its single default column. openFromSheet calls this again
    // once the real column count is set.
    arrangeFields();

    connect(ButtonAdd, &QPushButton::clicked, this, &TFormPropertyList::ButtonAddClick);
    connect(ButtonInsert, &QPushButton::clicked, this, &TFormPropertyList::ButtonInsertClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormPropertyList::ButtonDeleteClick);
    connect(ButtonUp, &QPushButton::clicked, this, &TFormPropertyList::ButtonUpClick);
    connect(ButtonDown, &QPushButton::clicked, this, &TFormPropertyList::ButtonDownClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyList::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox, &QTreeWidget::itemSelectionChanged, this, &TFormPropertyList::showSelectedItem);
    // The picker gets only this dialog's name as its caller, so the name has to match the one the
    // pickers know.
    connect(SpeedButtonLink, &QToolButton::clicked, this,
            [] { editorpickers::openLinkPicker(QStringLiteral("FormPropertyList")); });
    connect(SpeedButtonTarget, &QToolButton::clicked, this,
            [] { editorpickers::openTargetPicker(QStringLiteral("FormPropertyList")); });
    connect(SpeedButtonAction, &QToolButton::clicked, this,
            [] { editorpickers::openActionPicker(QStringLiteral("FormPropertyList")); });
    connect(SpeedButtonLinkFree, &QToolButton::clicked, this, [this] { clearEntry(EditLink, ListBoxLink); });
    connect(SpeedButtonTargetFree, &QToolButton::clicked, this, [this] { clearEntry(EditTarget, ListBoxTarget); });
    connect(SpeedButtonActionFree, &QToolButton::clicked, this, [this] { clearEntry(EditAction, ListBoxAction); });
    // Typed text reaches the tree through eventFilter, not through a textChanged connection.
    EditName->installEventFilter(this);
    EditName2->installEventFilter(this);
    setUiTexts();
    FormPropertyList = this;
}

TFormPropertyList::~TFormPropertyList()
{
    // The test keeps a dialog that is destroyed late from clearing the pointer of a newer one.
    if (FormPropertyList == this)
        FormPropertyList = nullptr;
}

void TFormPropertyList::openFromSheet()
{
    // Without a sheet or a selected element there is nothing to edit, and no dialog is created.
    if (!Selection || !FormProperty || Selection->selectedNames.isEmpty())
        return;
    auto dialog = std::make_unique<TFormPropertyList>(Program->mainForm());
    QTreeWidget* view = dialog->ListBox;
    view->clear();
    const QString kind = dialog->kind();
    // Only TJTextLi lets the sheet choose: its column box has to read exactly "2" for two columns.
    const bool textTwo = kind == QLatin1String("TJTextLi") && FormProperty->ComboBoxColNumber
                         && FormProperty->ComboBoxColNumber->currentText() == QLatin1String("2");
    // The kinds named here show one column unless a TJTextLi is set to two. A kind not named, such
    // as TJComboBox, gets two columns headed as label and value.
    const bool oneColumn =
        !textTwo && TSelection::isInCommaList(kind, QStringLiteral("TJTextLi,TJMenuPop,TJPaging,TJPathNavigation"));
    if (oneColumn) {
        view->setColumnCount(1);
        view->setColumnWidth(0, 250);
        view->header()->hide();
    } else {
        view->setColumnCount(2);
        view->setHeaderLabels({textTwo ? getLangText(QStringLiteral("第一列"), 10297) : getLangText(QStringLiteral("标签"), 10295),
                               textTwo ? getLangText(QStringLiteral("第二列"), 10298) : getLangText(QStringLiteral("值"), 10296)});
        view->setColumnWidth(0, 150);
        view->setColumnWidth(1, 100);
        view->header()->show();
    }
    // Needed after the column count is set, because the choice of labels and layout depends on
    // twoColumns().
    dialog->arrangeFields();
    // The dialog works on copies of the sheet's lists, so leaving it with Cancel changes nothing
    // in the sheet.
    TFormFunction::copyListView(FormProperty->ListBoxList, view);
    editorlists::copyList(FormProperty->ListBoxLink, dialog->ListBoxLink);
    editorlists::copyList(FormProperty->ListBoxTarget, dialog->ListBoxTarget);
    editorlists::copyList(FormProperty->ListBoxAction, dialog->ListBoxAction);
    dialog->FormShow();
    platform::ui::execModal(dialog.get());
}

QString TFormPropertyList::kind() const
{
    // An empty kind matches no named row in kKindFields, so arrangeFields falls back to the
    // general labels.
    if (!Selection || Selection->selectedNames.isEmpty())
        return QString();
    return editorlists::selectedKind();
}

// The tree's column count is the dialog's only record of one or two columns; set it before calling
// anything that depends on it.
bool TFormPropertyList::twoColumns() const { return ListBox->columnCount() == 2; }

void TFormPropertyList::arrangeFields()
{
    using namespace listeditor_detail;
    using editorlists::place;
    const QString k = kind();
    // Starts from the general last row, which stays chosen when no kind matches. A TJTextLi with
    // two columns takes the first row and puts the link field at 89; with one column it takes the
    // second row and puts it at 55.
    const KindFields* chosen = &kKindFields[std::size(kKindFields) - 1];
    for (const KindFields& row : kKindFields) {
        if (!row.kind)
            break;
        if (k == QLatin1String(row.kind) && row.twoColumnsOnly == twoColumns()) {
            chosen = &row;
            break;
        }
    }
    LabelName->setText(getLangText(QString::fromUtf8(chosen->nameLabel), chosen->nameLabelId));
    LabelName2->setText(getLangText(QString::fromUtf8(chosen->secondLabel), chosen->secondLabelId));
    LabelName2->setVisible(chosen->second);
    EditName2->setVisible(chosen->second);
    const FieldLayout& layout = chosen->second ? kTwoField : kOneField;
    auto row = [](const RowTops& tops, QLabel* l, QLineEdit* e, QToolButton* more, QToolButton* free) {
        place(l, 8, tops.label, 60, 17);
        place(e, 70, tops.field, 110, 22);
        place(more, 182, tops.button, 22, 22);
        place(free, 206, tops.button, 22, 22);
    };
    row(layout.link, LabelLink, EditLink, SpeedButtonLink, SpeedButtonLinkFree);
    row(layout.target, LabelTarget, EditTarget, SpeedButtonTarget, SpeedButtonTargetFree);
    row(layout.action, LabelAction, EditAction, SpeedButtonAction, SpeedButtonActionFree);
    // The action row is offered only when the project uses Bootstrap. Hiding it does not touch
    // ListBoxAction, so stored actions are still copied back on OK.
    const bool action = OpenProject && OpenProject->isJsFrame(QStringLiteral("Bootstrap"));
    for (QWidget* c : std::initializer_list<QWidget*>{LabelAction, EditAction, SpeedButtonAction, SpeedButtonActionFree})
        c->setVisible(action);
}

void TFormPropertyList::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("编辑"), 10015));
    ButtonAdd->setText(getLangText(QStringLiteral("增加"), 10226));
    ButtonInsert->setText(getLangText(QStringLiteral("插入"), 10232));
    ButtonDelete->setText(getLangText(QStringLiteral("删除"), 10228));
    ButtonUp->setText(getLangText(QStringLiteral("上移"), 10229));
    ButtonDown->setText(getLangText(QStringLiteral("下移"), 10230));
    LabelLink->setText(getLangText(QStringLiteral("链接："), 10140));
    LabelTarget->setText(getLangText(QStringLiteral("目标："), 10141));
    LabelAction->setText(getLangText(QStringLiteral("动作："), 10751));
    GroupBox->setTitle(getLangText(QStringLiteral("属性"), 10075));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
    // The two name labels depend on the kind: arrangeFields sets them.
}

int TFormPropertyList::selectedRow() const { return editorlists::selectedRow(ListBox); }

void TFormPropertyList::selectRow(int row)
{
    // topLevelItem gives nullptr for a row outside the list, so a bad row number is ignored.
    QTreeWidgetItem* item = ListBox->topLevelItem(row);
    if (!item)
        return;
    ListBox->setCurrentItem(item);
    item->setSelected(true);
    // Called directly because the tree emits no selection change when the row was already
    // selected, while the hidden lists behind it may have changed.
    showSelectedItem();
}

void TFormPropertyList::showSelectedItem()
{
    // Cleared before the row is checked, so that with no selection the fields end up blank instead
    // of showing the previous entry.
    for (QLineEdit* e : {EditName, EditName2, EditLink, EditTarget, EditAction})
        e->clear();
    const int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem* item = ListBox->topLevelItem(row);
    EditName->setText(item->text(0));
    if (twoColumns())
        EditName2->setText(item->text(1));
    // The hidden lists hold coded values; the field gets only their readable form and is never
    // read back.
    EditLink->setText(editordisplay::linkText(editorlists::textAt(ListBoxLink, row), QLatin1Char('|')));
    EditTarget->setText(editordisplay::targetText(editorlists::textAt(ListBoxTarget, row), QLatin1Char('|')));
    EditAction->setText(editordisplay::actionText(editorlists::textAt(ListBoxAction, row), QLatin1Char('|')));
}

bool TFormPropertyList::eventFilter(QObject* watched, QEvent* event)
{
    // Reacting to key releases means that filling the fields from showSelectedItem does not write
    // back into the tree. The event is passed on, so the fields behave as usual.
    if ((watched == EditName || watched == EditName2) && event->type() == QEvent::KeyRelease)
        storeItemTexts();
    return QDialog::eventFilter(watched, event);
}

void TFormPropertyList::storeItemTexts()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // "|" separates the two columns in a row's text form, as in the default texts below, so an
    // entry must not contain it. After the message it is removed from both fields and the cursor
    // goes to the end: "a|b" becomes "ab".
    if (EditName->text().contains(QLatin1Char('|')) || EditName2->text().contains(QLatin1Char('|'))) {
        platform::ui::message(getLangText(QStringLiteral("不能使用字符“|”"), 10294));
        for (QLineEdit* e : {EditName, EditName2}) {
            e->setText(e->text().remove(QLatin1Char('|')));
            e->setCursorPosition(int(e->text().size()));
        }
        return;
    }
    QTreeWidgetItem* item = ListBox->topLevelItem(row);
    item->setText(0, EditName->text());
    // With one column the second field has no place in the tree, so its text is not stored.
    if (twoColumns())
        item->setText(1, EditName2->text());
}

void TFormPropertyList::insertRow(int row, const QString& text)
{
    // A negative row appends. The hidden lists get an empty entry at the same position, which
    // keeps the four lists in step.
    TFormFunction::insertListRow(ListBox, text, row);
    for (QListWidget* list : {ListBoxLink, ListBoxTarget, ListBoxAction})
        editorlists::insertAt(list, row, QString());
    // The count is read after the insertion. Adding to three rows with -1 gives four and selects
    // row 3; inserting at row 1 selects row 1.
    selectRow(row < 0 || row >= ListBox->topLevelItemCount() ? ListBox->topLevelItemCount() - 1 : row);
    EditName->setFocus();
}

void TFormPropertyList::ButtonAddClick()
{
    // Only a two-column TJTextLi starts with a text for both columns; other kinds start with the
    // first one alone.
    const bool textTwo = kind() == QLatin1String("TJTextLi") && twoColumns();
    insertRow(-1, textTwo ? getLangText(QStringLiteral("列表|列表2"), 10293) : getLangText(QStringLiteral("列表"), 10217));
}

void TFormPropertyList::ButtonInsertClick()
{
    const bool pair = twoColumns() && kind() != QLatin1String("TJComboBox");
    // With no selection the row is negative, and the new entry goes to the top.
    const int row = qMax(0, selectedRow());
    insertRow(row, pair ? getLangText(QStringLiteral("列表|列表2"), 10293) : getLangText(QStringLiteral("列表"), 10217));
}

void TFormPropertyList::ButtonDeleteClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox->takeTopLevelItem(row);
    for (QListWidget* list : {ListBoxLink, ListBoxTarget, ListBoxAction})
        editorlists::removeAt(list, row);
    const int count = ListBox->topLevelItemCount();
    // Selects the entry that moved up into the gap, or the last one: after deleting row 2 of three
    // rows, qMin(2, 1) gives row 1. When the list is empty, showSelectedItem blanks the fields.
    if (count > 0)
        selectRow(qMin(row, count - 1));
    else
        showSelectedItem();
}

void TFormPropertyList::ButtonUpClick()
{
    const int row = selectedRow();
    // Covers both no selection and the first row, which cannot move up.
    if (row <= 0)
        return;
    // The row's text, with its columns joined, has to be read before the item is deleted.
    const QString text = TFormFunction::getListRow(ListBox, row);
    delete ListBox->takeTopLevelItem(row);
    TFormFunction::insertListRow(ListBox, text, row - 1);
    // The stored link, target and action move along; otherwise they would end up with the
    // neighbouring entry.
    for (QListWidget* list : {ListBoxLink, ListBoxTarget, ListBoxAction})
        editorlists::moveRow(list, row, row - 1);
    selectRow(row - 1);
}

void TFormPropertyList::ButtonDownClick()
{
    const int row = selectedRow();
    if (row < 0 || row >= ListBox->topLevelItemCount() - 1)
        return;
    const QString text = TFormFunction::getListRow(ListBox, row);
    delete ListBox->takeTopLevelItem(row);
    // The index counts after the removal. Moving A down in A, B, C leaves B, C, and inserting at 1
    // gives B, A, C.
    TFormFunction::insertListRow(ListBox, text, row + 1);
    for (QListWidget* list : {ListBoxLink, ListBoxTarget, ListBoxAction})
        editorlists::moveRow(list, row, row + 1);
    selectRow(row + 1);
}

void TFormPropertyList::clearEntry(QLineEdit* field, QListWidget* list)
{
    // The field is only a view of the list, so both are cleared. With the field alone, the old
    // value would return as soon as the row was selected again.
    field->clear();
    editorlists::setTextAt(list, selectedRow(), QString());
}

void TFormPropertyList::ButtonOkClick()
{
    // The sheet's lists are replaced first, because applyList and writeXml are given no list of
    // their own. The page is marked and saved last, after the change has been applied.
    if (FormProperty) {
        TFormFunction::copyListView(ListBox, FormProperty->ListBoxList);
        editorlists::copyList(ListBoxLink, FormProperty->ListBoxLink);
        editorlists::copyList(ListBoxTarget, FormProperty->ListBoxTarget);
        editorlists::copyList(ListBoxAction, FormProperty->ListBoxAction);
    }
    if (FormMainFuFu) {
        FormMainFuFu->applyList();
        FormMainFuFu->writeXml(QStringLiteral("writeXmlList"));
    }
    if (OpenPage) {
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
    accept();
}

void TFormPropertyList::FormShow()
{
    // Selects the first entry when nothing is selected yet, so the fields are filled on opening.
    // An empty list leaves them blank.
    if (ListBox->topLevelItemCount() > 0 && selectedRow() < 0) {
        ListBox->setFocus();
        selectRow(0);
    }
}
