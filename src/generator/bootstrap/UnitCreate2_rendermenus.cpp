/*
 * Fills the HTML templates of menus, tab controls, template pages and navigation bars by replacing
 * "$name$" holes. Each create method takes a component and its template text, walks the
 * component's "list" or "tree" data, fills one style field per entry and puts the joined result
 * into the template. Entries that open something carry an action text of the form "verb|name",
 * which resolveAction turns into attributes, a class and, for menus and pop panels, HTML built
 * here. In tabs mode a link aimed at the content frame is registered as a tab instead. The order
 * of the replacements matters throughout, since a later one also scans text put in by an earlier
 * one.
 */
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "utilities/UnitFunction.h"
#include <algorithm>

using namespace sitegen;
using F = TFormFunction;

namespace {
// Handed to createComponentHtml when the contents of a pop panel or of a tab control's sheet are
// written.
const QString kWithoutSlipsAndMenus = QStringLiteral("TJSideSlip, TJMenuPop");

// Field n (1-based) of a "|" entry.
QString fieldOf(const QString& entry, int n)
{
    return F::nthField(entry, QLatin1Char('|'), n);
}

// The index is 0-based. A missing list or a place past the end gives an empty entry; a negative
// index is not checked, so callers count up from 0.
QString listEntry(const Comp& c, int i)
{
    const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
    return list.isNull() || i >= list.childCount() ? QString() : list.childAt(i).text();
}

// Reads the same "list" child as listEntry, so 0 up to this count less one are the valid indexes
// there.
int listCount(const Comp& c)
{
    const platform::XmlNode list = c.node.findChild(QStringLiteral("list"));
    return list.isNull() ? 0 : list.childCount();
}
} // namespace

// ---- actions ----

Create2Renderer::Action Create2Renderer::resolveAction(const QString& action)
{
    // An empty action gives a default Action, whose empty members fill their holes with nothing.
    // Callers therefore need no test of their own.
    Action a;
    if (action.isEmpty())
        return a;
    const QString verb = F::nthField(action, QLatin1Char('|'), 1), name = F::nthField(action, QLatin1Char('|'), 2);
    const QString kind = r.typeOf(name);
    // openerOf only tells which kind of content belongs to the opener; the HTML itself is built
    // below. The last argument is false for entries of a list or tree and true for a component's
    // own action in applyComponentAction.
    const bs2::Opener o = bs2::openerOf(verb, kind, r.htmlIdOf(name), false);
    a.toggle = o.toggle;
    a.dropButton = o.dropButton;
    a.cls = o.cls;
    if (o.content == bs2::Opener::DropdownMenu)
        a.content = createDropdownMenu(action);
    else if (o.content == bs2::Opener::PopPanel)
        a.content = createPopPanelContent(action);
    return a;
}

// Both references are in and out: when the item becomes a tab, href turns into "#" and tgt is
// emptied. Callers must write their href and target after this call, not before. In the other case
// both stay as they were and only the action's toggle is returned.
QString Create2Renderer::itemAttributes(QString& href, QString& tgt, const QString& action)
{
    if (r.tabsMode && !href.isEmpty() && r.isContentFrame(tgt)) {
        // The tab needs the real address, so it is registered before href is overwritten.
        const QString a = addTabAttributes(href, QString(), QString());
        href = QStringLiteral("#");
        tgt.clear();
        return a;
    }
    return resolveAction(action).toggle;
}

QString Create2Renderer::applyComponentAction(const Comp& c, const QString& t, const QString&, const QString&)
{
    QString h = t;
    bs2::Holes holes(h);
    applyComponentAction(c, holes, h);
    return h;
}

// Works on a text whose holes the caller already tracks, and may replace that text as a whole with
// a wrapped one. A tab comes before an action: once the link has made a tab, the action is not
// looked at.
void Create2Renderer::applyComponentAction(const Comp& c, bs2::Holes& holes, QString& h)
{
    const QString action = c.get(QStringLiteral("action"));
    QString toggle, drop, cls;
    // Only in tabs mode does a link opening in the content frame make a tab.
    bool tab = false;
    if (r.tabsMode) {
        const QString href = link(c.get(QStringLiteral("link")));
        // Both conditions are needed: a component without a link, or one whose link opens
        // elsewhere, falls through to its action.
        tab = !href.isEmpty() && r.isContentFrame(target(c.get(QStringLiteral("target"))));
        if (tab)
            toggle = addTabAttributes(href, QString(), QString());
    }
    if (!tab && !action.isEmpty()) {
        const QString verb = F::nthField(action, QLatin1Char('|'), 1), name = F::nthField(action, QLatin1Char('|'), 2);
        const QString kind = r.typeOf(name);
        // Without linkActions an opened TJMenuPop still shows its caret, but no toggle, class or
        // content is written, and other actions leave no trace.
        if (!r.linkActions) {
            if (verb == QLatin1String("open") && kind == QLatin1String("TJMenuPop"))
                drop = QStringLiteral("<span class=\"caret\"></span>");
        } else {
            const bs2::Opener o = bs2::openerOf(verb, kind, r.htmlIdOf(name), true);
            toggle = o.toggle;
            drop = o.dropButton;
            cls = o.cls;
            if (o.content != bs2::Opener::None) {
                const QString d = o.content == bs2::Opener::DropdownMenu ? createDropdownMenu(action) : createPopPanelContent(action);
                // The next statement replaces h entirely, so the holes object is told on both
                // sides: apply() before the rewrite and changed() after it. The puts further down
                // then deal with the wrapped text.
                holes.apply();
                h = QStringLiteral("<div class=\"dropdown\">\r") + bs2::indent(h, 1) + bs2::indent(d, 1, u"\r") +
                    QStringLiteral("\r</div>");
                holes.changed();
            }
        }
    }
    // One scan tells which of these holes the text holds; most hold none.
    holes.put(u"$dropdownSign$", toggle);
    holes.put(u"$dropButton$", drop);
    holes.put(u"$dropdown$", cls);
    // Templates write tab and carriage return as the marks "$#9$" and "$#13$". They are put last
    // here, after the values that may contain them.
    holes.put(u"$#9$", QStringLiteral("\t"));
    holes.put(u"$#13$", QStringLiteral("\r"));
}

// Gives an empty text unless the action is "open" on a TJMenuPop that the page holds. Only the
// items directly under "0" are written, so deeper levels of the tree do not appear in the
// drop-down.
QString Create2Renderer::createDropdownMenu(const QString& action)
{
    const QString name = F::nthField(action, QLatin1Char('|'), 2);
    if (F::nthField(action, QLatin1Char('|'), 1) != QLatin1String("open") || r.typeOf(name) != QLatin1String("TJMenuPop"))
        return {};
    const Comp* menu = r.page.find(name);
    if (!menu)
        return {};
    const platform::XmlNode tree = menu->node.findChild(QStringLiteral("tree"));
    QString s;
    for (const platform::XmlNode& node : r.page.treeItems(*menu).value(QStringLiteral("0"))) {
        const QString caption = F::escapeTags(childTextOf(node, QStringLiteral("name")));
        // A caption of a single "-" is a separator line; its link, target and action are not read.
        if (caption == QLatin1String("-")) {
            s += QStringLiteral("<li role=\"separator\" class=\"divider\"></li>\r");
            continue;
        }
        // Link, target and action are not stored in the item itself but in columns of the tree,
        // looked up by this id.
        const QString id = childTextOf(node, QStringLiteral("id"));
        QString href = link(r.treeColumnValue(tree, QStringLiteral("treeLinkId"), id));
        QString tgt = target(r.treeColumnValue(tree, QStringLiteral("treeTargetId"), id));
        // This has to run between reading href and tgt and writing them, because it may turn the
        // item into a tab. The test below then takes the "#" branch, which writes no target.
        const QString a = itemAttributes(href, tgt, r.treeColumnValue(tree, QStringLiteral("treeActionId"), id));
        if (href != QLatin1String("#"))
            s += QStringLiteral("<li><a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"') + a +
                 QLatin1Char('>') + caption + QStringLiteral("</a></li>\r");
        else
            s += QStringLiteral("<li><a href=\"#\"") + a + QLatin1Char('>') + caption + QStringLiteral("</a></li>\r");
    }
    return QStringLiteral("<ul class=\"dropdown-menu\">\r") + bs2::indent(s, 1) + QStringLiteral("\r</ul>");
}

// Follows the same guards as createDropdownMenu, but for TJPopPanel, and returns the HTML of the
// panel component itself.
QString Create2Renderer::createPopPanelContent(const QString& action)
{
    const QString name = F::nthField(action, QLatin1Char('|'), 2);
    if (F::nthField(action, QLatin1Char('|'), 1) != QLatin1String("open") || r.typeOf(name) != QLatin1String("TJPopPanel"))
        return {};
    const Comp* panel = r.page.find(name);
    if (!panel)
        return {};
    // The old value is put back rather than false: when a panel is written inside another one, the
    // outer panel must still count as being written after the inner one ends.
    const bool was = r.writingPopPanel;
    r.writingPopPanel = true;
    const QString html = createComponentHtml(*panel, kWithoutSlipsAndMenus, QString());
    r.writingPopPanel = was;
    return html;
}

// Gives the extra class for an entry that opens a TJPopPanel, taken from the panel's style. The
// result starts with a space so that it can follow another class name; a style found without a
// "menutype" yields just that space.
QString Create2Renderer::menuTypeOf(const QString& action) const
{
    const QString name = F::nthField(action, QLatin1Char('|'), 2);
    if (action.isEmpty() || F::nthField(action, QLatin1Char('|'), 1) != QLatin1String("open") ||
        r.typeOf(name) != QLatin1String("TJPopPanel"))
        return {};
    const StyleEntry* e = r.styleEntry(QStringLiteral("TJPopPanel"), r.styleOf(name));
    return e ? QLatin1Char(' ') + escAttr(e->fields.value(QStringLiteral("menutype"))) : QString();
}

// Registers the address and returns the attributes with a leading space, ready to be added to an
// open tag. An empty title is looked for first among the registered tabs and then in the page the
// address names.
QString Create2Renderer::addTabAttributes(const QString& url, const QString& title, const QString& icon)
{
    const int id = r.registerTab(url, title, icon);
    QString t = title, i = icon;
    if (t.isEmpty()) {
        // The three tab lists run in parallel, so one index serves them all. The icon is taken
        // together with the title: without a title of its own, the caller's icon gives way to the
        // registered one when the address is found.
        const int at = r.tabUrls.indexOf(url);
        if (at >= 0) {
            t = r.tabTitles.value(at);
            i = r.tabIcons.value(at);
        }
    }
    if (t.isEmpty()) {
        // The page id is what stands between the fourth character and the first dot: "page12.html"
        // leaves "12.html" and gives "12". If no page has that id, the title stays empty.
        const QString pageId = F::nthField(url.mid(4), QLatin1Char('.'), 1);
        if (const PageRef* p = r.project.byId(pageId))
            t = p->name;
    }
    return QStringLiteral(" data-id=\"") + QString::number(id) + QStringLiteral("\" data-url=\"") + escAttr(url) +
           QStringLiteral("\" data-icon=\"") + escAttr(i) + QStringLiteral("\" data-title=\"") + escHtml(t) +
           QStringLiteral("\" data-toggle=\"addtab\"");
}

// ---- tab controls ----

QString Create2Renderer::createMuiTabControlHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    return tabControl(c, t, false);
}

QString Create2Renderer::createBootstrapTabControlHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    return tabControl(c, t, true);
}

// The two tab controls differ in where their fields come from, in what gives a tab its own
// sheet (MUI: no page component stands for it; Bootstrap: no action), in indentation and in
// the Bootstrap tab's drop-down.
QString Create2Renderer::tabControl(const Comp& c, const QString& t, bool bootstrap)
{
    const QString tabType = c.get(QStringLiteral("tabType"));
    // Both sources use the same field names, so the code below asks for a field without caring
    // which control it writes.
    auto field = [&](const char* f) {
        return bootstrap ? styleField(c, QString::fromLatin1(f))
                         : getPropertyStyleField(c.type, QStringLiteral("TabType"), tabType, QString::fromLatin1(f));
    };
    const int depth = bootstrap ? 2 : 1;
    const QString h = escAttr(c.htmlId);
    const int n = listCount(c);
    // With no tabs "bright" is not read at all; -1 matches no index.
    const int bright = n > 0 ? intOf(c, QStringLiteral("bright")) : -1;
    const bool showText = c.get(QStringLiteral("tabShowText")) == QLatin1String("True");
    const QString iconPos = c.get(QStringLiteral("tabIconPosition"));
    QString content, bar;
    for (int i = 0; i < n; ++i) {
        // Ids and sheet names count from 1, while i and "bright" count from 0: with bright 0 the
        // active tab is "_tab1" and its sheet "_sheet1".
        const QString k = QString::number(i + 1);
        const QString entry = listEntry(c, i);
        const QString stand = fieldOf(entry, 9);
        // Field 9 may name a component the tab stands for. The name counts only if that component
        // exists; otherwise the tab is treated as standing for nothing.
        const bool standsFor = !stand.isEmpty() && r.hasComponent(stand);
        QString action = bootstrap ? fieldOf(entry, 16) : QString();
        // The entry is itself split at "|", so an action inside it is written with "!" instead.
        // "open!Menu1" becomes "open|Menu1", the form resolveAction splits.
        action.replace(QLatin1Char('!'), QLatin1Char('|'));
        if (bootstrap ? action.isEmpty() : !standsFor) {
            QString sheet;
            // The children hang under the component's name plus "_sheet" and the 1-based number,
            // not under its HTML id. Horizontal and vertical menus among them are left out.
            for (const Comp* child : r.page.childrenOf(c.name + QStringLiteral("_sheet") + k))
                if (child->type != QLatin1String("TJMenuH") && child->type != QLatin1String("TJMenuV"))
                    sheet += createComponentHtml(*child, kWithoutSlipsAndMenus, QString());
            sheet = bs2::indent(sheet, 1);
            // A sheet of white space alone is dropped, so that just the line break is left in
            // "$children$".
            if (isBlank(sheet))
                sheet.clear();
            QString item = i == bright ? field("tabContentListActive") : field("tabContentList");
            replaceAll(item, u"$tabListId$", h + QStringLiteral("_tab") + k);
            // The children go in after the id, so a "$tabListId$" within their HTML is not filled
            // with this tab's id.
            replaceAll(item, u"$children$", QStringLiteral("\r") + sheet);
            content += QStringLiteral("\r") + item;
        }
        QString up, left, icon;
        if (!fieldOf(entry, 8).isEmpty()) {
            // The icon goes either beside the text or, for a position other than "left", above it
            // on a line of its own. A template that uses "$bullet$" gets it without regard to the
            // position.
            icon = r.createIconHtml(fieldOf(entry, 8), fieldOf(entry, 10), fieldOf(entry, 11), QString());
            if (iconPos == QLatin1String("left"))
                left = icon;
            else
                up = icon + QStringLiteral("\r\t");
        }
        // A MUI tab gets an empty Action; its field 16 is not read.
        const Action a = bootstrap ? resolveAction(action) : Action();
        QString id = standsFor ? escAttr(r.htmlIdOf(stand)) : h + QStringLiteral("_tab") + k;
        // A tab that brings its own menu or panel must not point to a sheet as well, so its id is
        // emptied.
        if (!a.content.isEmpty())
            id.clear();
        QString item = i == bright ? field("tablistActive") : field("tablist");
        replaceAll(item, u"$tabListId$", id);
        replaceAll(item, u"$bulletUp$", up);
        replaceAll(item, u"$bulletLeft$", left);
        replaceAll(item, u"$bullet$", icon);
        if (bootstrap) {
            replaceAll(item, u"$dropdownSign$", a.toggle);
            replaceAll(item, u"$dropButton$", a.dropButton);
            // Every Bootstrap tab gets this class, with or without an action; the navigation bar
            // uses the class from the action instead.
            replaceAll(item, u"$dropdown$", QStringLiteral(" dropdown"));
            replaceAll(item, u"$popMenuList$", bs2::indent(a.content, 1, u"\r") + QStringLiteral("\r"));
        }
        replaceAll(item, u"$tabContent$", showText ? F::escapeTags(fieldOf(entry, 1)) : QString());
        bar += bs2::indent(item, depth, u"\r");
    }
    QString block = field("tabContent");
    // Content and bar are indented to the same depth, two levels for Bootstrap and one for MUI.
    replaceAll(block, u"$tabContentList$", bs2::indent(content, depth));
    const QString colour = c.get(QStringLiteral("buttonColor"));
    QString out = t;
    // Only "green" and "red" have a class of their own; another colour leaves the control without
    // one.
    replaceAll(out, u"$tabColor$", colour == QLatin1String("green") ? QStringLiteral(" mui-segmented-control-positive")
                                              : colour == QLatin1String("red") ? QStringLiteral(" mui-segmented-control-negative")
                                                                               : QString());
    replaceAll(out, u"$tabList$", bar);
    // The bar and the sheets are in place before "$id$", "$#9$" and "$#13$" are filled, so those
    // marks are also replaced inside the style fields and the children's HTML. createModelPageHtml
    // works the other way round.
    replaceAll(out, u"$tabContent$", block);
    replaceAll(out, u"$id$", h);
    replaceAll(out, u"$#9$", QStringLiteral("\t"));
    replaceAll(out, u"$#13$", QStringLiteral("\r"));
    return out;
}

// A template page: one sheet per tab in the bar at the top, the tab bar below; the sheet of
// the tab chosen shows, as on the canvas, and the others come up with their tabs.
QString Create2Renderer::createModelPageHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    const int n = listCount(c);
    // The canvas shows the first sheet when "bright" names none.
    bool ok = false;
    // The number is a 0-based index. With three sheets "2" picks the third, while "3", "-1", an
    // empty text or "x" all fall back to 0.
    int bright = c.get(QStringLiteral("bright")).trimmed().toInt(&ok);
    if (!ok || bright < 0 || bright >= n)
        bright = 0;
    QString sheets, bar;
    for (int i = 0; i < n; ++i) {
        const QString k = QString::number(i + 1);
        // The sheet and its item in the bar are filled with the same id, which is what ties the
        // tab to its sheet. The children are still looked up by the component's name.
        const QString id = h + QStringLiteral("_sheet") + k;
        QString sheet = styleField(c, i == bright ? QStringLiteral("tabContentListActive") : QStringLiteral("tabContentList"));
        replaceAll(sheet, u"$tabListId$", id);
        replaceAll(sheet, u"$children$", QStringLiteral("\r") + bs2::indent(sheetChildren(c.name + QStringLiteral("_sheet") + k), 1));
        sheets += bs2::indent(sheet, 2, u"\r");
        QString item = styleField(c, i == bright ? QStringLiteral("tablistActive") : QStringLiteral("tablist"));
        replaceAll(item, u"$tabListId$", id);
        // The caption is field 1 of the entry and is escaped before it enters the item.
        replaceAll(item, u"$tabContent$", F::escapeTags(fieldOf(listEntry(c, i), 1)));
        bar += bs2::indent(item, 2, u"\r");
    }
    // The template's own holes first: what the components wrote goes in last, as it is.
    QString out = t;
    replaceAll(out, u"$id$", h);
    replaceAll(out, u"$#9$", QStringLiteral("\t"));
    replaceAll(out, u"$#13$", QStringLiteral("\r"));
    replaceAll(out, u"$tabList$", bar);
    replaceAll(out, u"$tabContent$", sheets);
    return out;
}

// ---- navigation bars ----

QString Create2Renderer::createMuiNavigationHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    // Reads the component's properties by name for the rest of the method.
    const bs2::Fields get(c);
    const QString dom = get("isBottom") == QLatin1String("1") ? QStringLiteral("div") : QStringLiteral("nav");
    // A blank value leaves the attribute out altogether; the test trims, but the value is written
    // as it was entered.
    const QString colNum = get("colNum").trimmed().isEmpty() ? QString() : QStringLiteral(" data-col=\"") + escAttr(get("colNum")) + QLatin1Char('"');
    const QString iconType = get("fontIconType") == QLatin1String("entity")           ? QStringLiteral(" navimg_circlefill")
                             : get("fontIconType") == QLatin1String("line in circle") ? QStringLiteral(" navimg_circle")
                                                                                      : QString();
    // Decides two things together: the class on the bar and whether the caption is a label beside
    // the icon or a div of its own.
    const bool left = get("tabIconPosition") == QLatin1String("left");
    // The text shows only on an explicit "True". The Bootstrap bar hides it only on an explicit
    // "False", so an unset value gives opposite results in the two.
    const bool showText = get("tabShowText") == QLatin1String("True");
    const int n = listCount(c);
    const int bright = n > 0 ? intOf(c, QStringLiteral("bright")) : -1;
    QString bar;
    for (int i = 0; i < n; ++i) {
        const QString entry = listEntry(c, i);
        const QString caption = F::escapeTags(fieldOf(entry, 1));
        const QString icon = fieldOf(entry, 8).isEmpty() ? QString() : r.createIconHtml(fieldOf(entry, 8), fieldOf(entry, 10), QString(), QString());
        QString item = styleField(c, i == bright ? QStringLiteral("tablistActive") : QStringLiteral("tablist"));
        // Each item here is a plain link: tabs mode and the entry's action play no part, unlike in
        // createBootstrapNavigationHtml.
        replaceAll(item, u"$link$", escAttr(link(fieldOf(entry, 12))));
        replaceAll(item, u"$bullet$", icon);
        replaceAll(item, u"$tabId$", h + QStringLiteral("_item") + QString::number(i + 1));
        replaceAll(item, u"$content$", !showText ? QString()
                                                  : !left   ? QStringLiteral("<div>") + caption + QStringLiteral("</div>")
                                                            : QStringLiteral("<label>") + caption + QStringLiteral("</label>"));
        bar += bs2::indent(item, 1, u"\r");
    }
    QString out = t;
    replaceAll(out, u"$dom$", dom);
    replaceAll(out, u"$tabList$", bar);
    replaceAll(out, u"$id$", h);
    replaceAll(out, u"$colNum$", colNum);
    replaceAll(out, u"$tabIconPosition$", left ? QStringLiteral(" nav-inline") : QString());
    replaceAll(out, u"$fontIconType$", iconType);
    // These holes carry the same names as their properties, so one loop serves them. The closing
    // "$" is part of the search text, which keeps "$fontColor$" from matching in "$fontColor2$".
    for (const char* e : {"fontIconType2", "fontColor", "fontColor2", "fontIconColor", "fontIconColor2", "backgroundColor", "backgroundColor2"})
        out.replace(QLatin1Char('$') + QLatin1String(e) + QLatin1Char('$'), escAttr(get(e)));
    replaceAll(out, u"$#9$", QStringLiteral("\t"));
    replaceAll(out, u"$#13$", QStringLiteral("\r"));
    return out;
}

QString Create2Renderer::createBootstrapNavigationHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    const int n = listCount(c);
    const int bright = n > 0 ? intOf(c, QStringLiteral("bright")) : -1;
    const bool hideText = c.get(QStringLiteral("tabShowText")) == QLatin1String("False");
    QString bar;
    for (int i = 0; i < n; ++i) {
        const QString entry = listEntry(c, i);
        const QString id = h + QStringLiteral("_item") + QString::number(i + 1);
        QString caption = F::escapeTags(fieldOf(entry, 1));
        QString href = link(fieldOf(entry, 12));
        QString tgt = target(fieldOf(entry, 13));
        QString action = fieldOf(entry, 16);
        // Restores the action's own separator, as in tabControl.
        action.replace(QLatin1Char('!'), QLatin1Char('|'));
        Action a;
        // Same rule as in itemAttributes, written out here because the whole Action is needed and
        // not only its toggle. An item that becomes a tab keeps an empty drop button, class and
        // content.
        if (r.tabsMode && !href.isEmpty() && r.isContentFrame(tgt)) {
            a.toggle = addTabAttributes(href, QString(), QString());
            href = QStringLiteral("#");
            tgt.clear();
        } else {
            a = resolveAction(action);
        }
        const QString menuType = menuTypeOf(action);
        if (hideText)
            caption.clear();
        // Fields 10 and 11 make a separate badge tied to the item's id, while the MUI bar passes
        // field 10 on to the icon.
        const QString badge = fieldOf(entry, 10).isEmpty() ? QString() : bs2::tagLabelHtml(F::escapeTags(fieldOf(entry, 10)), fieldOf(entry, 11), id);
        const QString icon = fieldOf(entry, 8).isEmpty() ? QString() : r.createIconHtml(fieldOf(entry, 8), QString(), QString(), QString());
        // An empty address is written as "#", and then no target is given, since there is nothing
        // to open.
        const QString hrefTarget = !href.isEmpty() && href != QLatin1String("#")
                                       ? QStringLiteral(" href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"')
                                       : QStringLiteral(" href=\"#\"");
        QString item = styleField(c, i == bright ? QStringLiteral("tablistActive") : QStringLiteral("tablist"));
        replaceAll(item, u"$hrefTarget$", hrefTarget);
        replaceAll(item, u"$bullet$", icon);
        replaceAll(item, u"$tabId$", id);
        replaceAll(item, u"$dropdownSign$", a.toggle);
        replaceAll(item, u"$dropButton$", a.dropButton);
        replaceAll(item, u"$dropdown$", a.cls);
        replaceAll(item, u"$iconBadge$", badge);
        replaceAll(item, u"$menuType$", menuType);
        replaceAll(item, u"$popMenuList$", bs2::indent(a.content, 1, u"\r") + QStringLiteral("\r"));
        // The caption goes in after the item's other holes, so a mark such as "$bullet$" typed
        // into it is not replaced by them.
        replaceAll(item, u"$content$", caption);
        bar += bs2::indent(item, 1, u"\r");
    }
    QString out = t;
    replaceAll(out, u"$tabList$", bar);
    replaceAll(out, u"$id$", h);
    replaceAll(out, u"$#9$", QStringLiteral("\t"));
    replaceAll(out, u"$#13$", QStringLiteral("\r"));
    return out;
}

// ---- menus ----

QString Create2Renderer::createMuiMenuPopHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    const QString lilist = styleField(c, QStringLiteral("lilist")), ullist = styleField(c, QStringLiteral("ullist"));
    // A component without a tree gives a null node here, and the menu is then written without
    // items.
    const platform::XmlNode treeview = c.node.findChild(QStringLiteral("tree")).isNull()
                                           ? platform::XmlNode()
                                           : c.node.findChild(QStringLiteral("tree")).findChild(QStringLiteral("treeview"));
    QString group, groups;
    // Ends the current group: its items become one list, which is added to the groups, and the
    // group starts afresh. The line break and tab are added as marks, so "$ulList$" must be filled
    // before "$#9$" and "$#13$" at the end.
    auto close = [&] {
        QString ul = ullist;
        replaceAll(ul, u"$liList$", group);
        groups += QStringLiteral("$#13$$#9$") + ul;
        group.clear();
    };
    const QList<platform::XmlNode> nodes = treeview.isNull() ? QList<platform::XmlNode>() : treeview.children();
    for (int j = 0; j < nodes.size(); ++j) {
        // The treeview holds items of each level side by side; only those whose parent is "0" are
        // written.
        if (childTextOf(nodes[j], QStringLiteral("pareantId")) != QLatin1String("0"))
            continue;
        const QString caption = F::escapeTags(childTextOf(nodes[j], QStringLiteral("name")));
        if (caption == QLatin1String("-")) {
            // A separator draws no line of its own but starts a new list.
            close();
            continue;
        }
        QString item = lilist;
        // The number is the place among all nodes, skipped ones included. If the second of three
        // nodes is a child or a separator, the ids written are "_li1" and "_li3".
        replaceAll(item, u"$listId$", h + QStringLiteral("_li") + QString::number(j + 1));
        replaceAll(item, u"$liContent$", QStringLiteral("<a href=\"#\">") + caption + QStringLiteral("</a>"));
        group += bs2::indent(item, 2, u"\r");
    }
    // Writes the last group, which no separator has ended. It runs even when the group is empty,
    // so a menu without items still has one empty list.
    close();
    const bool inTab = r.isTabContent(c.name);
    QString out = t;
    replaceAll(out, u"$ulList$", groups);
    replaceAll(out, u"$id$", h);
    // The left part opens two wrappers that the right part closes, so both must depend on the same
    // condition. Inside a tab neither is written, and the arrow is missing too.
    replaceAll(out, u"$menuPopLeft$",
                inTab ? QString() : QStringLiteral("<div class=\"mui-popover-arrow\"></div><div class=\"mui-scroll-wrapper\"><div class=\"mui-scroll\">"));
    replaceAll(out, u"$menuPopRight$", inTab ? QString() : QStringLiteral("</div></div>"));
    replaceAll(out, u"$#9$", QStringLiteral("\t"));
    replaceAll(out, u"$#13$", QStringLiteral("\r"));
    return out;
}

// What the whole vertical menu shares: createMenuVHtml fills it once and the recursion only reads
// it, so style fields and tree columns are not looked up again for each item.
struct Create2Renderer::MenuTree {
    // Found by position: 0 maxlevel, 1 hasMenuArrow, 2 menuHeader, 3 menuLi, 4 menuLiActive, 5
    // menuLiHasChilds, 6 menuLiHasChildsActive, 7 menuLiIconText, 8 menuTree. A change of order in
    // createMenuVHtml must be carried into createMenuTree.
    QStringList fields;
    // The text of "bright", compared as text with an item's index; empty means no item is active.
    QString active;
    // The item columns of the tree element, by an item's place in its treeId list; places
    // past a column's end read as empty.
    QHash<QString, int> place; // treeId -> its first place
    // Must stay in the order of the names array in createMenuVHtml. Columns comes last and gives
    // the number of them.
    enum Column { IsTitle, TargetId, LinkId, ActionId, Icon, Badge, ButtonColor, Columns };
    QStringList columns[Columns];
    QString column(Column k, int p) const { return p < 0 ? QString() : columns[k].value(p); }
    // The tree's items by their pareantId, in document order, each with its id and name
    // read once.
    struct Item {
        // A handle into the XML document, not a copy, so the document has to outlive this tree.
        pugi::xml_node node;
        QString id, name;
    };
    QHash<QString, QList<Item>> items;
    // The item row (menuLiIconText) split once a menu into its text and its holes, by the
    // value each takes (see bs2::splitTemplate); `direct` where it could be split.
    enum RowHole { DropdownSign, Bullet, Arrow, Href, Target, Content, RowHoles };
    // The pieces are read against fields[7], the text they were split from; the two must not
    // change apart.
    bs2::TemplatePieces row;
    bool direct = false;
};

namespace {
// Text of the first child element of that name, empty when missing (childTextOf without a
// name text to convert).
QString childTextAt(pugi::xml_node node, const char* name)
{
    const pugi::xml_node child = node.child(name);
    return child ? platform::XmlNode(child).text() : QString();
}
} // namespace

namespace {
// Appends the template with every occurrence of the hole filled, as replaceAll fills it,
// without a filled copy of the template.
void appendFilled(QString& out, QStringView t, QStringView hole, QStringView value)
{
    // The search goes on behind each filled hole, so a value that contains the hole itself is not
    // filled again. For "<li>$x$</li>" with the value "A", the hole is found at 4, "<li>" and "A"
    // are added, and the rest is copied from 7.
    qsizetype from = 0;
    for (qsizetype at = holeAt(t, hole); at >= 0;) {
        out += t.mid(from, at - from);
        out += value;
        from = at + hole.size();
        // The position found is relative to the remaining text, so from is added to it to get back
        // to a place in t.
        const qsizetype next = holeAt(t.mid(from), hole);
        at = next < 0 ? -1 : from + next;
    }
    out += t.mid(from);
}
} // namespace

QString Create2Renderer::createMenuVHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    MenuTree menu;
    // The order of these names fixes the positions by which createMenuTree reads the fields.
    for (const char* f : {"maxlevel", "hasMenuArrow", "menuHeader", "menuLi", "menuLiActive", "menuLiHasChilds",
                          "menuLiHasChildsActive", "menuLiIconText", "menuTree"})
        menu.fields << styleField(c, QString::fromLatin1(f));
    menu.active = c.get(QStringLiteral("bright"));
    const platform::XmlNode tree = c.node.findChild(QStringLiteral("tree"));
    if (!tree.isNull()) {
        const QStringList ids = bs2::entries(platform::XmlNode(tree.raw().child("treeId")));
        // Of several entries with the same id the first wins, and its place is used for the
        // columns.
        for (int i = 0; i < ids.size(); ++i)
            if (!menu.place.contains(ids[i]))
                menu.place.insert(ids[i], i);
        const char* const names[MenuTree::Columns] = {"isTitle", "treeTargetId", "treeLinkId", "treeActionId", "icon", "badge", "buttonColor"};
        for (int k = 0; k < MenuTree::Columns; ++k)
            menu.columns[k] = bs2::entries(platform::XmlNode(tree.raw().child(names[k])));
    }
    // In the order the row's fills come.
    static constexpr QStringView rowHoles[MenuTree::RowHoles] = {u"$dropdownSign$", u"$bullet$", u"$arrow$", u"$href$", u"$target$", u"$content$"};
    menu.direct = bs2::splitTemplate(menu.fields[7], rowHoles, MenuTree::RowHoles, menu.row);
    // The items as the page's tree lookup lists them: tree/treeview's elements by pareantId.
    if (const pugi::xml_node view = tree.raw().child("treeview"))
        for (pugi::xml_node n = view.first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element)
                menu.items[childTextAt(n, "pareantId")].append({n, childTextAt(n, "id"), childTextAt(n, "name")});
    // Shared by the whole descent, so an id written in one branch stays written for the others.
    QSet<QString> expanded;
    // Top-level items have the parent "0" and count as level 1.
    const QString items = createMenuTree(c, QStringLiteral("0"), 1, menu, expanded);
    QString out = t;
    replaceAll(out, u"$childAll$", bs2::indent(items, 1));
    return out;
}

// Writes the items under one id and calls itself for the items below each of them. An empty result
// means that there are none, that the depth limit is reached or that they have already been
// written.
QString Create2Renderer::createMenuTree(const Comp& c, const QString& parentId, int level, const MenuTree& menu, QSet<QString>& expanded)
{
    const QStringList& fields = menu.fields;
    const QString& maxlevel = fields[0];
    // The limit is inclusive: with maxlevel 2, levels 1 and 2 are written and the call for level 3
    // returns nothing. An empty maxlevel sets no limit here.
    if (!maxlevel.isEmpty() && intText(c, QStringLiteral("maxlevel"), maxlevel) < level)
        return {};
    // The items under an id are written once, under the first item holding it: a node
    // that is its own ancestor would descend for ever, and items sharing ids would
    // multiply level by level.
    if (expanded.contains(parentId))
        return {};
    // The items under this one, in document order, from the page's lookup of the tree.
    const QList<MenuTree::Item> nodes = menu.items.value(parentId);
    if (nodes.isEmpty() || !r.nestingAllowed(c, level, true))
        return {};
    // Must come before the loop: the calls made from it check this set, and a cycle leading back
    // to parentId ends there. An id turned away by the checks above is not marked.
    expanded.insert(parentId);
    QString out;
    for (const MenuTree::Item& item : nodes) {
        const QString& id = item.id;
        const QString caption = F::escapeTags(item.name);
        // An id missing from treeId gives -1, for which column() returns empty texts; such an item
        // is still written, with "#" as its link.
        const int p = menu.place.value(id, -1);
        // Each entry is filled straight into the list.
        out += QLatin1Char('\r');
        if (menu.column(MenuTree::IsTitle, p) == QLatin1String("true")) {
            // A title is only a heading: it gets no link or row, and items placed under it are not
            // descended into.
            appendFilled(out, fields[2], u"$headerText$", caption);
        } else {
            // Tells whether the tree has items below, not whether they get written. Beyond the
            // depth limit the item still takes the form with children, around an empty submenu.
            const bool children = menu.items.contains(id);
            QString tgtAttr, href, action, iconValue, icon, badge, tgt;
            if (p >= 0) {
                tgt = target(menu.column(MenuTree::TargetId, p));
                // "_self" is left out of the HTML, as it is what a link does by default.
                tgtAttr = tgt == QLatin1String("_self") ? QString() : QStringLiteral(" target=\"") + escAttr(tgt) + QLatin1Char('"');
                href = link(menu.column(MenuTree::LinkId, p));
                action = menu.column(MenuTree::ActionId, p);
                iconValue = menu.column(MenuTree::Icon, p);
                icon = r.createIconHtml(iconValue, QString(), QString(), QString());
                badge = menu.column(MenuTree::Badge, p);
            }
            const QString sub = createMenuTree(c, id, level + 1, menu, expanded);
            if (href.trimmed().isEmpty())
                href = QStringLiteral("#");
            QString arrow;
            // Badge and arrow share one hole, and the badge wins when both would apply.
            if (!badge.trimmed().isEmpty())
                arrow = QStringLiteral("<span class=\"label") + bs2::menuBadgeClass(menu.column(MenuTree::ButtonColor, p)) + QStringLiteral(" pull-right\">") +
                        F::escapeTags(badge) + QStringLiteral("</span>");
            else if (fields[1] == QLatin1String("true") && children)
                arrow = QStringLiteral("<i class=\"fa fa-angle-left pull-right\"></i>");
            QString a;
            // Only an item without children may become a tab. One with children keeps its address,
            // and its action is resolved instead.
            if (r.tabsMode && href != QLatin1String("#") && r.isContentFrame(tgt) && !children) {
                // The plain name is passed rather than the caption, because addTabAttributes
                // escapes the title itself and would otherwise escape it twice.
                a = addTabAttributes(href, item.name, r.iconClassOf(iconValue));
                href = QStringLiteral("#");
                tgtAttr.clear();
            } else {
                a = resolveAction(action).toggle;
            }
            QString li;
            // Kept in a named variable because values below holds only views; a view of a
            // temporary would dangle.
            const QString hrefText = escAttr(href);
            // The order must match RowHole and rowHoles, since the pieces pick their value by
            // position.
            const QStringView values[MenuTree::RowHoles] = {a, icon, arrow, hrefText, tgtAttr, caption};
            // The caption is filled last: it may hold a "$".
            const bool noSign = std::none_of(std::begin(values), std::end(values) - 1, [](QStringView v) { return v.contains(u'$'); });
            // The direct way is taken only if no value but the caption holds a "$", which could
            // form a hole for a later fill. Otherwise the holes are filled one after another
            // below.
            if (menu.direct && noSign) {
                // The row's pieces and values written straight into room made once.
                qsizetype size = 0;
                // A first pass adds up the lengths so that the second can append without the text
                // growing step by step.
                for (const bs2::TemplatePiece& piece : menu.row)
                    size += bs2::pieceText(fields[7], piece, values).size();
                li.reserve(size);
                for (const bs2::TemplatePiece& piece : menu.row)
                    li += bs2::pieceText(fields[7], piece, values);
            } else {
                li = fields[7];
                // One scan of the row template, the fills written in one pass.
                bs2::Holes holes(li);
                // No apply() follows the puts, so li is to be read only after holes has gone out
                // of scope at the end of this block.
                holes.defer();
                holes.put(u"$dropdownSign$", a);
                holes.put(u"$bullet$", icon);
                holes.put(u"$arrow$", arrow);
                holes.put(u"$href$", hrefText);
                holes.put(u"$target$", tgtAttr);
                holes.put(u"$content$", caption);
            }
            // The active item is named by its place among all the tree's items.
            const bool isActive = !menu.active.isEmpty() && QString::number(platform::XmlNode(item.node).indexInParent()) == menu.active;
            if (children) {
                // The row and the submenu are joined first and then indented as one, so the
                // submenu ends up two levels deep in the list entry and the row one.
                QString inner = li;
                inner += QLatin1Char('\r');
                appendFilled(inner, fields[8], u"$menuChild$", bs2::indent(sub, 1));
                appendFilled(out, isActive ? fields[6] : fields[5], u"$liChild$", bs2::indent(inner, 1, u"\r"));
            } else {
                appendFilled(out, isActive ? fields[4] : fields[3], u"$liChild$", bs2::indent(li, 1, u"\r"));
            }
        }
    }
    return out;
}
