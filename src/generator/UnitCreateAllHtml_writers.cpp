/*
 * Writes the HTML of menus, tables, lists, picture grids, select boxes, image maps and the
 * containers that hold other components. Most writers take a component and its style's template,
 * build a fragment from the stored nodes and put it at a "$...$" mark of a copy of the template.
 * Nested components are fetched by part name, made from the owner's name and an ending such as
 * "_cell_1", "_sheet1" or "_panel", so these endings have to agree with the names stored in the
 * page. Stored captions are escaped here before they join the markup. The tree lookup used by the
 * menus also feeds the tree nodes of the page script.
 */
#include "generator/UnitCreateAllHtml.h"
#include "components/partcap.h"
#include "generator/sitegen_links.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "utilities/UnitFunction.h"

using namespace sitegen;
using platform::XmlNode;
using F = TFormFunction;

namespace {
// A null parent or a missing child gives an empty list, so callers can loop without testing first.
// The order of the nodes is kept, since positions link the lists of one component.
QStringList listTexts(const XmlNode& parent, const QString& name)
{
    QStringList out;
    const XmlNode l = parent.isNull() ? XmlNode() : parent.findChild(name);
    if (!l.isNull())
        for (const XmlNode& n : l.children())
            out << n.text();
    return out;
}

// A list component's items by position: captions, links and link targets.
struct ListItems {
    // Reads three separate lists of the same node and joins nothing. An item is the set of entries
    // that share a position.
    explicit ListItems(const Comp& c)
    {
        const XmlNode list = c.node.findChild(QStringLiteral("list"));
        names = listTexts(list, QStringLiteral("name"));
        links = listTexts(list, QStringLiteral("linkId"));
        targets = listTexts(list, QStringLiteral("targetId"));
    }
    // The caption of item i: the first "|" field of its text, as markup text.
    QString caption(int i) const { return F::nthField(F::escapeTags(names[i]), QLatin1Char('|'), 1); }
    // The names decide how many items there are. The other two lists may be shorter, so writers
    // read them with value(i), which gives an empty string past the end.
    QStringList names, links, targets;
};
} // namespace

// ---- item trees ----

QList<XmlNode> TFormCreateAllHtml::treeLevel(const Comp& c, const QString& parentId, int level, QSet<QString>& expanded)
{
    // The set holds the parent ids handed out so far in one tree. A second request for the same id
    // gets an empty list, so a cycle or a repeated id cannot make the output grow without end.
    // Callers start each tree with an empty set.
    if (expanded.contains(parentId))
        return {};
    const auto& byParent = page.treeItems(c);
    // An id without children and a level refused by nestingAllowed both end in an empty list, and
    // neither is entered in the set.
    const auto it = byParent.constFind(parentId);
    if (it == byParent.cend() || !nestingAllowed(c, level, true))
        return {};
    expanded.insert(parentId);
    return *it;
}

// ---- menus ----

QString TFormCreateAllHtml::menuItemClass(const Comp& c, const QString& id, int n, int p, const QString& active,
                                          const QString& bright)
{
    // Position p counts from 1 and n is the number of items on the level. A single item does not
    // get "last", because p must be greater than 1.
    QStringList words;
    if (p > 1 && p == n)
        words << QStringLiteral("last");
    if (page.treeItems(c).contains(id))
        words << QStringLiteral("has-sub");
    // The stored bright value counts from 0, so "2" marks the item with p equal to 3. Submenus
    // pass empty text for both arguments and thus cannot get this class.
    if (!bright.isEmpty() && active == QLatin1String("li")) {
        bool ok = false;
        const int b = bright.toInt(&ok);
        if (ok && p == b + 1)
            words << QStringLiteral("active");
    }
    // The leading space belongs to the result, so callers can put it straight after the tag name,
    // and an item without classes leaves no gap.
    return words.isEmpty() ? QString() : QStringLiteral(" class=\"") + words.join(QLatin1Char(' ')) + QLatin1Char('"');
}

// Resets both results before the lookup, so nothing is carried over from the item before. A target
// of "_self" is not written, since browsers use it by default.
void TFormCreateAllHtml::menuItemLink(const Comp& c, const QString& id, QString& href, QString& targetAttr)
{
    QString link, target;
    href.clear();
    targetAttr.clear();
    if (page.treeLinks(c).find(id, link, target)) {
        href = resolveLink(link, QStringLiteral("herf"));
        const QString t = resolveTarget(target);
        if (t != QLatin1String("_self"))
            targetAttr = QStringLiteral(" target=\"") + escAttr(t) + QLatin1Char('"');
    }
    // Covers an item without a stored link as well as a link that resolves to blank text. The
    // anchor keeps an href in both cases.
    if (href.trimmed().isEmpty())
        href = QStringLiteral("#");
}

// Appends to out and returns whether it wrote a list. The caller needs the answer, because the
// closing li tag is indented on its own line after a submenu but follows the link directly without
// one. Names are escaped, and each child calls the method again one level deeper.
bool TFormCreateAllHtml::createSubMenuHtml(QString& out, const Comp& c, const QString& parentId, int level, int maxLevel,
                                           QSet<QString>& expanded)
{
    // Tested before treeLevel is called, so an id beyond the allowed depth is not marked as handed
    // out.
    if (maxLevel < level)
        return false;
    const QList<XmlNode> children = treeLevel(c, parentId, level, expanded);
    if (children.isEmpty())
        return false;
    // The list is indented by 2 * level - 1 tabs and its items by 2 * level: at level 2 that is
    // three and four tabs, one step inside the top-level items.
    out += CR + tabs(2 * level - 1) + QStringLiteral("<ul>") + CR;
    for (int p = 1; p <= children.size(); ++p) {
        const XmlNode& m = children[p - 1];
        const QString id = childText(m, QStringLiteral("id"));
        const QString cls = menuItemClass(c, id, int(children.size()), p, QString(), QString());
        QString href, targetAttr;
        menuItemLink(c, id, href, targetAttr);
        out += tabs(2 * level) + QStringLiteral("<li") + cls + QStringLiteral("><a href=\"") + escAttr(href) + QLatin1Char('"') + targetAttr +
               QStringLiteral("><span>") + F::escapeTags(childText(m, QStringLiteral("name"))) + QStringLiteral("</span></a>");
        if (createSubMenuHtml(out, c, id, level + 1, maxLevel, expanded))
            out += tabs(2 * level);
        out += QStringLiteral("</li>") + CR;
    }
    out += tabs(2 * level - 1) + QStringLiteral("</ul>") + CR;
    return true;
}

// Writes the top level itself and leaves deeper ones to createSubMenuHtml. The style supplies the
// greatest depth, whether items with children get an arrow, and whether the active class sits on
// the "li" or on the "a" tag.
QString TFormCreateAllHtml::createMenuHtml(const Comp& c, const QString& text, const QString& style, const QString& kind)
{
    const QString maxText = getStyleField(kind, style, QStringLiteral("maxlevel"));
    const QString arrow = getStyleField(kind, style, QStringLiteral("hasMenuArrow"));
    const QString active = getStyleField(kind, style, QStringLiteral("active"));
    const QString title = c.get(QStringLiteral("text"));
    const QString bright = c.get(QStringLiteral("bright"));
    QString m = QStringLiteral("\t<ul>\r");
    if (!title.trimmed().isEmpty())
        m += QStringLiteral("\t\t<li class=\"Menutitle\"><a href=\"#\"><span>") + F::escapeTags(title) + QStringLiteral("</span></a></li>\r");
    QSet<QString> expanded;
    // The top items are those stored under the parent id "0". The same set goes to every submenu
    // call, so it covers the whole menu.
    const QList<XmlNode> top = treeLevel(c, QStringLiteral("0"), 1, expanded);
    int maxLevel = 1;
    if (!top.isEmpty()) {
        bool ok = false;
        maxLevel = maxText.trimmed().toInt(&ok);
        if (!ok)
            maxLevel = 1; // a style without a usable depth writes the top level only
    }
    // Checked once before the items are written, and just for styles that mark an active item. A
    // bright value that is not a number ends the run with page, component and value.
    int brightValue = -1;
    if (!bright.isEmpty() && (active == QLatin1String("a") || active == QLatin1String("li"))) {
        bool ok = false;
        brightValue = bright.toInt(&ok);
        if (!ok)
            throw GenerateError(currentPageName + QStringLiteral(", ") + c.name + QStringLiteral(", bright: \"") + bright + QLatin1Char('"'));
    }
    for (int p = 1; p <= top.size(); ++p) {
        const XmlNode& i = top[p - 1];
        const QString id = childText(i, QStringLiteral("id"));
        const QString cls = menuItemClass(c, id, int(top.size()), p, active, bright);
        // For styles that mark the link. Styles that mark the list item get their class from
        // menuItemClass instead, so an item does not receive both.
        const QString a = !bright.isEmpty() && active == QLatin1String("a") && p == brightValue + 1 ? QStringLiteral(" class=\"active\"")
                                                                                                     : QString();
        QString href, targetAttr;
        menuItemLink(c, id, href, targetAttr);
        // The arrow is drawn for an item that has stored children, even if the depth limit then
        // keeps the submenu from being written.
        const QString r = arrow == QLatin1String("true") && page.treeItems(c).contains(id) ? QStringLiteral("<div class=\"menu_arrow\"></div>")
                                                                                            : QString();
        m += QStringLiteral("\t\t<li") + cls + QStringLiteral("><a href=\"") + escAttr(href) + QLatin1Char('"') + targetAttr + a +
             QStringLiteral("><span>") + F::escapeTags(childText(i, QStringLiteral("name"))) + QStringLiteral("</span>") + r +
             QStringLiteral("</a>");
        if (createSubMenuHtml(m, c, id, 2, maxLevel, expanded))
            m += QStringLiteral("\t\t");
        m += QStringLiteral("</li>\r");
    }
    m += QStringLiteral("\t</ul>\r");
    QString t = text;
    replaceAll(t, u"$menuContent$", CR + m);
    return t;
}

// ---- tables ----

QString TFormCreateAllHtml::createTableHtml(const Comp& c, const QString& text, const QString& style, const QString& kind)
{
    // Placed components by cell: "<table>_cell_<row>_<col>".
    QHash<QString, QList<const Comp*>> placed;
    // Splits a parent name such as "Page1_Table2_cell_3_1": the first two fields are the table's
    // name, the fourth and fifth its row and column, giving the key "3_1". The table's own name
    // must therefore contain exactly one underscore. The hash keeps pointers into page.comps,
    // which must not change while this method runs.
    for (const Comp& x : page.comps) {
        const QStringList f = x.pareant.split(QLatin1Char('_'));
        if (f.size() >= 5 && f[0] + QLatin1Char('_') + f[1] == c.name)
            placed[f[3] + QLatin1Char('_') + f[4]].append(&x);
    }
    // Both counts are read before any grid is allocated, because the vectors below take their size
    // from them.
    const int rows = intOf(c, QStringLiteral("rowCount"));
    const int cols = intOf(c, QStringLiteral("colCount"));
    const XmlNode table = c.node.findChild(QStringLiteral("table"));
    const QList<XmlNode> stored = table.isNull() ? QList<XmlNode>() : table.children();
    // The designer builds no table past its cap of cells (it refuses one), and its grid here
    // would take rows x columns of memory.
    if (!partcap::fits(rows, cols))
        throw GenerateError(currentPageName + QStringLiteral(", ") + c.name + QStringLiteral(": rowCount/colCount"));
    // A span that is not an integer, or does not fit one, ends the run with the attribute's name.
    // Zero and negative spans count as 1, so a cell covers at least its own place.
    auto spanOf = [&](const XmlNode& cell, const char* attr) {
        const QString v = cell.attribute(QLatin1String(attr)).trimmed();
        int n = 1;
        if (!F::isInteger(v) || !F::strToInt(v, n))
            throw GenerateError(QStringLiteral("页面 \"") + currentPageName + QStringLiteral("\", 组件 \"") + c.name +
                                QStringLiteral("\", ") + QLatin1String(attr) + QStringLiteral(": \"") + v + QLatin1Char('"'));
        return qMax(1, n);
    };
    // Grid column of each stored cell: the next position no span covers.
    QVector<QVector<int>> flags(rows, QVector<int>(cols, 1));
    // Keeps the grid column for each stored cell, since the two differ once a span is involved.
    // The flags above start at 1 for a cell without size attributes and become 0 where a span
    // covers the place; the second pass adds 1 for a height and 2 for a width.
    QVector<QVector<int>> cellCol(stored.size());
    QVector<QVector<bool>> covered(rows, QVector<bool>(cols, false));
    for (int r = 0; r < rows && r < stored.size(); ++r) {
        int col = 0;
        const QList<XmlNode> cells = stored[r].children();
        for (const XmlNode& cell : cells) {
            // Skips places taken by a span. If the first cell of row 0 has rowspan 2, it covers
            // column 0 of row 1, and the first cell stored for row 1 lands in column 1.
            while (col < cols && covered[r][col])
                ++col;
            // Recorded even when it lies past the last column, so that the positions in cellCol
            // match those of the stored cells.
            cellCol[r].append(col);
            const int rs = spanOf(cell, "rowspan"), cs = spanOf(cell, "colspan");
            // Spans are cut at the edge of the grid, so a span larger than the table does not
            // write outside the vectors.
            for (int i = r; i < qMin(rows, r + rs); ++i)
                for (int j = col; j < qMin(cols, col + cs); ++j)
                    if (i != r || j != col) {
                        // The cell's own place is left out by the test above and keeps its flag of
                        // 1.
                        covered[i][j] = true;
                        flags[i][j] = 0;
                    }
            col += cs;
        }
    }
    // Sizes are written as seldom as possible: each row takes its height from its first cell with
    // rowspan 1, each column its width from the first cell with colspan 1. In a 2 x 2 table
    // without spans the flags become 4 and 3 in the first row, 2 and 1 in the second.
    QVector<bool> widthDone(cols, false);
    for (int r = 0; r < rows && r < stored.size(); ++r) {
        const QList<XmlNode> cells = stored[r].children();
        bool heightDone = false;
        for (int k = 0; k < cells.size() && k < cellCol[r].size(); ++k) {
            const int col = cellCol[r][k];
            // A cell pushed past the last column has no entry in flags and would index outside the
            // row.
            if (col >= cols)
                continue;
            // A cell that spans several rows cannot give the height of this row alone, so the
            // search goes on to the next cell.
            if (!heightDone && spanOf(cells[k], "rowspan") == 1) {
                flags[r][col] += 1;
                heightDone = true;
            }
            // The width is settled once for the whole table, so widthDone lives outside the row
            // loop, while heightDone starts anew with each row.
            if (spanOf(cells[k], "colspan") == 1 && !widthDone[col]) {
                flags[r][col] += 2;
                widthDone[col] = true;
            }
        }
    }
    const QString trclass = getStyleField(kind, style, QStringLiteral("trclass"));
    const QString tdclass = getStyleField(kind, style, QStringLiteral("tdclass"));
    const bool header = getStyleField(kind, style, QStringLiteral("header")) == QLatin1String("true");
    const QString cellTag = header ? QStringLiteral("th") : QStringLiteral("td");
    // Walks through a comma-separated class list whose last field is a mode, not a class. An empty
    // last field repeats the list and "Null" uses it once. "odd,even," gives odd, even, odd and so
    // on, while "first,Null" gives first and then nothing.
    struct ClassList {
        QStringList fields;
        int counter = 1;
        bool repeat() const { return fields.size() > 1 && fields.last().isEmpty(); }
        bool once() const { return fields.size() > 1 && fields.last() == QLatin1String("Null"); }
        bool empty() const { return fields.isEmpty() || (fields.size() == 1 && fields[0].isEmpty()); }
        // The mode field at the end is not handed out, so it is left out of the count.
        int usable() const { return int(fields.size()) - 1; }
        // The class for the next row/cell; advance unless `hold`.
        QString next(bool hold)
        {
            // A list without a mode field gives no class at all. A counter of -1 marks a list that
            // was to be used once and is used up.
            if (empty() || counter < 1 || (!repeat() && !once()))
                return QString();
            const QString cls = fields.value(counter - 1);
            if (!hold) {
                ++counter;
                if (counter > usable())
                    counter = repeat() ? 1 : -1;
            }
            return cls;
        }
    };
    // Lives across the rows, so the classes alternate down the table.
    ClassList rowClasses{trclass.isEmpty() ? QStringList() : trclass.split(QLatin1Char(','))};
    QString out;
    for (int r = 0; r < stored.size() && r < rows; ++r) {
        const bool headerRow = r == 0 && header;
        // The header row does not call next, so the first data row gets the first class of the
        // list.
        const QString rc = headerRow ? QString() : rowClasses.next(false);
        out += QStringLiteral("\t<tr") + (rc.isEmpty() ? QString() : QStringLiteral(" class=\"") + escAttr(rc) + QLatin1Char('"')) +
               QStringLiteral(">\r");
        // Built anew for each row, so the class of a cell depends on its position in that row and
        // not on the rows before.
        ClassList cellClasses{tdclass.isEmpty() ? QStringList() : tdclass.split(QLatin1Char(','))};
        const QList<XmlNode> cells = stored[r].children();
        for (int k = 0; k < cells.size(); ++k) {
            const XmlNode& cell = cells[k];
            const int col = k < cellCol[r].size() ? cellCol[r][k] : k;
            QString content;
            // Keys count from 1, while r and col count from 0. Each component placed in the cell
            // is written in full here, so a table inside a table comes back to this method.
            for (const Comp* x : placed.value(QString::number(r + 1) + QLatin1Char('_') + QString::number(col + 1)))
                content += createComponentHtml(*x);
            const bool hasContent = !content.trimmed().isEmpty();
            const QString width = escAttr(cell.attribute(QStringLiteral("width")));
            const QString height = escAttr(cell.attribute(QStringLiteral("height")));
            QString attrs;
            const QString cs = cell.attribute(QStringLiteral("colspan")), rs = cell.attribute(QStringLiteral("rowspan"));
            // Written whenever the stored text differs from "1". The text is escaped, but not
            // brought to a minimum as in spanOf.
            if (cs != QLatin1String("1"))
                attrs += QStringLiteral(" colspan=\"") + escAttr(cs) + QLatin1Char('"');
            if (rs != QLatin1String("1"))
                attrs += QStringLiteral(" rowspan=\"") + escAttr(rs) + QLatin1Char('"');
            const QString align = cell.attribute(QStringLiteral("align"));
            // The stored alignment applies to the cell's own text. With components inside, the
            // cell is aligned to the top instead and the box below holds them.
            if (align != QLatin1String("left") && !hasContent)
                attrs += QStringLiteral(" align=\"") + escAttr(align) + QLatin1Char('"');
            const QString valign = cell.attribute(QStringLiteral("valign"));
            if (hasContent)
                attrs += QStringLiteral(" valign=\"top\"");
            else if (valign != QLatin1String("center"))
                attrs += QStringLiteral(" valign=\"") + escAttr(valign) + QLatin1Char('"');
            // The components go into an absolutely positioned box of the cell's size. It becomes
            // the reference for positions inside it and does not stretch the cell.
            if (hasContent)
                content = QStringLiteral("<div style=\"position:absolute;width:") + width + QStringLiteral("px;height:") + height +
                          QStringLiteral("px;\">\r") + content + QStringLiteral("</div>");
            content = indentLines(content, 1);
            // Decodes the flag: 2 writes the height, 3 the width and 4 both. The values 0 and 1
            // write no size.
            const int flag = col < cols ? flags[r][col] : 1;
            if (flag == 2)
                attrs += QStringLiteral(" height=\"") + height + QLatin1Char('"');
            else if (flag == 3)
                attrs += QStringLiteral(" width=\"") + width + QLatin1Char('"');
            else if (flag == 4)
                attrs += QStringLiteral(" width=\"") + width + QStringLiteral("\" height=\"") + height + QLatin1Char('"');
            // The header tag is used in the first row alone; later rows are plain data cells even
            // in a style with a header.
            const QString tag = r == 0 ? cellTag : QStringLiteral("td");
            // Taken for header cells too, though the class is not written there.
            const QString cc = cellClasses.next(false);
            out += QStringLiteral("\t\t<") + tag + attrs +
                   (cc.isEmpty() || headerRow ? QString() : QStringLiteral(" class=\"") + escAttr(cc) + QLatin1Char('"')) +
                   QLatin1Char('>');
            QString cellText = F::escapeTags(cell.text());
            // Line breaks are replaced after the escaping, otherwise the br tag itself would be
            // escaped. An empty data cell gets a non-breaking space, so that the browser still
            // draws it with its border.
            if (r > 0) {
                cellText.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                if (cellText.trimmed().isEmpty() && !hasContent)
                    cellText = QStringLiteral("&nbsp;");
            }
            out += cellText;
            out += (hasContent ? CR + content : QString()) + QStringLiteral("</") + tag + QStringLiteral(">\r");
        }
        out += QStringLiteral("\t</tr>\r");
    }
    QString t = text;
    // The border mark is filled before the content goes in, so the same characters inside a cell's
    // text are not replaced.
    replaceAll(t, u"$boderLine$", escAttr(c.get(QStringLiteral("boderLine"))));
    replaceAll(t, u"$tablecontent$", CR + out);
    return t;
}

// ---- lists ----

QString TFormCreateAllHtml::createTextListHtml(const Comp& c, const QString& text, const QString& style, const QString& kind)
{
    const QString bulletMode = getStyleField(kind, style, QStringLiteral("bullet"));
    // Names the spans of one item, parted by semicolons and in the order they are to appear. Empty
    // parts are dropped, so a style without this field gives an empty list.
    const QStringList spans = getStyleField(kind, style, QStringLiteral("span")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const ListItems items(c);
    QString l = QStringLiteral("\t<ul>\r");
    for (int i = 0; i < items.names.size(); ++i) {
        // Escaped once as a whole, before it is split, so both fields below are ready to be used
        // as markup.
        const QString whole = F::escapeTags(items.names[i]);
        const QString caption = F::nthField(whole, QLatin1Char('|'), 1);
        const QString second = F::nthField(whole, QLatin1Char('|'), 2);
        const QString linked = linkedItem(caption, items.links.value(i), items.targets.value(i));
        l += QStringLiteral("\t\t<li>");
        // Without spans the item holds just its linked caption, and the second field is not shown.
        if (spans.isEmpty()) {
            l += linked;
        } else {
            // For the item text "News|12", ListTitle holds the linked caption News and ListCl
            // holds 12. A name not listed here writes nothing.
            for (const QString& s : spans) {
                const QString cls = s.trimmed();
                // The number counts from 1 and takes its form from the component's own bullet
                // element. A mode other than "order" leaves a blank span, which a style can fill
                // with a picture.
                if (cls == QLatin1String("ListNum") || cls == QLatin1String("ListIco"))
                    l += QStringLiteral("<span class=\"") + cls + QStringLiteral("\">") +
                         (bulletMode == QLatin1String("order") ? F::numberingPrefix(i + 1, c.get(QStringLiteral("bullet"))) : QStringLiteral("&nbsp;")) +
                         QStringLiteral("</span>");
                else if (cls == QLatin1String("ListCl"))
                    l += QStringLiteral("<span class=\"ListCl\">") + second + QStringLiteral("</span>");
                else if (cls == QLatin1String("ListTitle"))
                    l += QStringLiteral("<span class=\"ListTitle\">") + linked + QStringLiteral("</span>");
            }
        }
        l += QStringLiteral("</li>\r");
    }
    l += QStringLiteral("\t</ul>\r");
    QString t = text;
    replaceAll(t, u"$list$", CR + l);
    return t;
}

// The text is inserted as markup and must already be escaped; address and target are escaped here.
// An address of "#" means that there is no link, and the text comes back without an anchor.
QString TFormCreateAllHtml::linkedText(const QString& text, const QString& href, const QString& target)
{
    if (href.trimmed() == QLatin1String("#"))
        return text;
    return QStringLiteral("<a href=\"") + escAttr(href) + QStringLiteral("\" target=\"") + escAttr(target) + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

// Resolves the stored link and target first, then leaves the choice between link and plain text to
// linkedText. Callers pass a caption that is already escaped.
QString TFormCreateAllHtml::linkedItem(const QString& caption, const QString& link, const QString& target)
{
    return linkedText(caption, resolveLink(link, QStringLiteral("herf")), resolveTarget(target));
}

// The path as the canvas writes it: the items' captions joined by " / ".
QString TFormCreateAllHtml::createPathNavigationHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    // The number of names sets the length of the path. An item for which no link is stored passes
    // an empty one on to linkedItem.
    const ListItems items(c);
    QString l;
    for (int i = 0; i < items.names.size(); ++i)
        l += (i ? QStringLiteral(" / ") : QString()) + linkedItem(items.caption(i), items.links.value(i), items.targets.value(i));
    QString t = text;
    replaceAll(t, u"$list$", l);
    return t;
}

// The pager as the canvas draws it: "<<", a square per item (the chosen one marked), ">>".
QString TFormCreateAllHtml::createPagingHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const ListItems items(c);
    // Compared as text with the position counted from 0, so "2" marks the third item. A value that
    // matches no position marks none, and unlike in createMenuHtml it raises no error.
    const QString bright = c.get(QStringLiteral("bright"));
    QString l = QStringLiteral("<span>&lt;&lt;</span>");
    for (int i = 0; i < items.names.size(); ++i)
        l += (QString::number(i) == bright ? QStringLiteral("<span class=\"tv_paging_active\">") : QStringLiteral("<span>")) +
             linkedItem(items.caption(i), items.links.value(i), items.targets.value(i)) + QStringLiteral("</span>");
    l += QStringLiteral("<span>&gt;&gt;</span>");
    QString t = text;
    replaceAll(t, u"$list$", l);
    return t;
}

// ---- lists and picture grids ----

namespace {
// Sizes below zero become 0, as a small component can have less room than its margins need. The
// position is taken as given.
QString box(int left, int top, int width, int height)
{
    return QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px").arg(left).arg(top).arg(qMax(0, width)).arg(qMax(0, height));
}

// The rows of a list or picture grid as the page shows them: `count` rows sharing the
// component's height with a 1-px line between two and a 1-px margin, then the rows the page
// document keeps ("tr" with its "height") stacked from the top at their own heights.
struct StackedRows {
    // Both vectors count from 0, while row() and the loops that use them count from 1. The count
    // has to be zero or more; the callers get it from gridCount.
    QVector<int> tops, heights;
    QList<XmlNode> stored;
    StackedRows(const Comp& c, int count, int height)
        : tops(count), heights(count)
    {
        const XmlNode table = c.node.findChild(QStringLiteral("table"));
        stored = table.isNull() ? QList<XmlNode>() : table.children();
        // Leaves before the division by count. The stored rows are kept, but there are no
        // positions to go with them.
        if (count <= 0)
            return;
        // Takes off two margins and the lines between the rows, then divides. With height 102 and
        // 3 rows, 98 / 3 is rounded to 33 and the rows start at 1, 35 and 69. The last row takes
        // what is left, 102 - 1 - 69 = 32, so the rounding does not show at the lower edge.
        const int h = platform::roundHalfEven(double(height - 2 - (count - 1)) / count);
        for (int r = 1; r <= count; ++r) {
            tops[r - 1] = r + (r - 1) * h;
            heights[r - 1] = r == count ? height - 1 - tops[r - 1] : h;
        }
        // Stored rows replace the even ones from the top. Stored heights of 20 and 30 start at 1
        // and 22, the added pixel being the line between them. Rows beyond the stored ones keep
        // their even position.
        int y = 1;
        for (int i = 1; i <= stored.size() && i <= count; ++i) {
            int kept = 0;
            tops[i - 1] = y;
            // Text that is no number, like a negative height, gives a row of height 0. The row
            // stays in the list, so the numbering of the cells is not shifted.
            heights[i - 1] = F::strToInt(stored[i - 1].attribute(QStringLiteral("height")).trimmed(), kept) ? qMax(0, kept) : 0;
            y += heights[i - 1] + 1;
        }
    }
    // Takes a row number from 1. A row past the stored ones gives a null node, which the caller
    // has to test before it reads attributes.
    XmlNode row(int r) const { return r <= stored.size() ? stored[r - 1] : XmlNode(); }
};
} // namespace

// Limits a count before it sizes a vector or a loop. A value below 0 or above 10000 ends the run
// with page, component and element.
int TFormCreateAllHtml::gridCount(const Comp& c, const QString& element)
{
    const int n = intOf(c, element);
    if (n < 0 || n > 10000)
        throw GenerateError(currentPageName + QStringLiteral(", ") + c.name + QStringLiteral(": ") + element);
    return n;
}

// Returns nothing at all for an empty part, so that an empty cell has no line breaks between its
// tags.
QString TFormCreateAllHtml::cellContent(const QString& part, int indent)
{
    const QString content = partContent(part);
    return content.isEmpty() ? QString() : CR + indentLines(content, indent) + QStringLiteral("\t");
}

// A list as the canvas draws it: its rows one below the other with a line between two, each
// holding its components, in a body below a title bar when the row has a title, and the
// navigation arrow right of every row when the list shows them.
QString TFormCreateAllHtml::createListRowsHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const int width = intOf(c, QStringLiteral("width"));
    const int rowCount = gridCount(c, QStringLiteral("rowCount"));
    // A count beyond the cap of parts gives a list without rows. This differs from
    // createTableHtml, which ends the run in that case.
    const int count = partcap::fits(rowCount) ? rowCount : 0;
    const bool arrows = c.get(QStringLiteral("navigateAarrow")) == QLatin1String("0");
    const StackedRows rows(c, count, intOf(c, QStringLiteral("height")));
    QString out;
    for (int i = 1; i <= count; ++i) {
        const XmlNode tr = rows.row(i);
        const int top = rows.tops[i - 1], height = rows.heights[i - 1];
        const QString background = tr.isNull() ? QString() : tr.attribute(QStringLiteral("background")).trimmed();
        // A row without a stored node has no title. Otherwise the exact text "noTitle" is needed
        // to leave the title bar out.
        const QString title = tr.isNull() ? QStringLiteral("noTitle") : tr.attribute(QStringLiteral("rowTitle"));
        const QString cell = c.name + QStringLiteral("_cell_") + QString::number(i);
        // The width loses 2 for the margins and 28 more when arrows are shown: a list 300 wide has
        // rows of 298 or 270.
        out += QStringLiteral("\r\t<div class=\"tv_listrow\" style=\"") + box(1, top, width - 2 - (arrows ? 28 : 0), height) +
               (background.isEmpty() ? QString() : QStringLiteral(";background-color:") + escAttr(background)) + QStringLiteral("\">");
        // With a title the row gets a bar and a body, and the body shows the components stored
        // under the cell's "_panel" name.
        if (title != QLatin1String("noTitle")) {
            out += QStringLiteral("<div class=\"tv_listtitle\">") + F::escapeTags(title) + QStringLiteral("<span class=\"tv_listdown\"></span></div>") +
                   QStringLiteral("<div class=\"tv_listbody\">") + cellContent(cell + QStringLiteral("_panel"), 2) + QStringLiteral("</div>");
        }
        // Components placed on the cell itself are written whether or not there is a title.
        out += cellContent(cell, 2) + QStringLiteral("</div>");
        // The arrow stands in the strip the row left free. In a list 300 wide it starts at 276,
        // past the row's end at 271. It is centred for a height of 16: a row at 34 with height 32
        // puts it at 42.
        if (arrows)
            out += QStringLiteral("\r\t<span class=\"tv_listarrow\" style=\"left:%1px;top:%2px\"></span>").arg(width - 24).arg(top + (height - 16) / 2);
        // The line takes the pixel that StackedRows leaves between two rows, so there is none
        // after the last.
        if (i < count)
            out += QStringLiteral("\r\t<div class=\"tv_listline\" style=\"") + box(1, top + height, width - 2, 1) + QStringLiteral("\"></div>");
    }
    QString t = text;
    replaceAll(t, u"$children$", out + CR);
    return t;
}

// A picture grid as the canvas lays it out: equal columns across its width, rows as the list
// has them, lines between them, and in every cell the components placed there.
QString TFormCreateAllHtml::createListTableCellsHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const int width = intOf(c, QStringLiteral("width"));
    const int height = intOf(c, QStringLiteral("height"));
    const int rowCount = gridCount(c, QStringLiteral("rowCount"));
    const int colCount = gridCount(c, QStringLiteral("colCount"));
    // A grid past the designer's cap of parts shows no cells there, and none here.
    const StackedRows rows(c, partcap::fits(rowCount, colCount) && colCount ? rowCount : 0, height);
    // Whole-number division, guarded against zero columns. With width 301 and 3 columns the step
    // is 100: cells start at 1, 101 and 201 and are 99 wide, and the lines stand at 100 and 200.
    const int step = colCount ? width / colCount : 0;
    const QString background = c.get(QStringLiteral("backgroundColor")).trimmed();
    const QString ground = background.isEmpty() ? QString() : QStringLiteral(";background-color:") + escAttr(background);
    QString out;
    // Runs over the rows that were really laid out and not over rowCount. The vector is empty for
    // a grid past the cap, so no cells are written then.
    for (int r = 1; r <= rows.tops.size(); ++r)
        for (int col = 1; col <= colCount; ++col)
            out += QStringLiteral("\r\t<div class=\"tv_listcell\" style=\"") + box(1 + (col - 1) * step, rows.tops[r - 1], step - 1, rows.heights[r - 1]) +
                   ground + QStringLiteral("\">") +
                   cellContent(c.name + QStringLiteral("_cell_") + QString::number(r) + QLatin1Char('_') + QString::number(col), 2) + QStringLiteral("</div>");
    // Column lines run the full height inside the margin. The test on tops keeps them out of a
    // grid that shows no rows.
    for (int col = 1; col < colCount && !rows.tops.isEmpty(); ++col)
        out += QStringLiteral("\r\t<div class=\"tv_listcellline\" style=\"") + box(col * step, 1, 1, height - 2) + QStringLiteral("\"></div>");
    // Uses the real height of each row, so the lines follow rows of different stored heights.
    for (int r = 1; r < rows.tops.size(); ++r)
        out += QStringLiteral("\r\t<div class=\"tv_listcellline\" style=\"") + box(1, rows.tops[r - 1] + rows.heights[r - 1], width - 2, 1) +
               QStringLiteral("\"></div>");
    QString t = text;
    replaceAll(t, u"$children$", out + CR);
    return t;
}

// Serves both the list box and the drop-down box. If an item has a link, a hidden second select
// box with the links and a small script are added after the template text.
QString TFormCreateAllHtml::createSelectHtml(const Comp& c, const QString& text, bool listBox)
{
    const QString h = escAttr(c.htmlId);
    // Turns the pixel height into a number of visible lines, 7 for every 120 pixels: a height of
    // 100 gives 5.83 and is rounded to 6. A drop-down box shows one line.
    const QString size = listBox ? QString::number(platform::roundHalfEven(double(intOf(c, QStringLiteral("height"))) * 7 / 120))
                                 : QStringLiteral("1");
    const ListItems items(c);
    // One item with a link is enough to switch the whole box to the linked form.
    bool linked = false;
    for (const QString& l : items.links)
        linked = linked || !l.isEmpty();
    // Read only when there are items, so an empty box does not fail on its start index. The -1
    // matches no item.
    int bright = -1;
    if (!items.names.isEmpty())
        bright = intOf(c, QStringLiteral("bright"), true);
    QString s = QStringLiteral("\t<select name=\"") + h + QStringLiteral("_select\" size=\"") + size + QStringLiteral("\" id=\"") + h +
                QStringLiteral("_select");
    // The piece above ends inside the id attribute, and both variants begin with the quote that
    // closes it. The "$event$" mark is passed on and not filled here.
    s += linked ? QStringLiteral("\" style=\"width:inherit\" onchange=\"") + h + QStringLiteral("_select_change()\"$event$>")
                : QStringLiteral("\" style=\"width:inherit\"$event$>");
    s += CR;
    for (int n = 0; n < items.names.size(); ++n) {
        // An item text of "Red|r" shows Red and submits r. Here the text is split first and each
        // field is escaped for its own place, one as content and one as an attribute.
        const QString caption = F::escapeTags(F::nthField(items.names[n], QLatin1Char('|'), 1));
        const QString value = F::nthField(items.names[n], QLatin1Char('|'), 2);
        // The ids of the options count from 0 in a list box and from 1 in a drop-down box. The
        // selected item is found by its position from 0 in both.
        s += QStringLiteral("\t\t<option value=\"") + escAttr(value) + QLatin1Char('"') +
             (n == bright ? QStringLiteral(" selected=\"selected\"") : QString()) + QStringLiteral(" id=\"") + h +
             QStringLiteral("_option") + QString::number(listBox ? n : n + 1) + QStringLiteral("\">") + caption + QStringLiteral("</option>\r");
    }
    s += QStringLiteral("\t</select>\r");
    QString t = text;
    replaceAll(t, u"$option$", CR + s);
    if (linked) {
        // The hidden box keeps one option per item, with the link as its value and the target as
        // its text.
        t += CR + QStringLiteral("<select name=\"") + h + QStringLiteral("_select_link\" id=\"") + h +
             QStringLiteral("_select_link\" style=\"display:none;\">\r");
        // Runs over the names and not over the links, so an item without a link still gets its
        // option. The script uses the selected index of the visible box in the hidden one, and
        // both must stay in step.
        for (int j = 0; j < items.names.size(); ++j)
            t += QStringLiteral("\t<option value=\"") + escAttr(resolveLink(items.links.value(j), QStringLiteral("herf"))) + QStringLiteral("\">") +
                 F::escapeTags(resolveTarget(items.targets.value(j))) + QStringLiteral("</option>\r");
        t += QStringLiteral("</select>\r");
        // The function name is built from the html id and has to match the onchange attribute
        // above. The option's text serves as the window name, which is how the target takes
        // effect.
        t += QStringLiteral("<script language=\"javascript\">\r\tfunction ") + h + QStringLiteral("_select_change(){\r") +
             QStringLiteral("\t\tvar objLink=document.getElementById(\"") + h + QStringLiteral("_select_link\");\r") +
             QStringLiteral("\t\tvar objIndex=document.getElementById(\"") + h + QStringLiteral("_select\");\r") +
             QStringLiteral("\t\twindow.open(objLink.options[objIndex.selectedIndex].value,objLink.options[objIndex.selectedIndex].text);\r") +
             QStringLiteral("\t}\r</script>");
    }
    return t;
}

QString TFormCreateAllHtml::createListBoxHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    return createSelectHtml(c, text, true);
}

QString TFormCreateAllHtml::createComboBoxHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    return createSelectHtml(c, text, false);
}

// ---- picture maps and scripts ----

QString TFormCreateAllHtml::createImageMap(const Comp& c, const QString& text, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    const QString href = resolveLink(c.get(QStringLiteral("link")), QStringLiteral("herf"));
    const QString target = resolveTarget(c.get(QStringLiteral("target")));
    QString t = text;
    replaceAll(t, u"$imageurl$", escAttr(QStringLiteral("images/") + c.get(QStringLiteral("image"))));
    // Holds the component names of the hot spots. Without any, the picture gets no usemap
    // attribute.
    const QStringList hots = listTexts(c.node, QStringLiteral("hots"));
    replaceAll(t, u"$map$", hots.isEmpty() ? QString() : QStringLiteral("usemap=\"#") + h + QStringLiteral("_map\" "));
    QString map = CR + QStringLiteral("<map name=\"") + h + QStringLiteral("_map\" id=\"") + h + QStringLiteral("_map\">\r");
    for (const QString& name : hots) {
        // Each hot spot is a component of its own on the page. A name that is not found is passed
        // over, and so is a component of a type not handled below.
        const Comp* spot = page.find(name);
        if (!spot)
            continue;
        const QString sh = escAttr(resolveLink(spot->get(QStringLiteral("link")), QStringLiteral("herf")));
        const QString st = escAttr(resolveTarget(spot->get(QStringLiteral("target"))));
        if (spot->type == QLatin1String("TJHotRectangle")) {
            // An image map wants two corners, not a size: left 10, top 20, width 30 and height 40
            // give the coordinates 10,20,40,60.
            const int l = intOf(*spot, QStringLiteral("left")), tp = intOf(*spot, QStringLiteral("top"));
            const int w = intOf(*spot, QStringLiteral("width")), hh = intOf(*spot, QStringLiteral("height"));
            map += QStringLiteral("\t<area shape=\"rect\" coords=\"%1,%2,%3,%4\" href =\"").arg(l).arg(tp).arg(l + w).arg(tp + hh) + sh +
                   QStringLiteral("\" target=\"") + st + QStringLiteral("\" alt=\"\" />\r");
        } else if (spot->type == QLatin1String("TJHotOval")) {
            const int l = intOf(*spot, QStringLiteral("left")), tp = intOf(*spot, QStringLiteral("top"));
            const int w = intOf(*spot, QStringLiteral("width")), hh = intOf(*spot, QStringLiteral("height"));
            // An image map has no ellipse, so the oval becomes a circle around its centre with
            // half the shorter side as radius. The same numbers as above give centre 25,40 and
            // radius 15. Dividing by 2.0 keeps the half pixel until the rounding.
            const auto x = platform::roundHalfEven(l + w / 2.0), y = platform::roundHalfEven(tp + hh / 2.0);
            const auto r = platform::roundHalfEven(qMin(w, hh) / 2.0);
            map += QStringLiteral("\t<area shape=\"circle\" coords=\"%1,%2,%3\" href =\"").arg(x).arg(y).arg(r) + sh +
                   QStringLiteral("\" target=\"") + st + QStringLiteral("\" alt=\"\" />\r");
        }
    }
    t += map + QStringLiteral("</map>");
    // The picture as a whole can have a link of its own, and linkedText then wraps the template
    // text together with the map.
    return linkedText(t, href, target);
}

// ---- sheets, panels and containers ----

QString TFormCreateAllHtml::createJqueryTabsHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const QString h = escAttr(c.htmlId);
    const QStringList titles = listTexts(c.node, QStringLiteral("list"));
    // The result is not used: the call makes a start index that cannot be read end the run here.
    // The index itself is written by the page script.
    intOf(c, QStringLiteral("bright"), true);
    QString body = QStringLiteral("\r\t<ul>");
    // The link address and the id of the sheet below must be built alike, "_tab" and a number from
    // 1, because the jQuery UI tabs widget pairs them by that name.
    for (int i = 1; i <= titles.size(); ++i)
        body += QStringLiteral("\r\t\t<li><a href=\"#") + h + QStringLiteral("_tab") + QString::number(i) + QStringLiteral("\">") +
                F::escapeTags(F::nthField(titles[i - 1], QLatin1Char('|'), 1)) + QStringLiteral("</a></li>");
    body += QStringLiteral("\r\t</ul>");
    for (int i = 1; i <= titles.size(); ++i)
        body += QStringLiteral("\r\t\t<div id=\"") + h + QStringLiteral("_tab") + QString::number(i) + QStringLiteral("\">") +
                partContent(c.name + QStringLiteral("_sheet") + QString::number(i)) + QStringLiteral("</div>");
    QString t = text;
    replaceAll(t, u"$tabBody$", body);
    return t;
}

QString TFormCreateAllHtml::createHtml5TabsHtml(const Comp& c, const QString& text, const QString& style, const QString& kind)
{
    const QStringList titles = listTexts(c.node, QStringLiteral("list"));
    // Counts from 0, so the loop compares it with i - 1. An index outside the list leaves each
    // sheet in its inactive style.
    const int bright = intOf(c, QStringLiteral("bright"), true);
    const QString bodyStyle = escAttr(getStyleField(kind, style, QStringLiteral("bodyStyle")));
    const QString bodyStyleAction = escAttr(getStyleField(kind, style, QStringLiteral("bodyStyleAction")));
    const QString liClass = escAttr(getStyleField(kind, style, QStringLiteral("liClass")));
    const QString liClassAction = escAttr(getStyleField(kind, style, QStringLiteral("liClassAction")));
    // Both texts are built in one loop, so headers and sheets have the same order and the same
    // active item. The template decides where each of them goes.
    QString sheets, headers;
    for (int i = 1; i <= titles.size(); ++i) {
        const bool active = i - 1 == bright;
        sheets += QStringLiteral("\r\t\t<div style=\"") + (active ? bodyStyleAction : bodyStyle) +
                  QStringLiteral("\" class=\"tab_box\"><div style=\"position:relative;\">") +
                  partContent(c.name + QStringLiteral("_sheet") + QString::number(i)) + QStringLiteral("</div></div>");
        headers += QStringLiteral("\r\t\t<li class=\"") + (active ? liClassAction : liClass) + QStringLiteral("\">") +
                   F::escapeTags(F::nthField(titles[i - 1], QLatin1Char('|'), 1)) + QStringLiteral("</li>");
    }
    QString t = text;
    replaceAll(t, u"$TabBody$", sheets + CR);
    replaceAll(t, u"$TabLi$", headers + CR);
    return t;
}

QString TFormCreateAllHtml::createAccordionHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const QStringList titles = listTexts(c.node, QStringLiteral("list"));
    QString body;
    for (int i = 1; i <= titles.size(); ++i) {
        // Each sheet gives a heading followed directly by its content. The accordion widget relies
        // on this alternation to know which content belongs to which heading.
        body += QStringLiteral("\r\t\t<h3><a href=\"#\">") + F::escapeTags(F::nthField(titles[i - 1], QLatin1Char('|'), 1)) +
                QStringLiteral("</a></h3>");
        body += QStringLiteral("\r\t\t\t<div>");
        body += CR + indentLines(partContent(c.name + QStringLiteral("_sheet") + QString::number(i)), 4);
        body += QStringLiteral("\r\t\t\t</div>");
    }
    QString t = text;
    replaceAll(t, u"$AccordionBody$", body);
    return t;
}

QString TFormCreateAllHtml::createDialogHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    QString t = text;
    // The title may stand in an attribute of the template.
    replaceAll(t, u"$dialogTitle$", escAttr(c.get(QStringLiteral("text"))));
    // The dialog's components are stored under its "_panel" name and not under the name of the
    // dialog itself.
    replaceAll(t, u"$dialogContent$", CR + indentLines(partContent(c.name + QStringLiteral("_panel")), 1));
    return t;
}

QString TFormCreateAllHtml::createContainerHtml(const Comp& c, const QString&, const QString&, const QString&)
{
    // The template is not used for a container; its markup is built here in full.
    const QString h = escAttr(c.htmlId);
    static const QHash<QString, QString> classes{{"fixed", "tlayout_style2"},
                                                 {"center_horizontal", "tlayout_style1"},
                                                 {"auto_left", "tlayout_style3"},
                                                 {"auto_right", "tlayout_style4"}};
    const QString position = c.get(QStringLiteral("containerPosition"));
    // A position that is not in the table is used as a class name itself, escaped because it goes
    // into the attribute.
    const QString cls = classes.value(position, escAttr(position));
    // "0" means that the border is shown; any other value adds the class that removes it. Its
    // leading space parts it from the class before.
    const QString border = c.get(QStringLiteral("regionBoder")) == QLatin1String("0") ? QString() : QStringLiteral(" tlayout_noborder");
    const QString content = indentLines(partContent(c.name), 1);
    // A border layout needs an inner element with the id ending in "_container", because
    // createLayoutScript calls layout() on that one. Renaming it here would leave the layout
    // script without its target.
    const QString inner = c.get(QStringLiteral("layout")) == QLatin1String("border")
                              ? QStringLiteral("<div id=\"") + h + QStringLiteral("_container\" class=\"container\">\r") + content +
                                    QStringLiteral("</div>")
                              : CR + content;
    return QStringLiteral("<div id=\"") + h + QStringLiteral("\" class=\"") + cls + border + QStringLiteral("\">") + inner +
           QStringLiteral("</div>");
}

QString TFormCreateAllHtml::createRegionHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    const QString owner = htmlIdOf(c.pareant, page);
    static const QStringList regions{"north", "east", "center", "south", "west"};
    const QString region = c.get(QStringLiteral("region"));
    // For the five known regions this yields the class that the pane selectors in
    // createLayoutOptions look for: owner "c1" and region "west" give "c1_west". Another value
    // stands alone, without the owner's id.
    const QString id = regions.contains(region) ? owner + QLatin1Char('_') + region : region;
    const QString border = c.get(QStringLiteral("regionBoder")) == QLatin1String("0") ? QString() : QStringLiteral(" tlayout_noborder");
    QString t = text;
    // Name and border class share one mark, so the template has to place it in a class attribute.
    // Just the name is escaped, the border text being fixed.
    replaceAll(t, u"$layoutId$", escAttr(id) + border);
    replaceAll(t, u"$children$", CR + indentLines(partContent(c.name), 1));
    return t;
}

QString TFormCreateAllHtml::createToolbarHtml(const Comp& c, const QString& text, const QString&, const QString&)
{
    QString t = text;
    // The toolbar's components are stored under its own name with no ending, as for containers and
    // regions.
    replaceAll(t, u"$children$", CR + indentLines(partContent(c.name), 1));
    return t;
}
