/*
 * Edits the data table behind a chart: three columns, with a role, a type and a title for each,
 * above a grid whose row 0 is a thin strip and whose data starts at row 1. The stored values are
 * read from the page's XML before the dialog is shown; OK records the last used row and has the
 * binding write while the dialog is still alive, then marks and saves the page. Mouse events are
 * filtered into an anchor cell and an end cell, and copy, clear and delete act on the rectangle
 * between them, not on the grid's own selection. Paste and row insertion start from the current
 * cell instead.
 */
#include "properties/UnitPropertyChartData.h"
#include "binding/mainFu.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

TFormPropertyChartData* FormPropertyChartData = nullptr;

namespace chartdata_detail {

// Cannot be raised alone: the dialog has three role boxes, type boxes and title edits, and
// loadChartData counts them with a literal 3.
constexpr int kColumns = 3;
constexpr int kRows = 999; // header strip + 998 data rows
constexpr int kHeaderHeight = 5;

// Hands the in-place editors' keys to the dialog first, so Ctrl+A and Delete act while editing.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), m_filter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_filter);
        // The editor still receives the keys the dialog does not consume; gridKey decides that by
        // its return value.
        return editor;
    }

private:
    // Not owned. It is the dialog, which is also the ancestor of the grid and its editors.
    QObject* m_filter;
};

QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items, int chosen, int x, int y, int w)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // The index counts into items, so it can only be set once they have been added.
    box->setCurrentIndex(chosen);
    box->setGeometry(x, y, w, 21);
    return box;
}


} // namespace chartdata_detail


TFormPropertyChartData::TFormPropertyChartData(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyChartData"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent, which
    // uses the panels, buttons and grid without null checks, runs after they have been built
    // below.
    resize(651, 474);

    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    const QStringList roles = {QString(), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("value")};
    const QStringList types = {QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("float")};
    Label1 = new QLabel(PanelTop);
    Label1->setGeometry(8, 6, 180, 16);
    Label2 = new QLabel(PanelTop);
    Label2->setGeometry(192, 6, 180, 16);
    Label3 = new QLabel(PanelTop);
    Label3->setGeometry(376, 6, 180, 16);
    // The x positions of the second and third role box also fix the grid's column borders, see
    // placeColumns. The chosen indexes 1, 2 and 3 preset x, y and value, since index 0 is the
    // empty role. These presets stay in force for a chart without stored roles.
    ComboBox1 = chartdata_detail::dropDown(PanelTop, "ComboBox1", roles, 1, 8, 26, 57);
    ComboBox2 = chartdata_detail::dropDown(PanelTop, "ComboBox2", roles, 2, 193, 26, 56);
    ComboBox3 = chartdata_detail::dropDown(PanelTop, "ComboBox3", roles, 3, 376, 26, 57);
    ComboBoxType1 = chartdata_detail::dropDown(PanelTop, "ComboBoxType1", types, 0, 71, 26, 112);
    ComboBoxType2 = chartdata_detail::dropDown(PanelTop, "ComboBoxType2", types, 1, 255, 26, 112);
    ComboBoxType3 = chartdata_detail::dropDown(PanelTop, "ComboBoxType3", types, 1, 439, 26, 112);
    const auto title = [this](const char* name, int x) {
        auto* e = new QLineEdit(PanelTop);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, 54, 175, 21);
        return e;
    };
    Edit1 = title("Edit1", 8);
    Edit2 = title("Edit2", 193);
    Edit3 = title("Edit3", 376);

    StringGrid = new QTableWidget(chartdata_detail::kRows, chartdata_detail::kColumns, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid->verticalHeader()->setDefaultSectionSize(20);
    StringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    StringGrid->setItemDelegate(new chartdata_detail::CellDelegate(this, StringGrid));
    StringGrid->setRowHeight(0, chartdata_detail::kHeaderHeight);
    for (int c = 0; c < chartdata_detail::kColumns; ++c) {
        auto* strip = new QTableWidgetItem;
        // Enabled but neither selectable nor editable, so the strip cannot take text or become
        // part of a selection by the grid's own handling.
        strip->setFlags(Qt::ItemIsEnabled);
        StringGrid->setItem(0, c, strip);
    }
    // Starts on the first data row, so paste and insert have a valid target before the user has
    // clicked anywhere.
    StringGrid->setCurrentCell(1, 0);
    // Mouse events of a scroll area arrive at its viewport, key events at the grid itself, so both
    // need the filter.
    StringGrid->viewport()->installEventFilter(this);
    StringGrid->installEventFilter(this);

    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports this position in viewport coordinates, hence the mapping
    // through the viewport and not the grid.
    connect(StringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuGrid->popup(StringGrid->viewport()->mapToGlobal(at)); });

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    ButtonOk = new QPushButton(PanelBottom);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(PanelBottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonOk->resize(75, 25);
    ButtonCancel->resize(75, 25);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyChartData::applyChartData);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    setUiTexts();
    // Published last, when the controls exist; the binding reaches them through this pointer
    // during OK.
    FormPropertyChartData = this;
}

TFormPropertyChartData::~TFormPropertyChartData()
{
    // Clears the pointer only if it is still this dialog's. If a second dialog was created
    // meanwhile, the pointer belongs to that one and must survive.
    if (FormPropertyChartData == this)
        FormPropertyChartData = nullptr;
}

void TFormPropertyChartData::setUiTexts()
{
    setWindowTitle(getLangText(QStringLiteral("图表数据"), 10436));
    Label1->setText(getLangText(QStringLiteral("列1（位置、类型、标签）："), 10437));
    Label2->setText(getLangText(QStringLiteral("列2"), 10438));
    Label3->setText(getLangText(QStringLiteral("列3"), 10439));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));

    // Context menu of the grid, in its order; 0 = separator.
    struct Entry {
        const char* text;
        int id;
        void (TFormPropertyChartData::*run)();
    };
    // The loop below recognises a separator by its null text, so an entry with a text becomes a
    // command whatever its id is. The texts are UTF-8 bytes and are decoded with fromUtf8.
    static const Entry entries[] = {
        {"插入行", 10045, &TFormPropertyChartData::insertRow},
        {"删除行", 10060, &TFormPropertyChartData::deleteRows},
        {nullptr, 0, nullptr},
        {"剪切单元格", 10442, &TFormPropertyChartData::cutCells},
        {"复制单元格", 10443, &TFormPropertyChartData::copyCells},
        {"粘贴单元格", 10444, &TFormPropertyChartData::pasteCells},
        {"删除单元格", 10445, &TFormPropertyChartData::deleteCells},
        {nullptr, 0, nullptr},
        {"删除", 10228, &TFormPropertyChartData::clearCells},
        {"清除", 10404, &TFormPropertyChartData::clearAll},
        {nullptr, 0, nullptr},
        {"全选", 10020, &TFormPropertyChartData::selectAllCells},
    };
    // Emptied first so that a repeated call replaces the entries and their connections instead of
    // adding a second set.
    PopupMenuGrid->clear();
    for (const Entry& e : entries) {
        if (!e.text) {
            PopupMenuGrid->addSeparator();
            continue;
        }
        QAction* a = PopupMenuGrid->addAction(getLangText(QString::fromUtf8(e.text), e.id));
        connect(a, &QAction::triggered, this, e.run);
    }
}

int TFormPropertyChartData::openEditor()
{
    // Lives on the stack for one use. OK is handled inside showModal, so the controls are still
    // there when the binding reads them.
    TFormPropertyChartData dialog(Program->mainForm());
    return dialog.showModal();
}

int TFormPropertyChartData::showModal()
{
    placeColumns();
    // Loaded before showing, so the user's edits cannot be overwritten by stored values.
    loadChartData();
    return texteditors::showCentred(this);
}

void TFormPropertyChartData::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PanelTop->setGeometry(0, 0, width(), 83);
    PanelBottom->setGeometry(0, height() - 39, width(), 39);
    StringGrid->setGeometry(0, 83, width(), height() - 83 - 39);
    // The offset of 166 is two buttons of 75, the gap of 8 and a right margin of 8. At a width of
    // 651 OK starts at 485 and Cancel at 568, ending at 643.
    ButtonOk->move(PanelBottom->width() - 166, 7);
    ButtonCancel->move(ButtonOk->x() + ButtonOk->width() + 8, 7);
    placeColumns();
}

// Aligns the grid columns with the controls above them. With the role boxes at 193 and 376, the
// first two columns are 193 and 183 wide; in a grid 651 wide the third gets 651 - 193 - 183 - 22 =
// 253. The floor of 10 keeps it visible when the window is narrow.
void TFormPropertyChartData::placeColumns()
{
    const int first = ComboBox2->x();
    const int second = ComboBox3->x() - ComboBox2->x();
    StringGrid->setColumnWidth(0, first);
    StringGrid->setColumnWidth(1, second);
    StringGrid->setColumnWidth(2, std::max(10, StringGrid->width() - first - second - 22));
    StringGrid->setRowHeight(0, chartdata_detail::kHeaderHeight);
}

// The grid returns no item both for a position outside it and for a cell that was never filled, so
// either reads as an empty string.
QString TFormPropertyChartData::cell(int col, int row) const
{
    const QTableWidgetItem* item = StringGrid->item(row, col);
    return item ? item->text() : QString();
}

void TFormPropertyChartData::setCell(int col, int row, const QString& text)
{
    // Positions outside the grid are dropped silently, so callers may run past its edge.
    if (col < 0 || col >= chartdata_detail::kColumns || row < 0 || row >= StringGrid->rowCount())
        return;
    // An item is created only for real text. Emptying a cell that has none does nothing, which
    // keeps loops over blank rows from filling the grid with empty items.
    if (QTableWidgetItem* item = StringGrid->item(row, col))
        item->setText(text);
    else if (!text.isEmpty())
        StringGrid->setItem(row, col, new QTableWidgetItem(text));
}

int TFormPropertyChartData::gridRowCount() const { return StringGrid->rowCount(); }

// A cell holding only spaces counts as blank. Blank rows between filled ones do not end the
// search: with text in rows 2 and 5 the result is 5.
int TFormPropertyChartData::lastDataRow() const
{
    for (int r = StringGrid->rowCount() - 1; r >= 1; --r)
        for (int c = 0; c < chartdata_detail::kColumns; ++c)
            if (!TFormFunction::stripSpaces(cell(c, r)).isEmpty())
                return r;
    return 0;
}

void TFormPropertyChartData::loadChartData()
{
    if (!Selection || Selection->selectedNames.isEmpty() || !OpenPage->XMLDocumentPage)
        return;
    const platform::XmlNode componet =
        OpenPage->XMLDocumentPage->documentElement().findChild(QStringLiteral("componet"));
    // A null node is passed along the chain instead of being searched, so a missing level ends in
    // the one null test below and the dialog keeps its presets.
    const platform::XmlNode entry = componet.isNull() ? componet : componet.findChild(Selection->selectedNames.first());
    const platform::XmlNode data = entry.isNull() ? entry : entry.findChild(QStringLiteral("chartData"));
    if (data.isNull())
        return;
    const auto values = [&](const char* list) {
        QStringList out;
        const platform::XmlNode n = data.findChild(QLatin1String(list));
        // A list that is not stored gives an empty result, so the loops below leave the matching
        // controls as they are.
        for (const platform::XmlNode& v : n.isNull() ? QList<platform::XmlNode>() : n.children())
            out << v.text();
        return out;
    };
    const QStringList roles = values("columnType");
    QComboBox* const roleBoxes[] = {ComboBox1, ComboBox2, ComboBox3};
    // Stops at the shorter of three and the stored count: two stored roles leave the third box on
    // its preset.
    for (int k = 0; k < std::min<int>(3, roles.size()); ++k)
        texteditors::chooseEqual(roleBoxes[k], roles[k]);
    const QStringList types = values("dataType");
    QComboBox* const typeBoxes[] = {ComboBoxType1, ComboBoxType2, ComboBoxType3};
    for (int k = 0; k < std::min<int>(3, types.size()); ++k)
        texteditors::chooseEqual(typeBoxes[k], types[k]);
    const QStringList titles = values("columnTitle");
    QLineEdit* const titleEdits[] = {Edit1, Edit2, Edit3};
    for (int k = 0; k < std::min<int>(3, titles.size()); ++k)
        titleEdits[k]->setText(titles[k]);

    // Every stored row gets a grid row, also past the grid's own 998; a short second or
    // third list reads as empty cells.
    const QStringList first = values("column1");
    const QStringList second = values("column2");
    const QStringList third = values("column3");
    // One extra row for the strip: 1200 stored values need 1201 rows. The grid is only ever
    // enlarged here, and it must happen before the fill because setCell ignores rows beyond the
    // end.
    if (first.size() + 1 > StringGrid->rowCount())
        StringGrid->setRowCount(int(first.size()) + 1);
    // The first list decides how many rows are loaded. Value i goes to grid row i + 1, below the
    // strip, and value() returns an empty string where a list is too short.
    for (int i = 0; i < first.size(); ++i) {
        setCell(0, i + 1, first[i]);
        setCell(1, i + 1, second.value(i));
        setCell(2, i + 1, third.value(i));
    }
}

void TFormPropertyChartData::applyChartData()
{
    // Without a selected component nothing is written or saved, but the dialog still closes as
    // accepted.
    if (Selection && !Selection->selectedNames.isEmpty()) {
        // Must be set before the binding call, which takes the number of rows from here.
        dataRowCount = lastDataRow();
        if (FormMainFuFu) {
            FormMainFuFu->writeXmlChartData(Selection->selectedNames.first());
            FormMainFuFu->applyChartTitle();
        }
        OpenPage->markModified();
        OpenPage->savePage(QStringLiteral("redo"));
    }
    accept();
}

// Puts the corners in order, so a drag up or to the left gives the same rectangle as its reverse.
// Anchor row 5, column 2 and end row 3, column 0 give columns 0 to 2 and rows 3 to 5. Both corners
// are included.
QRect TFormPropertyChartData::trackedRect() const
{
    return QRect(QPoint(std::min(anchorCol, endCol), std::min(anchorRow, endRow)),
                 QPoint(std::max(anchorCol, endCol), std::max(anchorRow, endRow)));
}

void TFormPropertyChartData::trackCells(int fromRow, int fromCol, int toRow, int toCol)
{
    anchorRow = fromRow;
    anchorCol = fromCol;
    endRow = toRow;
    endCol = toCol;
    // The highlight is derived from the tracked cells and not the other way round; setting the
    // anchor and end alone would leave the screen showing an older selection.
    const QRect r = trackedRect();
    selectRect(r.left(), r.top(), r.right(), r.bottom());
}

// Changes only the highlight and its record. The anchor and end stay as they are, and
// clearSelection does not move the current cell, which paste and insert depend on.
void TFormPropertyChartData::selectRect(int left, int top, int right, int bottom)
{
    selectionRect = QRect(QPoint(left, top), QPoint(right, bottom));
    QItemSelectionModel* model = StringGrid->selectionModel();
    model->clearSelection();
    // Clamped because a model index outside the grid is invalid and would select nothing.
    const QModelIndex from = StringGrid->model()->index(std::max(0, top), std::clamp(left, 0, chartdata_detail::kColumns - 1));
    const QModelIndex to = StringGrid->model()->index(std::max(0, bottom), std::clamp(right, 0, chartdata_detail::kColumns - 1));
    model->select(QItemSelection(from, to), QItemSelectionModel::Select);
}

// Turns anchor and end into a highlight by where the drag began. From a data row it is a cell
// rectangle; from the strip it is whole columns. final is set when the gesture is complete, false
// while the mouse is still moving.
void TFormPropertyChartData::applyRectangleRule(bool final)
{
    const int last = StringGrid->rowCount() - 1;
    if (anchorRow >= 1) {
        // An end on the strip is highlighted as row 1: anchor row 5 and end row 0 mark rows 1 to
        // 5.
        const int row = endRow < 1 ? 1 : endRow;
        selectRect(std::min(anchorCol, endCol), std::min(anchorRow, row), std::max(anchorCol, endCol),
                   std::max(anchorRow, row));
        return;
    }
    // Only now are the strip rows replaced by real ones, so that the commands cover the full
    // columns, rows 1 to 998 in a grid of 999. Doing it during the drag would make the next move
    // look like one begun in a data row.
    if (final) {
        anchorRow = 1;
        endRow = last;
    }
    selectRect(std::min(anchorCol, endCol), 1, std::max(anchorCol, endCol), last);
}

void TFormPropertyChartData::copyCells()
{
    const QRect r = trackedRect();
    QString text;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        QStringList cells;
        for (int col = r.left(); col <= r.right(); ++col)
            cells << cell(col, row);
        // Every row ends in CR, the last one included; pasteCells removes one trailing line end to
        // match.
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\r');
    }
    QApplication::clipboard()->setText(text);
}

void TFormPropertyChartData::cutCells()
{
    copyCells();
    clearCells();
}

void TFormPropertyChartData::pasteCells()
{
    QString text = QApplication::clipboard()->text();
    // Line ends may be CR (our own copy), CR LF (spreadsheets on Windows) or LF (here).
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // The pairs must be replaced before the single LF, otherwise CR LF would become two CRs and
    // put an empty row between the pasted ones.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // The target is the current cell, not the tracked rectangle. With the current cell in row 3,
    // column 1, two lines "a, tab, b" and "c" fill row 3 in columns 1 and 2 and row 4 in column 1.
    const int row0 = std::max(1, StringGrid->currentRow());
    const int col0 = std::max(0, StringGrid->currentColumn());
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size(); ++j) {
            const int col = col0 + j;
            const int row = row0 + i;
            // Fields beyond the third column or the last row are dropped; paste does not enlarge
            // the grid.
            if (col < chartdata_detail::kColumns && row < StringGrid->rowCount())
                setCell(col, row, TFormFunction::trimmed(fields[j]));
        }
    }
}

void TFormPropertyChartData::removeTracked(int left, int right)
{
    const QRect r = trackedRect();
    const int last = lastDataRow();
    const int top = r.top();
    const int bottom = r.bottom();
    const int n = bottom - top + 1;
    // Everything from here down is already blank, so there is nothing to move or clear.
    if (top > last)
        return;
    for (int col = left; col <= right; ++col) {
        // Data remains below the rectangle, so it moves up by n. With rows 2 and 3 tracked and
        // data down to row 6, rows 2 to 4 take over rows 4 to 6, then rows 5 and 6 are blanked.
        // Going downwards reads each source row before it is overwritten.
        if (bottom < last) {
            for (int row = top; row <= last - n; ++row)
                setCell(col, row, cell(col, row + n));
            for (int row = last - n + 1; row <= last; ++row)
                setCell(col, row, QString());
        } else {
            for (int row = top; row <= last; ++row)
                setCell(col, row, QString());
        }
    }
}

void TFormPropertyChartData::deleteCells()
{
    const QRect r = trackedRect();
    removeTracked(std::max(0, r.left()), std::min(chartdata_detail::kColumns - 1, r.right()));
}

// Moves the contents of all columns up; no grid row is removed, so the row count stays the same.
void TFormPropertyChartData::deleteRows() { removeTracked(0, chartdata_detail::kColumns - 1); }

// Blanks the tracked cells in place, without moving the rows below up as deleteCells does.
void TFormPropertyChartData::clearCells()
{
    const QRect r = trackedRect();
    if (r.top() > lastDataRow())
        return;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            setCell(col, row, QString());
}

// Empties the cells only; roles, types and column titles keep their values.
void TFormPropertyChartData::clearAll()
{
    for (int row = 0; row < StringGrid->rowCount(); ++row)
        for (int col = 0; col < chartdata_detail::kColumns; ++col)
            setCell(col, row, QString());
}

void TFormPropertyChartData::insertRow()
{
    const int row = std::max(1, StringGrid->currentRow());
    // Rows from here on move down and the grid grows by one, so the last row is not lost. The
    // tracked rectangle keeps its old row numbers.
    StringGrid->insertRow(row);
}

// Ends at the last filled row instead of the grid's end, so a following copy does not carry
// hundreds of blank lines.
void TFormPropertyChartData::selectAllCells() { trackCells(1, 0, lastDataRow(), chartdata_detail::kColumns - 1); }

bool TFormPropertyChartData::editing() const
{
    // The in-place editor lives on the viewport while a cell is being edited.
    const auto* editor = StringGrid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // A closed editor can stay a child until its deferred deletion runs, so its presence alone
    // does not prove that a cell is being edited.
    return editor && editor->isVisible();
}

bool TFormPropertyChartData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid->viewport())
        return gridMouse(event) || QDialog::eventFilter(watched, event);
    // The viewport is dealt with above, so a watched object other than the grid is an in-place
    // editor.
    if (event->type() == QEvent::KeyPress)
        return gridKey(event, watched != StringGrid) || QDialog::eventFilter(watched, event);
    return QDialog::eventFilter(watched, event);
}

bool TFormPropertyChartData::gridKey(QEvent* event, bool inEditor)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Ctrl+A and Delete act on the grid even during editing, but are then reported as unhandled so
    // that the editor applies them to its own text too. Outside an editor they are consumed.
    if (ctrl && key->key() == Qt::Key_A) {
        selectAllCells();
        return !inEditor;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        clearCells();
        return !inEditor;
    }
    // While a cell is being edited, copy, cut and paste belong to the editor's text. Keys without
    // Ctrl go on to the grid, which needs them for moving and for starting an edit by typing.
    if (inEditor || editing() || !ctrl)
        return false;
    switch (key->key()) {
    case Qt::Key_C:
        copyCells();
        return true;
    case Qt::Key_X:
        cutCells();
        return true;
    case Qt::Key_V:
        pasteCells();
        return true;
    default:
        return false;
    }
}

bool TFormPropertyChartData::gridMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    // A double click has its own event type and passes through, so it can still open the cell
    // editor.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int col = TFormFunction::gridColAt(StringGrid, at.x());
    const int row = TFormFunction::gridRowAt(StringGrid, at.y());
    if (type == QEvent::MouseButtonPress) {
        // Other buttons leave the tracked rectangle alone, so the context menu acts on what was
        // selected before it was opened.
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Extends from the anchor of the earlier press. The event is consumed, so the grid neither
        // changes the highlight nor moves its current cell.
        if (mouse->modifiers() & Qt::ShiftModifier) {
            endRow = row;
            endCol = col;
            applyRectangleRule(true);
            return true;
        }
        dragging = true;
        anchorRow = row;
        anchorCol = col;
        endRow = row;
        endCol = col;
        // In a data row the grid must also see the press, to set the current cell. A press on the
        // strip is consumed and marks the whole column; anchorRow stays below 1 until the gesture
        // is completed.
        if (anchorRow >= 1)
            return false;
        selectRect(anchorCol, 1, anchorCol, StringGrid->rowCount() - 1);
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (!dragging)
            return false;
        endRow = row;
        endCol = col;
        setCursor(endRow == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        applyRectangleRule(false);
        // A drag begun on the strip is kept from the grid, whose own drag selection would replace
        // the column highlight.
        return anchorRow < 1;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    endRow = row;
    endCol = col;
    if (dragging) {
        applyRectangleRule(true);
        dragging = false;
    }
    if (anchorRow == 0)
        anchorRow = 1;
    return false;
}
