#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"
#include <cstring>
#include <optional>
#include <vector>

using namespace sitegen;
using F = TFormFunction;

namespace {
// A text written piece by piece into room made ahead (the indenting passes' output): the
// pieces of a table are many and short, and a QString append checks and grows its text for
// each one.
class TextWriter {
public:
    explicit TextWriter(qsizetype room) { m_out.emplace(m_text, qMax<qsizetype>(room, 16)); }
    // ASCII signs, each one as a character.
    void ascii(const char* s, qsizetype n)
    {
        m_out->room(n);
        for (qsizetype i = 0; i < n; ++i)
            m_out->w[i] = char16_t(uchar(s[i]));
        m_out->w += n;
    }
    template <qsizetype N>
    void ascii(const char (&s)[N])
    {
        ascii(s, N - 1);
    }
    void text(QStringView v)
    {
        if (v.isEmpty())
            return;
        m_out->room(v.size());
        std::memcpy(m_out->w, v.utf16(), size_t(v.size()) * sizeof(char16_t));
        m_out->w += v.size();
    }
    QString take()
    {
        m_out.reset(); // cuts the text to what was written
        return std::move(m_text);
    }

private:
    QString m_text;
    std::optional<bs2::IndentOut> m_out;
};

// The element's one text when it is a single line of ASCII (no line break, no sign past
// 127), as its text() would give it; null for anything else (children, markup, CDATA,
// non-ASCII, several lines), which takes the general way.
const char* asciiLine(pugi::xml_node n)
{
    const char* v = platform::loneTextOf(n);
    if (!v)
        return n.first_child() ? nullptr : "";
    for (const char* p = v; *p; ++p)
        if (*p <= 0 || *p == '\n')
            return nullptr;
    return v;
}

// Whether an ASCII text holds a sign that markup would read: such a text is escaped.
bool holdsMarkupSign(const char* s)
{
    return std::strpbrk(s, "&<>") != nullptr;
}

// A cell's text as the page shows it: "&", "<" and ">" escaped, so that no text a user
// typed into a cell is read as markup.
QString cellText(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

// Nothing but spaces, tabs and CRs (an ASCII line holds no LF), as isBlank reads it.
bool isBlankAscii(const char* s)
{
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r')
            return false;
    return true;
}
} // namespace

QString Create2Renderer::createTableHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const bs2::Fields get(c);
    // A span of plain digits is read in place; anything else as intText reads it.
    auto spanOf = [&](const Comp& comp, const char* element, const char* text) {
        int v = 0;
        const char* p = text;
        for (; *p >= '0' && *p <= '9' && p - text < 9; ++p)
            v = v * 10 + (*p - '0');
        if (p != text && *p == 0)
            return v;
        return intText(comp, QString::fromLatin1(element), QString::fromUtf8(text));
    };
    const QString hover = get("isHover") == QLatin1String("True") ? QStringLiteral(" table-hover") : QString();
    const QString condensed = get("isCondensed") == QLatin1String("True") ? QStringLiteral(" table-condensed") : QString();
    const QString border = get("Border") == QLatin1String("0") ? QStringLiteral(" table-bordered") : QString();
    const bool header = get("hideHeaders") == QLatin1String("0");

    // Cell components by their cell's grid row and column (the canvas names cells so), read
    // after the table's own name, whatever that name holds. Every such pareant belongs to
    // the table, so only the components it holds are looked at.
    QHash<QString, QList<const Comp*>> inCell;
    if (const QList<const Comp*> held = r.page.heldBy(c.name); !held.isEmpty()) {
        const QString cellPrefix = c.name + QStringLiteral("_cell_");
        for (const Comp* comp : held)
            if (comp->pareant.startsWith(cellPrefix))
                inCell[comp->pareant.mid(cellPrefix.size())] << comp;
    }

    // (A component without its element fails in findChild, as before.)
    const platform::XmlNode table = c.node.isNull() ? c.node.findChild(QStringLiteral("table")) : platform::XmlNode(c.node.raw().child("table"));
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
    // Room for a usual table at once.
    cells.reserve(64);
    spans.reserve(64);
    rowStart.reserve(17);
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
                    s.rowspan = spanOf(c, "rowspan", a.rowspan);
                if (*a.colspan)
                    s.colspan = spanOf(c, "colspan", a.colspan);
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
    // The template's fills in their order, the rows last. Where they can be written in place
    // (see bs2::splitTemplate) the rows go straight between the template's pieces.
    static constexpr QStringView fills[] = {u"$isHover$", u"$isCondensed$", u"$tabelBorder$", u"$boderLine$", u"$tablecontent$"};
    enum { Content = 4 };
    bs2::TemplatePieces pieces;
    bool direct = bs2::splitTemplate(t, fills, int(std::size(fills)), pieces);
    QString boderLine;
    int contents = 0;
    for (const bs2::TemplatePiece& piece : pieces) {
        if (piece.hole == 3 && boderLine.isNull())
            boderLine = escAttr(get("boderLine"));
        contents += piece.hole == Content ? 1 : 0;
    }
    direct = direct && contents == 1 && !boderLine.contains(QLatin1Char('$'));
    const QStringView values[] = {hover, condensed, border, boderLine};
    qsizetype piece = 0;
    auto writePieces = [&](TextWriter& to, qsizetype end) {
        for (; piece < end && pieces[piece].hole != Content; ++piece)
            to.text(bs2::pieceText(t, pieces[piece], values));
    };
    // The rows are written into one text, piece by piece, without a text built per piece.
    TextWriter all(256 * rowNodes + 16 + (direct ? t.size() : 0));
    if (direct)
        writePieces(all, pieces.size());
    all.ascii("\r");
    // An attribute value as the document holds it, escaped; most are plain ASCII.
    auto attribute = [&](const char* name, qsizetype nameSize, const char* value) {
        all.ascii(name, nameSize);
        const char* p = value;
        while (*p > 0 && *p != '&' && *p != '"')
            ++p;
        if (*p == 0)
            all.ascii(value, p - value);
        else
            all.text(escAttr(QString::fromUtf8(value)));
        all.ascii("\"");
    };
    auto is = [](const char* value, const char* text) { return std::strcmp(value, text) == 0; };
    for (int r0 = 0; r0 < rowNodes; ++r0) {
        const bool headRow = r0 == 0 && header;
        const char* const tag = headRow ? "th" : "td";
        QString rowClass;
        if (!headRow)
            rowClass = rowCycle.next();
        if (rowClass.isEmpty()) {
            all.ascii("\t<tr>\r");
        } else {
            all.ascii("\t<tr class=\"");
            all.text(escAttr(rowClass));
            all.ascii("\">\r");
        }
        cellCycle.restart();
        for (int k = rowStart[r0]; k < rowStart[r0 + 1]; ++k) {
            const Cell& cell = cells[size_t(k)];
            const int i = k - rowStart[r0];
            const int col = grid.columns[k];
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
            all.ascii("\t\t<");
            all.ascii(tag, 2);
            if (*cell.colspan && !is(cell.colspan, "1"))
                attribute(" colspan=\"", 10, cell.colspan);
            if (*cell.rowspan && !is(cell.rowspan, "1"))
                attribute(" rowspan=\"", 10, cell.rowspan);
            if (!holds && !is(cell.align, "left"))
                attribute(" align=\"", 8, cell.align);
            if (holds)
                all.ascii(" valign=\"top\"");
            else if (!is(cell.valign, "center"))
                attribute(" valign=\"", 9, cell.valign);
            const int mark = grid.mark(r0, i);
            if (mark == 3 || mark == 4)
                attribute(" width=\"", 8, cell.width);
            if (mark == 2 || mark == 4)
                attribute(" height=\"", 9, cell.height);
            if (!cls.isEmpty()) {
                all.ascii(" class=\"");
                all.text(escAttr(cls));
                all.ascii("\"");
            }
            all.ascii(">");
            // Most cells hold one line of ASCII text: it is written as it stands, as the
            // element's text would come out (a text without a line break is never layout).
            const char* plain = asciiLine(cell.node);
            if (plain && !holdsMarkupSign(plain) && (r0 == 0 || holds || !isBlankAscii(plain))) {
                all.ascii(plain, qsizetype(std::strlen(plain)));
            } else {
                QString text = cellText(platform::XmlNode(cell.node).text());
                if (r0 > 0) {
                    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                    if (isBlank(text) && !holds)
                        text = QStringLiteral("&nbsp;");
                }
                all.text(text);
            }
            if (holds) {
                all.ascii("\r");
                all.text(bs2::indent(comps, 3));
            }
            all.ascii("</");
            all.ascii(tag, 2);
            all.ascii(">\r");
        }
        all.ascii("\t</tr>\r");
    }
    if (direct) {
        ++piece; // the rows'
        writePieces(all, pieces.size());
        return all.take();
    }
    // One pass writes the fills, the rows (most of the text) copied once.
    QString out = t;
    {
        bs2::Holes holes(out);
        holes.defer();
        holes.put(u"$isHover$", hover);
        holes.put(u"$isCondensed$", condensed);
        holes.put(u"$tabelBorder$", border);
        holes.fill(u"$boderLine$", [&] { return escAttr(get("boderLine")); });
        holes.put(u"$tablecontent$", all.take());
    }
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
            all += QStringLiteral("\t\t<th>") + cellText(cell.text()) + QStringLiteral("</th>\r");
        all += QStringLiteral("\t</tr>\r\t</thead>\r");
        for (int i = 1; i < rows.size(); ++i) {
            all += QStringLiteral("\t<tr>\r");
            for (const platform::XmlNode& cell : rows[i].children())
                all += QStringLiteral("\t\t<td>") + cellText(cell.text()) + QStringLiteral("</td>\r");
            all += QStringLiteral("\t</tr>\r");
        }
    }
    QString out = t;
    replaceAll(out, u"$tablecontent$", QStringLiteral("\r") + all);
    return out;
}
