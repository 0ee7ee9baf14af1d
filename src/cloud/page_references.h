#pragma once
#include <QHash>
#include <QString>

namespace platform {
class XmlNode;
}

// The one table of page references inside a page document: which element of which
// component kinds holds a page id or a page-and-component reference, and how it is
// rewritten when pages get new ids. The sync's renumbering, the project import's
// compaction and the page import all go through it.
namespace pagerefs {

// Old page id text -> new page id text; ids not listed are left as they are.
using Mapping = QHash<QString, QString>;

// Rewrites the references of every component under the page's `componet` element.
void rewriteComponents(const platform::XmlNode& components, const Mapping& map);

// The html file name of a renumbered page: the default names page<old>.htm and
// page<old>.html follow the new id, any other name stays.
QString followedHtmlName(const QString& html, const QString& oldId, const QString& newId);

} // namespace pagerefs
