/*
 * Builds and edits a grid of container cells divided by thin lines and stores its measures in the
 * page document. Cells and lines are components found again by names made from the grid's name and
 * their 1-based position, so an edit must keep widget names, Row and Col numbers and the parent
 * names in the document in step. buildGrid creates the parts, then a load sets the stored row
 * heights. A press on a cell makes it current, and the insert and delete operations start from it:
 * they shift parts, resize the grid, change the count and end in finish.
 */
#include "components/UnitListTable.h"
#include "components/UnitDialogBase.h"
#include "components/UnitList.h"
#include "components/componentsupport.h"
#include "components/partcap.h"
#include "faces/openpage.h"
#include "platform/rounding.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QMouseEvent>

using platform::XmlNode;

namespace {

using componentsupport::half;

using componentsupport::kNewRowHeight;
// The value holds blue in its high byte and red in its low byte, so the web colour appears with
// its bytes reversed.
constexpr platform::TColor kGridLineColor = 0xE5E2E3; // #E3E2E5

} // namespace

TJListTableLineH::TJListTableLineH(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(kGridLineColor);
    setHeight(1);
}

TJListTableLineV::TJListTableLineV(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(kGridLineColor);
    setWidth(1);
}

TJListTableCell::TJListTableCell(platform::Owner* owner, QWidget* parent) : platform::TPanel(owner, parent)
{
    setColor(platform::clWhite);
}

// The owner is kept in partOwner because the parts are looked up there by name, while the grid
// itself is their parent widget.
TJListTable::TJListTable(platform::Owner* owner, QWidget* parent) : TPanelBase(owner, parent), partOwner(owner)
{
    setColor(platform::clWhite);
    setLineColor(kGridLineColor);
    // Columns and separators follow a new size at once, as a rebuilt grid lays them out.
    OnResize = [this] {
        onResizeSelf();
        // Columns are evened out on each resize, so a column width set elsewhere lasts only until
        // the next one.
        layoutCells();
    };
}

QString TJListTable::cellName(int r, int c) const
{
    // Row 2, column 3 of Grid1 gives Grid1_cell_2_3; the underscore between the numbers keeps (1,
    // 12) and (11, 2) apart. Document entries inside a cell name it as their parent by this text,
    // so a changed pattern would cut stored contents off from their cells.
    return Name() + QStringLiteral("_cell_") + QString::number(r) + QLatin1Char('_') + QString::number(c);
}

TJListTableCell* TJListTable::getCell(int r, int c) const
{
    // The name starts with the grid's present Name(), so cells are found only while they carry
    // that same prefix. Callers must expect nullptr for a position without a cell.
    return partOwner ? qobject_cast<TJListTableCell*>(partOwner->findComponent(cellName(r, c))) : nullptr;
}

TJListTableLineH* TJListTable::getRowSeparator(int r) const
{
    return partOwner ? qobject_cast<TJListTableLineH*>(
                           partOwner->findComponent(Name() + QStringLiteral("_LineH_") + QString::number(r)))
                     : nullptr;
}

TJListTableLineV* TJListTable::getColumnSeparator(int c) const
{
    return partOwner ? qobject_cast<TJListTableLineV*>(
                           partOwner->findComponent(Name() + QStringLiteral("_LineV_") + QString::number(c)))
                     : nullptr;
}

// The name for (r, c) must be free, or later lookups could find the wrong cell. Mind the argument
// order: height, width, top, left here, but left, top, width, height in setBounds.
TJListTableCell* TJListTable::createCell(int r, int c, int height, int width, int top, int left)
{
    auto* cell = new TJListTableCell(partOwner, this);
    cell->setName(cellName(r, c));
    cell->setCaption(QString());
    cell->setColor(Color());
    cell->Row = r;
    cell->Col = c;
    cell->setBounds(left, top, width, height);
    // Mouse events of the cell reach the grid through this filter; without it no cell would ever
    // become current.
    cell->installEventFilter(this);
    cell->setAcceptDrops(true); // palette items are dropped into a cell
    // Qt does not show a child added to an already visible parent by itself, as happens when a row
    // or column is inserted.
    cell->show();
    return cell;
}

TJListTableLineH* TJListTable::createRowSeparator(int r, int top)
{
    auto* line = new TJListTableLineH(partOwner, this);
    line->setName(Name() + QStringLiteral("_LineH_") + QString::number(r));
    line->setCaption(QString());
    line->Row = r;
    line->setBounds(separatorSize, top, Width() - 2 * separatorSize, separatorSize);
    line->show();
    return line;
}

TJListTableLineV* TJListTable::createColumnSeparator(int c, int left)
{
    auto* line = new TJListTableLineV(partOwner, this);
    line->setName(Name() + QStringLiteral("_LineV_") + QString::number(c));
    line->setCaption(QString());
    line->Col = c;
    // One line spans all rows, so it depends on the grid's height and layoutCells has to stretch
    // it after a row is added or removed.
    line->setBounds(left, separatorSize, separatorSize, Height() - 2 * separatorSize);
    line->show();
    return line;
}

// Needs RowCount, ColCount, the name and the size set beforehand. It deletes nothing, so it
// expects no cells from an earlier build; counts that are not positive or do not fit leave the
// grid empty.
void TJListTable::buildGrid()
{
    const int R = RowCount, C = ColCount, s = separatorSize, W = Width(), H = Height();
    if (R <= 0 || C <= 0 || !partcap::fits(R, C))
        return;
    const int h = half(H - 2 * s - (R - 1) * s, R);
    const int w = half(W - 2 * s - (C - 1) * s, C);
    for (int r = 1; r <= R; ++r) {
        TJListTableCell* last = nullptr;
        for (int c = 1; c <= C; ++c) {
            const int left = c * s + (c - 1) * w, top = r * s + (r - 1) * h;
            // The last row and column take what is left up to the border, which absorbs the
            // rounding of h and w. With w = 32 and s = 1, column 3 starts at 3 + 64 = 67 and, as
            // the last one in a width of 100, gets 100 - 1 - 67 = 32.
            last = createCell(r, c, r == R ? H - s - top : h, c == C ? W - s - left : w, top, left);
            // Column lines are made during the first row only, since each serves all rows; the
            // last column has none.
            if (r == 1 && c < C)
                createColumnSeparator(c, last->Left() + last->Width());
        }
        if (r < R)
            createRowSeparator(r, last->Top() + last->Height());
    }
}

// Gives all columns the same width and leaves the tops and heights of cells alone, so row heights
// survive a resize.
void TJListTable::layoutCells()
{
    if (ColCount <= 0)
        return;
    const int W = Width(), H = Height(), s = separatorSize;
    // Whole-number division: a width of 100 with 3 columns gives a step of 33, cells 32 wide and,
    // with a separator of 1, lefts of 1, 34 and 67. A width of 101 gives the same cells, and the
    // spare pixel stays at the right.
    const int step = W / ColCount;
    for (int r = 1; r <= RowCount; ++r) {
        int x = 1;
        for (int c = 1; c <= ColCount; ++c) {
            TJListTableCell* cell = getCell(r, c);
            if (cell) {
                cell->setBounds(x, cell->Top(), step - 1, cell->Height());
                x = cell->Left() + cell->Width() + s;
            }
            if (r == 1 && c < ColCount)
                if (TJListTableLineV* line = getColumnSeparator(c)) {
                    // The height is set even when the cell is missing; only the position needs the
                    // cell.
                    line->setHeight(H - 2 * s);
                    if (cell)
                        line->setLeft(cell->Left() + cell->Width());
                }
        }
    }
    for (int r = 1; r < RowCount; ++r)
        if (TJListTableLineH* line = getRowSeparator(r))
            line->setWidth(W - 2 * s);
}

// Applies stored row heights to cells that already exist, so buildGrid has to run first. Stored
// widths are not read, and rows or columns beyond the built grid are skipped.
void TJListTable::readRows(platform::XmlDocument& document, const QString& storedName)
{
    const XmlNode table = cellparts::storedTable(document, storedName);
    if (table.isNull())
        return;
    QList<XmlNode> rows;
    for (const XmlNode& n : table.children())
        if (n.nodeName() == QLatin1String("tr"))
            rows.append(n);
    // Rows are stacked from the top: heights of 40 and 50 with 1-pixel lines put row 1 at 1, its
    // line at 41 and row 2 at 42.
    int y = 1;
    TJListTableCell* lastFound = nullptr;
    for (int i = 1; i <= rows.size(); ++i) {
        const XmlNode& tr = rows[i - 1];
        const int height = TFormFunction::toInteger(tr.attribute(QStringLiteral("height")));
        const int tds = tr.childCount();
        for (int j = 1; j <= tds; ++j)
            if (TJListTableCell* cell = getCell(i, j)) {
                cell->setBounds(cell->Left(), y, cell->Width(), height);
                lastFound = cell;
            }
        if (i < rows.size())
            if (TJListTableLineH* line = getRowSeparator(i); line && lastFound) {
                line->setTop(lastFound->Top() + lastFound->Height());
                // The next row starts below the line, so y moves on only where a line was found.
                y = line->Top() + line->Height();
            }
    }
}

void TJListTable::loadFromPageXml(const QString& gridName)
{
    if (OpenPage && OpenPage->XMLDocumentPage)
        readRows(*OpenPage->XMLDocumentPage, gridName);
}

// storedName is the grid's name in the linked document, while the cells are still looked up under
// this grid's own Name(); the two may differ.
void TJListTable::loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& storedName)
{
    Q_UNUSED(frameForm);
    if (platform::XmlDocument* doc = cellparts::linkedPage(pageId))
        readRows(*doc, storedName);
}

// Writes the counts and a fresh table from the live cells, so names and counts must already be
// final when it runs.
void TJListTable::writeTableXml()
{
    silently(false, [&] {
        if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
            return false;
        // The tag is spelled "componet" in the document, and the lookup depends on that spelling.
        XmlNode entry =
            OpenPage->XMLDocumentPage->documentElement().child(QStringLiteral("componet")).child(Name());
        entry.child(QStringLiteral("rowCount")).setText(QString::number(RowCount));
        entry.child(QStringLiteral("colCount")).setText(QString::number(ColCount));
        XmlNode table = entry.child(QStringLiteral("table"));
        // Old rows go first, otherwise each save would append another set of them.
        table.removeAllChildren();
        for (int r = 1; r <= RowCount; ++r) {
            XmlNode tr = table.addChild(QStringLiteral("tr"));
            // The cell in column 1 stands for the height of the whole row.
            if (TJListTableCell* first = getCell(r, 1))
                tr.setAttribute(QStringLiteral("height"), QString::number(first->Height()));
            for (int c = 1; c <= ColCount; ++c) {
                // A td is added even for a missing cell, because readRows takes the number of
                // columns from the children of the tr.
                XmlNode td = tr.addChild(QStringLiteral("td"));
                if (TJListTableCell* cell = getCell(r, c))
                    td.setAttribute(QStringLiteral("width"), QString::number(cell->Width()));
            }
        }
        return true;
    });
}

// Cells copy the grid's colour when they are created, so a later change of it reaches them only
// through this call.
void TJListTable::applyCellColors()
{
    for (int r = 1; r <= RowCount; ++r)
        for (int c = 1; c <= ColCount; ++c)
            if (TJListTableCell* cell = getCell(r, c))
                cell->setColor(Color());
}

// ---- mouse ----

bool TJListTable::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* cell = qobject_cast<TJListTableCell*>(watched);
    if (!cell ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return TPanelBase::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress)
        cellMouseDown(cell, mouse);
    else if (type == QEvent::MouseMove)
        cellMouseMove(cell, mouse);
    else
        cellMouseUp(cell, mouse);
    // The event stops here, and the cell's own mouse handlers do not run for it.
    return true;
}

void TJListTable::cellMouseDown(QWidget* sender, QMouseEvent* event)
{
    // Set before the shared handler, which may open the popup menu, because the row and column
    // operations act on this cell.
    m_current = qobject_cast<TJListTableCell*>(sender);
    cellparts::cellMouseDown(this, sender, event, QStringLiteral("listTableCell"));
}

void TJListTable::cellMouseUp(QWidget* sender, QMouseEvent* event)
{
    cellparts::cellMouseUp(sender, event);
}

void TJListTable::cellMouseMove(QWidget* sender, QMouseEvent* event)
{
    // The position is relative to the cell under the event, not to the grid, so the cell is passed
    // along with it.
    containermouse::moveBand(sender, event->position().toPoint(), event->modifiers());
}

// ---- row and column operations ----

void TJListTable::renameCellParent(const QString& oldName, const QString& newName)
{
    cellparts::renameParent(oldName, newName);
}

void TJListTable::collectDescendants(const QString& name)
{
    // Appends to the names already held; deleteCellNodes is what empties the list.
    descendantNames.append(cellparts::collectDescendants(name));
}

void TJListTable::deleteCellNodes(const QString& name)
{
    descendantNames.clear();
    cellparts::removeWithDescendants(name);
}

// Moves a cell to a new number and shifts it by (dx, dy). The target name must be free, so callers
// begin at the end towards which the cells move.
void TJListTable::renumberCell(int r, int c, int r2, int c2, int dx, int dy)
{
    TJListTableCell* cell = getCell(r, c);
    if (!cell)
        return;
    cell->setName(cellName(r2, c2));
    cell->Row = r2;
    cell->Col = c2;
    cell->setCaption(QString());
    cell->setBounds(cell->Left() + dx, cell->Top() + dy, cell->Width(), cell->Height());
    // Only direct children name the cell as parent; deeper parts name their own container, whose
    // name does not change.
    renameCellParent(cellName(r, c), cellName(r2, c2));
}

// Shifts rows j and below down by one and fills the gap with a new row. For j beyond the last row
// nothing happens, and insertRowBelow adds the row itself.
void TJListTable::insertRow(int j)
{
    const int s = separatorSize, dy = s + kNewRowHeight;
    // Runs from the bottom up so that the number m + 1 is free: inserting at 2 of 3 rows turns 3
    // into 4 before 2 becomes 3.
    for (int m = RowCount; m >= j; --m) {
        int firstTop = 0;
        for (int c = ColCount; c >= 1; --c) {
            TJListTableCell* cell = getCell(m, c);
            if (!cell)
                continue;
            // Read before renumberCell moves the cell, since the new cell takes over the old
            // place.
            const int left = cell->Left(), top = cell->Top(), width = cell->Width();
            renumberCell(m, c, m + 1, c, 0, dy);
            if (m == j)
                createCell(j, c, kNewRowHeight, width, top, left);
            if (c == 1)
                firstTop = top;
        }
        // The last row has no line, so the lookup finds nothing for it.
        if (TJListTableLineH* line = getRowSeparator(m)) {
            line->setName(Name() + QStringLiteral("_LineH_") + QString::number(m + 1));
            line->Row = m + 1;
            line->setTop(line->Top() + dy);
        }
        // Must follow the renaming above, which frees the name of line j.
        if (m == j)
            createRowSeparator(j, firstTop + kNewRowHeight);
    }
}

void TJListTable::insertRowAbove()
{
    if (!m_current)
        return;
    // The current cell moves down with its row, so it stays current under a Row one higher.
    insertRow(m_current->Row);
    setHeight(Height() + separatorSize + kNewRowHeight);
    // Raised only after insertRow, whose loop starts at the old last row, and before finish, which
    // lays out and stores by the new count.
    ++RowCount;
    finish();
}

void TJListTable::insertRowBelow()
{
    if (!m_current)
        return;
    const int k = m_current->Row, s = separatorSize;
    insertRow(k + 1);
    // RowCount still holds the old value here, so this means the current row is the last one. It
    // had no line below it and now needs one.
    if (k == RowCount) {
        int bottom = 0;
        for (int c = ColCount; c >= 1; --c) {
            TJListTableCell* cell = getCell(k, c);
            if (!cell)
                continue;
            bottom = cell->Top() + cell->Height();
            createCell(k + 1, c, kNewRowHeight, cell->Width(), bottom + s, cell->Left());
        }
        if (TJListTableCell* first = getCell(k, 1))
            bottom = first->Top() + first->Height();
        createRowSeparator(k, bottom);
    }
    setHeight(Height() + s + kNewRowHeight);
    ++RowCount;
    finish();
}

// Mirrors insertRow for columns, but the new column takes the width of the current cell, so
// m_current must not be null.
void TJListTable::insertCol(int j)
{
    const int s = separatorSize, w = m_current->Width(), dx = w + s;
    for (int m = ColCount; m >= j; --m) {
        int firstLeft = 0;
        for (int r = RowCount; r >= 1; --r) {
            TJListTableCell* cell = getCell(r, m);
            if (!cell)
                continue;
            const int left = cell->Left(), top = cell->Top(), height = cell->Height();
            renumberCell(r, m, r, m + 1, dx, 0);
            if (m == j)
                createCell(r, j, height, w, top, left);
            if (r == 1)
                firstLeft = left;
        }
        if (TJListTableLineV* line = getColumnSeparator(m)) {
            line->setName(Name() + QStringLiteral("_LineV_") + QString::number(m + 1));
            line->Col = m + 1;
            line->setLeft(line->Left() + dx);
        }
        if (m == j)
            createColumnSeparator(j, firstLeft + w);
    }
}

void TJListTable::insertColLeft()
{
    if (!m_current)
        return;
    const int w = m_current->Width();
    insertCol(m_current->Col);
    setWidth(Width() + w + separatorSize);
    ++ColCount;
    finish();
}

void TJListTable::insertColRight()
{
    if (!m_current)
        return;
    const int k = m_current->Col, w = m_current->Width(), s = separatorSize;
    insertCol(k + 1);
    // As with rows, insertCol does nothing past the last column, so the cells and the line are
    // added here.
    if (k == ColCount) {
        for (int r = RowCount; r >= 1; --r)
            if (TJListTableCell* cell = getCell(r, k))
                createCell(r, k + 1, cell->Height(), w, cell->Top(), cell->Left() + w + s);
        if (TJListTableCell* first = getCell(1, k))
            createColumnSeparator(k, first->Left() + w);
    }
    setWidth(Width() + w + s);
    ++ColCount;
    finish();
}

void TJListTable::deleteRow()
{
    if (!m_current)
        return;
    // Taken beforehand, because the current cell is itself deleted with its row.
    const int k = m_current->Row, h = m_current->Height(), s = separatorSize, R = RowCount;
    for (int c = ColCount; c >= 1; --c)
        if (TJListTableCell* cell = getCell(k, c)) {
            // Removes the document entries of the cell's contents; deleting the cell then destroys
            // its child widgets.
            deleteCellNodes(cellName(k, c));
            delete cell;
        }
    delete getRowSeparator(k);
    // The last row has no line of its own, so the one above it goes, which would otherwise end up
    // at the lower border.
    if (k == R)
        delete getRowSeparator(k - 1);
    // Runs upwards because row k is already free: deleting row 2 of 4 with a height of 40 and a
    // line of 1 turns rows 3 and 4 into 2 and 3, each 41 higher.
    for (int m = k + 1; m <= R; ++m) {
        for (int c = 1; c <= ColCount; ++c)
            renumberCell(m, c, m - 1, c, 0, -(h + s));
        if (TJListTableLineH* line = getRowSeparator(m)) {
            line->setName(Name() + QStringLiteral("_LineH_") + QString::number(m - 1));
            line->Row = m - 1;
            line->setTop(line->Top() - h - s);
        }
    }
    setHeight(Height() - h - s);
    --RowCount;
    // There is no current cell afterwards, so further row or column operations do nothing until a
    // cell is pressed or set.
    m_current = nullptr;
    finish();
}

void TJListTable::deleteCol()
{
    if (!m_current)
        return;
    // The grid narrows by this width and one separator; finish then shares the remaining width
    // evenly among the columns left.
    const int k = m_current->Col, w = m_current->Width(), s = separatorSize, C = ColCount;
    for (int r = RowCount; r >= 1; --r)
        if (TJListTableCell* cell = getCell(r, k)) {
            deleteCellNodes(cellName(r, k));
            delete cell;
        }
    delete getColumnSeparator(k);
    if (k == C)
        delete getColumnSeparator(k - 1);
    for (int m = k + 1; m <= C; ++m) {
        for (int r = 1; r <= RowCount; ++r)
            renumberCell(r, m, r, m - 1, -(w + s), 0);
        if (TJListTableLineV* line = getColumnSeparator(m)) {
            line->setName(Name() + QStringLiteral("_LineV_") + QString::number(m - 1));
            line->Col = m - 1;
            line->setLeft(line->Left() - w - s);
        }
    }
    setWidth(Width() - w - s);
    --ColCount;
    m_current = nullptr;
    finish();
}

// The order matters: layoutCells settles the widths that writeTableXml stores, and finishEdit
// saves the undo snapshot, which must already contain the new table.
void TJListTable::finish()
{
    layoutCells();
    writeTableXml();
    cellparts::finishEdit(this);
}
