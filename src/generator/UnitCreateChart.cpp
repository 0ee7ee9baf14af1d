/*
 * Turns one chart entry of a page document into the text of an ECharts set-up script.
 * createChartScript reads the entry's settings, lets ChartColumns sort the chartData columns into
 * roles, then appends head, tooltip, legend, axes, series and closing in that order, with the
 * middle parts chosen by chart type. The ch helpers quote texts, write numbers and end lines, so
 * the parts mainly have to agree on commas. axisMax and axisMin read the rows again to find
 * rounded bounds for the two value axes of a column_line chart.
 */
#include "generator/UnitCreateChart.h"
#include "generator/sitegen_page.h"
#include "utilities/UnitFunction.h"
#include <QStringList>
#include <cmath>

TFormCreateChart* FormCreateChart = nullptr;

TFormCreateChart::TFormCreateChart(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormCreateChart"));
}

namespace {

using platform::XmlNode;

QString chText(const XmlNode& n, const QString& name) { return sitegen::childText(n, name); }

// Collects the texts of one list inside chartData in document order. Every child adds an entry, so
// an index in the result stays the row or column number by which the lists are matched. A null
// data node or a missing list yields an empty list.
QStringList chValues(const XmlNode& data, const QString& list)
{
    QStringList out;
    const XmlNode l = data.isNull() ? XmlNode() : data.findChild(list);
    if (!l.isNull())
        for (const XmlNode& v : l.children())
            out << v.text();
    return out;
}

// Column roles of one chart, worked out once.
struct ChartColumns {
    // Parallel lists indexed by column. They may differ in length, so read them through title,
    // role, type, column and cell, which answer an out-of-range index, -1 included, with an empty
    // result.
    QStringList titles, roles, types;
    QList<QStringList> cells;
    // Column indexes, -1 where no column fits. text1 and value1 start as the first text and first
    // typed non-text column, text2 and value2 as the last, so with a single such column both of a
    // pair are equal.
    int text1 = -1, text2 = -1, value1 = -1, value2 = -1, x = -1, y = -1, firstString = -1;
    QStringList categories, indicators;

    explicit ChartColumns(const XmlNode& entry)
    {
        const XmlNode data = entry.findChild(QStringLiteral("chartData"));
        titles = chValues(data, QStringLiteral("columnTitle"));
        roles = chValues(data, QStringLiteral("columnType"));
        types = chValues(data, QStringLiteral("dataType"));
        const int n = int(qMax(titles.size(), qMax(roles.size(), types.size())));
        // Element names count from 1 and indexes from 0: index 1 is read from column2. axisMax and
        // axisMin take the element names, not the indexes.
        for (int i = 0; i < n; ++i)
            cells << chValues(data, QStringLiteral("column") + QString::number(i + 1));
        for (int i = 0; i < n; ++i) {
            const QString t = type(i);
            if (t == QLatin1String("string")) {
                if (text1 < 0)
                    text1 = i;
                text2 = i;
            } else if (!t.isEmpty()) {
                if (value1 < 0)
                    value1 = i;
                value2 = i;
            }
            // Unlike text1, a later column with the same role replaces an earlier one, so the last
            // x and the last y win.
            if (role(i) == QLatin1String("x"))
                x = i;
            if (role(i) == QLatin1String("y"))
                y = i;
        }
        // Saved before the swap below, because the pie legend uses the first text column by
        // position.
        firstString = text1;
        // The text column with role x has to become text1, which supplies the categories. With
        // text columns 0 and 1 and role x on 1, the swap leaves text1 = 1 and text2 = 0. It must
        // come before the distinct calls.
        if (text1 >= 0 && role(text2) == QLatin1String("x"))
            std::swap(text1, text2);
        categories = distinct(text1);
        indicators = distinct(text2);
    }
    QString title(int i) const { return i >= 0 && i < titles.size() ? titles[i] : QString(); }
    QString role(int i) const { return i >= 0 && i < roles.size() ? roles[i] : QString(); }
    QString type(int i) const { return i >= 0 && i < types.size() ? types[i] : QString(); }
    QStringList column(int i) const { return i >= 0 && i < cells.size() ? cells[i] : QStringList(); }
    QString cell(int col, int row) const
    {
        const QStringList c = column(col);
        return row >= 0 && row < c.size() ? c[row] : QString();
    }
    // A series column: not text, with a title and a role.
    bool isSeries(int i) const
    {
        return type(i) != QLatin1String("string") && !title(i).trimmed().isEmpty() && !role(i).trimmed().isEmpty();
    }
    int count() const { return int(cells.size()); }

private:
    // Keeps the order of first appearance and skips blank cells. Comparison is exact, so "A" and
    // "A " stay two entries; the row lookups in the series part compare the same way.
    QStringList distinct(int col) const
    {
        QStringList out;
        for (const QString& v : column(col))
            if (!v.trimmed().isEmpty() && !out.contains(v))
                out << v;
        return out;
    }
};

// A quoted script string; every text the user typed goes through here.
QString chQuoted(const QString& text) { return sitegen::jsSingle(text); }

// A number cell as written: numbers as they stand, an empty cell as ECharts' "no data"
// mark, any other text as a quoted string, so a stray cell never breaks the page script.
QString chNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (TFormFunction::isFloat(t))
        return t;
    if (t.isEmpty())
        return QStringLiteral("'-'");
    return chQuoted(text);
}

// Script lines end in a lone carriage return, which script syntax accepts as a line end. Pieces
// that need a comma before it leave out their last line end and are joined with ",\r".
QString chLine(int tabs, const QString& text) { return QString(tabs, QLatin1Char('\t')) + text + QLatin1Char('\r'); }

QString chQuotedList(const QStringList& items, const QString& sep)
{
    QStringList q;
    for (const QString& s : items)
        q << chQuoted(s);
    return q.join(sep);
}

// General float text: at most 15 significant digits, fixed point in the usual range.
QString chFloatText(double v)
{
    QString s = QString::number(v, 'g', 15);
    // chRoundUp counts digits, so an exponent would mislead it. 'g' writes 0.00005 as "5e-05"; the
    // exponent is then -5, the text is redone with 14 + 5 = 19 decimals, and stripping the zeros
    // leaves "0.00005".
    if (s.contains(QLatin1Char('e')) && std::fabs(v) >= 0.00001 && std::fabs(v) < 1e15) {
        const int exponent = int(std::floor(std::log10(std::fabs(v))));
        s = QString::number(v, 'f', qMax(0, 14 - exponent));
        // Zeros may go only after a decimal point; without this test a whole number ending in
        // zeros would shrink.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    return s;
}

// Scans a row list: the first row's number sets both ends, later numbers widen them.
void chRange(const XmlNode& entry, const QString& list, double& max, double& min)
{
    // These bounds remain when the list holds no number at all, so the axis still gets a range.
    max = 100;
    min = 0;
    const QStringList rows = chValues(entry.findChild(QStringLiteral("chartData")), list);
    for (int i = 0; i < rows.size(); ++i) {
        if (!TFormFunction::isFloat(rows[i]))
            continue;
        const double v = rows[i].trimmed().toDouble();
        if (i == 0) {
            max = min = v;
        } else {
            max = qMax(max, v);
            min = qMin(min, v);
        }
    }
}

// Rounds the digits after the leading one up: "d..." gives d+1 and zeros, "0.0x" keeps up to x.
QString chRoundUp(const QString& digits)
{
    if (digits.isEmpty())
        return QStringLiteral("1");
    const QChar d = digits[0];
    if (d != QLatin1Char('0')) {
        // "44" gives 4 + 1 = 5 and one zero, "50"; "95.5" gives 10 and one zero, "100". The loop
        // stops at the point, so decimals are dropped, and the raised leading digit keeps the
        // result above the input.
        QString out = QString::number(d.digitValue() + 1);
        for (int i = 1; i < digits.size() && digits[i] != QLatin1Char('.'); ++i)
            out += QLatin1Char('0');
        return out;
    }
    // The leading 0 becomes 1 and the rest is copied through the first non-zero digit: "0.034"
    // gives "1.03", and a plain "0" gives "1".
    QString out = QStringLiteral("1");
    for (int i = 1; i < digits.size(); ++i) {
        out += digits[i];
        if (digits[i] != QLatin1Char('0') && digits[i] != QLatin1Char('.'))
            break;
    }
    return out;
}

// The lines end in commas because createChartScript always writes the data line after them. A null
// x or y in the table writes no line and leaves that direction to ECharts' default, as does a key
// that is not in the table.
QString chLegendLines(const QString& legend)
{
    struct Row {
        const char* key;
        const char* x;
        const char* y;
    };
    static const Row rows[] = {
        {"top_left", "left", nullptr},      {"top_center", nullptr, nullptr},  {"top_right", "right", nullptr},
        {"center_left", "left", "center"},  {"center_center", nullptr, "center"}, {"center_right", "right", "center"},
        {"bottom_left", "left", "bottom"},  {"bottom_center", nullptr, "bottom"}, {"bottom_right", "right", "bottom"},
    };
    if (legend.isEmpty() || legend == QLatin1String("no"))
        return chLine(2, QStringLiteral("show: false,"));
    for (const Row& r : rows)
        if (legend == QLatin1String(r.key)) {
            QString out;
            if (r.x)
                out += chLine(2, QStringLiteral("x: '%1',").arg(QLatin1String(r.x)));
            if (r.y)
                out += chLine(2, QStringLiteral("y: '%1',").arg(QLatin1String(r.y)));
            return out;
        }
    return QString();
}

// Chart types that share an ECharts type differ elsewhere: column and bar in which axis holds the
// categories, line and area in areaStyle, pie and doughnut in the radius. column_line is absent
// because its series types are picked per column; it and unknown types give an empty string.
QString chSeriesType(const QString& type)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("column"), QStringLiteral("bar")},     {QStringLiteral("bar"), QStringLiteral("bar")},
        {QStringLiteral("line"), QStringLiteral("line")},      {QStringLiteral("area"), QStringLiteral("line")},
        {QStringLiteral("pie"), QStringLiteral("pie")},        {QStringLiteral("doughnut"), QStringLiteral("pie")},
        {QStringLiteral("point"), QStringLiteral("scatter")},  {QStringLiteral("bubble"), QStringLiteral("scatter")},
        {QStringLiteral("gauge"), QStringLiteral("gauge")},    {QStringLiteral("radar"), QStringLiteral("radar")},
    };
    return map.value(type);
}

bool chIn(const QString& type, std::initializer_list<const char*> list)
{
    for (const char* t : list)
        if (type == QLatin1String(t))
            return true;
    return false;
}

} // namespace

QString TFormCreateChart::axisMax(const XmlNode& entry, const QString& list)
{
    QString bound;
    try {
        double max = 0, min = 0;
        chRange(entry, list, max, min);
        const double m = max * (list == QLatin1String("column2") ? 1.1 : 1.35);
        // Below zero the axis can end at zero: it still holds every value.
        if (m < 0)
            return QStringLiteral("0");
        bound = chRoundUp(chFloatText(m));
        const double b = bound.toDouble();
        if (b > 50 && b < 100)
            bound = QStringLiteral("100");
        else if (b > 5 && b < 10)
            bound = QStringLiteral("10");
        return bound;
    } catch (...) {
        return bound.isEmpty() ? QStringLiteral("100") : bound;
    }
}

// Counterpart of axisMax for the low end; a range without negatives ends at 0. Otherwise the minus
// sign is cut off, the magnitude rounded up and the sign put back, so the bound moves away from
// zero. In column3, -40 gives -54, then "60", "-60" and finally "-100".
QString TFormCreateChart::axisMin(const XmlNode& entry, const QString& list)
{
    QString bound;
    try {
        double max = 0, min = 0;
        chRange(entry, list, max, min);
        if (min >= 0)
            return QStringLiteral("0");
        const QString n = chFloatText(min * (list == QLatin1String("column2") ? 1.1 : 1.35));
        bound = QLatin1Char('-') + chRoundUp(n.mid(1));
        const double b = bound.toDouble();
        if (b > -100 && b < -50)
            bound = QStringLiteral("-100");
        else if (b > -10 && b < -5)
            bound = QStringLiteral("-10");
        return bound;
    } catch (...) {
        return bound.isEmpty() ? QStringLiteral("100") : bound;
    }
}

QString TFormCreateChart::createChartScript(const XmlNode& entry)
{
    const auto get = [&](const char* name) { return chText(entry, QLatin1String(name)); };
    const QString H = get("htmlId");
    const QString type = get("chartType");
    const QString theme = get("theme");
    // The stored value "0" turns the value labels on; any other text leaves them off.
    const bool showValue = get("showValue") == QLatin1String("0");
    const ChartColumns cols(entry);
    const QString S = chSeriesType(type);

    // 1. head
    const QString T = theme.isEmpty() || theme == QLatin1String("default") ? QString() : QStringLiteral(",theme") + theme;
    // The theme is passed as a bare script variable: "blue" produces ,themeblue, so the page has
    // to define themeblue before this line runs. An empty or default theme leaves the argument
    // out.
    QString out = chLine(0, QStringLiteral("var ") + H + QStringLiteral("_chart = echarts.init(document.getElementById('") + H +
                                QStringLiteral("')") + T + QStringLiteral(");"));
    out += chLine(0, H + QStringLiteral("_chart.setOption({"));

    // 2. tooltip
    if (chIn(type, {"pie", "doughnut"})) {
        out += chLine(1, QStringLiteral("tooltip : {")) + chLine(2, QStringLiteral("trigger: 'item',")) +
               chLine(2, QStringLiteral("formatter: \"{a} <br/>{b} : {c} ({d}%)\"")) + chLine(1, QStringLiteral("},"));
    } else if (chIn(type, {"column", "bar", "line", "area", "point", "radar"})) {
        out += chLine(1, QStringLiteral("tooltip : {")) + chLine(2, QStringLiteral("trigger: 'axis'")) + chLine(1, QStringLiteral("},"));
    }

    // 3. legend
    out += chLine(1, QStringLiteral("legend: {")) + chLegendLines(get("legend"));
    if (get("legendLayout") == QLatin1String("vertical"))
        out += chLine(2, QStringLiteral("orient: 'vertical',"));
    // ECharts links a legend entry to a series or item by equal name, so a change here may need
    // the same change in the series part: radar items are named by category, the gauge by the
    // third title, column and line series by their column titles.
    QString L;
    if (chIn(type, {"pie", "doughnut"})) {
        L = chQuotedList(cols.column(cols.firstString >= 0 ? cols.firstString : 0), QStringLiteral(", "));
    } else if (type == QLatin1String("gauge")) {
        if (cols.titles.size() > 2)
            L = chQuoted(cols.titles[2]);
    } else if (type == QLatin1String("radar")) {
        L = chQuotedList(cols.categories, QStringLiteral(","));
    } else {
        QStringList t;
        for (int i = 0; i < cols.count(); ++i)
            if (cols.isSeries(i))
                t << cols.title(i);
        L = chQuotedList(t, QStringLiteral(","));
    }
    out += chLine(2, QStringLiteral("data:[") + L + QLatin1Char(']')) + chLine(1, QStringLiteral("},"));

    // 4. axes
    if (chIn(type, {"column", "column_line", "bar", "line", "area"})) {
        // A bar chart is a column chart lying down: the x column is written as yAxis and the y
        // column as xAxis, while the series code stays the same.
        const bool bar = type == QLatin1String("bar");
        if (cols.x >= 0) {
            out += chLine(1, bar ? QStringLiteral("yAxis: [") : QStringLiteral("xAxis: [")) + chLine(2, QStringLiteral("{"));
            if (cols.type(cols.x) == QLatin1String("string")) {
                out += chLine(3, QStringLiteral("type: 'category',"));
                const QString rotate = get("labelRotate");
                if (!rotate.isEmpty() && !bar)
                    out += chLine(3, QStringLiteral("axisLabel:{")) + chLine(4, QStringLiteral("rotate: ") + chNumber(rotate)) +
                           chLine(3, QStringLiteral("},"));
                out += chLine(3, QStringLiteral("data: [") + chQuotedList(cols.column(cols.x), QStringLiteral(",")) + QLatin1Char(']'));
            } else {
                out += chLine(3, QStringLiteral("type: 'value'"));
            }
            out += chLine(2, QStringLiteral("}")) + chLine(1, QStringLiteral("],"));
        }
        if (cols.y >= 0) {
            out += chLine(1, bar ? QStringLiteral("xAxis: [") : QStringLiteral("yAxis: [")) + chLine(2, QStringLiteral("{"));
            if (cols.type(cols.y) == QLatin1String("string")) {
                out += chLine(3, QStringLiteral("type:'category',")) +
                       chLine(3, QStringLiteral("data: [") + chQuotedList(cols.column(cols.y), QStringLiteral(",")) + QLatin1Char(']'));
            } else if (type == QLatin1String("column_line")) {
                // Puts two value axes into one yAxis array. Their order matters, as the line
                // series picks the second one with yAxisIndex: 1. Titles 1 and 2 belong to
                // elements column2 and column3, so this layout relies on the bars being in column
                // 1 and the line in column 2.
                out += chLine(3, QStringLiteral("type: 'value',")) + chLine(3, QStringLiteral("name: ") + chQuoted(cols.title(1)) + QLatin1Char(',')) +
                       chLine(3, QStringLiteral("max: ") + axisMax(entry, QStringLiteral("column2")) + QLatin1Char(',')) +
                       chLine(3, QStringLiteral("min: ") + axisMin(entry, QStringLiteral("column2"))) + chLine(2, QStringLiteral("},")) +
                       chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("type: 'value',")) +
                       chLine(3, QStringLiteral("name: ") + chQuoted(cols.title(2)) + QLatin1Char(',')) +
                       chLine(3, QStringLiteral("max: ") + axisMax(entry, QStringLiteral("column3")) + QLatin1Char(',')) +
                       chLine(3, QStringLiteral("min: ") + axisMin(entry, QStringLiteral("column3")));
            } else {
                out += chLine(3, QStringLiteral("type: 'value'"));
            }
            out += chLine(2, QStringLiteral("}")) + chLine(1, QStringLiteral("],"));
        }
    } else if (chIn(type, {"point", "bubble"})) {
        for (const char* axis : {"xAxis:[", "yAxis:["})
            out += chLine(1, QLatin1String(axis)) + chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("type: 'value',")) +
                   chLine(3, QStringLiteral("scale: true")) + chLine(2, QStringLiteral("}")) + chLine(1, QStringLiteral("],"));
    } else if (type == QLatin1String("radar")) {
        // The order of the indicators fixes the order of the radar's axes; the series part walks
        // the same list for its values.
        QStringList ind;
        for (const QString& i : cols.indicators)
            ind << QStringLiteral("\t\t\t\t{ text: ") + chQuoted(i) + QLatin1Char('}');
        out += chLine(1, QStringLiteral("polar: [")) + chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("indicator: [")) +
               ind.join(QStringLiteral(",\r")) + QLatin1Char('\r') + chLine(3, QStringLiteral("]")) + chLine(2, QStringLiteral("}")) +
               chLine(1, QStringLiteral("],"));
    }

    // 5. series: entries end without their last line end; joined by ",\r".
    out += chLine(1, QStringLiteral("series : ["));
    QStringList entries;
    const QString label = chLine(3, QStringLiteral("itemStyle: {normal:{label:{show: true}}},"));
    if (chIn(type, {"column", "column_line", "bar", "line", "area"})) {
        for (int i = 0; i < cols.count(); ++i) {
            if (!cols.isSeries(i))
                continue;
            QString e = chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("name:") + chQuoted(cols.title(i)) + QLatin1Char(','));
            if (type != QLatin1String("column_line"))
                e += chLine(3, QStringLiteral("type:'") + S + QStringLiteral("',"));
            else if (i == 1)
                e += chLine(3, QStringLiteral("type:'bar',"));
            else if (i == 2)
                e += chLine(3, QStringLiteral("type:'line',")) + chLine(3, QStringLiteral("yAxisIndex: 1,"));
            if (showValue)
                e += label;
            // An area series writes a second itemStyle, and in a script object the later key
            // replaces the earlier one. The label setting is therefore repeated here; without it
            // the values would not show, although label was added above.
            if (type == QLatin1String("area"))
                e += chLine(3, QStringLiteral("smooth:true,")) +
                     chLine(3, showValue ? QStringLiteral("itemStyle: {normal: {areaStyle: {type: 'default'},label:{show: true}}},")
                                         : QStringLiteral("itemStyle: {normal: {areaStyle: {type: 'default'}}},"));
            // Each row adds an entry, '-' for an empty cell, so the positions still match the
            // category list.
            QStringList data;
            for (const QString& v : cols.column(i))
                data << chNumber(v);
            e += chLine(3, QStringLiteral("data:[") + data.join(QStringLiteral(", ")) + QLatin1Char(']')) + QStringLiteral("\t\t}");
            entries << e;
        }
    } else if (chIn(type, {"pie", "doughnut"})) {
        const QString show = showValue ? QStringLiteral("true") : QStringLiteral("false");
        QString e = chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("type:'") + S + QStringLiteral("',"));
        // The doubled backslash in the formatter leaves \n for the script to read; a real line
        // break inside the quoted text would be a syntax error. The doughnut's inner radius leaves
        // a hole, in whose middle the emphasis label appears on hover.
        if (type == QLatin1String("pie"))
            e += chLine(3, QStringLiteral("radius: '55%',")) + chLine(3, QStringLiteral("center: ['50%', '60%'],")) +
                 chLine(3, QStringLiteral("itemStyle: {")) + chLine(4, QStringLiteral("normal: {")) + chLine(5, QStringLiteral("label: {")) +
                 chLine(6, QStringLiteral("show: ") + show + QLatin1Char(',')) +
                 chLine(6, QStringLiteral("formatter: '{b} \\n {c} ({d}%)'")) + chLine(6, QStringLiteral("},")) +
                 chLine(5, QStringLiteral("labelLine: {")) + chLine(6, QStringLiteral("show: ") + show) + chLine(5, QStringLiteral("}")) +
                 chLine(4, QStringLiteral("}")) + chLine(3, QStringLiteral("},"));
        else
            e += chLine(3, QStringLiteral("radius: ['50%', '70%'],")) + chLine(4, QStringLiteral("itemStyle: {")) +
                 chLine(5, QStringLiteral("normal: {")) + chLine(6, QStringLiteral("label: {")) +
                 chLine(7, QStringLiteral("show: ") + show + QLatin1Char(',')) +
                 chLine(6, QStringLiteral("formatter: '{b} \\n {c} ({d}%)'")) + chLine(7, QStringLiteral("},")) +
                 chLine(6, QStringLiteral("labelLine: {")) + chLine(7, QStringLiteral("show: ") + show) + chLine(6, QStringLiteral("}")) +
                 chLine(5, QStringLiteral("},")) + chLine(5, QStringLiteral("emphasis: {")) + chLine(6, QStringLiteral("label: {")) +
                 chLine(7, QStringLiteral("show: true,")) + chLine(7, QStringLiteral("position: 'center',")) +
                 chLine(7, QStringLiteral("textStyle: {")) + chLine(8, QStringLiteral("fontSize: '30',")) +
                 chLine(8, QStringLiteral("fontWeight: 'bold'")) + chLine(7, QStringLiteral("}")) + chLine(6, QStringLiteral("}")) +
                 chLine(5, QStringLiteral("}")) + chLine(4, QStringLiteral("},"));
        // The text column sets the number of items, or the value column if there is no text; with
        // neither, the index is -1 and no item is written. Four texts with three values give a
        // last item with value '-', because cell returns an empty text past the end.
        const int rowsOf = cols.text1 >= 0 ? cols.text1 : cols.value1;
        QStringList items;
        for (int r = 0; r < cols.column(rowsOf).size(); ++r)
            items << QStringLiteral("{value:") + chNumber(cols.cell(cols.value1, r)) + QStringLiteral(", name:") +
                         chQuoted(cols.cell(cols.text1, r)) + QLatin1Char('}');
        e += QStringLiteral("\t\t\tdata:[") + items.join(QStringLiteral(",\r\t\t\t\t")) + QLatin1Char('\r') + chLine(3, QStringLiteral("]")) +
             QStringLiteral("\t\t}");
        entries << e;
    } else if (chIn(type, {"point", "bubble"})) {
        // Writes one series per distinct category, with a [value1, value2] pair for each row of
        // exactly that text. Rows with a blank category are not drawn, as distinct leaves them
        // out.
        for (const QString& v : cols.categories) {
            QStringList points;
            const QStringList texts = cols.column(cols.text1);
            for (int r = 0; r < texts.size(); ++r)
                if (texts[r] == v)
                    points << QLatin1Char('[') + chNumber(cols.cell(cols.value1, r)) + QStringLiteral(", ") +
                                  chNumber(cols.cell(cols.value2, r)) + QLatin1Char(']');
            QString e = chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("name:") + chQuoted(v) + QLatin1Char(',')) +
                        chLine(3, QStringLiteral("type:'scatter',"));
            if (showValue)
                e += label;
            e += chLine(3, QStringLiteral("data:[") + points.join(QLatin1Char(','))) + chLine(3, QStringLiteral("]")) + QStringLiteral("\t\t}");
            entries << e;
        }
    } else if (type == QLatin1String("gauge")) {
        // The gauge goes by position, not by role: the first row of columns 0, 1 and 2 gives
        // minimum, maximum and current value. Columns without rows give 0, 100 and '-'.
        const QStringList c1 = cols.column(0), c2 = cols.column(1), c3 = cols.column(2);
        const QString A = c1.isEmpty() ? QStringLiteral("0") : chNumber(c1[0]);
        const QString B = c2.isEmpty() ? QStringLiteral("100") : chNumber(c2[0]);
        const QString C = chNumber(c3.isEmpty() ? QString() : c3[0]);
        const QString N = cols.titles.size() > 2 ? cols.titles[2] : QString();
        entries << chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("type:'") + S + QStringLiteral("',")) +
                       chLine(3, QStringLiteral("min:") + A + QLatin1Char(',')) + chLine(3, QStringLiteral("max:") + B + QLatin1Char(',')) +
                       chLine(3, QStringLiteral("data:[{value: ") + C + QStringLiteral(", name: ") + chQuoted(N) + QStringLiteral("}]")) +
                       chLine(2, QStringLiteral("}"));
    } else if (type == QLatin1String("radar")) {
        QString e = chLine(2, QStringLiteral("{")) + chLine(3, QStringLiteral("type:'") + S + QStringLiteral("',"));
        if (showValue)
            e += label;
        e += chLine(3, QStringLiteral("data:["));
        const QStringList t1 = cols.column(cols.text1), t2 = cols.column(cols.text2);
        QStringList items;
        for (const QString& v : cols.categories) {
            QStringList values;
            // Looping over the indicators outside the rows puts the values in indicator order,
            // whatever the order of the rows. If a category and indicator occur together twice,
            // the first row counts. The check against t2.size() is needed because the two text
            // columns may differ in length.
            for (const QString& ind : cols.indicators)
                for (int r = 0; r < t1.size(); ++r)
                    if (t1[r] == v && r < t2.size() && t2[r] == ind) {
                        values << chNumber(cols.cell(cols.value1, r));
                        break;
                    }
            items << chLine(4, QStringLiteral("{")) + chLine(5, QStringLiteral("value: [") + values.join(QLatin1Char(',')) + QStringLiteral("],")) +
                         chLine(5, QStringLiteral("name: ") + chQuoted(v)) + QStringLiteral("\t\t\t\t}");
        }
        if (!items.isEmpty())
            e += items.join(QStringLiteral(",\r")) + QLatin1Char('\r');
        e += chLine(3, QStringLiteral("]")) + chLine(2, QStringLiteral("}"));
        entries << e;
    }
    // An unknown chart type arrives here without entries and gets an empty series array.
    out += entries.join(QStringLiteral(",\r"));

    // 6. closing
    out += QStringLiteral("\r\t]\r});\r");
    return out;
}
