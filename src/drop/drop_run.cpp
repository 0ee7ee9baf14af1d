/*
 * Carries out one drop of a palette kind: it creates the live control on the canvas and then
 * appends the matching entry to the page document. The kind's row in the table steers the run, and
 * the DropContext carries kind, target, name, control and grid counts from step to step. The order
 * matters, since the entry's computed values are read from the finished control, so sizing and
 * set-up come first and the entry is written near the end. Elements with children are filled in a
 * second pass, once the entry exists.
 */
#include "canvas/UnitMarks.h"
#include "components/UnitFramesets.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/UnitTable.h"
#include "drop/drop_kinds.h"
#include "drop/pagedrop.h"
#include "faces/openpage.h"
#include "faces/selection.h"
#include "mainwindow/pagedoc_elements.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/errors.h"
#include <QLabel>
#include <QSpinBox>

namespace pagedrop {

namespace {

using platform::XmlNode;

// Asks for the rows and columns of a grid kind; false when nothing is to be created.
bool askRowsAndColumns(DropContext& ctx, const KindRow& row)
{
    TFormPropertyTabelRowColCount* d = FormPropertyTabelRowColCount;
    if (!d)
        throw platform::EAccessError(QStringLiteral("the rows-and-columns dialog does not exist"));
    // The dialog is one shared form, so the numbers, the enabled states and the kind are set
    // afresh before each opening; otherwise those of the previous grid kind would still show.
    d->SpinEditRow->setValue(row.dialogRows);
    d->SpinEditCol->setValue(row.dialogCols);
    d->SpinEditCol->setEnabled(row.dialogColumns);
    d->LabelCol->setEnabled(row.dialogColumns);
    d->gridKind = ctx.kind;
    d->showModal();
    if (d->dialogResult != QLatin1String("ok"))
        return false;
    // The dialog's numbers are taken from OpenPage, not from the spin boxes. With the column box
    // out of use the column count is fixed at 1, whatever newGridCols holds.
    ctx.rows = OpenPage->newGridRows;
    ctx.cols = row.dialogColumns ? OpenPage->newGridCols : 1;
    // Zero rows or columns are accepted here; a negative count gives false, and the caller then
    // creates nothing.
    return ctx.rows >= 0 && ctx.cols >= 0;
}

void place(DropContext& ctx, const KindRow& row)
{
    platform::TControl* c = ctx.ctl();
    const QString cls = ctx.kind;
    // The control's present size is the starting point, so Sizing::Own falls through to the last
    // line with its size unchanged and only the position is set.
    int w = c->Width(), h = c->Height();
    switch (row.sizing) {
    case Sizing::Defaults:
        w = FormMainFuLoadPage->getDefaultInt(QStringLiteral("width"), cls, row.fallbackWidth);
        h = FormMainFuLoadPage->getDefaultInt(QStringLiteral("height"), cls, row.fallbackHeight);
        // A fallback height of 0 in the row marks such a kind: the height just looked up is
        // dropped in favour of the one the control already has.
        if (row.fallbackHeight == 0) // the grid kinds size their height from the rows
            h = c->Height();
        break;
    case Sizing::MemoDefaults:
        w = FormMainFuLoadPage->getDefaultInt(QStringLiteral("Width"), cls, row.fallbackWidth);
        h = FormMainFuLoadPage->getDefaultInt(QStringLiteral("Height"), cls, row.fallbackHeight);
        break;
    case Sizing::Crosswise: // the stored width default gives the height and the other way round
        // Only the stored names are crossed; the fallbacks stay with their own dimension. A row
        // with 200 by 30 and no stored defaults gives a control 200 wide and 30 high.
        h = FormMainFuLoadPage->getDefaultInt(QStringLiteral("width"), cls, row.fallbackHeight);
        w = FormMainFuLoadPage->getDefaultInt(QStringLiteral("height"), cls, row.fallbackWidth);
        break;
    case Sizing::PageArea:
        // Both page sizings return at once, so the drop point ctx.at plays no part in them.
        c->setBounds(0, 0, pageWidth(), pageHeight());
        return;
    case Sizing::FramePage:
        c->setBounds(0, 0, pageWidth(), pageInnerHeight());
        return;
    case Sizing::Own:
        break;
    }
    c->setBounds(ctx.at.x(), ctx.at.y(), w, h);
}

void addEmptyIds(XmlNode list, const char* child, int count)
{
    // The id lists run parallel to the names by position, so each gets as many empty ids as there
    // are names. A count of 0 adds no id.
    XmlNode ids = list.child(QLatin1String(child));
    for (int i = 0; i < count; ++i)
        ids.addChild(QStringLiteral("id"));
}

// The children of the structured elements a new entry starts with.
void writeStructured(const DropContext& ctx, XmlNode entry, const QString& element, const QString& source)
{
    // The two sources differ only in their rows: an empty list passes 0 as the count throughout.
    // TJPaging with its five samples gets five listname elements and five empty ids in each of the
    // three lists.
    if (source == QLatin1String("%emptyList") || source == QLatin1String("%sampleList")) {
        XmlNode list = entry.child(element);
        const QStringList rows = source == QLatin1String("%sampleList") ? sampleEntries(ctx.kind) : QStringList();
        XmlNode names = list.child(QStringLiteral("name"));
        for (const QString& r : rows)
            names.addChild(QStringLiteral("listname")).setText(r);
        addEmptyIds(list, "linkId", int(rows.size()));
        addEmptyIds(list, "targetId", int(rows.size()));
        addEmptyIds(list, "actionId", int(rows.size()));
    } else if (source == QLatin1String("%sampleMenu")) {
        // As the menu editor writes a tree of top-level items without per-item settings.
        const QStringList items = sampleEntries(ctx.kind);
        // Without items no treeview is added at all; this happens for a menu kind whose default
        // text is empty.
        if (items.isEmpty())
            return;
        XmlNode tree = entry.child(element);
        XmlNode view = tree.addChild(QStringLiteral("treeview"));
        for (int i = 0; i < items.size(); ++i) {
            XmlNode node = view.addChild(QStringLiteral("treenode"));
            // Ids count from 1 in item order and each node has the parent 0, which makes the tree
            // flat: the items A and B become ids 1 and 2, both at the top.
            node.addChild(QStringLiteral("id")).setText(QString::number(i + 1));
            node.addChild(QStringLiteral("name")).setText(items[i]);
            node.addChild(QStringLiteral("pareantId")).setText(QStringLiteral("0"));
        }
        for (const char* list : {"treeId", "treeLinkId", "treeTargetId", "treeActionId", "icon", "badge", "buttonColor", "isTitle"})
            tree.addChild(QLatin1String(list));
    } else if (source == QLatin1String("%tabList")) {
        // Rows are widened to 16 fields before they are stored, however short the kind's sample
        // row is.
        XmlNode list = entry.child(element);
        for (const QString& r : tabRows(ctx.kind))
            list.addChild(QStringLiteral("name")).setText(fullTabRow(r));
    } else if (source == QLatin1String("%chartData")) {
        XmlNode data = entry.child(element);
        // In each line the first string is the name of the child element and the other three
        // become its value children. Empty strings are written too, so that every column keeps
        // three values.
        static const char* const columns[6][4] = {{"columnType", "x", "y", "value"},
                                                  {"dataType", "string", "int", "int"},
                                                  {"columnTitle", "年份", "收入", ""},
                                                  {"column1", "2014", "2015", "2016"},
                                                  {"column2", "210", "268", "352"},
                                                  {"column3", "", "", ""}};
        for (const auto& column : columns) {
            XmlNode c = data.addChild(QLatin1String(column[0]));
            for (int i = 1; i <= 3; ++i)
                c.addChild(QStringLiteral("value")).setText(QString::fromUtf8(column[i]));
        }
    } else if (source == QLatin1String("%tableRows")) {
        // The rows are read from the live control, which must therefore be built already. The
        // class found by the cast decides the layout; with another class the element stays without
        // rows.
        XmlNode table = entry.child(element);
        QObject* c = ctx.control.data();
        if (auto* t = qobject_cast<TJTable*>(c)) {
            for (int r = 1; r <= ctx.rows; ++r) {
                XmlNode tr = table.addChild(QStringLiteral("tr"));
                for (int col = 1; col <= ctx.cols; ++col) {
                    XmlNode td = tr.addChild(QStringLiteral("td"));
                    // Cells are addressed from 1, row first. Where no cell is found, the td still
                    // gets spans of 1 and empty alignments, so the entry keeps its full number of
                    // cells.
                    TJCell* cell = t->getCell(r, col);
                    td.setAttribute(QStringLiteral("colspan"), QString::number(cell ? cell->Colspan : 1));
                    td.setAttribute(QStringLiteral("rowspan"), QString::number(cell ? cell->Rowspan : 1));
                    td.setAttribute(QStringLiteral("align"), cell ? cell->AlignCell() : QString());
                    td.setAttribute(QStringLiteral("valign"), cell ? cell->ValignCell() : QString());
                }
            }
        } else if (auto* l = qobject_cast<TJList*>(c)) {
            // The row count comes from the control itself here, whereas the two grid branches use
            // the counts held in the context.
            for (int r = 1; r <= l->RowCount; ++r) {
                XmlNode tr = table.addChild(QStringLiteral("tr"));
                TJListCell* cell = l->getCell(r);
                tr.setAttribute(QStringLiteral("background"), QString());
                tr.setAttribute(QStringLiteral("rowTitle"), QStringLiteral("noTitle"));
                tr.setAttribute(QStringLiteral("height"), QString::number(cell ? cell->Height() : 0));
            }
        } else if (auto* g = qobject_cast<TJListTable*>(c)) {
            for (int r = 1; r <= ctx.rows; ++r) {
                XmlNode tr = table.addChild(QStringLiteral("tr"));
                // A row's height is that of its first cell; the widths are stored per cell below.
                TJListTableCell* first = g->getCell(r, 1);
                tr.setAttribute(QStringLiteral("height"), QString::number(first ? first->Height() : 0));
                for (int col = 1; col <= ctx.cols; ++col) {
                    TJListTableCell* cell = g->getCell(r, col);
                    tr.addChild(QStringLiteral("td")).setAttribute(QStringLiteral("width"),
                                                                   QString::number(cell ? cell->Width() : 0));
                }
            }
        }
    }
}

// Gathers the plain values first, appends the entry with them, and then fills the elements that
// have children. A faulty source throws during the gathering, so no half-written entry is left in
// the document.
void writeEntry(DropContext& ctx)
{
    const QString& kind = ctx.kind;
    const QHash<QString, QString>& sources = kindSources(kind);
    QHash<QString, QString> values;
    for (const QString& element : pagedoc::creationElements(kind)) {
        // Name, type and pareant reach appendEntry as arguments of their own, and events gets no
        // value here. tableFaults skips the same four, so both lists must change together.
        if (element == QLatin1String("name") || element == QLatin1String("type") || element == QLatin1String("pareant")
            || element == QLatin1String("events"))
            continue;
        values.insert(element, elementValue(ctx, element));
    }
    ctx.values = values;
    const QString pareant = Selection->toParentName(ctx.target ? ctx.target->objectName() : QString());
    XmlNode entry = pagedoc::appendEntry(OpenPage->pageDocument().documentElement(), ctx.name, kind, pareant, values);
    // Each '%' source passes this test, also plain ones such as %left; writeStructured does
    // nothing for names it does not know. The hasChild test leaves out sources whose element this
    // entry lacks.
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        if (it.value().startsWith(QLatin1Char('%')) && entry.hasChild(it.key()))
            writeStructured(ctx, entry, it.key(), it.value());
}

} // namespace

// Returns false when the kind has no row, the target is gone or the dialog does not end in "ok";
// nothing has been created by then. A missing name throws, also before creation.
bool runKindStep(DropContext& ctx)
{
    const KindRow* row = kindRow(ctx.kind);
    if (!row || !ctx.target)
        return false;
    if (row->dialogRows > 0 && !askRowsAndColumns(ctx, *row))
        return false;
    // The dialog ran its own event loop: the target may be gone.
    if (!ctx.target)
        return false;

    QWidget* parent =
        (row->flags & OntoPage) && OpenPage->currentPageForm ? OpenPage->currentPageForm : ctx.target.data();
    // The name is asked for only after the dialog was accepted.
    ctx.name = Selection->newComponentName(ctx.kind);
    if (ctx.name.isEmpty())
        throw platform::EComponentError(QStringLiteral("no name for a new %1").arg(ctx.kind));
    // The context must hold the control before ctl() is called, because ctl() and the set-up
    // function read it from there.
    ctx.control = row->create(Selection, parent);
    platform::TControl* c = ctx.ctl();
    c->setName(ctx.name);
    if (row->flags & EmptyCaption)
        c->setCaption(QString());
    // Size and position come before the kind's set-up, which may build on them or replace them.
    place(ctx, *row);
    if (row->setUp)
        row->setUp(ctx);
    c->show();
    if (row->flags & TakeFocus)
        c->setFocus();
    // Presses on the new control reach canvas editing as on a loaded one.
    if (row->flags & HotSpotDrops)
        canvas::setHandlerSet(c, canvas::HandlerSet::picture);
    else if (row->flags & MoveHandlers)
        canvas::setHandlerSet(c, Selection->isContainer(ctx.kind) ? canvas::HandlerSet::container
                                                                  : canvas::HandlerSet::mouse);
    wireDropTargets(c);
    Selection->showSize(c);

    if (row->overlay == Overlay::Move) {
        canvas::addMo(c);
    } else if (row->overlay == Overlay::Frames) {
        if (ctx.kind == QLatin1String("TJFramesetOther5"))
            canvas::addPanelMo(c);
        // Frames are asked for by the numbers 1 to 6; a frameset with fewer skips the missing ones
        // through the null test.
        if (auto* f = qobject_cast<TJFramesetBase*>(c))
            for (int n = 1; n <= 6; ++n)
                if (QWidget* frame = f->frame(n))
                    canvas::addPanelMo(frame);
    }
    // Position, size and texts are read back from the control at this point, so a change that the
    // page document should keep has to be made before this call.
    writeEntry(ctx);
    // The entry keeps the widths just built; the canvas shows the cells as the loader
    // lays them out, the last column reaching the right edge.
    if (auto* grid = qobject_cast<TJListTable*>(c))
        grid->layoutCells();
    Selection->selectComponent(c);
    return true;
}

} // namespace pagedrop
