/*
 * Turns page components (image maps, lists, panels, dialogs, option lists, accordions, pagers,
 * carousels and the page wrapper) into HTML by filling the named "$...$" holes of templates. A
 * typical writer copies its template, reads the component's properties, gets the markup of nested
 * parts from partChildren or createComponentHtml, indents it and sets it in with replaceAll. The
 * order of fills matters throughout, because text set in by one fill is searched by the fills
 * after it. The wrapper differs: it takes its content as separate pieces, and may return text
 * holding just a mark while the pieces wait in m_wrapperLines, with m_wrapperAside set to say so.
 */
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "mainwindow/kinds.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"
#include <algorithm>
#include <cstring>

using namespace sitegen;
using F = TFormFunction;

namespace {
// Passed to createComponentHtml for components that sit in a title bar; the panel header and
// toolGroups must hand over the same text.
const QString kPartMode = QStringLiteral("TJSideSlip, TJMenuPop");

// Lets callers treat a part that holds nothing but white space as having no content, so its breaks
// and tabs do not reach the page.
QString blankToEmpty(const QString& text)
{
    return isBlank(text) ? QString() : text;
}

// Entries of list/<name>; entries past the end read as empty.
struct ItemLists {
    // Parallel columns: entry i of each belongs to the same item. The columns may differ in
    // length, so readers index by names and fetch the others with value(i), which gives an empty
    // text past the end.
    QStringList names, links, targets, actions;
    // True when the list has an actionId column at all, even one without entries; optionsOf needs
    // that apart from the column's length.
    bool hasActions = false;
    // withTargets: whether the writer reads the targets at all.
    explicit ItemLists(const Comp& c, bool withTargets = true)
    {
        // Element names are looked up as they are, without a text built for each; one walk
        // over the list's children finds the first of each column.
        const pugi::xml_node list = c.node.isNull() ? pugi::xml_node() : c.node.raw().child("list");
        // A component without a node or without a list leaves all columns empty, so the writers'
        // loops run zero times.
        if (!list)
            return;
        // The position in this array is also the index into the array below and the bit number in
        // `seen`. Keep actionId at index 3, since hasActions is read from bit 3.
        static const char* const columns[] = {"name", "linkId", "targetId", "actionId"};
        QStringList* const into[] = {&names, &links, withTargets ? &targets : nullptr, &actions};
        // One bit per column found. 15 is binary 1111, all four, and ends the walk early; after
        // "name" and "actionId" alone the value is 1 + 8 = 9 and the walk goes on.
        unsigned seen = 0;
        for (pugi::xml_node n = list.first_child(); n && seen != 15; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            // A column whose bit is set is no longer compared, so a second element of the same
            // name is passed over and the first one wins.
            for (int k = 0; k < 4; ++k)
                if (!(seen >> k & 1) && std::strcmp(n.name(), columns[k]) == 0) {
                    seen |= 1u << k;
                    // An unwanted targets column still sets its bit, so the early stop works, but
                    // its texts are not read. Elements with empty text are appended too; dropping
                    // them would shift later entries against the other columns.
                    if (into[k])
                        for (pugi::xml_node e = n.first_child(); e; e = e.next_sibling())
                            if (e.type() == pugi::node_element)
                                *into[k] << platform::XmlNode(e).text();
                    break;
                }
        }
        hasActions = seen >> 3 & 1;
    }
};

// Templates and property texts spell tab and carriage return as "$#9$" and "$#13$". Writers call
// this after their other fills, so escapes that came in with nested text are turned as well.
void expandEscapes(QString& t)
{
    replaceAll(t, u"$#9$", QStringLiteral("\t"));
    replaceAll(t, u"$#13$", QStringLiteral("\r"));
}

// Every mark sign of the text (U+FFFE, which no document can hold) replaced by `value`, in
// one copy.
void fillMarks(QString& text, QStringView value)
{
    constexpr QChar mark(0xFFFE);
    const qsizetype marks = text.count(mark);
    // Leaves the text as it is, with no copy made, when there is nothing to fill.
    if (marks == 0)
        return;
    const QStringView t(text);
    QString out;
    // The exact final length: each mark gives up one sign and gains the value. With 100 signs, 2
    // marks and a value of 50 that is 100 + 2 * 49 = 198.
    out.reserve(t.size() + marks * (value.size() - 1));
    qsizetype from = 0;
    // The search goes on behind the mark just handled and looks in the old text, so nothing inside
    // `value` is searched.
    for (qsizetype at = t.indexOf(mark); at >= 0; at = t.indexOf(mark, from)) {
        out += t.mid(from, at - from);
        out += value;
        from = at + 1;
    }
    out += t.mid(from);
    // `t` looks into the text being replaced, so the assignment has to come after the last read
    // through it.
    text = std::move(out);
}

// Fills `hole` with `value`, then runs `later` (fills of holes no longer than `longest`)
// over the text. A value without "$" that is longer than such a hole's name gives those
// fills nothing to find in it or across its ends, so when the value is most of the text
// (a page's markup) it stands aside behind a mark while they run and goes in last. The
// mark is a character that no document can hold.
template <class Later>
void fillThen(QString& text, QStringView hole, const QString& value, qsizetype longest, Later&& later)
{
    constexpr QChar mark(0xFFFE);
    // With `longest` 5, values of up to 3 signs take the plain way. "#13" set between two "$" of
    // the text would form "$#13$", which `later` must find; four signs without "$" can no longer
    // fit inside such a hole. A text that already holds the mark also goes this way, since its own
    // mark could not be told from ours.
    if (value.size() <= longest - 2 || value.contains(QLatin1Char('$')) || text.contains(mark)) {
        replaceAll(text, hole, value);
        later(text);
        return;
    }
    // The order is fixed: hole to mark, then the later fills over the short text, then mark to
    // value. Every occurrence of the hole becomes a mark, and fillMarks fills them all.
    replaceAll(text, hole, QString(mark));
    later(text);
    fillMarks(text, value);
}
} // namespace

QString Create2Renderer::sheetChildren(const QString& sheet)
{
    return blankToEmpty(partChildren(sheet));
}

// ---- image maps and lists ----

QString Create2Renderer::createImageMap(const Comp& c, const QString& t, const QString&, const QString&)
{
    // Escaped once here and used for both the usemap reference and the map's name and id below.
    // These must stay equal, or the browser will not connect the image to its areas.
    const QString h = escAttr(c.htmlId);
    const QString href = link(c.get(QStringLiteral("link")));
    const QString tgt = target(c.get(QStringLiteral("target")));
    QString out = t;
    replaceAll(out, u"$imageurl$", QStringLiteral("images/") + escAttr(c.get(QStringLiteral("image"))));
    const platform::XmlNode hots = c.node.findChild(QStringLiteral("hots"));
    // Without hot spots the hole is emptied, so the image carries no usemap attribute and no map
    // element is written.
    if (hots.isNull() || hots.childCount() == 0) {
        replaceAll(out, u"$map$", QString());
    } else {
        replaceAll(out, u"$map$", QStringLiteral(" usemap=\"#") + h + QStringLiteral("_map\" "));
        QString map = QStringLiteral("\r<map name=\"") + h + QStringLiteral("_map\" id=\"") + h + QStringLiteral("_map\">\r");
        for (const platform::XmlNode& e : hots.children()) {
            // An entry holds the name of a component on the page. A name that finds none is
            // skipped, and the other areas are still written.
            const Comp* spot = r.page.find(e.text());
            if (!spot)
                continue;
            const int L = intOf(*spot, QStringLiteral("left")), T = intOf(*spot, QStringLiteral("top"));
            const int W = intOf(*spot, QStringLiteral("width")), H = intOf(*spot, QStringLiteral("height"));
            // The common tail of both area shapes. It starts with the quote that closes the coords
            // attribute, so the coordinates must come directly before it.
            const QString attrs = QStringLiteral("\" href =\"") + escAttr(link(spot->get(QStringLiteral("link")))) + QStringLiteral("\" target=\"") +
                                  escAttr(target(spot->get(QStringLiteral("target")))) + QStringLiteral("\" alt=\"\" />\r");
            // Rectangle coordinates are left, top, right, bottom. A spot at 10,20 that is 100 wide
            // and 50 high gives 10,20,110,70. Spots of a type other than the two tested here add
            // no area.
            if (spot->type == QLatin1String("TJHotRectangle"))
                map += QStringLiteral("\t<area shape=\"rect\" coords=\"") + QString::number(L) + QLatin1Char(',') + QString::number(T) +
                       QLatin1Char(',') + QString::number(L + W) + QLatin1Char(',') + QString::number(T + H) + attrs;
            else if (spot->type == QLatin1String("TJHotOval")) {
                // Halves are rounded to the nearest even number: a width of 5 gives 2, a width of
                // 7 gives 4. The circle is written as centre x, centre y, radius, the radius being
                // half the shorter side. A spot at 10,20 of 100 by 50 gives 60,45,25.
                const qint64 hw = platform::roundHalfEven(W / 2.0), hh = platform::roundHalfEven(H / 2.0);
                map += QStringLiteral("\t<area shape=\"circle\" coords=\"") + QString::number(L + hw) + QLatin1Char(',') +
                       QString::number(T + hh) + QLatin1Char(',') + QString::number(H < W ? hh : hw) + attrs;
            }
        }
        // The map follows the image markup and is added before the link is put around it, so with
        // a link both end up inside the anchor.
        out += map + QStringLiteral("</map>");
    }
    // "#" stands for no link here. Any other value of href wraps the result.
    if (href.trimmed() != QLatin1String("#"))
        out = QStringLiteral("<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QStringLiteral("\">") + out +
              QStringLiteral("</a>");
    return out;
}

// Looks at the children of the cell and of its "_panel" part and stops at the first that is not a
// TJList. A cell without children counts as a list cell. createListHtml uses the answer to decide
// whether a titled row needs a collapse container of its own.
bool Create2Renderer::isListCell(const QString& cell) const
{
    for (const QString& part : {cell, cell + QStringLiteral("_panel")})
        for (const Comp* child : r.page.childrenOf(part))
            if (child->type != QLatin1String("TJList"))
                return false;
    return true;
}

QString Create2Renderer::createListHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString n = c.name;
    // The rowCount property decides how many rows are written, not the number of row elements in
    // the table node; the two may differ.
    const int rows = intOf(c, QStringLiteral("rowCount"));
    const platform::XmlNode table = c.node.findChild(QStringLiteral("table"));
    QString all;
    for (int i = 0; i < rows; ++i) {
        // Cells are named from 1 while table rows are read from 0: i = 0 reads "_cell_1" and
        // childAt(0).
        const QString k = QString::number(i + 1);
        QString item = styleField(c, QStringLiteral("lilist"));
        const QString cell = n + QStringLiteral("_cell_") + k;
        QString cells = partChildren(cell) + partChildren(cell + QStringLiteral("_panel"));
        // Blank content becomes empty here, before the optional link is put around it, so white
        // space alone leaves no stray lines in the row.
        cells = blankToEmpty(bs2::indent(cells, 1));
        // "0" is the switched-on value of this property, as it is for title, showfooter,
        // closeButton and others below.
        if (c.get(QStringLiteral("navigateAarrow")) == QLatin1String("0"))
            cells = bs2::indent(QStringLiteral("<a class=\"mui-navigate-right\">\r") + cells + QStringLiteral("\r</a>"), 1);
        // Rows past the table's rows have no title row attributes: they read as empty.
        const platform::XmlNode row = table.isNull() || i >= table.childCount() ? platform::XmlNode() : table.childAt(i);
        const QString title = row.isNull() ? QString() : row.attribute(QStringLiteral("rowTitle"));
        QString titleClass, titleLeft, titleRight;
        // The literal "noTitle" is what turns the heading off. An empty title, which a row without
        // attributes also has, still takes this branch and writes a heading with no text.
        if (title != QLatin1String("noTitle")) {
            titleClass = QStringLiteral(" mui-collapse");
            cells = bs2::indent(cells, 1);
            titleLeft = QStringLiteral("\r\t<a class=\"mui-navigate-right\">") + F::escapeTags(title) + QStringLiteral("</a>");
            // The opening and closing halves of the container are set together, so the item's
            // elements stay balanced. A cell holding nothing but lists goes directly behind the
            // heading link.
            if (!isListCell(cell)) {
                titleLeft += QStringLiteral("<div class=\"mui-collapse-content\">");
                titleRight = QStringLiteral("\r\t</div>");
            }
        }
        const QString bg = row.isNull() ? QString() : row.attribute(QStringLiteral("background"));
        replaceAll(item, u"$liTitleClass$", titleClass);
        replaceAll(item, u"$liTitleLeft$", titleLeft);
        replaceAll(item, u"$liTitleRight$", titleRight);
        replaceAll(item, u"$listBackground$", bg.isEmpty() ? QString() : QStringLiteral(" style=\"background: ") + escAttr(bg) + QStringLiteral(";\""));
        // Filled after the title and background holes, so the row's nested markup is not searched
        // for those.
        replaceAll(item, u"$children$", QStringLiteral("\r") + cells);
        all += QStringLiteral("\r") + item;
    }
    QString out = t;
    // The rows go in before "$id$" is filled, so an "$id$" in the row template gets this list's id
    // too. Escapes are turned last, over template and rows together.
    replaceAll(out, u"$lilist$", bs2::indent(all, 1));
    replaceAll(out, u"$id$", escAttr(c.htmlId));
    expandEscapes(out);
    return out;
}

// ---- link rows, text lists, panels ----

QString Create2Renderer::createLinkAarrowHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString href = link(c.get(QStringLiteral("link")));
    const QString tgt = target(c.get(QStringLiteral("target")));
    QString out = t;
    // With "#" the whole href and target pair is left out rather than written with "#", so the
    // element is no link at all.
    replaceAll(out, u"$hrefTarget$", href != QLatin1String("#") ? QStringLiteral(" href=\"") + escAttr(href) + QStringLiteral("\" target=\"") +
                                                                                 escAttr(tgt) + QLatin1Char('"')
                                                                           : QString());
    // Children come from the "_panel" part of this component, with blank markup reduced to empty
    // by sheetChildren. They are set in ahead of "$id$" and the escapes, so both of those fills
    // reach them.
    const QString children = bs2::indent(sheetChildren(c.name + QStringLiteral("_panel")), 1);
    replaceAll(out, u"$classNavigateRight$",
                c.get(QStringLiteral("navigateAarrow")) == QLatin1String("0") ? QStringLiteral(" class=\"mui-navigate-right\"") : QString());
    replaceAll(out, u"$children$", QStringLiteral("\r") + children);
    replaceAll(out, u"$id$", escAttr(c.htmlId));
    expandEscapes(out);
    return out;
}

QString Create2Renderer::createTextLiHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    // Bullet markup and the column templates are the same for all rows, so they are made once
    // before the loop; each row works on its own copies.
    const QString bullet = r.createIconHtml(c.get(QStringLiteral("bullet")), QString(), QString(), QStringLiteral(" pull-left"));
    const QString li = styleField(c, QStringLiteral("li"));
    // colNumber "1" asks for a single column. The first column's template is then empty, its fill
    // below finds no hole, and the entry's second field does not appear.
    const QString col1 = c.get(QStringLiteral("colNumber")) == QLatin1String("1") ? QString() : styleField(c, QStringLiteral("col1"));
    const QString col2 = styleField(c, QStringLiteral("col2"));
    const ItemLists items(c);
    QStringList rows;
    // The names column sets the number of rows. Where links, targets or actions are shorter,
    // value(i) supplies an empty text.
    for (int i = 0; i < items.names.size(); ++i) {
        const QString text = F::escapeTags(items.names[i]);
        QString href = link(items.links.value(i)), tgt = target(items.targets.value(i));
        const QString attrs = itemAttributes(href, tgt, items.actions.value(i));
        QString c1 = col1, c2 = col2;
        // An entry is "caption|extra", and the columns take the fields crosswise: "News|12" puts
        // 12 into the first column's template and News into the second's.
        replaceAll(c1, u"$content1$", F::nthField(text, QLatin1Char('|'), 2).trimmed());
        replaceAll(c2, u"$content2$", F::nthField(text, QLatin1Char('|'), 1));
        // With numbering on, rows are counted from 1 in a separate span, independent of the
        // bullet.
        const QString order = c.get(QStringLiteral("rowNumberer")) == QLatin1String("0")
                                  ? QStringLiteral("<span class=\"pull-left olblock\">") + QString::number(i + 1) + QStringLiteral("</span>")
                                  : QString();
        QString left, right;
        // No anchor for "#" or an empty link, so the row's text stands plain unless an action
        // below supplies one.
        if (href != QLatin1String("#") && !href.isEmpty()) {
            left = QStringLiteral("<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QStringLiteral("\">");
            right = QStringLiteral("</a>");
        }
        // Action attributes win over the plain link: the opening tag is written again with `attrs`
        // alone, so the href and target from the branch above are not used. The two branches must
        // stay in this order.
        if (!attrs.isEmpty()) {
            left = QStringLiteral("<a") + attrs + QLatin1Char('>');
            right = QStringLiteral("</a>");
        }
        QString item = li;
        // The column templates go in after the bullet, number and link holes, so texts from the
        // item list are not searched for those.
        replaceAll(item, u"$bullet$", bullet);
        replaceAll(item, u"$order$", order);
        replaceAll(item, u"$aLeft$", left);
        replaceAll(item, u"$aRight$", right);
        replaceAll(item, u"$col1$", c1);
        replaceAll(item, u"$col2$", c2);
        rows << item;
    }
    QString out = t;
    replaceAll(out, u"$isHover$", c.get(QStringLiteral("isHover")) == QLatin1String("False") ? QString() : QStringLiteral(" listhavehover"));
    replaceAll(out, u"$list$", bs2::indent(rows.join(QLatin1Char('\r')), 1, u"\r"));
    return out;
}

QString Create2Renderer::createExtPanelHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const bs2::Fields get(c);
    // One setting drives two opposite classes: switched on, the header part gets " with-border";
    // switched off, the footer part gets " no-border".
    const bool split = get("splitline") == QLatin1String("True");
    const QString splitline = split ? QStringLiteral(" with-border") : QString();
    const QString footerSplit = split ? QString() : QStringLiteral(" no-border");
    // Padding stays for the value "True" only; an empty or other value adds " no-padding". The
    // leading space lets the class follow others in the template directly.
    const QString contentPadding = get("contentPadding") == QLatin1String("True") ? QString() : QStringLiteral(" no-padding");
    const QString footerPadding = get("footerPadding") == QLatin1String("True") ? QString() : QStringLiteral(" no-padding");
    QString titleBg;
    if (!get("titleBackground").trimmed().isEmpty())
        titleBg = QStringLiteral(" style=\"") + escAttr(QStringLiteral("background-image: url(images/") + get("titleBackground").trimmed() +
                                                        QStringLiteral("); background-position: center center;")) + QLatin1Char('"');
    // Holds up to two declarations, and the style attribute is left out when there are none. The
    // colour has to come first: in CSS the "background" shorthand resets background-image, so in
    // the other order it would wipe out the picture.
    QStringList parts;
    if (!get("backgroundColor").trimmed().isEmpty())
        parts << QStringLiteral("background: ") + get("backgroundColor").trimmed() + QLatin1Char(';');
    if (!get("image").trimmed().isEmpty())
        parts << QStringLiteral("background-image: url(images/") + get("image").trimmed() + QStringLiteral("); background-position: center center;");
    const QString background = parts.isEmpty() ? QString() : QStringLiteral(" style=\"") + escAttr(parts.join(QLatin1Char(' '))) + QLatin1Char('"');

    QString all;
    // A panel without a title bar gets no header at all, and its title children, collapse and
    // close buttons are not rendered.
    if (get("title") == QLatin1String("0")) {
        QString left, right;
        const QList<const Comp*> title = r.page.childrenOf(c.name + QStringLiteral("_title"));
        for (const Comp* child : title)
            if (child->get(QStringLiteral("alignment")) != QLatin1String("right"))
                left += createComponentHtml(*child, kPartMode, QString());
        // Walks backwards. Elements floated right are shown with the first one rightmost; since
        // the float class is taken off below, writing them in reverse keeps the order seen on the
        // page.
        for (int i = title.size() - 1; i >= 0; --i)
            if (title[i]->get(QStringLiteral("alignment")) == QLatin1String("right"))
                right += createComponentHtml(*title[i], kPartMode, QString());
        if (!isBlank(right)) {
            // The form with a leading space goes first so that no double space stays inside a
            // class list; the second call catches a class standing at the start of its attribute.
            right.remove(QStringLiteral(" pull-right"));
            right.remove(QStringLiteral("pull-right"));
            right.prepend(QLatin1Char('\r'));
        }
        const QString collapse = get("collapseButton") == QLatin1String("0") ? QStringLiteral("\r") + styleField(c, QStringLiteral("htmlCollapse")) : QString();
        const QString close = get("closeButton") == QLatin1String("0") ? QStringLiteral("\r") + styleField(c, QStringLiteral("htmlClose")) : QString();
        QString tools;
        // The tools block is written when there are right-hand components or when either button
        // property is set to anything, not just "0". A property of another value therefore gives
        // the block with that button's hole emptied.
        if (!right.isEmpty() || !get("collapseButton").isEmpty() || !get("closeButton").isEmpty()) {
            tools = styleField(c, QStringLiteral("htmlTools"));
            replaceAll(tools, u"$childRight$", bs2::indent(right, 1));
            replaceAll(tools, u"$childCollapse$", bs2::indent(collapse, 1));
            replaceAll(tools, u"$childClose$", bs2::indent(close, 1));
            // The break is added only when the style supplies a tools template, so a style without
            // one leaves no blank line in the header.
            if (!tools.isEmpty())
                tools.prepend(QLatin1Char('\r'));
        }
        QString header = styleField(c, QStringLiteral("htmlHeader"));
        replaceAll(header, u"$childTools$", bs2::indent(tools, 1));
        // The left components go in after the tools, so their markup is not searched for the tools
        // hole.
        replaceAll(header, u"$childHeader$", bs2::indent(left, 1, u"\r"));
        all += QLatin1Char('\r');
        all += header;
    }
    // The body is written whatever the title and footer settings are; the three parts follow each
    // other in `all` as header, body, footer.
    QString body = styleField(c, QStringLiteral("htmlBody"));
    replaceAll(body, u"$childBody$", bs2::indent(partChildren(c.name + QStringLiteral("_panel")), 1, u"\r"));
    all += QStringLiteral("\r") + body;
    if (get("showfooter") == QLatin1String("0")) {
        QString footer = styleField(c, QStringLiteral("htmlFooter"));
        replaceAll(footer, u"$childFooter$", bs2::indent(partChildren(c.name + QStringLiteral("_footer")), 1, u"\r"));
        all += QLatin1Char('\r');
        all += footer;
    }
    QString out = t;
    // Set in before the class and background holes, so that those are also filled where they occur
    // in the header, body and footer templates. Nested components' markup is searched along with
    // them.
    replaceAll(out, u"$childrenAll$", bs2::indent(all, 1));
    replaceAll(out, u"$splitline$", splitline);
    replaceAll(out, u"$footerSplitline$", footerSplit);
    replaceAll(out, u"$contentPadding$", contentPadding);
    replaceAll(out, u"$footerPadding$", footerPadding);
    replaceAll(out, u"$background$", background);
    replaceAll(out, u"$titleBackground$", titleBg);
    return out;
}

QString Create2Renderer::createInfoboxHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    // Both parts are rendered up front and set in two levels deep. The content goes in after the
    // footer, so a hole name inside the content is not taken for the footer's hole.
    const QString footer = partChildren(c.name + QStringLiteral("_footer"));
    const QString body = partChildren(c.name + QStringLiteral("_panel"));
    QString out = t;
    replaceAll(out, u"$boxfooter$", bs2::indent(footer, 2, u"\r"));
    replaceAll(out, u"$boxcontent$", bs2::indent(body, 2, u"\r"));
    return out;
}

QString Create2Renderer::createMediaHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    // "1" gives the middle class and "2" the bottom class; any other value adds none, which leaves
    // Bootstrap's top alignment.
    auto alignClass = [](const QString& v) {
        return v == QLatin1String("1") ? QStringLiteral(" media-middle") : v == QLatin1String("2") ? QStringLiteral(" media-bottom") : QString();
    };
    // The part names do not tell the position: "_title" fills the left media column, "_footer" the
    // right one and "_panel" the body between them.
    const QString title = partChildren(c.name + QStringLiteral("_title"));
    const QString footer = partChildren(c.name + QStringLiteral("_footer"));
    const QString body = partChildren(c.name + QStringLiteral("_panel"));
    QString left = styleField(c, QStringLiteral("mediaLeft"));
    replaceAll(left, u"$alignVLeft$", alignClass(c.get(QStringLiteral("alignVLeft"))));
    replaceAll(left, u"$mediaLeftChild$", bs2::indent(title, 1, u"\r"));
    QString right = styleField(c, QStringLiteral("mediaRight"));
    replaceAll(right, u"$alignVRight$", alignClass(c.get(QStringLiteral("alignVRight"))));
    replaceAll(right, u"$mediaRightChild$", bs2::indent(footer, 1, u"\r"));
    QString out = t;
    // Left and right are completed in their own templates first, alignment class and children
    // included, and then set into the outer one. The body goes in last and is not searched for the
    // other holes.
    replaceAll(out, u"$mediaTitle$", bs2::indent(left, 1, u"\r"));
    replaceAll(out, u"$mediaFooter$", bs2::indent(right, 1, u"\r"));
    replaceAll(out, u"$mediaBodyChild$", bs2::indent(body, 2, u"\r"));
    return out;
}

QString Create2Renderer::createDialogHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    // "0" shows the title bar. Otherwise the header text is empty and the "_title" part's
    // components are not rendered.
    const bool title = c.get(QStringLiteral("title")) == QLatin1String("0");
    // The shown title bar carries the window's text, as the canvas draws it, before its components.
    const QString header = title ? QStringLiteral("<h4 class=\"modal-title\">") + F::escapeTags(c.get(QStringLiteral("text"))) + QStringLiteral("</h4>") +
                                       partChildren(c.name + QStringLiteral("_title"))
                                 : QString();
    // The button needs the title bar as well as its own setting. Its data-dismiss attribute is
    // what Bootstrap's script looks for to close the dialog, so there is no handler to wire up.
    const QString closeButton = title && c.get(QStringLiteral("closeButton")) == QLatin1String("0")
                                    ? QStringLiteral("<button type=\"button\" class=\"close\" data-dismiss=\"modal\" aria-label=\"Close\"><span aria-hidden=\"true\">&times;</span></button>")
                                    : QString();
    const QString body = partChildren(c.name + QStringLiteral("_panel"));
    const QString footer = c.get(QStringLiteral("showfooter")) == QLatin1String("0") ? partChildren(c.name + QStringLiteral("_footer")) : QString();
    QString out = t;
    // All four regions lie four levels deep in the template, hence the same indent. Hidden regions
    // pass an empty text, which still clears their holes.
    replaceAll(out, u"$childHeader$", bs2::indent(header, 4, u"\r"));
    replaceAll(out, u"$childTools$", bs2::indent(closeButton, 4, u"\r"));
    replaceAll(out, u"$childBody$", bs2::indent(body, 4, u"\r"));
    replaceAll(out, u"$childFooter$", bs2::indent(footer, 4, u"\r"));
    expandEscapes(out);
    return out;
}

QString Create2Renderer::createListTableHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const int rows = intOf(c, QStringLiteral("rowCount"));
    const int cols = intOf(c, QStringLiteral("colCount"));
    // One cell template serves the whole grid; each cell fills its own copy.
    const QString cell = styleField(c, QStringLiteral("lilist"));
    QString cells;
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) {
            // Cells are named by row and column, both from 1, so row 2, column 3 is "_cell_2_3".
            // The cells are written row after row as one flat run; no row element is added here.
            const QString content = blankToEmpty(bs2::indent(
                partChildren(c.name + QStringLiteral("_cell_") + QString::number(row) + QLatin1Char('_') + QString::number(col)), 1));
            QString item = cell;
            replaceAll(item, u"$children$", QStringLiteral("\r") + content);
            cells += QStringLiteral("\r") + item;
        }
    QString out = t;
    replaceAll(out, u"$lilist$", bs2::indent(cells, 1));
    replaceAll(out, u"$id$", escAttr(c.htmlId));
    // This hole is dropped unfilled. "$colSize$" is filled after the cells are in place, so one
    // call covers both the outer template and the cell template, with the class text worked out
    // from the column count.
    out.remove(QStringLiteral("$allColSize$"));
    replaceAll(out, u"$colSize$", bs2::listTableColSize(cols));
    expandEscapes(out);
    return out;
}

// ---- the whole-page layout ----

QString Create2Renderer::toolGroups(const QList<const Comp*>& side, bool right, const QString& field, const QString& ulField,
                                    const QString& liField)
{
    // Both sides run the same steps and differ in hole names, which have to match the templates
    // the caller passes in `field`, `ulField` and `liField`.
    const QString ulHole = right ? QStringLiteral("$childToolsUl$") : QStringLiteral("$childToolsLeftUl$");
    const QString liHole = right ? QStringLiteral("$childToolsLi$") : QStringLiteral("$childToolsLeftLi$");
    const QString toolsHole = right ? QStringLiteral("$childTools$") : QStringLiteral("$childToolsLeft$");
    // A marker of our own, not a template hole. It stands behind the newest item's markup to show
    // where a tag that follows may be put, and must be gone from the text before the group is
    // closed.
    const QString next = QStringLiteral("$nextTools$");
    auto join = [](const QString& a, const QString& b) { return a.isEmpty() ? b : a + QLatin1Char('\r') + b; };
    QString acc, group;
    bool tagged = false; // the group's last item has its tag
    // Turns the items gathered so far into one list and adds it to the finished output. The
    // leftover marker is removed first, and an empty group writes no list, so calling this twice
    // in a row does no harm to the output.
    auto closeGroup = [&] {
        group.remove(next);
        if (!group.isEmpty()) {
            QString ul = ulField;
            ul.replace(ulHole, bs2::indent(group, 1, u"\r"));
            acc = join(acc, ul);
        }
        group.clear();
    };
    for (const Comp* c : side) {
        // Read while a component renders: true for a navigation and false for other tools, whose
        // action is resolved further down instead. It is set to true again after each component,
        // so the value left behind does not depend on the last type.
        r.linkActions = c->type == QLatin1String("TJNavigation");
        QString markup = createComponentHtml(*c, kPartMode, QString());
        r.linkActions = true;
        const kinds::KindInfo* info = kinds::byClass(c->type);
        // Containers keep their float classes, since removing the text would also reach into the
        // components inside them. A type the table does not know is treated as no container.
        if (!(info && info->container)) {
            markup.remove(QStringLiteral(" pull-left"));
            markup.remove(QStringLiteral("pull-left"));
            markup.remove(QStringLiteral(" pull-right"));
            markup.remove(QStringLiteral("pull-right"));
        }
        // A closing line break is dropped so that the marker or a following tag lands on the
        // item's own last line.
        markup = markup.endsWith(QLatin1Char('\r')) ? markup.chopped(1) : markup;
        const QString action = c->get(QStringLiteral("action"));
        // A form or navigation cannot be a list item: the open group is finished first, then the
        // markup is placed between the lists. The next ordinary tool starts a new group.
        if (c->type == QLatin1String("TJHtmlForm") || c->type == QLatin1String("TJNavigation")) {
            closeGroup();
            acc = join(acc, markup);
            tagged = false;
            continue;
        }
        // A label counts as plain text only on the right side and only in this one style; on the
        // left, labels become items of their own.
        const bool plainLabel = right && c->type == QLatin1String("TJLabel") && c->style == QStringLiteral("无样式文本");
        if (c->type == QLatin1String("TJTag") || plainLabel) {
            // A tag or plain label joins the item before it. For button, tag, button the first
            // item takes the tag at its marker and the second starts afresh. A tag at the start of
            // a group, or a second one behind the same item, adds nothing to the output.
            if (!group.isEmpty() && !tagged && group.contains(next)) {
                group.replace(next, bs2::indent(plainLabel ? markup + QLatin1Char(' ') : markup, 2, u"\r"));
                tagged = true;
            }
            continue;
        }
        const Action a = resolveAction(action);
        // The previous item's marker goes before the new item brings its own. Otherwise a later
        // tag would be written into both.
        group.remove(next);
        QString item = liField;
        item.replace(liHole, bs2::indent(markup, 2, u"\r") + next);
        // The drop-down content comes from the component's resolved action; without any, the hole
        // is cut out instead of being filled with an empty indented text.
        if (!a.content.isEmpty())
            replaceAll(item, u"$dropButton$", bs2::indent(a.content, 1, u"\r"));
        else
            item.remove(QStringLiteral("$dropButton$"));
        replaceAll(item, u"$dropdownSign$", a.toggle);
        replaceAll(item, u"$menuType$", menuTypeOf(action));
        group = join(group, item);
        tagged = false;
    }
    // The loop closes a group only at a form or navigation, so the last one is still open here.
    closeGroup();
    QString tools = field;
    tools.replace(toolsHole, bs2::indent(acc, 1, u"\r"));
    return QStringLiteral("\r") + tools;
}

QString Create2Renderer::createWrapperHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    // Taken before the children are written, which ask for it again.
    const bool mayAside = std::exchange(m_wrapperMayAside, false);
    const bs2::Fields get(c);
    auto field = [&](const char* f) { return styleField(c, QString::fromLatin1(f)); };
    // "1" selects the layout without a side navigation for the header: header and footer are
    // wrapped in a Bootstrap container, and the logo moves into the collapse block below. The
    // other value leaves the container holes empty.
    const bool topNav = r.wrapperShowLeftNav == QLatin1String("1");
    const QString containerLeft = topNav ? QStringLiteral("<div class=\"container\">") : QString();
    const QString containerRight = topNav ? QStringLiteral("</div>") : QString();
    QString all;
    // The whole header depends on this setting: logo, collapse button, tools on both sides and the
    // tabs bar are left out together.
    if (get("title") == QLatin1String("0")) {
        QString logo, logoChildren;
        if (get("showLogo") == QLatin1String("0")) {
            logo = field("htmlLogo");
            logoChildren = partChildren(c.name + QStringLiteral("_logo"));
        }
        replaceAll(logo, u"$childLogo$", logoChildren);
        logo.prepend(QLatin1Char('\r'));
        QString autoCollapse = field("htmlAutoCollapse");
        // Just one of `logo` and `autoCollapse` stays filled, so the logo's children appear in a
        // single place: inside the collapse block for the top layout, or in the plain logo block
        // otherwise.
        if (topNav) {
            QString small = field("htmlLogoAutoCollapse");
            replaceAll(small, u"$childLogo$", logoChildren);
            replaceAll(autoCollapse, u"$htmlLogo$", bs2::indent(QStringLiteral("\r") + small, 1));
            autoCollapse.prepend(QLatin1Char('\r'));
            logo.clear();
        } else {
            autoCollapse.clear();
        }
        const QString collapse = get("collapseButton") == QLatin1String("0") ? QStringLiteral("\r") + field("htmlCollapse") : QString();
        QList<const Comp*> left, right;
        const QList<const Comp*> title = r.page.childrenOf(c.name + QStringLiteral("_title"));
        for (const Comp* child : title)
            (child->get(QStringLiteral("alignment")) == QLatin1String("right") ? right : left) << child;
        // Right-hand tools are reversed before toolGroups sees them. It strips their float
        // classes, so the written order becomes the order shown, and tags must already stand
        // behind the item they belong to in this reversed order.
        std::reverse(right.begin(), right.end());
        const QString leftTools = toolGroups(left, false, field("htmlToolsLeft"), field("htmlToolsLeftUl"), field("htmlToolsLeftLi"));
        const QString rightTools = toolGroups(right, true, field("htmlTools"), field("htmlToolsUl"), field("htmlToolsLi"));
        const QString tabsBar = r.tabsMode ? QStringLiteral("\r<ul class=\"nav nav-tabs nav-addtabs disable-top-badge hidden-xs\" role=\"tablist\">\r</ul>")
                                           : QString();
        QString header = field("htmlHeader");
        replaceAll(header, u"$containerLeft$", containerLeft);
        replaceAll(header, u"$containerRight$", containerRight);
        // The header's own parts are built completely before they are set in; the container holes
        // were filled ahead of them and so are not looked for inside the tools or the logo.
        replaceAll(header, u"$htmlAutoCollapse$", bs2::indent(autoCollapse, 2));
        replaceAll(header, u"$htmlLogo$", bs2::indent(logo, 1));
        replaceAll(header, u"$htmlCollapse$", bs2::indent(collapse, 2));
        replaceAll(header, u"$htmlTools$", bs2::indent(rightTools, 2));
        replaceAll(header, u"$htmlToolsLeft$", bs2::indent(leftTools, 2));
        replaceAll(header, u"$navAddtabs$", bs2::indent(tabsBar, 2));
        all += QLatin1Char('\r');
        all += header;
    }
    // Tested on the wrapper's own property, apart from the `topNav` setting read above. The
    // navigation is added between header and content, which fixes its place in the page.
    if (get("showLeftNav") == QLatin1String("0")) {
        QString nav = field("htmlLeftNav");
        replaceAll(nav, u"$childLeftNav$", bs2::indent(partChildren(c.name + QStringLiteral("_left")), 2, u"\r"));
        all += QLatin1Char('\r');
        all += nav;
    }
    // The content's children, escapes filled, as indenting them fills them; each child's
    // apart (each ends in a line break, which no escape spans), indented as one text.
    // What they set aside stays aside unless it holds what the fills below reach into the
    // children for: "$id$" or the mark sign below (its escapes were filled where it was set
    // aside, and it starts with a tab and ends in ">", which no hole spans). Else it is set
    // in first.
    Pieces lines;
    // The content is kept as separate pieces instead of one joined text, so that large markup can
    // be moved on without being copied. A piece's `mark` is the position of its aside mark, or
    // negative when it has none.
    partPieces(c.name + QStringLiteral("_panel"), lines);
    for (Piece& child : lines) {
        if (child.mark >= 0 && asideHolds(child, u"$id$", QChar(kWrapperMark))) {
            QString whole;
            appendPiece(whole, child);
            child = {std::move(whole)};
        }
        // The search for "$#" spares pieces without escapes any work. Filling an escape changes
        // the text's length, so a mark behind it moves and its position has to be looked up again.
        if (const qsizetype escape = sitegen::holeAt(child.text, u"$#"); escape >= 0) {
            child.text = bs2::expandBreakHoles(child.text, escape);
            if (child.mark >= 0) // a child's own markup holds only its mark
                child.mark = child.text.indexOf(kAsideMark);
        }
    }
    // Joins the pieces into one text, indented by n levels, behind the lead. An empty panel gives
    // the lead alone.
    auto indented = [&](QStringView lead, int n) {
        QString out;
        if (lines.isEmpty())
            return out = lead.toString();
        out += lead;
        appendPieces(out, lines.data(), lines.size(), n);
        return out;
    };
    auto linesHold = [&](QStringView what) {
        for (const Piece& child : lines)
            if (sitegen::holeAt(child.text, what) >= 0)
                return true;
        return false;
    };
    QString footer;
    // The footer is rendered after the content's pieces but before the decision below, which has
    // to check its text for the mark too.
    if (get("showfooter") == QLatin1String("0")) {
        footer = field("htmlFooter");
        replaceAll(footer, u"$childFooter$", bs2::indent(partChildren(c.name + QStringLiteral("_footer")), 1, u"\r"));
        replaceAll(footer, u"$containerLeft$", containerLeft);
        replaceAll(footer, u"$containerRight$", containerRight);
        footer.prepend(QLatin1Char('\r'));
    }
    QString content = field("htmlContent");
    // The children are most of the page and would be indented twice, once into the content
    // and once with all of it. They are indented once by both levels and set in at the end,
    // in place of a mark, where nothing filled in between reaches into them: with the
    // escapes filled they hold no hole of those fills ("$id$"; none can start in their last
    // signs and end after them) and no mark, and nothing else in the text holds the mark.
    // Indenting drops a text's last line break, so they end where their last line does.
    constexpr QChar mark(kWrapperMark);
    // (A last child shorter than the signs looked at is written in place.)
    const bool aside = !lines.isEmpty() && lines.last().text.size() >= 4 && !QStringView(lines.last().text).right(4).contains(QLatin1Char('$')) &&
                       !linesHold(u"$id$") &&
                       std::none_of(lines.begin(), lines.end(), [&](const Piece& child) { return child.text.contains(mark); }) && !content.contains(mark) && !all.contains(mark) &&
                       !footer.contains(mark) && !t.contains(mark) && !c.htmlId.contains(mark);
    // In place the children get one level here and the second when `all` is indented below. Set
    // aside, the mark stands at the start of its own line and receives just that second tab.
    replaceAll(content, u"$childContent$", aside ? QStringLiteral("\r") + mark : indented(u"\r", 1));
    all += QLatin1Char('\r');
    all += content;
    all += footer;
    QString out = t;
    // 5 is the length of "$#13$", the longest hole the fills in this block look for; "$id$" and
    // "$#9$" have four signs.
    fillThen(out, u"$childrenAll$", bs2::indent(all, 1), 5, [&](QString& text) {
        replaceAll(text, u"$id$", escAttr(c.htmlId));
        expandEscapes(text);
    });
    // The mark may be missing, for instance when the content template or the outer one has no hole
    // to take it; the text is then returned as it stands.
    if (aside && out.contains(mark)) {
        // Each mark follows the tab that starts its line, as the children's first line would.
        const qsizetype first = out.indexOf(mark);
        // Waiting aside needs the caller's permission taken at the top, a single mark, and the tab
        // directly before it. The test for first > 0 keeps the read of the sign before it in
        // range.
        if (out.indexOf(mark, first + 1) < 0 && mayAside && first > 0 && out[first - 1] == QLatin1Char('\t') &&
            mayStayAside(lines)) {
            // As a rule they wait aside through what the component writer does after this, as
            // a plain container's children do, behind the line break before the tab: the
            // first line takes both tabs where they are set in.
            out.remove(first - 1, 1);
            // Removing the tab moves the mark one place forward: with `first` at 120 the tab at
            // 119 goes and the mark is now at 119, where it is changed for the general aside mark.
            out[first - 1] = kAsideMark;
            // The pieces now belong to the renderer and the flag says that they wait. `lines` must
            // not be used after this, so the method returns at once.
            m_wrapperLines = std::move(lines);
            m_wrapperAside = true;
            return out;
        }
        if (out.indexOf(mark, first + 1) < 0) { // as a rule: written straight in, without a text of their own
            const qsizetype at = first;
            QString whole;
            whole.reserve(out.size());
            whole += QStringView(out).left(at);
            // The children need two tabs per line, but the first line already has one in front of
            // the mark. The last argument leaves out that one sign, as mid(1) does in the branch
            // below.
            appendPieces(whole, lines.data(), lines.size(), 2, 1);
            whole += QStringView(out).mid(at + 1);
            out = std::move(whole);
        } else {
            // With more than one mark the children occur several times, so they are indented once
            // into a text and copied to each place.
            fillMarks(out, QStringView(indented({}, 2)).mid(1));
        }
    }
    return out;
}

// ---- option lists, accordions, breadcrumbs, pagers, carousels ----

namespace {
// One option of a combo or list box, written straight into the list at the most it can
// take: `value` its link, or null for the entry's second field.
void appendOption(QString& options, const QString& h, bool ids, int j, const QString& entry, const QString* value, int bright)
{
    // The entry's fields as entryField gives them, from one walk over its signs.
    const char16_t* const e = reinterpret_cast<const char16_t*>(entry.utf16());
    // Finds the first bar. Without one, `bar` ends at n: the caption is the whole entry and the
    // second field stays empty.
    const qsizetype n = entry.size();
    qsizetype bar = 0;
    while (bar < n && e[bar] != u'|')
        ++bar;
    // Cuts spaces and control signs (codes up to 32) at both ends, as views into the entry without
    // a copy.
    auto trimmedOf = [](const char16_t* from, const char16_t* to) {
        while (from < to && *from <= 32)
            ++from;
        while (to > from && to[-1] <= 32)
            --to;
        return QStringView(from, to);
    };
    const QStringView caption = trimmedOf(e, e + bar);
    QStringView second;
    // A given link replaces the second field entirely. Otherwise the field runs to the next bar or
    // the end: "Red|r|x" has the caption Red and the value r.
    if (value) {
        second = *value;
    } else if (bar < n) {
        qsizetype end = bar + 1;
        while (end < n && e[end] != u'|')
            ++end;
        second = trimmedOf(e + bar + 1, e + end);
    }
    const QString number = ids ? QString::number(j + 1) : QString();
    // An upper bound that the raw writes below rely on. The fixed parts come to 61 signs with id
    // and selection, under the 64 allowed. A value sign grows to at most 6 (the quote entity), a
    // caption sign to at most 4. Any text added to the option must be counted here as well.
    const qsizetype most = 64 + (ids ? h.size() + number.size() : 0) + 6 * second.size() + 4 * caption.size();
    const qsizetype start = options.size();
    options.resize(start + most);
    // Taken after the resize, which may move the buffer; a pointer from before would point into
    // freed memory.
    char16_t* w = reinterpret_cast<char16_t*>(options.data()) + start;
    auto put = [&w](QStringView text) {
        std::copy(text.utf16(), text.utf16() + text.size(), w);
        w += text.size();
    };
    // "<" and ">" (and with `quotes`, "&" and '"' too) as entities, as appendEscaped writes them.
    auto escaped = [&](QStringView text, bool quotes) {
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u == u'<')
                put(u"&lt;");
            else if (u == u'>')
                put(u"&gt;");
            else if (quotes && u == u'&')
                put(u"&amp;");
            else if (quotes && u == u'"')
                put(u"&quot;");
            else
                *w++ = u;
        }
    };
    put(u"\t<option");
    if (ids) {
        put(u" id=\"");
        put(h);
        put(u"_option");
        put(number);
        *w++ = u'"';
    }
    put(u" value=\"");
    escaped(second, true);
    *w++ = u'"';
    // An index of -1 matches no option, so nothing is selected.
    if (j == bright)
        put(u" selected=\"selected\"");
    *w++ = u'>';
    escaped(caption, false);
    put(u"</option>\r");
    // Cuts the text back from the bound to what was written; without this the unused rest would
    // stay in the list as stray signs.
    options.truncate(w - reinterpret_cast<char16_t*>(options.data()));
}

// The option list of a combo or list box: `bright` the option selected, -1 for none.
template <class Link>
QString optionsOf(const QString& h, const ItemLists& items, int bright, Link&& link)
{
    // Ids are given to all options or to none: a single link, or a single action that is set,
    // switches them on for the whole list. Actions count only when there are exactly as many as
    // names.
    bool ids = false;
    const bool actionsCount = items.hasActions && items.actions.size() == items.names.size();
    for (int i = 0; i < items.names.size() && !ids; ++i)
        ids = !items.links.value(i).isEmpty() || (actionsCount && !items.actions.value(i).isEmpty());
    QString options;
    options.reserve(1 + 64 * items.names.size());
    options += QLatin1Char('\r');
    for (int j = 0; j < items.names.size(); ++j) {
        const QString& linkEntry = j < items.links.size() ? items.links[j] : QString();
        // An empty link passes null, which tells appendOption to use the entry's second field. The
        // link is still turned into its final form only when there is one.
        const QString value = linkEntry.isEmpty() ? QString() : link(linkEntry);
        appendOption(options, h, ids, j, items.names[j], linkEntry.isEmpty() ? nullptr : &value, bright);
    }
    return options;
}
} // namespace

QString Create2Renderer::createComboBoxHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    // Options carry no target, so that column is not read.
    const ItemLists items(c, false);
    // An empty list gets -1, since no option can be selected and the property need not be read.
    const int bright = items.names.isEmpty() ? -1 : intOf(c, QStringLiteral("bright"));
    const QString options = optionsOf(h, items, bright, [&](const QString& e) { return link(e); });
    QString out = t;
    // The id goes in before the options, so an "$id$" in an item's text is left alone. Escapes are
    // turned afterwards and do reach the options.
    replaceAll(out, u"$id$", h);
    replaceAll(out, u"$option$", options);
    expandEscapes(out);
    return out;
}

// A quicker way to the same option text, returning true when it was written. On false the caller's
// text is untouched and the full way has to be taken. It must keep giving what optionsOf gives; a
// change to the id or selection rules there belongs here too.
bool Create2Renderer::plainComboOptions(const Comp& c, QString& options)
{
    // As ItemLists and optionsOf make it, without a list of texts per column: one walk
    // finds the first of each column, the names are read once each, and a link anywhere,
    // or a "$" in a name, says no before anything is written.
    const pugi::xml_node list = c.node.isNull() ? pugi::xml_node() : c.node.raw().child("list");
    // A column that is missing stays a null node. pugixml returns a null first child for it, so
    // the loops below pass over it without a test.
    pugi::xml_node names, links, actions;
    if (list)
        for (pugi::xml_node n = list.first_child(); n && !(names && links && actions); n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            pugi::xml_node* const column = std::strcmp(n.name(), "name") == 0       ? &names
                                           : std::strcmp(n.name(), "linkId") == 0   ? &links
                                           : std::strcmp(n.name(), "actionId") == 0 ? &actions
                                                                                    : nullptr;
            if (column && !*column)
                *column = n;
        }
    for (pugi::xml_node e = links.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && !platform::XmlNode(e).text().isEmpty())
            return false;
    QVarLengthArray<QString, 8> entries;
    for (pugi::xml_node e = names.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element) {
            entries.append(platform::XmlNode(e).text());
            // createComboBoxHtml turns escapes after the options are in the text. Nothing here
            // does that, so a name that might hold one is left to that way.
            if (entries.last().contains(QLatin1Char('$')))
                return false;
        }
    // No option links anywhere: an option has an id where the actions are as many as the
    // names and one of them is set.
    bool ids = false;
    // Counts elements, not texts, because empty actions keep their place in the column. Three
    // names with three actions of which one is set give ids to all three options; three names with
    // two actions give none.
    if (actions) {
        qsizetype count = 0;
        for (pugi::xml_node e = actions.first_child(); e; e = e.next_sibling())
            count += e.type() == pugi::node_element ? 1 : 0;
        if (count == entries.size())
            for (pugi::xml_node e = actions.first_child(); e && !ids; e = e.next_sibling())
                ids = e.type() == pugi::node_element && !platform::XmlNode(e).text().isEmpty();
    }
    const int bright = entries.isEmpty() ? -1 : intOf(c, QStringLiteral("bright"));
    // The id is escaped only when options will use it.
    const QString h = ids ? escAttr(c.htmlId) : QString();
    options.reserve(1 + 64 * entries.size());
    options += QLatin1Char('\r');
    for (qsizetype j = 0; j < entries.size(); ++j)
        appendOption(options, h, ids, int(j), entries[j], nullptr, bright);
    return true;
}

QString Create2Renderer::createListBoxHtml(const Comp& c, const QString& t, const QString& kind, const QString& style)
{
    // A list box takes the same options, selection and fills as a combo box; the difference lies
    // in the template passed in.
    return createComboBoxHtml(c, t, kind, style);
}

QString Create2Renderer::createMuiAccordionHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    QString list;
    const QStringList items = bs2::entries(c.node.findChild(QStringLiteral("list")));
    for (int i = 0; i < items.size(); ++i) {
        // Field 1 of the entry is the title. The content comes from a part numbered from 1, so the
        // first item opens "_sheet1".
        const QString title = F::escapeTags(F::nthField(items[i], QLatin1Char('|'), 1));
        // The whole list is written with its tabs and breaks already in place, which is why it is
        // set into the template without a further indent.
        list += QStringLiteral("\r\t<li class=\"mui-table-view-cell mui-collapse\">\r\t\t<a class=\"mui-navigate-right\" href=\"#\">") + title +
                QStringLiteral("</a>\r\t\t<div class=\"mui-collapse-content\">\r") +
                bs2::indent(sheetChildren(c.name + QStringLiteral("_sheet") + QString::number(i + 1)), 3) +
                QStringLiteral("\r\t\t</div>\r\t</li>");
    }
    QString out = t;
    replaceAll(out, u"$liCardList$", list);
    return out;
}

QString Create2Renderer::createBootstrapAccordionHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    // Kept as text and compared with the item's index from 0. An empty or unknown value matches no
    // item, and all of them then use the closed template.
    const QString bright = c.get(QStringLiteral("bright"));
    const QString colour = bs2::accordionColourClass(c.get(QStringLiteral("buttonColor")), styleField(c, QStringLiteral("buttonColorSign")));
    const QStringList items = bs2::entries(c.node.findChild(QStringLiteral("list")));
    QString list;
    for (int i = 0; i < items.size(); ++i) {
        const QString n = QString::number(i + 1);
        // Head and body both receive the two ids, so each can refer to the other. With the id
        // "acc" the second item has "accHeading2" and "accCollapse2".
        const QString headId = h + QStringLiteral("Heading") + n, collapseId = h + QStringLiteral("Collapse") + n;
        QString head = styleField(c, QStringLiteral("tabListHead"));
        replaceAll(head, u"$headListId$", headId);
        replaceAll(head, u"$tabListId$", collapseId);
        replaceAll(head, u"$tabContent$", bs2::indent(F::escapeTags(F::nthField(items[i], QLatin1Char('|'), 1)), 3, u"\r"));
        // The selection counts from 0 and the sheet names from 1: with bright "0" the content of
        // "_sheet1" is the open one.
        QString body = styleField(c, QString::number(i) == bright ? QStringLiteral("tabListContentActive") : QStringLiteral("tabListContent"));
        replaceAll(body, u"$headListId$", headId);
        replaceAll(body, u"$tabListId$", collapseId);
        replaceAll(body, u"$tabBody$", bs2::indent(sheetChildren(c.name + QStringLiteral("_sheet") + n), 2, u"\r"));
        QString panel = styleField(c, QStringLiteral("tablist"));
        replaceAll(panel, u"$buttoncolor$", escAttr(colour));
        replaceAll(panel, u"$tabListHead$", bs2::indent(head, 1, u"\r"));
        replaceAll(panel, u"$tabListContent$", bs2::indent(body, 1, u"\r"));
        list += QStringLiteral("\r") + panel;
    }
    // One pass over the finished list covers the head, body and panel templates of all items. It
    // has to come after the loop, as the panels are not complete before.
    replaceAll(list, u"$id$", h);
    QString out = t;
    replaceAll(out, u"$childAll$", bs2::indent(list, 1));
    return out;
}

QString Create2Renderer::createPathNavigationHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const ItemLists items(c);
    QString list;
    for (int i = 0; i < items.names.size(); ++i) {
        const QString caption = F::escapeTags(F::nthField(items.names[i], QLatin1Char('|'), 1));
        QString href = link(items.links.value(i)), tgt = target(items.targets.value(i));
        const QString attrs = itemAttributes(href, tgt, items.actions.value(i));
        // The last entry is the current page: it gets the active class and plain text, and its
        // link, target and action are not written. A list with one entry therefore has no link.
        if (i == items.names.size() - 1)
            list += QStringLiteral("\r\t<li class=\"active\">") + caption + QStringLiteral("</li>");
        else
            list += QStringLiteral("\r\t<li><a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"') + attrs +
                    QLatin1Char('>') + caption + QStringLiteral("</a></li>");
    }
    QString out = t;
    replaceAll(out, u"$option$", list);
    return out;
}

QString Create2Renderer::createPagingHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const ItemLists items(c);
    const QString bright = c.get(QStringLiteral("bright"));
    // The previous and next arrows frame the numbered links and are written even for an empty
    // list. Both point to "#".
    QString list = QStringLiteral("\r\t<li>\r\t\t<a href=\"#\" aria-label=\"Previous\">\r\t\t\t<span aria-hidden=\"true\">&laquo;</span>\r\t\t</a>\r\t</li>");
    for (int i = 0; i < items.names.size(); ++i) {
        const QString caption = F::escapeTags(F::nthField(items.names[i], QLatin1Char('|'), 1));
        QString href = link(items.links.value(i)), tgt = target(items.targets.value(i));
        const QString attrs = itemAttributes(href, tgt, items.actions.value(i));
        // The selected page is found by comparing the index from 0 as text. It keeps its link and
        // action and differs from the others in the active class alone.
        list += (QString::number(i) == bright ? QStringLiteral("\r\t<li class=\"active\"><a href=\"") : QStringLiteral("\r\t<li><a href=\"")) +
                escAttr(href) + QStringLiteral("\" target=\"") + escAttr(tgt) + QLatin1Char('"') + attrs + QLatin1Char('>') + caption +
                QStringLiteral("</a></li>");
    }
    list += QStringLiteral("\r\t<li>\r\t\t<a href=\"#\" aria-label=\"Next\">\r\t\t\t<span aria-hidden=\"true\">&raquo;</span>\r\t\t</a>\r\t</li>");
    QString out = t;
    replaceAll(out, u"$option$", bs2::indent(list, 1));
    return out;
}

QString Create2Renderer::createMuiTurnsHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QStringList items = bs2::entries(c.node.findChild(QStringLiteral("list")));
    // -1 for an empty list, so no slide is active.
    const int bright = items.isEmpty() ? -1 : intOf(c, QStringLiteral("bright"));
    // Stays "1" when no slide matches `bright`, so the template's number has a value in that case
    // too. Otherwise it is the matching index plus 1.
    QString activeNumber = QStringLiteral("1"), body, indicators, first, last;
    // MUI's looping slider expects an extra slide before the first and after the last one. These
    // are written as empty elements.
    const QString duplicate = QStringLiteral("\r\t\t<div class=\"mui-slider-item mui-slider-item-duplicate\">\r\t\t</div>");
    for (int i = 0; i < items.size(); ++i) {
        const bool active = i == bright;
        const QString slide = sheetChildren(c.name + QStringLiteral("_sheet") + QString::number(i + 1)) +
                              QStringLiteral("<p class=\"mui-slider-title\">") + F::escapeTags(F::nthField(items[i], QLatin1Char('|'), 1)) +
                              QStringLiteral("</p>");
        body += QStringLiteral("\r\t\t") +
                (active ? QStringLiteral("<div class=\"mui-slider-item mui-active\">") : QStringLiteral("<div class=\"mui-slider-item\">")) +
                bs2::indent(slide, 3, u"\r") + QStringLiteral("\r\t\t</div>");
        indicators += QStringLiteral("\r\t\t") + (active ? QStringLiteral("<div class=\"mui-indicator mui-active\"></div>")
                                                         : QStringLiteral("<div class=\"mui-indicator\"></div>"));
        if (active)
            activeNumber = QString::number(i + 1);
        // Set by position, so an empty list gets no extra slides and a single slide gets both.
        if (i == 0)
            first = duplicate;
        if (i == items.size() - 1)
            last = duplicate;
    }
    QString out = t;
    replaceAll(out, u"$turnsBright$", activeNumber);
    replaceAll(out, u"$turnsNum$", QString::number(items.size()));
    // The names tell which end of the list they stand for, not where they go: the copy for the
    // last slide leads and the one for the first slide closes.
    replaceAll(out, u"$sliderBody$", last + body + first);
    replaceAll(out, u"$sliderList$", indicators);
    return out;
}

QString Create2Renderer::createBootstrapTurnsHtml(const Comp& c, const QString& t, const QString&, const QString&)
{
    const QStringList items = bs2::entries(c.node.findChild(QStringLiteral("list")));
    // The index from 0 selects the slide. For a list that is not empty, a value outside its range
    // leaves all slides and indicators without the active class.
    const int bright = items.isEmpty() ? -1 : intOf(c, QStringLiteral("bright"));
    QString body, indicators;
    for (int i = 0; i < items.size(); ++i) {
        const bool active = i == bright;
        // Slide content comes from "_sheet" parts counted from 1, while the indicators below count
        // from 0, as Bootstrap's data-slide-to does: the first slide reads "_sheet1" and its
        // indicator says 0.
        body += QStringLiteral("\r") + (active ? QStringLiteral("<div class=\"item active\">") : QStringLiteral("<div class=\"item\">")) +
                bs2::indent(sheetChildren(c.name + QStringLiteral("_sheet") + QString::number(i + 1)), 1, u"\r") +
                QStringLiteral("\r</div>");
        // The indicator finds its carousel through the component's id, so the template's root
        // element has to carry the same id. Slide and indicator use the same `active` test and so
        // mark the same item.
        indicators += QStringLiteral("\r<li data-target=\"#") + escAttr(c.htmlId) + QStringLiteral("\" data-slide-to=\"") + QString::number(i) +
                      (active ? QStringLiteral("\" class=\"active\"></li>") : QStringLiteral("\"></li>"));
    }
    QString out = t;
    replaceAll(out, u"$sliderBody$", bs2::indent(body, 2));
    replaceAll(out, u"$sliderList$", bs2::indent(indicators, 2));
    return out;
}
