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
        if (type.isEmpty() || TFormFunction::stripSpaces(text).isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral(",\r");
        if (type == QLatin1String("keydown") || type == QLatin1String("keypress") || type == QLatin1String("keyup")) {
            const QString fn = indentLines(text, 2).mid(2);
            out += sitegen::jsonString(type) + QStringLiteral(":{\r\telement:\"el\",\r\tfn:") + fn + QStringLiteral("\r}");
        } else {
            out += sitegen::jsonString(type) + QLatin1Char(':') + text;
        }
    }
    return out;
}

QString ExtScript::createTreeStore(const Comp& c, const QString& checkboxModel)
{
    QSet<QString> path;
    QSet<QString> expanded;
    return QStringLiteral("\ttext: 'root',\r\texpanded: true,\r\tchildren: [\r") +
           indentLines(createTreeNodes(c, QStringLiteral("0"), 1, checkboxModel, path, expanded), 3) + QStringLiteral("\r\t]\r");
}

QString ExtScript::createTreeNodes(const Comp& c, const QString& parentId, int level, const QString& checkboxModel,
                                   QSet<QString>& path, QSet<QString>& expanded)
{
    QString out;
    const QString expandLevel = c.get(QStringLiteral("expandLevel"));
    // A level too large for an int still expands every branch.
    bool expandAll = !TFormFunction::isInteger(expandLevel);
    int limit = 0;
    if (!expandAll && !TFormFunction::strToInt(expandLevel, limit))
        expandAll = true;
    const bool expand = expandLevel != QLatin1String("no") && (expandAll || limit > level);
    const bool checks = on(checkboxModel);
    for (const XmlNode& item : run.treeLevel(c, parentId, level, expanded)) {
        const QString id = childText(item, QStringLiteral("id"));
        QString children;
        if (path.contains(id) || id == QLatin1String("0")) {
            log(QStringLiteral("tree of ") + c.name + QStringLiteral(" repeats item ") + id);
        } else {
            path.insert(id);
            children = createTreeNodes(c, id, level + 1, checkboxModel, path, expanded);
            path.remove(id);
        }
        if (!out.isEmpty())
            out += QStringLiteral(",\r");
        out += QStringLiteral("{\r\tid: ") + (TFormFunction::isInteger(id) ? id : q(id)) + QStringLiteral(",\r\ttext: ") + q(childText(item, QStringLiteral("name"))) +
               QStringLiteral(",\r");
        if (!children.isEmpty()) {
            if (checks)
                out += QStringLiteral("\tchecked: false,\r");
            if (expand)
                out += QStringLiteral("\texpanded: true,\r");
            out += QStringLiteral("\tchildren: [\r") + indentLines(children, level + 1) + QStringLiteral("\r") +
                   TFormFunction::makeTabs(level) + QStringLiteral("]\r");
        } else {
            if (checks)
                out += QStringLiteral("\tchecked: false,\r");
            out += QStringLiteral("\tleaf: true\r");
        }
        out += QLatin1Char('}');
    }
    return out;
}

} // namespace extjs
