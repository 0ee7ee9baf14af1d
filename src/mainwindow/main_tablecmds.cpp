/*
 * Two static item tables describe the commands of the table and data grid submenus, and
 * createTableMenus turns each of them into actions twice, once below the menu bar and once below
 * the page's popup menu. An action holds a closure that looks up its target only when it is
 * triggered, so the menus can be built before anything is selected. Commands that several
 * component classes share go through dispatchGridCommand, which picks the operation by the class
 * of the selected component. The row colour and row title commands change the list's current row,
 * have the list write its table XML and only then call savePage.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitTable.h"
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <vector>

// The 表格 and 数据表格 submenus: every item acts on the first selected component.

namespace rowtitleservices {
// The row-title dialog (TFormPropertCell): edits the title in place; false when cancelled.
bool editRowTitle(QString& title);
} // namespace rowtitleservices

namespace {

// The stored title of a row that has none. It is compared literally: setRowTitle shows it as an
// empty text, and titleRow uses it to decide where the row's components belong.
const QString kNoTitle = QStringLiteral("noTitle");

QWidget* firstSelected(const TFormMain& m)
{
    // An empty selection gives null, which the casts in the callers pass on as null, so a command
    // without a selection needs no check of its own.
    return m.selectedNames.isEmpty() ? nullptr : m.getComponent(m.selectedNames.first());
}

template <typename T>
T* firstSelectedAs(const TFormMain& m)
{
    // The cast gives null for a component of another class as well, so a table command triggered
    // while, say, a list is selected first does nothing.
    return qobject_cast<T*>(firstSelected(m));
}

// The current row of the first selected list; none when the list has no current row.
TJListCell* selectedListRow(const TFormMain& m, TJList** list)
{
    *list = firstSelectedAs<TJList>(m);
    // The list pointer is written in every case, also with null. A returned row therefore implies
    // a valid list, and callers need to test the row only.
    return *list ? (*list)->CurrentCell() : nullptr;
}

using Run = std::function<void(TFormMain&)>;

// One row of a menu table. The fields tell fill what to build: no menuName means a separator, a
// name with an empty run means a submenu, and a name with a run means a command.
struct Item {
    // Object name of the action and its key in menuItems when the row is built for the menu bar.
    // popupName does the same for the popup menu, so the two actions of one command need different
    // names to stay apart in that map.
    const char* menuName; // nullptr: separator
    const char* popupName;
    const char* text;
    // Handed to getLangText together with the text. It need not be unique: both centre alignments
    // use 10053.
    int id;
    Run run;
    int depth = 0; // 1: inside the submenu opened by the row before
};

Run onTable(void (TJTable::*op)())
{
    // The closure keeps just the member pointer and finds the table anew on each trigger, so it
    // cannot hold on to a table deleted since the menu was built.
    return [op](TFormMain& m) {
        if (TJTable* t = firstSelectedAs<TJTable>(m))
            (t->*op)();
    };
}
Run alignTable(void (TJTable::*op)(const QString&), const char* value)
{
    // The value is kept as a bare pointer for as long as the action exists, so pass string
    // literals or other text that lives as long.
    return [op, value](TFormMain& m) {
        if (TJTable* t = firstSelectedAs<TJTable>(m))
            (t->*op)(QLatin1String(value));
    };
}
Run onGrid(void (TJDataGrid::*op)())
{
    return [op](TFormMain& m) {
        if (TJDataGrid* g = firstSelectedAs<TJDataGrid>(m))
            (g->*op)();
    };
}
Run onMain(void (TFormMain::*op)())
{
    // Runs whatever is selected; the main window's method itself has to cope with an empty or
    // unsuitable selection.
    return [op](TFormMain& m) { (m.*op)(); };
}

// fill tests the missing name before the run, so the empty run of a separator is not mistaken for
// a submenu.
const Item kSeparator{nullptr, nullptr, nullptr, 0, {}};
Item sub(const char* menuName, const char* popupName, const char* text, int id)
{
    // The empty run is what makes fill open a submenu for this row.
    return {menuName, popupName, text, id, {}};
}
Item in(Item item)
{
    // Marks a command as belonging to the last submenu row above it, so the order of the rows in
    // the table matters.
    item.depth = 1;
    return item;
}

const std::vector<Item>& tableItems()
{
    // Built on the first call and kept until the program ends. fill relies on that: its
    // aboutToShow handler holds a reference to this vector, not a copy.
    static const std::vector<Item> items = {
        {"NInsertColLeft", "NPopInsertColLeft", "在左侧插入列", 10046, onMain(&TFormMain::insertColumnLeft)},
        {"NInsertColRight", "NPopInsertColRight", "在右侧插入列", 10743, onMain(&TFormMain::insertColumnRight)},
        {"NInsertRowUp", "NPopInsertRowUp", "在上方插入行", 10045, onMain(&TFormMain::insertRowAbove)},
        {"NInsertRowDown", "NPopInsertRowDown", "在下方插入行", 10742, onMain(&TFormMain::insertRowBelow)},
        {"NSplitCell", "NPopSplitCell", "拆分单元格", 10047, onTable(&TJTable::splitCell)},
        {"NMergeCell", "NPopMergeCell", "合并单元格", 10048, onTable(&TJTable::mergeCells)},
        kSeparator,
        {"NDeleteRow", "NPopDeleteRow", "删除行", 10060, onMain(&TFormMain::deleteRow)},
        {"NDeleteCol", "NPopDeleteCol", "删除列", 10061, onMain(&TFormMain::deleteColumn)},
        kSeparator,
        {"NCutCell", "NPopCutCell", "剪切单元格", 10442, onTable(&TJTable::cutCells)},
        {"NCopyCell", "NPopCopyCell", "复制单元格", 10443, onTable(&TJTable::copyCells)},
        {"NPasteCell", "NPopPasteCell", "粘贴单元格", 10444, onTable(&TJTable::pasteCells)},
        kSeparator,
        {"NDeleteCellContent", "NPopDeleteCellContent", "删除", 10228, onTable(&TJTable::clearSelectedCells)},
        {"NClearCell", "NPopClearCell", "清除", 10404, onTable(&TJTable::clearAllCells)},
        kSeparator,
        sub("NAlignH", "NPopAlignH", "水平对齐", 10049),
        in({"NAlignHLeft", "NPopAlignHLeft", "左对齐", 10051, alignTable(&TJTable::setSelectedCellsAlign, "left")}),
        in({"NAlignHCenter", "NPopAlignHCenter", "居中对齐", 10053,
            alignTable(&TJTable::setSelectedCellsAlign, "center")}),
        in({"NAlignHRight", "NPopAlignHRight", "右对齐", 10052, alignTable(&TJTable::setSelectedCellsAlign, "right")}),
        sub("NAlignV", "NPopAlignV", "垂直对齐", 10050),
        in({"NAlignVTop", "NPopAlignVUp", "顶端对齐", 10054, alignTable(&TJTable::setSelectedCellsValign, "top")}),
        in({"NAlignVCenter", "NPopAlignVCenter", "居中对齐", 10053,
            alignTable(&TJTable::setSelectedCellsValign, "center")}),
        in({"NAlignVBottom", "NPopAlignVBottom", "底部对齐", 10055,
            alignTable(&TJTable::setSelectedCellsValign, "bottom")}),
        kSeparator,
        {"NRowHeight", "NPopRowHeight", "行高", 10056, onTable(&TJTable::editRowHeight)},
        {"NColWidth", "NPopColWidth", "列宽", 10057, onTable(&TJTable::editColWidth)},
        {"NRowHeightSame", "NPopRowWidthSame", "平均分布行高", 10058, onTable(&TJTable::equalizeRowHeights)},
        {"NColWidthSame", "NPopColWidthSame", "平均分布列宽", 10059, onTable(&TJTable::equalizeColWidths)},
        kSeparator,
        {"NSelectAllCell", "NPopSelectAllCell", "全选", 10020, onTable(&TJTable::selectAllCells)},
        {"NCellColor", "NPopCellColor", "设置行颜色", 10759, onMain(&TFormMain::setRowColor)},
        {"NCellColorClear", "NPopCellColorClear", "清除行颜色", 10760, onMain(&TFormMain::clearRowColor)},
        {"NRowTitle", "NPopRowTitle", "设置行标题", 10778, onMain(&TFormMain::setRowTitle)},
        {"NRowTitleClear", "NPopRowTitleClear", "清除行标题", 10779, onMain(&TFormMain::clearRowTitle)},
    };
    return items;
}

const std::vector<Item>& dataGridItems()
{
    static const std::vector<Item> items = {
        {"NDataTableChangeColWidth", "NPopDataTableChangeColWidth", "调整列宽", 10405,
         onGrid(&TJDataGrid::toggleFixedRow)},
        kSeparator,
        {"NDataTableAddRow", "NPopDataTableAddRow", "增加行", 10402, onGrid(&TJDataGrid::appendRow)},
        {"NDataTableInsertRow", "NPopDataTableInsertRow", "插入行", 10045, onGrid(&TJDataGrid::insertRow)},
        {"NDataTableAddCol", "NPopDataTableAddCol", "增加列", 10403, onGrid(&TJDataGrid::appendCol)},
        {"NDataTableInsertCol", "NPopDataTableInsertCol", "插入列", 10046, onGrid(&TJDataGrid::insertCol)},
        kSeparator,
        {"NDataTableDeleteRow", "NPopDataTableDeleteRow", "删除行", 10060, onGrid(&TJDataGrid::deleteRows)},
        {"NDataTableDeleteCol", "NPopDataTableDeleteCol", "删除列", 10061, onGrid(&TJDataGrid::deleteCols)},
        kSeparator,
        {"NDataTableCutCell", "NPopDataTableCutCell", "剪切单元格", 10442, onGrid(&TJDataGrid::cutCells)},
        {"NDataTableCopyCell", "NPopDataTableCopyCell", "复制单元格", 10443, onGrid(&TJDataGrid::copyCells)},
        {"NDataTablePasteCell", "NPopDataTablePasteCell", "粘贴单元格", 10444, onGrid(&TJDataGrid::pasteCells)},
        kSeparator,
        {"NDataTableDelete", "NPopDataTableDelete", "删除", 10228, onGrid(&TJDataGrid::clearSelectedCells)},
        {"NDataTableClear", "NPopDataTableClear", "清除", 10404, onGrid(&TJDataGrid::clearAll)},
        kSeparator,
        {"NDataTableSelectAll", "NPopDataTableSelectAll", "全选", 10020, onGrid(&TJDataGrid::selectAllCells)},
    };
    return items;
}

// Asks for the text on each call instead of keeping it, so fill can use it both to build an action
// and to refresh its caption later.
QString caption(const Item& item) { return getLangText(QString::fromUtf8(item.text), item.id); }

void fill(TFormMain& m, QMenu* menu, const std::vector<Item>& items, bool popup)
{
    // The submenu opened last. It stays null until a submenu row has been met, so a row of depth 1
    // must not come before the first one; a row of depth 0 goes back to the outer menu without any
    // closing row.
    QMenu* inner = nullptr;
    for (const Item& item : items) {
        if (!item.menuName) {
            menu->addSeparator();
            continue;
        }
        const QString name = QLatin1String(popup ? item.popupName : item.menuName);
        QMenu* target = item.depth ? inner : menu;
        if (!item.run) {
            inner = target->addMenu(caption(item));
            inner->setObjectName(name);
            // The name goes on the menu and on the action that represents it in its parent. The
            // map gets the action, since that is where the caption is refreshed.
            inner->menuAction()->setObjectName(name);
            m.menuItems.insert(name, inner->menuAction());
            continue;
        }
        QAction* action = target->addAction(caption(item));
        action->setObjectName(name);
        const Run run = item.run;
        // The window is the context object of the connection, so the connection ends with the
        // window and the captured reference is not used after it.
        QObject::connect(action, &QAction::triggered, &m, [&m, run] { run(m); });
        m.menuItems.insert(name, action);
    }
    // The captions follow the language in force whenever the submenu opens.
    QObject::connect(menu, &QMenu::aboutToShow, &m, [&m, &items, popup] {
        // Actions are found again by name. Separators have no name and are skipped, and a name
        // missing from the map gives null and is passed over.
        for (const Item& item : items)
            if (item.menuName)
                if (QAction* a = m.menuItems.value(QLatin1String(popup ? item.popupName : item.menuName)))
                    a->setText(caption(item));
    });
}

void colorRow(TFormMain& m, TJList* list, TJListCell* row, platform::TColor color)
{
    // The colour is set on the row and, if there is one, on its panel. The list writes its XML
    // before savePage is called, so the XML already has the new colour by then.
    row->setColor(color);
    if (row->panel)
        row->panel->setColor(color);
    list->writeTableXml();
    m.savePage(QStringLiteral("redo"));
    m.markModified();
    m.touchAllComponents();
}

void titleRow(TFormMain& m, TJList* list, TJListCell* row, const QString& title)
{
    // The title must be set before the XML is written, or the XML would keep the old one. The
    // layout runs after the components have moved to their new parent, and savePage comes last,
    // when both are done.
    row->setRowTitle(title);
    list->writeTableXml();
    // A titled row holds its components in its body panel, an untitled one directly.
    list->reparentCellChildren(row, title != kNoTitle);
    if (FormLayout)
        FormLayout->relayoutPage();
    m.savePage(QStringLiteral("redo"));
    m.markModified();
}

} // namespace

void TFormMain::createTableMenus()
{
    // Menu bar and popup share the same two item tables; the last argument of fill decides which
    // of the two names in each row is used.
    const std::pair<const char*, const std::vector<Item>*> menus[] = {{"NTable", &tableItems()},
                                                                       {"NDataTable", &dataGridItems()}};
    const std::pair<const char*, const std::vector<Item>*> popups[] = {{"NPopTable", &tableItems()},
                                                                        {"NPopDataTable", &dataGridItems()}};
    // A submenu that does not exist is skipped, and one that already has entries is left as it is,
    // so a second call does not add the commands twice.
    for (const auto& [name, items] : menus)
        if (auto* menu = menuBar()->findChild<QMenu*>(QLatin1String(name)); menu && menu->isEmpty())
            fill(*this, menu, *items, false);
    if (!PopupMenuPageEdit)
        return;
    for (const auto& [name, items] : popups)
        if (auto* menu = PopupMenuPageEdit->findChild<QMenu*>(QLatin1String(name)); menu && menu->isEmpty())
            fill(*this, menu, *items, true);
}

namespace {

// The row and column commands choose the operation by the component's class.
template <typename TableOp, typename ListOp, typename ListTableOp>
void dispatchGridCommand(const TFormMain& m, TableOp tableOp, ListOp listOp, ListTableOp listTableOp)
{
    // With no selection every cast gives null and no operation runs; the same holds for a
    // component of any class other than these three.
    QWidget* w = firstSelected(m);
    if (auto* table = qobject_cast<TJTable*>(w))
        tableOp(table);
    else if (auto* list = qobject_cast<TJList*>(w))
        listOp(list);
    else if (auto* listTable = qobject_cast<TJListTable*>(w))
        listTableOp(listTable);
}

} // namespace

void TFormMain::insertRowAbove()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->insertRowAbove(); }, [](TJList* l) { l->insertRowAbove(); },
        [](TJListTable* l) { l->insertRowAbove(); });
}

void TFormMain::insertRowBelow()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->insertRowBelow(); }, [](TJList* l) { l->insertRowBelow(); },
        [](TJListTable* l) { l->insertRowBelow(); });
}

// Lists have no columns.
void TFormMain::insertColumnLeft()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->insertColLeft(); }, [](TJList*) {}, [](TJListTable* l) { l->insertColLeft(); });
}

void TFormMain::insertColumnRight()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->insertColRight(); }, [](TJList*) {}, [](TJListTable* l) { l->insertColRight(); });
}

void TFormMain::deleteRow()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->deleteRows(); }, [](TJList* l) { l->deleteRow(); },
        [](TJListTable* l) { l->deleteRow(); });
}

void TFormMain::deleteColumn()
{
    dispatchGridCommand(
        *this, [](TJTable* t) { t->deleteCols(); }, [](TJList*) {}, [](TJListTable* l) { l->deleteCol(); });
}

// A list without a current row has nothing to act on: the row commands then do nothing.
void TFormMain::setRowColor()
{
    TJList* list = nullptr;
    TJListCell* row = selectedListRow(*this, &list);
    if (!row)
        return;
    // The picker starts from the row's present colour. An empty answer means that nothing was
    // chosen, and the row and the page state stay untouched.
    const QString chosen = pickColor(TFormFunction::colorToHex(row->Color()));
    if (chosen.isEmpty())
        return;
    colorRow(*this, list, row, TFormFunction::htmlColorToColor(chosen));
}

void TFormMain::clearRowColor()
{
    TJList* list = nullptr;
    // Clearing paints the row white through the same path as choosing a colour, so it is written
    // and saved like any other colour change.
    if (TJListCell* row = selectedListRow(*this, &list))
        colorRow(*this, list, row, platform::clWhite);
}

void TFormMain::setRowTitle()
{
    TJList* list = nullptr;
    TJListCell* row = selectedListRow(*this, &list);
    if (!row)
        return;
    QString title = row->RowTitle();
    // The marker for "no title" is internal, so the dialog starts with an empty field instead of
    // showing it.
    if (title == kNoTitle)
        title.clear();
    if (rowtitleservices::editRowTitle(title))
        titleRow(*this, list, row, title);
}

void TFormMain::clearRowTitle()
{
    TJList* list = nullptr;
    // Passing the marker makes titleRow move the components out of the body panel and back into
    // the row itself.
    if (TJListCell* row = selectedListRow(*this, &list))
        titleRow(*this, list, row, kNoTitle);
}
