#pragma once
#include "platform/xml.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Re-pointing the references of components copied under new names: one table of
// rules (element, kinds, form of the text, rewrite) shared by the page copy, the
// paste, the group insertion and the merging of embedded pages. The callers differ
// only in which of the table's conditional rows apply.
namespace copyrefs {

// Old name -> new name of one copy; any other text maps to the empty text. The first
// pair of an old name wins.
class NameMap {
public:
    NameMap(const QStringList& oldNames, const QStringList& newNames);
    QString operator()(const QString& text) const { return m_map.value(text); }
    bool isNew(const QString& name) const { return m_newToOld.contains(name); }
    QString oldOf(const QString& newName) const { return m_newToOld.value(newName); }

private:
    QHash<QString, QString> m_map;
    QHash<QString, QString> m_newToOld;
};

// Conditional rows of the table; a row applies when all its bits are switched on.
enum Rows : unsigned {
    ClearResultShow = 1u << 0, // a resultShow of several fields points into another page: emptied
    ClearPageItems = 1u << 1,  // a tab item "page id-name": its target removed
    ClearActions = 1u << 2,    // three-field actions (another page's component): emptied
    MapActions = 1u << 3,      // two-field actions: re-pointed to the copies
    DropPageAnchors = 1u << 4, // a link "page id|anchor": emptied
    Rebase = 1u << 5,          // html ids and script prefixes follow the target page
    CreateMissing = 1u << 6,   // the elements a rule reads are created when missing
};

struct Rewrite {
    const NameMap& names;
    unsigned rows = 0;
    QString oldPrefix; // html base the copies come from (first "_"-field of their ids)
    QString newBase;   // html base of the target page
    QString pageId;    // the shown page, for the host's own references (mergeHost)
};

// How many entries below `componet` carry each htmlId.
QHash<QString, int> htmlIdCounts(const platform::XmlNode& componet);

// Applies the table to one copied entry; `htmlIds` is kept current as ids change.
void rewriteCopied(platform::XmlNode entry, const Rewrite& r, QHash<QString, int>& htmlIds);

// References of a host's own entry into the page whose copies it now holds.
void rewriteHost(platform::XmlNode entry, const Rewrite& r);

// "page field 1" + separator + the new name of field 2; empty when field 2 was not copied.
QString mapReference(const QString& text, QChar separator, const NameMap& names);

// A name or parent: an old name gives its new name, "jFormRoot" stays, a part of a
// copied container (its name + "_" + suffix) follows the container; else empty.
QString mapParentName(const QString& text, const NameMap& names);

// Every occurrence of oldPrefix + "_", in any letter case, replaced by newBase + "_";
// nothing without an old prefix.
QString rebasedScript(QString text, const QString& oldPrefix, const QString& newBase);

} // namespace copyrefs
