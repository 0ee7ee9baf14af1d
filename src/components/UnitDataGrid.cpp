/*
 * Wraps a QTableWidget in a canvas control whose cells can be edited, selected, resized and stored
 * as XML. Event filters on the table, its viewport and the cell editors bring input here first: a
 * mouse event is offered to border sizing and then to cell selection, a key to the grid's
 * shortcuts. The two corners anchor and current define the range that copy, clear and delete work
 * on. Cell text goes in through setCell(), which also gives the title row its look, and edits end
 * in finish(), which reports size changes and saves the page.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitDialogBase.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Cell editors report to the grid: a right click in one opens the canvas popup instead
// of the editor's own menu.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    // The watcher is the TJDataGrid whose event filter gets the editor's events; the parent is the
    // table, which deletes the delegate with itself.
    CellEditorDelegate(QObject* watcher, QObject* parent) : QStyledItemDelegate(parent), m_watcher(watcher) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            // With this policy Qt delivers the right click to the editor as an ordinary mouse
            // press, so the filter can catch it, and no context menu is raised on the editor or
            // passed to its parent.
            editor->setContextMenuPolicy(Qt::PreventContextMenu);
            editor->installEventFilter(m_watcher);
        }
        return editor;
    }

private:
    QObject* m_watcher;
};

constexpr int kSizingReach = 3; // pixels either side of a border that take a sizing drag
constexpr int kRowSizingStrip = 5; // width of the left edge where row borders are taken

} // namespace

TJDataGrid::TJDataGrid(platform::Owner* owner, QWidget* parent) : platform::TControl(owner, parent)
{
    grid = new QTableWidget(this);
    platform::onWhiteGround(grid);
    // Hidden headers still hold the section sizes, so column widths and row heights continue to
    // work through them.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Without this, Qt's style-dependent minimum could stop the 5 pixel fixed row and rows dragged
    // down to 1 pixel from getting their height.
    grid->verticalHeader()->setMinimumSectionSize(1);
    // The old grid's column width: a dropped grid of C columns is C x 65 + 1 wide, room
    // for all of them with their lines; Qt's own default shows barely two of three.
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setSelectionMode(QAbstractItemView::NoSelection); // the mouse handlers below select
    grid->setItemDelegate(new CellEditorDelegate(this, grid));
    // Both filters are needed: key presses arrive at the table itself, mouse events at its
    // viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->viewport()->setMouseTracking(true); // the sizing cursor shows on hover
    // The flat look, a single plain line round the cells, for a dropped grid and a
    // rebuilt one alike.
    grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    grid->setLineWidth(1);
    grid->setGeometry(rect());
    // Made after this control was shown: Qt leaves such a child hidden until asked.
    grid->show();
}

int TJDataGrid::RowCount() const
{
    return grid->rowCount();
}

int TJDataGrid::ColCount() const
{
    return grid->columnCount();
}

void TJDataGrid::setRowCount(int n)
{
    // A negative count becomes 0. Rows cut off lose their cells, and new rows have no items until
    // setCell() makes them.
    grid->setRowCount(std::max(0, n));
}

void TJDataGrid::setColCount(int n)
{
    grid->setColumnCount(std::max(0, n));
}

// Takes the column first, while QTableWidget takes the row first. A cell without an item, or one
// outside the grid, reads as empty text.
QString TJDataGrid::cell(int col, int row) const
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

void TJDataGrid::setCell(int col, int row, const QString& text)
{
    // Positions outside the grid are ignored, which is what cuts off a pasted block that reaches
    // past the last row or column.
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColCount())
        return;
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The table takes ownership of the item.
        grid->setItem(row, col, item);
    }
    item->setText(text);
    // The first data row is the title row.
    if (row == m_fixedRows) {
        item->setBackground(QColor(0xCE, 0xDD, 0xF0));
        item->setTextAlignment(Qt::AlignCenter);
    } else {
        // The plain look has to be set too, since the same item may have shown the title look
        // before rows moved or the fixed row was toggled.
        item->setBackground(QBrush());
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

int TJDataGrid::rowHeight(int row) const
{
    return grid->rowHeight(row);
}

int TJDataGrid::colWidth(int col) const
{
    return grid->columnWidth(col);
}

QPoint TJDataGrid::focusCell() const
{
    // Qt reports -1 when there is no current cell; it is raised to 0, so inserting then happens at
    // the first row or column.
    return QPoint(std::max(0, grid->currentColumn()), std::max(0, grid->currentRow()));
}

void TJDataGrid::setFocusCell(int col, int row)
{
    // NoUpdate moves the current cell without touching the selection, which select() alone draws.
    grid->setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
}

// Puts the corners in order, both included. Anchor (3,4) and current (1,2) give columns 1 to 3 and
// rows 2 to 4, so width and height are both 3. Unset corners give a rectangle at (-1,-1), not an
// empty one, so callers test for negative edges.
QRect TJDataGrid::range() const
{
    return QRect(QPoint(std::min(anchor.x(), current.x()), std::min(anchor.y(), current.y())),
                 QPoint(std::max(anchor.x(), current.x()), std::max(anchor.y(), current.y())));
}

void TJDataGrid::initGrid(int rows, int cols)
{
    grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Cleared before the cells are written, because setCell() uses it to decide that row 0 is the
    // title row.
    m_fixedRows = 0;
    grid->verticalHeader()->setDefaultSectionSize(21);
    setRowCount(rows);
    setColCount(cols);
    for (int r = 0; r < rows; ++r) {
        grid->setRowHeight(r, 21);
        for (int c = 0; c < cols; ++c)
            setCell(c, r, QString());
    }
}

// Fills the grid at its present size, so the row and column counts have to be set beforehand; rows
// or cells beyond them are not read. Heights come from each tr, widths only from the cells of the
// first row, as writeXml() stores them.
void TJDataGrid::loadFromXml(platform::XmlNode datatable)
{
    m_fixedRows = 0;
    for (int r = 0; r < RowCount(); ++r) {
        const platform::XmlNode tr = datatable.childAt(r);
        for (int c = 0; c < ColCount(); ++c) {
            const platform::XmlNode td = tr.childAt(c);
            setCell(c, r, td.text());
            if (c == 0)
                grid->setRowHeight(r, TFormFunction::toInteger(tr.attribute(QStringLiteral("height"))));
            if (r == 0)
                grid->setColumnWidth(c, TFormFunction::toInteger(td.attribute(QStringLiteral("width"))));
        }
    }
}

// Empties the grid and sets a flag that makes writeXml() and finish() return at once, so the
// stored table is not replaced by the empty one.
void TJDataGrid::refuseStoredGrid()
{
    m_refused = true;
    m_fixedRows = 0;
    setRowCount(0);
    setColCount(0);
}

void TJDataGrid::writeXml(platform::XmlNode entry) const
{
    if (m_refused)
        return;
    platform::XmlNode table = entry.child(QStringLiteral("datatable"));
    // The old rows go first, or the new ones would be added after them.
    table.removeAllChildren();
    // Starts after the fixed row, which is never stored. With the fixed row on, grid row 1 becomes
    // the first tr and carries the widths.
    for (int r = m_fixedRows; r < RowCount(); ++r) {
        platform::XmlNode tr = table.addChild(QStringLiteral("tr"));
        tr.setAttribute(QStringLiteral("height"), QString::number(rowHeight(r)));
        for (int c = 0; c < ColCount(); ++c) {
            platform::XmlNode td = tr.addChild(QStringLiteral("td"));
            if (r == m_fixedRows)
                td.setAttribute(QStringLiteral("width"), QString::number(colWidth(c)));
            td.setText(cell(c, r));
        }
    }
}

namespace {

// Moves the contents of rows (or columns) so that `to` takes what `from` held.
void copyLine(TJDataGrid& g, bool rows, int from, int to)
{
    // Only text is copied, through setCell(), so the target gets the look of its own position.
    // Sizes stay behind and the source keeps its text; callers then overwrite it, empty it or cut
    // it off.
    const int across = rows ? g.ColCount() : g.RowCount();
    for (int i = 0; i < across; ++i) {
        if (rows)
            g.setCell(i, to, g.cell(i, from));
        else
            g.setCell(to, i, g.cell(from, i));
    }
}

void emptyLine(TJDataGrid& g, bool rows, int at)
{
    const int across = rows ? g.ColCount() : g.RowCount();
    for (int i = 0; i < across; ++i) {
        if (rows)
            g.setCell(i, at, QString());
        else
            g.setCell(at, i, QString());
    }
}

} // namespace

// Adds or removes the 5 pixel strip above the data by shifting all rows by one, heights included.
// The flag changes before the copying so that setCell() already styles the new title row. finish()
// is not called, and the stored table is the same either way because writeXml() skips the strip.
void TJDataGrid::toggleFixedRow()
{
    const int rows = RowCount();
    if (m_fixedRows == 0) {
        m_fixedRows = 1;
        setRowCount(rows + 1);
        // Runs from the bottom up so that no row is overwritten before it has been copied: with 3
        // rows, 2 goes to 3, 1 to 2, then 0 to 1.
        for (int r = rows; r >= 1; --r) {
            copyLine(*this, true, r - 1, r);
            grid->setRowHeight(r, grid->rowHeight(r - 1));
        }
        emptyLine(*this, true, 0);
        grid->setRowHeight(0, 5);
        for (int c = 0; c < ColCount(); ++c) // the title row moved
            setCell(c, 1, cell(c, 1));
    } else {
        m_fixedRows = 0;
        // Runs from the top down for the same reason, and the last row, by then a duplicate, is
        // cut off.
        for (int r = 0; r + 1 < rows; ++r) {
            copyLine(*this, true, r + 1, r);
            grid->setRowHeight(r, grid->rowHeight(r + 1));
        }
        setRowCount(rows - 1);
        for (int c = 0; c < ColCount(); ++c)
            setCell(c, 0, cell(c, 0));
    }
}

// Common end of an edit: reports signed changes in the row or column count under this control's
// name, then marks and saves the page. Callers pass 0, 0 when only content or sizes changed.
// Without an open page, or for a refused grid, it does nothing.
void TJDataGrid::finish(int rowDelta, int colDelta)
{
    if (!OpenPage || m_refused)
        return;
    if (rowDelta)
        OpenPage->adjustRowCount(Name(), rowDelta);
    if (colDelta)
        OpenPage->adjustColCount(Name(), colDelta);
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
}

void TJDataGrid::insertRow()
{
    const int at = focusCell().y();
    setRowCount(RowCount() + 1);
    // With 5 rows and the focus in row 2, the grid grows to 6, row 4 goes to 5, 3 to 4 and 2 to 3,
    // and row 2 is then emptied. Row heights do not move with the text.
    for (int r = RowCount() - 1; r > at; --r)
        copyLine(*this, true, r - 1, r);
    emptyLine(*this, true, at);
    finish(1, 0);
}

void TJDataGrid::insertCol()
{
    const int at = focusCell().x();
    setColCount(ColCount() + 1);
    // Works from the right edge towards the focus, so each column is copied before its neighbour
    // overwrites it; the widths stay in place.
    for (int c = ColCount() - 1; c > at; --c)
        copyLine(*this, false, c - 1, c);
    emptyLine(*this, false, at);
    finish(0, 1);
}

void TJDataGrid::appendRow()
{
    setRowCount(RowCount() + 1);
    emptyLine(*this, true, RowCount() - 1);
    finish(1, 0);
}

void TJDataGrid::appendCol()
{
    setColCount(ColCount() + 1);
    emptyLine(*this, false, ColCount() - 1);
    finish(0, 1);
}

void TJDataGrid::deleteRows()
{
    const QRect r = range();
    // Limits the count to the rows that exist from the top of the range. A range starting past the
    // end gives 0 or less, and an unset one has a negative top; both return without saving.
    const int n = std::min(r.height(), RowCount() - r.top());
    if (n <= 0 || r.top() < 0)
        return;
    // With 6 rows and the range 2 to 3, row 4 goes to 2 and 5 to 3, then the last two rows are cut
    // off and -2 is reported.
    for (int k = r.top(); k + n < RowCount(); ++k)
        copyLine(*this, true, k + n, k);
    setRowCount(RowCount() - n);
    finish(-n, 0);
}

void TJDataGrid::deleteCols()
{
    const QRect r = range();
    // The same limit as for rows, taken over the width of the range.
    const int n = std::min(r.width(), ColCount() - r.left());
    if (n <= 0 || r.left() < 0)
        return;
    for (int k = r.left(); k + n < ColCount(); ++k)
        copyLine(*this, false, k + n, k);
    setColCount(ColCount() - n);
    finish(0, -n);
}

void TJDataGrid::clearAll()
{
    for (int r = 0; r < RowCount(); ++r)
        emptyLine(*this, true, r);
    finish(0, 0);
}

QString TJDataGrid::selectedText() const
{
    const QRect r = range();
    QString text;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        QStringList fields;
        for (int col = r.left(); col <= r.right(); ++col)
            fields << cell(col, row);
        // Fields are joined by tabs and every row ends in a carriage return, the last one too;
        // pasteText() drops that final one, so it adds no extra line.
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\r');
    }
    return text;
}

void TJDataGrid::copyCells()
{
    // With two or more components selected on the canvas, copying cells leaves the clipboard
    // alone.
    if (Selection && Selection->selectedNames.size() >= 2)
        return;
    QGuiApplication::clipboard()->setText(selectedText());
}

void TJDataGrid::clearSelectedCells()
{
    const QRect r = range();
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            setCell(col, row, QString());
    finish(0, 0);
}

void TJDataGrid::cutCells()
{
    if (Selection && Selection->selectedNames.size() >= 2)
        return;
    // Copying must come before clearing, or the clipboard would receive empty cells.
    copyCells();
    clearSelectedCells();
    finish(0, 0);
}

// Writes tab-separated fields in carriage-return-separated lines, starting at the focus cell. With
// the focus at column 1, row 2, "a\tb\rc\td\r" puts a and b in row 2 and c and d in row 3. The
// grid does not grow, and saving is left to the caller.
void TJDataGrid::pasteText(QString text)
{
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    else if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    const QPoint f = focusCell();
    const int lines = TFormFunction::fieldCount(text, QLatin1Char('\r'));
    for (int i = 0; i < lines; ++i) {
        // nthField() counts from 1 while the loops and cells count from 0, hence the + 1 here and
        // below.
        const QString line = TFormFunction::nthField(text, QLatin1Char('\r'), i + 1);
        const int fields = TFormFunction::fieldCount(line, QLatin1Char('\t'));
        for (int j = 0; j < fields; ++j)
            setCell(f.x() + j, f.y() + i, TFormFunction::nthField(line, QLatin1Char('\t'), j + 1));
    }
}

void TJDataGrid::pasteCells()
{
    pasteText(QGuiApplication::clipboard()->text());
    finish(0, 0);
}

void TJDataGrid::selectAllCells()
{
    anchor = QPoint(0, 1);
    current = QPoint(ColCount() - 1, RowCount() - 1);
    showRange();
}

void TJDataGrid::clearSelection()
{
    // Negative corners mean that no range is set; select() and the two delete commands test for
    // this.
    anchor = current = QPoint(-1, -1);
    grid->clearSelection();
}

void TJDataGrid::showRange()
{
    select(range());
}

// Only draws the highlight. The range that the commands use is held by anchor and current, so a
// caller may show whole columns while the corners still say otherwise.
void TJDataGrid::select(const QRect& cells)
{
    grid->clearSelection();
    if (cells.left() < 0 || cells.top() < 0 || cells.isEmpty())
        return;
    grid->setRangeSelected(QTableWidgetSelectionRange(cells.top(), cells.left(), cells.bottom(), cells.right()), true);
}

QPoint TJDataGrid::cellAt(QPoint at) const
{
    return QPoint(TFormFunction::gridColAt(grid, at.x()), TFormFunction::gridRowAt(grid, at.y()));
}

// The range to show during a drag when there is a fixed row. A drag begun in the data never
// reaches row 0: from (2,3) to (0,0) it covers columns 0 to 2, rows 1 to 3. One begun in the fixed
// row takes whole columns: with 5 rows, (1,0) to (3,2) covers columns 1 to 3, rows 1 to 4.
QRect TJDataGrid::mouseRange() const
{
    const int left = std::min(anchor.x(), current.x()), right = std::max(anchor.x(), current.x());
    if (m_fixedRows == 0)
        return range();
    if (anchor.y() >= 1) {
        const QPoint to(current.x(), std::max(1, current.y()));
        return QRect(QPoint(left, std::min(anchor.y(), to.y())), QPoint(right, std::max(anchor.y(), to.y())));
    }
    return QRect(QPoint(left, 1), QPoint(right, RowCount() - 1));
}

void TJDataGrid::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at)
{
    if (!Selection)
        return;
    const bool withShift = shift & Qt::ShiftModifier;
    // Shift with something other than this grid alone selected concerns the canvas selection, not
    // cells, so this case comes first and returns.
    if (withShift && !Selection->selectedNames.isEmpty() &&
        (Selection->selectedNames.size() > 1 || Selection->selectedNames.first() != Name())) {
        if (!Selection->selectedNames.contains(Name())) {
            Selection->selectedNames.append(Name());
            // The names, tops and lefts are parallel lists, so each added name needs an entry in
            // all three.
            Selection->selectedTops.append(QString::number(Top()));
            Selection->selectedLefts.append(QString::number(Left()));
            // At the second component the single selection's grips give way to a frame, which the
            // first component needs as well as this one.
            if (Selection->selectedNames.size() == 2) {
                canvasservices::freeSelectGrips();
                canvasservices::addMultiSelectFrame(Selection->selectedNames[0]);
            }
            canvasservices::addMultiSelectFrame(Name());
            OpenPage->showPropertyPanel();
        }
        // The current tab keeps its own copy of the selection, one name per line.
        if (OpenPage->currentTab >= 0 && OpenPage->currentTab < OpenPage->tabSelections.size())
            OpenPage->tabSelections[OpenPage->currentTab] = Selection->selectedNames.join(QLatin1Char('\n'));
        return;
    }
    if (withShift && button == Qt::LeftButton) {
        // Shift with the left button keeps the anchor and moves only the other corner, which
        // extends the earlier range.
        current = cellAt(at);
        // An anchor in the fixed row stands for whole columns, so the corners are rewritten to run
        // from row 1 to the last row.
        if (m_fixedRows == 1 && anchor.y() == 0) {
            anchor.setY(1);
            current.setY(RowCount() - 1);
        }
        select(mouseRange());
    } else if (button == Qt::LeftButton) {
        if (Selection->selectedNames.isEmpty() || Selection->selectedNames.first() != Name())
            Selection->selectComponent(this);
        selecting = true;
        anchor = current = cellAt(at);
        // A negative index from cellAt() is raised to 0 before it becomes the current cell.
        setFocusCell(std::max(0, anchor.x()), std::max(0, anchor.y()));
        // Shows the whole column but leaves the anchor in row 0, so that mouseRange() treats a
        // following drag as one over columns.
        if (m_fixedRows == 1 && anchor.y() == 0)
            select(QRect(QPoint(anchor.x(), 1), QPoint(anchor.x(), RowCount() - 1)));
    } else if (button == Qt::RightButton) {
        // The grid is selected before the popup opens. The corners are not set here, so a right
        // click does not start a new cell range.
        Selection->selectComponent(this);
        canvasservices::openPopupMenuPageEdit(QStringLiteral("component"));
    }
}

void TJDataGrid::mouseMove(QPoint at)
{
    if (!Selection)
        return;
    if (Selection->selectedNames.size() >= 2) {
        // Ends a cell drag when several components are selected and gives the keyboard focus to
        // the canvas.
        selecting = false;
        OpenPage->focusCanvas();
        return;
    }
    if (!selecting)
        return;
    current = cellAt(at);
    select(mouseRange());
}

void TJDataGrid::mouseUp(Qt::MouseButton button, QPoint at)
{
    if (!Selection)
        return;
    if (Selection->selectedNames.size() >= 2) {
        OpenPage->focusCanvas();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    current = cellAt(at);
    if (current != anchor && selecting) {
        select(mouseRange());
        // After a drag over columns the corners are moved from the fixed row to the data, because
        // the commands read range() and not mouseRange(). It comes after select(), since
        // mouseRange() needs the anchor still in row 0.
        if (m_fixedRows == 1 && anchor.y() == 0) {
            anchor.setY(1);
            current.setY(RowCount() - 1);
        }
    }
    selecting = false;
}

// Returns true when the key is used up and QTableWidget must not see it. Ctrl+A and Delete do
// their work and still return false, while cut, copy and paste return true.
bool TJDataGrid::keyDown(int key, Qt::KeyboardModifiers shift)
{
    if (!Selection)
        return false;
    if (Selection->selectedNames.size() >= 2) {
        OpenPage->focusCanvas();
        return true;
    }
    // Modifier and arrow keys alone change nothing, so they do not mark the page as modified.
    static const int quiet[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                Qt::Key_Down};
    if (std::find(std::begin(quiet), std::end(quiet), key) == std::end(quiet))
        OpenPage->markModified();
    const bool ctrl = shift & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_A)
        selectAllCells();
    else if (key == Qt::Key_Delete)
        clearSelectedCells();
    // While a cell is edited in place its editor gets the keys.
    if (const auto* editor = grid->viewport()->findChild<QLineEdit*>(); editor && editor->isVisible())
        return false;
    if (ctrl && key == Qt::Key_X) {
        cutCells();
        return true;
    }
    if (ctrl && key == Qt::Key_C) {
        copyCells();
        return true;
    }
    if (ctrl && key == Qt::Key_V) {
        pasteCells();
        return true;
    }
    return false;
}

// Finds the border nearest to the point, within reach, and records its index with the pointer
// position and size at that moment. Columns are tried first, so where both kinds are in reach the
// column wins. When no border is found, the index stays negative.
TJDataGrid::Sizing TJDataGrid::sizingAt(QPoint at) const
{
    Sizing found;
    if (RowCount() == 0 || ColCount() == 0)
        return found;
    // Column borders in the top row: the fixed row, or the title row without one.
    if (at.y() >= grid->rowViewportPosition(0) && at.y() < grid->rowViewportPosition(0) + grid->rowHeight(0)) {
        // Starting one above the reach makes the strict comparison accept distances 0 to 3. With
        // columns 64 wide and no scrolling, x = 66 is 2 from the border at 64 and takes column 0;
        // at equal distance the earlier column is kept.
        int best = kSizingReach + 1;
        for (int c = 0; c < ColCount(); ++c) {
            const int distance = std::abs(at.x() - (grid->columnViewportPosition(c) + grid->columnWidth(c)));
            if (distance < best) {
                best = distance;
                found = Sizing{true, c, at.x(), grid->columnWidth(c)};
            }
        }
        if (found.index >= 0)
            return found;
    }
    // Row borders at the left edge; the fixed row keeps its height.
    if (at.x() >= 0 && at.x() < kRowSizingStrip) {
        int best = kSizingReach + 1;
        for (int r = m_fixedRows; r < RowCount(); ++r) {
            const int distance = std::abs(at.y() - (grid->rowViewportPosition(r) + grid->rowHeight(r)));
            if (distance < best) {
                best = distance;
                found = Sizing{false, r, at.y(), grid->rowHeight(r)};
            }
        }
    }
    return found;
}

// Runs a border drag from press to release. Returning true keeps the event from both the cell
// handlers and the table, so sizing never starts a cell selection.
bool TJDataGrid::sizingMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    if (type == QEvent::MouseButtonPress) {
        if (button != Qt::LeftButton || (Selection && Selection->selectedNames.size() >= 2))
            return false;
        const Sizing found = sizingAt(at);
        if (found.index < 0)
            return false;
        m_sizing = found;
        if (Selection && (Selection->selectedNames.isEmpty() || Selection->selectedNames.first() != Name()))
            Selection->selectComponent(this);
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (m_sizing.index < 0) {
            // Without a button down the cursor shows whether a press here would size, and in which
            // direction; false still lets the table see the move.
            if (buttons == Qt::NoButton) {
                const Sizing hover = sizingAt(at);
                if (hover.index < 0)
                    grid->viewport()->unsetCursor();
                else
                    grid->viewport()->setCursor(hover.columns ? Qt::SplitHCursor : Qt::SplitVCursor);
            }
            return false;
        }
        // The size is always worked out from the start of the drag, so rounding and clamping do
        // not add up: start 64, pressed at 66 and now at 90, gives 64 + 90 - 66 = 88. It never
        // falls below 1.
        const int size = std::max(1, m_sizing.start + (m_sizing.columns ? at.x() : at.y()) - m_sizing.origin);
        if (m_sizing.columns)
            grid->setColumnWidth(m_sizing.index, size);
        else
            grid->setRowHeight(m_sizing.index, size);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && m_sizing.index >= 0) {
        // Releasing another button is swallowed and the drag goes on until the left one is
        // released.
        if (button != Qt::LeftButton)
            return true;
        const int size = m_sizing.columns ? colWidth(m_sizing.index) : rowHeight(m_sizing.index);
        // Compared before the drag state is reset, which wipes the starting size. A press and
        // release without a change of size saves nothing.
        const bool changed = size != m_sizing.start;
        m_sizing = Sizing();
        if (changed)
            finish(0, 0);
        return true;
    }
    return false;
}

bool TJDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == grid && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return keyDown(key->key(), key->modifiers());
    }
    if (watched == grid->viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // Sizing is asked first because its borders lie over cells that would otherwise be
            // selected.
            if (sizingMouse(type, mouse->button(), mouse->buttons(), at))
                return true;
            if (type == QEvent::MouseButtonPress)
                mouseDown(mouse->button(), mouse->modifiers(), at);
            else if (type == QEvent::MouseMove) {
                // Mouse tracking also sends moves with no button down; those serve only the sizing
                // cursor above.
                if (mouse->buttons() != Qt::NoButton)
                    mouseMove(at);
            } else
                mouseUp(mouse->button(), at);
        }
        // The table still gets the event. Double clicks are not handled here at all, so it can
        // start its in-place editing.
        return false;
    }
    // A cell editor: a right click goes to the grid's own handler, which opens the
    // canvas popup for the grid.
    if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            auto* editor = static_cast<QWidget*>(watched);
            // The position is relative to the editor and has to be mapped to the viewport, whose
            // coordinates mouseDown() works in.
            mouseDown(Qt::RightButton, mouse->modifiers(),
                      editor->mapTo(grid->viewport(), mouse->position().toPoint()));
            return true;
        }
    }
    return false;
}

void TJDataGrid::resizeEvent(QResizeEvent* event)
{
    platform::TControl::resizeEvent(event);
    // No layout manages the table, so it is fitted to the control by hand on every resize.
    grid->setGeometry(rect());
}
