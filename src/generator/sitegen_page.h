#pragma once
#include "platform/xml.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>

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
    // the same elements many times: the first read takes every element's text at once,
    // and copies of the entry share it. The document must not change after that.
    QString get(const QString& element) const;

private:
    mutable std::shared_ptr<const QHash<QString, QString>> m_texts;
};

class PageIndex {
public:
    PageIndex() = default;
    PageIndex(const PageIndex&) = delete;
    PageIndex& operator=(const PageIndex&) = delete;

    void loadFromFile(const QString& path); // throws platform::EXmlError
    void loadFromText(const QString& xml);
    void rebuild(); // after the document changed
    // The page `other` read, without reading it again: its document stays with `other`,
    // which this keeps alive until the next load; `doc` is then empty.
    void share(std::shared_ptr<const PageIndex> other);

    platform::XmlDocument doc;
    platform::XmlNode root;
    QList<Comp> comps;

    QString page(const QString& element) const { return childText(root, element); }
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
    bool holdsHtmlKind(const QString& container) const { return m_htmlOwners.contains(container); }
    // A tree component's `tree`/`treeview` items by pareantId, document order; built once per component.
    const QHash<QString, QList<platform::XmlNode>>& treeItems(const Comp& c) const;

private:
    QHash<QString, int> m_byName;
    QHash<QString, int> m_byHtmlId;
    QHash<QString, QList<int>> m_byParent;
    QHash<QString, QList<int>> m_byOwner; // every name a pareant belongs to -> components
    QHash<QString, int> m_kinds;
    QSet<QString> m_htmlOwners;
    mutable QHash<int, QHash<QString, QList<platform::XmlNode>>> m_trees;
    std::shared_ptr<const PageIndex> m_shared; // the page whose document this shows
};

// A pareant P belongs to the component named N when P is N or begins with N + "_".
inline bool belongsTo(const QString& pareant, const QString& name)
{
    return pareant == name || (pareant.size() > name.size() && pareant.startsWith(name) && pareant[name.size()] == QLatin1Char('_'));
}
// The names a pareant can belong to: itself and every prefix ending before an "_".
QStringList ownerCandidates(const QString& pareant);
bool isHtmlKind(const QString& kind);

struct PageRef {
    QString id, pareantId, name, fliename, htmlfile, update;
};

// The project's page tree from main.xml and lazily read page documents of other pages.
class ProjectPages {
public:
    void load(const QString& projectDir, const platform::XmlNode& treeView);
    QString projectDir; // trailing "\"
    QList<PageRef> entries;
    const PageRef* byId(const QString& id) const;
    // The page's own document file, when its name is safe ("page" + digits + ".xml").
    QString pageFilePath(const PageRef& ref) const;
    // Another page's document, read once per run; null when unknown, unsafe or unreadable.
    const PageIndex* pageByFile(const QString& fliename) const { return sharedPage(fliename).get(); }
    const PageIndex* pageById(const QString& id) const;
    // The same, for a page the run writes (PageIndex::share).
    std::shared_ptr<const PageIndex> sharedPage(const QString& fliename) const;

private:
    QHash<QString, int> m_byId;
    mutable std::map<QString, std::shared_ptr<const PageIndex>> m_pages;
};

// ---- texts ----
bool isPageFileName(const QString& text);
QString baseOf(const QString& fileName);                    // up to the first "."
QStringList splitLines(const QString& text);                 // at CR LF, CR or LF; none for ""
QString indentLines(const QString& text, int n);
// Every occurrence of `hole`, left to right and not overlapping, replaced by `value`, as
// QString::replace does; a text without the hole is left alone without building a matcher.
QString& replaceAll(QString& text, QStringView hole, const QString& value);
QString escAttr(const QString& text);                        // & and "
QString escHtml(const QString& text);                        // & < > "
QString jsonString(const QString& text);                     // "..." safe inside a script element
QString jsSingle(const QString& text);                       // '...' safe inside a script element
bool isBlank(const QString& text);                           // nothing but spaces, tabs, CR, LF
bool isRelativeName(const QString& file);                    // a relative path that stays inside its folder
bool isMenuKind(const QString& kind);

} // namespace sitegen
