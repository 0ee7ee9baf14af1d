/*
 * Changes the row and column sizes of a table and carries out its cell commands: alignment,
 * clipboard, clearing and selecting. A size change runs one way: measure() reads the bands from
 * the cells, a primitive alters some of them, and relayout() applies them to the whole table. The
 * dialog and equalize commands collect the selected rows or columns and call a primitive for each.
 * As every such call may shift the layout, cell sizes are read afresh just before the next one.
 * The size primitives and pasteText() save no undo step; that is left to their callers.
 */
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelRowHeight.h"
#include "components/UnitTable.h"
#include "faces/selection.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QSpinBox>
#include <set>

// Sizes live in the cells; each primitive changes the bands read back from them
// and lays the whole table out again, so lines and bars always sit where the grid says.

void TJTable::growRow(TJCell* cell, int d)
{
    if (!cell || d == 0)
        return;
    // endRow() counts from 1 and the list from 0, so a cell spanning rows 2 to 3 changes rowH[2],
    // the last row it covers. The clamp keeps the index inside the list; an empty list gives r = 0
    // and nothing happens.
    Bands bands = measure();
    const int r = std::min(cell->endRow(), int(bands.rowH.size()));
    if (r < 1)
        return;
    bands.rowH[r - 1] += d;
    relayout(bands);
}

void TJTable::moveColBoundary(TJCell* cell, int d)
{
    if (!cell || d == 0)
        return;
    Bands bands = measure();
    const int c = std::min(cell->endCol(), int(bands.colW.size()));
    if (c < 1)
        return;
    // What this column gains, its right neighbour loses, so the sum stays the same: widths 50 and
    // 60 with d = 10 become 60 and 50. The last column has no neighbour, so there the sum changes
    // by d.
    bands.colW[c - 1] += d;
    if (c < ColCount)
        bands.colW[c] -= d;
    relayout(bands);
}

// Unlike moveColBoundary(), this leaves the next column alone, so the sum of the widths changes by
// d.
void TJTable::growCol(TJCell* cell, int d)
{
    if (!cell || d == 0)
        return;
    Bands bands = measure();
    const int c = std::min(cell->endCol(), int(bands.colW.size()));
    if (c < 1)
        return;
    bands.colW[c - 1] += d;
    relayout(bands);
}

void TJTable::scaleToSize(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    Bands bands = measure();
    const auto scale = [](QList<int>& sizes, const QList<TJCell*>& singles, int oldSize, int newSize) {
        // An old size of 0 would be a divisor of zero below.
        if (oldSize == newSize || oldSize == 0)
            return;
        int spent = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            TJCell* q = singles[i];
            // A band without such a cell keeps its size and adds nothing to spent.
            if (!q)
                continue;
            const int own = sizes[i];
            // The last band takes what rounding left over, so the sum meets the new size: three
            // widths of 100 scaled from 300 to 400 grow by 33, 33 and 400 - 300 - 66 = 34.
            const int d = i + 1 == sizes.size() ? newSize - oldSize - spent
                                                : int(platform::roundHalfEven(double(newSize) * own / oldSize)) - own;
            spent += d;
            sizes[i] += d;
        }
    };
    QList<TJCell*> colSingles, rowSingles;
    for (int c = 1; c <= ColCount; ++c)
        colSingles.append(firstSingleColCell(c));
    for (int r = 1; r <= RowCount; ++r)
        rowSingles.append(firstSingleRowCell(r));
    scale(bands.colW, colSingles, oldWidth, newWidth);
    scale(bands.rowH, rowSingles, oldHeight, newHeight);
    relayout(bands);
}

void TJTable::setBorderWidth(int width)
{
    if (width < 0)
        return;
    // Zero counts as 1, so the border never gets thinner than one.
    if (width == 0)
        width = 1;
    if (width == borderWidth)
        return;
    const int d = width - borderWidth;
    Bands bands = measure();
    // The two outer bands make up for the border: going from 1 to 3 takes 2 from the first and 2
    // from the last. A lone band is both, so it gives up 4.
    for (QList<int>* sizes : {&bands.rowH, &bands.colW})
        if (!sizes->isEmpty()) {
            sizes->first() -= d;
            sizes->last() -= d;
        }
    borderWidth = width;
    relayout(bands);
}

namespace {

// The rows (columns) in which a selected cell starts, ascending, each once.
std::set<int> selectedStarts(const TJTable& t, bool rows)
{
    std::set<int> starts;
    for (TJCell* cell : t.cells())
        if (cell->Selected())
            starts.insert(rows ? cell->Row : cell->Col);
    return starts;
}

} // namespace

void TJTable::editRowHeight()
{
    TFormPropertyTabelRowHeight* dialog = FormPropertyTabelRowHeight;
    if (!dialog || dialog->showModal() < 0 || dialog->dialogResult != QLatin1String("ok"))
        return;
    std::set<int> rows = selectedStarts(*this, true);
    if (rows.empty() && m_current)
        rows.insert(m_current->Row);
    // The primitive takes a difference, not a target, hence the subtraction. Rows for which no
    // single cell is found are passed over.
    for (int r : rows)
        if (TJCell* q = firstSingleRowCell(r))
            growRow(q, dialog->rowHeight - q->Height());
    sizeSteps();
    saveSteps();
}

void TJTable::editColWidth()
{
    TFormPropertyTabelColWidth* dialog = FormPropertyTabelColWidth;
    if (!dialog || dialog->showModal() < 0 || dialog->dialogResult != QLatin1String("ok"))
        return;
    std::set<int> cols = selectedStarts(*this, false);
    if (cols.empty() && m_current)
        cols.insert(m_current->Col);
    // Ascending order matters, since each step also changes the next column. With widths 50, 60,
    // 70 and a target of 80 for the first two, step one gives 80, 30, 70 and step two 80, 80, 20.
    // In the reverse order the second column would end up at 50.
    for (int c : cols)
        if (TJCell* q = firstSingleColCell(c))
            moveColBoundary(q, dialog->colWidth - q->Width());
    sizeSteps();
    saveSteps();
}

void TJTable::equalizeRowHeights()
{
    const std::set<int> rows = selectedStarts(*this, true);
    TJCell* first = rows.empty() ? nullptr : firstSingleRowCell(*rows.begin());
    TJCell* last = rows.empty() ? nullptr : firstSingleRowCell(*rows.rbegin());
    if (rows.size() >= 2 && first && last) {
        const int k = int(rows.size());
        // The span runs from the top of the first row to the bottom of the last, less the lines
        // between. Rows of 20, 30 and 40 with lines of 1 span 92, so f = (92 - 2) / 3 = 30.
        const int f = int(platform::roundHalfEven(
            double(last->Top() + last->Height() - first->Top() - (k - 1) * lineThickness) / k));
        for (int r : rows)
            if (TJCell* q = firstSingleRowCell(r))
                growRow(q, f - q->Height());
    }
    if (Selection)
        Selection->selectComponent(this);
    saveSteps();
}

void TJTable::equalizeColWidths()
{
    const std::set<int> cols = selectedStarts(*this, false);
    TJCell* first = cols.empty() ? nullptr : firstSingleColCell(*cols.begin());
    TJCell* last = cols.empty() ? nullptr : firstSingleColCell(*cols.rbegin());
    if (cols.size() >= 2 && first && last) {
        const int k = int(cols.size());
        // Columns of 40, 60 and 80 with lines of 1 span 182, so f = (182 - 2) / 3 = 60. The loop
        // then goes from 40, 60, 80 to 60, 40, 80 and 60, 60, 60.
        const int f = int(platform::roundHalfEven(
            double(last->Left() + last->Width() - first->Left() - (k - 1) * lineThickness) / k));
        for (int c : cols)
            if (TJCell* q = firstSingleColCell(c))
                moveColBoundary(q, f - q->Width());
    }
    if (Selection)
        Selection->selectComponent(this);
    saveSteps();
}

void TJTable::setSelectedCellsAlign(const QString& align)
{
    if (selectedCellCount() > 0) {
        for (TJCell* cell : cells())
            if (cell->Selected())
                cell->setAlignCell(align);
    } else if (m_current) {
        // With nothing selected, the command applies to the current cell.
        m_current->setAlignCell(align);
    }
    saveSteps();
}

void TJTable::setSelectedCellsValign(const QString& valign)
{
    if (selectedCellCount() > 0) {
        for (TJCell* cell : cells())
            if (cell->Selected())
                cell->setValignCell(valign);
    } else if (m_current) {
        m_current->setValignCell(valign);
    }
    saveSteps();
}

// Rows end in a carriage return and fields are parted by tabs, the form pasteText() reads back.
// The block reaches from the first to the last selected cell in the order of cells(); without a
// selection it is the current cell alone.
QString TJTable::cellsClipboardText() const
{
    TJCell* firstSel = nullptr;
    TJCell* lastSel = nullptr;
    for (TJCell* cell : cells())
        if (cell->Selected()) {
            if (!firstSel)
                firstSel = cell;
            lastSel = cell;
        }
    if (!firstSel)
        firstSel = lastSel = m_current;
    if (!firstSel)
        return QStringLiteral("\r");
    QString text;
    for (int r = firstSel->Row; r <= lastSel->Row; ++r) {
        QStringList row;
        for (int c = firstSel->Col; c <= lastSel->Col; ++c) {
            TJCell* cell = getCell(r, c);
            // A position without a cell still gives an empty field, so later fields stay in their
            // columns.
            row.append(cell ? cell->text() : QString());
        }
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\r');
    }
    return text;
}

void TJTable::copyCells()
{
    QGuiApplication::clipboard()->setText(cellsClipboardText());
}

void TJTable::cutCells()
{
    // The copy has to come first, as clearing empties the texts it reads.
    copyCells();
    clearSelectedCells();
    saveSteps();
}

void TJTable::pasteText(QString text)
{
    // The closing line end must go: "a\rb\r" would otherwise split into three lines, and the empty
    // third would blank the cell below.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const int startRow = m_current ? m_current->Row : 1;
    const int startCol = m_current ? m_current->Col : 1;
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        // Fields that fall outside the grid find no cell and are dropped; the table does not grow.
        for (int j = 0; j < fields.size(); ++j)
            if (TJCell* cell = getCell(startRow + i, startCol + j))
                cell->setText(TFormFunction::trimmed(fields[j]));
    }
}

void TJTable::pasteCells()
{
    pasteText(QGuiApplication::clipboard()->text());
    saveSteps();
}

void TJTable::clearSelectedCells()
{
    for (TJCell* cell : cells())
        if (cell->Selected())
            cell->setText(QString());
    saveSteps();
}

void TJTable::clearAllCells()
{
    for (TJCell* cell : cells())
        cell->setText(QString());
    saveSteps();
}

void TJTable::selectAllCells()
{
    for (TJCell* cell : cells())
        cell->setSelected(true);
}
