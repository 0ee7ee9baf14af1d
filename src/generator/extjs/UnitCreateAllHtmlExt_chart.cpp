/*
 * Turns one chart component into Ext JS script: a statement that fills an ArrayStore, then one
 * that builds an Ext.chart.Chart reading from it. The chartData node is first read into ChartData,
 * three columns whose roles largely decide which one serves as x, y or value. Store fields are
 * named A plus a number, and the axes and series written later refer to them by those names, so
 * the numbering must agree in all three places. Radar data is regrouped into one field per
 * distinct x value, while other chart types copy the rows straight across.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;
using sitegen::indentLines;

namespace {
// The chart's data table: three columns with role, value type, title and values.
struct ChartData {
    QStringList role, type, title;
    QList<QStringList> values; // per column
    int column(const QString& r) const // 1-based, 0: none
    {
        // The first match wins, so of two columns sharing a role only the lower number is
        // returned. A missing entry reads as an empty string and matches none of the roles asked
        // for below.
        for (int i = 0; i < 3; ++i)
            if (role.value(i) == r)
                return i + 1;
        return 0;
    }
    // A column counts as present because it has a role, even if its value list is empty.
    bool present(int c) const { return !role.value(c - 1).isEmpty(); }
    // Column 0, the answer for a missing role, and a row past the end both give an empty string,
    // so callers need no length checks. The column must not exceed 3.
    QString at(int c, int row) const { return c < 1 ? QString() : values[c - 1].value(row); }
};

// A missing chartData node or child gives an empty list. Entries belong together by index alone:
// the nth text of columnType, dataType and columnTitle describes column n.
ChartData readChartData(const Comp& c)
{
    ChartData d;
    const XmlNode data = c.node.findChild(QStringLiteral("chartData"));
    const auto texts = [&](const char* name) {
        QStringList out;
        const XmlNode n = data.isNull() ? XmlNode() : data.findChild(QString::fromLatin1(name));
        if (!n.isNull())
            for (const XmlNode& e : n.children())
                out << e.text();
        return out;
    };
    d.role = texts("columnType");
    d.type = texts("dataType");
    d.title = texts("columnTitle");
    // Three lists are stored even when the node holds fewer, which keeps values[c - 1] valid for
    // columns 1 to 3.
    d.values = {texts("column1"), texts("column2"), texts("column3")};
    return d;
}

// Keeps the order of first appearance, so B, A, B gives B, A. The radar store and the radar series
// each call this on the x column and rely on getting the same numbering.
QStringList distinct(const QStringList& list)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& s : list)
        if (!seen.contains(s)) {
            seen.insert(s);
            out << s;
        }
    return out;
}

const QString T4 = QStringLiteral("\t\t\t\t");
} // namespace

QString ExtScript::createExtChart(const Comp& c)
{
    const QString layout = getParentLayout(c.pareant), spacing = getParentSpacing(c.pareant);
    // Directly on the form root or in a panel the chart renders itself into the element with its
    // htmlId; elsewhere it gets x and y from left and top.
    const bool rendered = c.pareant == QLatin1String("jFormRoot") || sitegen::isPanel(c.pareant, page);
    const QString chartType = c.get(QStringLiteral("chartType"));
    const ChartData d = readChartData(c);
    const QString v = var(c);
    const int xc = d.column(QStringLiteral("x")), yc = d.column(QStringLiteral("y")), vc = d.column(QStringLiteral("value"));

    // ---- store ----
    QString store;
    // Pivots the rows: each distinct y becomes a store row and each distinct x a field. With x =
    // Mon, Mon, Tue, y = a, b, a and values 1, 2, 3, the fields are A, A1, A2 and the rows hold a,
    // 1, 3 and b, 2, null.
    if (chartType == QLatin1String("radar")) {
        const QStringList xs = xc ? distinct(d.values[xc - 1]) : QStringList();
        const QStringList ys = yc ? distinct(d.values[yc - 1]) : QStringList();
        QString fields = QStringLiteral("'A'");
        for (int n = 1; n <= xs.size(); ++n)
            fields += QStringLiteral(",{name:'A") + QString::number(n) + QStringLiteral("',type:'int'}");
        QStringList rows;
        const int count = xc ? int(d.values[xc - 1].size()) : 0;
        for (const QString& y : ys) {
            QString row = QLatin1Char('[') + q(y);
            // Field n is always at position n: a pair without a value is a gap, not the next value.
            for (const QString& x : xs) {
                QString cell = QStringLiteral("null");
                // The first row with this x and y decides the cell, even if its number comes back
                // empty and the cell stays null; later duplicates are ignored. Without a value
                // column the loop never runs and the cell is null.
                for (int r = 0; vc && r < count; ++r)
                    if (d.at(xc, r) == x && d.at(yc, r) == y) {
                        const QString n = number(c, QStringLiteral("chartData/column") + QString::number(vc), d.at(vc, r));
                        if (!n.isEmpty())
                            cell = n;
                        break;
                    }
                row += QLatin1Char(',') + cell;
            }
            rows << row + QLatin1Char(']');
        }
        store = QStringLiteral("var ") + v + QStringLiteral("_store = new Ext.data.ArrayStore({\r\tfields : [") + fields +
                QStringLiteral("],\r\tdata: [\r\t\t") + rows.join(QStringLiteral(",\r\t\t")) + QStringLiteral("\r\t]\r});");
    } else {
        // Joins the names of the present columns, so roles in columns 1 and 3 give A1A3 and select
        // cols 1 and 3 below. Fields keep their original column number rather than being
        // renumbered, because axes and series use that number.
        QString key;
        QStringList fields;
        for (int col = 1; col <= 3; ++col)
            if (d.present(col)) {
                key += QStringLiteral("A") + QString::number(col);
                const QString type = d.type.value(col - 1);
                fields << (type == QLatin1String("string") ? QStringLiteral("'A") + QString::number(col) + QLatin1Char('\'')
                                                           : QStringLiteral("{name:'A") + QString::number(col) +
                                                                 QStringLiteral("',type:") + q(type) + QLatin1Char('}'));
            }
        // The first present column that has values sets the row count. If it has 3 values and the
        // next has 5, the last two are dropped; if the next has 2, its third cell is empty.
        int rowCount = 0;
        for (int col = 1; col <= 3 && rowCount == 0; ++col)
            if (d.present(col))
                rowCount = int(d.values[col - 1].size());
        QList<int> cols;
        if (key == QLatin1String("A1A2"))
            cols = {1, 2};
        else if (key == QLatin1String("A1A3"))
            cols = {1, 3};
        else if (key == QLatin1String("A2A3"))
            cols = {2, 3};
        else if (key == QLatin1String("A1A2A3"))
            cols = {1, 2, 3};
        QStringList rows;
        // Rows need at least two present columns; with fewer, cols stays empty and the store has
        // fields but no data.
        for (int r = 0; !cols.isEmpty() && r < rowCount; ++r) {
            QStringList cells;
            for (int col : cols)
                cells << q(d.at(col, r));
            rows << QLatin1Char('[') + cells.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        store = QStringLiteral("var ") + v + QStringLiteral("_store = new Ext.data.ArrayStore({\r\tfields : [") +
                fields.join(QStringLiteral(", ")) + QStringLiteral("],\r\tdata : [") + rows.join(QLatin1Char(',')) +
                QStringLiteral("]\r});");
    }

    // ---- chart object ----
    QString o = QStringLiteral("var ") + v + QStringLiteral("_obj = new Ext.chart.Chart({\r");
    // Options before the series end with a comma, so an optional one can be left out without
    // touching its neighbours. The series entry ends without one, and the listeners entry brings
    // its own.
    if (rendered) {
        o += QStringLiteral("\trenderTo: ") + q(c.htmlId) + QStringLiteral(",\r");
    } else {
        for (const auto& [key, element] : {std::pair{"x", "left"}, std::pair{"y", "top"}}) {
            const QString n = number(c, QString::fromLatin1(element), c.get(QString::fromLatin1(element)));
            if (!n.isEmpty())
                o += QStringLiteral("\t") + QString::fromLatin1(key) + QStringLiteral(": ") + n + QStringLiteral(",\r");
        }
    }
    for (const char* element : {"width", "height"}) {
        // An empty result drops the whole option, since a name with nothing after the colon would
        // be a script syntax error.
        const QString n = number(c, QString::fromLatin1(element), c.get(QString::fromLatin1(element)));
        if (!n.isEmpty())
            o += QStringLiteral("\t") + QString::fromLatin1(element) + QStringLiteral(": ") + n + QStringLiteral(",\r");
    }
    const QString theme = c.get(QStringLiteral("theme")), legend = c.get(QStringLiteral("legend"));
    if (!theme.isEmpty() && theme != QLatin1String("Base"))
        o += QStringLiteral("\ttheme: ") + q(theme) + QStringLiteral(",\r");
    if (legend != QLatin1String("no"))
        o += QStringLiteral("\tlegend: {position: ") + q(legend) + QStringLiteral("},\r");
    if (layout == QLatin1String("border"))
        o += QStringLiteral("\tregion: ") + q(c.get(QStringLiteral("region"))) + QStringLiteral(",\r");
    // The margin entry starts with its own separator; keep the statement's line shape.
    const QString margins = createBoxMargins(c.name, c.pareant, layout, spacing);
    // Cuts exactly two characters, the leading separator, so this depends on createBoxMargins
    // keeping a separator of that length.
    if (!margins.isEmpty())
        o += margins.mid(2) + QStringLiteral(",\r");
    o += QStringLiteral("\tstore: ") + v + QStringLiteral("_store,\r");

    const bool cartesian = QStringList{"column", "bar", "line", "area", "point", "bubble"}.contains(chartType);
    if (cartesian) {
        QStringList xAxes, yAxes;
        // Walks the columns instead of using xc and yc, so that a second column with the same role
        // also gets an axis.
        for (int col = 1; col <= 3; ++col) {
            const QString role = d.role.value(col - 1);
            if (role != QLatin1String("x") && role != QLatin1String("y"))
                continue;
            const bool isX = role == QLatin1String("x");
            QString a = isX ? QStringLiteral("{\r") : QStringLiteral("\t\t\t{\r");
            a += T4 + (d.type.value(col - 1) == QLatin1String("string") ? QStringLiteral("type: 'Category',\r") : QStringLiteral("type: 'Numeric',\r"));
            const bool bar = chartType == QLatin1String("bar");
            // True only when both sides agree: a bar chart has x on the left and y at the bottom,
            // while the other types have x at the bottom and y on the left. The axis names in the
            // series table below match the y position.
            a += T4 + QStringLiteral("position: '") + ((isX == bar) ? QStringLiteral("left") : QStringLiteral("bottom")) + QStringLiteral("',\r");
            const QString title = d.title.value(col - 1);
            if (!TFormFunction::stripSpaces(title).isEmpty())
                a += T4 + QStringLiteral("title: ") + q(title) + QStringLiteral(",\r");
            // Grid lines come from the y axes, except for bubble, and from the x axes only for
            // point.
            if (isX ? chartType == QLatin1String("point") : chartType != QLatin1String("bubble"))
                a += T4 + QStringLiteral("grid: true,\r");
            a += T4 + QStringLiteral("fields: ['A") + QString::number(col) + QStringLiteral("']\r\t\t\t}");
            (isX ? xAxes : yAxes) << a;
        }
        // Two axes of one role are two entries of the list.
        o += QStringLiteral("\taxes: [") + xAxes.join(QLatin1Char(',')) + QStringLiteral(",\r") + yAxes.join(QLatin1Char(',')) +
             QStringLiteral("],\r");
    } else if (chartType == QLatin1String("gauge")) {
        // The scale's limits are taken from the first row alone: the x column gives the minimum
        // and the y column the maximum. A limit without a number is left out.
        QString minimum, maximum;
        if (xc && !d.values[xc - 1].isEmpty()) {
            const QString n = number(c, QStringLiteral("chartData/column") + QString::number(xc), d.at(xc, 0));
            if (!n.isEmpty())
                minimum = T4 + QStringLiteral("minimum: ") + n + QStringLiteral(",\r");
        }
        if (yc && !d.values[yc - 1].isEmpty()) {
            const QString n = number(c, QStringLiteral("chartData/column") + QString::number(yc), d.at(yc, 0));
            if (!n.isEmpty())
                maximum = T4 + QStringLiteral("maximum: ") + n + QStringLiteral("\r");
        }
        o += QStringLiteral("\taxes: [{\r") + T4 + QStringLiteral("type: 'gauge',\r") + T4 + QStringLiteral("position: 'gauge',\r") + T4 +
             QStringLiteral("margin: -10,\r") + minimum + maximum + QStringLiteral("\t\t\t}],\r");
    } else if (chartType == QLatin1String("radar")) {
        o += QStringLiteral("\taxes: [{\r\t\t\ttype: 'Radial',\r\t\t\tposition: 'radial',\r\t\t\tlabel: {display: true}\r\t\t}],\r");
    }

    // This opens the first series object, so each branch below has to close both the object and
    // the list.
    o += QStringLiteral("\tseries: [{\r");
    const auto line = [&](const QString& t) { o += T4 + t + QStringLiteral("\r"); };
    static const QHash<QString, QStringList> simple = {
        {QStringLiteral("column"), {QStringLiteral("type: 'column',"), QStringLiteral("axis: 'left',")}},
        {QStringLiteral("bar"), {QStringLiteral("type: 'bar',"), QStringLiteral("axis: 'bottom',")}},
        {QStringLiteral("line"), {QStringLiteral("type: 'line',"), QStringLiteral("axis: 'left',")}},
        {QStringLiteral("area"), {QStringLiteral("type: 'area',"), QStringLiteral("axis: 'left',")}},
        {QStringLiteral("point"), {QStringLiteral("type: 'scatter',"), QStringLiteral("axis: 'left',")}},
        // The library has no bubble series: its points are drawn as a scatter series.
        {QStringLiteral("bubble"), {QStringLiteral("type: 'scatter',"), QStringLiteral("axis: 'left',")}},
    };
    if (cartesian) {
        for (const QString& t : simple.value(chartType))
            line(t);
        if (xc)
            line(QStringLiteral("xField: 'A") + QString::number(xc) + QStringLiteral("',"));
        if (yc)
            line(QStringLiteral("yField: 'A") + QString::number(yc) + QStringLiteral("',"));
        o += QStringLiteral("\t\t\t}]\r");
    } else if (chartType == QLatin1String("pie") || chartType == QLatin1String("doughnut")) {
        line(QStringLiteral("type: 'pie',"));
        if (chartType == QLatin1String("doughnut"))
            line(QStringLiteral("donut: 50,"));
        // The slice angle comes from the first column whose type is not string: types string, int
        // give A2. The label field is A1 regardless.
        for (int col = 1; col <= 3; ++col)
            if (d.type.value(col - 1) != QLatin1String("string")) {
                line(QStringLiteral("angleField: 'A") + QString::number(col) + QStringLiteral("',"));
                break;
            }
        line(QStringLiteral("showInLegend: true,"));
        for (const char* t : {"label: {", "field: 'A1',", "display: 'rotate',", "font: '14px Arial',", "contrast: true"})
            o += QStringLiteral("\t\t\t\t\t") + QString::fromLatin1(t) + QStringLiteral("\r");
        line(QStringLiteral("}"));
        o += QStringLiteral("\t\t\t}]\r");
    } else if (chartType == QLatin1String("gauge")) {
        line(QStringLiteral("type: 'gauge',"));
        line(QStringLiteral("needle: true,"));
        if (vc)
            line(QStringLiteral("angleField: 'A") + QString::number(vc) + QStringLiteral("'"));
        o += QStringLiteral("\t\t\t}]\r");
    } else if (chartType == QLatin1String("radar")) {
        // Writes one series per distinct x, in the store's order, so series n reads field An and
        // has the nth x value as its title. The first fills the object already opened above; later
        // ones open their own.
        const QStringList xs = xc ? distinct(d.values[xc - 1]) : QStringList();
        for (int n = 1; n <= xs.size(); ++n) {
            if (n > 1)
                o += QStringLiteral(",{\r");
            o += QStringLiteral("\t\t\ttype: 'radar',\r\t\t\txField: 'A',\r\t\t\tyField: 'A") + QString::number(n) +
                 QStringLiteral("',\r\t\t\ttitle: ") + q(xs[n - 1]) +
                 QStringLiteral(",\r\t\t\tshowInLegend: true,\r\t\t\tstyle: {'stroke-width': 2,fill: 'none'}\r\t}");
        }
        // Without x values the loop closed nothing, so the object opened above is closed here.
        if (xs.isEmpty())
            o += QLatin1Char('}');
        o += QStringLiteral("]\r");
    } else {
        o += QStringLiteral("\t\t\t}]\r");
    }

    QString events = createListeners(c);
    // A linked chart gets a click handler after its own listeners, with a comma between them only
    // when there are listeners to separate.
    if (!c.get(QStringLiteral("link")).isEmpty()) {
        const QString click = clickListener(c);
        events = sitegen::isBlank(events) ? click : events + QStringLiteral(",\r") + click;
    }
    if (!TFormFunction::stripSpaces(events).isEmpty())
        o += QStringLiteral(",\r\tlisteners:{\r") + indentLines(events, 2) + QStringLiteral("\r\t}");
    o += QStringLiteral("\r});");
    // The store statement has to come first, because the chart's configuration reads the store
    // variable as soon as it is constructed.
    return QStringLiteral("\r") + store + QStringLiteral("\r\r") + o + QStringLiteral("\r");
}

} // namespace extjs
