#include "platform/xml.h"
#include "platform/xmlchanges.h"
#include "platform/errors.h"
#include "platform/keptread.h"
#include "platform/paths.h"
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <QtAlgorithms>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
// Documents are also parsed and freed on reading threads: the counts are shared.
std::atomic<quint64> g_structureChanges{0};
std::atomic<quint64> g_textChanges{0};
} // namespace

namespace {
// pugixml's larger blocks (the node pages of a document and the copy of the text it
// parses) are kept by the thread that frees them and handed out again to documents
// parsed there: a thread reading one page after another reuses memory it has touched
// already instead of taking fresh pages from the system each time. Blocks are plain
// malloc blocks, so any thread may free what another allocated, and blocks pugixml had
// before these functions were set are freed as well.
constexpr size_t kKeptBlockMin = 4096;
constexpr size_t kKeptBlockMax = size_t(1) << 20;
constexpr size_t kKeptBytesMax = size_t(4) << 20; // per thread
constexpr int kKeptBlocksMax = 64;

struct KeptBlocks {
    void* block[kKeptBlocksMax];
    size_t size[kKeptBlocksMax]; // usable size
    int count;
    size_t bytes;
    bool closed; // the thread is ending: blocks are freed from then on
};
thread_local KeptBlocks t_kept{}; // constant-initialised, so usable while the thread ends

// Frees the thread's blocks when it ends; set up on the thread's first kept block.
struct KeptBlocksOwner {
    bool armed = false;
    ~KeptBlocksOwner()
    {
        KeptBlocks& k = t_kept;
        k.closed = true;
        for (int i = 0; i < k.count; ++i)
            std::free(k.block[i]);
        k.count = 0;
        k.bytes = 0;
    }
};
thread_local KeptBlocksOwner t_keptOwner;

void* allocateBlock(size_t size)
{
    KeptBlocks& k = t_kept;
    if (size >= kKeptBlockMin) {
        // The last freed first; a block much larger than asked for is left for another.
        for (int i = k.count - 1; i >= 0; --i) {
            if (k.size[i] < size || k.size[i] - size > size / 4)
                continue;
            void* const p = k.block[i];
            k.bytes -= k.size[i];
            --k.count;
            k.block[i] = k.block[k.count];
            k.size[i] = k.size[k.count];
            return p;
        }
    }
    return std::malloc(size);
}

void freeBlock(void* p)
{
    if (!p)
        return;
    KeptBlocks& k = t_kept;
    const size_t size = malloc_usable_size(p);
    if (!k.closed && size >= kKeptBlockMin && size <= kKeptBlockMax && k.count < kKeptBlocksMax &&
        k.bytes + size <= kKeptBytesMax) {
        t_keptOwner.armed = true;
        k.block[k.count] = p;
        k.size[k.count] = size;
        ++k.count;
        k.bytes += size;
        return;
    }
    std::free(p);
}

// Set before main, while no other thread runs.
[[maybe_unused]] const bool g_blocksSet = [] {
    pugi::set_memory_management_functions(allocateBlock, freeBlock);
    return true;
}();

} // namespace

quint64 xmlStructureChanges() { return g_structureChanges.load(std::memory_order_relaxed); }
void noteXmlStructureChange() { ++g_structureChanges; }
quint64 xmlTextChanges() { return g_textChanges.load(std::memory_order_relaxed); }

namespace {

// No end-of-line normalisation, whitespace text kept: a page written back must be
// byte-identical to the one read.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata
                                 | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi
                                 | pugi::parse_doctype;
constexpr unsigned kWriteFlags = pugi::format_raw | pugi::format_no_empty_element_tags
                                 | pugi::format_no_declaration;
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char* const kNewline = "\r\n";

std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QString qs(const char* s) { return QString::fromUtf8(s); }

bool isWhitespace(const char* s)
{
    if (!*s)
        return false;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

bool isLayoutText(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata && isWhitespace(n.value());
}

// Whitespace holding a line break: indentation, not content.
bool isIndent(const char* s) { return isWhitespace(s) && std::strchr(s, '\n'); }

bool isIndentText(pugi::xml_node n) { return n.type() == pugi::node_pcdata && isIndent(n.value()); }

// "\r\n\r\n\t\t" -> "\r\n\t\t": the last line break and the indentation after it.
std::string lastLine(const char* ws)
{
    std::string s(ws);
    const size_t nl = s.rfind('\n');
    size_t from = nl;
    if (nl > 0 && s[nl - 1] == '\r')
        from = nl - 1;
    return s.substr(from);
}

bool hasElementChild(pugi::xml_node n)
{
    return bool(n.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }));
}

pugi::xml_node lastElementChild(pugi::xml_node n)
{
    for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

struct Indent {
    bool on = false;
    std::string child;   // line break and indentation before a child element
    std::string closing; // before the parent's end tag
};

// Line break and indentation of the element itself, when it stands on a line of its own.
bool ownIndent(pugi::xml_node n, std::string& out)
{
    if (n.parent().type() == pugi::node_document) {
        out = kNewline;
        return true;
    }
    const pugi::xml_node prev = n.previous_sibling();
    if (prev && isIndentText(prev)) {
        out = lastLine(prev.value());
        return true;
    }
    return false;
}

Indent indentFor(pugi::xml_node parent, pugi::xml_node near)
{
    Indent in;
    std::string own;
    const bool hasOwn = ownIndent(parent, own);
    // Siblings show how children are indented here; prefer the one next to the new element.
    pugi::xml_node ref = near ? near : lastElementChild(parent);
    if (ref) {
        for (pugi::xml_node c = ref; c; c = c.previous_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const pugi::xml_node prev = c.previous_sibling();
            if (prev && isIndentText(prev)) {
                in.on = true;
                in.child = lastLine(prev.value());
                break;
            }
        }
        if (!in.on) {
            for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && c.previous_sibling() && isIndentText(c.previous_sibling())) {
                    in.on = true;
                    in.child = lastLine(c.previous_sibling().value());
                    break;
                }
            }
        }
        if (in.on)
            in.closing = hasOwn ? own : in.child.substr(0, in.child.size() - (in.child.back() == '\t' ? 1 : 0));
        return in;
    }
    // No element children yet: indent one tab deeper than the parent, unless the
    // parent holds real text or is not laid out on lines itself.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (!isLayoutText(c))
            return in;
    if (!hasOwn)
        return in;
    in.on = true;
    in.child = own + "\t";
    in.closing = own;
    return in;
}

// After a deep copy: re-indent the copied subtree for where it now stands.
void reindent(pugi::xml_node n, const std::string& own)
{
    if (!hasElementChild(n))
        return;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (isIndentText(c)) {
            const std::string v = c.next_sibling() ? own + "\t" : own;
            ++g_textChanges;
            c.set_value(v.c_str());
        } else if (c.type() == pugi::node_element) {
            reindent(c, own + "\t");
        }
    }
}

// Only markup and whitespace: what may stand before the root element.
bool markupOnly(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '<') {
            const bool comment = s.compare(i, 4, "<!--") == 0;
            const size_t tagEnd = s.find('>', i);
            const size_t subset = s.find('[', i);
            // A document type with an internal subset ends at "]>".
            const bool hasSubset = s.compare(i, 9, "<!DOCTYPE") == 0 && subset < tagEnd;
            const size_t end = comment ? s.find("-->", i + 4) : hasSubset ? s.find("]>", subset) : tagEnd;
            if (end == std::string::npos)
                return false;
            i = end + (comment ? 3 : hasSubset ? 2 : 1);
        } else {
            return false;
        }
    }
    return true;
}

// Offset of the first byte that does not belong to well-formed UTF-8 (overlong
// forms, surrogates and code points past U+10FFFF included), or -1.
qsizetype firstInvalidUtf8(const char* data, qsizetype n)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of a page, are passed over sixty-four bytes at a time,
        // then sixteen up to the first byte that is not ASCII.
#if defined(__SSE2__)
        while (n - i >= 64) {
            const auto* q = reinterpret_cast<const __m128i*>(p + i);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                             _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
            if (_mm_movemask_epi8(any))
                break;
            i += 64;
        }
        while (n - i >= 16) {
            const uint high = uint(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))));
            if (high) {
                i += qCountTrailingZeroBits(high);
                break;
            }
            i += 16;
        }
#endif
        while (n - i >= 8) {
            quint64 word;
            std::memcpy(&word, p + i, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lowest = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            lowest = 0x10000;
        } else {
            return i;
        }
        unsigned cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

// The text() rule: a text of an element is layout, not content, when it is whitespace
// holding a line break, or whitespace beside child elements.
bool isLayoutValue(const char* v, bool besideElements) { return isWhitespace(v) && (besideElements || std::strchr(v, '\n')); }

// Element text that is content, not layout.
bool isContentText(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata && !isLayoutValue(n.value(), hasElementChild(n.parent()));
}

// The writer leaves a carriage return in element text as it is, and every other
// reader turns it into a line feed. Each one is swapped for a control character that
// the writer escapes as "&#NN;", and that escape becomes "&#13;" afterwards. The
// control character is one the document holds nowhere else.
class CarriageReturns {
public:
    explicit CarriageReturns(pugi::xml_node root)
    {
        bool used[32] = {};
        bool any = false;
        walk(root, [&](pugi::xml_node n) {
            const bool verbatim = n.type() != pugi::node_pcdata && n.type() != pugi::node_element;
            for (const char* v = n.value(); *v; ++v) {
                const auto c = static_cast<unsigned char>(*v);
                if (c < 32)
                    used[c] = true;
                any = any || (c == '\r' && isContentText(n));
                // Comments and CDATA are written as they are: an escape spelled out
                // there must not be taken for the marker's.
                if (verbatim && v[0] == '&' && v[1] == '#' && std::isdigit(static_cast<unsigned char>(v[2]))
                    && std::isdigit(static_cast<unsigned char>(v[3])) && v[4] == ';') {
                    const int code = (v[2] - '0') * 10 + (v[3] - '0');
                    if (code < 32)
                        used[code] = true;
                }
            }
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                for (const char* v = a.value(); *v; ++v)
                    if (static_cast<unsigned char>(*v) < 32)
                        used[static_cast<unsigned char>(*v)] = true;
        });
        if (!any)
            return;
        for (int c = 1; c < 32 && !m_marker; ++c)
            if (c != '\t' && c != '\n' && c != '\r' && !used[c])
                m_marker = static_cast<char>(c);
        if (!m_marker)
            return;
        walk(root, [&](pugi::xml_node n) {
            if (!isContentText(n) || !std::strchr(n.value(), '\r'))
                return;
            std::string v = n.value();
            std::replace(v.begin(), v.end(), '\r', m_marker);
            ++g_textChanges;
            n.set_value(v.c_str());
            m_changed.push_back(n);
        });
        const int code = static_cast<unsigned char>(m_marker);
        m_escape = "&#";
        m_escape += static_cast<char>('0' + code / 10);
        m_escape += static_cast<char>('0' + code % 10);
        m_escape += ';';
    }
    ~CarriageReturns()
    {
        for (pugi::xml_node n : m_changed) {
            std::string v = n.value();
            std::replace(v.begin(), v.end(), m_marker, '\r');
            ++g_textChanges;
            n.set_value(v.c_str());
        }
    }
    // Rewrites the writer's escapes of the marker from `from` on.
    void finish(std::string& out, size_t from) const
    {
        if (m_changed.empty())
            return;
        for (size_t at = out.find(m_escape, from); at != std::string::npos; at = out.find(m_escape, at + 5))
            out.replace(at, m_escape.size(), "&#13;");
    }

private:
    // Without recursion: a hostile document may nest deeper than the stack.
    template <class F>
    static void walk(pugi::xml_node root, F&& f)
    {
        pugi::xml_node n = root;
        while (n) {
            f(n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n != root && !n.next_sibling())
                n = n.parent();
            if (n == root)
                break;
            n = n.next_sibling();
        }
    }

    char m_marker = 0;
    std::string m_escape;
    std::vector<pugi::xml_node> m_changed;
};

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

} // namespace

bool isUtf8Text(const QByteArray& bytes) { return firstInvalidUtf8(bytes.constData(), bytes.size()) < 0; }
bool isUtf8Text(const char* data, qsizetype size) { return firstInvalidUtf8(data, size) < 0; }

// ---- XmlNode ----

bool XmlNode::isValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const ushort u = c.unicode();
        bool ok;
        if (u < 0x80)
            ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':'
                 || (i > 0 && ((u >= '0' && u <= '9') || u == '-' || u == '.'));
        else
            ok = c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || (i > 0 && u == 0xB7);
        if (!ok)
            return false;
    }
    return true;
}

pugi::xml_node XmlNode::requireNode() const
{
    if (!m_node)
        throw EAccessError(QStringLiteral("XML node is missing"));
    return m_node;
}

QString XmlNode::nodeName() const { return m_node ? qs(m_node.name()) : QString(); }

QString XmlNode::text() const
{
    pugi::xml_node n = requireNode();
    // The usual element, one text that is not indentation alone, is taken as it stands
    // without a scratch copy.
    if (const char* v = loneTextOf(n); v && !isIndent(v))
        return QString::fromUtf8(v, static_cast<qsizetype>(std::strlen(v)));
    // A document loaded for reading keeps an element's first text in the element.
    const char* own = n.type() == pugi::node_element ? n.value() : "";
    if (!*own && !n.first_child()) {
        // As the joining below gives for no children: empty, not null.
        static const char none = 0;
        return QString::fromUtf8(&none, 0);
    }
    const bool elements = hasElementChild(n);
    std::string out;
    // Line breaks and indentation alone are layout, as is whitespace between child
    // elements; the blank page's two-line sections read as empty.
    if (*own && !isLayoutValue(own, elements))
        out += own;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_cdata || (c.type() == pugi::node_pcdata && !isLayoutValue(c.value(), elements)))
            out += c.value();
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

void XmlNode::setText(const QString& text)
{
    pugi::xml_node n = requireNode();
    if (n.type() == pugi::node_element && *n.value())
        throw EAccessError(QStringLiteral("the document was loaded for reading only"));
    ++g_textChanges;
    // A lone plain text takes the new one in place: no node is freed or made.
    const pugi::xml_node only = n.first_child();
    if (!text.isEmpty() && only && !only.next_sibling() && only.type() == pugi::node_pcdata) {
        pugi::xml_node(only).set_value(utf8(text).c_str());
        return;
    }
    if (hasElementChild(n))
        ++g_structureChanges; // elements go, not only a text
    n.remove_children();
    if (!text.isEmpty())
        n.append_child(pugi::node_pcdata).set_value(utf8(text).c_str());
}

XmlNode XmlNode::findChild(const QString& name) const
{
    return XmlNode(requireNode().child(utf8(name).c_str()));
}

bool XmlNode::hasChild(const QString& name) const { return !findChild(name).isNull(); }

XmlNode XmlNode::child(const QString& name)
{
    const pugi::xml_node found = requireNode().child(utf8(name).c_str());
    if (found)
        return XmlNode(found);
    return placeNew(name, {}, {});
}

XmlNode XmlNode::placeNew(const QString& name, pugi::xml_node before, pugi::xml_node after)
{
    ++g_structureChanges;
    pugi::xml_node n = requireNode();
    if (!isValidName(name))
        throw EXmlError(QStringLiteral("'%1' is not a valid element name").arg(name));
    const std::string nm = utf8(name);
    const Indent in = indentFor(n, before ? before : after);
    pugi::xml_node e;
    if (before) {
        e = n.insert_child_before(nm.c_str(), before);
        if (in.on)
            n.insert_child_before(pugi::node_pcdata, before).set_value(in.child.c_str());
    } else if (after) {
        if (in.on) {
            pugi::xml_node ws = n.insert_child_after(pugi::node_pcdata, after);
            ws.set_value(in.child.c_str());
            e = n.insert_child_after(nm.c_str(), ws);
        } else {
            e = n.insert_child_after(nm.c_str(), after);
        }
    } else if (!in.on) {
        e = n.append_child(nm.c_str());
    } else if (const pugi::xml_node last = lastElementChild(n)) {
        pugi::xml_node ws = n.insert_child_after(pugi::node_pcdata, last);
        ws.set_value(in.child.c_str());
        e = n.insert_child_after(nm.c_str(), ws);
    } else {
        n.remove_children(); // only layout whitespace was there
        n.append_child(pugi::node_pcdata).set_value(in.child.c_str());
        e = n.append_child(nm.c_str());
        n.append_child(pugi::node_pcdata).set_value(in.closing.c_str());
    }
    if (!e)
        throw EXmlError(QStringLiteral("cannot add element '%1'").arg(name));
    return XmlNode(e);
}

int XmlNode::childCount() const
{
    int count = 0;
    for (pugi::xml_node c = requireNode().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            ++count;
    return count;
}

XmlNode XmlNode::childAt(int index) const
{
    int i = 0;
    if (index >= 0) {
        for (pugi::xml_node c = requireNode().first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            if (i == index)
                return XmlNode(c);
            ++i;
        }
    } else {
        requireNode();
    }
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QList<XmlNode> XmlNode::children() const
{
    QList<XmlNode> list;
    for (pugi::xml_node c = requireNode().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            list.append(XmlNode(c));
    return list;
}

XmlNode XmlNode::addChild(const QString& name) { return placeNew(name, {}, {}); }

XmlNode XmlNode::insertChildBefore(const QString& name, const XmlNode& before)
{
    if (before.isNull())
        return placeNew(name, {}, {});
    if (before.m_node.parent() != requireNode())
        throw EXmlError(QStringLiteral("'%1' is not a child of '%2'").arg(before.nodeName(), nodeName()));
    return placeNew(name, before.m_node, {});
}

XmlNode XmlNode::insertChildAfter(const QString& name, const XmlNode& after)
{
    if (after.isNull())
        return placeNew(name, {}, {});
    if (after.m_node.parent() != requireNode())
        throw EXmlError(QStringLiteral("'%1' is not a child of '%2'").arg(after.nodeName(), nodeName()));
    return placeNew(name, {}, after.m_node);
}

XmlNode XmlNode::appendCopy(const XmlNode& source)
{
    const pugi::xml_node src = source.requireNode();
    if (src.type() != pugi::node_element)
        throw EXmlError(QStringLiteral("only elements can be copied"));
    // Copy first: the source may lie inside this very node.
    pugi::xml_document scratch;
    scratch.append_copy(src);
    XmlNode placed = placeNew(qs(src.name()), {}, {});
    pugi::xml_node e = placed.m_node;
    const pugi::xml_node copied = scratch.first_child();
    for (pugi::xml_attribute a = copied.first_attribute(); a; a = a.next_attribute())
        e.append_copy(a);
    for (pugi::xml_node c = copied.first_child(); c; c = c.next_sibling())
        e.append_copy(c);
    const pugi::xml_node prev = e.previous_sibling();
    if (prev && isIndentText(prev))
        reindent(e, lastLine(prev.value()));
    return placed;
}

void XmlNode::removeChild(const XmlNode& child)
{
    ++g_structureChanges;
    pugi::xml_node n = requireNode();
    if (child.isNull() || child.m_node.parent() != n)
        throw EXmlError(QStringLiteral("'%1' is not a child of '%2'").arg(child.nodeName(), nodeName()));
    const pugi::xml_node prev = child.m_node.previous_sibling();
    if (child.m_node.type() == pugi::node_element && prev && isLayoutText(prev))
        n.remove_child(prev);
    n.remove_child(child.m_node);
    if (!hasElementChild(n)) {
        bool onlyLayout = true;
        for (pugi::xml_node c = n.first_child(); c && onlyLayout; c = c.next_sibling())
            onlyLayout = isLayoutText(c);
        if (onlyLayout)
            n.remove_children();
    }
}

void XmlNode::removeAllChildren()
{
    ++g_structureChanges;
    requireNode().remove_children();
}

QString XmlNode::attribute(const QString& name) const
{
    return qs(requireNode().attribute(utf8(name).c_str()).value());
}

bool XmlNode::hasAttribute(const QString& name) const
{
    return bool(requireNode().attribute(utf8(name).c_str()));
}

void XmlNode::setAttribute(const QString& name, const QString& value)
{
    pugi::xml_node n = requireNode();
    if (!isValidName(name))
        throw EXmlError(QStringLiteral("'%1' is not a valid attribute name").arg(name));
    const std::string nm = utf8(name);
    pugi::xml_attribute a = n.attribute(nm.c_str());
    if (!a)
        a = n.append_attribute(nm.c_str());
    a.set_value(utf8(value).c_str());
}

XmlNode XmlNode::parent() const
{
    const pugi::xml_node p = requireNode().parent();
    return p.type() == pugi::node_element ? XmlNode(p) : XmlNode();
}

XmlNode XmlNode::nextSibling() const
{
    for (pugi::xml_node c = requireNode().next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return XmlNode(c);
    return {};
}

XmlNode XmlNode::previousSibling() const
{
    for (pugi::xml_node c = requireNode().previous_sibling(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element)
            return XmlNode(c);
    return {};
}

int XmlNode::indexInParent() const
{
    pugi::xml_node n = requireNode();
    if (n.parent().type() != pugi::node_element || n.type() != pugi::node_element)
        return -1;
    int i = 0;
    for (pugi::xml_node c = n.parent().first_child(); c; c = c.next_sibling()) {
        if (c == n)
            return i;
        if (c.type() == pugi::node_element)
            ++i;
    }
    return -1;
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument()
{
    ++g_structureChanges;
}

void XmlDocument::swap(XmlDocument& other) noexcept
{
    ++g_structureChanges;
    std::swap(m_doc, other.m_doc);
    std::swap(m_fileName, other.m_fileName);
    std::swap(m_bom, other.m_bom);
    std::swap(m_fromSource, other.m_fromSource);
    std::swap(m_prolog, other.m_prolog);
    std::swap(m_prologNodes, other.m_prologNodes);
    std::swap(m_gaps, other.m_gaps);
    std::swap(m_tail, other.m_tail);
}

void XmlDocument::clear()
{
    ++g_structureChanges;
    m_doc->reset();
    m_bom = false;
    m_fromSource = false;
    m_prolog.clear();
    m_prologNodes = 0;
    m_gaps.clear();
    m_tail.clear();
}

void XmlDocument::parse(QByteArray bytes, bool utf8Checked, bool forReading)
{
    ++g_structureChanges;
    clear();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = true;
        bytes.remove(0, 3);
    }
    // Damaged text would read as replacement characters and be written back so.
    if (const qsizetype bad = utf8Checked ? -1 : firstInvalidUtf8(bytes.constData(), bytes.size()); bad >= 0) {
        const int line = static_cast<int>(bytes.left(bad).count('\n')) + 1;
        m_bom = false;
        throw EXmlError(QStringLiteral("not valid UTF-8 at line %1").arg(line));
    }
    const pugi::xml_parse_result r = m_doc->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                                        kParseFlags | (forReading ? pugi::parse_embed_pcdata : 0u),
                                                        pugi::encoding_utf8);
    int roots = 0;
    bool strayText = false;
    for (pugi::xml_node c = m_doc->first_child(); c; c = c.next_sibling()) {
        roots += c.type() == pugi::node_element;
        strayText = strayText || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata;
    }
    if (!r || roots != 1 || strayText) {
        const QString why = !r            ? qs(r.description())
                            : roots == 0  ? QStringLiteral("no root element")
                            : roots > 1   ? QStringLiteral("more than one root element")
                                          : QStringLiteral("text outside the root element");
        const int at = static_cast<int>(r.offset);
        const int line = static_cast<int>(bytes.left(at).count('\n')) + 1;
        clear();
        throw EXmlError(QStringLiteral("%1 at line %2").arg(why).arg(line));
    }
    // Where each top-level node starts in the text; only whitespace lies between them.
    const char* data = bytes.constData();
    auto startOf = [&](pugi::xml_node n) {
        ptrdiff_t p = n.offset_debug();
        if (p < 0 || p > bytes.size())
            p = bytes.size();
        while (p > 0 && data[p] != '<')
            --p;
        return p;
    };
    auto gapBefore = [&](ptrdiff_t p) {
        ptrdiff_t q = p;
        while (q > 0 && std::strchr(" \t\r\n", data[q - 1]) && data[q - 1])
            --q;
        return std::string(data + q, static_cast<size_t>(p - q));
    };
    const pugi::xml_node root = m_doc->document_element();
    const ptrdiff_t rootStart = startOf(root);
    m_prolog.assign(data, static_cast<size_t>(rootStart));
    // The parser skips stray text around the root; refuse it rather than lose it on save.
    qsizetype last = bytes.size();
    while (last > 0 && std::strchr(" \t\r\n", data[last - 1]) && data[last - 1])
        --last;
    if (!markupOnly(m_prolog) || last == 0 || data[last - 1] != '>') {
        clear();
        throw EXmlError(QStringLiteral("text outside the root element"));
    }
    for (pugi::xml_node c = m_doc->first_child(); c != root; c = c.next_sibling())
        ++m_prologNodes;
    for (pugi::xml_node c = root.next_sibling(); c; c = c.next_sibling())
        m_gaps.push_back(gapBefore(startOf(c)));
    qsizetype end = bytes.size();
    while (end > 0 && std::strchr(" \t\r\n", data[end - 1]) && data[end - 1])
        --end;
    m_tail.assign(data + end, static_cast<size_t>(bytes.size() - end));
    m_fromSource = true;
}

void XmlDocument::loadFromFile(const QString& path)
{
    m_fileName = path;
    // The parse copies what it keeps: the bytes are read into the thread's kept buffer.
    const KeptFileRead read(fs::native(path));
    if (!read.opened()) {
        clear();
        throw EXmlError(QStringLiteral("cannot read '%1'").arg(path));
    }
    parseFile(QByteArray::fromRawData(read.data(), read.size()), path);
}

void XmlDocument::parseFile(const QByteArray& bytes, const QString& path, bool utf8Checked, bool forReading)
{
    try {
        parse(bytes, utf8Checked, forReading);
    } catch (const EXmlError& e) {
        throw EXmlError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

QByteArray XmlDocument::readFile(const QString& path)
{
    QFile f(fs::native(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EXmlError(QStringLiteral("cannot read '%1'").arg(path));
    return f.readAll();
}

void XmlDocument::loadFromData(const QByteArray& bytes, const QString& path, bool utf8Checked)
{
    m_fileName = path;
    parseFile(bytes, path, utf8Checked);
}

void XmlDocument::loadForReading(const QByteArray& bytes, const QString& path, bool utf8Checked)
{
    m_fileName = path;
    parseFile(bytes, path, utf8Checked, true);
}

const char* loneTextOf(pugi::xml_node element)
{
    const pugi::xml_node first = element.first_child();
    if (const char* own = element.value(); *own && element.type() == pugi::node_element)
        return first ? nullptr : own;
    return first && !first.next_sibling() && first.type() == pugi::node_pcdata ? first.value() : nullptr;
}

void XmlDocument::loadFromText(const QString& xml)
{
    m_fileName.clear();
    parse(xml.toUtf8());
}

std::string XmlDocument::serialize() const
{
    StringWriter w;
    const pugi::xml_node root = m_doc->document_element();
    int before = 0;
    for (pugi::xml_node c = m_doc->first_child(); c && c != root; c = c.next_sibling())
        ++before;
    const bool layoutKnown = m_fromSource && root && before == m_prologNodes;
    if (layoutKnown) {
        w.out = m_prolog;
    } else {
        bool declared = false;
        for (pugi::xml_node c = m_doc->first_child(); c && c != root; c = c.next_sibling()) {
            declared = declared || c.type() == pugi::node_declaration;
            c.print(w, "\t", kWriteFlags, pugi::encoding_utf8);
            w.out += kNewline;
        }
        if (!declared) {
            std::string head(kDeclaration);
            head.append(kNewline);
            w.out.insert(0, head);
        }
    }
    if (!root)
        return w.out;
    {
        const CarriageReturns crs(root);
        const size_t from = w.out.size();
        root.print(w, "\t", kWriteFlags, pugi::encoding_utf8);
        crs.finish(w.out, from);
    }
    size_t i = 0;
    for (pugi::xml_node c = root.next_sibling(); c; c = c.next_sibling(), ++i) {
        w.out += layoutKnown && i < m_gaps.size() ? m_gaps[i] : std::string(kNewline);
        c.print(w, "\t", kWriteFlags, pugi::encoding_utf8);
    }
    w.out += layoutKnown ? m_tail : std::string(kNewline);
    return w.out;
}

std::string XmlDocument::fileBytes() const
{
    std::string text = serialize();
    if (m_bom)
        text.insert(0, "\xEF\xBB\xBF");
    return text;
}

void XmlDocument::saveToFile(const QString& path) const
{
    const std::string text = fileBytes();
    QSaveFile f(fs::native(path));
    const qint64 size = static_cast<qint64>(text.size());
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), size) != size || !f.commit())
        throw EFileError(QStringLiteral("cannot write '%1'").arg(path));
}

void XmlDocument::writeScratchFile(const QString& path) const
{
    const std::string text = fileBytes();
    QFile f(fs::native(path));
    const qint64 size = static_cast<qint64>(text.size());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.data(), size) != size || !f.flush())
        throw EFileError(QStringLiteral("cannot write '%1'").arg(path));
}

QString XmlDocument::toText() const
{
    const std::string text = serialize();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool XmlDocument::isEmpty() const { return !m_doc->document_element(); }

XmlNode XmlDocument::documentElement() const { return XmlNode(m_doc->document_element()); }

XmlNode XmlDocument::createRoot(const QString& name)
{
    if (!XmlNode::isValidName(name))
        throw EXmlError(QStringLiteral("'%1' is not a valid element name").arg(name));
    clear();
    pugi::xml_node decl = m_doc->append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    return XmlNode(m_doc->append_child(utf8(name).c_str()));
}

} // namespace platform
