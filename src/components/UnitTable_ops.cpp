/*
 * Merges and splits cells and inserts and deletes rows and columns. An operation takes a snapshot
 * of the table, edits its sizes and parts, and passes it to applyModel, which writes the result
 * back to the table and the page document; the can... tests look at the selection first. Code that
 * takes an axis serves rows and columns alike, with 1 - a as the other direction. Positions count
 * from 1 but the size lists from 0, so line k has its size at index k - 1. After an insert or
 * delete, sizeSteps must come before saveSteps, so that the page is saved with its new size.
 */
#include "components/UnitPropertyTabelCellSplit.h"
#include "components/UnitTable.h"
#include "components/UnitTable_services.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include <QHash>
#include <QRadioButton>
#include <QSet>
#include <climits>

using platform::XmlNode;

// Every structure change is worked out on a plain model of the grid (spans, slots,
// row heights and column widths) and then applied in one go: cells renamed, made
// and freed, the page's nested components re-parented, everything placed and the
// lines made anew. Axis 0 is rows, axis 1 columns.
namespace {

// One cell of the model, at its top left slot. end is inclusive: position 2 with span 3 ends at 4.
struct Part {
    TJCell* cell = nullptr; // null for a cell still to be made
    int pos[2] = {1, 1};
    int span[2] = {1, 1};
    QString align, valign;
    int end(int a) const { return pos[a] + span[a] - 1; }
};

// The lengths of the two size lists become the row and column counts in applyModel, so an added or
// removed line must change its list as well as the parts.
struct Model {
    QList<int> size[2];
    QList<Part> parts;
};

// Copies spans, alignment and measured sizes, so the table itself stays untouched while an
// operation edits the copy.
Model snapshot(const TJTable& table)
{
    Model m;
    const TJTable::Bands bands = table.measure();
    m.size[0] = bands.rowH;
    m.size[1] = bands.colW;
    for (TJCell* cell : table.cells()) {
        Part p;
        p.cell = cell;
        p.pos[0] = cell->Row;
        p.pos[1] = cell->Col;
        p.span[0] = cell->Rowspan;
        p.span[1] = cell->Colspan;
        p.align = cell->AlignCell();
        p.valign = cell->ValignCell();
        m.parts.append(p);
    }
    return m;
}

// Describes a new cell that is one line thick on axis a, at line `at`, and lies level with `from`
// in the other direction. Next to a cell spanning two columns, a new row therefore gets one cell
// spanning two columns.
Part freshBeside(const Part& from, int a, int at)
{
    Part p;
    p.pos[a] = at;
    p.pos[1 - a] = from.pos[1 - a];
    p.span[a] = 1;
    p.span[1 - a] = from.span[1 - a];
    p.align = from.align;
    p.valign = from.valign;
    return p;
}

// The cell covering each slot, row by row.
QList<TJCell*> coverage(const TJTable& t)
{
    // Row r and column c sit at index (r - 1) * ColCount + (c - 1): with 4 columns, row 2 column 3
    // is index 6. Spans are clipped to the grid so that they cannot write outside the list, and a
    // slot without a cell stays null.
    QList<TJCell*> cover(qsizetype(t.RowCount) * t.ColCount, nullptr);
    for (TJCell* cell : t.cells())
        for (int r = cell->Row; r <= std::min(cell->endRow(), t.RowCount); ++r)
            for (int c = cell->Col; c <= std::min(cell->endCol(), t.ColCount); ++c)
                cover[qsizetype(r - 1) * t.ColCount + (c - 1)] = cell;
    return cover;
}

int posOf(const TJCell* cell, int a)
{
    return a == 0 ? cell->Row : cell->Col;
}

int endOf(const TJCell* cell, int a)
{
    return a == 0 ? cell->endRow() : cell->endCol();
}

// First and last grid line (row or column) of the selection on axis a; false when nothing is selected.
bool selectionBand(const TJTable& t, int a, int& first, int& last)
{
    // Positions start at 1, so last stays 0 exactly when no cell is selected. Spans count in full,
    // so a merged cell widens the band to its end.
    first = INT_MAX;
    last = 0;
    for (TJCell* cell : t.cells())
        if (cell->Selected()) {
            first = std::min(first, posOf(cell, a));
            last = std::max(last, endOf(cell, a));
        }
    return last > 0;
}

// A band may go when the selected cells cover it across the whole table. With 3 columns, two
// selected single cells in a row are not enough. This also means that no unselected cell reaches
// into the band from outside.
bool canDeleteBand(const TJTable& t, int a)
{
    int first = 0, last = 0;
    if (!selectionBand(t, a, first, last))
        return false;
    const QList<TJCell*> cover = coverage(t);
    const int across = a == 0 ? t.ColCount : t.RowCount;
    for (int i = first; i <= last; ++i)
        for (int j = 1; j <= across; ++j) {
            const int r = a == 0 ? i : j, c = a == 0 ? j : i;
            // The selection's end is not clipped to the grid, so slots beyond it must be skipped
            // before the list is indexed.
            if (r > t.RowCount || c > t.ColCount)
                continue;
            TJCell* cell = cover[qsizetype(r - 1) * t.ColCount + (c - 1)];
            if (cell && !cell->Selected())
                return false;
        }
    return true;
}

} // namespace

// Applies a model: `removed` cells leave the page document and are freed.
static void applyModel(TJTable& t, Model& m, const QList<TJCell*>& removed)
{
    // Removal comes before renaming: it finds the page entries by the cells' present names, and
    // those names are then free for the cells that move up.
    for (TJCell* cell : removed) {
        t.removeCellFromPage(cell->Name());
        delete cell;
    }
    // Names are swapped in two steps so that no rename meets a name still in use;
    // selection edges carry the cell's name and are made again afterwards.
    QHash<QString, QString> renamed;
    QList<TJCell*> reselect;
    for (Part& p : m.parts) {
        if (!p.cell)
            continue;
        // After a row is put in at the top, the old first row wants the names that the old second
        // row still bears; hence the blank name in between.
        const QString wanted = t.cellName(p.pos[0], p.pos[1]);
        if (p.cell->Name() == wanted)
            continue;
        if (p.cell->Selected()) {
            reselect.append(p.cell);
            p.cell->setSelected(false);
        }
        renamed.insert(p.cell->Name(), wanted);
        p.cell->setName(QString());
    }
    // The counts change before cells are placed, since relayout works on the new grid.
    t.RowCount = int(m.size[0].size());
    t.ColCount = int(m.size[1].size());
    for (Part& p : m.parts) {
        if (p.cell && p.cell->Name().isEmpty())
            p.cell->setName(t.cellName(p.pos[0], p.pos[1]));
        // Must be noted before p.cell is filled in, as it later decides who gets the model's
        // alignment. Cells that existed before keep their own.
        const bool fresh = !p.cell;
        if (fresh) {
            // A new cell needs the table as its event filter, or its mouse events would never
            // reach the handlers for marking and menus.
            p.cell = new TJCell(t.owner, &t);
            p.cell->setName(t.cellName(p.pos[0], p.pos[1]));
            p.cell->setCursor(Qt::IBeamCursor);
            p.cell->installEventFilter(&t);
            p.cell->setAcceptDrops(true);
        }
        p.cell->Row = p.pos[0];
        p.cell->Col = p.pos[1];
        p.cell->Rowspan = p.span[0];
        p.cell->Colspan = p.span[1];
        if (fresh) {
            p.cell->setAlignCell(p.align);
            p.cell->setValignCell(p.valign);
        }
    }
    // Marked again only now, when the cells bear their final names and positions.
    for (TJCell* cell : reselect)
        cell->setSelected(true);
    // Goes over the entries once with a map from old to new names. Renaming cell by cell could
    // chain: with A to B and B to C, a component of A would end up in C.
    if (!renamed.isEmpty() && OpenPage && OpenPage->XMLDocumentPage && !OpenPage->XMLDocumentPage->isEmpty()) {
        XmlNode section = OpenPage->XMLDocumentPage->documentElement().child(QStringLiteral("componet"));
        for (XmlNode entry : section.children()) {
            XmlNode parent = entry.findChild(QStringLiteral("pareant"));
            if (parent.isNull())
                continue;
            const auto it = renamed.constFind(parent.text());
            if (it != renamed.constEnd())
                parent.setText(*it);
        }
    }
    t.relayout({m.size[0], m.size[1]});
    // Editors are made after relayout has placed the cells. Cells that already had one keep it and
    // its text.
    for (const Part& p : m.parts)
        if (!p.cell->editor)
            t.createCellEditor(p.cell, QString());
}

// Shows and writes the size of the first selected component, or writes this table's if there is
// none, and then makes the table the selected component.
void TJTable::sizeSteps()
{
    if (!Selection)
        return;
    QWidget* primary =
        Selection->selectedNames.isEmpty() ? nullptr : Selection->getComponent(Selection->selectedNames.first());
    tableservices::showSize(primary);
    tableservices::writeXmlSize(primary ? primary : this);
    Selection->selectComponent(this);
}

void TJTable::saveSteps()
{
    if (!OpenPage)
        return;
    OpenPage->markModified();
    OpenPage->savePage(QStringLiteral("redo"));
}

// ---- page-document bookkeeping ----

QStringList TJTable::collectNested(const QString& name) const
{
    // Without a page document the result is empty. Otherwise it lists the components nested in
    // `name` at any depth, without `name` itself.
    QStringList found;
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return found;
    XmlNode root = OpenPage->XMLDocumentPage->documentElement();
    const QList<XmlNode> entries = root.child(QStringLiteral("componet")).children();
    // Taking the smaller of the two counts keeps the index valid for the entry list and leaves out
    // entries beyond the length of the name list.
    const int listed = std::min(int(entries.size()), root.child(QStringLiteral("nameList")).childCount());
    QSet<QString> seen{name};
    // Depth first; a page whose parents run in a circle must not recurse forever.
    std::function<void(const QString&)> walk = [&](const QString& parentName) {
        // A parent name may also denote a part of a component, written as its name, an underscore
        // and more. Such entries are nested in that component too.
        const QString partPrefix = parentName + QLatin1Char('_');
        for (int i = listed - 1; i >= 0; --i) {
            const XmlNode& e = entries[i];
            const QString entryName = e.nodeName();
            if (seen.contains(entryName))
                continue;
            const QString pareant = e.findChild(QStringLiteral("pareant")).text();
            const QString type = e.findChild(QStringLiteral("type")).text();
            // Hot spots are tied to their image by ParentImageName, so the parent name alone would
            // miss them.
            const bool hotSpot = type == QLatin1String("TJHotOval") || type == QLatin1String("TJHotRectangle");
            if (pareant == parentName || pareant.startsWith(partPrefix) ||
                (hotSpot && e.findChild(QStringLiteral("ParentImageName")).text() == parentName)) {
                // Marked before the descent, which is what breaks a circle. Appending after the
                // descent puts nested components ahead of the one that holds them.
                seen.insert(entryName);
                walk(entryName);
                found.append(entryName);
            }
        }
    };
    walk(name);
    return found;
}

// Removes a cell's entry, the entries of everything nested in it, and their places in the name
// list.
void TJTable::removeCellFromPage(const QString& cellName)
{
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return;
    QStringList names = collectNested(cellName);
    names.append(cellName);
    XmlNode root = OpenPage->XMLDocumentPage->documentElement();
    XmlNode section = root.child(QStringLiteral("componet"));
    XmlNode nameList = root.child(QStringLiteral("nameList"));
    // Running backwards takes the cell first and then outer components before inner ones. For a
    // button B in a panel P the list is B, P, cell, and the removal order is cell, P, B.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        if (XmlNode entry = section.findChild(names[i]); !entry.isNull())
            section.removeChild(entry);
        // Searched from the end and stopped at the first hit, so one listing goes for each name.
        const QList<XmlNode> listed = nameList.children();
        for (qsizetype j = listed.size() - 1; j >= 0; --j)
            if (listed[j].text() == names[i]) {
                nameList.removeChild(listed[j]);
                break;
            }
    }
}

// Changes entries whose parent is exactly oldName. Components nested deeper name their own parent
// and need no change.
void TJTable::reparentInPage(const QString& oldName, const QString& newName)
{
    if (!OpenPage || !OpenPage->XMLDocumentPage || OpenPage->XMLDocumentPage->isEmpty())
        return;
    for (XmlNode entry : OpenPage->XMLDocumentPage->documentElement().child(QStringLiteral("componet")).children()) {
        XmlNode parent = entry.findChild(QStringLiteral("pareant"));
        if (!parent.isNull() && parent.text() == oldName)
            parent.setText(newName);
    }
}

// ---- merging ----

bool TJTable::canMergeCells() const
{
    int top = 0, bottom = 0, left = 0, right = 0;
    if (!selectionBand(*this, 0, top, bottom) || !selectionBand(*this, 1, left, right))
        return false;
    // The selection's bounding box must be filled: one unselected cell inside it, even one that
    // merely reaches in, forbids the merge. A single selected cell passes.
    const QList<TJCell*> cover = coverage(*this);
    for (int r = top; r <= std::min(bottom, RowCount); ++r)
        for (int c = left; c <= std::min(right, ColCount); ++c) {
            TJCell* cell = cover[qsizetype(r - 1) * ColCount + (c - 1)];
            if (cell && !cell->Selected())
                return false;
        }
    return true;
}

void TJTable::mergeCells()
{
    if (!canMergeCells())
        return;
    int top = 0, bottom = 0, left = 0, right = 0;
    selectionBand(*this, 0, top, bottom);
    selectionBand(*this, 1, left, right);
    Model m = snapshot(*this);
    QList<TJCell*> removed;
    QList<Part> kept;
    for (Part& p : m.parts) {
        // The cell at the box's top left corner survives and the others go, together with the
        // components nested in them. For rows 2 to 3 and columns 1 to 2 the cell at row 2, column
        // 1 stays, with both spans 2. Row and column sizes do not change.
        const bool inside = p.pos[0] >= top && p.pos[0] <= bottom && p.pos[1] >= left && p.pos[1] <= right;
        if (inside && !(p.pos[0] == top && p.pos[1] == left)) {
            removed.append(p.cell);
            continue;
        }
        if (inside) {
            p.span[0] = bottom - top + 1;
            p.span[1] = right - left + 1;
        }
        kept.append(p);
    }
    m.parts = kept;
    applyModel(*this, m, removed);
    saveSteps();
}

// ---- splitting ----

bool TJTable::canSplitCell() const
{
    // No selection is fine too, because the split works on m_current and not on the marked cells.
    return selectedCellCount() < 2;
}

// Splits a cell into n pieces along axis a. Lines it already spans are used first, and new lines
// are added to the table only when n exceeds the span.
static void splitAlong(TJTable& t, TJCell* cell, int n, int a)
{
    if (!cell || n < 2)
        return;
    Model m = snapshot(t);
    int self = -1;
    for (int i = 0; i < m.parts.size(); ++i)
        if (m.parts[i].cell == cell)
            self = i;
    if (self < 0)
        return;
    const int r0 = m.parts[self].pos[a], s = m.parts[self].span[a], c0 = m.parts[self].pos[1 - a];
    const int k = s < n ? r0 : r0 + s - n;
    // A copy, because appending to the list may move its storage and leave a reference dangling.
    // For the same reason the cell itself is reached by its index.
    const Part ref = m.parts[self];
    m.parts[self].span[a] = k - r0 + 1;
    for (int q = r0 + s - 1; q > k; --q)
        m.parts.append(freshBeside(ref, a, q));
    // Splitting a single line in three runs this twice, so the table gains two lines. With n up to
    // the span it does not run.
    for (int i = 0; i < n - s; ++i) {
        // A new grid line right below r0, as high (wide) as r0; its only new cell lies under the split one.
        m.size[a].insert(r0, m.size[a][r0 - 1]);
        for (int j = 0; j < m.parts.size(); ++j) {
            Part& p = m.parts[j];
            if (j == self)
                continue;
            // Parts beyond r0 move on by one, including pieces added in earlier rounds. Neighbours
            // on or across line r0 stretch over the new line, so that they still look undivided.
            if (p.pos[a] > r0)
                ++p.pos[a];
            else if ((p.pos[a] < r0 && p.end(a) >= r0) || (p.pos[a] == r0 && p.pos[1 - a] != c0))
                ++p.span[a];
        }
        m.parts.append(freshBeside(ref, a, r0 + 1));
    }
    applyModel(t, m, {});
}

void TJTable::splitCellRows(TJCell* cell, int n)
{
    splitAlong(*this, cell, n, 0);
}

void TJTable::splitCellCols(TJCell* cell, int n)
{
    splitAlong(*this, cell, n, 1);
}

void TJTable::splitCell()
{
    if (!canSplitCell())
        return;
    TFormPropertyTabelCellSplit* dialog = FormPropertyTabelCellSplit;
    // The dialog may be missing, may be cancelled, or there may be no current cell; the split is
    // then left out.
    if (dialog && dialog->showModal() >= 0 && dialog->dialogResult == QLatin1String("ok") && m_current) {
        if (dialog->RadioButtonRow->isChecked())
            splitCellRows(m_current, dialog->splitCount);
        else
            splitCellCols(m_current, dialog->splitCount);
    }
    saveSteps();
}

// ---- inserting ----

static void insertBefore(TJTable& t, int a)
{
    TJCell* current = t.CurrentCell();
    if (current) {
        const int k = posOf(current, a);
        const int h = a == 0 ? t.getRowHeight(k) : t.getColWidth(k);
        Model m = snapshot(t);
        // Index k - 1 puts the new line in front of line k, with the size of the current cell's
        // first line.
        m.size[a].insert(k - 1, h);
        // The count is fixed beforehand so that the loop does not visit the cells it appends.
        const qsizetype count = m.parts.size();
        for (qsizetype i = 0; i < count; ++i) {
            Part& p = m.parts[i];
            if (p.pos[a] > k) {
                ++p.pos[a];
            } else if (p.pos[a] < k) {
                // A cell that starts before k and reaches it runs across the new line, so it grows
                // and no new cell is made there.
                if (p.end(a) >= k)
                    ++p.span[a];
            } else if (p.span[a] == 1) {
                // With the current cell in row 2, a single-row cell there moves to row 3 and the
                // new one takes row 2. It is built before the append, which may invalidate p.
                ++p.pos[a];
                const Part fresh = freshBeside(p, a, k);
                m.parts.append(fresh);
            } else {
                // A merged cell starting at k keeps its place and takes in the new line.
                ++p.span[a];
            }
        }
        applyModel(t, m, {});
    }
}

static void insertAfter(TJTable& t, int a)
{
    TJCell* current = t.CurrentCell();
    if (current) {
        // The new line follows the current cell's first line, not its end, so inside a merged cell
        // it falls within the span.
        const int k = posOf(current, a);
        const int last = a == 0 ? t.RowCount : t.ColCount;
        const int h = a == 0 ? t.getRowHeight(k) : t.getColWidth(k);
        Model m = snapshot(t);
        m.size[a].insert(k, h);
        const qsizetype count = m.parts.size();
        for (qsizetype i = 0; i < count; ++i) {
            Part& p = m.parts[i];
            // Behind the last line there is no following line to copy from, so new cells are
            // modelled on those starting in line k, and cells reaching in from before grow.
            if (k == last) {
                if (p.pos[a] == k) {
                    const Part fresh = freshBeside(p, a, k + 1);
                    m.parts.append(fresh);
                } else if (p.end(a) >= k) {
                    ++p.span[a];
                }
            } else if (p.pos[a] <= k) {
                if (p.end(a) > k)
                    ++p.span[a];
            } else if (p.pos[a] == k + 1) {
                // Elsewhere the cells of the following line are the pattern. With k = 1, a single
                // cell in row 2 moves to row 3 and its copy in spans and alignment fills row 2; a
                // merged cell starting there takes in the new line instead.
                if (p.span[a] == 1) {
                    ++p.pos[a];
                    const Part fresh = freshBeside(p, a, k + 1);
                    m.parts.append(fresh);
                } else {
                    ++p.span[a];
                }
            } else {
                ++p.pos[a];
            }
        }
        applyModel(t, m, {});
    }
}

void TJTable::insertRowAbove()
{
    insertBefore(*this, 0);
    sizeSteps();
    saveSteps();
}

void TJTable::insertRowBelow()
{
    insertAfter(*this, 0);
    sizeSteps();
    saveSteps();
}

void TJTable::insertColLeft()
{
    insertBefore(*this, 1);
    sizeSteps();
    saveSteps();
}

void TJTable::insertColRight()
{
    insertAfter(*this, 1);
    sizeSteps();
    saveSteps();
}

// ---- deleting ----

bool TJTable::canDeleteRows() const
{
    return canDeleteBand(*this, 0);
}

bool TJTable::canDeleteCols() const
{
    return canDeleteBand(*this, 1);
}

// Tests the selection itself, so an unfit one leaves the table unchanged whoever calls it.
static void deleteBand(TJTable& t, int a)
{
    if (!canDeleteBand(t, a))
        return;
    int first = 0, last = 0;
    selectionBand(t, a, first, last);
    const int count = a == 0 ? t.RowCount : t.ColCount;
    // Clipped so that the number of lines removed never exceeds what the size list holds.
    last = std::min(last, count);
    const int gone = last - first + 1;
    Model m = snapshot(t);
    m.size[a].remove(first - 1, gone);
    QList<TJCell*> removed;
    QList<Part> kept;
    for (Part p : m.parts) {
        if (p.pos[a] >= first && p.pos[a] <= last) {
            removed.append(p.cell);
            continue;
        }
        // Lines behind the gap close up: when rows 2 to 3 go, gone is 2 and a cell in row 5 moves
        // to row 3.
        if (p.pos[a] > last)
            p.pos[a] -= gone;
        else if (p.end(a) >= first) // cannot pass the test, but a span never reaches into nothing
            p.span[a] -= std::min(p.end(a), last) - first + 1;
        kept.append(p);
    }
    m.parts = kept;
    applyModel(t, m, removed);
}

void TJTable::deleteRows()
{
    // Checked here as well, so that a refused delete does not mark or save the page.
    if (!canDeleteRows())
        return;
    deleteBand(*this, 0);
    sizeSteps();
    saveSteps();
}

void TJTable::deleteCols()
{
    if (!canDeleteCols())
        return;
    deleteBand(*this, 1);
    sizeSteps();
    saveSteps();
}
