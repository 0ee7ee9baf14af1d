#include "mainwindow/main2.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_copy.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>
#include <QSet>

using platform::XmlNode;
using docread::replaceFirst;

QString pagecopy::firstFreeName(const QString& stem, const std::function<bool(const QString&)>& taken, int limit,
                                int from)
{
    for (int n = qMax(from, 1); n <= limit; ++n) {
        QString candidate = stem + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
    return QString();
}

namespace {

using Kinds = QSet<QString>;
const Kinds kHotKinds{QStringLiteral("TJHotRectangle"), QStringLiteral("TJHotOval")};
const Kinds kTabKinds{QStringLiteral("TJTabControl"), QStringLiteral("TJNavigation")};
const Kinds kListKinds{QStringLiteral("TJTextLi"), QStringLiteral("TJComboBox"), QStringLiteral("TJListBox"),
                       QStringLiteral("TJPathNavigation"), QStringLiteral("TJPaging")};
const Kinds kTreeKinds{QStringLiteral("TJMenuH"), QStringLiteral("TJMenuV"), QStringLiteral("TJMenuPop"),
                       QStringLiteral("TJTreeView"), QStringLiteral("TJExtMenuH")};
const Kinds kResultKinds{QStringLiteral("TJListSelect"), QStringLiteral("TJTimeSelect")};
const QChar kBar = QLatin1Char('|');

bool isKind(const QString& kind, const Kinds& kinds) { return kinds.contains(kind); }

// The text with its n-th field (from 1) replaced. References are rewritten by their
// position: the same text may stand in another field, a caption that equals the
// referenced name for one.
QString withField(const QString& text, QChar separator, int n, const QString& value)
{
    QStringList parts = text.split(separator);
    if (n < 1 || n > parts.size())
        return text;
    parts[n - 1] = value;
    return parts.join(separator);
}

QString rawField(const QString& text, QChar separator, int n)
{
    const QStringList parts = text.split(separator);
    return n >= 1 && n <= parts.size() ? parts[n - 1] : QString();
}

QString field(const QString& text, QChar separator, int n) { return TFormFunction::nthField(text, separator, n); }
int fields(const QString& text, QChar separator) { return TFormFunction::fieldCount(text, separator); }

// Names handed out during one copy: the target's names and those given so far are
// taken; per stem, every number below `nextFrom` is known to be taken.
struct CopyNaming {
    QSet<QString> taken;
    QHash<QString, int> nextFrom;

    QString next(const QString& stem)
    {
        int& from = nextFrom[stem];
        const QString name = pagecopy::firstFreeName(
            stem, [this](const QString& n) { return taken.contains(n); }, pagecopy::copyNameLimit, from);
        if (name.isEmpty()) {
            from = pagecopy::copyNameLimit + 1;
            return name;
        }
        from = QStringView(name).mid(stem.size()).toInt() + 1;
        taken.insert(name);
        return name;
    }
};

// Old name -> new name of one copy; any other text maps to the empty text.
class NameMap {
public:
    NameMap(const QStringList& oldNames, const QStringList& newNames)
    {
        for (int i = 0; i < oldNames.size() && i < newNames.size(); ++i)
            if (!m_map.contains(oldNames[i]))
                m_map.insert(oldNames[i], newNames[i]);
        for (const QString& n : newNames)
            if (!n.isEmpty())
                m_new.insert(n);
    }
    QString operator()(const QString& text) const { return m_map.value(text); }
    bool isNew(const QString& name) const { return m_new.contains(name); }
    const QHash<QString, QString>& oldToNew() const { return m_map; }

private:
    QHash<QString, QString> m_map;
    QSet<QString> m_new;
};

// ---- references inside the copied components ----

QString copiedAction(const QString& text, const NameMap& mapped)
{
    if (text.isEmpty())
        return text;
    const int count = fields(text, kBar);
    if (count == 3)
        return QString(); // points into a third page, which the copy does not bring along
    if (count == 2)
        return withField(text, kBar, 2, mapped(field(text, kBar, 2)));
    return text;
}

QString copiedTabRowField9(const QString& row, const NameMap& mapped)
{
    const QString f9 = field(row, kBar, 9);
    if (f9.isEmpty())
        return row;
    // "page id-name" points into another page: dropped; a bare name is a copied component.
    return withField(row, kBar, 9, f9.contains(QLatin1Char('-')) ? QString() : mapped(f9));
}

QString copiedTabRowField16(const QString& row, const NameMap& mapped)
{
    const QString f16 = field(row, kBar, 16);
    if (f16.isEmpty())
        return row;
    const QChar bang = QLatin1Char('!');
    const int count = fields(f16, bang);
    if (count == 3)
        return withField(row, kBar, 16, QString());
    if (count == 2)
        return withField(row, kBar, 16, withField(rawField(row, kBar, 16), bang, 2, mapped(field(f16, bang, 2))));
    return row;
}

// Links: a page id and "goback" stay, a name is an anchor among the copies, a page id
// with an anchor points into a third page and goes; "url|address" stays.
QString copiedLink(const QString& text, const NameMap& mapped)
{
    const int count = fields(text, kBar);
    if (count == 1)
        return TFormFunction::isInteger(text) || text == QLatin1String("goback") ? text : mapped(text);
    if (count == 2 && TFormFunction::isInteger(field(text, kBar, 1)))
        return QString();
    return text;
}

// ---- references of the host's own components into the shown page ----

QString hostAction(const QString& text, const QString& pageId, const NameMap& mapped)
{
    if (fields(text, kBar) == 3 && field(text, kBar, 2) == pageId)
        return field(text, kBar, 1) + kBar + mapped(field(text, kBar, 3));
    return text;
}

QString hostTabRowField9(const QString& row, const QString& pageId, const NameMap& mapped)
{
    const QString f9 = field(row, kBar, 9);
    const QChar dash = QLatin1Char('-');
    if (!f9.isEmpty() && fields(f9, dash) >= 2 && field(f9, dash, 1) == pageId)
        return withField(row, kBar, 9, mapped(field(f9, dash, 2)));
    return row;
}

QString hostTabRowField16(const QString& row, const QString& pageId, const NameMap& mapped)
{
    const QString f16 = field(row, kBar, 16);
    const QChar bang = QLatin1Char('!');
    if (!f16.isEmpty() && fields(f16, bang) == 3 && field(f16, bang, 2) == pageId)
        return withField(row, kBar, 16, field(f16, bang, 1) + bang + mapped(field(f16, bang, 3)));
    return row;
}

// Rewrites the text of every child of `list` with `rule`, leaving empty texts alone.
template <class Rule>
void rewriteChildren(const XmlNode& list, Rule&& rule)
{
    if (list.isNull())
        return;
    for (XmlNode item : list.children()) {
        const QString text = item.text();
        if (text.isEmpty())
            continue;
        const QString changed = rule(text);
        if (changed != text)
            item.setText(changed);
    }
}

template <class Rule>
void rewriteText(const XmlNode& entry, const char* element, Rule&& rule)
{
    XmlNode node = docread::sub(entry, element);
    if (node.isNull())
        return;
    const QString text = node.text();
    if (text.isEmpty())
        return;
    const QString changed = rule(text);
    if (changed != text)
        node.setText(changed);
}

// The action lists of list and tree kinds, when the entry has them.
template <class Rule>
void rewriteActionLists(const XmlNode& entry, const QString& kind, Rule&& rule)
{
    if (isKind(kind, kListKinds))
        rewriteChildren(docread::sub(docread::sub(entry, "list"), "actionId"), rule);
    if (isKind(kind, kTreeKinds))
        rewriteChildren(docread::sub(docread::sub(entry, "tree"), "treeActionId"), rule);
}

// The default identifier of a name: its first "_"-field replaced by the html name.
QString defaultHtmlId(const QString& name, const QString& htmlName)
{
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    return underscore < 0 ? htmlName : htmlName + name.mid(underscore);
}

} // namespace

QString TFormMain2::newCopyName(const QStringList& givenNames, const QString& kind, const QString& nameBase)
{
    return silently(QString(), [&] {
        CopyNaming naming;
        const XmlNode root = FormMain->XMLDocumentCopyTarget.documentElement();
        if (!root.isNull())
            for (const XmlNode& n : root.findChild(QStringLiteral("nameList")).children())
                naming.taken.insert(n.text());
        for (const QString& g : givenNames)
            naming.taken.insert(g);
        return naming.next(nameBase + QLatin1Char('_') + FormMain->classNamePrefix(kind));
    });
}

void TFormMain2::copyPageInto(const QString& sourceFile, const QString& targetFile, const QString& nameBase,
                              const QString& shownPageId, const QString& shownHtmlName,
                              const QString& hostHtmlName, const QString& holderParent, int holderLeft,
                              int holderTop, const QString& holderBright2)
{
    TFormMain& m = *FormMain;
    m.XMLDocumentCopySource.loadFromFile(sourceFile);
    m.XMLDocumentCopyTarget.loadFromFile(targetFile);
    XmlNode source = m.XMLDocumentCopySource.documentElement();
    XmlNode target = m.XMLDocumentCopyTarget.documentElement();

    QStringList oldNames;
    for (const XmlNode& n : source.child(QStringLiteral("nameList")).children())
        oldNames << n.text();

    QHash<QString, XmlNode> entries;
    for (const XmlNode& e : source.child(QStringLiteral("componet")).children()) {
        const QString name = e.nodeName();
        if (!entries.contains(name))
            entries.insert(name, e);
    }

    QStringList newNames;
    silently(false, [&] {
        CopyNaming naming;
        for (const XmlNode& n : target.child(QStringLiteral("nameList")).children())
            naming.taken.insert(n.text());
        for (const QString& old : oldNames) {
            QString kind;
            const auto it = entries.constFind(old);
            if (it != entries.constEnd() && docread::subText(*it, "name") == old)
                kind = docread::subText(*it, "type");
            const QString stem = nameBase + QLatin1Char('_') + m.classNamePrefix(kind);
            const QString name = naming.next(stem);
            if (name.isEmpty())
                m.errorLog(QStringLiteral("page copy: no free name left for %1 (%2*); it is left out").arg(old, stem));
            newNames << name;
        }
        return true;
    });
    // A naming failure leaves the rest of the shown page out rather than half-named.
    while (newNames.size() < oldNames.size())
        newNames << QString();

    m.copyRenamedComponents(oldNames, newNames);
    m.XMLDocumentCopyTarget.saveToFile(targetFile);

    reparentCopiedComponents(holderParent, newNames);
    offsetCopiedComponents(holderParent, newNames, holderTop, holderLeft);
    rewriteCopiedReferences(shownHtmlName, hostHtmlName, shownPageId, holderBright2, oldNames, newNames);
    m.XMLDocumentCopyTarget.saveToFile(targetFile);
}

void TFormMain2::reparentCopiedComponents(const QString& holderParent, const QStringList& newNames)
{
    silently(false, [&] {
        const QSet<QString> fresh(newNames.begin(), newNames.end());
        XmlNode componet = FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet"));
        for (XmlNode entry : componet.children()) {
            const QString name = docread::subText(entry, "name");
            if (name.isEmpty() || !fresh.contains(name))
                continue;
            XmlNode pareant = entry.child(QStringLiteral("pareant"));
            if (!pareant.text().contains(QLatin1Char('_')))
                pareant.setText(holderParent);
        }
        return true;
    });
}

void TFormMain2::offsetCopiedComponents(const QString& holderParent, const QStringList& newNames, int holderTop,
                                        int holderLeft)
{
    silently(false, [&] {
        const QSet<QString> fresh(newNames.begin(), newNames.end());
        XmlNode componet = FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet"));
        auto shift = [](XmlNode node, int by) {
            node.setText(QString::number(qint64(TFormFunction::toInteger(node.text())) + by));
        };
        for (XmlNode entry : componet.children()) {
            const QString name = docread::subText(entry, "name");
            if (name.isEmpty() || !fresh.contains(name))
                continue;
            if (docread::subText(entry, "pareant") != holderParent
                || isKind(docread::subText(entry, "type"), kHotKinds))
                continue;
            shift(entry.child(QStringLiteral("left")), holderLeft);
            shift(entry.child(QStringLiteral("top")), holderTop);
        }
        return true;
    });
}

void TFormMain2::rewriteCopiedReferences(const QString& shownHtmlName, const QString& hostHtmlName,
                                         const QString& shownPageId, const QString& holderBright2,
                                         const QStringList& oldNames, const QStringList& newNames)
{
    guarded(139, [&] {
        const NameMap mapped(oldNames, newNames);
        QHash<QString, QString> newToOld;
        for (auto it = mapped.oldToNew().cbegin(); it != mapped.oldToNew().cend(); ++it)
            if (!it.value().isEmpty())
                newToOld.insert(it.value(), it.key());

        const QList<XmlNode> entries =
            FormMain->XMLDocumentCopyTarget.documentElement().child(QStringLiteral("componet")).children();
        // How many entries carry each htmlId, kept up to date as identifiers change.
        QHash<QString, int> htmlIds;
        for (const XmlNode& e : entries)
            ++htmlIds[docread::subText(e, "htmlId")];

        const QString shownPrefix = shownHtmlName + QLatin1Char('_');
        const QString hostPrefix = hostHtmlName + QLatin1Char('_');

        for (XmlNode entry : entries) {
            const QString name = docread::subText(entry, "name");
            const QString kind = docread::subText(entry, "type");
            const XmlNode list = docread::sub(entry, "list");

            if (!mapped.isNew(name)) {
                if (isKind(kind, kResultKinds))
                    rewriteText(entry, "resultShow", [&](const QString& t) {
                        if (fields(t, kBar) >= 2 && field(t, kBar, 1) == shownPageId)
                            return mapped(field(t, kBar, 2));
                        return t;
                    });
                const auto action = [&](const QString& t) { return hostAction(t, shownPageId, mapped); };
                if (isKind(kind, kTabKinds))
                    rewriteChildren(list, [&](const QString& row) { return hostTabRowField9(row, shownPageId, mapped); });
                rewriteText(entry, "action", action);
                if (isKind(kind, kTabKinds))
                    rewriteChildren(list, [&](const QString& row) { return hostTabRowField16(row, shownPageId, mapped); });
                rewriteActionLists(entry, kind, action);
                continue;
            }

            if (isKind(kind, kResultKinds))
                rewriteText(entry, "resultShow", [&](const QString& t) {
                    return fields(t, kBar) == 1 ? mapped(t) : QString();
                });
            if (isKind(kind, kTabKinds) && !holderBright2.isEmpty())
                entry.child(QStringLiteral("bright")).setText(holderBright2);
            if (isKind(kind, kTabKinds))
                rewriteChildren(list, [&](const QString& row) { return copiedTabRowField9(row, mapped); });
            if (isKind(kind, kHotKinds))
                rewriteText(entry, "ParentImageName", mapped);
            if (kind == QLatin1String("TJImages"))
                rewriteChildren(docread::sub(entry, "hots"), mapped);
            const auto action = [&](const QString& t) { return copiedAction(t, mapped); };
            rewriteText(entry, "action", action);
            if (isKind(kind, kTabKinds))
                rewriteChildren(list, [&](const QString& row) { return copiedTabRowField16(row, mapped); });
            rewriteActionLists(entry, kind, action);
            rewriteText(entry, "link", [&](const QString& t) { return copiedLink(t, mapped); });
            rewriteText(entry, "target", [&](const QString& t) {
                static const QStringList frames{QStringLiteral("_self"), QStringLiteral("_blank"),
                                                QStringLiteral("_parent"), QStringLiteral("_top")};
                if (fields(t, kBar) == 1 && !frames.contains(t))
                    return mapped(t);
                return t;
            });
            rewriteText(entry, "htmlId", [&](const QString& htmlId) {
                const QString old = newToOld.value(name);
                QString result = defaultHtmlId(name, hostHtmlName);
                if (FormMain->nameSuffixDiffers(htmlId, old)) {
                    // An identifier the user chose keeps its own part when it stays unique.
                    QString candidate = htmlId;
                    replaceFirst(candidate, shownPrefix, hostPrefix);
                    if (htmlIds.value(candidate) == 0)
                        result = candidate;
                }
                if (result != htmlId) {
                    --htmlIds[htmlId];
                    ++htmlIds[result];
                }
                return result;
            });
            // With no html name every "_" would match and scripts would be mangled.
            if (!shownHtmlName.isEmpty()) {
                const XmlNode events = docread::sub(entry, "events");
                if (!events.isNull())
                    for (const XmlNode& event : events.children())
                        rewriteText(event, "eventText", [&](QString t) {
                            return t.replace(shownPrefix, hostPrefix, Qt::CaseInsensitive);
                        });
            }
        }
    });
}
