#pragma once
#include "platform/xml.h"
#include <QString>

class QTreeWidgetItem;
class TFormMain;

// Page entries of the project file as the page tree and the tabs know them. A node
// stands for one entry: its id and, where the node knows it, its file, so that two
// entries sharing an id are never mistaken for each other.
namespace pageentries {

void setNodeFile(QTreeWidgetItem* node, const QString& file);
// The entry the node stands for, or a null node.
platform::XmlNode entryOf(TFormMain& m, const QTreeWidgetItem* node);
// The entry's page file name when it is safe to use in a path; empty (and logged) otherwise.
QString fileOf(TFormMain& m, const QTreeWidgetItem* node);
// The tab showing this page (id and file), or -1.
int tabOf(const TFormMain& m, int id, const QString& file);
// Shows a new caption on the tab and moves the tabs after it to fit.
void relayoutTabCaption(TFormMain& m, int tab, const QString& caption);

} // namespace pageentries
