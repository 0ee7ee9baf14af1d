/*
 * Keeps the table's grid: finds cells and lines by name, builds or reads a grid, writes it back,
 * and converts between cell bounds and row and column sizes. Rows and columns count from 1, and a
 * merged cell exists only at its top left slot, so lookups of the other slots it covers give null.
 * buildGrid and readGrid make the borders, then the cells with their bounds and editors, and call
 * rebuildLines last because lines are derived from placed cells. To change sizes, measure reads
 * the bands from the cells and relayout places everything from them. RowCount and ColCount bound
 * nearly every loop here, so they must be right before cells are queried.
 */
#include "components/UnitTable.h"
#include "components/partcap.h"
#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/rounding.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QHash>
#include <climits>
#include <vector>

using platform::XmlNode;

namespace {

int rounded(double v)
{
    return int(platform::roundHalfEven(v));
}

// A number attribute of a stored row or cell; one that is no whole number takes the
// default, so one damaged value does not cost the rest of the table.
int numberOr(const XmlNode& node, const char* attribute, int fallback)
{
    // The fallback is used when the conversion reports failure, so a partly set value is never
    // returned.
    int value = 0;
    return TFormFunction::strToInt(node.attribute(QLatin1String(attribute)), value) ? value : fallback;
}

// Stored positions and sizes held to what a widget can take, so that sums of them
// cannot overflow.
constexpr int kMaxExtent = 1000000;

int extentOr(const XmlNode& node, const char* attribute)
{
    // Negative values become 0 and larger ones stop at the limit: -5 gives 0 and 2000000 gives
    // 1000000.
    return std::clamp(numberOr(node, attribute, 0), 0, kMaxExtent);
}

} // namespace

// The name is the index by which cells are found; for a table named T, row 2 and column 3 give
// T_cell_2_3. The arguments are filled in before the table's name is put in front, so a percent
// sign in that name is left alone.
QString TJTable::cellName(int r, int c) const
{
    return Name() + QStringLiteral("_cell_%1_%2").arg(r).arg(c);
}

// Null means no owner, no such component, a component of another type, or a slot covered by a
// merged cell that starts elsewhere.
TJCell* TJTable::getCell(int r, int c) const
{
    return owner ? qobject_cast<TJCell*>(owner->findComponent(cellName(r, c))) : nullptr;
}

// The row is the one above the gutter, so the line below row 2 is found under row 2.
TLine* TJTable::getDownLine(int r, int c) const
{
    return owner ? qobject_cast<TLine*>(owner->findComponent(Name() + QStringLiteral("_downLine_%1_%2").arg(r).arg(c)))
                 : nullptr;
}

// The column is the one left of the gutter.
TLine* TJTable::getRightLine(int r, int c) const
{
    return owner
               ? qobject_cast<TLine*>(owner->findComponent(Name() + QStringLiteral("_rightLine_%1_%2").arg(r).arg(c)))
               : nullptr;
}

// Looks up every slot by name, which makes one call cost RowCount x ColCount lookups; keep the
// list rather than calling this inside a loop over cells.
QList<TJCell*> TJTable::cells() const
{
    QList<TJCell*> list;
    for (int r = 1; r <= RowCount; ++r)
        for (int c = 1; c <= ColCount; ++c)
            if (TJCell* cell = getCell(r, c))
                list.append(cell);
    return list;
}

// Searches up and to the left, since a covering cell starts at or before the slot in both
// directions. With a 2 x 2 cell at (1, 1), slot (2, 2) finds nothing at (2, 2), (2, 1) and (1, 2),
// then takes (1, 1), which ends at row 2 and column 2.
TJCell* TJTable::cellCovering(int r, int c) const
{
    for (int i = r; i >= 1; --i)
        for (int j = c; j >= 1; --j)
            if (TJCell* cell = getCell(i, j); cell && cell->endRow() >= r && cell->endCol() >= c)
                return cell;
    return nullptr;
}

// The smallest height among cells starting in the row, because a cell with a rowspan is taller
// than the row: 62 and 30 give 30. If every cell there spans several rows, the result is that of
// the shortest span; if none starts there, it is the table's height.
int TJTable::getRowHeight(int r) const
{
    int best = INT_MAX;
    for (int c = 1; c <= ColCount; ++c)
        if (TJCell* cell = getCell(r, c))
            best = std::min(best, cell->Height());
    return best == INT_MAX ? Height() : best;
}

// Works as getRowHeight does, over the cells starting in the column; a column where none starts
// gives the table's width.
int TJTable::getColWidth(int c) const
{
    int best = INT_MAX;
    for (int r = 1; r <= RowCount; ++r)
        if (TJCell* cell = getCell(r, c))
            best = std::min(best, cell->Width());
    return best == INT_MAX ? Width() : best;
}

// Cells starting in one row share their top, so the first one found is enough; 0 means that none
// starts there.
int TJTable::getRowTop(int r) const
{
    for (int c = 1; c <= ColCount; ++c)
        if (TJCell* cell = getCell(r, c))
            return cell->Top();
    return 0;
}

int TJTable::getColLeft(int c) const
{
    for (int r = 1; r <= RowCount; ++r)
        if (TJCell* cell = getCell(r, c))
            return cell->Left();
    return 0;
}

// Gives a cell whose height is exactly the row's height, or null if every cell starting in the row
// spans more rows.
TJCell* TJTable::firstSingleRowCell(int r) const
{
    for (int c = 1; c <= ColCount; ++c)
        if (TJCell* cell = getCell(r, c); cell && cell->Rowspan == 1)
            return cell;
    return nullptr;
}

TJCell* TJTable::firstSingleColCell(int c) const
{
    for (int r = 1; r <= RowCount; ++r)
        if (TJCell* cell = getCell(r, c); cell && cell->Colspan == 1)
            return cell;
    return nullptr;
}

int TJTable::selectedCellCount() const
{
    int n = 0;
    for (TJCell* cell : cells())
        n += cell->Selected() ? 1 : 0;
    return n;
}

bool TJTable::cellInRect(const QWidget* cell, int x1, int y1, int x2, int y2)
{
    // The corners may come in either order, as when a drag runs up or to the left.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const int cl = cell->x(), cr = cell->x() + cell->width();
    const int ct = cell->y(), cb = cell->y() + cell->height();
    // Touching counts as overlap: a cell from x 10 with width 20 has its right side at 30 and
    // matches a rectangle that starts at 30.
    return cl <= right && left <= cr && ct <= bottom && top <= cb;
}

void TJTable::clearCellSelection()
{
    for (TJCell* cell : cells())
        cell->setSelected(false);
}

void TJTable::hookPart(QWidget* part, Qt::CursorShape cursor, bool hooks)
{
    part->setCursor(cursor);
    // Without the filter the part's events never reach the table's eventFilter, which keeps a
    // linked table passive.
    if (hooks)
        part->installEventFilter(this);
}

void TJTable::makeBorders(bool hooks)
{
    static const char* kinds[] = {"top", "bottom", "left", "right"};
    TBoderLine** bars[] = {&boderTop, &boderBottom, &boderLeft, &boderRight};
    for (int i = 0; i < 4; ++i) {
        const QString name = Name() + QStringLiteral("_boderLine_") + QLatin1String(kinds[i]);
        // A bar left from an earlier build holds the same name and is replaced, so this can run
        // again on the same table.
        if (owner)
            delete owner->findComponent(name);
        auto* bar = new TBoderLine(owner, this);
        bar->setName(name);
        bar->types = QLatin1String(kinds[i]);
        *bars[i] = bar;
    }
    const int w = Width(), h = Height(), bw = borderWidth;
    boderTop->setBounds(0, 0, w, bw);
    boderBottom->setBounds(0, h - bw, w, bw);
    boderLeft->setBounds(0, 0, bw, h);
    boderRight->setBounds(w - bw, 0, bw, h);
    hookPart(boderTop, Qt::ArrowCursor, hooks);
    hookPart(boderLeft, Qt::ArrowCursor, hooks);
    hookPart(boderBottom, Qt::SplitVCursor, hooks);
    hookPart(boderRight, Qt::SplitHCursor, hooks);
}

// Gives a named cell without bounds, spans or editor; the caller sets those, and must have freed
// the name first.
TJCell* TJTable::newCell(int r, int c, bool hooks)
{
    auto* cell = new TJCell(owner, this);
    cell->setName(cellName(r, c));
    cell->Row = r;
    cell->Col = c;
    hookPart(cell, Qt::IBeamCursor, hooks);
    if (hooks)
        cell->setAcceptDrops(true);
    return cell;
}

// Replaces the cell's editor. The cell needs its bounds and alignments beforehand, since the
// editor's width comes from the cell and its text takes the stored alignment.
void TJTable::createCellEditor(TJCell* cell, const QString& text)
{
    delete cell->editor;
    auto* editor = new TJCellEdit(owner, cell);
    cell->editor = editor;
    QFont font = editor->font();
    font.setPointSize(editorFontSize);
    editor->setFont(font);
    editor->setGeometry(Cellpadding, editor->y(), std::max(0, cell->Width() - 2 * Cellpadding), editorHeight);
    editor->setFixedHeight(editorHeight);
    editor->setPlainText(text);
    // Setting the stored values again is what applies them to the new editor: the first formats
    // its paragraphs, the second runs cellResize to place it vertically.
    cell->setAlignCell(cell->AlignCell());
    cell->setValignCell(cell->ValignCell());
    // Set after the text has been filled in, so the fill is not taken for typing. Keys arrive at
    // the editor but mouse events at its viewport, so both need the filter.
    if (m_hooks) {
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
        editor->hooked = true;
    }
    // A child added to a parent that is already visible stays hidden until it is shown.
    editor->show();
}

void TJTable::freeLines()
{
    // A line deleted elsewhere has left a null pointer here, which delete ignores.
    for (const QPointer<TLine>& line : std::as_const(m_lines))
        delete line.data();
    m_lines.clear();
}

// Lays one line segment for each slot along a cell's bottom and right sides, except at the table's
// outer edge. Inside a merged cell there are no segments. The cells must already have their final
// bounds.
void TJTable::rebuildLines()
{
    // Lines are reused rather than made anew: the line being dragged is often the
    // one whose release lays the table out again, and must outlive that.
    QList<TLine*> pool;
    for (const QPointer<TLine>& line : std::as_const(m_lines))
        if (line) {
            // The old name is given up first; otherwise the delete by name in make could destroy a
            // line still waiting in the pool.
            line->setName(QString());
            pool.append(line.data());
        }
    m_lines.clear();
    const int lt = lineThickness;
    // The row and column queries, answered once from one pass over the cells.
    const QList<TJCell*> all = cells();
    // Index 0 is unused so that rows and columns index directly, and INT_MAX marks one in which no
    // cell starts.
    QList<int> rowTop(RowCount + 1, 0), rowHeight(RowCount + 1, INT_MAX), colLeft(ColCount + 1, 0),
        colWidth(ColCount + 1, INT_MAX);
    // These hold the lowest column or row seen so far, so that each top and left comes from the
    // same cell that getRowTop and getColLeft would choose.
    QList<int> rowTopCol(RowCount + 1, INT_MAX), colLeftRow(ColCount + 1, INT_MAX);
    for (TJCell* cell : all) {
        const int r = cell->Row, c = cell->Col;
        rowHeight[r] = std::min(rowHeight[r], cell->Height());
        colWidth[c] = std::min(colWidth[c], cell->Width());
        if (c < rowTopCol[r]) {
            rowTopCol[r] = c;
            rowTop[r] = cell->Top();
        }
        if (r < colLeftRow[c]) {
            colLeftRow[c] = r;
            colLeft[c] = cell->Left();
        }
    }
    // The same fallback as getRowHeight and getColWidth.
    for (int& h : rowHeight)
        if (h == INT_MAX)
            h = Height();
    for (int& w : colWidth)
        if (w == INT_MAX)
            w = Width();
    const auto make = [&](const QString& name, int r, int c, const char* types, QRect bounds) {
        if (owner)
            delete owner->findComponent(name);
        TLine* line = nullptr;
        if (!pool.isEmpty()) {
            line = pool.takeLast();
        } else {
            // The event filter goes on only here, because a pooled line got its own when it was
            // made.
            line = new TLine(owner, this);
            if (m_hooks)
                line->installEventFilter(this);
        }
        line->setName(name);
        line->Row = r;
        line->Col = c;
        line->types = QLatin1String(types);
        line->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        line->setCursor(types[0] == 'H' ? Qt::SplitVCursor : Qt::SplitHCursor);
        m_lines.append(line);
    };
    // In a 3 x 3 grid, a cell at (1, 1) with colspan 2 gives down segments at (1, 1) and (1, 2)
    // and one right segment at (1, 2), and nothing between columns 1 and 2.
    for (TJCell* cell : all) {
        const int r = cell->Row, c = cell->Col;
        if (cell->endRow() < RowCount) {
            const int e = cell->endRow();
            for (int j = c; j <= cell->endCol(); ++j) {
                // Each segment but the last runs on over the crossing with the next gutter, so no
                // gap shows there: a column of 60 with lines of 2 gives 62.
                const int w = colWidth[j] + (j < ColCount ? lt : 0);
                make(Name() + QStringLiteral("_downLine_%1_%2").arg(e).arg(j), e, j, "H",
                     QRect(colLeft[j], cell->Top() + cell->Height(), w, lt));
            }
        }
        if (cell->endCol() < ColCount) {
            const int e = cell->endCol();
            for (int i = r; i <= cell->endRow(); ++i) {
                // The same extension over the crossing, downwards.
                const int h = rowHeight[i] + (i < RowCount ? lt : 0);
                make(Name() + QStringLiteral("_rightLine_%1_%2").arg(i).arg(e), i, e, "V",
                     QRect(cell->Left() + cell->Width(), rowTop[i], lt, h));
            }
        }
    }
    for (TLine* spare : std::as_const(pool)) {
        // The dragged line may still be inside its own mouse event, so its deletion waits for the
        // event loop; the others can go at once.
        if (spare == m_dragging) {
            spare->hide();
            spare->deleteLater();
        } else {
            delete spare;
        }
    }
}

static_assert(TJTable::kMaxCells == partcap::kMaxParts, "tables share the cap of every counted component");

bool TJTable::gridFits(qint64 rows, qint64 cols)
{
    return partcap::fits(rows, cols);
}

void TJTable::buildGrid(int rows, int cols)
{
    // Checked before anything is touched, so a refused size leaves the present grid whole.
    if (!gridFits(rows, cols))
        throw platform::EListError(
            QStringLiteral("a table of %1 x %2 cells exceeds the limit of %3 cells").arg(rows).arg(cols).arg(kMaxCells));
    m_refused = false;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            // The names have to be free before newCell and rebuildLines use them again.
            delete getCell(r, c);
            delete getDownLine(r, c);
            delete getRightLine(r, c);
        }
    freeLines();
    // Set before the cells are made, because rebuildLines reaches them through these counts.
    RowCount = rows;
    ColCount = cols;
    m_hooks = true;
    makeBorders(true);
    const int W = Width(), H = Height(), bw = borderWidth, lt = lineThickness;
    // An even share of the space left after borders and gutters: height 100 with borders and lines
    // of 2 and two rows gives (100 - 4 - 2) / 2 = 47.
    const int h = rounded(double(H - 2 * bw - lt * (rows - 1)) / rows);
    const int w = rounded(double(W - 2 * bw - lt * (cols - 1)) / cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            TJCell* cell = newCell(r, c, true);
            // With no editor yet these values are just stored; createCellEditor applies them.
            cell->setAlignCell(QStringLiteral("left"));
            cell->setValignCell(QStringLiteral("center"));
            const int left = bw + (c - 1) * (w + lt), top = bw + (r - 1) * (h + lt);
            // The last row and column take what rounding left over. Width 300 with three columns
            // gives 97 each, starting at 2, 101 and 200, and the last becomes 300 - 2 - 200 = 98.
            cell->setBounds(left, top, c == cols ? W - bw - left : w, r == rows ? H - bw - top : h);
            createCellEditor(cell, QString());
        }
    rebuildLines();
}

// Fills the grid from the stored rows. RowCount and ColCount must be set by the caller, as they
// are not read from the document here.
void TJTable::readGrid(platform::XmlDocument& document, const QString& name, bool linked)
{
    m_hooks = !linked;
    m_refused = false;
    if (!gridFits(RowCount, ColCount)) {
        // The page still opens: the table shows without cells, and its stored grid
        // stays in the document as it was.
        const QString why = QStringLiteral("table %1: %2 x %3 cells refused, the limit is %4 cells")
                                .arg(name).arg(RowCount).arg(ColCount).arg(kMaxCells);
        // With zero counts the loops over cells find nothing, and the flag below makes
        // writeTableXml leave the stored grid alone.
        RowCount = 0;
        ColCount = 0;
        m_refused = true;
        makeBorders(!linked);
        if (Program)
            Program->errorLog(why);
        return;
    }
    makeBorders(!linked);
    const size_t columns = size_t(ColCount);
    // One mark per slot, row after row: with 3 columns, slot (2, 3) is index 1 * 3 + 2 = 5.
    std::vector<char> taken(size_t(RowCount) * columns, 0);
    const auto slot = [&](int r, int c) -> char& { return taken[size_t(r - 1) * columns + size_t(c - 1)]; };
    XmlNode root = document.documentElement();
    XmlNode entry = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("componet"));
    entry = entry.isNull() ? XmlNode() : entry.findChild(name);
    XmlNode table = entry.isNull() ? XmlNode() : entry.findChild(QStringLiteral("table"));
    // An entry without a stored table keeps its borders and counts but gets no cells.
    if (table.isNull())
        return;
    const QList<XmlNode> rows = table.children();
    // Rows beyond the grid and cells beyond the free slots of their row are dropped:
    // the reader never places a part outside RowCount x ColCount.
    for (int i = 0; i < rows.size() && i < RowCount; ++i) {
        const int r = i + 1;
        const int top = extentOr(rows[i], "top");
        int c = 0;
        for (const XmlNode& td : rows[i].children()) {
            // A stored cell has no column number; it takes the next slot not covered from above or
            // the left. If row 1 starts with a cell of rowspan 2, the first cell of row 2 lands in
            // column 2.
            do
                ++c;
            while (c <= ColCount && slot(r, c));
            if (c > ColCount)
                break;
            // Spans are cut at the grid's edge and are at least 1: in row 3 of 4, a rowspan of 5
            // becomes 2 and a rowspan of 0 becomes 1.
            const int rowspan = std::clamp(numberOr(td, "rowspan", 1), 1, RowCount - r + 1);
            const int colspan = std::clamp(numberOr(td, "colspan", 1), 1, ColCount - c + 1);
            TJCell* cell = newCell(r, c, !linked);
            cell->Rowspan = rowspan;
            cell->Colspan = colspan;
            cell->setAlignCell(td.attribute(QStringLiteral("align")));
            cell->setValignCell(td.attribute(QStringLiteral("valign")));
            // Only the row stores a top, so its cells all share it.
            cell->setBounds(extentOr(td, "left"), top, extentOr(td, "width"), extentOr(td, "height"));
            const QString text = td.text();
            if (!linked) {
                createCellEditor(cell, text);
            } else if (!text.trimmed().isEmpty()) {
                // A linked cell with blank text gets no editor at all, so its text() is empty.
                createCellEditor(cell, text);
                cell->editor->setStyleSheet(QStringLiteral("background-color: #C0DCC0;"));
                cell->editor->setReadOnly(true);
            }
            // Marks the whole span, including rows still to be read, so that later cells step over
            // it.
            for (int a = r; a < r + rowspan; ++a)
                for (int b = c; b < c + colspan; ++b)
                    slot(a, b) = 1;
        }
    }
    rebuildLines();
}

void TJTable::loadFromPageXml(const QString& name)
{
    // Checked first because readGrid takes the document by reference.
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        throw platform::EAccessError(QStringLiteral("no page document is open"));
    readGrid(*OpenPage->XMLDocumentPage, name, false);
}

void TJTable::loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& name)
{
    Q_UNUSED(frameForm);
    platform::XmlDocument* document =
        OpenProject ? OpenProject->getPageDocument(TFormFunction::toInteger(pageId)) : nullptr;
    // No open project and a page without a document end in the same error.
    if (!document)
        throw platform::EAccessError(QStringLiteral("page %1 has no document").arg(pageId));
    readGrid(*document, name, true);
}

void TJTable::writeTableXml(XmlNode entry) const
{
    if (m_refused)
        return;
    entry.child(QStringLiteral("rowCount")).setText(QString::number(RowCount));
    entry.child(QStringLiteral("colCount")).setText(QString::number(ColCount));
    XmlNode table = entry.child(QStringLiteral("table"));
    // The old rows go first, so saving again replaces the grid instead of adding to it.
    table.removeAllChildren();
    for (int r = 1; r <= RowCount; ++r) {
        // A row is written even if no cell starts in it, because readGrid takes the row number
        // from the position of the tr.
        XmlNode tr = table.addChild(QStringLiteral("tr"));
        tr.setAttribute(QStringLiteral("height"), QString::number(getRowHeight(r)));
        tr.setAttribute(QStringLiteral("top"), QString::number(getRowTop(r)));
        for (int c = 1; c <= ColCount; ++c) {
            TJCell* cell = getCell(r, c);
            // Covered slots are left out; readGrid works them out again from the spans.
            if (!cell)
                continue;
            XmlNode td = tr.addChild(QStringLiteral("td"));
            td.setAttribute(QStringLiteral("colspan"), QString::number(cell->Colspan));
            td.setAttribute(QStringLiteral("rowspan"), QString::number(cell->Rowspan));
            td.setAttribute(QStringLiteral("align"), cell->AlignCell());
            td.setAttribute(QStringLiteral("valign"), cell->ValignCell());
            td.setAttribute(QStringLiteral("left"), QString::number(cell->Left()));
            td.setAttribute(QStringLiteral("width"), QString::number(cell->Width()));
            td.setAttribute(QStringLiteral("height"), QString::number(cell->Height()));
            const QString text = cell->text();
            if (!text.isEmpty())
                td.setText(text);
        }
    }
}

// Recovers row heights and column widths from the cells' bounds, without the gutters. It gives
// relayout its input, so a caller can change a band and lay the table out again.
TJTable::Bands TJTable::measure() const
{
    Bands bands;
    const int bw = borderWidth, lt = lineThickness;
    // Boundaries: where each row (column) starts, and one past the last; a row in
    // which no cell starts or ends takes an even share of its neighbours' gap.
    const auto solve = [&](int count, int first, int last, bool rows) {
        QList<int> bound(count + 2, INT_MIN);
        bound[1] = first;
        // One gutter is added after the last band so that the subtraction at the end is the same
        // for each band. With height 100, borders and lines of 2 and a second row at 51, the
        // bounds are 2, 51 and 100, which gives heights 47 and 47.
        bound[count + 1] = last + lt;
        const QList<TJCell*> all = cells();
        // Starting edges are preferred, as they give the boundary directly.
        for (TJCell* cell : all) {
            const int p = rows ? cell->Row : cell->Col;
            if (p >= 2 && p <= count && bound[p] == INT_MIN)
                bound[p] = rows ? cell->Top() : cell->Left();
        }
        // Where no cell starts, the end of a cell in the band before, plus the gutter, gives the
        // same boundary.
        for (TJCell* cell : all) {
            const int e = (rows ? cell->endRow() : cell->endCol()) + 1;
            if (e >= 2 && e <= count && bound[e] == INT_MIN)
                bound[e] = rows ? cell->Top() + cell->Height() + lt : cell->Left() + cell->Width() + lt;
        }
        for (int i = 2; i <= count; ++i) {
            if (bound[i] != INT_MIN)
                continue;
            int j = i;
            // Stops at count + 1 at the latest, since that bound is always set.
            while (bound[j] == INT_MIN)
                ++j;
            const int from = bound[i - 1], steps = j - i + 1;
            // Spreads the unknown bounds evenly: one missing between 2 and 100 has 2 steps and
            // becomes 2 + 98 / 2 = 51.
            for (int k = i; k < j; ++k)
                bound[k] = from + rounded(double(bound[j] - from) * (k - i + 1) / steps);
        }
        QList<int> sizes;
        for (int i = 1; i <= count; ++i)
            sizes.append(bound[i + 1] - bound[i] - lt);
        return sizes;
    };
    bands.rowH = solve(RowCount, bw, Height() - bw, true);
    bands.colW = solve(ColCount, bw, Width() - bw, false);
    return bands;
}

// Sizes the table to the sum of its bands, then places bars, cells and lines in that order. The
// bands should match the grid's counts.
void TJTable::relayout(const Bands& bands)
{
    const int bw = borderWidth, lt = lineThickness;
    // Each list has one entry more than its bands, the last being the start of a band after the
    // end. Heights 47 and 47 with borders and lines of 2 give tops 2, 51 and 100.
    QList<int> tops{bw}, lefts{bw};
    for (int h : bands.rowH)
        tops.append(tops.last() + h + lt);
    for (int w : bands.colW)
        lefts.append(lefts.last() + w + lt);
    // The last entry includes a gutter that is not drawn, so it is taken off before the border is
    // added: 100 - 2 + 2 = 100. Without bands just the two borders remain.
    const int H = bands.rowH.isEmpty() ? 2 * bw : tops.last() - lt + bw;
    const int W = bands.colW.isEmpty() ? 2 * bw : lefts.last() - lt + bw;
    setBounds(Left(), Top(), W, H);
    if (boderTop) {
        boderTop->setBounds(0, 0, W, bw);
        boderBottom->setBounds(0, H - bw, W, bw);
        boderLeft->setBounds(0, 0, bw, H);
        boderRight->setBounds(W - bw, 0, bw, H);
    }
    for (TJCell* cell : cells()) {
        const int r = cell->Row - 1, c = cell->Col - 1;
        const int er = std::min(cell->endRow(), int(bands.rowH.size())), ec = std::min(cell->endCol(), int(bands.colW.size()));
        // A cell that starts outside the given bands keeps its old bounds.
        if (r >= bands.rowH.size() || c >= bands.colW.size())
            continue;
        // A merged cell also covers the gutters inside it: over rows of 47 and 47 its height is
        // 100 - 2 - 2 = 96, which is 47 + 2 + 47.
        cell->setBounds(lefts[c], tops[r], lefts[ec] - lt - lefts[c], tops[er] - lt - tops[r]);
        // Called directly because Qt sends no resize event when the size is unchanged and delays
        // it for hidden widgets.
        cell->cellResize();
    }
    // Comes last, as the lines read the bounds just set.
    rebuildLines();
}
