#include "generator/sitegen_summaryscan.h"
#include "platform/keptread.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The scan takes a page as the document layer reads it (pugixml without end-of-line
// normalisation, whitespace texts kept) and its texts as XmlNode::text() gives them, for
// this subset only: an optional BOM and XML declaration, then one root element of elements
// with ASCII names, attributes and texts, followed by whitespace. Comments, CDATA,
// processing instructions, document types, names with other letters, entities other than
// the five predefined and character references in a kept text, NUL bytes and damaged UTF-8
// all end the scan, and the page is read whole.
namespace sitegen {

namespace {

thread_local int t_wholeReads = 0;

// The entries of the page being scanned, in a list the thread keeps: the page's own list
// is then made once at its size, without growing step by step into fresh memory.
thread_local std::vector<Comp> t_scanComps;
constexpr size_t kScanCompsKept = 4096;
constexpr qsizetype kSlack = 32;

// The parser's classes of ASCII signs: whitespace, and the signs that begin or continue a
// name (signs past ASCII also do, which the scan declines).
enum : quint8 { kSpace = 1, kNameStart = 2, kName = 4 };
constexpr std::array<quint8, 256> kSignClass = [] {
    std::array<quint8, 256> t{};
    for (int c : {' ', '\t', '\r', '\n'})
        t[size_t(c)] = kSpace;
    for (int c = 0; c < 128; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        if (letter)
            t[size_t(c)] = kNameStart | kName;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            t[size_t(c)] = kName;
    }
    return t;
}();
inline bool isSpace(char c) { return kSignClass[uchar(c)] & kSpace; }
inline bool isNameStart(char c) { return kSignClass[uchar(c)] & kNameStart; }
inline bool continuesName(char c) { return kSignClass[uchar(c)] & kName; }
// A sign past ASCII right after a name would belong to it.
inline bool endsName(char c) { return !continuesName(c) && uchar(c) < 0x80; }

// The first "<" at or after `p`, `end` when none before it; `high` is set when a byte past
// ASCII comes before it, `amp` when a "&" does. Sixteen bytes at a time, inline: most texts
// between tags are a few signs long.
Q_ALWAYS_INLINE const char* nextTag(const char* p, const char* end, bool& high, bool& amp)
{
    // Tags mostly follow each other with no text between. (Past the end stands a zero.)
    if (*p == '<') {
        high = amp = false;
        return p;
    }
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<'), and_ = _mm_set1_epi8('&');
    uint seenHigh = 0, seenAmp = 0;
    for (; p < end; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const uint at = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lt)));
        seenHigh |= uint(_mm_movemask_epi8(v));
        seenAmp |= uint(_mm_movemask_epi8(_mm_cmpeq_epi8(v, and_)));
        if (at) {
            const uint k = qCountTrailingZeroBits(at);
            const uint before = (1u << k) - 1;
            high = seenHigh & (before | ~0xFFFFu);
            amp = seenAmp & (before | ~0xFFFFu);
            return p + k < end ? p + k : end;
        }
        seenHigh = seenHigh ? 0x10000 : 0;
        seenAmp = seenAmp ? 0x10000 : 0;
    }
    return end;
#else
    high = amp = false;
    for (; p < end && *p != '<'; ++p) {
        high = high || uchar(*p) >= 0x80;
        amp = amp || *p == '&';
    }
    return p;
#endif
}

// How many name signs (ASCII letters, digits, "_", ":", "-", ".") begin at `p`.
Q_ALWAYS_INLINE qsizetype nameRun(const char* p)
{
#if defined(__SSE2__)
    const __m128i below_a = _mm_set1_epi8('a' - 1), above_z = _mm_set1_epi8('z' + 1);
    const __m128i below_0 = _mm_set1_epi8('0' - 1), above_9 = _mm_set1_epi8('9' + 1);
    for (qsizetype n = 0;; n += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, below_a), _mm_cmplt_epi8(lower, above_z));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, below_0), _mm_cmplt_epi8(v, above_9));
        const __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')), _mm_cmpeq_epi8(v, _mm_set1_epi8(':'))),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')), _mm_cmpeq_epi8(v, _mm_set1_epi8('.'))));
        const uint m = uint(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), other)));
        if (m != 0xFFFF)
            return n + qCountTrailingZeroBits(~m);
    }
#else
    qsizetype n = 0;
    while (continuesName(p[n]))
        ++n;
    return n;
#endif
}

// Whether the `size` bytes at `a` and `b` agree; both may be read 16 bytes on.
Q_ALWAYS_INLINE bool sameBytes(const char* a, const char* b, qsizetype size)
{
#if defined(__SSE2__)
    if (size <= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const uint want = (1u << size) - 1;
        return (uint(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & want) == want;
    }
#endif
    return std::memcmp(a, b, size_t(size)) == 0;
}

// Whether the bytes are UTF-8 as the document loads require.
bool isUtf8(const char* b, const char* e) { return platform::isUtf8Text(b, e - b); }

bool allSpace(std::string_view v)
{
    if (v.empty())
        return false;
    for (char c : v)
        if (!isSpace(c))
            return false;
    return true;
}

// Layout that XmlNode::text() leaves out of an element's lone text: whitespace holding a
// line break.
bool isIndent(std::string_view v) { return allSpace(v) && v.find('\n') != std::string_view::npos; }

QString noText()
{
    // As XmlNode::text() makes an empty text: empty, not null.
    static const char none = 0;
    return QString::fromUtf8(&none, 0);
}

void appendUtf8(std::string& out, quint32 cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The reference at `p` ("&" up to "<" or `end`) appended as the parser reads it; false for
// one the scan does not take (which the parser might keep as it stands).
bool appendReference(const char*& p, const char* end, std::string& out)
{
    const std::string_view rest(p, size_t(end - p));
    static constexpr struct {
        std::string_view name;
        char sign;
    } kNamed[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
    for (const auto& n : kNamed) {
        if (rest.substr(0, n.name.size()) == n.name) {
            out += n.sign;
            p += n.name.size();
            return true;
        }
    }
    if (rest.size() < 4 || rest[1] != '#')
        return false;
    const bool hex = rest[2] == 'x';
    size_t i = hex ? 3 : 2;
    const size_t first = i;
    quint32 cp = 0;
    for (; i < rest.size() && i - first < (hex ? 6 : 7); ++i) {
        const char c = rest[i];
        if (c >= '0' && c <= '9')
            cp = cp * (hex ? 16 : 10) + quint32(c - '0');
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            cp = cp * 16 + quint32((c | 0x20) - 'a' + 10);
        else
            break;
    }
    // A code point that UTF-8 can hold; the parser would write the others as bytes that
    // are not UTF-8 (and NUL would end the text).
    if (i == first || i >= rest.size() || rest[i] != ';' || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    appendUtf8(out, cp);
    p += i + 1;
    return true;
}

// A text as the parser keeps it, in `scratch` where it holds references; false for a
// reference the scan does not take.
bool decodeText(const char* b, const char* e, std::string& scratch, std::string_view& value)
{
    const char* amp = static_cast<const char*>(std::memchr(b, '&', size_t(e - b)));
    if (!amp) {
        value = std::string_view(b, size_t(e - b));
        return true;
    }
    scratch.assign(b, amp);
    while (amp) {
        if (!appendReference(amp, e, scratch))
            return false;
        const char* next = static_cast<const char*>(std::memchr(amp, '&', size_t(e - amp)));
        scratch.append(amp, next ? next : e);
        amp = next;
    }
    value = scratch;
    return true;
}

// The elements a summary keeps of each component: the five every entry carries, then
// PageIndex::kSummaryElements in its order.
constexpr int kEntryFields = PageIndex::kEntryElements;
constexpr int kFieldsMax = 32;
struct FieldNames {
    std::string_view name[kFieldsMax];
    char padded[kFieldsMax][32] = {}; // each name and zeros, for sameBytes
    // Whether `size` bytes at `at` are name `i`.
    bool is(int i, const char* at, qsizetype size) const
    {
        if (size_t(size) != name[i].size())
            return false;
        return size < 32 ? sameBytes(at, padded[i], size) : std::memcmp(at, name[i].data(), size_t(size)) == 0;
    }
    quint32 byFirst[256] = {}; // a bit per name beginning with that byte
    int count = 0;
    int kept = 0;
};

const FieldNames& fieldNames()
{
    static const FieldNames names = [] {
        FieldNames n;
        for (const char* e : PageIndex::kEntryNames)
            n.name[n.count++] = e;
        for (int i = 0; PageIndex::kSummaryElements[i] && n.count < kFieldsMax; ++i, ++n.kept)
            n.name[n.count++] = PageIndex::kSummaryElements[i];
        // A component's kept texts are read back for every name of the list.
        Q_ASSERT(!PageIndex::kSummaryElements[n.kept]);
        for (int i = 0; i < n.count; ++i) {
            n.byFirst[uchar(n.name[i][0])] |= quint32(1) << i;
            if (n.name[i].size() < 32)
                std::memcpy(n.padded[i], n.name[i].data(), n.name[i].size());
        }
        return n;
    }();
    return names;
}

// What a kept element read: its text, and its lone value (XmlNode's one text child) when
// it has one, which decides the sharing of texts as the whole read shares them.
struct Field {
    bool present = false;
    bool lone = false;
    bool ascii = false;     // lone: the value is ASCII only
    bool decoded = false;   // lone: the value is in `scratch`, not the file's bytes
    std::string_view value; // lone: the text child's value
    QString text;           // not lone: the element's text
    std::string scratch;    // a value with references, decoded
    QString textNow() const
    {
        if (!lone)
            return text;
        if (isIndent(value))
            return noText();
        // The same text as fromUtf8 gives, made faster.
        return ascii ? QString::fromLatin1(value.data(), qsizetype(value.size())) : QString::fromUtf8(value.data(), qsizetype(value.size()));
    }
};

// A kept text equal to one of the last few read shares its QString (kinds, owners and
// styles repeat from entry to entry). With `counts`, the uses of each text are counted
// there, a recent text's added up while it stays recent.
class RecentFieldTexts {
public:
    explicit RecentFieldTexts(QHash<QString, int>* counts = nullptr) : m_counts(counts) {}

    QString text(const Field& f)
    {
        if (!f.present || !f.lone) {
            QString t = f.present ? f.text : QString();
            if (m_counts)
                (*m_counts)[t] += 1;
            return t;
        }
        // Values from the file may be read 16 bytes on (the slack past its end).
        const qsizetype size = qsizetype(f.value.size());
        const bool shortInFile = !f.decoded && size <= 16;
        for (Recent& r : m_recent) {
            if (r.used && qsizetype(r.value.size()) == size &&
                (shortInFile && !r.decoded ? sameBytes(r.value.data(), f.value.data(), size)
                                           : std::memcmp(r.value.data(), f.value.data(), size_t(size)) == 0)) {
                ++r.count;
                return r.text;
            }
        }
        Recent& r = m_recent[m_next];
        m_next = (m_next + 1) % kSize;
        flush(r);
        r.used = true;
        r.decoded = f.decoded;
        // The file's bytes stay while the scan lasts; a decoded value is copied.
        if (f.decoded) {
            r.owned.assign(f.value);
            r.value = r.owned;
        } else {
            r.value = f.value;
        }
        r.text = f.textNow();
        r.count = 1;
        return r.text;
    }
    void flush()
    {
        for (Recent& r : m_recent)
            flush(r);
    }

private:
    static constexpr int kSize = 8;
    struct Recent {
        bool used = false;
        bool decoded = false; // `value` is `owned`, not the file's bytes
        int count = 0;
        std::string_view value;
        std::string owned;
        QString text;
    };
    void flush(Recent& r)
    {
        if (m_counts && r.count)
            (*m_counts)[r.text] += r.count;
        r.count = 0;
    }
    Recent m_recent[kSize];
    int m_next = 0;
    QHash<QString, int>* m_counts;
};

class SummaryScanner {
public:
    SummaryScanner(const char* begin, const char* end, ScannedSummary& out)
        : m_p(begin), m_end(end), m_out(out), m_comps(t_scanComps), m_names(fieldNames()), m_types(&out.kinds)
    {
        m_comps.clear();
    }
    ~SummaryScanner()
    {
        m_comps.clear();
        // A list grown for an outsize page is not kept.
        if (m_comps.capacity() > kScanCompsKept)
            std::vector<Comp>().swap(m_comps);
    }

    bool run()
    {
        skipSpace();
        if (std::strncmp(m_p, "<?xml", 5) == 0 && (m_p[5] == '?' || isSpace(m_p[5])) && !declaration())
            return false;
        skipSpace();
        if (*m_p != '<')
            return false;
        ++m_p;
        if (!startTag())
            return false;
        while (!m_open.isEmpty()) {
            // Inside a component, where nothing is being collected, a loop of its own reads.
            if (m_inComp && !m_collect && m_open.size() >= 3) {
                if (!componentBody())
                    return false;
                continue;
            }
            bool high, amp;
            const char* lt = nextTag(m_p, m_end, high, amp);
            if (lt == m_end)
                return false; // unclosed
            // Text is checked for UTF-8 where it is not ASCII; markup is ASCII by then.
            if (high && !isUtf8(m_p, lt))
                return false;
            if (m_collect && lt > m_p && m_open.size() == m_collectDepth)
                m_segments.push_back({m_p, lt, !high, !amp});
            m_p = lt + 1;
            if (!(*m_p == '/' ? endTag() : startTag()))
                return false;
        }
        skipSpace();
        if (m_p != m_end)
            return false;
        m_types.flush();
        m_out.comps.reserve(qsizetype(m_comps.size()));
        for (Comp& c : m_comps)
            m_out.comps.append(std::move(c));
        return true;
    }

private:
    struct Name {
        const char* at;
        qsizetype size;
    };
    struct Segment {
        const char* begin;
        const char* end;
        bool ascii;
        bool plain; // no references
    };

    const char* m_p;
    const char* m_end;
    ScannedSummary& m_out;
    std::vector<Comp>& m_comps;
    const FieldNames& m_names;
    QVarLengthArray<Name, 32> m_open;
    // The element whose text is being taken: a page setting (depth 2) or a component's
    // field (depth 4), its direct texts and whether it holds elements.
    bool m_collect = false;
    qsizetype m_collectDepth = 0;
    int m_collectField = -1; // -1: a setting
    QString m_settingName;
    std::vector<Segment> m_segments; // clear() keeps its room
    bool m_collectElements = false;
    bool m_listSeen = false, m_inList = false, m_inComp = false;
    Field m_fields[kFieldsMax];
    Field m_setting;
    std::string m_join;
    std::string m_scratch;
    RecentFieldTexts m_types, m_owners, m_styles;

    void skipSpace()
    {
        while (isSpace(*m_p))
            ++m_p;
    }

    // The name at m_p, past it; false where it is not an ASCII name.
    bool name(Name& n)
    {
        if (!isNameStart(*m_p))
            return false;
        n.at = m_p;
        n.size = nameRun(m_p);
        m_p += n.size;
        return uchar(*m_p) < 0x80;
    }

    // name = "value" (or '...'), past it; the value is left in m_value.
    bool attribute()
    {
        Name n;
        if (!name(n))
            return false;
        skipSpace();
        if (*m_p != '=')
            return false;
        ++m_p;
        skipSpace();
        const char quote = *m_p;
        if (quote != '"' && quote != '\'')
            return false;
        const char* close = static_cast<const char*>(std::memchr(m_p + 1, quote, size_t(m_end - m_p - 1)));
        if (!close || !isUtf8(m_p + 1, close))
            return false;
        m_value = std::string_view(m_p + 1, size_t(close - m_p - 1));
        m_p = close + 1;
        // The parser wants a space (or the tag's end) between attributes.
        return !isNameStart(*m_p) && uchar(*m_p) < 0x80;
    }
    std::string_view m_value;

    bool declaration()
    {
        m_p += 5;
        for (;;) {
            skipSpace();
            if (*m_p == '?') {
                if (m_p[1] != '>')
                    return false;
                m_p += 2;
                return true;
            }
            if (!attribute())
                return false;
            // The parser ends the declaration at its first "?>", and the whole read takes
            // what stands before the root to end at its first ">".
            if (m_value.find_first_of("?>") != std::string_view::npos)
                return false;
        }
    }

    // A start tag from its name at m_p; with `tryLeaf` false, one already known not to be
    // of the one-text form.
    bool startTag(bool tryLeaf = true)
    {
        Name n;
        if (!name(n))
            return false;
        bool empty = false;
        if (*m_p == '>') {
            ++m_p;
            // Below the entries, most elements hold one text or none: taken at once.
            if (tryLeaf && m_open.size() >= 3) {
                const int leaf = leafTaken(n);
                if (leaf >= 0)
                    return leaf > 0;
            }
        } else if (*m_p == '/') {
            if (m_p[1] != '>')
                return false;
            m_p += 2;
            empty = true;
        } else if (isSpace(*m_p)) {
            for (;;) {
                skipSpace();
                if (*m_p == '>') {
                    ++m_p;
                    break;
                }
                if (*m_p == '/') {
                    if (m_p[1] != '>')
                        return false;
                    m_p += 2;
                    empty = true;
                    break;
                }
                if (!attribute())
                    return false;
            }
        } else {
            return false;
        }
        m_open.append(n);
        opened(n);
        return empty ? closed() : true;
    }

    // An element at depth 4 or more, its start tag `n` just read, when it is "<n>text</n>"
    // with no space in its end tag: read through its end, as opened() and closed() would
    // take it; 1 for done, 0 for a page the scan declines, -1 for another form (nothing read).
    int leafTaken(const Name& n)
    {
        bool high, amp;
        const char* lt = nextTag(m_p, m_end, high, amp);
        if (!endsLone(lt, n.at, n.size))
            return -1;
        if (high && !isUtf8(m_p, lt))
            return 0;
        const qsizetype depth = m_open.size() + 1;
        if (m_collect && depth == m_collectDepth + 1)
            m_collectElements = true;
        if (depth == 4 && m_inComp)
            if (Field* f = fieldNamed(n.at, n.size); f && !takeLone(*f, m_p, lt, !high, !amp))
                return 0;
        m_p = lt + 2 + n.size + 1;
        return 1;
    }

    // The inside of the component at depth 3 of m_open, from m_p, while nothing is being
    // collected: the elements "<n>text</n>" and "<n/>" are read here at once (a field of the
    // component taken as opened() and closed() would take it), end tags and other start
    // tags through the common path. Returns at the component's end, or where a field holds
    // elements and is collected.
    bool componentBody()
    {
        const char* p = m_p;
        for (;;) {
            bool high, amp;
            const char* lt = nextTag(p, m_end, high, amp);
            if (lt == m_end)
                return false; // unclosed
            if (high && !utf8(p, lt))
                return false;
            const char* at = lt + 1;
            m_p = at;
            if (*at == '/') {
                if (!endTag())
                    return false;
                if (m_open.size() < 3)
                    return true;
                p = m_p;
                continue;
            }
            if (!isNameStart(*at))
                return false;
            const qsizetype size = nameRun(at);
            const char* after = at + size;
            const bool field = m_open.size() == 3;
            if (*after == '>') {
                const char* text = after + 1;
                const char* end = nextTag(text, m_end, high, amp);
                if (endsLone(end, at, size)) {
                    if (high && !utf8(text, end))
                        return false;
                    if (field) {
                        Field* f = fieldNamed(at, size);
                        if (f && !takeLone(*f, text, end, !high, !amp))
                            return false;
                    }
                    p = end + 2 + size + 1;
                    continue;
                }
            } else if (*after == '/' && after[1] == '>') {
                if (field) {
                    if (Field* f = fieldNamed(at, size))
                        takeLone(*f, after, after, true, true);
                }
                p = after + 2;
                continue;
            }
            // Another form: read by the common path, and collected when it is a field.
            if (!startTag(false))
                return false;
            if (m_collect)
                return true;
            p = m_p;
        }
    }

    // Whether the bytes are UTF-8; a short text equal to the last one found so (a style
    // or kind in the designer's language, from entry to entry) is not checked again.
    bool utf8(const char* b, const char* e)
    {
        const qsizetype size = e - b;
        if (size == m_utf8Size && sameBytes(b, m_utf8At, size))
            return true;
        if (!isUtf8(b, e))
            return false;
        if (size <= 16) {
            m_utf8At = b;
            m_utf8Size = size;
        }
        return true;
    }
    // The last short text utf8() passed, in the file's bytes (which may be read 16 on).
    const char* m_utf8At = nullptr;
    qsizetype m_utf8Size = -1;

    // Whether the tag at `lt` (a "<" or m_end) is "</name>", with no space in it: the end
    // of an element that holds one text or none. The slack past the end holds zeros: no end
    // tag is read there.
    bool endsLone(const char* lt, const char* name, qsizetype size) const
    {
        const char* close = lt + 2;
        return lt != m_end && lt[1] == '/' && m_end - close > size && close[size] == '>' && sameBytes(close, name, size);
    }

    // The field a component's child of that name fills, null for none or one already read.
    Field* fieldNamed(const char* at, qsizetype size)
    {
        for (quint32 m = m_names.byFirst[uchar(*at)]; m; m &= m - 1) {
            const int i = qCountTrailingZeroBits(m);
            if (!m_fields[i].present && m_names.is(i, at, size))
                return &m_fields[i];
        }
        return nullptr;
    }

    bool endTag()
    {
        ++m_p;
        const Name& n = m_open.last();
        if (m_end - m_p < n.size || !sameBytes(m_p, n.at, n.size))
            return false;
        m_p += n.size;
        if (!endsName(*m_p))
            return false;
        skipSpace();
        if (*m_p != '>')
            return false;
        ++m_p;
        return closed();
    }

    static bool is(const Name& n, std::string_view s)
    {
        return size_t(n.size) == s.size() && std::memcmp(n.at, s.data(), s.size()) == 0;
    }

    // An element just opened, now on top of m_open.
    void opened(const Name& n)
    {
        const qsizetype depth = m_open.size();
        if (m_collect && depth == m_collectDepth + 1)
            m_collectElements = true;
        if (depth == 4) {
            if (!m_inComp)
                return;
            if (const Field* f = fieldNamed(n.at, n.size))
                collect(depth, int(f - m_fields));
        } else if (depth == 3) {
            if (!m_inList)
                return;
            m_inComp = true;
            for (int i = 0; i < m_names.count; ++i)
                m_fields[i].present = m_fields[i].lone = false;
        } else if (depth == 2) {
            if (is(n, "componet")) {
                if (!m_listSeen)
                    m_listSeen = m_inList = true;
            } else if (!is(n, "nameList")) {
                QString setting = QString::fromLatin1(n.at, n.size);
                if (!m_out.settings.contains(setting)) {
                    m_settingName = std::move(setting);
                    collect(depth, -1);
                }
            }
        }
    }

    void collect(qsizetype depth, int field)
    {
        m_collect = true;
        m_collectDepth = depth;
        m_collectField = field;
        m_collectElements = false;
        m_segments.clear();
    }

    // The element on top of m_open ends.
    bool closed()
    {
        const qsizetype depth = m_open.size();
        if (m_collect && depth == m_collectDepth && !taken())
            return false;
        if (depth == 3 && m_inComp) {
            m_inComp = false;
            component();
        } else if (depth == 2) {
            m_inList = false;
        }
        m_open.removeLast();
        return true;
    }

    // The text of the element being collected, as XmlNode::text() reads it: nothing for no
    // children, a lone text as it stands unless it is indentation, and beside elements the
    // texts that are not whitespace alone.
    bool taken()
    {
        m_collect = false;
        Field& f = m_collectField < 0 ? m_setting : m_fields[m_collectField];
        f.present = true;
        f.lone = false;
        if (m_segments.empty()) {
            f.text = noText();
        } else if (!m_collectElements) {
            // Two texts side by side come only with what the scan declines in between.
            const Segment& s = m_segments[0];
            if (m_segments.size() != 1 || !takeLone(f, s.begin, s.end, s.ascii, s.plain))
                return false;
        } else {
            m_join.clear();
            for (const Segment& s : m_segments) {
                std::string_view v;
                if (!decodeText(s.begin, s.end, m_scratch, v))
                    return false;
                if (!allSpace(v))
                    m_join.append(v);
            }
            f.text = QString::fromUtf8(m_join.data(), qsizetype(m_join.size()));
        }
        if (m_collectField < 0)
            m_out.settings.insert(m_settingName, f.textNow());
        return true;
    }

    // A kept element's text when it holds no elements (as taken() reads one): nothing, or
    // its lone text from `b` to `e`.
    Q_ALWAYS_INLINE static bool takeLone(Field& f, const char* b, const char* e, bool ascii, bool plain)
    {
        f.present = true;
        f.lone = false;
        if (b == e) {
            f.text = noText();
            return true;
        }
        if (plain)
            f.value = std::string_view(b, size_t(e - b));
        else if (!decodeText(b, e, f.scratch, f.value))
            return false;
        f.lone = true;
        f.ascii = ascii && plain;
        f.decoded = !plain;
        return true;
    }

    void component()
    {
        Field* at = m_fields;
        Comp& c = m_comps.emplace_back();
        c.name = at[0].present ? at[0].textNow() : QString();
        c.type = m_types.text(at[1]); // and counted among the kinds
        c.pareant = m_owners.text(at[2]);
        // Ids are mostly the component's name.
        if (at[0].lone && at[3].lone && at[0].value == at[3].value)
            c.htmlId = c.name;
        else if (at[3].present)
            c.htmlId = at[3].textNow();
        c.style = m_styles.text(at[4]);
        m_out.idKeys.push_back(PageIndex::idKey(c.htmlId));
        bool any = false;
        for (int i = kEntryFields; i < m_names.count; ++i)
            any = any || at[i].present;
        if (any) {
            m_out.keptAt.push_back(qsizetype(m_out.kept.size()));
            for (int i = kEntryFields; i < m_names.count; ++i)
                m_out.kept.push_back(at[i].present ? at[i].textNow() : QString());
        } else {
            m_out.keptAt.push_back(-1);
        }
        c.index = int(m_comps.size()) - 1;
    }
};

} // namespace

WholeSummaryReads::WholeSummaryReads() { ++t_wholeReads; }
WholeSummaryReads::~WholeSummaryReads() { --t_wholeReads; }
bool WholeSummaryReads::active() { return t_wholeReads > 0; }

bool scanSummaryFile(const QString& path, ScannedSummary& out, QByteArray* bytes)
{
    // The bytes, then a NUL and zeros: the scan reads up to kSlack bytes past the end at once.
    // The name as written is tried first: only a name missing so is looked for in any case.
    // Bytes the caller keeps are read straight into its array, not copied there after.
    std::optional<platform::KeptFileRead> kept;
    QByteArray whole;
    auto open = [&](const QString& name) {
        if (bytes)
            return platform::readWholeFile(name, kSlack, whole);
        kept.emplace(name, kSlack);
        return kept->opened();
    };
    if (!open(platform::fs::slashed(path)) && !open(platform::fs::native(path)))
        return false;
    const qsizetype size = bytes ? whole.size() : kept->size();
    const char* begin = bytes ? whole.constData() : kept->data();
    const char* end = begin + size;
    if (size >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3;
    // A NUL would end the parser's text early; the one after the bytes ends the scan.
    if (std::memchr(begin, 0, size_t(end - begin)))
        return false;
    if (!SummaryScanner(begin, end, out).run())
        return false;
    if (bytes)
        *bytes = std::move(whole);
    return true;
}

} // namespace sitegen
