/*
 * Writes the Ext JS config entries for data grids and Flash components. The grid takes its columns
 * from the first row of the stored table and refers to its store by variable name, so the store
 * has to exist when the config is evaluated. The Flash writer does its own placement, because its
 * size goes into swfWidth and swfHeight instead of width and height. Both append to the Cfg's text
 * and finish with listeners and close.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;

namespace {
bool filled(const QString& s) { return !s.trimmed().isEmpty(); }

// A component without a datatable node yields an empty list, the same as an empty table.
QList<XmlNode> gridRows(const Comp& c)
{
    const XmlNode table = c.node.findChild(QStringLiteral("datatable"));
    return table.isNull() ? QList<XmlNode>() : table.children();
}
} // namespace

void ExtScript::dataGrid(Cfg& f)
{
    const QList<XmlNode> rows = gridRows(f.c);
    f.nested ? layoutEntries(f) : sizeEntries(f);
    regionEntry(f);
    marginEntries(f);
    // Border and sort are compared with "1" and that value switches the feature off, unlike the
    // on() flags beside them, which switch something on.
    if (f.get(QStringLiteral("Border")) == QLatin1String("1"))
        f.entry(QStringLiteral("border:false"));
    if (on(f.get(QStringLiteral("hideHeaders"))))
        f.entry(QStringLiteral("hideHeaders: true"));
    if (on(f.get(QStringLiteral("columnLines"))))
        f.entry(QStringLiteral("columnLines: true"));
    if (f.get(QStringLiteral("sort")) == QLatin1String("1"))
        f.entry(QStringLiteral("sortableColumns: false"));
    if (on(f.get(QStringLiteral("checkboxModel"))))
        f.entry(QStringLiteral("selModel: new Ext.create('Ext.selection.CheckboxModel')"));
    const QString store = var(f.c) + QStringLiteral("_store");
    // The toolbar shares the grid's store, so paging it changes the rows the grid shows. The
    // record summary needs a width above 400: 400 leaves it out, 401 adds it.
    if (on(f.get(QStringLiteral("paging")))) {
        f.entry(QStringLiteral("bbar:new Ext.PagingToolbar({\r\t\tstore: ") + store);
        if (run.intOf(f.c, QStringLiteral("width"), true) > 400)
            f.out += QStringLiteral(",\r\t\tdisplayInfo: true");
        f.out += QStringLiteral("\r\t})");
    }
    f.entry(QStringLiteral("store: ") + store);
    // A grid without rows has no columns.
    f.entry(QStringLiteral("columns: [\r"));
    if (on(f.get(QStringLiteral("rowNumberer"))))
        f.out += QStringLiteral("\t\tExt.create('Ext.grid.RowNumberer'),\r");
    // The first row supplies the headings. The last column takes the remaining space through flex
    // and its stored width is ignored: widths 80, 100 and 50 give 80, 100 and flex 1. Column
    // fields are numbered from one, A1 to A3 here, and the store must use the same field names.
    const QList<XmlNode> cells = rows.isEmpty() ? QList<XmlNode>() : rows.first().children();
    for (int i = 0; i < cells.size(); ++i) {
        f.out += i == 0 ? QStringLiteral("\t\t{\r") : QStringLiteral(",\r\t\t{\r");
        f.out += QStringLiteral("\t\t\ttext: ") + q(cells[i].text());
        if (i + 1 == cells.size())
            f.out += QStringLiteral(",\r\t\t\tflex: 1");
        else
            f.out += numEntry(f.c, QStringLiteral("\t\twidth: "), QStringLiteral("datatable/td/@width"), cells[i].attribute(QStringLiteral("width")));
        f.out += QStringLiteral(",\r\t\t\tdataIndex: 'A") + QString::number(i + 1) + QStringLiteral("'\r\t\t}");
    }
    f.out += QStringLiteral("\r\t]");
    listenersEntry(f);
    close(f);
}

void ExtScript::flash(Cfg& f)
{
    const Place& p = f.place;
    const auto px = [&](const QString& key, const QString& element, const QString& v) {
        return numEntry(f.c, key + QStringLiteral(": "), element, v);
    };
    // Both pixel entries are prepared up front; the layout branches below choose which of them to
    // use or replace.
    const QString w = px(QStringLiteral("swfWidth"), QStringLiteral("width"), p.width);
    const QString h = px(QStringLiteral("swfHeight"), QStringLiteral("height"), p.height);
    const auto pct = [](const QString& key, const QString& v) { return QStringLiteral(",\r\t") + key + QStringLiteral(": ") + q(v + QLatin1Char('%')); };
    if (f.nested) {
        const QString region = p.region.trimmed();
        const bool rw = filled(p.rWidth), rh = filled(p.rHeight);
        const QString& l = f.layout;
        if (l == QLatin1String("absolute")) {
            f.out += px(QStringLiteral("x"), QStringLiteral("left"), p.left) + px(QStringLiteral("y"), QStringLiteral("top"), p.top) + w + h;
        } else if (l == QLatin1String("fit") || l == QLatin1String("accordion")) {
        } else if (l == QLatin1String("border")) {
            // A border region is sized along one axis: width for east and west, height for north
            // and south. Other regions get no size, as the layout fills them.
            if (region == QLatin1String("east") || region == QLatin1String("west"))
                f.out += rw ? pct(QStringLiteral("swfWidth"), p.rWidth) : w;
            else if (region == QLatin1String("north") || region == QLatin1String("south"))
                f.out += rh ? pct(QStringLiteral("swfHeight"), p.rHeight) : h;
        } else if (l == QLatin1String("anchor")) {
            // rWidth 50 and rHeight 30 give the anchor "50% 30%". With rHeight alone the text is "
            // 30%": the leading space leaves the width part empty, so the pixel width is written
            // as well.
            if (rw && rh)
                f.entry(QStringLiteral("anchor: ") + q(p.rWidth + QStringLiteral("% ") + p.rHeight + QLatin1Char('%')));
            else if (rw)
                f.out += pct(QStringLiteral("anchor"), p.rWidth) + h;
            else if (rh)
                f.out += w + QStringLiteral(",\r\tanchor: ") + q(QStringLiteral(" ") + p.rHeight + QLatin1Char('%'));
            else
                f.out += w + h;
        } else if (l == QLatin1String("vbox")) {
            // Along the box's main axis the relative size is a flex share, not a percentage: in a
            // vbox, rWidth 50 and rHeight 2 give swfWidth "50%" and flex 2. The hbox branch swaps
            // the two axes.
            f.out += (rw ? pct(QStringLiteral("swfWidth"), p.rWidth) : w) + (rh ? px(QStringLiteral("flex"), QStringLiteral("rHeight"), p.rHeight) : h);
        } else if (l == QLatin1String("hbox")) {
            f.out += (rw ? px(QStringLiteral("flex"), QStringLiteral("rWidth"), p.rWidth) : w) + (rh ? pct(QStringLiteral("swfHeight"), p.rHeight) : h);
        } else {
            f.out += w + h;
        }
    } else {
        f.out += w + h;
    }
    regionEntry(f);
    marginEntries(f);
    f.entry(QStringLiteral("url: ") + q(QStringLiteral("images/") + f.get(QStringLiteral("flash"))));
    listenersEntry(f);
    close(f);
}

} // namespace extjs
