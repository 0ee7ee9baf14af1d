#pragma once
#include "platform/xml.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QtAlgorithms>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Read-only views of the documents a site generator reads: one page document with its
// components indexed by name and by owner, and the project's page tree. They hold no
// run state, so every generator (html5/Jquery/Ext4.1, Bootstrap/MUI, Ext scripts) can
// use them.
namespace sitegen {

// A failure that ends a generation run; its text names what was wrong and where.
class GenerateError : public std::runtime_error {
public:
    explicit GenerateError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Text of a child element, empty when missing; never adds the element.
using platform::childTextOf;
inline QString childText(const platform::XmlNode& node, const QString& name) { return childTextOf(node, name); }

struct Comp {
    platform::XmlNode node;
    QString name, type, pareant, htmlId, style;
    int index = 0; // position in componet
    // Text of the first child element of that name, empty when missing. The writers read
    // the same elements many times: the first read lists the element's children once,
    // each text is taken when first asked for, and copies of the entry share both. The
    // document must not change after that.
    QString get(QStringView element) const;
    QString get(QLatin1String element) const;
    QString get(const QString& element) const { return get(QStringView(element)); }
    QString get(const char16_t* element) const { return get(QStringView(element)); }
    // get() as a reference to the entry's own text (a null text where missing), which lives
    // as long as the entry, with the name's tag (nameTag) worked out where the name is known.
    const QString& field(QLatin1String element, quint32 tag) const;
    // A name's tag: its length, its first and last letter and five bits of its second, in
    // one word.
    static constexpr size_t kLongestTagged = 0x7FF;
    static constexpr quint32 tagOf(size_t n, uint first, uint second, uint last)
    {
        return quint32(n) << 21 | (second & 31) << 16 | first << 8 | last;
    }
    // The tag of a name; 1 for a name that has none (empty, too long, or those letters not ASCII).
    static constexpr quint32 nameTag(const char* name, qsizetype n)
    {
        if (n == 0 || size_t(n) > kLongestTagged || uchar(name[0]) >= 0x80 || uchar(name[n - 1]) >= 0x80 || (n > 1 && uchar(name[1]) >= 0x80))
            return 1;
        return tagOf(size_t(n), uchar(name[0]), n > 1 ? uchar(name[1]) : 0, uchar(name[n - 1]));
    }
    // A fixed list of element names to ask holds() about, made once: ASCII names, at
    // most 64 (the rest are left out).
    class Names {
    public:
        Names(const char* const* names, int count);

    private:
        friend struct Comp;
        QVarLengthArray<const char*, 64> m_names;
        QVarLengthArray<quint32, 64> m_tags; // as the element list's
        quint64 m_bySlot[128] = {};          // per tag slot, the names of that slot (a bit each)
        quint64 m_filter[2] = {0, 0};        // the tags' slots
    };
    // Which of the first 32 named elements it has: bit k for the k-th name. One walk over
    // its element list, where a name is compared whole only where length and ends agree.
    quint32 holds(const Names& names) const { return quint32(holdsAt(names, nullptr)); }
    // The same for all the names, with, where `at` is given, at[k] set for each held one
    // to where the first of that name lies: textAt(at[k]) is then get() of that name.
    quint64 holdsAt(const Names& names, int* at) const;
    const QString& textAt(int at) const;
    struct Texts; // the element list behind get()

private:
    friend class PageIndex;
    // The writers ask for many elements of each entry: the list once made is reached inline.
    const Texts& texts() const { return m_texts ? static_cast<const Texts&>(*m_texts) : makeTexts(); }
    const Texts& makeTexts() const;
    mutable std::shared_ptr<Texts> m_texts;
};

class PageIndex {
public:
    PageIndex() = default;
    PageIndex(const PageIndex&) = delete;
    PageIndex& operator=(const PageIndex&) = delete;

    void loadFromFile(const QString& path); // throws platform::EXmlError
    void loadFromText(const QString& xml);
    // Takes over another index's document and lookups, as they were read (on any thread);
    // `other` is left empty. The document keeps its nodes, so the components' entries stay
    // valid; it no longer knows the file it came from, and would be written as one made here.
    void adopt(PageIndex& other);
    void rebuild(); // after the document changed
    // Takes every component element's text now, as Comp::get would take each when first
    // asked for: a page read ahead on another thread then costs its writer none of that.
    void takeTexts();
    // What other pages look up in this one, kept without the document (which is let go):
    // the page's own settings (page()), and per component its name, type, pareant, htmlId
    // and style and the elements in kSummaryElements; any other element reads empty, and
    // the child, owner and tree lookups find nothing.
    void keepSummary();
    // The page read and kept as its summary at once.
    // Where `bytes` is given and the summary was scanned from the file, its bytes as read.
    void loadSummaryFromFile(const QString& path, QByteArray* bytes = nullptr); // throws platform::EXmlError
    // The page read whole from the bytes of its file at `path`, as loadFromFile reads them.
    // `summary`, when given, is the page's summary read from the same bytes: its components'
    // names, kinds, owners, ids and styles are taken from it, not read again, and the bytes are
    // known to be UTF-8 (its reading went through them all).
    void loadFromData(const QByteArray& bytes, const QString& path, const PageIndex* summary);
    static const char* const kSummaryElements[]; // null-terminated
    // The elements every component carries, read into its name, type, pareant, htmlId and
    // style, in that order.
    static constexpr int kEntryElements = 5;
    static const char* const kEntryNames[kEntryElements];
    // Per component of a summary, in order, idKey() of its htmlId, made on the thread that
    // read it; empty for a page that is not a summary.
    const std::vector<quint32>& idKeys() const { return m_idKeys; }
    // A hash of the trimmed id, never 0; 0 for an empty id.
    static quint32 idKey(const QString& htmlId);

    platform::XmlDocument doc;
    platform::XmlNode root;
    QList<Comp> comps;

    QString page(const QString& element) const;
    const Comp* find(const QString& name) const; // first of that name
    const Comp* findByHtmlId(const QString& htmlId) const; // first with that htmlId
    // Components whose pareant is exactly `parent`, in document order.
    QList<const Comp*> childrenOf(const QString& parent) const;
    bool hasKind(const QString& kind) const { return m_kinds.contains(kind); }
    // Non-menus first, then TJMenuH/TJMenuV, each in document order.
    QList<const Comp*> childrenMenusLast(const QString& parent) const;
    // The first component (document order) whose name N owns the pareant P (see belongsTo).
    const Comp* ownerOf(const QString& pareant) const;
    // Components whose pareant belongs to `name` (the container itself or one of its parts),
    // in document order.
    QList<const Comp*> heldBy(const QString& name) const;
    // Whether a plain-HTML kind sits in the named container or one of its parts.
    bool holdsHtmlKind(const QString& container) const
    {
        const Held* held = heldOf(container);
        return held && held->html;
    }
    // A tree component's `tree`/`treeview` items by pareantId, document order; built once per component.
    const QHash<QString, QList<platform::XmlNode>>& treeItems(const Comp& c) const;
    // Its stored item links: the first `treeId` child holding an item's id gives the place
    // of the item's link and target in `treeLinkId` and `treeTargetId`.
    struct TreeLinks {
        QHash<QString, int> place;
        QStringList links, targets;
        // Whether the item has a place; then its link and target, empty past a list's end.
        bool find(const QString& id, QString& link, QString& target) const;
    };
    const TreeLinks& treeLinks(const Comp& c) const;

private:
    // Made on the first look-up: most pages are written without one.
    QHash<QString, int> m_byName;
    QHash<QString, int> m_byHtmlId;
    mutable std::atomic<bool> m_lookupsMade{false}; // of a page read whole
    void makeLookups() const;
    // Every name a pareant belongs to -> the components it holds and, when it is the
    // pareant itself, its children, each in document order. The names are views of the
    // components' own pareant texts, which stay as read while the index lives; the lists
    // are chains in one array instead of a list per name.
    struct Held {
        int firstChild = -1, lastChild = -1; // in m_links
        int firstHeld = -1, lastHeld = -1;
        bool html = false; // holds a plain-HTML kind
    };
    struct Link {
        int comp, next; // next: the chain's next link, -1 after the last
    };
    // Each owner name's record: the names' places in the records plus one (the records stay
    // where they are while more are added).
    QHash<QStringView, int> m_heldAt;
    std::vector<Held> m_held;
    const Held* heldOf(QStringView name) const
    {
        const auto it = m_heldAt.constFind(name);
        return it == m_heldAt.constEnd() ? nullptr : &m_held[size_t(*it - 1)];
    }
    std::vector<Link> m_links;
    static void chain(std::vector<Link>& links, int& first, int& last, int comp);
    template <class Visit>
    void forEachIn(int first, Visit&& visit) const
    {
        for (int l = first; l >= 0; l = m_links[size_t(l)].next)
            visit(m_links[size_t(l)].comp);
    }
    QHash<QString, int> m_kinds;
    struct Tree {
        QHash<QString, QList<platform::XmlNode>> items;
        TreeLinks links;
    };
    const Tree& tree(const Comp& c) const;
    mutable QHash<int, Tree> m_trees;
    bool m_summary = false;
    QHash<QString, QString> m_settings; // a summary's page settings
    std::vector<quint32> m_idKeys;      // a summary's idKeys()
    // Clears every index and finds the root; with `entries`, reads the components too.
    void index(bool entries = true, const PageIndex* summary = nullptr);
    void indexSummary();
    static std::shared_ptr<Comp::Texts> noSummaryTexts();
    void keepSettings();
};

// A pareant P belongs to the component named N when P is N or begins with N + "_".
inline bool belongsTo(const QString& pareant, const QString& name)
{
    return pareant == name || (pareant.size() > name.size() && pareant.startsWith(name) && pareant[name.size()] == QLatin1Char('_'));
}
bool isHtmlKind(const QString& kind);

struct PageRef {
    QString id, pareantId, name, fliename, htmlfile, update;
};

// The project's page tree from main.xml and lazily read page documents of other pages.
// Copies share the page summaries read so far and those read later, and may be used on
// different threads at once.
class ProjectPages {
public:
    ProjectPages();
    void load(const QString& projectDir, const platform::XmlNode& treeView);
    QString projectDir; // trailing "\"
    QList<PageRef> entries;
    const PageRef* byId(const QString& id) const;
    // The page's own document file, when its name is safe ("page" + digits + ".xml").
    QString pageFilePath(const PageRef& ref) const;
    // The summaries of these pages (names as pageByFile takes them), read side by side on
    // the reading threads and entered in order; a page that fails is left to pageByFile.
    // `alongside`, when given, is done once beside them, first, on one of those threads.
    void readSummaries(const QStringList& flienames, const std::function<void()>& alongside = {});
    // Another page, read once per run and kept as its summary (PageIndex::keepSummary):
    // a run of hundreds of pages does not hold every page's document. Null when unknown,
    // unsafe or unreadable.
    const PageIndex* pageByFile(const QString& fliename) const;
    const PageIndex* pageById(const QString& id) const;
    // readSummaries keeps, up to a bound, the bytes of the files it scanned, for
    // takePageBytes: a page written after its check is not read from disk again.
    void keepPageBytes(bool keep) { m_keepBytes = keep; }
    // The bytes kept for the page, handed over once (null when none), with the summary
    // read from them in `summary`.
    QByteArray takePageBytes(const QString& fliename, const PageIndex*& summary) const;
    // This copy no longer shares the summaries read so far (it starts on none, as after
    // load()); where it held the last share, they are freed on a reading thread.
    void releaseSummaries();

private:
    QHash<QString, int> m_byId;
    struct Pages;
    std::shared_ptr<Pages> m_pages;
    bool m_keepBytes = false;
};

// ---- texts ----
bool isPageFileName(const QString& text);
QString baseOf(const QString& fileName);                    // up to the first "."
QStringList splitLines(const QString& text);                 // at CR LF, CR or LF; none for ""
QString indentLines(const QString& text, int n);
// `lead` followed by indentLines(text, n), written at once.
QString indentLines(const QString& text, int n, QStringView lead);
// Every occurrence of `hole`, left to right and not overlapping, replaced by `value`, as
// QString::replace does; a text without the hole is left alone without building a matcher.
QString& replaceAll(QString& text, QStringView hole, const QString& value);
// Where `hole` first occurs in `text`, -1 when nowhere.
qsizetype holeAt(QStringView text, QStringView hole);
// The first CR or LF at or after `p`, `end` when none: eight signs at a time, inline, as
// markup has a break every few dozen signs and a call per line costs more than the scan.
Q_ALWAYS_INLINE const char16_t* nextBreak(const char16_t* p, const char16_t* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const uint m = uint(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf))));
        if (m)
            return p + (qCountTrailingZeroBits(m) >> 1);
    }
#endif
    for (; p < end; ++p)
        if (*p == u'\r' || *p == u'\n')
            return p;
    return end;
}
// replaceAll for a text known to hold the hole at `first`.
QString& replaceFrom(QString& text, QStringView hole, const QString& value, qsizetype first);

// A hole as a writer names it, with what looking it up asks first worked out once (for a
// literal, when compiled): whether it is "$name$" of name signs only (letters, digits, "_"
// and "#"), whether it has no "$" inside, and its slot in the filter of a text's holes.
struct HoleName {
    QStringView text;
    bool name = false;  // "$name$", one or more name signs
    bool plain = false; // "$...$" with no "$" inside
    int slot = 0;       // 0-127, from its length and the signs inside its ends

    template <std::size_t N>
    consteval HoleName(const char16_t (&s)[N]) : HoleName(Computed{}, s, qsizetype(N) - 1) {}
    HoleName(QStringView s) : HoleName(Computed{}, s.utf16(), s.size()) {}
    HoleName(const QString& s) : HoleName(QStringView(s)) {}

    static constexpr bool isNameSign(char16_t c)
    {
        constexpr quint64 signs[2] = {0x03ff000800000000ull, 0x07fffffe87fffffeull};
        return c < 128 && (signs[c >> 6] >> (c & 63)) & 1;
    }
    // Whether every sign of the text is one a hole's name may hold.
    static bool allNameSigns(QStringView text)
    {
        for (const QChar c : text)
            if (!isNameSign(c.unicode()))
                return false;
        return true;
    }
    // The slot of the text between two "$", of `size` signs with both "$": the same for a
    // hole and for a span of a text that could be it.
    static constexpr int slotOf(qsizetype size, char16_t afterFirst, char16_t beforeLast)
    {
        return int((quint64(size) * 31 + quint64(afterFirst) * 17 + quint64(beforeLast) * 5) & 127);
    }

private:
    struct Computed {};
    template <class Char>
    constexpr HoleName(Computed, const Char* s, qsizetype size) : text(s, size)
    {
        plain = size >= 2 && s[0] == u'$' && s[size - 1] == u'$';
        for (qsizetype i = 1; plain && i + 1 < size; ++i)
            if (s[i] == u'$')
                plain = false;
        name = plain && size > 2;
        for (qsizetype i = 1; name && i + 1 < size; ++i)
            if (!isNameSign(char16_t(s[i])))
                name = false;
        slot = size >= 2 ? slotOf(size, char16_t(s[1]), char16_t(s[size - 2])) : 0;
    }
};

// The holes ("$name$", no "$" inside) of a text being filled. One scan finds its "$" signs
// and each fill keeps that list as it writes the new text, so the many fills of a template
// cost one scan (another only after changed()), and a value is worked out only when its
// hole is there. Every fill replaces each occurrence left to right, as replaceAll does; a
// hole of another form is looked for as replaceAll looks for it.
//
// After defer(), fills are kept and written by apply() in one pass over the text, which
// must be neither read nor changed in between. The result is what the fills one after
// another write: deferring starts only in a text whose "$" pair up into holes with nothing
// but empty gaps or gaps holding a sign no name holds ("$a$;$b$", "$a$$b$"), and where a
// hole of another name or a value with a "$" comes, or a value joins the gaps around it
// into a span of name signs between two holes (which a later fill could take for a hole),
// the fills kept so far are written and the rest are written one after another.
class Holes {
public:
    explicit Holes(QString& text) : m_t(text) {}
    Holes(const Holes&) = delete;
    Holes& operator=(const Holes&) = delete;
    ~Holes() { apply(); }
    bool has(const HoleName& hole) const { return !missing(hole) && find(hole) != kNone; }
    // The text was changed other than through this object.
    void changed() { m_dirty = true; }
    void put(const HoleName& hole, const QString& value)
    {
        if (missing(hole))
            return;
        const qsizetype first = find(hole);
        if (first != kNone)
            replace(hole, value, first);
    }
    template <class Value>
    void fill(const HoleName& hole, Value&& value)
    {
        if (missing(hole))
            return;
        const qsizetype first = find(hole);
        if (first != kNone)
            replace(hole, value(), first);
    }
    void defer();
    void apply() const;
    bool deferring() const { return m_deferred; }
    // Whether the text, with the fills kept so far written in, may hold the sign: true
    // wherever it does, without writing them.
    bool mayContain(QChar sign) const;
    // While deferring: each hole of the text that no fill has reached yet, in order.
    QVarLengthArray<QStringView, 24> unfilled() const
    {
        QVarLengthArray<QStringView, 24> out;
        for (const Pair& p : m_pairs)
            if (p.value < 0)
                out.append(QStringView(m_t).mid(p.at, p.size));
        return out;
    }

private:
    static constexpr qsizetype kNone = -1;
    static constexpr qsizetype kElsewhere = -2; // a hole of another form that the text holds
    // The index in m_dollars of the "$" the hole first starts at; while deferring, the
    // index in m_pairs of the first unfilled hole of that name.
    qsizetype find(const HoleName& hole) const;
    // Every occurrence from the one at m_dollars[first] on; the "$" of the new text are
    // worked out on the way instead of by another scan.
    void replace(const HoleName& hole, const QString& value, qsizetype first);
    void scan() const; // the "$" of the text
    // The slots of every span from one "$" of the text to the next: a plain hole whose
    // slot is not among them is not in the text.
    void fillFilter() const;
    Q_ALWAYS_INLINE bool mayHold(const HoleName& hole) const { return (m_filter[hole.slot >> 6] >> (hole.slot & 63)) & 1; }
    // What find() first asks, without the call: most holes a writer fills are not in its
    // template, and the filter says so wherever it is up to date.
    Q_ALWAYS_INLINE bool missing(const HoleName& hole) const { return (m_deferred ? hole.name : hole.plain && !m_dirty) && !mayHold(hole); }
    mutable quint64 m_filter[2] = {0, 0};
    QString& m_t;
    mutable bool m_dirty = true;
    mutable QVarLengthArray<qsizetype, 64> m_dollars; // where each "$" of the text is
    // While deferring: each hole of the text in order, and the values kept for them.
    struct Pair {
        qsizetype at, size;
        qint32 value;    // index in m_values, -1 while unfilled
        qint32 nextSlot; // the next pair whose hole has the same slot, -1 after the last
    };
    // While deferring: the first pair whose hole has each slot, -1 for none. A fill follows
    // the pairs of its slot instead of walking all of them.
    mutable qint32 m_slotHead[128];
    mutable bool m_deferred = false;
    struct Span {
        qsizetype size;
        bool other; // holds a sign that no name holds
    };
    struct Value {
        QString text;
        // Holds a sign no name holds: worked out when first asked (otherOf), as most
        // values are never asked.
        mutable qint8 other;
    };
    static bool otherOf(const Value& value);
    // Whether filling m_pairs[i] made a span of name signs between two holes still
    // unfilled, which a later fill could take for a hole.
    bool joinsNames(qsizetype i) const;
    mutable QVarLengthArray<Pair, 24> m_pairs;
    // How many holes at the start and at the end of m_pairs are filled: a filled hole in
    // either run has no unfilled hole on that side to bound a span.
    mutable qsizetype m_filledFront = 0, m_filledBack = 0;
    mutable QVarLengthArray<Span, 24> m_gaps; // m_gaps[i] lies between m_pairs[i] and m_pairs[i + 1]
    mutable QVarLengthArray<Value, 16> m_values;

public:
    // What the scan and defer() found in a template, kept to begin on the same template
    // again (filled for many components of a page) without another scan. It holds the
    // template's data, so a text that shares that data is the same template (a text whose
    // data is copied, not shared, is never kept).
    class Layout {
        friend class Holes;
        QString text;
        QVarLengthArray<qsizetype, 64> dollars;
        quint64 filter[2] = {0, 0};
        QVarLengthArray<Pair, 24> pairs;
        qint32 slotHead[128];
        QVarLengthArray<Span, 24> gaps;
        bool deferred = false;
        bool kept = false;
    };
    // Right after defer(), before any fill: what was found, for resume().
    void keep(Layout& layout) const;
    // In place of defer() for a text sharing the kept template's data: begins as that
    // one did. False, and nothing done, for any other text.
    bool resume(const Layout& layout);
    // defer() for a template's text met again and again: resumed from what was kept for it,
    // or deferred and kept for the next time.
    void deferKept(Layout& layout)
    {
        if (!resume(layout)) {
            defer();
            keep(layout);
        }
    }
};
QString escAttr(const QString& text);                        // & and "
QString escHtml(const QString& text);                        // & < > "
QString jsonString(const QString& text);                     // "..." safe inside a script element
QString jsSingle(const QString& text);                       // '...' safe inside a script element
bool isBlank(QStringView text);                               // nothing but spaces, tabs, CR, LF
bool isRelativeName(const QString& file);                    // a relative path that stays inside its folder
bool isMenuKind(const QString& kind);

} // namespace sitegen
