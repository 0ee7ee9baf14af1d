#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

using platform::XmlNode;
using docread::childText;
using docread::copyChildren;

namespace {

const QString kName = QStringLiteral("name");
const QString kPareant = QStringLiteral("pareant");
const QString kRoot = QStringLiteral("jFormRoot");

// The attributes a page document carries: rows and cells of tables and data grids.
const QStringList& copiedAttributes(const QString& element)
{
    static const QStringList row{QStringLiteral("height"), QStringLiteral("top"), QStringLiteral("background"),
                                 QStringLiteral("rowTitle")};
    static const QStringList cell{QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("align"),
                                  QStringLiteral("valign"),  QStringLiteral("left"),    QStringLiteral("width"),
                                  QStringLiteral("height")};
    static const QStringList none;
    if (element == QLatin1String("tr"))
        return row;
    if (element == QLatin1String("td"))
        return cell;
    return none;
}

// An old name gives its new name, "jFormRoot" stays, a part of an old component
// (old name + "_" + suffix) follows its owner; anything else is cut loose.
QString mapOwnName(const QString& text, const QHash<QString, QString>& oldToNew)
{
    if (const auto it = oldToNew.constFind(text); it != oldToNew.constEnd())
        return *it;
    if (text == kRoot)
        return text;
    const qsizetype first = text.indexOf(QLatin1Char('_'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return QString();
    const QString owner = oldToNew.value(text.left(second));
    return owner.isEmpty() ? QString() : owner + text.mid(second);
}

} // namespace

void docread::copyChildren(const XmlNode& source, XmlNode target)
{
    for (const XmlNode& child : source.children()) {
        const QString element = child.nodeName();
        XmlNode copy = target.addChild(element);
        for (const QString& attribute : copiedAttributes(element))
            if (child.hasAttribute(attribute))
                copy.setAttribute(attribute, child.attribute(attribute));
        if (child.childCount() > 0)
            copyChildren(child, copy);
        else
            copy.setText(child.text());
    }
}

void TFormMain::copyXmlNode(const XmlNode& source, XmlNode target)
{
    guarded(132, [&] { copyChildren(source, target); });
}

void TFormMain::copyRenamedComponents(const QStringList& oldNames, const QStringList& newNames)
{
    guarded(122, [&] {
        QHash<QString, QString> oldToNew;
        for (int i = 0; i < oldNames.size() && i < newNames.size(); ++i)
            if (!oldToNew.contains(oldNames[i]))
                oldToNew.insert(oldNames[i], newNames[i]);

        XmlNode source = XMLDocumentCopySource.documentElement();
        XmlNode target = XMLDocumentCopyTarget.documentElement();
        QHash<QString, XmlNode> entries;
        for (const XmlNode& e : source.child(QStringLiteral("componet")).children())
            if (!entries.contains(e.nodeName()))
                entries.insert(e.nodeName(), e);

        XmlNode nameList = target.child(QStringLiteral("nameList"));
        XmlNode componet = target.child(QStringLiteral("componet"));
        for (const XmlNode& n : source.child(QStringLiteral("nameList")).children()) {
            const QString old = n.text();
            const auto pair = oldToNew.constFind(old);
            if (pair == oldToNew.constEnd() || pair->isEmpty())
                continue;
            nameList.addChild(kName).setText(*pair);
            XmlNode copy = componet.addChild(*pair);
            const XmlNode entry = entries.value(old);
            if (entry.isNull())
                continue;
            // The entry stands at the same depth in both pages: its content is taken
            // over as it is, layout included. Only its own name and parent are
            // renamed: nested "name" elements hold item texts (menus, trees) and
            // hot-spot names, which the reference rewrite maps itself.
            pugi::xml_node to = copy.raw();
            for (pugi::xml_node c = entry.raw().first_child(); c; c = c.next_sibling())
                if (!to.append_copy(c))
                    throw platform::EXmlError(QStringLiteral("cannot copy '%1'").arg(old));
            for (const char* element : {"name", "pareant"}) {
                XmlNode own = docread::sub(copy, element);
                if (!own.isNull() && own.childCount() == 0)
                    own.setText(mapOwnName(own.text(), oldToNew));
            }
        }
    });
}

void TFormMain::collectDescendants(const QString& name)
{
    workList.clear();
    guarded(130, [&] {
        workList << name;
        // Owner name -> entries hanging below it: by parent, by a part of it (owner +
        // "_" + suffix), or as a hot spot on it.
        QHash<QString, QStringList> below;
        for (const XmlNode& e : XMLDocumentPage->documentElement().child(QStringLiteral("componet")).children()) {
            const QString entry = childText(e, kName);
            const QString pareant = childText(e, kPareant);
            below[pareant] << entry;
            for (qsizetype at = pareant.indexOf(QLatin1Char('_')); at > 0; at = pareant.indexOf(QLatin1Char('_'), at + 1))
                below[pareant.left(at)] << entry;
            const QString image = childText(e, QStringLiteral("ParentImageName"));
            if (!image.isEmpty())
                below[image] << entry;
        }
        QSet<QString> seen{name};
        for (int i = 0; i < workList.size(); ++i) {
            const auto it = below.constFind(workList[i]);
            if (it == below.constEnd())
                continue;
            for (const QString& child : *it)
                if (!seen.contains(child)) {
                    seen.insert(child);
                    workList << child;
                }
        }
    });
}

QString TFormMain::pairedValue(const QString& text, const QStringList& first, const QStringList& second)
{
    const qsizetype at = first.indexOf(text);
    return at >= 0 && at < second.size() ? second[at] : QString();
}

QString TFormMain::pairedKey(const QString& text, const QStringList& first, const QStringList& second)
{
    const qsizetype at = second.indexOf(text);
    return at >= 0 && at < first.size() ? first[at] : QString();
}

bool TFormMain::isInStrings(const QString& text, const QStringList& list) { return list.contains(text); }

bool TFormMain::copyTargetHasHtmlId(const QString& htmlId) const
{
    const XmlNode root = XMLDocumentCopyTarget.documentElement();
    if (root.isNull())
        return false;
    const XmlNode componet = root.findChild(QStringLiteral("componet"));
    if (componet.isNull())
        return false;
    for (const XmlNode& e : componet.children())
        if (childText(e, QStringLiteral("htmlId")) == htmlId)
            return true;
    return false;
}

bool TFormMain::nameSuffixDiffers(const QString& a, const QString& b)
{
    auto suffix = [](const QString& s) {
        const qsizetype at = s.indexOf(QLatin1Char('_'));
        return at < 0 ? s : s.mid(at + 1);
    };
    return suffix(a) != suffix(b);
}
