#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"
#include <cstring>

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
    // after the table's own name, whatever that name holds. Every such pareant belongs to
    // the table, so only the components it holds are looked at.
    QHash<QString, QList<const Comp*>> inCell;
    const QString cellPrefix = c.name + QStringLiteral("_cell_");
    for (const Comp* comp : r.page.heldBy(c.name))
        if (comp->pareant.startsWith(cellPrefix))
            inCell[comp->pareant.mid(cellPrefix.size())] << comp;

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
            // One walk over the cell's few attributes, the first of each name counting, as
            // a lookup by name finds it; those it lacks read empty.
            Cell a{cell, {}, {}, {}, {}, {}, {}};
            static const char* const names[] = {"rowspan", "colspan", "align", "valign", "width", "height"};
            QString* const values[] = {&a.rowspan, &a.colspan, &a.align, &a.valign, &a.width, &a.height};
            unsigned seen = 0;
            for (pugi::xml_attribute at = cell.raw().first_attribute(); at; at = at.next_attribute())
                for (int k = 0; k < 6; ++k)
                    if (!(seen >> k & 1) && std::strcmp(at.name(), names[k]) == 0) {
                        seen |= 1u << k;
                        *values[k] = QString::fromUtf8(at.value());
                        break;
                    }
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
    // The rows are written into one text, piece by piece, without a text built per piece.
    QString all;
    all.reserve(256 * rowNodes.size());
    all += QLatin1Char('\r');
    for (int r0 = 0; r0 < rowNodes.size(); ++r0) {
        const bool headRow = r0 == 0 && header;
        const QLatin1String tag = headRow ? QLatin1String("th") : QLatin1String("td");
        QString rowClass;
        if (!headRow)
            rowClass = rowCycle.next();
        if (rowClass.isEmpty()) {
            all += QLatin1String("\t<tr>\r");
        } else {
            all += QLatin1String("\t<tr class=\"");
            all += escAttr(rowClass);
            all += QLatin1String("\">\r");
        }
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
            // The class of a data cell is taken before its attributes are written.
            QString cls;
            if (!cellCycle.empty()) {
                if (headRow)
                    cellCycle.skip();
                else
                    cls = cellCycle.next();
            }
            all += QLatin1String("\t\t<");
            all += tag;
            auto attribute = [&](QLatin1String name, const QString& value) {
                all += name;
                all += escAttr(value);
                all += QLatin1Char('"');
            };
            if (!cell.colspan.isEmpty() && cell.colspan != QLatin1String("1"))
                attribute(QLatin1String(" colspan=\""), cell.colspan);
            if (!cell.rowspan.isEmpty() && cell.rowspan != QLatin1String("1"))
                attribute(QLatin1String(" rowspan=\""), cell.rowspan);
            if (!holds && cell.align != QLatin1String("left"))
                attribute(QLatin1String(" align=\""), cell.align);
            if (holds)
                all += QLatin1String(" valign=\"top\"");
            else if (cell.valign != QLatin1String("center"))
                attribute(QLatin1String(" valign=\""), cell.valign);
            const int mark = marks.value(r0).value(i, 1);
            if (mark == 3 || mark == 4)
                attribute(QLatin1String(" width=\""), cell.width);
            if (mark == 2 || mark == 4)
                attribute(QLatin1String(" height=\""), cell.height);
            if (!cls.isEmpty())
                attribute(QLatin1String(" class=\""), cls);
            all += QLatin1Char('>');
            QString text = cell.node.text();
            if (r0 > 0) {
                text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                if (isBlank(text) && !holds)
                    text = QStringLiteral("&nbsp;");
            }
            all += text;
            if (holds) {
                all += QLatin1Char('\r');
                all += bs2::indent(comps, 3);
            }
            all += QLatin1String("</");
            all += tag;
            all += QLatin1String(">\r");
        }
        all += QLatin1String("\t</tr>\r");
    }
    QString out = t;
    replaceAll(out, u"$isHover$", hover);
    replaceAll(out, u"$isCondensed$", condensed);
    replaceAll(out, u"$tabelBorder$", border);
    replaceAll(out, u"$boderLine$", escAttr(get("boderLine")));
    replaceAll(out, u"$tablecontent$", all);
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
