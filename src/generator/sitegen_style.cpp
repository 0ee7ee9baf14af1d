#include "generator/sitegen_style.h"
#include "generator/sitegen_page.h"
#include "platform/xml.h"

namespace sitegen {

using platform::XmlNode;

StyleIndex::StyleIndex() : m_d(std::make_shared<const Data>()) {}

void StyleIndex::clear()
{
    m_d = std::make_shared<const Data>();
}

void StyleIndex::load(const QString& path)
{
    clear();
    auto d = std::make_shared<Data>();
    QHash<QString, QList<StyleEntry>>& kinds = d->kinds;
    QHash<QString, QString>& publicLists = d->publicLists;
    QHash<QString, QStringList>& order = d->order;
    platform::XmlDocument doc;
    doc.loadFromFile(path);
    const XmlNode root = doc.documentElement();
    for (const XmlNode& fw : root.children()) {
        const QString fwName = fw.nodeName();
        for (const XmlNode& kind : fw.children()) {
            const QString key = fwName + QLatin1Char('/') + kind.nodeName();
            if (kind.nodeName() == QLatin1String("public")) {
                for (const XmlNode& list : kind.children())
                    if (!publicLists.contains(fwName + QLatin1Char('/') + list.nodeName()))
                        publicLists.insert(fwName + QLatin1Char('/') + list.nodeName(), list.text());
                continue;
            }
            if (!kinds.contains(key))
                order[fwName].append(kind.nodeName());
            QList<StyleEntry>& list = kinds[key];
            for (const XmlNode& e : kind.children()) {
                StyleEntry entry;
                for (const XmlNode& f : e.children()) {
                    const QString n = f.nodeName();
                    if (n == QLatin1String("config")) {
                        StyleRule rule;
                        rule.hasSelector = f.raw().first_attribute();
                        rule.selector = f.attribute(QStringLiteral("name"));
                        rule.body = f.text();
                        entry.configs.append(rule);
                    } else if (!entry.fields.contains(n)) {
                        entry.fields.insert(n, f.text());
                    }
                }
                entry.name = entry.fields.value(QStringLiteral("name"));
                list.append(entry);
            }
        }
    }
    // The lists are complete: their addresses hold until the next load.
    for (const QString& fwName : order.keys())
        for (const QString& kind : order.value(fwName))
            d->byFramework[fwName].insert(kind, &kinds[fwName + QLatin1Char('/') + kind]);
    m_d = std::move(d);
}

const QList<StyleEntry>* StyleIndex::kindEntries(const QString& framework, const QString& kind) const
{
    const auto fw = m_d->byFramework.constFind(framework);
    if (fw == m_d->byFramework.constEnd())
        return nullptr;
    return fw->value(kind, nullptr);
}

const StyleEntry* StyleIndex::entry(const QString& framework, const QString& kind, const QString& style) const
{
    const QList<StyleEntry>* list = kindEntries(framework, kind);
    if (!list)
        return nullptr;
    for (const StyleEntry& e : *list)
        if (e.name == style)
            return &e;
    return nullptr;
}

QList<const StyleEntry*> StyleIndex::entries(const QString& framework, const QString& kind, const QString& style) const
{
    QList<const StyleEntry*> out;
    const auto it = m_d->kinds.constFind(framework + QLatin1Char('/') + kind);
    if (it != m_d->kinds.constEnd())
        for (const StyleEntry& e : *it)
            if (e.name == style)
                out.append(&e);
    return out;
}

QString StyleIndex::field(const QString& framework, const QString& kind, const QString& style, const QString& f) const
{
    const StyleEntry* e = entry(framework, kind, style);
    return e ? e->fields.value(f) : QString();
}

QStringList StyleIndex::kinds(const QString& framework) const
{
    return m_d->order.value(framework);
}

const QList<StyleEntry>& StyleIndex::styles(const QString& framework, const QString& kind) const
{
    static const QList<StyleEntry> none;
    const auto it = m_d->kinds.constFind(framework + QLatin1Char('/') + kind);
    return it == m_d->kinds.constEnd() ? none : *it;
}

QString StyleIndex::publicList(const QString& framework, const QString& list) const
{
    return m_d->publicLists.value(framework + QLatin1Char('/') + list);
}

} // namespace sitegen
