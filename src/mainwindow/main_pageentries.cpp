/*
 * Ties the nodes of the page tree to the project file's page entries. A node with a file name is
 * matched by id and file together; one without falls back to the lookup by id alone. Code that
 * builds paths goes through fileOf, which yields a name only after isPageFileName has accepted it.
 */
#include "mainwindow/main_pageentries.h"
#include "mainwindow/main.h"
#include "mainwindow/main2_nodes.h"
#include "utilities/UnitFunction.h"
#include <QTreeWidgetItem>

using platform::XmlNode;

namespace {

// The role after Qt::UserRole, which already holds the page id.
constexpr int kPageFileRole = Qt::UserRole + 1;

} // namespace

void pageentries::setNodeFile(QTreeWidgetItem* node, const QString& file)
{
    if (node)
        node->setData(0, kPageFileRole, file);
}

XmlNode pageentries::entryOf(TFormMain& m, const QTreeWidgetItem* node)
{
    if (!node)
        return XmlNode();
    const int id = TFormMain::pageIdOf(node);
    const QString file = node->data(0, kPageFileRole).toString();
    if (file.isEmpty())
        return m.pageEntry(id);
    for (const XmlNode& entry : m.XMLDocument.documentElement().child(QStringLiteral("treeView")).children()) {
        int n = 0;
        // With two entries of id 7, a node holding the second one's file passes over the first.
        if (entry.nodeName() == QLatin1String("tree")
            && TFormFunction::strToInt(docread::childText(entry, QStringLiteral("id")), n) && n == id
            && docread::childText(entry, QStringLiteral("fliename")) == file)
            return entry;
    }
    return XmlNode();
}

QString pageentries::fileOf(TFormMain& m, const QTreeWidgetItem* node)
{
    const XmlNode entry = entryOf(m, node);
    if (entry.isNull())
        return QString();
    const QString file = docread::childText(entry, QStringLiteral("fliename"));
    if (TFormMain::isPageFileName(file))
        return file;
    m.errorLog(QStringLiteral("page %1: refused page file name '%2'").arg(TFormMain::pageIdOf(node)).arg(file));
    return QString();
}
