/*
 * Builds the JavaScript of a generated page as one text, from component settings, stored event
 * texts and the script templates of styles. createPageScript drives it: it appends sections to one
 * result in a fixed order, namely own script placed first, set-up of the chosen frame, component
 * scripts, tap or click handlers, charts, body events and own script placed last. The other
 * methods return single fragments and leave the indenting of the whole to it. Fragments break
 * lines with a carriage return and may still hold "@#9@" and "@#13@" marks, which are turned into
 * real tabs and breaks before the result is returned.
 */
#include "generator/UnitCreateChart.h"
#include "generator/bootstrap/UnitCreate2.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"
#include <QSet>
#include <cstring>

using namespace sitegen;
using platform::XmlNode;
using F = TFormFunction;

namespace {
// The two values of "scriptPageIn" that createPageScript knows: the page's own script goes before
// or after the generated text. With another value it is not written there.
const QString kC2JsBefore = QStringLiteral("js文件前");
const QString kC2JsAfter = QStringLiteral("js文件后");

// Whether a kind is the one named; most differ in length, which is looked at first.
template <size_t N>
bool c2Is(const QString& a, const char (&b)[N])
{
    // N counts the literal's closing zero, so "TJEdit" has N = 7 and is compared with a size of 6.
    return a.size() == qsizetype(N - 1) && a == QLatin1String(b, qsizetype(N - 1));
}

// Works on its own copy of the text. When it runs matters: a "@#13@" filled before indentLines
// becomes a line that gets indented, one filled afterwards becomes a break with no tabs behind it.
QString c2Escapes(QString text)
{
    return text.replace(QStringLiteral("@#9@"), QStringLiteral("\t")).replace(QStringLiteral("@#13@"), QStringLiteral("\r"));
}

// "\r" + "\t"*tabs + text per row; the first row stands as it is.
QString c2Rows(const std::initializer_list<std::pair<int, const char*>>& rows)
{
    // The rows {0, "a("}, {1, "b"}, {0, ")"} give "a(", a break, a tab and "b", a break and ")".
    // The tab count of the first row is not read, so text that must start on a new line carries
    // its own "\r" in that row.
    QString out;
    bool first = true;
    for (const auto& [tabs, text] : rows) {
        if (!first)
            out += QLatin1Char('\r') + QString(tabs, QLatin1Char('\t'));
        out += QString::fromUtf8(text);
        first = false;
    }
    return out;
}

// 100 / n with at most two decimals, the fraction cut, no point without a fraction.
QString c2Percent(int n)
{
    // Counting in whole hundredths avoids floating point and cuts instead of rounding: 3 gives
    // 3333 and "33.33", 8 gives 1250 and "12.5", 4 gives 2500 and "25". n must not be zero; the
    // caller checks that first.
    const long long hundredths = 10000LL / n;
    QString text = QString::number(hundredths / 100);
    const int frac = int(hundredths % 100);
    if (frac != 0) {
        // The padding keeps the place of a small fraction: 11 gives 909, so the fraction is 9 and
        // must read "09" for "9.09", not "9.9". One cut is enough for a closing zero, as a
        // fraction of 00 never gets here.
        QString f = QString::number(frac).rightJustified(2, QLatin1Char('0'));
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return text;
}
} // namespace

// The sign is the "editSign" of the edit's style and picks one of four fixed picker calls on the
// element. A sign that is not among them gives a null string.
QString TFormCreate2Run::createDatePickerScript(const QString& sign, const QString& htmlId) const
{
    const QString H = htmlId;
    if (sign == QLatin1String("date"))
        return QStringLiteral("$('#") + H + QStringLiteral("').datepicker({\r\tautoclose: true\r})");
    if (sign == QLatin1String("date-date"))
        return QStringLiteral("$('#") + H + QStringLiteral("').daterangepicker();");
    if (sign == QLatin1String("datetime-datetime"))
        return QStringLiteral("$('#") + H +
               QStringLiteral("').daterangepicker({\r\ttimePicker: true, timePickerIncrement: 10, format: 'MM/DD/YYYY h:mm A'\r});");
    if (sign == QLatin1String("quick date")) {
        // The rows are constant text, so the element id goes in afterwards through "@H@". It
        // stands there twice: in the call itself and in the callback that writes the chosen range
        // back into the field.
        QString t = c2Rows({{0, "$('#@H@').daterangepicker("},
                            {1, "{"},
                            {2, "ranges: {"},
                            {3, "'Today'       : [moment(), moment()],"},
                            {3, "'Yesterday'   : [moment().subtract(1, 'days'), moment().subtract(1, 'days')],"},
                            {3, "'Last 7 Days' : [moment().subtract(6, 'days'), moment()],"},
                            {3, "'Last 30 Days': [moment().subtract(29, 'days'), moment()],"},
                            {3, "'This Month'  : [moment().startOf('month'), moment().endOf('month')],"},
                            {3, "'Last Month'  : [moment().subtract(1, 'month').startOf('month'), moment().subtract(1, 'month').endOf('month')]"},
                            {2, "},"},
                            {2, "startDate: moment().subtract(29, 'days'),"},
                            {2, "endDate  : moment()"},
                            {1, "},"},
                            {1, "function (start, end) {"},
                            {2, "$('#@H@').val(start.format('MMMM D, YYYY') + ' - ' + end.format('MMMM D, YYYY'))"},
                            {1, "}"},
                            {0, ")"}});
        return t.replace(QStringLiteral("@H@"), H);
    }
    return QString();
}

// Collects the jqGrid call and its data in P, then puts P into the style's script. Most switches
// are stored with "0" for on; "sort" is the exception here, where "1" writes sortable:false.
QString TFormCreate2Run::createDataGridScript(const Comp& c)
{
    const QString H = c.htmlId;
    QString P = QStringLiteral("\t$.jgrid.defaults.styleUI = 'Bootstrap';\r\t$.jgrid.defaults.responsive = true;\r\tjQuery('#") + H +
                QStringLiteral("').jqGrid({\r\t\tdatatype: 'local',\r");
    // Each option ends with a comma because colNames follows in every case. From colModel on it is
    // the other way round: each later part brings its own leading comma, so that the last one
    // leaves none behind.
    auto option = [&](bool on, const char* text) {
        if (on)
            P += QStringLiteral("\t\t") + QLatin1String(text) + QLatin1Char('\r');
    };
    const int width = intOf(c, QStringLiteral("width"));
    const bool paging = c.get(QStringLiteral("paging")) == QLatin1String("0");
    option(c.get(QStringLiteral("checkboxModel")) == QLatin1String("0"), "multiselect: true,");
    option(c.get(QStringLiteral("rowNumberer")) == QLatin1String("0"), "rownumbers: true,");
    option(true, "autowidth: true,");
    option(true, "cellEdit: false,");
    option(true, "gridview: true,");
    option(c.get(QStringLiteral("stripeRow")) == QLatin1String("0"), "altRows:true,");
    option(c.get(QStringLiteral("sort")) == QLatin1String("1"), "sortable:false,");
    option(width > 400, "viewrecords: true,");
    if (c.get(QStringLiteral("hideHeaders")) == QLatin1String("0"))
        P += QStringLiteral("\t\tgridComplete: function () {\r\t\t\t$(this).closest('.ui-jqgrid-view').find('div.ui-jqgrid-hdiv').hide()\r\t\t},\r");
    // The first row of the table holds the column titles and the rows after it hold data. A
    // missing or empty table leaves both lists empty, and the grid is still written, with no
    // columns and no rows.
    const XmlNode table = c.node.findChild(QStringLiteral("datatable"));
    const QList<XmlNode> rows = table.isNull() ? QList<XmlNode>() : table.children();
    const QList<XmlNode> header = rows.isEmpty() ? QList<XmlNode>() : rows.first().children();
    P += QStringLiteral("\t\tcolNames:[");
    for (int k = 0; k < header.size(); ++k)
        P += (k ? QStringLiteral(",") : QString()) + jsSingle(header[k].text());
    P += QStringLiteral("],\r\t\tcolModel:[\r");
    // Columns are named by position, A0, A1 and so on. The data rows below use the same names as
    // keys, so both places must count from zero in the same way.
    for (int k = 0; k < header.size(); ++k)
        P += (k ? QStringLiteral(",\r") : QString()) + QStringLiteral("\t\t\t{name:'A") + QString::number(k) +
             QStringLiteral("',index:'A") + QString::number(k) + QStringLiteral("'}");
    P += QStringLiteral("\r\t\t]");
    const QString rHeight = c.get(QStringLiteral("rHeight"));
    P += QStringLiteral(",\r\t\t");
    // A whole number in "rHeight" wins and is written as a percentage. Otherwise the fixed height
    // is used, less 50 with paging and less 24 without: a height of 300 gives 250 or 276.
    if (F::isInteger(rHeight))
        P += QStringLiteral("height: '") + rHeight + QStringLiteral("%'");
    else
        P += QStringLiteral("height: ") + QString::number(intOf(c, QStringLiteral("height")) - (paging ? 50 : 24));
    P += QStringLiteral(",\r\t\tshrinkToFit: false");
    if (paging) {
        const QString rowNum = c.get(QStringLiteral("rowNum"));
        if (!isBlank(rowNum) && rowNum != QLatin1String("0"))
            P += QStringLiteral(",\r\t\trowNum:") + QString::number(intOf(c, QStringLiteral("rowNum")));
        P += QStringLiteral(",\r\t\tpager: jQuery('#") + H + QStringLiteral("_pager')");
    }
    // The event text lands inside the options object, so it needs the comma in front and has to
    // come before the closing brace written next.
    const QString E = createEvents(c);
    if (!isBlank(E))
        P += QStringLiteral(",\r") + indentLines(E, 1);
    P += paging ? QStringLiteral("\r\t}).navGrid('#") + H + QStringLiteral("_pager',{edit:false,add:false,del:false});")
                : QStringLiteral("\r\t});");
    // The rows go into a variable named after the element, such as "g1data" for "g1", so the id
    // must be usable in a JavaScript name. Each row object is followed by a comma; the one after
    // the last adds no element to a JavaScript array.
    P += QStringLiteral("\r\tvar ") + H + QStringLiteral("data=[");
    for (int r = 1; r < rows.size(); ++r) {
        P += QStringLiteral("\r\t\t{");
        const QList<XmlNode> cells = rows[r].children();
        for (int k = 0; k < cells.size(); ++k)
            P += (k ? QStringLiteral(",") : QString()) + QLatin1Char('A') + QString::number(k) + QLatin1Char(':') + jsSingle(cells[k].text());
        P += QStringLiteral("},");
    }
    P += QStringLiteral("\r\t]");
    // The rows are added one at a time once the grid exists, and reloadGrid then makes it show
    // them. This part has to stay after the grid call and the data variable.
    P += QStringLiteral("\r\tfor(i in ") + H + QStringLiteral("data){") + QStringLiteral("\r\t\t$('#") + H +
         QStringLiteral("').jqGrid('addRowData',i+1,") + H + QStringLiteral("data[i]);") + QStringLiteral("\r\t}") +
         QStringLiteral("\r\t$('#") + H + QStringLiteral("').closest('.ui-jqgrid-bdiv').css({'overflow-y': 'auto'});") +
         QStringLiteral("\r\t$('#") + H + QStringLiteral("').trigger('reloadGrid');");
    QString t = styleField(c.type, c.style, QStringLiteral("javascript"));
    // The id is filled in before the parameters, so an "@id@" that happens to stand in a cell or
    // an event text is left as it was written.
    t.replace(QStringLiteral("@id@"), H);
    t.replace(QStringLiteral("@datagridParameters@"), QLatin1Char('\r') + P + QLatin1Char('\r'));
    return t;
}

// Turns an action such as "open|name" into the call that opens or closes the named component;
// fields are counted from 1. An unknown component, or a kind without a call here, gives an empty
// string. The calls to showTimeSelect, showListSelect, showMenuPop and showSideSlip rely on
// functions that createPageScript writes for kinds present on the page.
QString TFormCreate2Run::createActionScript(const QString& action) const
{
    const QString verb = F::nthField(action, QLatin1Char('|'), 1);
    const QString id = htmlIdOf(F::nthField(action, QLatin1Char('|'), 2));
    const Comp* target = id.isEmpty() ? nullptr : page.findByHtmlId(id);
    if (!target)
        return QString();
    const QString& H = target->htmlId;
    const bool open = verb == QLatin1String("open");
    const QString result = target->get(QStringLiteral("resultShow"));
    const QString R = htmlIdOf(result);
    // Tells the helper function where the chosen value goes: with 'input' it sets the value of the
    // input inside the result element, with an empty sign it sets the element's innerText.
    const QString G = typeOf(result) == QLatin1String("TJEdit") ? QStringLiteral("input") : QString();
    const QString& k = target->type;
    if (c2Is(k, "TJTimeSelect")) {
        static const QHash<QString, QString> formats{{"yyyy-MM-dd", "date"},      {"yyyy-MM", "month"}, {"yyyy-MM-dd-hh-mm", "datetime"},
                                                     {"yyyy-MM-dd-hh", "hour"},    {"hh-mm", "time"}};
        // The stored pattern is translated to the picker's type, "yyyy-MM" to 'month' for example.
        // A value that is not in the table is passed on unchanged.
        const QString stored = target->get(QStringLiteral("dateTimeSelectType"));
        return QStringLiteral("showTimeSelect(") + jsSingle(formats.value(stored, stored)) + QLatin1Char(',') + jsSingle(R) +
               QLatin1Char(',') + jsSingle(G) + QStringLiteral(");");
    }
    if (c2Is(k, "TJListSelect")) {
        // A level count that is not a whole number becomes 1. The id is written without quotes,
        // because showListSelect takes the data itself and not its name. The last argument decides
        // what is shown: '1' joins the texts of all levels, '2' lets each level overwrite the one
        // before, so the deepest stays.
        const QString levels = target->get(QStringLiteral("showColNumber")).trimmed();
        return QStringLiteral("showListSelect(") + H + QLatin1Char(',') + (F::isInteger(levels) ? levels : QStringLiteral("1")) +
               QLatin1Char(',') + jsSingle(R) + QLatin1Char(',') + jsSingle(G) + QLatin1Char(',') +
               (target->get(QStringLiteral("valueType")) == QLatin1String("all") ? QStringLiteral("'1'") : QStringLiteral("'2'")) +
               QStringLiteral(");");
    }
    // From here on, any verb other than "open" counts as closing.
    if (c2Is(k, "TJMenuPop"))
        return QStringLiteral("showMenuPop(") + H + (open ? QStringLiteral(",'show');") : QStringLiteral(",'hide');"));
    if (c2Is(k, "TJSideSlip"))
        return open ? QStringLiteral("showSideSlip('show');") : QStringLiteral("showSideSlip('close');");
    if (c2Is(k, "TJPopPanel"))
        return H + (open ? QStringLiteral("_obj.open();") : QStringLiteral("_obj.close();"));
    return QString();
}

// Writes the picker's nested entries below parentId as JavaScript objects, without the brackets
// around the top level. The level sets the tabs before child entries and is also what the nesting
// limit is checked against.
QString TFormCreate2Run::createPickerData(const Comp& c, const QString& parentId, int level)
{
    // The items on the way down are not entered again: a pareantId loop stays finite. The
    // items under an id are written once, under the first item holding it: items sharing
    // ids would otherwise multiply level by level.
    QSet<QString> path, expanded;
    QString out;
    // Each level indents its children's lines again (their breaks becoming CR LF, followed
    // by `indent` tabs): the items are written in place with their final indentation, as
    // indenting each level's text again would copy a deep tree once per level.
    std::function<bool(const QString&, int, int)> items = [&](const QString& parent, int lv, int indent) -> bool {
        const auto& byParent = page.treeItems(c);
        const auto it = byParent.constFind(parent);
        // False means that nothing was written: the id has no children, they were already written
        // under an earlier item, or the nesting limit is reached. The caller then takes back the
        // "children" opening it wrote beforehand.
        if (it == byParent.constEnd() || expanded.contains(parent) || !nestingAllowed(c, lv, true))
            return false;
        expanded.insert(parent);
        // Text at the top breaks with a bare CR, deeper text with CR LF and its tabs. That is what
        // indenting each level separately would have given.
        const QString br = indent == 0 ? QStringLiteral("\r") : QStringLiteral("\r\n") + QString(indent, QLatin1Char('\t'));
        bool first = true;
        for (const XmlNode& item : *it) {
            const QString id = childText(item, QStringLiteral("id"));
            if (path.contains(id))
                continue;
            if (!first)
                out += QLatin1Char(',') + br;
            // Cleared only for an item that is really written, so skipped items cause neither a
            // leading nor a doubled comma.
            first = false;
            out += QStringLiteral("{ value:'',") + br + QStringLiteral(" text:") + jsSingle(childText(item, QStringLiteral("name")));
            // The children's entries, taken back when none is written after all.
            const qsizetype mark = out.size();
            out += QLatin1Char(',') + br + QStringLiteral("\tchildren: [") + br + QString(lv, QLatin1Char('\t'));
            path.insert(id);
            // A child's indentation is its parent's plus the parent's level, so from level 1 it
            // runs 0, 1, 3, 6. This sum grows faster than the depth, hence the cap.
            if (items(id, lv + 1, qMin(indent + lv, kMaxTreeIndent)))
                out += br + QStringLiteral("\t]");
            else
                out.truncate(mark);
            // Only the way down to the current item counts as a loop. Once the item is done its id
            // is free again, and the same id may appear in another branch, though without its
            // children there.
            path.remove(id);
            out += QLatin1Char('}');
        }
        return !first;
    };
    // The starting id counts as entered too, so an item that carries it is skipped instead of
    // starting the tree over.
    path.insert(parentId);
    items(parentId, level, 0);
    return out;
}

bool TFormCreate2Run::hasStandaloneMenuPop() const
{
    for (const Comp& c : page.comps)
        if (c.type == QLatin1String("TJMenuPop") && !isTabContent(c.name))
            return true;
    return false;
}

// ---- events ----

QString TFormCreate2Run::createMuiEventScript(const Comp& c) const
{
    // Events of a side panel are bound to the page's off-canvas wrapper, found by class, and not
    // to the element's id. The handler's argument is called "event" there and "e" elsewhere, and
    // the stored event text has to use the matching name.
    QString out;
    const XmlNode events = c.node.findChild(QStringLiteral("events"));
    if (events.isNull())
        return out;
    const bool slip = c.type == QLatin1String("TJSideSlip");
    for (const XmlNode& e : events.children()) {
        const QString type = childText(e, QStringLiteral("eventType"));
        const QString text = childText(e, QStringLiteral("eventText"));
        out += (slip ? QStringLiteral("document.querySelector('.mui-off-canvas-wrap').addEventListener('") + type +
                           QStringLiteral("', function(event) {")
                     : QStringLiteral("mui('#") + c.htmlId + QStringLiteral("')[0].addEventListener('") + type +
                           QStringLiteral("', function(e) {")) +
               QStringLiteral("\r\t") + text + QStringLiteral("\r});\r");
    }
    return out;
}

QString TFormCreate2Run::createBootstrapEventScript(const Comp& c) const
{
    // The event type is written as a jQuery method, "click" giving $('#id').click(...), so it must
    // be the name of such a method.
    QString out;
    const XmlNode events = c.node.findChild(QStringLiteral("events"));
    if (events.isNull())
        return out;
    for (const XmlNode& e : events.children())
        out += QStringLiteral("$('#") + c.htmlId + QStringLiteral("').") + childText(e, QStringLiteral("eventType")) +
               QStringLiteral("(function(e) {\r\t") + childText(e, QStringLiteral("eventText")) + QStringLiteral("\r});\r");
    return out;
}

QString TFormCreate2Run::createMuiBodyEventScript() const
{
    // With no body events, or no page root, only the closing break is returned. The caller
    // therefore tests for blank text and not for empty text.
    QString out;
    const XmlNode events = page.root.isNull() ? XmlNode() : page.root.findChild(QStringLiteral("bodyEvents"));
    if (!events.isNull())
        for (const XmlNode& e : events.children())
            out += QStringLiteral("\rmui('body')[0].addEventListener('") + childText(e, QStringLiteral("eventType")) +
                   QStringLiteral("', function(e) {\r\t") + childText(e, QStringLiteral("eventText")) + QStringLiteral("\r});");
    return out + QLatin1Char('\r');
}

QString TFormCreate2Run::createBootstrapBodyEventScript() const
{
    QString out;
    const XmlNode events = page.root.isNull() ? XmlNode() : page.root.findChild(QStringLiteral("bodyEvents"));
    if (!events.isNull())
        for (const XmlNode& e : events.children()) {
            const QString type = childText(e, QStringLiteral("eventType"));
            // resize and unload are events of the window, so they are bound there; the other types
            // are bound to the document.
            const bool window = type == QLatin1String("resize") || type == QLatin1String("unload");
            out += (window ? QStringLiteral("$(window).") : QStringLiteral("$(document).")) + type + QStringLiteral("(function(e) {\r\t") +
                   childText(e, QStringLiteral("eventText")) + QStringLiteral("\r});");
        }
    return out + QLatin1Char('\r');
}

// ---- the page script ----

QString TFormCreate2Run::createPageScript()
{
    const QString where = page.page(QStringLiteral("scriptPageIn"));
    const QString own = page.page(QStringLiteral("scriptText"));
    QString result;
    // Closes a group of items: indents it by one tab and appends it to the result, or drops it
    // when it is blank. The order of these calls is the order of the groups in the page.
    auto section = [&](const QString& s) {
        if (!isBlank(s))
            result += indentLines(s, 1) + QLatin1Char('\r');
    };
    // Takes the style's script and fills the holes in the order given, each at every occurrence. A
    // value filled early is searched again by the later fills, so the order of the list can change
    // the outcome.
    auto templateItem = [&](const Comp& c, const QList<std::pair<const char*, QString>>& holes) {
        QString t = styleField(c.type, c.style, QStringLiteral("javascript"));
        for (const auto& [hole, value] : holes)
            t.replace(QLatin1String(hole), value);
        return QLatin1Char('\r') + t + QLatin1Char('\r');
    };
    auto add = [](QString& s, const QString& item) {
        if (!isBlank(item))
            s += item;
    };
    auto openBody = [&](const Comp& c) {
        return QStringLiteral("window.open(") + jsSingle(resolveLink(c.get(QStringLiteral("link")), QStringLiteral("herf"))) +
               QLatin1Char(',') + jsSingle(resolveTarget(c.get(QStringLiteral("target")))) + QStringLiteral(");");
    };
    auto tap = [](const QString& S, const QString& B) {
        return QStringLiteral("\rmui('#") + S + QStringLiteral("')[0].addEventListener('tap', function(e) {\r\t") + B +
               QStringLiteral("\r})\r");
    };
    auto click = [](const QString& H, const QString& B) {
        return QStringLiteral("\r$('#") + H + QStringLiteral("').click(function(e) {\r\t") + B + QStringLiteral("\r})\r");
    };
    const QList<Comp> noComps; // for a pass over the components that none of the page's kinds needs
    auto hasEvents = [](const Comp& c) {
        if (c.node.isNull()) // refused as findChild refuses it
            return !c.node.findChild(QStringLiteral("events")).isNull();
        // Most components have none, which their element names' filter tells at once;
        // else the first child so named, by its UTF-8 name.
        static const char* const kEvents[] = {"events"};
        static const Comp::Names events(kEvents, 1);
        if (!c.holds(events))
            return false;
        // Stops at the first element of that name even if it is empty, and does not look for a
        // second one. The name is an empty string for unnamed nodes, so reading its first
        // character is valid.
        for (pugi::xml_node n = c.node.raw().first_child(); n; n = n.next_sibling()) {
            const char* name = n.name();
            if (name[0] == 'e' && std::strcmp(name, "events") == 0)
                return XmlNode(n).childCount() > 0;
        }
        return false;
    };

    if (where == kC2JsBefore && !own.trimmed().isEmpty())
        result += indentLines(own, 1) + QLatin1Char('\r');

    // Filled only in the Bootstrap branch but written further down, inside the block of the charts
    // it resizes. In the MUI branch it stays empty.
    QString resize;
    if (frame == QLatin1String("Mobile_Html5_MUI")) {
        QString startUp = QStringLiteral("\rmui.init({\r\tgestureConfig:{");
        // The entries carry their own commas, so "release" must stay last or the commas must move.
        for (const char* g : {"tap: true,", "doubletap: true,", "longtap: true,", "hold: true,", "drag: true,", "swipe: true,", "release: true"})
            startUp += QStringLiteral("\r\t\t") + QLatin1String(g);
        startUp += QStringLiteral("\r\t}\r});");
        result += indentLines(startUp, 1) + QLatin1Char('\r');
        if (hasStandaloneMenuPop())
            result += QStringLiteral("\r\tmui('.mui-scroll-wrapper').scroll();\r");

        // Pop panels get a pass and a section of their own, which puts their scripts ahead of
        // those of the other components.
        QString s;
        for (const Comp& c : page.hasKind(QStringLiteral("TJPopPanel")) ? std::as_const(page.comps) : noComps)
            if (c2Is(c.type, "TJPopPanel"))
                add(s, templateItem(c, {{"@open@", c.get(QStringLiteral("open")) == QLatin1String("0") ? QStringLiteral("true") : QStringLiteral("false")},
                                        {"@closeMode@", c.get(QStringLiteral("closeMode")) == QLatin1String("anywhere") ? QStringLiteral("any") : QString()},
                                        {"@id@", c.htmlId}}));
        section(s);

        s.clear();
        // Kinds whose actions need a helper function, such as ",TJMenuPop,TJTimeSelect,TJMenuPop".
        // Repeats do no harm: the list is only asked whether a kind is in it, so each function is
        // written once.
        QString functions;
        for (const Comp& c : page.comps) {
            if (c2Is(c.type, "TJTimeSelect") || c2Is(c.type, "TJListSelect") || c2Is(c.type, "TJSideSlip") || c2Is(c.type, "TJMenuPop"))
                functions += QLatin1Char(',') + c.type;
            if (c2Is(c.type, "TJProgressBar")) {
                const QString progress = c.get(QStringLiteral("progress"));
                // The last sign is cut off, "75%" giving "75". A plain "0" has no such sign and
                // would become empty, which is why it is handled apart.
                QString value = progress == QLatin1String("0") || progress.isEmpty() ? QStringLiteral("0") : progress.left(progress.size() - 1);
                add(s, templateItem(c, {{"@progress@", value}, {"@id@", c.htmlId}}));
            }
            if (c2Is(c.type, "TJListSelect"))
                add(s, templateItem(c, {{"@pickerData@", indentLines(createPickerData(c, QStringLiteral("0"), 1), 1)}, {"@id@", c.htmlId}}));
            if (c2Is(c.type, "TJSideSlip"))
                add(s, templateItem(c, {{"@id@", c.htmlId}}));
            if (c2Is(c.type, "TJTurns") && !c.get(QStringLiteral("interval")).trimmed().isEmpty()) {
                const int seconds = intOf(c, QStringLiteral("interval"));
                // The zeros are added as text, 5 giving "5000", so a large value cannot overflow
                // as it could when multiplied.
                add(s, templateItem(c, {{"@id@", c.htmlId}, {"@interval@", QString::number(seconds) + QStringLiteral("000")}}));
            }
            if (c2Is(c.type, "TJTabControl") && c.get(QStringLiteral("tabType")) == QLatin1String("top_drop")) {
                const XmlNode list = c.node.findChild(QStringLiteral("list"));
                const int n = list.isNull() ? 0 : list.childCount();
                // The bar takes one tab's share of the width, 25% for four tabs. The check for
                // more than zero also keeps c2Percent from dividing by zero.
                if (n > 0)
                    add(s, QStringLiteral("\rmui('.mui-slider-progress-bar')[0].setAttribute('style','width:") + c2Percent(n) +
                               QStringLiteral("%');\r"));
            }
            if (c2Is(c.type, "TJComboBox")) {
                const XmlNode list = c.node.findChild(QStringLiteral("list"));
                const XmlNode links = list.isNull() ? XmlNode() : list.findChild(QStringLiteral("linkId"));
                // The combo box gets its script only if at least one of its entries has a link;
                // the first one found settles it.
                bool any = false;
                if (!links.isNull())
                    for (const XmlNode& e : links.children())
                        if (!e.text().isEmpty()) {
                            any = true;
                            break;
                        }
                if (any)
                    add(s, templateItem(c, {{"@id@", c.htmlId}}));
            }
        }
        section(s);

        if (!functions.isEmpty()) {
            QString f;
            if (TFormCreate2::nameInList(QStringLiteral("TJMenuPop"), functions))
                f += QStringLiteral("\rfunction showMenuPop(domquery, state){\r\tmui(domquery).popover(state);\r}\r");
            if (TFormCreate2::nameInList(QStringLiteral("TJSideSlip"), functions))
                f += QStringLiteral("\rfunction showSideSlip(state){\r\tmui('.mui-off-canvas-wrap').offCanvas(state);\r}\r");
            if (TFormCreate2::nameInList(QStringLiteral("TJListSelect"), functions))
                f += c2Rows({{0, "\rfunction showListSelect(data,layer,objid,sign,showtype){"},
                             {1, "var listSelect = new mui.PopPicker({"},
                             {2, "layer: layer"},
                             {1, "});"},
                             {1, "listSelect.setData(data);"},
                             {1, "listSelect.show(function(SelectedItem){"},
                             {2, "var showinfo='';"},
                             {3, "for (var i=0;i<layer;i++){"},
                             {4, "if (typeof(SelectedItem[i].text)!='undefined'){"},
                             {5, "if(showtype==1){\t\t\t\t\t"},
                             {6, "showinfo=showinfo+' '+SelectedItem[i].text;"},
                             {5, "}else{"},
                             {6, "showinfo=SelectedItem[i].text;"},
                             {5, "}"},
                             {4, "}"},
                             {3, "}"},
                             {2, "if (objid != ''){"},
                             {3, "if (sign == 'input'){"},
                             {4, "mui('#' + objid + ' input')[0].value=showinfo;"},
                             {3, "} else {"},
                             {4, "document.getElementById(objid).innerText = showinfo;"},
                             {3, "}"},
                             {2, "}"},
                             {1, "});"},
                             {0, "}"}}) +
                     QLatin1Char('\r');
            if (TFormCreate2::nameInList(QStringLiteral("TJTimeSelect"), functions))
                f += c2Rows({{0, "\rfunction showTimeSelect(stype,objid,sign){"},
                             {1, "var timeSelect = new mui.DtPicker({"},
                             {2, "type: stype"},
                             {1, "});"},
                             {1, "timeSelect.show(function(rs){"},
                             {2, "if (objid != ''){"},
                             {3, "if (sign == 'input'){"},
                             {4, "mui('#' + objid + ' input')[0].value=rs.text;"},
                             {3, "} else {"},
                             {4, "document.getElementById(objid).innerText = rs.text;"},
                             {3, "}"},
                             {2, "}"},
                             {1, "});"},
                             {0, "}"}}) +
                     QLatin1Char('\r');
            result += indentLines(f, 1) + QLatin1Char('\r');
        }

        s.clear();
        for (const Comp& c : page.comps) {
            QString item;
            const QString action = c.get(QStringLiteral("action"));
            if (!action.isEmpty()) {
                const QString verb = F::nthField(action, QLatin1Char('|'), 1);
                const QString name = F::nthField(action, QLatin1Char('|'), 2);
                // A button or icon that opens a menu gets no tap handler for its action here. Its
                // link and its own events are still written below.
                const bool opensMenu = TFormCreate2::nameInList(c.type, QStringLiteral("TJButton,TJIconfont")) &&
                                       verb == QLatin1String("open") && !name.isEmpty() && typeOf(name) == QLatin1String("TJMenuPop");
                if (!opensMenu)
                    item += tap(c.htmlId, createActionScript(action));
            }
            if (!c.get(QStringLiteral("link")).isEmpty() && !c2Is(c.type, "TJLabel"))
                item += tap(c.htmlId, openBody(c));
            if (hasEvents(c))
                item += QLatin1Char('\r') + createMuiEventScript(c) + QLatin1Char('\r');
            if (c2Is(c.type, "TJMenuPop")) {
                const XmlNode tree = c.node.findChild(QStringLiteral("tree"));
                const XmlNode view = tree.isNull() ? XmlNode() : tree.findChild(QStringLiteral("treeview"));
                const QList<XmlNode> nodes = view.isNull() ? QList<XmlNode>() : view.children();
                // Only top entries that are not separators get handlers, yet the number in the
                // element id counts every node: for a top entry, its child and another top entry
                // the ids end in "_li1" and "_li3". The elements in the page have to be numbered
                // the same way.
                for (int i = 0; i < nodes.size(); ++i) {
                    if (childText(nodes[i], QStringLiteral("pareantId")) != QLatin1String("0") ||
                        childText(nodes[i], QStringLiteral("name")) == QLatin1String("-"))
                        continue;
                    const QString id = childText(nodes[i], QStringLiteral("id"));
                    const QString S = c.htmlId + QStringLiteral("_li") + QString::number(i + 1);
                    // Action, link and target are kept in separate columns and are looked up by
                    // the entry's id. An entry with both an action and a link gets two handlers.
                    const QString itemAction = treeColumnValue(tree, QStringLiteral("treeActionId"), id);
                    const QString itemLink = treeColumnValue(tree, QStringLiteral("treeLinkId"), id);
                    if (!itemAction.isEmpty())
                        item += tap(S, createActionScript(itemAction));
                    if (!itemLink.isEmpty())
                        item += tap(S, QStringLiteral("window.open(") + jsSingle(resolveLink(itemLink, QStringLiteral("herf"))) +
                                           QLatin1Char(',') +
                                           jsSingle(resolveTarget(treeColumnValue(tree, QStringLiteral("treeTargetId"), id))) +
                                           QStringLiteral(");"));
                }
            }
            add(s, item);
        }
        section(s);
    } else if (frame == QLatin1String("Bootstrap")) {
        // All charts share one function, since assigning window.onresize again would replace the
        // handler set before.
        if (page.hasKind(QStringLiteral("TJChart")))
            for (const Comp& c : page.comps)
                if (c2Is(c.type, "TJChart"))
                    resize += QStringLiteral("\r\t") + c.htmlId + QStringLiteral("_chart.resize();");
        if (!resize.isEmpty())
            resize = QStringLiteral("window.onresize=function(){") + resize + QStringLiteral("\r};");
        if (page.hasKind(QStringLiteral("TJSlider")) || page.hasKind(QStringLiteral("TJComboBox"))) {
            // The selectors are classes, so one call serves every slider or combo box and the
            // block is needed only once per page.
            QString plugins = QStringLiteral("$(function () {");
            if (page.hasKind(QStringLiteral("TJSlider")))
                plugins += QStringLiteral("\r\t$('.slider').slider();");
            if (page.hasKind(QStringLiteral("TJComboBox")))
                plugins += QStringLiteral("\r\t$('.select2').select2();");
            plugins += QStringLiteral("\r})");
            result += QLatin1Char('\r') + indentLines(plugins, 1) + QLatin1Char('\r');
        }
        // Bootstrap does not start popovers and tooltips by itself, so this part is written for
        // every page of this frame.
        result += QLatin1Char('\r') +
                  indentLines(QStringLiteral("$(function () {\r\t$('[data-toggle=\"popover\"]').popover();\r\t$('[data-toggle=\"tooltip\"]').tooltip();\r})"), 1) +
                  QLatin1Char('\r');

        QString s;
        // Has to name each kind that the loop below handles. A kind added there but not here would
        // get no script on pages that hold none of the others.
        const bool scripted = page.hasKind(QStringLiteral("TJHtmlEditor")) || page.hasKind(QStringLiteral("TJEdit")) ||
                              page.hasKind(QStringLiteral("TJDataGrid")) || page.hasKind(QStringLiteral("TJDatemenu"));
        for (const Comp& c : scripted ? std::as_const(page.comps) : noComps) {
            // A calendar is its style's script on its element; without it the page shows an empty box.
            if (c2Is(c.type, "TJHtmlEditor") || c2Is(c.type, "TJDatemenu"))
                add(s, templateItem(c, {{"@id@", c.htmlId}}));
            if (c2Is(c.type, "TJEdit")) {
                // An edit whose style has no sign is a plain field and gets no picker.
                const QString sign = styleField(c.type, c.style, QStringLiteral("editSign"));
                if (!sign.isEmpty())
                    add(s, QLatin1Char('\r') + createDatePickerScript(sign, c.htmlId) + QLatin1Char('\r'));
            }
            if (c2Is(c.type, "TJDataGrid"))
                add(s, QLatin1Char('\r') + createDataGridScript(c) + QLatin1Char('\r'));
        }
        // The marks are filled before the section is indented, so that breaks coming from the
        // style templates also get their tab. The replacement at the end would be too late for
        // that.
        section(c2Escapes(s));

        s.clear();
        // Most components hold neither a link nor events: one look at their element names
        // tells, and finds the link.
        static const char* const kLinkEvents[] = {"link", "events"};
        static const Comp::Names linkEvents(kLinkEvents, 2);
        for (const Comp& c : page.comps) {
            int at[2];
            // Bit 0 stands for "link" and bit 1 for "events", as in kLinkEvents. A component
            // without a node counts as having both, so that the slower checks below decide; "at"
            // is not filled then, and the link is read by name.
            const quint64 held = c.node.isNull() ? 3 : c.holdsAt(linkEvents, at);
            if (!held)
                continue;
            QString item;
            if ((held & 1) && !(c.node.isNull() ? c.get(QStringLiteral("link")) : c.textAt(at[0])).isEmpty()) {
                const bool label = c2Is(c.type, "TJLabel");
                // A label's link is written only if the label is one of titleLogoNames and tabs
                // mode is off. TJLink and TJLinkAarrow get no handler. For the rest, tabs mode
                // leaves out links whose target is a content frame: with it on, a button aimed at
                // such a frame writes nothing.
                const bool write = (label && F::inStrings(c.name, titleLogoNames) && !tabsMode) ||
                                   (!label && !c2Is(c.type, "TJLink") && !c2Is(c.type, "TJLinkAarrow") &&
                                    (!tabsMode || !isContentFrame(resolveTarget(c.get(QStringLiteral("target"))))));
                if (write)
                    item += click(c.htmlId, openBody(c));
            }
            // The bit only says that the element is there; hasEvents also asks for at least one
            // event in it.
            if ((held & 2) && hasEvents(c))
                item += QLatin1Char('\r') + createBootstrapEventScript(c) + QLatin1Char('\r');
            add(s, item);
        }
        section(s);
    }

    QString charts;
    for (const Comp& c : page.hasKind(QStringLiteral("TJChart")) ? std::as_const(page.comps) : noComps)
        if (c2Is(c.type, "TJChart"))
            add(charts, QLatin1Char('\r') + TFormCreateChart::createChartScript(c.node) + QLatin1Char('\r'));
    if (!isBlank(charts)) {
        // The wrapper's lines bring their own tab, so the charts and the resize function are
        // indented by two and added directly, not through section().
        result += QStringLiteral("\r\t$(document).ready(function(){\r") + indentLines(charts, 2) + QLatin1Char('\r');
        if (!resize.isEmpty())
            result += indentLines(resize, 2) + QLatin1Char('\r');
        result += QStringLiteral("\t});\r");
    }

    // A frame other than these two yields a null string here and so no body events.
    const QString body = frame == QLatin1String("Mobile_Html5_MUI") ? createMuiBodyEventScript()
                         : frame == QLatin1String("Bootstrap")      ? createBootstrapBodyEventScript()
                                                                    : QString();
    if (!isBlank(body))
        result += indentLines(body, 1) + QLatin1Char('\r');
    if (where == kC2JsAfter && !own.trimmed().isEmpty())
        result += QLatin1Char('\r') + indentLines(own, 1) + QLatin1Char('\r');
    // Covers what was not replaced before, such as own script, event texts and the MUI templates.
    // Breaks that arise here follow the indenting and carry no tabs.
    result = c2Escapes(result);
    // Text of white space alone is returned as a null string, so a caller can tell that the page
    // needs no script.
    return isBlank(result) ? QString() : result;
}
