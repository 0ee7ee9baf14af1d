/*
 * Turns a component's stored events into the body of an Ext listeners object, and its stored tree
 * items into the root node of a tree store. Tree output is written by a recursive walk that
 * appends to one shared string and takes text back when a branch turns out to be empty. Both
 * results are bare script text for the caller to embed.
 */
#include "generator/extjs/extscript.h"
#include "generator/UnitCreateAllHtml.h"
#include "utilities/UnitFunction.h"

namespace extjs {

using platform::XmlNode;
using sitegen::childText;
using sitegen::indentLines;

QString ExtScript::createListeners(const Comp& c)
{
    QString out;
    const XmlNode events = c.node.findChild(QStringLiteral("events"));
    if (events.isNull())
        return out;
    for (const XmlNode& e : events.children()) {
        const QString type = childText(e, QStringLiteral("eventType"));
        const QString text = childText(e, QStringLiteral("eventText"));
        // An event without a type or with blank code is skipped. That is why the comma below
        // depends on the text written so far and not on the position in the list.
        if (type.isEmpty() || TFormFunction::stripSpaces(text).isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral(",\r");
        // Key events are DOM events, so element:"el" attaches them to the component's main
        // element. The handler text is indented by two, and mid(2) takes that off the first line,
        // which follows "fn:" directly.
        if (type == QLatin1String("keydown") || type == QLatin1String("keypress") || type == QLatin1String("keyup")) {
            const QString fn = indentLines(text, 2).mid(2);
            out += sitegen::jsonString(type) + QStringLiteral(":{\r\telement:\"el\",\r\tfn:") + fn + QStringLiteral("\r}");
        } else {
            // The stored text is inserted unquoted, so it has to be a JavaScript expression such
            // as a function.
            out += sitegen::jsonString(type) + QLatin1Char(':') + text;
        }
    }
    return out;
}

QString ExtScript::createTreeStore(const Comp& c, const QString& checkboxModel)
{
    QSet<QString> path, expanded;
    QString out = QStringLiteral("\ttext: 'root',\r\texpanded: true,\r\tchildren: [\r");
    // The three tabs lead in the first item and match the starting indent of 3. They are cut off
    // again when the tree has no items, leaving an empty children array.
    const qsizetype mark = out.size();
    out += QStringLiteral("\t\t\t");
    if (!createTreeNodes(out, c, QStringLiteral("0"), 1, 3, checkboxModel, path, expanded))
        out.truncate(mark);
    return out + QStringLiteral("\r\t]\r");
}

// Each level indents its children's lines again (by the level and one tab, their line
// breaks becoming CR LF): the items are written in place with their final indentation, as
// indenting each level's text again would copy a deep tree once per level.
bool ExtScript::createTreeNodes(QString& out, const Comp& c, const QString& parentId, int level, int indent,
                                const QString& checkboxModel, QSet<QString>& path, QSet<QString>& expanded)
{
    const QString expandLevel = c.get(QStringLiteral("expandLevel"));
    // A level too large for an int still expands every branch.
    bool expandAll = !TFormFunction::isInteger(expandLevel);
    int limit = 0;
    if (!expandAll && !TFormFunction::strToInt(expandLevel, limit))
        expandAll = true;
    // An item is expanded while its level is below the limit: with expandLevel 2, level 1 opens
    // and level 2 stays closed. "no" is not an integer and would count as expand-all, so it is
    // tested separately.
    const bool expand = expandLevel != QLatin1String("no") && (expandAll || limit > level);
    const bool checks = on(checkboxModel);
    const QString br = QStringLiteral("\r\n") + TFormFunction::makeTabs(indent);
    bool first = true;
    for (const XmlNode& item : run.treeLevel(c, parentId, level, expanded)) {
        const QString id = childText(item, QStringLiteral("id"));
        if (!first)
            out += QLatin1Char(',') + br;
        first = false;
        out += QLatin1Char('{') + br + QStringLiteral("\tid: ") + (TFormFunction::isInteger(id) ? id : q(id)) + QLatin1Char(',') + br +
               QStringLiteral("\ttext: ") + q(childText(item, QStringLiteral("name"))) + QLatin1Char(',') + br;
        if (checks)
            out += QStringLiteral("\tchecked: false,") + br;
        // A branch's entries, taken back when no child is written after all.
        const qsizetype mark = out.size();
        bool branch = false;
        // path holds the ids from the root down to this item, so an id may recur in another branch
        // but not beneath itself. "0" is the parent id of the top level, and descending into it
        // would start the whole tree again.
        if (path.contains(id) || id == QLatin1String("0")) {
            log(QStringLiteral("tree of ") + c.name + QStringLiteral(" repeats item ") + id);
        } else {
            if (expand)
                out += QStringLiteral("\texpanded: true,") + br;
            out += QStringLiteral("\tchildren: [") + br + TFormFunction::makeTabs(level + 1);
            path.insert(id);
            // The new indent equals the tabs just written: from indent 3 at level 1, br plus two
            // tabs puts the first child at 5, and the next level starts at 5 + 2 + 1 = 8. The cap
            // limits the growth on deep trees.
            branch = createTreeNodes(out, c, id, level + 1, qMin(indent + level + 1, TFormCreateAllHtml::kMaxTreeIndent), checkboxModel,
                                     path, expanded);
            path.remove(id);
        }
        if (branch) {
            out += br + TFormFunction::makeTabs(level) + QLatin1Char(']') + br;
        } else {
            // Removes the expanded and children entries together, so a childless or repeated item
            // becomes a leaf.
            out.truncate(mark);
            out += QStringLiteral("\tleaf: true") + br;
        }
        out += QLatin1Char('}');
    }
    // Tells the caller whether at least one item was written, which decides between a branch and a
    // leaf.
    return !first;
}

} // namespace extjs
