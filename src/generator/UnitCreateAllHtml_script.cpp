/*
 * Builds the JavaScript text of one generated page. createPageScript runs the passes in a fixed
 * order: border layouts, widget set-up, template-filled scripts, dialog actions, then the lists
 * that must be resized with the window. A writer that has nothing to say returns blank text and is
 * skipped. The layout, tab and resize code shares a set of recursive walks, which follow the
 * parent names of the components to find what lies inside a container. The frame field decides
 * which passes run and which widgets get a script. Options go out as text, so the order of the
 * pieces and their commas matter.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/UnitCreateChart.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <cstring>

using namespace sitegen;
using platform::XmlNode;

namespace {

// Values of the page's scriptPageIn that place its own script before or after the generated one.
// With a different value the page's own script does not appear in the result.
const QString psBefore = QStringLiteral("js文件前");
const QString psAfter = QStringLiteral("js文件后");
// Parent name from which the page-wide walks start. Components placed directly on the form carry
// it in pareant.
const QString psRoot = QStringLiteral("jFormRoot");

// Exact, case-sensitive comparison. The literal is read as Latin-1, so text outside that range,
// such as the Chinese constants above, has to be compared as a QString instead.
bool psIs(const QString& a, const char* b) { return a == QLatin1String(b); }

// Directly under a container: its own name or one of its parts ("name_…").
bool psUnder(const Comp& c, const QString& n)
{
    // The character after the prefix must be an underscore: "Tab1_sheet2" lies under "Tab1", while
    // "Tab10" does not. The size test comes first because it keeps the index n.size() inside the
    // string.
    return c.pareant == n || (c.pareant.size() > n.size() && c.pareant.startsWith(n) && c.pareant[n.size()] == QLatin1Char('_'));
}

// A region can carry a border layout of its own just as a container can, so both types count here.
bool psIsBorder(const Comp& c)
{
    return (psIs(c.type, "TJContainer") || psIs(c.type, "TJRegion")) && psIs(c.get(QStringLiteral("layout")), "border");
}

// One relative dimension is enough. Components with fixed width and height stay out of the resize
// lists, since a change of the window does not change their size.
bool psHasRelativeSize(const Comp& c)
{
    return !c.get(QStringLiteral("rWidth")).trimmed().isEmpty() || !c.get(QStringLiteral("rHeight")).trimmed().isEmpty();
}

// Adds the quotes without escaping anything, so it suits ids and fixed numbers but not free text.
QString psQuoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

// ---- own script ----

QString TFormCreateAllHtml::createPageScript()
{
    const QString own = page.page(QStringLiteral("scriptText"));
    const QString where = page.page(QStringLiteral("scriptPageIn"));
    // The layout, template, dialog and resize passes run for these two frames. The widget pass
    // runs for every frame and decides per widget type.
    const bool scripted = frame == QLatin1String("html5") || frame == QLatin1String("Jquery");
    QString R;
    // Added before the marker replacement further down, so "@#9@" and "@#13@" in this script are
    // turned into tabs and line breaks as well.
    if (where == psBefore && !isBlank(own))
        R = own + QStringLiteral("\r\r");

    QString L;
    // Layouts come before the widgets inside the ready handler: the activate handlers written by
    // tabsLike refer to the "_obj" variables that the layout scripts assign.
    if (scripted)
        for (const Comp& c : page.comps) {
            const QString p = createLayoutScript(c);
            if (!isBlank(p))
                L += p;
        }
    // No frame test is needed here, because createWidgetScript returns empty text for a widget
    // that the current frame does not support.
    for (const Comp& c : page.comps) {
        const QString p = createWidgetScript(c);
        if (!isBlank(p))
            L += p;
    }
    if (!isBlank(L))
        R += QStringLiteral("$(document).ready(function(){") + CR + indentLines(L, 1) + CR + QStringLiteral("});") + CR;

    // Template scripts stand outside the ready block above, since their text, including any
    // wrapper, comes from the style.
    if (scripted) {
        for (const Comp& c : page.comps) {
            const QString t = createTemplateScript(c);
            if (!isBlank(t))
                R += CR + t + CR;
        }
        // Click handlers are bound in a ready function of their own, so the buttons they name
        // exist in the document by then.
        const QString A = createDialogActions();
        if (!isBlank(A))
            R += CR + QStringLiteral("$(function(){") + indentLines(A, 1) + CR + QStringLiteral("});");
    }

    // Both markers are replaced after the passes have been joined, which covers the ones that came
    // in through style fields. The resize block below and a script placed after the page are added
    // later and are not searched.
    R.replace(QStringLiteral("@#9@"), QStringLiteral("\t"));
    R.replace(QStringLiteral("@#13@"), CR);

    if (scripted) {
        // From the root, the grid walk does not enter border layouts and the tab and accordion
        // walks do not enter containers. What lies inside a border layout is handled by that
        // layout's own onresize.
        const QString G = collectResizableGrids(psRoot);
        const QString TC = collectResizableKind(QStringLiteral("TJTabControl"), psRoot);
        const QString AC = collectResizableKind(QStringLiteral("TJAccordion"), psRoot);
        const QString B = collectBorderLayouts(psRoot);
        if (!G.isEmpty() || !TC.isEmpty() || !AC.isEmpty() || !B.isEmpty()) {
            R += CR + QStringLiteral("$(document).ready(function(){");
            if (!G.isEmpty())
                R += QStringLiteral("\r\tRoru.jqgridobj=new Array(") + G + QStringLiteral(");");
            if (!TC.isEmpty())
                R += QStringLiteral("\r\tRoru.tabcontrolobj=new Array(") + TC + QStringLiteral(");");
            if (!AC.isEmpty())
                R += QStringLiteral("\r\tRoru.accordionobj=new Array(") + AC + QStringLiteral(");");
            // The arrays are assigned first, because Roru.resizeall is called at once and then
            // again on each resize of the window. It is left out when just border layouts were
            // found.
            if (!G.isEmpty() || !TC.isEmpty() || !AC.isEmpty())
                R += QStringLiteral("\r\tRoru.resizeall();\r\t$(window).resize(function(){Roru.resizeall()});");
            // The ids in this list carry no quotes, so "_obj" can be appended to name the layout
            // variable: "c1" becomes c1_obj.resizeAll().
            if (!B.isEmpty())
                for (const QString& x : B.split(QLatin1Char(',')))
                    R += QStringLiteral("\r\t") + x + QStringLiteral("_obj.resizeAll();");
            R += CR + QStringLiteral("});");
        }
    }
    // Turns a result made of nothing but white space into an empty string, so that a page without
    // script yields no stray breaks.
    if (isBlank(R))
        R.clear();
    // Appended last and after the marker replacement, so this text goes out exactly as it is
    // stored.
    if (where == psAfter && !isBlank(own))
        R += CR + own + CR;
    return R;
}

// A number that goes into the script as it stands; anything else ends the run by name.
QString TFormCreateAllHtml::numberOf(const Comp& c, const QString& element) const
{
    // A number is passed on as text and not converted, so "12.5" reaches the script as 12.5 and is
    // not rounded to an integer.
    const QString v = c.get(element).trimmed();
    if (TFormFunction::isFloat(v))
        return v;
    return QString::number(intOf(c, element)); // throws, naming page, component and element
}

// ---- border layouts and resize lists ----

QString TFormCreateAllHtml::createLayoutScript(const Comp& c) const
{
    // Everything else than a border layout yields empty text, which createPageScript skips.
    if (!psIsBorder(c))
        return QString();
    // Receives the array declarations that the onresize option refers to. They are written ahead
    // of the layout call, so the arrays exist when a first resize fires.
    QString D;
    const QString O = createLayoutResize(c.name, c.htmlId, D);
    const QString P = createLayoutOptions(c.name, c.htmlId, O);
    // A container is found by the "_container" element that createContainerHtml writes, a region
    // by the class that createRegionHtml gives it. A region "west" whose owner has the html id
    // "c1" is selected as $('.c1_west').
    const QString where = psIs(c.type, "TJContainer")
                              ? QStringLiteral("$('#") + c.htmlId + QStringLiteral("_container")
                              : QStringLiteral("$('.") + htmlIdOf(c.pareant, page) + QLatin1Char('_') + c.get(QStringLiteral("region"));
    return CR + D + CR + c.htmlId + QStringLiteral("_obj=") + where + QStringLiteral("').layout(") + P + QStringLiteral(");") + CR;
}

QString TFormCreateAllHtml::createLayoutResize(const QString& name, const QString& htmlId, QString& D) const
{
    // Has two results: declarations are appended to D, and the onresize option is returned. Each
    // list of ids is declared in D under a name made from htmlId, and the handler uses that name.
    QString O, GR;
    const QString G = collectResizableGrids(name);
    if (!G.isEmpty()) {
        D += htmlId + QStringLiteral("_DataGrids=new Array(") + G + QStringLiteral(");");
        GR = QStringLiteral("\r\t\tRoru.resizegrid(") + htmlId + QStringLiteral("_DataGrids);");
    }
    // An empty JavaScript string stands in for a missing list, so that refreshContainer still gets
    // its tabs first and its accordions second.
    QString accArg = QStringLiteral("''"), tabArg = QStringLiteral("''");
    const QString A = collectResizableKind(QStringLiteral("TJAccordion"), name);
    if (!A.isEmpty()) {
        D += (D.isEmpty() ? QString() : CR) + htmlId + QStringLiteral("_acc=new Array(") + A + QStringLiteral(");");
        accArg = htmlId + QStringLiteral("_acc");
    }
    const QString T = collectResizableKind(QStringLiteral("TJTabControl"), name);
    if (!T.isEmpty()) {
        D += (D.isEmpty() ? QString() : CR) + htmlId + QStringLiteral("_tabs=new Array(") + T + QStringLiteral(");");
        tabArg = htmlId + QStringLiteral("_tabs");
    }
    if (tabArg != QLatin1String("''") || accArg != QLatin1String("''"))
        O += QStringLiteral("\r\t\tRoru.refreshContainer(") + tabArg + QLatin1Char(',') + accArg + QStringLiteral(");");
    // Nested layouts are resized next. The grids follow as the last step, after the layouts around
    // them have been given their new size.
    const QString B = collectBorderLayouts(name);
    if (!B.isEmpty())
        for (const QString& x : B.split(QLatin1Char(',')))
            O += QStringLiteral("\r\t\t") + x + QStringLiteral("_obj.resizeAll();");
    O += GR;
    // The option is returned even when the handler is empty, and it ends in a comma, because
    // createLayoutOptions writes the centre selector straight after it.
    return QStringLiteral("onresize:function(){") + O + QStringLiteral("},");
}

QString TFormCreateAllHtml::createLayoutOptions(const QString& name, const QString& htmlId, const QString& O) const
{
    QString P = QStringLiteral("{");
    if (!O.isEmpty())
        P += QStringLiteral("\r\t") + O;
    P += CR;
    // The centre pane is written without a leading comma, as the onresize option before it already
    // ends in one. Each option after it brings its own comma in front.
    P += QStringLiteral("\tcenter__paneSelector:'.") + htmlId + QStringLiteral("_center'") + CR;
    for (const Comp* r : page.childrenOf(name)) {
        if (!psIs(r->type, "TJRegion"))
            continue;
        // The centre region has its selector already and takes the space the other panes leave, so
        // it gets no size.
        const QString region = r->get(QStringLiteral("region"));
        if (psIs(region, "center"))
            continue;
        P += QStringLiteral("\t,") + region + QStringLiteral("__paneSelector:'.") + htmlId + QLatin1Char('_') + region + QLatin1Char('\'') + CR;
        // Panes at the top and bottom are sized by height, the side panes by width.
        const bool vertical = psIs(region, "north") || psIs(region, "south");
        const QString rel = vertical ? QStringLiteral("rHeight") : QStringLiteral("rWidth");
        const QString abs = vertical ? QStringLiteral("height") : QStringLiteral("width");
        // A relative size wins over the absolute one. A north region with rHeight 20 gives
        // north__size:'20%'; with rHeight empty and height 80 it gives the plain number 80.
        if (!r->get(rel).isEmpty())
            P += QStringLiteral("\t,") + region + QStringLiteral("__size:'") + numberOf(*r, rel) + QStringLiteral("%'") + CR;
        else
            P += QStringLiteral("\t,") + region + QStringLiteral("__size:\t") + QString::number(intOf(*r, abs, true)) + CR;
        // In these elements "0" stands for yes. With splits other than "0" the gap between the
        // panes is closed; with "0" the gap stays, and splitsButton "1" then keeps the pane from
        // being collapsed.
        if (!psIs(r->get(QStringLiteral("splits")), "0"))
            P += QStringLiteral("\t,") + region + QStringLiteral("__spacing_open:\t0") + CR;
        else if (psIs(r->get(QStringLiteral("splitsButton")), "1"))
            P += QStringLiteral("\t,") + region + QStringLiteral("__closable:\tfalse") + CR;
    }
    P += QStringLiteral("\t,maskIframesOnResize: true") + CR + QStringLiteral("}");
    return P;
}

// The walks below keep the containers on their way: a pareant cycle is met once, then skipped.
void TFormCreateAllHtml::gridsUnder(const QString& n, QStringList& out, QSet<QString>& path) const
{
    if (path.contains(n))
        return;
    path.insert(n);
    for (const Comp& c : page.comps) {
        if (!psUnder(c, n))
            continue;
        // Adds two entries per grid, its id and a number that depends on paging, so the finished
        // list alternates: "g1","49","g2","24". A reader of the array has to step by two.
        if (psIs(c.type, "TJDataGrid") && psHasRelativeSize(c))
            out << psQuoted(c.htmlId) << (psIs(c.get(QStringLiteral("paging")), "0") ? psQuoted(QStringLiteral("49")) : psQuoted(QStringLiteral("24")));
        // Border layouts below the start are not entered, because they resize their own grids. The
        // start container itself may be one: the test is made on its children, not on n.
        if (isContainerKind(c.type) && !psIsBorder(c))
            gridsUnder(c.name, out, path);
    }
    // Taken out on the way back, so path holds just the current chain of containers and a name may
    // be met again on a separate branch.
    path.remove(n);
}

void TFormCreateAllHtml::kindUnder(const QString& kind, const QString& n, QStringList& out, QSet<QString>& path) const
{
    if (path.contains(n))
        return;
    path.insert(n);
    for (const Comp& c : page.comps) {
        if (!psUnder(c, n))
            continue;
        if (c.type == kind && psHasRelativeSize(c))
            out << psQuoted(c.htmlId);
        // Stops at containers of any layout, where gridsUnder stops at border layouts alone.
        // Regions, sheets and other container kinds are still entered.
        if (isContainerKind(c.type) && !psIs(c.type, "TJContainer"))
            kindUnder(kind, c.name, out, path);
    }
    path.remove(n);
}

void TFormCreateAllHtml::bordersUnder(const QString& n, QStringList& out, QSet<QString>& path) const
{
    if (path.contains(n))
        return;
    path.insert(n);
    for (const Comp& c : page.comps) {
        if (!psUnder(c, n))
            continue;
        // The walk ends at the first border layout on each branch. Layouts nested deeper are
        // reached through the onresize handler of the one found here.
        if (psIsBorder(c))
            out << c.htmlId;
        else if (isContainerKind(c.type))
            bordersUnder(c.name, out, path);
    }
    path.remove(n);
}

// Starts the walk with an empty path and returns its hits joined by commas, ready to stand inside
// new Array(...). No hit gives an empty string, which callers test before they write a
// declaration.
QString TFormCreateAllHtml::collectResizableGrids(const QString& container) const
{
    QStringList out;
    QSet<QString> path;
    gridsUnder(container, out, path);
    return out.join(QLatin1Char(','));
}

QString TFormCreateAllHtml::collectResizableKind(const QString& kind, const QString& container) const
{
    QStringList out;
    QSet<QString> path;
    kindUnder(kind, container, out, path);
    return out.join(QLatin1Char(','));
}

QString TFormCreateAllHtml::collectBorderLayouts(const QString& container) const
{
    QStringList out;
    QSet<QString> path;
    bordersUnder(container, out, path);
    return out.join(QLatin1Char(','));
}

QString TFormCreateAllHtml::borderContainerOf(const QString& owner) const
{
    // Looks at direct children and returns the first match. Regions are left out on purpose of the
    // type test, so psIsBorder would be too wide here.
    for (const Comp* c : page.childrenOf(owner))
        if (psIs(c->type, "TJContainer") && psIs(c->get(QStringLiteral("layout")), "border"))
            return c->htmlId;
    return QString();
}

// ---- widget set-up ----

const TFormCreateAllHtml::WidgetRow TFormCreateAllHtml::kWidgets[] = {
    {"TJChart", "hje", &TFormCreateAllHtml::widgetChart},
    {"TJTabControl", "hj", &TFormCreateAllHtml::widgetTabs},
    {"TJAccordion", "hj", &TFormCreateAllHtml::widgetAccordion},
    {"TJUpDownEdit", "hj", &TFormCreateAllHtml::widgetSpinner},
    {"TJTreeView", "hj", &TFormCreateAllHtml::widgetTree},
    {"TJDatemenu", "hj", &TFormCreateAllHtml::widgetDatemenu},
    {"TJSlider", "hj", &TFormCreateAllHtml::widgetSlider},
    {"TJProgressBar", "hj", &TFormCreateAllHtml::widgetProgress},
    {"TJCheckBox", "j", &TFormCreateAllHtml::widgetCheckBox},
};

// Picks the writer by component type from kWidgets. The frame is turned into one letter and looked
// up in the row's letters: a TJCheckBox with "j" gets a script in Jquery and none in html5. An
// unknown frame becomes '-', which no row contains. Writers receive events as empty text when
// there is nothing but white space.
QString TFormCreateAllHtml::createWidgetScript(const Comp& c)
{
    const char letter = frame == QLatin1String("html5") ? 'h' : frame == QLatin1String("Jquery") ? 'j' : frame == QLatin1String("Ext4.1") ? 'e' : '-';
    for (const WidgetRow& w : kWidgets)
        if (c.type == QLatin1String(w.kind)) {
            if (!std::strchr(w.frameworks, letter))
                return QString();
            // The chart and check box writers take no events, so createEvents is not called for
            // them.
            const QString E = psIs(w.kind, "TJChart") || psIs(w.kind, "TJCheckBox") ? QString() : createEvents(c);
            return (this->*w.writer)(c, isBlank(E) ? QString() : E);
        }
    return QString();
}

QString TFormCreateAllHtml::widgetChart(const Comp& c, const QString&)
{
    return CR + TFormCreateChart::createChartScript(c.node);
}

// Shared by the tab control and the accordion. The head must end inside an open option object and
// without a comma, since each option added later begins with one. A start index of "0" writes no
// active option, because the widgets open their first sheet by default. With activeOnlyIfInteger a
// start value that is not an integer is skipped instead of being passed to intOf.
QString TFormCreateAllHtml::tabsLike(const Comp& c, const QString& E, const QString& head, bool activeOnlyIfInteger)
{
    const QString B = c.get(QStringLiteral("bright"));
    const XmlNode list = c.node.findChild(QStringLiteral("list"));
    const int n = list.isNull() ? 0 : list.childCount();
    QString P, GR;
    // Sheets are named after the component, as in "Tab1_sheet2", so a walk from c.name finds the
    // grids of all its sheets.
    const QString G = collectResizableGrids(c.name);
    if (!G.isEmpty()) {
        P = CR + c.htmlId + QStringLiteral("_DataGrids=new Array(") + G + QStringLiteral(");");
        GR = QStringLiteral("Roru.resizegrid(") + c.htmlId + QStringLiteral("_DataGrids);");
    }
    P += head;
    // A tab control's start tab goes in as a number: a text there ends the run by name.
    if (activeOnlyIfInteger ? (TFormFunction::isInteger(B) && B != QLatin1String("0")) : (B != QLatin1String("0") && !isBlank(B)))
        P += QStringLiteral(",\r\tactive:\t") + QString::number(intOf(c, QStringLiteral("bright")));
    // Collects the body of the activate handler. Content of a hidden sheet has no usable size, so
    // its layouts and grids are resized once the sheet is shown.
    QString A;
    for (int k = 1; k <= n; ++k) {
        // Sheet names count from 1, whereas the stored start index counts from 0.
        const QString X = borderContainerOf(c.name + QStringLiteral("_sheet") + QString::number(k));
        if (!X.isEmpty())
            A += QStringLiteral("\r\t\t") + X + QStringLiteral("_obj.resizeAll();");
    }
    if (!GR.isEmpty())
        A += QStringLiteral("\r\t\t") + GR;
    if (!A.isEmpty())
        P += QStringLiteral(",\r\tactivate: function( event, ui ) {") + A + QStringLiteral("\r\t}");
    if (!E.isEmpty())
        P += QStringLiteral(",\r") + E;
    return P + QStringLiteral("\r});\r");
}

QString TFormCreateAllHtml::widgetTabs(const Comp& c, const QString& E)
{
    // The html5 variant hands both element ids to siteTabs. Options, events and resize handlers
    // are not written in this case.
    if (frame == QLatin1String("html5"))
        return QStringLiteral("\r$('#") + c.htmlId + QStringLiteral("-tabs').siteTabs('") + c.htmlId + QStringLiteral("-body');\r");
    return tabsLike(c, E, QStringLiteral("\r$('#") + c.htmlId + QStringLiteral("_body').tabs({\r\theightStyle: \"fill\""), false);
}

QString TFormCreateAllHtml::widgetAccordion(const Comp& c, const QString& E)
{
    return tabsLike(c, E, QStringLiteral("\r$(\"#") + c.htmlId + QStringLiteral("_body\").accordion({\r\theightStyle:\"fill\""), true);
}

// The commas depend on which options are present: with minimum 1 and maximum 10 the text holds
// "min: 1" and ",max: 10", while a maximum alone has no comma in front. Events follow the same
// rule.
QString TFormCreateAllHtml::widgetSpinner(const Comp& c, const QString& E)
{
    const bool hasMin = !c.get(QStringLiteral("minValue")).isEmpty(), hasMax = !c.get(QStringLiteral("maxValue")).isEmpty();
    QString P = QStringLiteral("\r$(\"#") + c.htmlId + QStringLiteral("_input\").spinner({");
    if (hasMin)
        P += QStringLiteral("\r\tmin: ") + numberOf(c, QStringLiteral("minValue"));
    if (hasMax)
        P += (hasMin ? QStringLiteral(",") : QString()) + QStringLiteral("\r\tmax: ") + numberOf(c, QStringLiteral("maxValue"));
    if (!E.isEmpty())
        P += (hasMin || hasMax ? QStringLiteral(",") : QString()) + CR + E;
    return P + QStringLiteral("\r});\r");
}

// Writes three statements in an order that must stay: the setting variable, the node array and the
// zTree init call that reads both.
QString TFormCreateAllHtml::widgetTree(const Comp& c, const QString& E)
{
    const bool checks = psIs(c.get(QStringLiteral("checkboxModel")), "0");
    QString P = QStringLiteral("\rvar ") + c.htmlId + QStringLiteral("_setting = {");
    if (checks)
        P += QStringLiteral("\r\tcheck: {\r\t\tenable: true\r\t}");
    if (!E.isEmpty())
        P += (checks ? QStringLiteral(",\r\t") : QStringLiteral("\r\t")) + QStringLiteral("callback: {\r") + indentLines(E, 1) + QStringLiteral("\r\t}");
    P += QStringLiteral("\r};\r");
    P += createZTreeNodes(c);
    P += QStringLiteral("$.fn.zTree.init($('#") + c.htmlId + QStringLiteral("_ztree'), ") + c.htmlId + QStringLiteral("_setting, ") + c.htmlId +
         QStringLiteral("_zNodes);\r");
    return P;
}

QString TFormCreateAllHtml::widgetDatemenu(const Comp& c, const QString& E)
{
    QString P = QStringLiteral("\r$(\"div#") + c.htmlId + QStringLiteral("_date\").datepicker({");
    if (!E.isEmpty())
        P += CR + E;
    return P + QStringLiteral("\r});\r");
}

QString TFormCreateAllHtml::widgetSlider(const Comp& c, const QString& E)
{
    QStringList options;
    // A value that is not an integer is left out without an error, and the slider then uses its
    // own default. Collecting the options in a list and joining them avoids a stray comma for the
    // ones missing.
    const auto integer = [&](const char* element, const char* option) {
        const QString v = c.get(QLatin1String(element));
        if (TFormFunction::isInteger(v))
            options << QStringLiteral("\r\t") + QLatin1String(option) + v;
    };
    integer("sliderPosition", "value: ");
    integer("minValue", "min: ");
    integer("maxValue", "max: ");
    // Any other value, including an empty one, makes the slider vertical.
    if (!psIs(c.get(QStringLiteral("sliderType")), "horizontal"))
        options << QStringLiteral("\r\torientation: 'vertical'");
    if (!E.isEmpty())
        options << CR + E;
    return QStringLiteral("\r$(\"div#") + c.htmlId + QStringLiteral("_body\").slider({") + options.join(QLatin1Char(',')) + QStringLiteral("\r});\r");
}

QString TFormCreateAllHtml::widgetProgress(const Comp& c, const QString& E)
{
    QString p = c.get(QStringLiteral("progress"));
    if (p.isEmpty() || p == QLatin1String("0")) {
        p = QStringLiteral("0");
    } else {
        // Cuts the last character whatever it is, so the stored value is expected to end in its
        // unit: "45%" becomes 45. Zero and empty text are handled above and are not cut.
        p.chop(1);
        if (!TFormFunction::isFloat(p.trimmed()))
            intOf(c, QStringLiteral("progress")); // ends the run naming the element
    }
    QString P = QStringLiteral("\r$(\"div#") + c.htmlId + QStringLiteral("_body\").progressbar({\r\tvalue: ") + p.trimmed();
    if (!E.isEmpty())
        P += QStringLiteral(",\r") + E;
    return P + QStringLiteral("\r});\r");
}

QString TFormCreateAllHtml::widgetCheckBox(const Comp& c, const QString&)
{
    // The style's "type" field is written into the call as the argument text itself. Without it
    // there is no script for the check box.
    const QString T = getStyleField(QStringLiteral("TJCheckBox"), c.style, QStringLiteral("type"));
    if (T.isEmpty())
        return QString();
    return QStringLiteral("\r$('#") + c.htmlId + QStringLiteral("').tvcheckbox(") + T + QStringLiteral(");");
}

// ---- tree nodes ----

QString TFormCreateAllHtml::createZTreeNodes(const Comp& c)
{
    QSet<QString> path, expanded;
    QString out = QStringLiteral("var ") + c.htmlId + QStringLiteral("_zNodes =[") + CR;
    // Remembers the end of the opening line. If the tree has no top node, the tab written after it
    // is removed again and an empty array remains.
    const qsizetype mark = out.size();
    out += QLatin1Char('\t');
    if (!zTreeChildren(out, c, QStringLiteral("0"), 1, 1, path, expanded))
        out.truncate(mark);
    return out + CR + QStringLiteral("]") + CR;
}

// Each level indents its children's lines again (by the level, their line breaks becoming
// CR LF): the nodes are written in place with their final indentation, as indenting each
// level's text again would copy a deep tree once per level.
bool TFormCreateAllHtml::zTreeChildren(QString& out, const Comp& c, const QString& parent, int level, int indent,
                                       QSet<QString>& path, QSet<QString>& expanded)
{
    // A node met again below itself (an id cycle) is left out instead of recursing forever.
    if (path.contains(parent))
        return false;
    // Holds the ids from the root down to the current node. The id is removed before the normal
    // return, so path describes the current branch.
    path.insert(parent);
    // "no" keeps the nodes closed, an integer opens the levels below it, and other text opens
    // every level. With expandLevel 3 the nodes of levels 1 and 2 are open and those of level 3
    // are not.
    const QString expand = c.get(QStringLiteral("expandLevel"));
    const bool open = expand != QLatin1String("no") && (!TFormFunction::isInteger(expand) || level < expand.toInt());
    const QString br = QStringLiteral("\r\n") + tabs(indent);
    bool first = true;
    // treeLevel hands out the children of an id once per tree. A second node with the same id is
    // therefore written without children.
    for (const XmlNode& n : treeLevel(c, parent, level, expanded)) {
        const QString id = childText(n, QStringLiteral("id"));
        if (path.contains(id))
            continue;
        out += first ? QStringLiteral("{") : QLatin1Char(',') + br + QLatin1Char('{');
        first = false;
        out += QStringLiteral(" name:") + jsSingle(childText(n, QStringLiteral("name")));
        QString linkValue, targetValue;
        if (page.treeLinks(c).find(id, linkValue, targetValue)) {
            const QString link = resolveLink(linkValue, QStringLiteral("herf"));
            const QString target = resolveTarget(targetValue);
            if (!isBlank(link))
                out += QStringLiteral(", url:") + jsSingle(link);
            if (!isBlank(target))
                out += QStringLiteral(", target:") + jsSingle(target);
        }
        // The children's entries, taken back when none is written after all.
        const qsizetype mark = out.size();
        // Written after the mark, so a node that turns out to have no children loses this flag
        // together with its children entry.
        if (open)
            out += QStringLiteral(", open: true");
        out += QLatin1Char(',') + br + QStringLiteral("\tchildren: [") + br + tabs(level);
        // The indent grows by the current level, not by one: calls at levels 1, 2, 3 and 4 get 1,
        // 2, 4 and 7. kMaxTreeIndent caps it, which keeps the text of a deep tree from swelling.
        if (zTreeChildren(out, c, id, level + 1, qMin(indent + level, kMaxTreeIndent), path, expanded))
            out += br + QStringLiteral("\t]");
        else
            out.truncate(mark);
        out += QStringLiteral("}");
    }
    path.remove(parent);
    // Tells the caller whether at least one node was written. If not, the caller cuts its output
    // back to the mark.
    return !first;
}

// ---- template-filled widgets and dialog actions ----

QString TFormCreateAllHtml::jqueryDateFormat(const QString& stored)
{
    // In jQuery UI formats "yy" is the four-digit year and "y" the two-digit one, so each year is
    // written with half its letters: "yyyy-mm-dd" becomes "yy-mm-dd".
    static const QHash<QString, QString> map = {
        {QStringLiteral("mm/dd/yyyy"), QStringLiteral("mm/dd/yy")},   {QStringLiteral("mm/dd/yy"), QStringLiteral("mm/dd/y")},
        {QStringLiteral("yyyy-mm-dd"), QStringLiteral("yy-mm-dd")},   {QStringLiteral("yy-mm-dd"), QStringLiteral("y-mm-dd")},
        {QStringLiteral("yyyy/mm/dd"), QStringLiteral("yy/mm/dd")},   {QStringLiteral("yyyy/mm"), QStringLiteral("yy/mm")},
        {QStringLiteral("yyyy-mm"), QStringLiteral("yy-mm")},         {QStringLiteral("mm/dd"), QStringLiteral("m/d")},
        {QStringLiteral("mm-dd"), QStringLiteral("m-d")},             {QStringLiteral("yyyy年mm月dd日"), QStringLiteral("yy年mm月dd日")},
        {QStringLiteral("yy年mm月dd日"), QStringLiteral("y年mm月dd日")}, {QStringLiteral("yyyy年mm月"), QStringLiteral("yy年mm月")},
        {QStringLiteral("yy年mm月"), QStringLiteral("y年mm月")},       {QStringLiteral("mm月dd日"), QStringLiteral("mm月dd日")},
    };
    // A stored format that is not in the table, or none, falls back to month, day and four-digit
    // year.
    return map.value(stored, QStringLiteral("mm/dd/yy"));
}

QString TFormCreateAllHtml::createTemplateScript(const Comp& c)
{
    if (psIs(c.type, "TJDataGrid"))
        return gridScript(c);
    if (psIs(c.type, "TJDialog"))
        return dialogScript(c);
    if (psIs(c.type, "TJDateTimePicker")) {
        QString T = getStyleField(c.type, c.style, QStringLiteral("javascript"));
        T.replace(QStringLiteral("@dateFormat@"), jqueryDateFormat(c.get(QStringLiteral("dateFormat"))));
        T.replace(QStringLiteral("@id@"), c.htmlId);
        return T;
    }
    return QString();
}

// Builds the jqGrid call as text, then one addRowData call per stored row, and puts the whole at
// "@datagridParameters@" in the style's script template. Without a template nothing is written,
// even if the grid has data.
QString TFormCreateAllHtml::gridScript(const Comp& c)
{
    QString T = getStyleField(c.type, c.style, QStringLiteral("javascript"));
    if (T.isEmpty())
        return QString();
    const QString id = c.htmlId;
    // In these elements "0" mostly switches a feature on. The sort test is the other way round:
    // "1" turns sorting off.
    const auto is = [&](const char* element, const char* value) { return psIs(c.get(QLatin1String(element)), value); };
    const int width = intOf(c, QStringLiteral("width"));
    const bool paging = is("paging", "0");
    QString P = QStringLiteral("\tjQuery('#") + id + QStringLiteral("_table').jqGrid({\r\t\tdatatype: 'local',\r");
    if (is("checkboxModel", "0"))
        P += QStringLiteral("\t\tmultiselect: true,\r");
    if (is("rowNumberer", "0"))
        P += QStringLiteral("\t\trownumbers: true,\r");
    if (is("stripeRow", "0"))
        P += QStringLiteral("\t\taltRows:true,\r");
    if (is("sort", "1"))
        P += QStringLiteral("\t\tsortable:false,\r");
    if (width > 400)
        P += QStringLiteral("\t\tviewrecords: true,\r");
    if (is("hideHeaders", "0"))
        P += QStringLiteral("\t\tgridComplete: function () {\r\t\t\t$(this).closest('.ui-jqgrid-view').find('div.ui-jqgrid-hdiv').hide()\r\t\t},\r");
    // The first row of the stored table holds the column captions and widths, the rows after it
    // hold the data. A grid without a table gets empty column lists.
    const XmlNode table = c.node.findChild(QStringLiteral("datatable"));
    const QList<XmlNode> rows = table.isNull() ? QList<XmlNode>() : table.children();
    const QList<XmlNode> header = rows.isEmpty() ? QList<XmlNode>() : rows[0].children();
    QStringList names, model;
    for (int k = 0; k < header.size(); ++k) {
        names << jsSingle(header[k].text());
        const QString w = header[k].attribute(QStringLiteral("width")).trimmed();
        // Columns are named by position, A0, A1 and so on. The row data below uses the same keys,
        // so both places must change together.
        QString entry = QStringLiteral("\t\t\t{name:'A%1',index:'A%1'").arg(k);
        // An integer width is written, an empty one is left out, and anything else ends the run
        // with page, component and value in the message.
        if (TFormFunction::isInteger(w))
            entry += QStringLiteral(", width:") + w;
        else if (!w.isEmpty())
            throw GenerateError(getLangText(QStringLiteral("页面"), 0) + QStringLiteral(" \"") + currentPageName + QStringLiteral("\", ") +
                                getLangText(QStringLiteral("组件"), 0) + QStringLiteral(" \"") + c.name +
                                QStringLiteral("\", datatable width: \"") + w + QStringLiteral("\" ") + getLangText(QStringLiteral("不是整数"), 0));
        model << entry + QLatin1Char('}');
    }
    P += QStringLiteral("\t\tcolNames:[") + names.join(QLatin1Char(',')) + QStringLiteral("],\r");
    P += QStringLiteral("\t\tcolModel:[\r") + model.join(QStringLiteral(",\r")) + QStringLiteral("\r\t\t]");
    const QString rWidth = c.get(QStringLiteral("rWidth")), rHeight = c.get(QStringLiteral("rHeight"));
    if (TFormFunction::isInteger(rWidth))
        P += QStringLiteral(",\r\t\twidth: '") + rWidth + QStringLiteral("%'");
    else
        P += QStringLiteral(",\r\t\twidth: ") + QString::number(width);
    // A relative height is written as a percentage. Otherwise room is taken off the stored height,
    // 50 with paging and 24 without: a height of 300 gives 250 or 276.
    if (TFormFunction::isInteger(rHeight))
        P += QStringLiteral(",\r\t\theight: '") + rHeight + QStringLiteral("%'");
    else
        P += QStringLiteral(",\r\t\theight: ") + QString::number(intOf(c, QStringLiteral("height")) - (paging ? 50 : 24));
    if (paging) {
        // Blank text or "0" leaves the option out, and the grid then uses its own default page
        // length.
        const QString rowNum = c.get(QStringLiteral("rowNum"));
        if (!isBlank(rowNum) && rowNum != QLatin1String("0"))
            P += QStringLiteral(",\r\t\trowNum:") + QString::number(intOf(c, QStringLiteral("rowNum")));
        P += QStringLiteral(",\r\t\tpager: jQuery('#") + id + QStringLiteral("_pager')");
    }
    const QString E = createEvents(c);
    if (!isBlank(E))
        P += QStringLiteral(",\r") + indentLines(E, 1);
    P += QStringLiteral("\r\t}).navGrid('#") + id + QStringLiteral("_pager',{edit:false,add:false,del:false});");
    P += QStringLiteral("\r\t$('#") + id + QStringLiteral("_table').closest('.ui-jqgrid-bdiv').css({'overflow-y': 'auto'});\r");
    // Starts at 1 to pass over the caption row, so the data rows get the ids 1, 2, 3. A row may
    // hold fewer cells than there are columns; its remaining keys are then absent.
    for (int r = 1; r < rows.size(); ++r) {
        QStringList cells;
        const QList<XmlNode> tds = rows[r].children();
        for (int k = 0; k < tds.size(); ++k)
            cells << QStringLiteral("A%1:").arg(k) + jsSingle(tds[k].text());
        P += QStringLiteral("\t$('#") + id + QStringLiteral("_table').jqGrid('addRowData',") + QString::number(r) + QStringLiteral(",{") +
             cells.join(QLatin1Char(',')) + QStringLiteral("});\r");
    }
    P += QStringLiteral("\t$('#") + id + QStringLiteral("_table').trigger('reloadGrid');\r");
    // The id goes in before the parameters, so an "@id@" inside a caption, a cell or an event text
    // is kept as it stands.
    T.replace(QStringLiteral("@id@"), id);
    T.replace(QStringLiteral("@datagridParameters@"), CR + P);
    return T;
}

QString TFormCreateAllHtml::dialogScript(const Comp& c)
{
    QString T = getStyleField(c.type, c.style, QStringLiteral("javascript"));
    if (T.isEmpty())
        return QString();
    QString D = psIs(c.get(QStringLiteral("open")), "0") ? QStringLiteral("autoOpen:true") : QStringLiteral("autoOpen:false");
    D += QStringLiteral("\r\t\t,height:") + QString::number(intOf(c, QStringLiteral("height")));
    D += QStringLiteral("\r\t\t,width:") + QString::number(intOf(c, QStringLiteral("width")));
    if (psIs(c.get(QStringLiteral("modal")), "0"))
        D += QStringLiteral("\r\t\t,modal:true");
    if (psIs(c.get(QStringLiteral("resize")), "1"))
        D += QStringLiteral("\r\t\t,resizable:false");
    // Indexed by the popup code. Slot 0 is a null filler so that codes 1 to 8 match their index;
    // the range test below keeps it from being read.
    static const char* const positions[] = {nullptr,
                                            ",position:'left'",
                                            ",position:'right'",
                                            ",position:'top'",
                                            ",position:'bottom'",
                                            ",position:[\"left\", \"top\"]",
                                            ",position:[\"left\", \"bottom\"]",
                                            ",position:[\"right\", \"top\"]",
                                            ",position:[\"right\", \"bottom\"]"};
    const QString popup = c.get(QStringLiteral("popup"));
    // Stays at -1 when popup is not an integer. Such a value, like any code outside 1 to 9, writes
    // no position option. Code 9 uses the stored left and top.
    int p = -1;
    if (TFormFunction::isInteger(popup))
        p = popup.toInt();
    if (p >= 1 && p <= 8)
        D += QStringLiteral("\r\t\t") + QLatin1String(positions[p]);
    else if (p == 9)
        D += QStringLiteral("\r\t\t,position:[") + QString::number(intOf(c, QStringLiteral("left"))) + QLatin1Char(',') +
             QString::number(intOf(c, QStringLiteral("top"))) + QLatin1Char(']');
    const QString E = createEvents(c);
    if (!isBlank(E))
        D += QStringLiteral(",\r") + E;
    D = QStringLiteral("{\r\t\t") + D + QStringLiteral("\r\t}");
    // The parameters go in before the id here, so an "@id@" inside the events text is replaced as
    // well.
    T.replace(QStringLiteral("@dialogParameters@"), D);
    T.replace(QStringLiteral("@id@"), c.htmlId);
    return T;
}

// Binds components to dialogs through their action text, "open|name" or "close|name". With the
// html ids b1 for the button and d1 for the dialog, "open|name" makes a click on b1 call
// dialog("open") on d1. Other verbs are skipped, as are components without an action.
QString TFormCreateAllHtml::createDialogActions() const
{
    QString A;
    for (const Comp& c : page.comps) {
        const QString action = c.get(QStringLiteral("action"));
        if (action.isEmpty())
            continue;
        const QString V = TFormFunction::nthField(action, QLatin1Char('|'), 1).trimmed();
        const QString N = TFormFunction::nthField(action, QLatin1Char('|'), 2).trimmed();
        if (V != QLatin1String("open") && V != QLatin1String("close"))
            continue;
        // The action stores a component name, while the script needs the id used in the markup, so
        // the name is translated first.
        const QString X = htmlIdOf(N, page);
        A += QStringLiteral("\r$(\"#") + c.htmlId + QStringLiteral("\").click(function(){\r\t$(\"#") + X + QStringLiteral("\").dialog(\"") + V +
             QStringLiteral("\");\r});\r");
    }
    return A;
}
