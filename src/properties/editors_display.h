#pragma once
#include <QString>

// How the item editors show the stored link, target and action of a row. The list and
// menu editors separate the parts with "|", the tabs editor with "!" (its rows already
// use "|" between fields).
namespace editordisplay {

QString linkText(const QString& entry, QChar separator);
QString targetText(const QString& entry, QChar separator);
QString actionText(const QString& entry, QChar separator);

} // namespace editordisplay

class QListWidget;
class QTreeWidget;
class QWidget;

// The hidden parallel lists of the item editors: one text per row.
namespace editorlists {

void copyList(const QListWidget* from, QListWidget* to);
QString textAt(const QListWidget* list, int row); // "" out of range
void setTextAt(QListWidget* list, int row, const QString& text); // nothing out of range
void insertAt(QListWidget* list, int row, const QString& text);  // appends past the end
void removeAt(QListWidget* list, int row);
void moveRow(QListWidget* list, int from, int to);
// Places a control at a fixed pixel rectangle and shows it (the editors' forms have
// fixed layouts).
void place(QWidget* control, int left, int top, int width, int height);
// Index of the first selected row of a report view; -1 without one.
int selectedRow(const QTreeWidget* view);
// Class of the first selected component; "" without a selection.
QString selectedKind();

} // namespace editorlists
