#include "generator/sitegen_page.h"
#include "generator/sitegen_readahead.h"
#include "generator/sitegen_summaryscan.h"
#include "platform/xmlchanges.h"
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <span>
#include <mutex>
#include <utility>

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

void PageIndex::loadFromData(const QByteArray& bytes, const QString& path, const PageIndex* summary)
{
    doc.loadForReading(bytes, path, summary != nullptr);
    index(true, summary);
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
    m_lookupsMade.store(other.m_lookupsMade.load());
    m_heldAt = std::move(other.m_heldAt);
    m_held = std::move(other.m_held);
    m_links = std::move(other.m_links);
    m_kinds = std::move(other.m_kinds);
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

inline quint32 tagOfUtf8(const char* name)
{
    size_t n = 0;
    uchar any = 0; // every byte's bits: the high one says a byte was not ASCII
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__)
    // Most names end within sixteen bytes: read at once where those bytes lie in the
    // name's own page of memory, as the C library's own string functions read (the bytes
    // past its end are not the name's, but they are there; the address checker, which
    // would call them out, gets the loop below).
    if ((quintptr(name) & 4095) <= 4096 - 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
        const uint ends = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
        if (ends) {
            n = qCountTrailingZeroBits(ends);
            if (n == 0 || (uint(_mm_movemask_epi8(v)) & ((1u << n) - 1)))
                return 0;
            return Comp::tagOf(n, uchar(name[0]), n > 1 ? uchar(name[1]) : 0, uchar(name[n - 1]));
        }
    }
#endif
    for (; name[n]; ++n)
        any |= uchar(name[n]);
    if (any >= 0x80 || n == 0 || n > Comp::kLongestTagged)
        return 0;
    return Comp::tagOf(n, uchar(name[0]), n > 1 ? uchar(name[1]) : 0, uchar(name[n - 1]));
}

template <typename Key>
quint32 tagOfKey(Key key)
{
    const qsizetype n = key.size();
    if (n == 0 || size_t(n) > Comp::kLongestTagged)
        return kNoAsciiName;
    const char16_t first = QChar(key[0]).unicode();
    const char16_t second = n > 1 ? QChar(key[1]).unicode() : 0;
    const char16_t last = QChar(key[n - 1]).unicode();
    if (first >= 0x80 || second >= 0x80 || last >= 0x80)
        return kNoAsciiName;
    return Comp::tagOf(size_t(n), first, second, last);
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
Q_NEVER_INLINE Comp::Texts::Slot* walkFor(Comp::Texts& texts, Key key, quint32 want)
{
    const quint32* tags = texts.tags.data();
    const size_t n = texts.tags.size();
    size_t i = 0;
#if defined(__SSE2__)
    // Four tags at a time: only a name of the wanted tag, or one that is not ASCII (0), is
    // compared.
    const __m128i w = _mm_set1_epi32(int(want)), zero = _mm_setzero_si128();
    for (; n - i >= 4; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tags + i));
        for (uint m = uint(_mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(_mm_cmpeq_epi32(v, w), _mm_cmpeq_epi32(v, zero)))));
             m; m &= m - 1) {
            Comp::Texts::Slot& s = texts.entries[i + qCountTrailingZeroBits(m)];
            if (sameName(s.name, key))
                return &s;
        }
    }
#endif
    for (; i < n; ++i) {
        if (tags[i] != want && tags[i] != 0)
            continue;
        Comp::Texts::Slot& s = texts.entries[i];
        if (sameName(s.name, key))
            return &s;
    }
    return nullptr;
}

template <typename Key>
inline Comp::Texts::Slot* slotOf(Comp::Texts& texts, Key key, quint32 want)
{
    // Most names a writer asks for are not there: the filter says so without a walk (apart,
    // so that a miss costs the caller no more than the filter).
    return texts.mayHold(want) ? walkFor(texts, key, want) : nullptr;
}

template <typename Key>
QString textOf(Comp::Texts& texts, Key key)
{
    Comp::Texts::Slot* s = slotOf(texts, key, tagOfKey(key));
    return s ? s->take() : QString();
}
} // namespace

namespace {
// Short element texts repeat across a page's entries ("0", "34", "True"): one met before
// shares its text instead of being made again. Only an element holding one text alone,
// not starting with a space or a break, is looked up: text() gives its value as it is.
class SharedValues {
public:
    QString text(pugi::xml_node e)
    {
        const char* v = platform::loneTextOf(e);
        if (!v)
            return XmlNode(e).text();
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

const QString& Comp::field(QLatin1String element, quint32 tag) const
{
    static const QString none;
    Q_ASSERT(tag == tagOfKey(element));
    Texts::Slot* s = slotOf(const_cast<Texts&>(texts()), element, tag);
    return s ? s->take() : none;
}

Comp::Names::Names(const char* const* names, int count)
{
    for (int k = 0; k < qMin(count, 64); ++k) {
        m_names.append(names[k]);
        m_tags.append(tagOfUtf8(names[k]));
        const int slot = tagSlot(m_tags.last());
        m_filter[slot >> 6] |= quint64(1) << (slot & 63);
        m_bySlot[slot] |= quint64(1) << k;
    }
}

quint64 Comp::holdsAt(const Names& names, int* at) const
{
    const Texts& t = texts();
    // Most components hold none of the names: no slot of theirs is among the entries'.
    if (!(t.present[0] & names.m_filter[0]) && !(t.present[1] & names.m_filter[1]))
        return 0;
    quint64 held = 0;
    for (size_t i = 0; i < t.tags.size(); ++i) {
        const quint32 tag = t.tags[i];
        // A name that is not ASCII is none of them.
        if (tag == 0)
            continue;
        // Only the names of the entry's slot are compared.
        for (quint64 m = names.m_bySlot[tagSlot(tag)]; m; m &= m - 1) {
            const int k = qCountTrailingZeroBits(m);
            const quint64 bit = quint64(1) << k;
            if (names.m_tags[k] == tag && std::strcmp(t.entries[i].name, names.m_names[k]) == 0) {
                if (at && !(held & bit))
                    at[k] = int(i);
                held |= bit;
            }
        }
    }
    return held;
}

const QString& Comp::textAt(int at) const
{
    return const_cast<Texts&>(texts()).entries[size_t(at)].take();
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
    m_heldAt.clear();
    m_held.clear();
    m_links.clear();
    m_trees.clear();
    root = XmlNode();
    doc.clear();
    m_summary = true;
}

namespace {
// Whether two elements hold one same lone text: their text() agree then.
bool sameLoneValue(pugi::xml_node a, pugi::xml_node b)
{
    const char* x = platform::loneTextOf(a);
    const char* y = platform::loneTextOf(b);
    return x && y && std::strcmp(x, y) == 0;
}

// Each name a pareant can belong to (see belongsTo): the pareant itself, then every
// prefix ending before an "_", longest first.
template <class Visit>
void forEachOwnerName(QStringView pareant, Visit&& visit)
{
    const char16_t* const s = pareant.utf16();
    for (qsizetype end = pareant.size();;) {
        visit(pareant.left(end));
        qsizetype k = end - 1;
        while (k >= 0 && s[k] != u'_')
            --k;
        if (k < 0)
            return;
        end = k;
    }
}

// The owner records of the last few pareant texts, by where each text's data lies: an
// entry's pareant shares its text with the entries before it of the same owner, which
// spares the split into names and their look-ups.
class OwnerMemo {
public:
    static constexpr int kMost = 4; // records kept per text; a text of more names is split again
    struct Owners {
        const QChar* data = nullptr;
        qsizetype size = -1;
        bool known = false;
        int count = 0;
        int at[kMost];
    };
    Owners& of(const QString& pareant)
    {
        const QChar* data = pareant.constData();
        Owners& o = m_slots[(quintptr(data) >> 4) % kSlots];
        if (o.data != data || o.size != pareant.size()) {
            o.data = data;
            o.size = pareant.size();
            o.known = false;
        }
        return o;
    }

private:
    static constexpr quintptr kSlots = 16;
    Owners m_slots[kSlots];
};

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
        const char* value = platform::loneTextOf(e);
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

void PageIndex::loadSummaryFromFile(const QString& path, QByteArray* bytes)
{
    // Most pages are scanned for what a summary keeps without building their document;
    // the rest, damaged pages among them (for their error), are read whole.
    ScannedSummary scan;
    if (WholeSummaryReads::active() || !scanSummaryFile(path, scan, bytes)) {
        if (bytes)
            *bytes = QByteArray();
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

// The name and id lookups: the first of a name or id keeps it, entered as index + 1.
void fillLookups(const QList<Comp>& comps, const QHash<QString, int>& byNameSeen, const QHash<QString, int>& byHtmlIdSeen)
{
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

// The name and id lookups of a summary, made on the first look-up; `hold` keeps the
// lock for the look-up. A summary is made by one reading thread and only read from then
// on, but for these lookups, which are only touched under the lock.
void summaryLookups(std::unique_lock<std::mutex>& hold, const QList<Comp>& comps, const QHash<QString, int>& byNameSeen,
                    const QHash<QString, int>& byHtmlIdSeen)
{
    hold = std::unique_lock<std::mutex>(summaryLookupLock());
    if (!byNameSeen.isEmpty() || comps.isEmpty())
        return;
    fillLookups(comps, byNameSeen, byHtmlIdSeen);
}
} // namespace

// A page read whole is one thread's as a rule, but its lookups are made once whichever
// thread asks first.
void PageIndex::makeLookups() const
{
    if (m_lookupsMade.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> hold(summaryLookupLock());
    if (m_lookupsMade.load(std::memory_order_relaxed))
        return;
    fillLookups(comps, m_byName, m_byHtmlId);
    m_lookupsMade.store(true, std::memory_order_release);
}

void PageIndex::chain(std::vector<Link>& links, int& first, int& last, int comp)
{
    const int link = int(links.size());
    links.push_back({comp, -1});
    if (last < 0)
        first = link;
    else
        links[size_t(last)].next = link;
    last = link;
}

QString PageIndex::page(const QString& element) const
{
    return m_summary ? m_settings.value(element) : childText(root, element);
}

void PageIndex::index(bool entries, const PageIndex* summary)
{
    m_summary = false;
    m_settings.clear();
    m_idKeys.clear();
    comps.clear();
    m_byName.clear();
    m_byHtmlId.clear();
    m_lookupsMade.store(false, std::memory_order_relaxed);
    m_heldAt.clear();
    m_held.clear();
    m_links.clear();
    m_kinds.clear();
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
    block->tags.resize(elementTotal);
    for (size_t i = count; i < nodes.size(); ++i) {
        const pugi::xml_node e = nodes[i];
        block->elements.push_back({e.name(), e, QString()});
        block->tags[i - count] = tagOfUtf8(block->elements.back().name);
    }
    comps.reserve(qsizetype(count));
    m_heldAt.reserve(qsizetype(count));
    m_held.reserve(count);
    m_links.reserve(count * 4);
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
    // A summary read from the same bytes holds the same entries in the same order.
    const Comp* known = summary && summary->comps.size() == qsizetype(count) ? summary->comps.constData() : nullptr;
    OwnerMemo memo;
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
        if (known) {
            // The summary's texts of the same elements: its slots read them too.
            const Comp& s = known[j];
            const QString* texts[kEntryElements] = {&s.name, &s.type, &s.pareant, &s.htmlId, &s.style};
            for (int k = 0; k < kEntryElements; ++k)
                if (found[k]) {
                    found[k]->text = *texts[k];
                    found[k]->node = pugi::xml_node();
                }
            c.name = s.name;
            c.type = s.type;
            c.pareant = s.pareant;
            c.htmlId = s.htmlId;
            c.style = s.style;
        } else {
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
        }
        c.index = int(comps.size());
        comps.append(std::move(c));
        const Comp& in = comps.last();
        const bool html = kinds.enter(in.type);
        // Entries mostly share their pareant's text with others (see RecentTexts): the owner
        // records found for a text are kept by where its data lies, for the next entry.
        OwnerMemo::Owners& ownerSlots = memo.of(in.pareant);
        if (!ownerSlots.known) {
            ownerSlots.count = 0;
            ownerSlots.known = true;
            forEachOwnerName(in.pareant, [&](QStringView owner) {
                int& place = m_heldAt[owner]; // plus one; 0 for a name met first now
                if (!place) {
                    m_held.emplace_back();
                    place = int(m_held.size());
                }
                if (ownerSlots.count < OwnerMemo::kMost)
                    ownerSlots.at[ownerSlots.count] = place - 1;
                ++ownerSlots.count;
            });
        }
        auto enter = [&](int at, bool own) {
            Held& held = m_held[size_t(at)];
            if (own) // the first name is the pareant itself
                chain(m_links, held.firstChild, held.lastChild, in.index);
            chain(m_links, held.firstHeld, held.lastHeld, in.index);
            held.html = held.html || html;
        };
        if (ownerSlots.count <= OwnerMemo::kMost) {
            for (int k = 0; k < ownerSlots.count; ++k)
                enter(ownerSlots.at[k], k == 0);
        } else {
            bool own = true;
            forEachOwnerName(in.pareant, [&](QStringView owner) {
                enter(m_heldAt.value(owner) - 1, own);
                own = false;
            });
        }
    }
}

const Comp* PageIndex::find(const QString& name) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    else
        makeLookups();
    const auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : &comps[*it - 1];
}

const Comp* PageIndex::findByHtmlId(const QString& htmlId) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    else
        makeLookups();
    const auto it = m_byHtmlId.constFind(htmlId);
    return it == m_byHtmlId.constEnd() ? nullptr : &comps[*it - 1];
}

QList<const Comp*> PageIndex::childrenOf(const QString& parent) const
{
    QList<const Comp*> out;
    if (const Held* held = heldOf(parent))
        forEachIn(held->firstChild, [&](int i) { out.append(&comps[i]); });
    return out;
}

QList<const Comp*> PageIndex::heldBy(const QString& name) const
{
    QList<const Comp*> out;
    if (const Held* held = heldOf(name))
        forEachIn(held->firstHeld, [&](int i) { out.append(&comps[i]); });
    return out;
}

QList<const Comp*> PageIndex::childrenMenusLast(const QString& parent) const
{
    QList<const Comp*> out, menus;
    if (const Held* held = heldOf(parent))
        forEachIn(held->firstChild, [&](int i) { (isMenuKind(comps[i].type) ? menus : out).append(&comps[i]); });
    return out + menus;
}

const Comp* PageIndex::ownerOf(const QString& pareant) const
{
    std::unique_lock<std::mutex> hold;
    if (m_summary)
        summaryLookups(hold, comps, m_byName, m_byHtmlId);
    else
        makeLookups();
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
    // The bytes of scanned files kept for their writers, and the room left for more.
    std::map<QString, QByteArray> bytes;
    std::atomic<qsizetype> bytesRoom{qsizetype(32) << 20};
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
        QByteArray bytes;
    };
    std::vector<Read> reads;
    QSet<QString> listed;
    std::unique_lock<std::mutex> known(m_pages->lock);
    for (const QString& f : flienames) {
        if (!isPageFileName(f) || m_pages->byFile.count(f) || listed.contains(f))
            continue;
        listed.insert(f);
        reads.push_back({f, projectDir + QStringLiteral("pages\\") + f, nullptr, QByteArray()});
    }
    known.unlock();
    const int first = alongside ? 1 : 0;
    readInParallel(first + int(reads.size()), [&](int k) {
        if (k < first)
            return alongside();
        k -= first;
        auto page = std::make_unique<PageIndex>();
        Read& read = reads[size_t(k)];
        page->loadSummaryFromFile(read.path, m_keepBytes ? &read.bytes : nullptr);
        if (!read.bytes.isNull() && m_pages->bytesRoom.fetch_sub(read.bytes.size()) < read.bytes.size()) {
            m_pages->bytesRoom.fetch_add(read.bytes.size()); // no room: the writer reads the file
            read.bytes = QByteArray();
        }
        read.page = std::move(page);
    });
    const std::lock_guard<std::mutex> hold(m_pages->lock);
    for (Read& r : reads)
        if (r.page) {
            if (!r.bytes.isNull())
                m_pages->bytes.emplace(r.fliename, std::move(r.bytes));
            m_pages->byFile.emplace(r.fliename, std::move(r.page));
        }
}

void ProjectPages::releaseSummaries()
{
    std::shared_ptr<Pages> read = std::exchange(m_pages, std::make_shared<Pages>());
    // Another copy holding them lets go of them in its own time.
    if (read.use_count() == 1)
        releaseLater(std::move(read));
}

QByteArray ProjectPages::takePageBytes(const QString& fliename, const PageIndex*& summary) const
{
    summary = nullptr;
    const std::lock_guard<std::mutex> hold(m_pages->lock);
    const auto it = m_pages->bytes.find(fliename);
    if (it == m_pages->bytes.end())
        return QByteArray();
    QByteArray bytes = std::move(it->second);
    m_pages->bytes.erase(it);
    const auto page = m_pages->byFile.find(fliename);
    summary = page == m_pages->byFile.end() ? nullptr : page->second.get();
    return bytes;
}

const PageIndex* ProjectPages::pageById(const QString& id) const
{
    const PageRef* ref = byId(id);
    return ref ? pageByFile(ref->fliename) : nullptr;
}

} // namespace sitegen
