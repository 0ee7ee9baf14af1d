#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"
#include <cstring>
#include <vector>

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
    const int rowCount = intOf(c, QStringLiteral("rowCount"));
    const int colCount = intOf(c, QStringLiteral("colCount"));
    // Each cell's attributes, read once, as the document holds them (UTF-8, "" when
    // missing); the cells of all rows in one list, row after row.
    struct Cell {
        pugi::xml_node node;
        const char* rowspan = "";
        const char* colspan = "";
        const char* align = "";
        const char* valign = "";
        const char* width = "";
        const char* height = "";
    };
    std::vector<Cell> cells;
    std::vector<bs2::CellSpan> spans;
    std::vector<int> rowStart{0};
    int cols = colCount;
    if (!table.isNull())
        for (pugi::xml_node row = table.raw().first_child(); row; row = row.next_sibling()) {
            if (row.type() != pugi::node_element)
                continue;
            for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
                if (cell.type() != pugi::node_element)
                    continue;
                // One walk over the cell's few attributes, the first of each name counting,
                // as a lookup by name finds it.
                Cell a;
                a.node = cell;
                static const char* const names[] = {"rowspan", "colspan", "align", "valign", "width", "height"};
                const char** const values[] = {&a.rowspan, &a.colspan, &a.align, &a.valign, &a.width, &a.height};
                unsigned seen = 0;
                for (pugi::xml_attribute at = cell.first_attribute(); at; at = at.next_attribute())
                    for (int k = 0; k < 6; ++k)
                        if (!(seen >> k & 1) && std::strcmp(at.name(), names[k]) == 0) {
                            seen |= 1u << k;
                            *values[k] = at.value();
                            break;
                        }
                bs2::CellSpan s;
                if (*a.rowspan)
                    s.rowspan = intText(c, QStringLiteral("rowspan"), QString::fromUtf8(a.rowspan));
                if (*a.colspan)
                    s.colspan = intText(c, QStringLiteral("colspan"), QString::fromUtf8(a.colspan));
                spans.push_back(s);
                cells.push_back(a);
            }
            cols = qMax(cols, int(cells.size()) - rowStart.back());
            rowStart.push_back(int(cells.size()));
        }
    const int rowNodes = int(rowStart.size()) - 1;
    // The grid is as large as the counts or the elements, whichever is larger.
    const bs2::TableGrid grid = bs2::placeTable(qMax(rowCount, rowNodes), cols, spans, rowStart);

    bs2::ClassCycle rowCycle(styleField(c, QStringLiteral("trclass")));
    bs2::ClassCycle cellCycle(styleField(c, QStringLiteral("tdclass")));
    // The rows are written into one text, piece by piece, without a text built per piece.
    QString all;
    all.reserve(256 * rowNodes);
    all += QLatin1Char('\r');
    // An attribute value as the document holds it, escaped; most are plain ASCII.
    auto attribute = [&](QLatin1String name, const char* value) {
        all += name;
        const char* p = value;
        while (*p > 0 && *p != '&' && *p != '"')
            ++p;
        if (*p == 0)
            all += QLatin1String(value, p);
        else
            all += escAttr(QString::fromUtf8(value));
        all += QLatin1Char('"');
    };
    auto is = [](const char* value, const char* text) { return std::strcmp(value, text) == 0; };
    for (int r0 = 0; r0 < rowNodes; ++r0) {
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
        for (int k = rowStart[r0]; k < rowStart[r0 + 1]; ++k) {
            const Cell& cell = cells[size_t(k)];
            const int i = k - rowStart[r0];
            const int col = grid.columns[size_t(k)];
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
            if (*cell.colspan && !is(cell.colspan, "1"))
                attribute(QLatin1String(" colspan=\""), cell.colspan);
            if (*cell.rowspan && !is(cell.rowspan, "1"))
                attribute(QLatin1String(" rowspan=\""), cell.rowspan);
            if (!holds && !is(cell.align, "left"))
                attribute(QLatin1String(" align=\""), cell.align);
            if (holds)
                all += QLatin1String(" valign=\"top\"");
            else if (!is(cell.valign, "center"))
                attribute(QLatin1String(" valign=\""), cell.valign);
            const int mark = grid.mark(r0, i);
            if (mark == 3 || mark == 4)
                attribute(QLatin1String(" width=\""), cell.width);
            if (mark == 2 || mark == 4)
                attribute(QLatin1String(" height=\""), cell.height);
            if (!cls.isEmpty()) {
                all += QLatin1String(" class=\"");
                all += escAttr(cls);
                all += QLatin1Char('"');
            }
            all += QLatin1Char('>');
            QString text = platform::XmlNode(cell.node).text();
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
