/*
 * Turns the stored link, target and action entries of the item editors into readable text, and
 * offers guarded row operations for the editors' parallel lists. An entry is split at the
 * separator the caller passes; page ids are replaced by page names from OpenProject and component
 * names by html ids from Selection or the project. Nothing is stored here, so a text reflects
 * those globals at the time of the call.
 */
#include "properties/editors_display.h"
#include "faces/openproject.h"
#include "faces/selection.h"
#include "platform/controls.h"
#include "utilities/UnitFunction.h"
#include <QTreeWidget>

namespace editordisplay {

namespace {

// Empty without a project or for an id that is no number; callers that join parts still add their
// "-".
QString pageName(const QString& idText)
{
    int id = -1;
    if (!OpenProject || !TFormFunction::strToInt(idText, id))
        return QString();
    return OpenProject->getPageNameById(id);
}

QString field(const QString& entry, QChar separator, int n) { return TFormFunction::nthField(entry, separator, n); }

} // namespace

QString linkText(const QString& entry, QChar separator)
{
    if (TFormFunction::trimmed(entry).isEmpty())
        return QString();
    // Tested before the field count, since "url|x" has two fields and would otherwise be read as a
    // page id and a name.
    if (entry.startsWith(QStringLiteral("url") + separator))
        return field(entry, separator, 2);
    if (entry == QLatin1String("goback"))
        return QStringLiteral("上一个页面");
    const int fields = TFormFunction::fieldCount(entry, separator);
    // A single field is a page id when numeric, otherwise a component name: "12" is looked up as a
    // page, "Label1" as a component.
    if (fields == 1) {
        if (TFormFunction::isInteger(entry))
            return pageName(entry);
        return Selection ? Selection->getHtmlId(entry) : QString();
    }
    if (fields == 2)
        return pageName(field(entry, separator, 1)) + QLatin1Char('-') + field(entry, separator, 2);
    return QString();
}

QString targetText(const QString& entry, QChar separator)
{
    if (TFormFunction::fieldCount(entry, separator) < 2)
        return entry;
    // With "|" and page 12 named Home, "12|main|left" becomes "Home-main-left"; a blank third
    // field adds nothing.
    QString text = pageName(field(entry, separator, 1)) + QLatin1Char('-') + field(entry, separator, 2);
    const QString region = field(entry, separator, 3);
    if (!TFormFunction::trimmed(region).isEmpty())
        text += QLatin1Char('-') + region;
    return text;
}

QString actionText(const QString& entry, QChar separator)
{
    if (TFormFunction::trimmed(entry).isEmpty())
        return QString();
    const int fields = TFormFunction::fieldCount(entry, separator);
    if (fields == 1)
        return entry;
    if (!Selection)
        return QString();
    if (fields == 2)
        return field(entry, separator, 1) + QLatin1Char('-') + Selection->getHtmlId(field(entry, separator, 2));
    // Here field 2 names the component's page, so the html id is asked of the project by page id
    // and not of Selection.
    if (fields == 3) {
        const QString page = field(entry, separator, 2);
        int id = -1;
        TFormFunction::strToInt(page, id);
        return field(entry, separator, 1) + QLatin1Char('-') + pageName(page) + QLatin1Char('-')
            + OpenProject->getPageHtmlId(id, field(entry, separator, 3));
    }
    return QString();
}

} // namespace editordisplay

#include <QListWidget>

namespace editorlists {

// Copies texts only, not item data. The two lists must differ, because clearing the target first
// would empty the source as well.
void copyList(const QListWidget* from, QListWidget* to)
{
    if (!from || !to)
        return;
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->item(i)->text());
}

QString textAt(const QListWidget* list, int row)
{
    return list && row >= 0 && row < list->count() ? list->item(row)->text() : QString();
}

void setTextAt(QListWidget* list, int row, const QString& text)
{
    if (list && row >= 0 && row < list->count())
        list->item(row)->setText(text);
}

void insertAt(QListWidget* list, int row, const QString& text)
{
    if (!list)
        return;
    if (row < 0 || row >= list->count())
        list->addItem(text);
    else
        list->insertItem(row, text);
}

void removeAt(QListWidget* list, int row)
{
    // takeItem gives the item up to the caller, so it has to be deleted here.
    if (list && row >= 0 && row < list->count())
        delete list->takeItem(row);
}

void moveRow(QListWidget* list, int from, int to)
{
    if (!list || from < 0 || from >= list->count() || to < 0 || to >= list->count() || from == to)
        return;
    // `to` is the final index: moving row 0 of A B C D to 2 first leaves B C D, then gives B C A
    // D.
    QListWidgetItem* item = list->takeItem(from);
    list->insertItem(to, item);
}

int selectedRow(const QTreeWidget* view)
{
    const QList<QTreeWidgetItem*> items = view->selectedItems();
    return items.isEmpty() ? -1 : view->indexOfTopLevelItem(items.first());
}

QString selectedKind()
{
    if (!Selection || Selection->selectedNames.isEmpty())
        return QString();
    const QString name = Selection->selectedNames.first();
    // A live widget's own class comes first; the recorded type serves when there is none.
    if (QWidget* live = Selection->getComponent(name))
        return platform::classNameOf(live);
    return Selection->getComponentType(name);
}

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
}

} // namespace editorlists
