/*
 * Moves rows between tree lists and text, finds the grid column or row at a point and hands HTML
 * to a web view. A list row travels as one text with "|" between its columns: getListRow builds it
 * and makeRow takes it apart, so the two must agree on that sign. gridColAt and gridRowAt measure
 * only what is on screen, through cellRect, in viewport coordinates.
 */
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include "platform/TStringList.h"
#include "platform/errors.h"
#include "platform/webview.h"
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* makeRow(QTreeWidget* view, const QString& row, bool wholeCaption)
{
    auto* item = new QTreeWidgetItem();
    const int columns = view->columnCount();
    // The text goes in untrimmed and uncut, with any "|" it holds.
    if (wholeCaption) {
        item->setText(0, row);
        return item;
    }
    const QStringList fields = row.split(QLatin1Char('|'));
    item->setText(0, TFormFunction::trimmed(fields.value(0)));
    // value() gives empty text past the end, so a short row leaves blank cells. Fields beyond the
    // view's columns are dropped.
    for (int c = 1; c < columns; ++c)
        item->setText(c, TFormFunction::trimmed(fields.value(c)));
    return item;
}

// The part of a cell that is on screen, in viewport coordinates; empty when the
// cell is scrolled away or hidden.
QRect cellRect(QTableView* grid, int col, int row)
{
    if (grid->isColumnHidden(col) || grid->isRowHidden(row))
        return {};
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    return r.intersected(grid->viewport()->rect());
}

// The end is exclusive, so neighbours never both match: from 10 with length 5 covers 10 to 14.
bool spans(int from, int length, int at) { return length > 0 && from <= at && at < from + length; }

} // namespace

QString TFormFunction::getListRow(QTreeWidget* view, int index)
{
    if (!view || index < 0 || index >= view->topLevelItemCount())
        return QString();
    const QTreeWidgetItem* item = view->topLevelItem(index);
    QString text = item->text(0);
    for (int c = 1; c < view->columnCount(); ++c)
        text += QLatin1Char('|') + item->text(c);
    return text;
}

void TFormFunction::addListRow(QTreeWidget* view, const QString& row)
{
    if (view)
        view->addTopLevelItem(makeRow(view, row, false));
}

void TFormFunction::insertListRow(QTreeWidget* view, const QString& row, int index)
{
    if (!view)
        return;
    // A view with one column takes the row whole, while addListRow splits it even then. An index
    // out of range, such as -1, appends.
    QTreeWidgetItem* item = makeRow(view, row, view->columnCount() == 1);
    if (index < 0 || index >= view->topLevelItemCount())
        view->addTopLevelItem(item);
    else
        view->insertTopLevelItem(index, item);
}

void TFormFunction::copyListView(QTreeWidget* source, QTreeWidget* destination)
{
    if (!source || !destination)
        return;
    // Clearing comes first, so source and destination must be different views or the rows are
    // lost.
    destination->clear();
    for (int i = 0; i < source->topLevelItemCount(); ++i)
        addListRow(destination, getListRow(source, i));
}

void TFormFunction::listViewToStrings(QTreeWidget* view, TStringList& list)
{
    // Emptied before the null check, so a missing view leaves no old rows in the list.
    list.Clear();
    if (!view)
        return;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        list.Add(getListRow(view, i));
}

int TFormFunction::gridColAt(QTableView* grid, int x)
{
    if (!grid || !grid->model())
        return -1;
    const int cols = grid->model()->columnCount();
    const int rows = grid->model()->rowCount();
    // Reference row: the first on screen. Looking only at column 0 would miss
    // every row once the grid is scrolled to the right.
    int ref = -1;
    for (int r = 0; r < rows && ref < 0; ++r)
        if (!cellRect(grid, 0, r).isEmpty())
            ref = r;
    // Column 0 is out of view, so take the first row with any cell on screen.
    for (int r = 0; r < rows && ref < 0; ++r)
        for (int c = 0; c < cols && ref < 0; ++c)
            if (!cellRect(grid, c, r).isEmpty())
                ref = r;
    if (ref < 0)
        ref = 0;
    // The last column is not tested: it is the answer for an x that hits no other column, even one
    // right of the grid. With no columns the result is -1.
    for (int j = 0; j < cols - 1; ++j) {
        const QRect r = rows > 0 ? cellRect(grid, j, ref) : QRect();
        if (!r.isEmpty() && spans(r.x(), r.width(), x))
            return j;
    }
    return cols - 1;
}

int TFormFunction::gridRowAt(QTableView* grid, int y)
{
    if (!grid || !grid->model())
        return -1;
    const int cols = grid->model()->columnCount();
    const int rows = grid->model()->rowCount();
    int ref = -1;
    // The same search turned round: row 0 first, then any row, to find a column whose cells can be
    // measured.
    for (int c = 0; c < cols && ref < 0; ++c)
        if (!cellRect(grid, c, 0).isEmpty())
            ref = c;
    for (int c = 0; c < cols && ref < 0; ++c)
        for (int r = 0; r < rows && ref < 0; ++r)
            if (!cellRect(grid, c, r).isEmpty())
                ref = c;
    if (ref < 0)
        ref = 0;
    for (int j = 0; j < rows - 1; ++j) {
        const QRect r = cols > 0 ? cellRect(grid, ref, j) : QRect();
        if (!r.isEmpty() && spans(r.y(), r.height(), y))
            return j;
    }
    return rows - 1;
}

bool TFormFunction::showHtml(TWebBrowser* browser, const QByteArray& stream)
{
    if (!browser)
        throw platform::EAccessError(QStringLiteral("no web view to show the HTML in"));
    return browser->loadHtml(stream);
}

void TFormFunction::setBrowserScroll(TWebBrowser* browser, bool flag)
{
    guarded(328, [&] {
        // Thrown inside guarded, so a missing view takes the same path as a failing setBodyBorder.
        // In showHtml it goes straight to the caller.
        if (!browser)
            throw platform::EAccessError(QStringLiteral("no web view"));
        browser->setBodyBorder(flag);
    });
}
