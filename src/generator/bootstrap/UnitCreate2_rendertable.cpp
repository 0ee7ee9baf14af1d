#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using F = TFormFunction;

QString Create2Renderer::createTableHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const bs2::Fields get(c);
    const QString hover = get("isHover") == QLatin1String("True") ? QStringLiteral(" table-hover") : QString();
    const QString condensed = get("isCondensed") == QLatin1String("True") ? QStringLiteral(" table-condensed") : QString();
    const QString border = get("Border") == QLatin1String("0") ? QStringLiteral(" table-bordered") : QString();
    const bool header = get("hideHeaders") == QLatin1String("0");

    // Cell components by their cell's grid row and column (the canvas names cells so), read
    // after the table's own name, whatever that name holds.
    QHash<QString, QList<const Comp*>> inCell;
    const QString cellPrefix = c.name + QStringLiteral("_cell_");
    for (const Comp& comp : r.page.comps)
        if (comp.pareant.startsWith(cellPrefix))
            inCell[comp.pareant.mid(cellPrefix.size())] << &comp;

    const platform::XmlNode table = c.node.findChild(QStringLiteral("table"));
    const QList<platform::XmlNode> rowNodes = table.isNull() ? QList<platform::XmlNode>() : table.children();
    const int rowCount = intOf(c, QStringLiteral("rowCount"));
    const int colCount = intOf(c, QStringLiteral("colCount"));
    // The grid is as large as the counts or the elements, whichever is larger.
    int rows = qMax(rowCount, int(rowNodes.size())), cols = colCount;
    // Each cell's attributes, read once.
    struct Cell {
        platform::XmlNode node;
        QString rowspan, colspan, align, valign, width, height;
    };
    QList<QList<Cell>> cellRows;
    QList<QList<bs2::CellSpan>> spans;
    for (const platform::XmlNode& row : rowNodes) {
        QList<Cell> cells;
        QList<bs2::CellSpan> line;
        for (const platform::XmlNode& cell : row.children()) {
            Cell a{cell,
                   cell.attribute(QStringLiteral("rowspan")),
                   cell.attribute(QStringLiteral("colspan")),
                   cell.attribute(QStringLiteral("align")),
                   cell.attribute(QStringLiteral("valign")),
                   cell.attribute(QStringLiteral("width")),
                   cell.attribute(QStringLiteral("height"))};
            bs2::CellSpan s;
            s.rowspan = a.rowspan.isEmpty() ? 1 : intText(c, QStringLiteral("rowspan"), a.rowspan);
            s.colspan = a.colspan.isEmpty() ? 1 : intText(c, QStringLiteral("colspan"), a.colspan);
            line << s;
            cells << std::move(a);
        }
        cols = qMax(cols, int(line.size()));
        spans << line;
        cellRows << std::move(cells);
    }
    const QVector<QVector<int>> marks = bs2::tableMarks(rows, cols, spans);
    const QVector<QVector<int>> columns = bs2::cellColumns(rows, cols, spans);

    bs2::ClassCycle rowCycle(styleField(c, QStringLiteral("trclass")));
    bs2::ClassCycle cellCycle(styleField(c, QStringLiteral("tdclass")));
    QString all;
    for (int r0 = 0; r0 < rowNodes.size(); ++r0) {
        const bool headRow = r0 == 0 && header;
        const QString tag = headRow ? QStringLiteral("th") : QStringLiteral("td");
        QString rowClass;
        if (!headRow)
            rowClass = rowCycle.next();
        all += rowClass.isEmpty() ? QStringLiteral("\t<tr>\r") : QStringLiteral("\t<tr class=\"") + escAttr(rowClass) + QStringLiteral("\">\r");
        cellCycle.restart();
        const QList<Cell>& cells = cellRows[r0];
        for (int i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            const int col = columns.value(r0).value(i, i);
            QString comps;
            if (!inCell.isEmpty())
                for (const Comp* comp : inCell.value(QString::number(r0 + 1) + QLatin1Char('_') + QString::number(col + 1)))
                    comps += createComponentHtml(*comp, QStringLiteral("TJSideSlip, TJMenuPop"), QString());
            const bool holds = !isBlank(comps);
            QString a;
            if (!cell.colspan.isEmpty() && cell.colspan != QLatin1String("1"))
                a += QStringLiteral(" colspan=\"") + escAttr(cell.colspan) + QLatin1Char('"');
            if (!cell.rowspan.isEmpty() && cell.rowspan != QLatin1String("1"))
                a += QStringLiteral(" rowspan=\"") + escAttr(cell.rowspan) + QLatin1Char('"');
            if (!holds && cell.align != QLatin1String("left"))
                a += QStringLiteral(" align=\"") + escAttr(cell.align) + QLatin1Char('"');
            if (holds)
                a += QStringLiteral(" valign=\"top\"");
            else if (cell.valign != QLatin1String("center"))
                a += QStringLiteral(" valign=\"") + escAttr(cell.valign) + QLatin1Char('"');
            const int mark = marks.value(r0).value(i, 1);
            if (mark == 3 || mark == 4)
                a += QStringLiteral(" width=\"") + escAttr(cell.width) + QLatin1Char('"');
            if (mark == 2 || mark == 4)
                a += QStringLiteral(" height=\"") + escAttr(cell.height) + QLatin1Char('"');
            if (holds)
                comps = bs2::indent(comps, 3);
            QString open;
            if (cellCycle.empty()) {
                open = QStringLiteral("\t\t<") + tag + a + QLatin1Char('>');
            } else if (tag == QLatin1String("th")) {
                cellCycle.skip();
                open = QStringLiteral("\t\t<th") + a + QLatin1Char('>');
            } else {
                const QString cls = cellCycle.next();
                open = cls.isEmpty() ? QStringLiteral("\t\t<td") + a + QLatin1Char('>')
                                     : QStringLiteral("\t\t<td") + a + QStringLiteral(" class=\"") + escAttr(cls) + QStringLiteral("\">");
            }
            QString text = cell.node.text();
            if (r0 > 0) {
                text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                if (isBlank(text) && !holds)
                    text = QStringLiteral("&nbsp;");
            }
            all += open + text + (holds ? QStringLiteral("\r") + comps + QStringLiteral("</") + tag + QStringLiteral(">\r")
                                        : QStringLiteral("</") + tag + QStringLiteral(">\r"));
        }
        all += QStringLiteral("\t</tr>\r");
    }
    QString out = t;
    replaceAll(out, u"$isHover$", hover);
    replaceAll(out, u"$isCondensed$", condensed);
    replaceAll(out, u"$tabelBorder$", border);
    replaceAll(out, u"$boderLine$", escAttr(get("boderLine")));
    replaceAll(out, u"$tablecontent$", QStringLiteral("\r") + all);
    return out;
}

QString Create2Renderer::createDataTableHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    intOf(c, QStringLiteral("rowCount"));
    intOf(c, QStringLiteral("colCount"));
    const platform::XmlNode table = c.node.findChild(QStringLiteral("table"));
    const QList<platform::XmlNode> rows = table.isNull() ? QList<platform::XmlNode>() : table.children();
    QString all;
    if (!rows.isEmpty()) {
        all = QStringLiteral("\t<thead>\r\t<tr>\r");
        for (const platform::XmlNode& cell : rows.first().children())
            all += QStringLiteral("\t\t<th>") + cell.text() + QStringLiteral("</th>\r");
        all += QStringLiteral("\t</tr>\r\t</thead>\r");
        for (int i = 1; i < rows.size(); ++i) {
            all += QStringLiteral("\t<tr>\r");
            for (const platform::XmlNode& cell : rows[i].children())
                all += QStringLiteral("\t\t<td>") + cell.text() + QStringLiteral("</td>\r");
            all += QStringLiteral("\t</tr>\r");
        }
    }
    QString out = t;
    replaceAll(out, u"$tablecontent$", QStringLiteral("\r") + all);
    return out;
}
