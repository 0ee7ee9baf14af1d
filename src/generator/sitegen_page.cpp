#include "platform/TStringList.h"
#include "generator/sitegen_page.h"
#include "generator/sitegen_readahead.h"
#include "generator/sitegen_summaryscan.h"
#include "platform/paths.h"
#include "platform/xmlchanges.h"
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <mutex>
#include <utility>
#include <iterator>

namespace sitegen {

using platform::XmlNode;

bool isMenuKind(const QString& kind)
{
    return kind == QLatin1String("TJMenuH") || kind == QLatin1String("TJMenuV");
}

void PageIndex::loadFromFile(const QString& path)
{
    doc.loadFromFile(path);
    rebuild();
}

void PageIndex::loadFromText(const QString& xml)
{
    doc.loadFromText(xml);
    rebuild();
}

void PageIndex::adopt(PageIndex& other)
{
    index(false);
    doc.clear();
    // pugixml moves a document's node pages as they are: the nodes stay where they were.
    doc.raw() = std::move(other.doc.raw());
    platform::noteXmlStructureChange();
    root = other.root;
    comps = std::move(other.comps);
    m_byName = std::move(other.m_byName);
    m_byHtmlId = std::move(other.m_byHtmlId);
    m_byParent = std::move(other.m_byParent);
    m_byOwner = std::move(other.m_byOwner);
    m_kinds = std::move(other.m_kinds);
    m_htmlOwners = std::move(other.m_htmlOwners);
    m_trees = std::move(other.m_trees);
    m_summary = other.m_summary;
    m_settings = std::move(other.m_settings);
    m_idKeys = std::move(other.m_idKeys);
    other.doc.clear();
    other.index(false);
}

// ---- component texts ----

struct Comp::Texts {
    // The filter slots (tagSlot) of the names' tags, a bit each: a lookup whose slot is
    // not among them finds nothing without a walk. A name that is not ASCII has no slot
    // and sets `odd`, under which every lookup walks.
    quint64 present[2] = {0, 0};
    bool odd = false;
    struct Slot {
        const char* name;      // UTF-8, the document's (or a kSummaryElements entry)
        pugi::xml_node node;   // null once the text was taken
        QString text;
        // The element's text, taken from the document on first use.
        const QString& take()
        {
            if (node) {
                text = XmlNode(node).text();
                node = pugi::xml_node();
            }
            return text;
        }
    };
    // Element children in document order and, per entry, its name's length with its
    // first, second and last letter, so that a lookup compares whole names only where
    // these agree; 0 for a name that is not ASCII (or very long), which is always
    // compared. They lie in the lists below (add()) or, for the entries of a page read
    // whole, in one block for the page that the entries share (PageIndex::index).
    std::span<Slot> entries;
    std::span<const quint32> tags;

    Texts() = default;
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;
    Texts(Texts&&) = default; // the lists keep their storage, so the views stay valid

    void reserve(size_t n)
    {
        ownEntries.reserve(n);
        ownTags.reserve(n);
        entries = ownEntries;
        tags = ownTags;
    }
    void add(const char* name, pugi::xml_node node, const QString& text = QString());
    // Enters a tag in the filter.
    void note(quint32 tag);
    // Whether a name of that tag may be among the entries.
    bool mayHold(quint32 tag) const;

private:
    std::vector<Slot> ownEntries;
    std::vector<quint32> ownTags;
};

namespace {
constexpr quint32 kNoAsciiName = 1; // matches no ASCII name's tag (those have a length)

// A tag's slot, 0-127, in the filters of Texts and Names.
inline int tagSlot(quint32 tag) { return int((tag * 0x9E3779B1u) >> 25); }

// A name's length, its first and last letter and five bits of its second, in one word.
constexpr size_t kLongestTagged = 0x7FF;
inline quint32 tagOf(size_t n, uint first, uint second, uint last)
{
    return quint32(n) << 21 | (second & 31) << 16 | first << 8 | last;
}

inline quint32 tagOfUtf8(const char* name)
{
    size_t n = 0;
    uchar any = 0; // every byte's bits: the high one says a byte was not ASCII
    for (; name[n]; ++n)
        any |= uchar(name[n]);
    if (any >= 0x80 || n == 0 || n > kLongestTagged)
        return 0;
    return tagOf(n, uchar(name[0]), n > 1 ? uchar(name[1]) : 0, uchar(name[n - 1]));
}

template <typename Key>
quint32 tagOfKey(Key key)
{
    const qsizetype n = key.size();
    if (n == 0 || size_t(n) > kLongestTagged)
        return kNoAsciiName;
    const char16_t first = QChar(key[0]).unicode();
    const char16_t second = n > 1 ? QChar(key[1]).unicode() : 0;
    const char16_t last = QChar(key[n - 1]).unicode();
    if (first >= 0x80 || second >= 0x80 || last >= 0x80)
        return kNoAsciiName;
    return tagOf(size_t(n), first, second, last);
}

// Whether the UTF-8 element name equals `key`; names are ASCII as a rule.
template <typename Key>
bool sameName(const char* utf8, Key key)
{
    qsizetype i = 0;
    for (; utf8[i]; ++i) {
        const uchar b = uchar(utf8[i]);
        if (b >= 0x80)
            return QString::fromUtf8(utf8) == key;
        if (i >= key.size())
            return false;
        const char16_t k = QChar(key[i]).unicode();
        if (k != b)
            return false;
    }
    return i == key.size();
}
} // namespace

void Comp::Texts::add(const char* name, pugi::xml_node node, const QString& text)
{
    ownEntries.push_back({name, node, text});
    const quint32 tag = tagOfUtf8(name);
    ownTags.push_back(tag);
    entries = ownEntries;
    tags = ownTags;
    note(tag);
}

inline void Comp::Texts::note(quint32 tag)
{
    if (tag == 0) {
        odd = true;
    } else {
        const int slot = tagSlot(tag);
        present[slot >> 6] |= quint64(1) << (slot & 63);
    }
}

inline bool Comp::Texts::mayHold(quint32 tag) const
{
    // kNoAsciiName matches the names that are not ASCII only.
    if (odd)
        return true;
    if (tag == kNoAsciiName)
        return false;
    const int slot = tagSlot(tag);
    return (present[slot >> 6] >> (slot & 63)) & 1;
}

const Comp::Texts& Comp::makeTexts() const
{
    auto texts = std::make_shared<Texts>();
    if (!node.isNull()) {
        // A designer's entry holds some thirty elements: gathered in one walk, the lists
        // are made once at their size.
        QVarLengthArray<pugi::xml_node, 48> elements;
        for (pugi::xml_node child = node.raw().first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                elements.append(child);
        texts->reserve(size_t(elements.size()));
        for (const pugi::xml_node child : elements)
            texts->add(child.name(), child);
    }
    m_texts = std::move(texts);
    return *m_texts;
}

namespace {
// The element lists of a page's entries, in one block they share.
struct PageTexts {
    std::unique_ptr<Comp::Texts[]> texts; // per entry
    std::vector<Comp::Texts::Slot> elements;
    std::vector<quint32> tags;
};

template <typename Key>
Comp::Texts::Slot* slotOf(Comp::Texts& texts, Key key)
{
    const quint32 want = tagOfKey(key);
    // Most names a writer asks for are not there: the filter says so without a walk.
    if (!texts.mayHold(want))
        return nullptr;
    const quint32* tags = texts.tags.data();
    const size_t n = texts.tags.size();
    for (size_t i = 0; i < n; ++i) {
        if (tags[i] != want && tags[i] != 0)
            continue;
        Comp::Texts::Slot& s = texts.entries[i];
        if (sameName(s.name, key))
            return &s;
    }
    return nullptr;
}

template <typename Key>
QString textOf(Comp::Texts& texts, Key key)
{
    Comp::Texts::Slot* s = slotOf(texts, key);
    return s ? s->take() : QString();
}
} // namespace

namespace {
// Short element texts repeat across a page's entries ("0", "34", "True"): one met before
// shares its text instead of being made again. Only an element whose one child is a text
// not starting with a space or a break is looked up: text() gives its value as it is.
class SharedValues {
public:
    QString text(pugi::xml_node e)
    {
        const pugi::xml_node only = e.first_child();
        if (!only || only.next_sibling() || only.type() != pugi::node_pcdata)
            return XmlNode(e).text();
        const char* v = only.value();
        quint32 hash = 2166136261u;
        qsizetype n = 0;
        for (; v[n] && n <= kLongest; ++n)
            hash = (hash ^ uchar(v[n])) * 16777619u;
        if (n > kLongest || v[0] == ' ' || v[0] == '\t' || v[0] == '\r' || v[0] == '\n')
            return XmlNode(e).text();
        Seen& seen = m_seen[hash % kSize];
        if (seen.value && std::strcmp(seen.value, v) == 0)
            return seen.text;
        seen.value = v;
        seen.text = QString::fromUtf8(v, n);
        return seen.text;
    }

private:
    static constexpr qsizetype kLongest = 24;
    static constexpr quint32 kSize = 64;
    struct Seen {
        const char* value = nullptr; // the document's, which outlives this
        QString text;
    };
    Seen m_seen[kSize];
};
} // namespace

void PageIndex::takeTexts()
{
    SharedValues shared;
    for (const Comp& c : comps)
        for (Comp::Texts::Slot& s : const_cast<Comp::Texts&>(c.texts()).entries)
            if (s.node) {
                s.text = shared.text(s.node);
                s.node = pugi::xml_node();
            }
}

QString Comp::get(QStringView element) const
{
    return textOf(const_cast<Texts&>(texts()), element);
}

QString Comp::get(QLatin1String element) const
{
    return textOf(const_cast<Texts&>(texts()), element);
}

Comp::Names::Names(const char* const* names, int count)
{
    for (int k = 0; k < qMin(count, 32); ++k) {
        m_names.append(names[k]);
        m_tags.append(tagOfUtf8(names[k]));
        const int slot = tagSlot(m_tags.last());
        m_filter[slot >> 6] |= quint64(1) << (slot & 63);
        m_bySlot[slot] |= 1u << k;
    }
}

quint32 Comp::holds(const Names& names) const
{
    const Texts& t = texts();
    // Most components hold none of the names: no slot of theirs is among the entries'.
    if (!(t.present[0] & names.m_filter[0]) && !(t.present[1] & names.m_filter[1]))
        return 0;
    quint32 held = 0;
    for (size_t i = 0; i < t.tags.size(); ++i) {
        const quint32 tag = t.tags[i];
        // A name that is not ASCII is none of them.
        if (tag == 0)
            continue;
        // Only the names of the entry's slot are compared.
        for (quint32 m = names.m_bySlot[tagSlot(tag)]; m; m &= m - 1) {
            const int k = qCountTrailingZeroBits(m);
            if (names.m_tags[k] == tag && std::strcmp(t.entries[i].name, names.m_names[k]) == 0)
                held |= 1u << k;
        }
    }
    return held;
}

void PageIndex::rebuild()
{
    index();
}

const char* const PageIndex::kSummaryElements[] = {"anchorName", "createCode", "PanelLink", nullptr};
const char* const PageIndex::kEntryNames[PageIndex::kEntryElements] = {"name", "type", "pareant", "htmlId", "style"};

// The page's own settings: the first of each element beside the component lists.
void PageIndex::keepSettings()
{
    m_settings.clear();
    if (root.isNull())
        return;
    for (pugi::xml_node child = root.raw().first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        if (name != QLatin1String("componet") && name != QLatin1String("nameList") && !m_settings.contains(name))
            m_settings.insert(name, XmlNode(child).text());
    }
}

namespace {
// The elements a summary keeps of each component: the five every entry carries, then
// kSummaryElements in its order; with per first byte the names that begin with it (a bit
// per name): an element is compared only with those.
struct SummaryNames {
    static constexpr int kMax = 32;
    const char* name[kMax] = {};
    quint32 byFirst[256] = {};
    int kept = 0; // kSummaryElements
};

const SummaryNames& summaryNames()
{
    static const SummaryNames names = [] {
        SummaryNames n;
        while (PageIndex::kSummaryElements[n.kept])
            ++n.kept;
        constexpr int entry = PageIndex::kEntryElements;
        Q_ASSERT(entry + n.kept <= SummaryNames::kMax);
        for (int i = 0; i < entry + n.kept; ++i) {
            n.name[i] = i < entry ? PageIndex::kEntryNames[i] : PageIndex::kSummaryElements[i - entry];
            n.byFirst[uchar(n.name[i][0])] |= quint32(1) << i;
        }
        return n;
    }();
    return names;
}

// A summary's element list: the texts of kSummaryElements, in that order, from textOf(i).
template <typename TextOf>
std::shared_ptr<Comp::Texts> summaryTexts(TextOf&& textOf)
{
    const int kept = summaryNames().kept;
    auto summary = std::make_shared<Comp::Texts>();
    summary->reserve(size_t(kept));
    for (int i = 0; i < kept; ++i)
        summary->add(PageIndex::kSummaryElements[i], pugi::xml_node(), textOf(i));
    return summary;
}
} // namespace

void PageIndex::keepSummary()
{
    keepSettings();
    m_idKeys.clear();
    m_idKeys.reserve(size_t(comps.size()));
    for (Comp& c : comps) {
        m_idKeys.push_back(idKey(c.htmlId));
        c.m_texts = summaryTexts([&c](int i) { return c.get(QLatin1String(kSummaryElements[i])); });
        c.node = XmlNode();
    }
    m_byParent.clear();
    m_byOwner.clear();
    m_htmlOwners.clear();
    m_trees.clear();
    root = XmlNode();
    doc.clear();
    m_summary = true;
}

namespace {
// The value of an element whose one child is a text, else null: two elements with equal
// values have the same text().
const char* loneValue(pugi::xml_node e)
{
    const pugi::xml_node only = e.first_child();
    return only && !only.next_sibling() && only.type() == pugi::node_pcdata ? only.value() : nullptr;
}

// Whether two elements hold one same lone text: their text() agree then.
bool sameLoneValue(pugi::xml_node a, pugi::xml_node b)
{
    const char* x = loneValue(a);
    const char* y = loneValue(b);
    return x && y && std::strcmp(x, y) == 0;
}

// Each name a pareant can belong to (see belongsTo): the pareant itself, then every
// prefix ending before an "_", longest first.
template <class Visit>
void forEachOwnerName(QStringView pareant, Visit&& visit)
{
    for (qsizetype end = pareant.size(); end >= 0; end = end > 0 ? pareant.lastIndexOf(u'_', end - 1) : -1)
        visit(pareant.left(end));
}

// The texts of an element that a page's entries repeat (kinds, owners, styles): one equal
// to one read before shares its text instead of making and keeping another. The texts
// met are kept by a hash of their value, each slot holding the last one of its hash, so a
// lookup compares one value at most.
class RecentTexts {
public:
    QString text(pugi::xml_node e)
    {
        if (!e)
            return QString();
        const char* value = loneValue(e);
        if (!value)
            return XmlNode(e).text();
        quint32 hash = 2166136261u;
        size_t n = 0;
        for (; value[n]; ++n)
            hash = (hash ^ uchar(value[n])) * 16777619u;
        Recent& r = m_recent[(hash ^ hash >> 16) % kSize];
        if (r.value && r.size == n && r.hash == hash && std::memcmp(r.value, value, n) == 0)
            return r.text;
        r.value = value;
        r.size = n;
        r.hash = hash;
        r.text = XmlNode(e).text();
        return r.text;
    }

private:
    static constexpr quint32 kSize = 32;
    struct Recent {
        const char* value = nullptr; // the document's, which outlives this
        size_t size = 0;
        quint32 hash = 0;
        QString text;
    };
    Recent m_recent[kSize];
};
} // namespace

namespace {
// The kinds of one page's entries, which share the texts of a kind (RecentTexts): each
// kind text met is counted here and worked out (isHtmlKind) once, found again by its
// data, and its count is added to the page's kinds when it makes room for another or at
// the end, instead of a look-up in those per entry. A kind text kept here holds its data,
// so no data met is let go and reused for another text meanwhile.
class KindsMet {
public:
    explicit KindsMet(QHash<QString, int>& counts) : m_counts(counts) {}
    KindsMet(const KindsMet&) = delete;
    KindsMet& operator=(const KindsMet&) = delete;
    ~KindsMet()
    {
        for (Known& k : m_known)
            flush(k);
    }
    // Counts an entry of that kind; whether it is a plain-HTML kind.
    bool enter(const QString& kind)
    {
        Known& k = m_known[(quintptr(kind.constData()) >> 4) % kSize];
        if (k.count == 0 || k.kind.constData() != kind.constData() || k.kind.size() != kind.size()) {
            flush(k);
            k.kind = kind;
            k.html = isHtmlKind(kind);
        }
        ++k.count;
        return k.html;
    }

private:
    static constexpr quintptr kSize = 16;
    struct Known {
        QString kind;
        int count = 0;
        bool html = false;
    };
    void flush(Known& k)
    {
        if (k.count)
            m_counts[k.kind] += k.count;
        k.count = 0;
    }
    QHash<QString, int>& m_counts;
    Known m_known[kSize];
};
} // namespace

// The summary texts of a component with none of kSummaryElements, shared by every such
// entry without being owned by any: they only read it.
std::shared_ptr<Comp::Texts> PageIndex::noSummaryTexts()
{
    static Comp::Texts none = [] {
        Comp::Texts t;
        for (int i = 0; kSummaryElements[i]; ++i)
            t.add(kSummaryElements[i], pugi::xml_node());
        return t;
    }();
    return std::shared_ptr<Comp::Texts>(std::shared_ptr<void>(), &none);
}

quint32 PageIndex::idKey(const QString& htmlId)
{
    if (htmlId.isEmpty())
        return 0;
    const quint32 key = quint32(qHash(QStringView(htmlId).trimmed()));
    return key ? key : 1;
}

// A whole read followed by keepSummary() in one walk: each component's children are gone
// through once, and only the texts the summary keeps are taken (the first element of each
// name, as Comp::get reads it).
void PageIndex::indexSummary()
{
    index(false);
    keepSettings();
    m_summary = true;
    if (root.isNull())
        return;
    const XmlNode list = root.findChild(QStringLiteral("componet"));
    root = XmlNode();
    if (list.isNull()) {
        doc.clear();
        return;
    }
    const SummaryNames& names = summaryNames();
    const int kept = names.kept;
    const int wanted = kEntryElements + kept;
    RecentTexts types, owners, styles;
    const int count = list.childCount();
    comps.reserve(count);
    m_idKeys.reserve(size_t(count));
    for (pugi::xml_node n = list.raw().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        QVarLengthArray<pugi::xml_node, 8> at(wanted); // the first element of each name
        int found = 0;
        for (pugi::xml_node e = n.first_child(); e && found != wanted; e = e.next_sibling()) {
            if (e.type() != pugi::node_element)
                continue;
            const char* name = e.name();
            for (quint32 m = names.byFirst[uchar(name[0])]; m; m &= m - 1) {
                const int i = qCountTrailingZeroBits(m);
                if (at[i] || std::strcmp(name, names.name[i]) != 0)
                    continue;
                at[i] = e;
                ++found;
                break;
            }
        }
        Comp c;
        c.name = at[0] ? XmlNode(at[0]).text() : QString();
        c.type = types.text(at[1]);
        c.pareant = owners.text(at[2]);
        // Ids are mostly the component's name.
        if (sameLoneValue(at[0], at[3]))
            c.htmlId = c.name;
        else if (at[3])
            c.htmlId = XmlNode(at[3]).text();
        c.style = styles.text(at[4]);
        m_idKeys.push_back(idKey(c.htmlId));
        bool any = false;
        for (int i = kEntryElements; i < wanted; ++i)
            any = any || at[i];
        c.m_texts = !any ? noSummaryTexts() : summaryTexts([&at](int i) {
            const pugi::xml_node e = at[kEntryElements + i];
            return e ? XmlNode(e).text() : QString();
        });
        // The name and id lookups are made when first asked for (summaryLookups).
        c.index = int(comps.size());
        m_kinds[c.type] += 1;
        comps.append(std::move(c));
    }
    doc.clear();
}

void PageIndex::loadSummaryFromFile(const QString& path)
{
    // Most pages are scanned for what a summary keeps without building their document;
    // the rest, damaged pages among them (for their error), are read whole.
    ScannedSummary scan;
    if (WholeSummaryReads::active() || !scanSummaryFile(path, scan)) {
        doc.loadFromFile(path);
        indexSummary();
        return;
    }
    doc.clear();
    index(false);
    m_summary = true;
    m_settings = std::move(scan.settings);
    m_kinds = std::move(scan.kinds);
    m_idKeys = std::move(scan.idKeys);
    comps = std::move(scan.comps);
    for (Comp& c : comps) {
        const QString* texts = scan.keptOf(c.index);
        c.m_texts = texts ? summaryTexts([texts](int i) { return texts[i]; }) : noSummaryTexts();
    }
}

namespace {
// Most summaries are only gone through, by the duplicate-id check; the few that other
// pages look components up in get their name and id lookups on the first look-up.
// Summaries are shared by the run's threads, so that is done under one lock, which
// every look-up in a summary takes.
std::mutex& summaryLookupLock()
{
    static std::mutex lock;
    return lock;
}

// The name and id lookups of a summary, made on the first look-up; `hold` keeps the
// lock for the look-up. A summary is made by one reading thread and only read from then
// on, but for these lookups, which are only touched under the lock.
void summaryLookups(std::unique_lock<std::mutex>& hold, const QList<Comp>& comps, const QHash<QString, int>& byNameSeen,
                    const QHash<QString, int>& byHtmlIdSeen)
{
    hold = std::unique_lock<std::mutex>(summaryLookupLock());
    if (!byNameSeen.isEmpty() || comps.isEmpty())
        return;
    auto& byName = const_cast<QHash<QString, int>&>(byNameSeen);
    auto& byHtmlId = const_cast<QHash<QString, int>&>(byHtmlIdSeen);
    byName.reserve(comps.size());
    byHtmlId.reserve(comps.size());
    for (const Comp& c : comps) {
        if (int& first = byName[c.name]; first == 0)
            first = c.index + 1;
        if (!c.htmlId.isEmpty())
            if (int& first = byHtmlId[c.htmlId]; first == 0)
                first = c.index + 1;
    }
}
} // namespace

QString PageIndex::page(const QString& element) const
{
    return m_summary ? m_settings.value(element) : childText(root, element);
}

void PageIndex::index(bool entries)
{
    m_summary = false;
    m_settings.clear();
    m_idKeys.clear();
    comps.clear();
    m_byName.clear();
    m_byHtmlId.clear();
    m_byParent.clear();
    m_byOwner.clear();
    m_kinds.clear();
    m_htmlOwners.clear();
    m_trees.clear();
    root = doc.documentElement();
    if (!entries)
        return;
    const XmlNode list = root.isNull() ? XmlNode() : root.findChild(QStringLiteral("componet"));
    if (list.isNull())
        return;
    // Every entry's element list is made here (the index reads five of each): they are
    // laid out in one block for the page, which the entries share, instead of three
    // allocations per entry. The entries and their elements are gathered first, to size it.
    thread_local std::vector<pugi::xml_node> t_nodes;    // entries, then their elements
    thread_local std::vector<quint32> t_elementCounts; // per entry
    std::vector<pugi::xml_node>& nodes = t_nodes;
    std::vector<quint32>& elementCounts = t_elementCounts;
    nodes.clear();
    elementCounts.clear();
    for (pugi::xml_node n = list.raw().first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            nodes.push_back(n);
    const size_t count = nodes.size();
    for (size_t j = 0; j < count; ++j) {
        const size_t before = nodes.size();
        for (pugi::xml_node child = nodes[j].first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                nodes.push_back(child);
        elementCounts.push_back(quint32(nodes.size() - before));
    }
    const size_t elementTotal = nodes.size() - count;
    const auto block = std::make_shared<PageTexts>();
    block->texts.reset(new Comp::Texts[count]);
    block->elements.reserve(elementTotal);
    block->tags.reserve(elementTotal);
    for (size_t i = count; i < nodes.size(); ++i) {
        const pugi::xml_node e = nodes[i];
        block->elements.push_back({e.name(), e, QString()});
        block->tags.push_back(tagOfUtf8(block->elements.back().name));
    }
    comps.reserve(qsizetype(count));
    m_byName.reserve(qsizetype(count));
    m_byHtmlId.reserve(qsizetype(count));
    // Kinds, owners and styles repeat from entry to entry, and ids are mostly the entry's
    // name: such texts are shared, as Comp::get would read them.
    RecentTexts types, owners, styles;
    KindsMet kinds(m_kinds);
    static const auto entryTags = [] {
        std::array<quint32, kEntryElements> tags;
        for (int k = 0; k < kEntryElements; ++k)
            tags[size_t(k)] = tagOfUtf8(kEntryNames[k]);
        return tags;
    }();
    size_t at = 0; // the entry's first element in the block
    for (size_t j = 0; j < count; ++j) {
        const size_t size = elementCounts[j];
        Comp::Texts& texts = block->texts[j];
        texts.entries = std::span<Comp::Texts::Slot>(block->elements.data() + at, size);
        texts.tags = std::span<const quint32>(block->tags.data() + at, size);
        for (const quint32 tag : texts.tags)
            texts.note(tag);
        at += size;
        Comp c;
        c.node = XmlNode(nodes[j]);
        c.m_texts = std::shared_ptr<Comp::Texts>(block, &texts);
        // The first element of each of the five names, as slotOf would find them, in one pass.
        Comp::Texts::Slot* found[kEntryElements] = {};
        for (size_t i = 0, left = kEntryElements; left && i < texts.tags.size(); ++i)
            for (int k = 0; k < kEntryElements; ++k)
                if (!found[k] && texts.tags[i] == entryTags[k] && std::strcmp(texts.entries[i].name, kEntryNames[k]) == 0) {
                    found[k] = &texts.entries[i];
                    --left;
                    break;
                }
        auto entry = [](Comp::Texts::Slot* s, RecentTexts* recent) -> QString {
            if (!s)
                return QString();
            if (s->node) {
                s->text = recent->text(s->node);
                s->node = pugi::xml_node();
            }
            return s->take();
        };
        Comp::Texts::Slot* name = found[0];
        Comp::Texts::Slot* id = found[3];
        const bool idIsName = name && id && sameLoneValue(name->node, id->node);
        c.name = name ? name->take() : QString();
        if (idIsName) {
            id->text = c.name;
            id->node = pugi::xml_node();
        }
        c.htmlId = id ? id->take() : QString();
        c.type = entry(found[1], &types);
        c.pareant = entry(found[2], &owners);
        c.style = entry(found[4], &styles);
        const Comp& in = enter(std::move(c));
        m_byParent[in.pareant].append(in.index);
        const bool html = kinds.enter(in.type);
        forEachOwnerName(in.pareant, [&](QStringView owner) {
            m_byOwner[owner].append(in.index);
            if (html)
                m_htmlOwners.insert(owner);
        });
    }
}

// Appends a read component and enters it in the name and id lookups; the first of a
// name or id keeps it. Its kind is counted by the caller.
const Comp& PageIndex::enter(Comp&& c)
{
    c.index = int(comps.size());
    // Entered as index + 1: a new key reads 0.
    if (int& first = m_byName[c.name]; first == 0)
        first = c.index + 1;
    if (!c.htmlId.isEmpty())
        if (int& first = m_byHtmlId[c.htmlId]; first == 0)
            first = c.index + 1;
    comps.append(std::move(c));
    return comps.last();
}

const Comp* PageIndex::find(const QString& name) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    const auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : &comps[*it - 1];
}

const Comp* PageIndex::findByHtmlId(const QString& htmlId) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    const auto it = m_byHtmlId.constFind(htmlId);
    return it == m_byHtmlId.constEnd() ? nullptr : &comps[*it - 1];
}

QList<const Comp*> PageIndex::childrenOf(const QString& parent) const
{
    QList<const Comp*> out;
    for (int i : m_byParent.value(parent))
        out.append(&comps[i]);
    return out;
}

QList<const Comp*> PageIndex::heldBy(const QString& name) const
{
    QList<const Comp*> out;
    for (int i : m_byOwner.value(name))
        out.append(&comps[i]);
    return out;
}

QList<const Comp*> PageIndex::childrenMenusLast(const QString& parent) const
{
    QList<const Comp*> out, menus;
    for (int i : m_byParent.value(parent))
        (isMenuKind(comps[i].type) ? menus : out).append(&comps[i]);
    return out + menus;
}

const Comp* PageIndex::ownerOf(const QString& pareant) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    int best = -1;
    forEachOwnerName(pareant, [&](QStringView n) {
        const auto it = m_byName.constFind(n.toString());
        if (it != m_byName.constEnd() && (best < 0 || *it - 1 < best))
            best = *it - 1;
    });
    return best < 0 ? nullptr : &comps[best];
}

const PageIndex::Tree& PageIndex::tree(const Comp& c) const
{
    auto it = m_trees.find(c.index);
    if (it != m_trees.end())
        return *it;
    Tree t;
    const XmlNode tree = c.node.findChild(QStringLiteral("tree"));
    const XmlNode view = tree.isNull() ? XmlNode() : tree.findChild(QStringLiteral("treeview"));
    if (!view.isNull())
        for (const XmlNode& n : view.children())
            t.items[childText(n, QStringLiteral("pareantId"))].append(n);
    const auto texts = [&tree](const char* list) {
        QStringList out;
        const XmlNode l = tree.isNull() ? XmlNode() : tree.findChild(QLatin1String(list));
        if (!l.isNull())
            for (const XmlNode& n : l.children())
                out << n.text();
        return out;
    };
    const QStringList ids = texts("treeId");
    t.links.place.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        if (!t.links.place.contains(ids[i]))
            t.links.place.insert(ids[i], i);
    t.links.links = texts("treeLinkId");
    t.links.targets = texts("treeTargetId");
    return *m_trees.insert(c.index, std::move(t));
}

const QHash<QString, QList<XmlNode>>& PageIndex::treeItems(const Comp& c) const
{
    return tree(c).items;
}

const PageIndex::TreeLinks& PageIndex::treeLinks(const Comp& c) const
{
    return tree(c).links;
}

bool PageIndex::TreeLinks::find(const QString& id, QString& link, QString& target) const
{
    const auto at = place.constFind(id);
    if (at == place.cend())
        return false;
    link = links.value(*at);
    target = targets.value(*at);
    return true;
}

// Summaries once entered stay where they are until the project is loaded again; the
// lock guards the map, not the summaries, which are only read.
struct ProjectPages::Pages {
    std::mutex lock;
    std::map<QString, std::unique_ptr<const PageIndex>> byFile;
};

ProjectPages::ProjectPages() : m_pages(std::make_shared<Pages>()) {}

void ProjectPages::load(const QString& dir, const XmlNode& treeView)
{
    projectDir = dir;
    entries.clear();
    m_byId.clear();
    m_pages = std::make_shared<Pages>();
    if (treeView.isNull())
        return;
    for (const XmlNode& n : treeView.children()) {
        PageRef r;
        r.id = childText(n, QStringLiteral("id"));
        r.pareantId = childText(n, QStringLiteral("pareantId"));
        r.name = childText(n, QStringLiteral("name"));
        r.fliename = childText(n, QStringLiteral("fliename"));
        r.htmlfile = childText(n, QStringLiteral("htmlfile"));
        r.update = childText(n, QStringLiteral("update"));
        if (!m_byId.contains(r.id))
            m_byId.insert(r.id, int(entries.size()));
        entries.append(r);
    }
}

const PageRef* ProjectPages::byId(const QString& id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &entries[*it];
}

QString ProjectPages::pageFilePath(const PageRef& ref) const
{
    if (!isPageFileName(ref.fliename))
        return QString();
    return projectDir + QStringLiteral("pages\\") + ref.fliename;
}

const PageIndex* ProjectPages::pageByFile(const QString& fliename) const
{
    if (!isPageFileName(fliename))
        return nullptr;
    {
        const std::lock_guard<std::mutex> hold(m_pages->lock);
        const auto it = m_pages->byFile.find(fliename);
        if (it != m_pages->byFile.end())
            return it->second.get();
    }
    // Read outside the lock: two threads asking for the same page both read it, and the
    // first entered is kept.
    auto page = std::make_unique<PageIndex>();
    const QString path = projectDir + QStringLiteral("pages\\") + fliename;
    try {
        // A missing file, or a folder of that name, fails to open.
        page->loadSummaryFromFile(path);
    } catch (...) {
        page.reset();
    }
    const std::lock_guard<std::mutex> hold(m_pages->lock);
    return m_pages->byFile.emplace(fliename, std::move(page)).first->second.get();
}

void ProjectPages::readSummaries(const QStringList& flienames, const std::function<void()>& alongside)
{
    struct Read {
        QString fliename, path;
        std::unique_ptr<PageIndex> page;
    };
    std::vector<Read> reads;
    QSet<QString> listed;
    std::unique_lock<std::mutex> known(m_pages->lock);
    for (const QString& f : flienames) {
        if (!isPageFileName(f) || m_pages->byFile.count(f) || listed.contains(f))
            continue;
        listed.insert(f);
        reads.push_back({f, projectDir + QStringLiteral("pages\\") + f, nullptr});
    }
    known.unlock();
    const int first = alongside ? 1 : 0;
    readInParallel(first + int(reads.size()), [&](int k) {
        if (k < first)
            return alongside();
        k -= first;
        auto page = std::make_unique<PageIndex>();
        page->loadSummaryFromFile(reads[size_t(k)].path);
        reads[size_t(k)].page = std::move(page);
    });
    const std::lock_guard<std::mutex> hold(m_pages->lock);
    for (Read& r : reads)
        if (r.page)
            m_pages->byFile.emplace(r.fliename, std::move(r.page));
}

void ProjectPages::releaseSummaries()
{
    std::shared_ptr<Pages> read = std::exchange(m_pages, std::make_shared<Pages>());
    // Another copy holding them lets go of them in its own time.
    if (read.use_count() == 1)
        releaseLater(std::move(read));
}

const PageIndex* ProjectPages::pageById(const QString& id) const
{
    const PageRef* ref = byId(id);
    return ref ? pageByFile(ref->fliename) : nullptr;
}

bool isPageFileName(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^page[0-9]+\\.xml$"));
    return platform::fs::isBareName(text) && form.match(text).hasMatch();
}

QString baseOf(const QString& fileName)
{
    const int dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QStringList splitLines(const QString& text)
{
    TStringList lines;
    lines.setText(text);
    return lines.items();
}

QString indentLines(const QString& text, int n)
{
    return indentLines(text, n, QStringView());
}


QString indentLines(const QString& text, int n, QStringView lead)
{
    // Nested containers indent their children's markup again at every level, so this runs
    // over most of a page several times. A line ends at CR LF, CR or LF; each line is
    // written with its tabs and joined to the next by CR LF, and a break that ends the
    // text ends its last line without starting another. One pass copies the lines
    // straight into the new text, sized for lines of a few dozen signs and grown when
    // they are shorter.
    if (text.isEmpty())
        return lead.toString();
    const qsizetype tabs = qMax(0, n);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    QString out(lead.size() + text.size() + tabs + (text.size() / 16 + 1) * (1 + tabs), Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    char16_t* limit = w + out.size();
    if (!lead.isEmpty()) // an empty view may have no data at all
        std::memcpy(w, lead.utf16(), size_t(lead.size()) * sizeof(char16_t));
    w += lead.size();
    for (qsizetype k = 0; k < tabs; ++k)
        *w++ = u'\t';
    while (true) {
        const char16_t* at = nextBreak(p, end);
        // Room for this line, the break after it and the next line's tabs.
        if (limit - w < (at - p) + 2 + tabs) {
            const qsizetype done = w - reinterpret_cast<char16_t*>(out.data());
            out.resize(qMax(out.size() * 2, out.size() + (at - p) + 2 + tabs + (end - at)));
            w = reinterpret_cast<char16_t*>(out.data()) + done;
            limit = reinterpret_cast<char16_t*>(out.data()) + out.size();
        }
        std::memcpy(w, p, size_t(at - p) * sizeof(char16_t));
        w += at - p;
        if (at == end)
            break;
        p = at + 1;
        if (*at == u'\r' && p < end && *p == u'\n')
            ++p;
        if (p == end)
            break;
        *w++ = u'\r';
        *w++ = u'\n';
        for (qsizetype k = 0; k < tabs; ++k)
            *w++ = u'\t';
    }
    out.resize(w - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {
// Where `c` is next at or after `from`, -1 when nowhere: a vector scan called straight,
// without the general string search that QStringView::indexOf goes through for every
// hit, which costs more than the scan itself in texts with many "$".
qsizetype nextChar(QStringView text, char16_t c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const char16_t* at = QtPrivate::qustrchr(text.mid(from), c);
    return at == text.utf16() + text.size() ? -1 : at - text.utf16();
}

// The first `hole` at or after `from`. Templates hold many "$" and holes begin with one:
// the text is scanned eight signs at a time for the hole's first two signs together, so
// that a "$" followed by another name costs no call and no compare.
qsizetype findHole(QStringView text, QStringView hole, qsizetype from)
{
    const qsizetype size = hole.size();
    const qsizetype last = text.size() - size;
    if (from > last)
        return -1;
    if (size == 1)
        return nextChar(text, hole.front().unicode(), from);
    const char16_t* t = text.utf16();
    const char16_t* h = hole.utf16();
    const char16_t first = h[0], second = h[1];
    // Whether the rest of the hole follows its first two signs at `at`.
    auto restAt = [&](qsizetype at) {
        for (qsizetype k = 2; k < size; ++k)
            if (t[at + k] != h[k])
                return false;
        return true;
    };
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(first)), b = _mm_set1_epi16(short(second));
    // Sixteen signs a round, a bit each; every load stays inside the text: at + 16 < text.size().
    for (; at + 16 < text.size(); at += 16) {
        const auto* q = reinterpret_cast<const __m128i*>(t + at);
        const auto* r = reinterpret_cast<const __m128i*>(t + at + 1);
        const __m128i low = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(q), a), _mm_cmpeq_epi16(_mm_loadu_si128(r), b));
        const __m128i high = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(q + 1), a), _mm_cmpeq_epi16(_mm_loadu_si128(r + 1), b));
        for (uint m = uint(_mm_movemask_epi8(_mm_packs_epi16(low, high))); m; m &= m - 1) {
            const qsizetype found = at + qCountTrailingZeroBits(m);
            if (found > last)
                return -1;
            if (restAt(found))
                return found;
        }
    }
    // Both loads stay inside the text: at + 8 < text.size().
    for (; at + 8 < text.size(); at += 8) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + 1));
        uint m = uint(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(v0, a), _mm_cmpeq_epi16(v1, b))));
        while (m) {
            const qsizetype found = at + (qCountTrailingZeroBits(m) >> 1);
            if (found > last)
                return -1;
            if (restAt(found))
                return found;
            m &= m - 1;
            m &= m - 1; // the other byte of that sign
        }
    }
#endif
    for (; at <= last; ++at)
        if (t[at] == first && t[at + 1] == second && restAt(at))
            return at;
    return -1;
}
} // namespace

namespace {
// Whether the text at `at` is the hole, whose length the caller knows it has: holes are
// short and most differ near their start, so a plain loop beats a call per span.
inline bool sameSpan(const char16_t* at, QStringView hole)
{
    const char16_t* h = hole.utf16();
    for (qsizetype k = 0; k < hole.size(); ++k)
        if (at[k] != h[k])
            return false;
    return true;
}

// Whether every sign is one a hole's name may hold while fills are deferred.
bool allNameSigns(QStringView text)
{
    for (const QChar c : text)
        if (!HoleName::isNameSign(c.unicode()))
            return false;
    return true;
}

// The buffer the text before the last fill had, made `size` signs long for the new text
// to be written over: a template's many fills allocate nothing. One that is shared or too
// small is let go for a new one rather than grown, which would copy what it held.
char16_t* spareText(qsizetype size, QString*& text)
{
    thread_local QString spare;
    if (spare.isDetached() && spare.capacity() >= size)
        spare.resize(size);
    else
        spare = QString(size, Qt::Uninitialized);
    text = &spare;
    return reinterpret_cast<char16_t*>(spare.data());
}

inline char16_t* copySigns(char16_t* to, const char16_t* from, qsizetype count)
{
    std::memcpy(to, from, size_t(count) * sizeof(char16_t));
    return to + count;
}
} // namespace

void Holes::scan() const
{
    // Eight signs at a time, inline: a template holds a "$" every few dozen signs, where
    // a search call per "$" costs more than the scan.
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    const qsizetype size = m_t.size();
    m_dollars.clear();
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i dollar = _mm_set1_epi16(short(u'$'));
    // Sixteen signs a round, a bit each.
    for (; at + 16 <= size; at += 16) {
        const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at)), dollar);
        const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + 8)), dollar);
        for (uint m = uint(_mm_movemask_epi8(_mm_packs_epi16(low, high))); m; m &= m - 1)
            m_dollars.append(at + qCountTrailingZeroBits(m));
    }
    for (; at + 8 <= size; at += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        uint m = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(v, dollar)));
        while (m) {
            m_dollars.append(at + (qCountTrailingZeroBits(m) >> 1));
            m &= m - 1;
            m &= m - 1; // the other byte of that sign
        }
    }
#endif
    for (; at < size; ++at)
        if (t[at] == u'$')
            m_dollars.append(at);
    m_dirty = false;
    fillFilter();
}

void Holes::fillFilter() const
{
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    m_filter[0] = m_filter[1] = 0;
    for (qsizetype i = 0; i + 1 < m_dollars.size(); ++i) {
        const qsizetype at = m_dollars[i], end = m_dollars[i + 1];
        const int slot = HoleName::slotOf(end - at + 1, t[at + 1], t[end - 1]);
        m_filter[slot >> 6] |= quint64(1) << (slot & 63);
    }
}

qsizetype Holes::find(const HoleName& hole) const
{
    // Most holes a writer asks for are not in its template: a plain hole is the span from
    // one "$" of the text to the next, and one whose slot no span has is not there.
    if (m_deferred) {
        if (hole.name) {
            // Such a hole is nowhere but in a hole of the text: the gaps between them are
            // empty or hold a sign no name holds. The filter was filled when deferring began.
            if (!mayHold(hole))
                return kNone;
            const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
            for (qsizetype i = m_slotHead[hole.slot]; i >= 0; i = m_pairs[i].nextSlot) {
                const Pair& p = m_pairs[i];
                if (p.size == hole.text.size() && p.value < 0 && sameSpan(t + p.at, hole.text))
                    return i;
            }
            return kNone;
        }
        apply(); // a hole of another kind could span the kept ones
    }
    if (!hole.plain)
        return holeAt(m_t, hole.text) >= 0 ? kElsewhere : kNone;
    if (m_dirty)
        scan();
    if (!mayHold(hole))
        return kNone;
    // A hole without an inner "$" is in the text exactly where one "$" and the next
    // enclose it.
    const QStringView t(m_t);
    const qsizetype size = hole.text.size();
    for (qsizetype i = 0; i + 1 < m_dollars.size(); ++i)
        if (m_dollars[i + 1] - m_dollars[i] + 1 == size && sameSpan(t.utf16() + m_dollars[i], hole.text))
            return i;
    return kNone;
}

void Holes::defer()
{
    if (m_deferred)
        return;
    if (m_dirty)
        scan();
    const qsizetype n = m_dollars.size();
    if (n % 2 || n / 2 > std::numeric_limits<qint32>::max())
        return;
    // A gap between two holes that nothing but name signs fill could be a hole itself,
    // now or once values around it are in.
    const QStringView t(m_t);
    for (qsizetype i = 1; i + 1 < n; i += 2) {
        const QStringView gap = t.mid(m_dollars[i] + 1, m_dollars[i + 1] - m_dollars[i] - 1);
        if (!gap.isEmpty() && allNameSigns(gap))
            return;
    }
    m_pairs.clear();
    m_gaps.clear();
    m_values.clear();
    m_filledFront = m_filledBack = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        m_pairs.append({m_dollars[i], m_dollars[i + 1] - m_dollars[i] + 1, -1, -1});
        if (i + 2 < n)
            m_gaps.append({m_dollars[i + 2] - m_dollars[i + 1] - 1, m_dollars[i + 2] - m_dollars[i + 1] > 1}); // as checked above
    }
    // The pairs of each slot linked in order, from the last one back.
    std::fill(std::begin(m_slotHead), std::end(m_slotHead), qint32(-1));
    const char16_t* t16 = reinterpret_cast<const char16_t*>(m_t.constData());
    for (qsizetype i = m_pairs.size() - 1; i >= 0; --i) {
        Pair& p = m_pairs[i];
        const int slot = HoleName::slotOf(p.size, t16[p.at + 1], t16[p.at + p.size - 2]);
        p.nextSlot = m_slotHead[slot];
        m_slotHead[slot] = qint32(i);
    }
    m_deferred = true;
}

void Holes::keep(Layout& layout) const
{
    if (m_dirty)
        scan();
    layout.text = m_t;
    layout.dollars = m_dollars;
    layout.filter[0] = m_filter[0];
    layout.filter[1] = m_filter[1];
    layout.deferred = m_deferred;
    // Text that is not shared but copied (data the text does not own) is not kept.
    layout.kept = layout.text.constData() == m_t.constData();
    layout.pairs.clear();
    layout.gaps.clear();
    if (m_deferred) {
        layout.pairs = m_pairs;
        std::copy(std::begin(m_slotHead), std::end(m_slotHead), layout.slotHead);
        layout.gaps = m_gaps;
    }
}

bool Holes::resume(const Layout& layout)
{
    if (!layout.kept || m_deferred || m_t.constData() != layout.text.constData() || m_t.size() != layout.text.size())
        return false;
    m_dollars = layout.dollars;
    m_filter[0] = layout.filter[0];
    m_filter[1] = layout.filter[1];
    m_dirty = false;
    m_values.clear();
    if (layout.deferred) {
        m_pairs = layout.pairs;
        std::copy(std::begin(layout.slotHead), std::end(layout.slotHead), m_slotHead);
        m_gaps = layout.gaps;
        m_filledFront = m_filledBack = 0;
        m_deferred = true;
    }
    return true;
}

void Holes::apply() const
{
    if (!m_deferred)
        return;
    m_deferred = false;
    if (m_values.isEmpty())
        return;
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    qsizetype size = m_t.size();
    for (const Pair& p : m_pairs)
        if (p.value >= 0)
            size += m_values[p.value].text.size() - p.size;
    QString* out;
    char16_t* w = spareText(size, out);
    qsizetype from = 0;
    // The values hold no "$": the "$" of the new text are the ends of the holes left
    // unfilled, moved by what the fills before them added, and need no scan. Each hole
    // gives two "$" and keeps at most two, so they are written over the old ones.
    qsizetype shift = 0, d = 0;
    for (const Pair& p : m_pairs) {
        if (p.value < 0) {
            m_dollars[d++] = p.at + shift;
            m_dollars[d++] = p.at + p.size - 1 + shift;
            continue;
        }
        const QString& v = m_values[p.value].text;
        w = copySigns(w, t + from, p.at - from);
        w = copySigns(w, reinterpret_cast<const char16_t*>(v.constData()), v.size());
        from = p.at + p.size;
        shift += v.size() - p.size;
    }
    copySigns(w, t + from, m_t.size() - from);
    m_t.swap(*out);
    m_dollars.resize(d);
    m_values.clear();
    m_dirty = false;
    fillFilter();
}

bool Holes::joinsNames(qsizetype i) const
{
    // The filled holes next to each other around i, and the unfilled ones beyond them
    // whose "$" bound the span; at an end of the text there is no span.
    const qsizetype n = m_pairs.size();
    if (m_filledFront >= i || m_filledBack >= n - 1 - i)
        return false;
    qsizetype lo = i, hi = i;
    while (m_pairs[lo - 1].value >= 0)
        --lo;
    while (m_pairs[hi + 1].value >= 0)
        ++hi;
    qsizetype length = 0;
    for (qsizetype k = lo; k <= hi; ++k) {
        const Value& v = m_values[m_pairs[k].value];
        if (v.other)
            return false;
        length += v.text.size();
    }
    for (qsizetype g = lo - 1; g <= hi; ++g) {
        if (m_gaps[g].other)
            return false;
        length += m_gaps[g].size;
    }
    return length > 0;
}

void Holes::replace(const HoleName& name, const QString& value, qsizetype first)
{
    const QStringView hole = name.text;
    if (m_deferred) {
        // One pass over the value tells whether it holds a "$" and whether it is all name signs.
        bool dollar = false, names = true;
        for (const QChar c : value) {
            if (c.unicode() == u'$') {
                dollar = true;
                break;
            }
            names = names && HoleName::isNameSign(c.unicode());
        }
        if (!dollar) {
            const qint32 index = qint32(m_values.size());
            m_values.append({value, !names});
            QVarLengthArray<qsizetype, 4> filled;
            // The pairs of the hole's slot from the first unfilled one of its name on.
            const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
            for (qsizetype i = first; i >= 0; i = m_pairs[i].nextSlot) {
                Pair& p = m_pairs[i];
                if (p.value < 0 && p.size == hole.size() && sameSpan(t + p.at, hole)) {
                    p.value = index;
                    filled.append(i);
                }
            }
            const qsizetype n = m_pairs.size();
            // A filled run at an end grows only when this fill took the pair next to it,
            // which is then the first (or last) it took.
            if (!filled.isEmpty() && filled.first() == m_filledFront)
                while (m_filledFront < n && m_pairs[m_filledFront].value >= 0)
                    ++m_filledFront;
            if (!filled.isEmpty() && filled.last() == n - 1 - m_filledBack)
                while (m_filledBack < n && m_pairs[n - 1 - m_filledBack].value >= 0)
                    ++m_filledBack;
            // A value with a sign no name holds joins nothing, and neither does a fill in a
            // filled run at an end of the text or next to a gap holding such a sign.
            for (const qsizetype i : filled)
                if (names && m_filledFront < i && m_filledBack < n - 1 - i && !m_gaps[i - 1].other && !m_gaps[i].other &&
                    joinsNames(i)) {
                    apply(); // the later fills go one after another
                    break;
                }
            return;
        }
        apply();
        first = find(name);
        if (first == kNone)
            return;
    }
    if (first == kElsewhere) {
        replaceAll(m_t, hole, value);
        m_dirty = true;
        return;
    }
    const char16_t* t = reinterpret_cast<const char16_t*>(m_t.constData());
    const qsizetype size = hole.size();
    const qsizetype n = m_dollars.size();
    // Left to right and not overlapping, as replaceAll goes: a match resumes the search
    // after its closing "$". The matches are found first, so that the new text is made
    // at its size and written straight.
    QVarLengthArray<qsizetype, 16> matches; // indices in m_dollars
    for (qsizetype i = first; i < n;) {
        const qsizetype at = m_dollars[i];
        if (i + 1 < n && m_dollars[i + 1] - at + 1 == size && sameSpan(t + at, hole)) {
            matches.append(i);
            i += 2;
        } else {
            ++i;
        }
    }
    QVarLengthArray<qsizetype, 8> inValue;
    for (qsizetype at = nextChar(value, u'$', 0); at >= 0; at = nextChar(value, u'$', at + 1))
        inValue.append(at);
    QString* out;
    char16_t* const begin = spareText(m_t.size() + matches.size() * (value.size() - size), out);
    char16_t* w = begin;
    const char16_t* v = reinterpret_cast<const char16_t*>(value.constData());
    // A match gives up two "$" and a value with at most two puts no more back: the new
    // positions are then written over the old ones, behind where they are read.
    QVarLengthArray<qsizetype, 64> moved;
    const bool inPlace = inValue.size() <= 2;
    if (!inPlace)
        moved.append(m_dollars.begin(), first);
    qsizetype* d = inPlace ? m_dollars.data() + first : nullptr;
    auto put = [&](qsizetype position) {
        if (inPlace)
            *d++ = position;
        else
            moved.append(position);
    };
    qsizetype from = 0; // the text before this is written
    qsizetype next = 0; // in matches
    for (qsizetype i = first; i < n;) {
        const qsizetype at = m_dollars[i];
        if (next < matches.size() && matches[next] == i) {
            w = copySigns(w, t + from, at - from);
            for (const qsizetype k : inValue)
                put((w - begin) + k);
            w = copySigns(w, v, value.size());
            from = at + size;
            i += 2;
            ++next;
        } else {
            put((w - begin) + at - from);
            ++i;
        }
    }
    copySigns(w, t + from, m_t.size() - from);
    m_t.swap(*out);
    if (inPlace)
        m_dollars.resize(d - m_dollars.data());
    else
        m_dollars = moved;
    m_dirty = false;
    fillFilter();
}

qsizetype holeAt(QStringView text, QStringView hole)
{
    return hole.isEmpty() ? -1 : findHole(text, hole, 0);
}

QString& replaceAll(QString& text, QStringView hole, const QString& value)
{
    // The writers fill dozens of holes per component and most are absent: QString::replace
    // would set up a Boyer-Moore matcher for each one.
    const qsizetype at = holeAt(text, hole);
    return at < 0 ? text : replaceFrom(text, hole, value, at);
}

QString& replaceFrom(QString& text, QStringView hole, const QString& value, qsizetype first)
{
    const QStringView source(text);
    qsizetype at = first;
    QString out;
    out.reserve(text.size() + qMax<qsizetype>(0, value.size() - hole.size()) * 4);
    qsizetype from = 0;
    while (at >= 0) {
        out += source.mid(from, at - from);
        out += value;
        from = at + hole.size();
        at = findHole(source, hole, from);
    }
    out += source.mid(from);
    text = std::move(out);
    return text;
}

QString escAttr(const QString& text)
{
    // Most values hold neither sign: they come back as they are, shared.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    while (p != end && *p != u'&' && *p != u'"')
        ++p;
    if (p == end)
        return text;
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

QString escHtml(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

namespace {
QString jsEscaped(const QString& text, QChar quote)
{
    QString s;
    s.reserve(text.size() + 2);
    s += quote;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': s += QStringLiteral("\\\\"); break;
        case '\r': s += QStringLiteral("\\r"); break;
        case '\n': s += QStringLiteral("\\n"); break;
        case '\t': s += QStringLiteral("\\t"); break;
        case '<': s += QStringLiteral("\\u003c"); break; // no "</script>" inside a script element
        case '>': s += QStringLiteral("\\u003e"); break;
        case '&': s += QStringLiteral("\\u0026"); break;
        case 0x2028: s += QStringLiteral("\\u2028"); break;
        case 0x2029: s += QStringLiteral("\\u2029"); break;
        default:
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                if (c == quote)
                    s += QLatin1Char('\\');
                s += c;
            } else if (c.unicode() < 0x20) {
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                s += c;
            }
        }
    }
    s += quote;
    return s;
}
} // namespace

QString jsonString(const QString& text) { return jsEscaped(text, QLatin1Char('"')); }
QString jsSingle(const QString& text) { return jsEscaped(text, QLatin1Char('\'')); }

bool isRelativeName(const QString& file)
{
    if (file.isEmpty() || file.contains(QLatin1Char(':')) || file.startsWith(QLatin1Char('/')) ||
        file.startsWith(QLatin1Char('\\')) || file.contains(QChar(0)))
        return false;
    for (const QStringView part : QStringView(file).split(QLatin1Char('/')))
        for (const QStringView segment : part.split(QLatin1Char('\\')))
            if (segment == QLatin1String(".."))
                return false;
    return true;
}

bool isBlank(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    return true;
}

} // namespace sitegen
