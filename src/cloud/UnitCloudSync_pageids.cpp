#include "cloud/UnitCloudSync.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include <QFile>

using platform::XmlNode;

namespace {

using Mapping = QHash<QString, QString>;
const QString kUnchanged = QStringLiteral("-1");

QString field(const QString& text, char separator, int n)
{
    return TFormFunction::nthField(text, QLatin1Char(separator), n);
}

// "page" + new id + "_" + the second "_"-field of the old component name.
QString movedComponent(const QString& newId, const QString& component)
{
    return QStringLiteral("page") + newId + QLatin1Char('_') + field(component, '_', 2);
}

QString rewritePageRef(const QString& text, const Mapping& map, char separator)
{
    const QString id = field(text, separator, 1);
    if (!map.contains(id))
        return kUnchanged;
    const QString newId = map.value(id);
    return newId + QLatin1Char(separator) + movedComponent(newId, field(text, separator, 2));
}

bool isBlank(const QString& text) { return TFormFunction::stripSpaces(text).isEmpty(); }

QString rewriteLinkRef(const QString& text, const Mapping& map)
{
    if (isBlank(text) || text.left(4) == QLatin1String("url|") || text == QLatin1String("goback"))
        return kUnchanged;
    if (!text.contains(QLatin1Char('|'))) {
        const QString id = text.trimmed();
        return TFormFunction::isInteger(id) && map.contains(id) ? map.value(id) : kUnchanged;
    }
    if (TFormFunction::fieldCount(text, QLatin1Char('|')) == 2)
        return rewritePageRef(text, map, '|');
    return kUnchanged;
}

QString rewriteTargetRef(const QString& text, const Mapping& map)
{
    static const QStringList fixed{QStringLiteral("_self"), QStringLiteral("_blank"), QStringLiteral("_parent"),
                                   QStringLiteral("_top")};
    if (isBlank(text) || fixed.contains(text) || !text.contains(QLatin1Char('|')))
        return kUnchanged;
    const int fields = TFormFunction::fieldCount(text, QLatin1Char('|'));
    if (fields == 2)
        return rewritePageRef(text, map, '|');
    if (fields == 3) {
        const QString pair = rewritePageRef(text, map, '|');
        return pair == kUnchanged ? kUnchanged : pair + QLatin1Char('|') + field(text, '|', 3);
    }
    return kUnchanged;
}

// kind + separator + the rewritten id and component pair.
QString rewriteTriple(const QString& text, const Mapping& map, char separator)
{
    if (TFormFunction::fieldCount(text, QLatin1Char(separator)) != 3)
        return kUnchanged;
    const QString id = field(text, separator, 2);
    if (!map.contains(id))
        return kUnchanged;
    const QString newId = map.value(id);
    return field(text, separator, 1) + QLatin1Char(separator) + newId + QLatin1Char(separator)
           + movedComponent(newId, field(text, separator, 3));
}

QString rewriteDashPair(const QString& text, const Mapping& map)
{
    if (TFormFunction::fieldCount(text, QLatin1Char('-')) < 2)
        return kUnchanged;
    return rewritePageRef(text, map, '-');
}

// Applies a rule to an element the entry already has; a missing one stays missing.
template <class Rule>
void rewriteElement(const XmlNode& entry, const char* name, Rule rule)
{
    XmlNode node(entry.raw().child(name));
    if (node.isNull())
        return;
    const QString next = rule(node.text());
    if (next != kUnchanged)
        node.setText(next);
}

template <class Rule>
void rewriteChildren(const XmlNode& entry, const char* group, const char* list, Rule rule)
{
    XmlNode holder(entry.raw().child(group).child(list));
    if (holder.isNull())
        return;
    for (XmlNode item : holder.children()) {
        const QString next = rule(item.text());
        if (next != kUnchanged)
            item.setText(next);
    }
}

// Row fields of tab controls and navigation bars: a changed field goes back at its place.
void rewriteRows(const XmlNode& entry, const Mapping& map)
{
    XmlNode list(entry.raw().child("list"));
    if (list.isNull())
        return;
    for (XmlNode row : list.children()) {
        QString text = row.text();
        if (text.isEmpty())
            continue;
        const QString link = rewriteLinkRef(field(text, '|', 12), map);
        if (link != kUnchanged)
            text = TFormFunction::setNthField(text, QLatin1Char('|'), 12, link);
        const QString target = rewriteTargetRef(field(text, '|', 13), map);
        if (target != kUnchanged)
            text = TFormFunction::setNthField(text, QLatin1Char('|'), 13, target);
        for (const auto& [n, separator] : {std::pair{9, '-'}, std::pair{16, '!'}}) {
            const QString old = field(text, '|', n);
            const QString next = separator == '-' ? rewriteDashPair(old, map) : rewriteTriple(old, map, '!');
            if (next != kUnchanged && !old.isEmpty()) {
                const qsizetype at = text.indexOf(old);
                if (at >= 0)
                    text.replace(at, old.size(), next);
            }
        }
        row.setText(text);
    }
}

bool kindIn(const QString& kind, std::initializer_list<const char*> kinds)
{
    for (const char* k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

int panelLinkCount(const QString& kind)
{
    static const QHash<QString, int> counts{
        {QStringLiteral("TJIframe"), 0},
        {QStringLiteral("TJPageComponents"), 0},
        {QStringLiteral("TJFramesetLeftRight"), 2},
        {QStringLiteral("TJFramesetTopBottom"), 2},
        {QStringLiteral("TJFramesetLeftCenterRight"), 3},
        {QStringLiteral("TJFramesetTopCenterBottom"), 3},
        {QStringLiteral("TJFramesetOther7"), 3},
        {QStringLiteral("TJFramesetOther1"), 4},
        {QStringLiteral("TJFramesetOther3"), 4},
        {QStringLiteral("TJFramesetOther5"), 4},
        {QStringLiteral("TJFramesetOther6"), 4},
        {QStringLiteral("TJFramesetOther2"), 5},
        {QStringLiteral("TJFramesetOther4"), 5},
        {QStringLiteral("TJFramesetOther8"), 5},
        {QStringLiteral("TJFramesetOther9"), 6},
    };
    return counts.value(kind, -1);
}

} // namespace

void TFormCloudSync::rewritePageLinks(const QString& pageFile, const QHash<QString, QString>& mapping)
{
    TFormMain* m = FormMain;
    const QString path = m->projectDir + QStringLiteral("pages\\") + pageFile;
    platform::XmlDocument page;
    page.loadFromFile(path);
    const auto link = [&](const QString& t) { return rewriteLinkRef(t, mapping); };
    const auto target = [&](const QString& t) { return rewriteTargetRef(t, mapping); };
    const auto action = [&](const QString& t) { return rewriteTriple(t, mapping, '|'); };
    const auto panel = [&](const QString& t) { return !t.isEmpty() && mapping.contains(t) ? mapping.value(t) : kUnchanged; };

    for (const XmlNode& entry : page.documentElement().findChild(QStringLiteral("componet")).children()) {
        const QString kind = XmlNode(entry.raw().child("type")).text();
        const bool listKind = kindIn(kind, {"TJTextLi", "TJComboBox", "TJListBox", "TJPathNavigation", "TJPaging"});
        const bool treeKind = kindIn(kind, {"TJTreeView", "TJMenuH", "TJMenuV", "TJExtMenuH", "TJMenuPop"});
        const bool rowKind = kindIn(kind, {"TJTabControl", "TJNavigation"});
        rewriteElement(entry, "link", link);
        rewriteElement(entry, "target", target);
        if (listKind) {
            rewriteChildren(entry, "list", "linkId", link);
            rewriteChildren(entry, "list", "targetId", target);
        }
        if (treeKind) {
            rewriteChildren(entry, "tree", "treeLinkId", link);
            rewriteChildren(entry, "tree", "treeTargetId", target);
        }
        if (kindIn(kind, {"TJWebview", "TJExtPanel"})) {
            rewriteElement(entry, "titleRightLink", link);
            rewriteElement(entry, "titleRightTarget", target);
        }
        const int frames = panelLinkCount(kind);
        if (frames == 0)
            rewriteElement(entry, "PanelLink", panel);
        for (int i = 1; i <= frames; ++i)
            rewriteElement(entry, QStringLiteral("PanelLink%1").arg(i).toLatin1().constData(), panel);
        if (kindIn(kind, {"TJListSelect", "TJTimeSelect"}))
            rewriteElement(entry, "resultShow", [&](const QString& t) {
                return TFormFunction::fieldCount(t, QLatin1Char('|')) >= 2 ? rewritePageRef(t, mapping, '|') : kUnchanged;
            });
        if (rowKind)
            rewriteRows(entry, mapping);
        rewriteElement(entry, "action", action);
        if (listKind)
            rewriteChildren(entry, "list", "actionId", action);
        if (treeKind)
            rewriteChildren(entry, "tree", "treeActionId", action);
    }
    page.saveToFile(path);
}

void TFormCloudSync::compactPageIds()
{
    TFormMain* m = FormMain;
    XmlNode tree = m->XMLDocument.documentElement().child(QStringLiteral("treeView"));
    QStringList oldIds;
    bool over = false;
    for (const XmlNode& entry : tree.children()) {
        const QString id = XmlNode(entry.raw().child("id")).text().trimmed();
        // Ids come from outside: only plain numbers may name files.
        if (!TFormFunction::isInteger(id) || id.startsWith(QLatin1Char('-')))
            throw platform::EConvertError(QStringLiteral("page id '%1' is not a number").arg(id));
        oldIds << id;
        bool ok = false;
        const qlonglong value = id.toLongLong(&ok);
        over = over || !ok || value > 10000; // too long for a number is above it too
    }
    if (!over)
        return;
    Mapping mapping;
    for (int i = 0; i < oldIds.size(); ++i)
        mapping.insert(oldIds[i], QString::number(i + 1));

    const QString pages = m->projectDir + QStringLiteral("pages\\");
    for (const QString& id : oldIds)
        if (platform::fs::fileExists(pages + QStringLiteral("page") + id + QStringLiteral(".xml")))
            rewritePageLinks(QStringLiteral("page") + id + QStringLiteral(".xml"), mapping);

    int n = 0;
    for (XmlNode entry : tree.children()) {
        const QString oldId = oldIds[n++];
        const QString newId = mapping.value(oldId);
        entry.child(QStringLiteral("id")).setText(newId);
        XmlNode parent = entry.child(QStringLiteral("pareantId"));
        const QString parentId = parent.text().trimmed();
        parent.setText(parentId == QLatin1String("0") ? parentId : mapping.value(parentId));
        entry.child(QStringLiteral("fliename")).setText(QStringLiteral("page") + newId + QStringLiteral(".xml"));
        XmlNode html = entry.child(QStringLiteral("htmlfile"));
        if (html.text() == QStringLiteral("page") + oldId + QStringLiteral(".htm"))
            html.setText(QStringLiteral("page") + newId + QStringLiteral(".htm"));
        entry.child(QStringLiteral("user")).setText(m->loginUser);
        entry.child(QStringLiteral("object")).setText(QStringLiteral("no"));
        entry.child(QStringLiteral("objectNote")).setText(QStringLiteral("no"));
    }
    tree.setAttribute(QStringLiteral("maxid"), QString::number(oldIds.size()));
    m->saveProjectFile();

    // Two phases through "jpage" names, so that no move overwrites a page not yet moved.
    const auto native = [&](const QString& name) { return platform::fs::native(pages + name); };
    for (const QString& oldId : oldIds) {
        const QString newId = mapping.value(oldId);
        for (const char* ext : {".xml", ".htm"})
            if (QFile::exists(native(QStringLiteral("page") + oldId + QLatin1String(ext))))
                QFile::rename(native(QStringLiteral("page") + oldId + QLatin1String(ext)),
                              native(QStringLiteral("jpage") + newId + QLatin1String(ext)));
    }
    for (int i = 1; i <= oldIds.size(); ++i) {
        const QString id = QString::number(i);
        if (QFile::exists(native(QStringLiteral("jpage") + id + QStringLiteral(".htm"))))
            QFile::rename(native(QStringLiteral("jpage") + id + QStringLiteral(".htm")),
                          native(QStringLiteral("page") + id + QStringLiteral(".htm")));
    }
    for (int i = 1; i <= oldIds.size(); ++i) {
        const QString id = QString::number(i);
        const QString moved = pages + QStringLiteral("jpage") + id + QStringLiteral(".xml");
        if (!platform::fs::fileExists(moved))
            continue;
        const QString html = m->getPageHtmlName(id);
        m->copyPageXml(moved, pages + QStringLiteral("page") + id + QStringLiteral(".xml"), QString(), QString(),
                       QString(), TFormFunction::nthField(html, QLatin1Char('.'), 1));
        platform::fs::removeFile(moved);
    }
    m->initTree();
}
