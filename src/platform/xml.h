#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The XML document layer behind project files, page documents and data files.
// Looking a child element up by name creates it, empty, as the last child when it
// is missing, so readers can rely on missing elements reading as empty text and a
// later save keeps the new empty elements. Names are case-sensitive. Files are UTF-8.
// A document read and written without edits comes out byte for byte as it was read;
// elements added later are indented like their siblings.
namespace platform {

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : m_node(node) {}

    bool isNull() const { return !m_node; }
    explicit operator bool() const { return bool(m_node); }
    bool operator==(const XmlNode& other) const { return m_node == other.m_node; }

    QString nodeName() const;
    // Text of the element: its text and CDATA children joined. Layout does not count:
    // whitespace between child elements, or whitespace holding a line break and nothing else.
    QString text() const;
    // Replaces the element's children by one text node (none for the empty text).
    void setText(const QString& text);

    // First child element of that name; created empty as the last child when missing.
    XmlNode child(const QString& name);
    // First child element of that name, or a null node; never creates.
    XmlNode findChild(const QString& name) const;
    bool hasChild(const QString& name) const;

    // Element children only.
    int childCount() const;
    XmlNode childAt(int index) const; // throws EListError when out of range
    QList<XmlNode> children() const;

    XmlNode addChild(const QString& name); // always appends
    XmlNode insertChildBefore(const QString& name, const XmlNode& before);
    XmlNode insertChildAfter(const QString& name, const XmlNode& after);
    // Deep copy of `source` (from any document) appended as the last child.
    XmlNode appendCopy(const XmlNode& source);
    void removeChild(const XmlNode& child);
    void removeAllChildren();

    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);

    XmlNode parent() const;
    XmlNode nextSibling() const;     // next element sibling
    XmlNode previousSibling() const; // previous element sibling
    int indexInParent() const;       // among the parent's element children, -1 for none

    pugi::xml_node raw() const { return m_node; }

    // A valid XML element name; anything else is refused before it can spoil a file.
    static bool isValidName(const QString& name);

private:
    pugi::xml_node requireNode() const; // throws EAccessError for a null node
    XmlNode placeNew(const QString& name, pugi::xml_node before, pugi::xml_node after);

    pugi::xml_node m_node;
};

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF);
// every document the layer loads must be.
bool isUtf8Text(const QByteArray& bytes);
bool isUtf8Text(const char* data, qsizetype size);

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Loads a file (designer "\" path or native). Throws EXmlError when it cannot be
    // read or parsed or is not UTF-8; the document is then empty.
    void loadFromFile(const QString& path);
    void loadFromText(const QString& xml); // throws EXmlError
    // A file's bytes as loadFromFile reads them, and those bytes loaded as it loads them
    // (errors name `path`): for a reader that looks at the bytes first.
    static QByteArray readFile(const QString& path); // throws EXmlError
    // `utf8Checked`: the bytes are known to be UTF-8 (a reader went through them all).
    void loadFromData(const QByteArray& bytes, const QString& path, bool utf8Checked = false);
    // loadFromData for a document that is only read, never changed or written: an element's
    // text that comes before any other child is kept in the element itself instead of a
    // text node of its own, which halves the nodes of a page and the time to read it.
    // text(), loneTextOf() and element walks read it as they read any document; setText()
    // refuses its elements.
    void loadForReading(const QByteArray& bytes, const QString& path, bool utf8Checked = false);
    // Writes UTF-8; a document made in memory gets the XML declaration, a loaded one
    // keeps what it had. Throws EFileError when it cannot write.
    void saveToFile(const QString& path) const;
    // Writes in place without waiting for the disk: only for scratch copies that a
    // crash may lose, never for a file the user keeps.
    void writeScratchFile(const QString& path) const;
    QString toText() const;

    bool isEmpty() const;      // no root element
    void clear();
    // Trades contents with `other`, file name included: a document read elsewhere taken
    // over whole. Nodes keep pointing into the document they were taken from.
    void swap(XmlDocument& other) noexcept;
    XmlNode documentElement() const;              // root element or null
    XmlNode createRoot(const QString& name);      // replaces the document's content
    QString fileName() const { return m_fileName; }

    pugi::xml_document& raw() { return *m_doc; }

private:
    void parse(QByteArray bytes, bool utf8Checked = false, bool forReading = false); // throws EXmlError
    // errors name the file
    void parseFile(const QByteArray& bytes, const QString& path, bool utf8Checked = false, bool forReading = false);
    std::string serialize() const;
    std::string fileBytes() const; // serialize() with the byte-order mark read in

    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_fileName;
    // The parser drops what lies between top-level nodes; it is kept here so that
    // an unchanged document writes back exactly as read.
    bool m_bom = false;
    bool m_fromSource = false;        // the top-level layout below is valid
    std::string m_prolog;             // everything before the root element, verbatim
    int m_prologNodes = 0;            // top-level nodes before the root at load
    std::vector<std::string> m_gaps;  // whitespace before each top-level node after the root
    std::string m_tail;               // whitespace after the last node
};

// The element's one text when it holds nothing but that text, as it stands (text() gives
// it unless it is indentation alone); null for anything else: no text, CDATA, children.
const char* loneTextOf(pugi::xml_node element);

// The text of a node's first child of that name; "" when the node or the child is missing.
inline QString childTextOf(const XmlNode& node, const QString& name)
{
    const XmlNode child = node.isNull() ? XmlNode() : node.findChild(name);
    return child.isNull() ? QString() : child.text();
}

} // namespace platform
