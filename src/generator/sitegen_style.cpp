/*
 * Parses an XML style file into hash tables keyed by framework and kind, then answers lookups from
 * them. A load reads the bytes, reuses the process-wide last result when they are identical, and
 * otherwise walks root, framework, kind, entry and field elements into a fresh table set. That set
 * is published through a shared pointer to const, so several indexes can hold one set and
 * replacing it in one leaves the others alone. Lookups hand out pointers and references into the
 * set, which last while some index or the process-wide cache still holds it.
 */
#include "generator/sitegen_style.h"
#include "generator/sitegen_page.h"
#include "platform/xml.h"
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace sitegen {

using platform::XmlNode;

bool setsProperty(QStringView declaration, QLatin1String property)
{
    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
    // With no colon indexOf gives -1, and a leading colon gives 0; both are refused, since no name
    // stands before it. " Width : 10px" matches "width" after trimming, while "max-width: 10px"
    // does not.
    return colon > 0 && declaration.left(colon).trimmed().compare(property, Qt::CaseInsensitive) == 0;
}

StyleIndex::StyleIndex() : m_d(std::make_shared<const Data>()) {}

void StyleIndex::clear()
{
    // A new empty set replaces the pointer instead of emptying the old one, which other indexes
    // may share. m_d is thus never null, and the lookups use it unchecked.
    m_d = std::make_shared<const Data>();
}

namespace {
// The element names of a file, each made into text once: the same few names (a style's
// fields, its frameworks' kinds) come back hundreds of times, and their texts are shared.
class StyleNames {
public:
    const QString& of(const char* name)
    {
        const std::string_view key(name); // the document's, which outlives this
        auto known = m_known.find(key);
        if (known == m_known.end())
            known = m_known.emplace(key, QString::fromUtf8(name)).first;
        return known->second;
    }

private:
    // Rehashing does not move the elements of an unordered_map, so references returned by of()
    // stay good while later names are added.
    std::unordered_map<std::string_view, QString> m_known; // entries stay where they are
};

bool isElement(pugi::xml_node n)
{
    return n.type() == pugi::node_element;
}
} // namespace

namespace {
// The last style file parsed, by its bytes: a run reads the same file as the run before it,
// and the lists made from it are only read, so the runs share them.
struct LastStyles {
    std::mutex lock;
    QByteArray bytes;
    // Held as void because the set's type is private to StyleIndex; null until a first load has
    // finished.
    std::shared_ptr<const void> lists;
};
LastStyles& lastStyles()
{
    static LastStyles last;
    return last;
}
} // namespace

void StyleIndex::load(const QString& path)
{
    // Clearing first means that a read or parse that throws leaves this index empty, not with the
    // previous file's lists.
    clear();
    const QByteArray bytes = platform::XmlDocument::readFile(path);
    LastStyles& last = lastStyles();
    {
        // The lock covers the comparison and the pointer copy, not the parsing. Two threads may
        // therefore parse the same bytes at once, and the later one to finish is remembered.
        const std::lock_guard<std::mutex> hold(last.lock);
        // Without the null test, an empty file would match the initial empty bytes and put a null
        // pointer in m_d.
        if (last.lists && last.bytes == bytes) {
            m_d = std::static_pointer_cast<const Data>(last.lists);
            return;
        }
    }
    auto d = std::make_shared<Data>();
    QHash<QString, QList<StyleEntry>>& kinds = d->kinds;
    QHash<QString, QString>& publicLists = d->publicLists;
    QHash<QString, QStringList>& order = d->order;
    platform::XmlDocument doc;
    doc.loadFromData(bytes, path);
    // Declared after doc, so destroyed before it: the map's keys point into the document's memory.
    StyleNames names;
    const QString& nameField = names.of("name");
    const pugi::xml_node root = doc.documentElement().raw();
    for (pugi::xml_node fw = root.first_child(); fw; fw = fw.next_sibling()) {
        if (!isElement(fw))
            continue;
        const QString fwName = QString::fromUtf8(fw.name());
        for (pugi::xml_node kind = fw.first_child(); kind; kind = kind.next_sibling()) {
            if (!isElement(kind))
                continue;
            const QString& kindName = names.of(kind.name());
            if (std::strcmp(kind.name(), "public") == 0) {
                for (pugi::xml_node list = kind.first_child(); list; list = list.next_sibling()) {
                    if (!isElement(list))
                        continue;
                    const QString key = fwName + QLatin1Char('/') + names.of(list.name());
                    // The first list of a name wins, also when the framework element occurs again.
                    if (!publicLists.contains(key))
                        publicLists.insert(key, XmlNode(list).text());
                }
                continue;
            }
            const QString key = fwName + QLatin1Char('/') + kindName;
            // A kind met again under the same framework name adds its entries to the existing list
            // and is not put into the order twice.
            auto known = kinds.find(key);
            if (known == kinds.end()) {
                order[fwName].append(kindName);
                known = kinds.insert(key, QList<StyleEntry>());
            }
            // This reference holds because nothing is inserted into kinds while the entries are
            // appended.
            QList<StyleEntry>& list = *known;
            for (pugi::xml_node e = kind.first_child(); e; e = e.next_sibling()) {
                if (!isElement(e))
                    continue;
                StyleEntry entry;
                for (pugi::xml_node f = e.first_child(); f; f = f.next_sibling()) {
                    if (!isElement(f))
                        continue;
                    if (std::strcmp(f.name(), "config") == 0) {
                        StyleRule rule;
                        // Any attribute counts: a config with attributes but no "name" gets
                        // hasSelector true and an empty selector.
                        rule.hasSelector = f.first_attribute();
                        rule.selector = QString::fromUtf8(f.attribute("name").value());
                        rule.body = XmlNode(f).text();
                        entry.configs.append(std::move(rule));
                        continue;
                    }
                    const QString& n = names.of(f.name());
                    if (!entry.fields.contains(n))
                        entry.fields.insert(n, XmlNode(f).text());
                }
                // An entry without a name element is still listed, under an empty name.
                entry.name = entry.fields.value(nameField);
                list.append(std::move(entry));
            }
        }
    }
    // The lists are complete: their addresses hold until the next load.
    for (const QString& fwName : order.keys())
        for (const QString& kind : order.value(fwName))
            d->byFramework[fwName].insert(kind, &kinds[fwName + QLatin1Char('/') + kind]);
    // Moving the pointer leaves the set at its address, so the list addresses stored in
    // byFramework remain right.
    m_d = std::move(d);
    const std::lock_guard<std::mutex> hold(last.lock);
    last.bytes = bytes;
    last.lists = m_d;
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

// Reads the first matching entry alone: a field present just in a later duplicate is not found. A
// missing entry and a missing field both give a null string.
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
    // An unknown kind needs something that outlives the call to refer to.
    static const QList<StyleEntry> none;
    const auto it = m_d->kinds.constFind(framework + QLatin1Char('/') + kind);
    return it == m_d->kinds.constEnd() ? none : *it;
}

QString StyleIndex::publicList(const QString& framework, const QString& list) const
{
    return m_d->publicLists.value(framework + QLatin1Char('/') + list);
}

} // namespace sitegen
