/*
 * Generates the Ext JS script for a menu bar from its stored tree. createExtMenus declares one
 * menu variable for each top item and calls createMenuItems, which recurses to declare the deeper
 * sub-menus. createMenuButtons then adds the buttons that refer to the top menus by name, so its
 * script must run after the declarations. Both sides depend on menuVar giving the same name for
 * the same id.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include <QRegularExpression>

namespace extjs {

using platform::XmlNode;
using sitegen::childText;

QString ExtScript::menuVar(const Comp& bar, const QString& itemId)
{
    // The id becomes part of a script variable name, so only letters, digits, "_" and "$" pass. A
    // leading digit is fine because the bar's name comes before it.
    static const QRegularExpression part(QStringLiteral("^[A-Za-z0-9_$]+$"));
    if (!part.match(itemId).hasMatch())
        run.badValue(bar, QStringLiteral("tree/treeview/id"), itemId, QStringLiteral("不能作脚本变量名"));
    return var(bar) + QLatin1Char('_') + itemId;
}

namespace {
bool isSeparator(const XmlNode& item) { return childText(item, QStringLiteral("name")) == QLatin1String("-"); }
} // namespace

// The handler of an item with a stored link, at the given indentation.
static QString menuHandler(ExtScript& s, const Comp& bar, const QString& id, const QString& tabs)
{
    QString link, target;
    // An item without a link gets no handler. Otherwise the text starts with a comma, so it has to
    // follow another property of the item.
    if (!s.page.treeLinks(bar).find(id, link, target) || link.isEmpty())
        return QString();
    return QStringLiteral(",\r") + tabs + QStringLiteral("handler:function(){\r") + tabs + QLatin1Char('\t') +
           QStringLiteral("window.open(") + q(s.run.resolveLink(link, QStringLiteral("herf"))) + QLatin1Char(',') +
           q(s.run.resolveTarget(target)) + QStringLiteral(");\r") + tabs + QLatin1Char('}');
}

QString ExtScript::createExtMenus(const Comp& bar)
{
    QString menus, subs;
    QSet<QString> expanded;
    for (const XmlNode& top : run.treeLevel(bar, QStringLiteral("0"), 1, expanded)) {
        const QString k = childText(top, QStringLiteral("id"));
        const QString m = menuVar(bar, k);
        menus += QStringLiteral("\rvar ") + m + QStringLiteral(" = new Ext.menu.Menu({\r");
        // "0" is the parent id of the top level, so a top item with that id would list the top
        // items as its own children; it gets an empty menu instead.
        const QList<XmlNode> children = k == QLatin1String("0") ? QList<XmlNode>() : run.treeLevel(bar, k, 2, expanded);
        if (!children.isEmpty()) {
            menus += QStringLiteral("\titems: [\r");
            bool first = true;
            for (const XmlNode& child : children) {
                if (!first)
                    menus += QStringLiteral(",\r");
                first = false;
                if (isSeparator(child)) {
                    menus += QStringLiteral("\t\tnew Ext.menu.Separator()");
                    continue;
                }
                const QString id = childText(child, QStringLiteral("id"));
                menus += QStringLiteral("\t\t{\r\t\t\ttext: ") + q(childText(child, QStringLiteral("name"))) +
                         menuHandler(*this, bar, id, QStringLiteral("\t\t\t"));
                // The path starts with the top item, so a descendant that leads back to it is
                // caught as a repeat.
                QSet<QString> path{k};
                const QString sub = createMenuItems(bar, id, 3, m, path, expanded);
                subs += sub;
                // The name written here must equal the one createMenuItems builds for this item, m
                // + "_" + id.
                if (!sub.isEmpty())
                    menus += QStringLiteral(",\r\t\t\tmenu: ") + m + QLatin1Char('_') + id + QStringLiteral("\r\t\t}");
                else
                    menus += QStringLiteral("\r\t\t}");
            }
            menus += QStringLiteral("\r\t]");
        }
        // The menu is declared even when it has no children, because createMenuButtons refers to
        // one for each top item.
        menus += QStringLiteral("\r});\r");
    }
    // Sub-menus come first: the variables are read as soon as the parent menu is constructed, so
    // they must already be assigned.
    return subs + menus;
}

// The sub-menu of item p inside menu m, named m + "_" + p so that sibling sub-menus stay apart.
QString ExtScript::createMenuItems(const Comp& bar, const QString& p, int level, const QString& m, QSet<QString>& path,
                                   QSet<QString>& expanded)
{
    if (path.contains(p) || p == QLatin1String("0")) {
        log(QStringLiteral("menu of ") + bar.name + QStringLiteral(" repeats item ") + p);
        return QString();
    }
    // menuVar is called for its check of the id, and its bar prefix is then cut off, which relies
    // on var(bar) being as long as htmlId. With m "M_1" and item 4 the name is "M_1_4", and its
    // child 7 gives "M_1_4_7".
    const QString s = m + QLatin1Char('_') + menuVar(bar, p).mid(bar.htmlId.size() + 1);
    path.insert(p);
    QString items, subs;
    bool first = true;
    for (const XmlNode& item : run.treeLevel(bar, p, level, expanded)) {
        const QString id = childText(item, QStringLiteral("id"));
        const QString sub = createMenuItems(bar, id, level + 1, s, path, expanded);
        subs += sub;
        if (!first)
            items += QStringLiteral(",\r");
        if (isSeparator(item)) {
            items += QStringLiteral("\t\tnew Ext.menu.Separator()");
        } else {
            items += QStringLiteral("\t\t{\r\t\t\ttext: ") + q(childText(item, QStringLiteral("name"))) +
                     menuHandler(*this, bar, id, QStringLiteral("\t\t\t"));
            if (!sub.isEmpty())
                items += QStringLiteral(",\r\t\t\tmenu: ") + s + QLatin1Char('_') + id;
            items += QStringLiteral("\r\t\t}");
        }
        first = false;
    }
    // Taken out again so that the same item may appear in a separate branch.
    path.remove(p);
    // Without items there are no nested declarations either, so the whole result is empty and the
    // caller leaves out its menu entry.
    const QString result = items.isEmpty() ? QString()
                                           : QStringLiteral("\rvar ") + s + QStringLiteral(" = new Ext.menu.Menu({\r\titems:[\r") +
                                                 items + QStringLiteral("\r\t]\r});\r");
    // Deeper menus precede this one, so "M_1_4_7" is assigned before "M_1_4" uses it.
    return subs + result;
}

QString ExtScript::createMenuButtons(const Comp& bar, const QString& addTo)
{
    QString out = QStringLiteral("\r") + addTo + QStringLiteral(".add(\r");
    bool first = true;
    // Buttons cover the top level alone; everything below is reached through the menu variable
    // each button names.
    for (const XmlNode& top : page.treeItems(bar).value(QStringLiteral("0"))) {
        const QString id = childText(top, QStringLiteral("id"));
        out += first ? QStringLiteral("\t{\r") : QStringLiteral(",\t\r\t{\r");
        first = false;
        out += QStringLiteral("\t\ttext: ") + q(childText(top, QStringLiteral("name"))) +
               menuHandler(*this, bar, id, QStringLiteral("\t\t")) + QStringLiteral(",\r\t\tmenu: ") + menuVar(bar, id) +
               QStringLiteral("\r\t}");
    }
    return out + QStringLiteral("\r);\r");
}

} // namespace extjs
