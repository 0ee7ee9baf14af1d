/*
 * Writes the container components: field sets, panels and forms, viewports and tab panels. Each
 * method has collectChildItems build the text of its children, then adds its own entries to f.out,
 * with the items and listeners near the end, and closes the object. The name used to collect
 * differs: "_panel" for field sets, panels and forms, "_sheet<n>" for tabs, and the plain name for
 * a viewport. A viewport also writes its own head and end, where the others use open and close.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/sitegen_links.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;
using sitegen::indentLines;

namespace {
bool holdsText(const QString& s) { return !TFormFunction::stripSpaces(s).isEmpty(); }

// Stored codes 0 to 3 become top, bottom, left and right. Other text is returned unchanged, so a
// stored "left" stays "left".
QString collapseDirection(const QString& stored)
{
    static const QHash<QString, QString> directions = {{QStringLiteral("0"), QStringLiteral("top")},
                                                       {QStringLiteral("1"), QStringLiteral("bottom")},
                                                       {QStringLiteral("2"), QStringLiteral("left")},
                                                       {QStringLiteral("3"), QStringLiteral("right")}};
    return directions.value(stored, stored);
}
} // namespace

void ExtScript::fieldSet(Cfg& f)
{
    const QString items = collectChildItems(f.name + QStringLiteral("_panel"));
    contentEntry(f);
    // Inside a container the parent's layout governs the placement entries; on the page only width
    // and height are written, as renderTo already fixes the place.
    f.nested ? layoutEntries(f) : sizeEntries(f);
    const QString text = f.get(QStringLiteral("text"));
    if (!text.trimmed().isEmpty())
        f.entry(QStringLiteral("title: ") + q(text));
    regionEntry(f);
    marginEntries(f);
    containerLayoutEntry(f, f.get(QStringLiteral("layout")), f.get(QStringLiteral("alignHbox")), f.get(QStringLiteral("pack")));
    itemsEntry(f, items);
    plainListenersEntry(f);
    close(f);
}

// Builds one CSS background value in which each part brings its leading space. Color "#fff", image
// "a.png" and repeat "no-repeat" give "background: #fff url(images/a.png) no-repeat". With no part
// set the result is empty, and the caller must then add no entry.
QString ExtScript::panelBodyStyle(const Comp& c)
{
    QString style;
    if (on(c.get(QStringLiteral("backgroundTrans"))))
        style += QStringLiteral(" transparent");
    const QString color = c.get(QStringLiteral("backgroundColor")), image = c.get(QStringLiteral("image"));
    if (!sitegen::isBlank(color))
        style += QLatin1Char(' ') + color;
    if (!sitegen::isBlank(image))
        style += QStringLiteral(" url(images/") + image + QStringLiteral(") ") + c.get(QStringLiteral("panelRepeat"));
    if (sitegen::isBlank(style))
        return QString();
    return QStringLiteral("bodyStyle:") + q(QStringLiteral("background:") + style);
}

// Serves both TJExtPanel and TJExtForm; the class and xtype already differ through their rows in
// kKinds.
void ExtScript::extPanel(Cfg& f)
{
    const bool form = f.c.type == QLatin1String("TJExtForm");
    const QString items = collectChildItems(f.name + QStringLiteral("_panel"));
    contentEntry(f);
    f.nested ? layoutEntries(f) : sizeEntries(f);
    const QString bodyStyle = panelBodyStyle(f.c);
    if (!bodyStyle.isEmpty())
        f.entry(bodyStyle);
    // The stored value works in reverse: "1" switches the border off. The two spellings differ
    // only in a space.
    if (f.get(QStringLiteral("Border")) == QLatin1String("1"))
        f.entry(f.nested && !form ? QStringLiteral("border: false") : QStringLiteral("border:false"));
    if (on(f.get(QStringLiteral("extScrollBar"))))
        f.entry(QStringLiteral("autoScroll: true"));
    if (on(f.get(QStringLiteral("splits"))))
        f.entry(QStringLiteral("split: true"));
    regionEntry(f);
    marginEntries(f);
    const QString layout = f.get(QStringLiteral("layout")), padding = f.get(QStringLiteral("bodyPadding"));
    // An absolute layout places its items by coordinates, so no padding is written for it. The
    // value is checked because it goes into the script without quotes.
    if (layout != QLatin1String("absolute") && TFormFunction::isInteger(padding))
        f.entry(QStringLiteral("bodyPadding: ") + padding);
    containerLayoutEntry(f, layout, f.get(QStringLiteral("alignHbox")), f.get(QStringLiteral("pack")));
    // Icon, close and collapse settings depend on the header, so without a title they are all left
    // out, whatever is stored.
    if (on(f.get(QStringLiteral("title")))) {
        f.entry(QStringLiteral("title: ") + q(f.get(QStringLiteral("text"))));
        const QString bullet = f.get(QStringLiteral("bullet"));
        if (holdsText(bullet))
            f.entry(QStringLiteral("icon: ") + q(QStringLiteral("images/") + bullet));
        if (on(f.get(QStringLiteral("closeButton"))))
            f.entry(QStringLiteral("closable: true"));
        if (on(f.get(QStringLiteral("collapseButton")))) {
            f.entry(QStringLiteral("collapsible: true"));
            f.entry(QStringLiteral("collapseDirection: ") + q(collapseDirection(f.get(QStringLiteral("collapseAlign")))));
        }
        if (on(f.get(QStringLiteral("collapse"))))
            f.entry(QStringLiteral("collapsed: true"));
    }
    itemsEntry(f, items);
    plainListenersEntry(f);
    close(f);
}

void ExtScript::viewport(Cfg& f)
{
    const QString items = collectChildItems(f.name);
    f.out = QStringLiteral("\rvar ") + var(f.c) + QStringLiteral(" = Ext.create('Ext.container.Viewport', {\r");
    // A scratch Cfg catches the layout entry with its leading comma, line end and tab. mid(3) cuts
    // those three characters, since the first member of the object must not follow a comma, and
    // the tab is put back by hand.
    Cfg layout{f.c};
    containerLayoutEntry(layout, f.get(QStringLiteral("layout")), f.get(QStringLiteral("alignHbox")), f.get(QStringLiteral("pack")));
    f.out += QLatin1Char('\t') + layout.out.mid(3);
    f.entry(QStringLiteral("autoScroll: true"));
    itemsEntry(f, items);
    plainListenersEntry(f);
    f.out += QStringLiteral("\r});\r");
}

// A tab record is split at "|": field 1 is the title, 2 the layout, 3 the padding, 5 pack, 6 align
// and 7 the scroll flag. "Home|fit|5||||true" gives a tab titled Home with a fit layout, padding 5
// and autoScroll.
void ExtScript::tabPanel(Cfg& f)
{
    QString panels;
    const XmlNode list = f.c.node.findChild(QStringLiteral("list"));
    const QList<XmlNode> tabs = list.isNull() ? QList<XmlNode>() : list.children();
    const bool closable = on(f.get(QStringLiteral("closeButton")));
    // Counts from 1 because the number becomes part of the sheet name that children carry as their
    // pareant, and isScriptItem checks against the same numbering.
    for (int n = 1; n <= tabs.size(); ++n) {
        const QString record = tabs[n - 1].text();
        const auto field = [&](int i) { return TFormFunction::nthField(record, QLatin1Char('|'), i); };
        const QString sheet = f.name + QStringLiteral("_sheet") + QString::number(n);
        const QString items = collectChildItems(sheet);
        Cfg tab{f.c};
        tab.out = panels.isEmpty() ? QStringLiteral("{\r") : QStringLiteral(",\r{\r");
        tab.out += QStringLiteral("\txtype: 'panel'");
        if (sitegen::hasHtmlChild(sheet, page))
            tab.entry(QStringLiteral("contentEl: ") + q(f.htmlId + QStringLiteral("_content_panel") + QString::number(n)));
        tab.entry(QStringLiteral("title: ") + q(field(1)));
        if (closable)
            tab.entry(QStringLiteral("closable: true"));
        if (field(2) != QLatin1String("absolute") && TFormFunction::isInteger(field(3)))
            tab.entry(QStringLiteral("bodyPadding: ") + field(3));
        if (field(7) == QLatin1String("true"))
            tab.entry(QStringLiteral("autoScroll: true"));
        containerLayoutEntry(tab, field(2), field(6), field(5));
        // An items array is written even for a sheet without children, unlike itemsEntry, which
        // would leave it out.
        tab.out += QStringLiteral(",\r") + indentLines(QStringLiteral("items: [\r") + items + QStringLiteral("\r]"), 1) +
                   QLatin1Char('}');
        panels += tab.out;
    }
    if (f.nested)
        layoutEntries(f);
    else
        sizeEntries(f);
    // Ext counts tabs from 0, so a stored 0 opens the tab whose children are collected under
    // "_sheet1". A blank value leaves the choice to Ext.
    const QString bright = f.get(QStringLiteral("bright"));
    if (!TFormFunction::stripSpaces(bright).isEmpty())
        f.out += numEntry(f.c, QStringLiteral("activeTab: "), QStringLiteral("bright"), bright);
    regionEntry(f);
    marginEntries(f);
    f.out += QStringLiteral(",\r") +
             indentLines(QStringLiteral("items: [\r") + indentLines(panels, 1) + QStringLiteral("\r]"), 1);
    listenersEntry(f);
    close(f);
}

} // namespace extjs
