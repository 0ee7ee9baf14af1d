/*
 * Runs the dialog that edits the item list of the first selected component. The buttons change the
 * dialog's rows and the open page's XML in step: row i is child i of the entry's `list`, and its
 * contents name `<component>_sheet<i+1>` in `pareant`, so inserting, deleting or moving a row also
 * renumbers those references. A copy of the page is taken before the dialog opens, and leaving
 * without OK puts it back. OK copies the rows to the property form, saves the page and rebuilds
 * the canvas.
 */
#include "binding/mainFu.h"
#include "components/UnitImages.h"
#include "faces/openpage.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "layout/mainLayout.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include "properties/UnitPropertyTabs.h"
#include "properties/editors_display.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>
#include <QSet>
#include <QTreeWidget>
#include <memory>

namespace tabsdoc_detail {

const QString kComponents = QStringLiteral("componet");

// Default caption of a new item, by the sheet's type text.
struct CaptionRule {
    const char* type;
    int typeId;
    const char* caption;
    int captionId;
};
constexpr CaptionRule kCaptions[] = {
    {"轮播组件", 10594, "标题", 10420},
    {"模板页面", 10592, "菜单", 10593},
    {"导航菜单", 10583, "菜单", 10593},
};

// The sheet's text may be translated, so each rule's type goes through getLangText before the
// comparison. A type matching no rule gets the general caption.
QString defaultCaptionFor(const QString& typeText)
{
    for (const CaptionRule& r : kCaptions)
        if (typeText == getLangText(QString::fromUtf8(r.type), r.typeId))
            return getLangText(QString::fromUtf8(r.caption), r.captionId);
    return getLangText(QStringLiteral("选项"), 10315);
}

// Column number of a navigation bar with n items.
int navigationColumns(int n)
{
    if (n <= 6)
        return n;
    // Takes the largest divisor that fills every row: 8 items give 4 columns, 10 give 5, 12 give
    // 6. With no divisor, as for 7, it falls to 6 and the last row is short.
    for (int d : {6, 5, 4})
        if (n % d == 0)
            return d;
    return 6;
}

QByteArray readFile(const QString& path)
{
    QFile f(platform::fs::native(path));
    if (!f.open(QIODevice::ReadOnly))
        throw platform::EFileError(QStringLiteral("cannot read %1").arg(path));
    return f.readAll();
}

// QSaveFile replaces the target only at commit, so a failed open or write leaves the previous file
// as it was. Failure is thrown, not returned.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(platform::fs::native(path));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw platform::EFileError(QStringLiteral("cannot write %1").arg(path));
}

// Asks the live widget, not the XML, so a name without a widget on the canvas counts as no hot
// spot.
bool isHotSpot(const QString& name)
{
    QWidget* c = Selection ? Selection->getComponent(name) : nullptr;
    return qobject_cast<TJHotOval*>(c) || qobject_cast<TJHotRectangle*>(c);
}

} // namespace tabsdoc_detail


void TFormPropertyTabs::openFromSheet()
{
    using namespace tabsdoc_detail;
    if (!Selection || !FormProperty || Selection->selectedNames.isEmpty() || OpenPage->currentTab < 0)
        return;
    FormProperty->ListBoxTabs->setFocus();
    // This opening's own copy of the page file: what closing without OK puts back.
    QByteArray copy;
    QString file;
    // Without the copy a cancel could not put the page back: the editor does not open.
    const bool taken = silently(false, [&] {
        file = OpenPage->pageFilePath(OpenPage->currentTab);
        OpenPage->flushTables();
        OpenPage->flushDataGrids();
        // The document is saved first and the copy read from that file, so the copy also holds
        // edits that were not yet on disk.
        OpenPage->pageDocument().saveToFile(file);
        copy = readFile(file);
        return true;
    });
    if (!taken)
        return;
    openWith(copy, file, defaultCaptionFor(FormProperty->EditType ? FormProperty->EditType->text() : QString()));
}

// Differs from openFromSheet in where the copy comes from: the caller's backup file, with the
// document not saved first. The restore target is still the page file, so a cancel also undoes
// whatever was changed between the backup and this opening.
void TFormPropertyTabs::openWithBackup(const QString& backupFile, const QString& newEntryCaption)
{
    using namespace tabsdoc_detail;
    if (!Selection || !FormProperty || Selection->selectedNames.isEmpty() || OpenPage->currentTab < 0)
        return;
    QByteArray copy;
    QString file;
    const bool taken = silently(false, [&] {
        file = OpenPage->pageFilePath(OpenPage->currentTab);
        copy = readFile(backupFile);
        return true;
    });
    if (taken)
        openWith(copy, file, newEntryCaption);
}

void TFormPropertyTabs::openWith(const QByteArray& copy, const QString& pageFile, const QString& caption)
{
    auto dialog = std::make_unique<TFormPropertyTabs>(Program->mainForm());
    // Copy and target must be set before the dialog runs, because done() may restore from them
    // while execModal is still active.
    dialog->snapshot = copy;
    dialog->snapshotFile = pageFile;
    dialog->defaultCaption = caption;
    TFormFunction::copyListView(FormProperty->ListBoxTabs, dialog->ListBox);
    // Each copied row gets the editable flag, without which the tree would refuse to edit it in
    // place.
    for (int i = 0; i < dialog->ListBox->topLevelItemCount(); ++i)
        dialog->ListBox->topLevelItem(i)->setFlags(dialog->ListBox->topLevelItem(i)->flags() | Qt::ItemIsEditable);
    dialog->FormShow();
    platform::ui::execModal(dialog.get());
    dialog->restoreSnapshot(); // Esc and the close box as well as "取消"
}

// Accept and reject both end here. The page is put back before QDialog::done, so it is already
// restored when the modal call returns.
void TFormPropertyTabs::done(int result)
{
    if (result != QDialog::Accepted)
        restoreSnapshot();
    QDialog::done(result);
}

void TFormPropertyTabs::restoreSnapshot()
{
    using namespace tabsdoc_detail;
    if (!restoreFlag || snapshotFile.isEmpty())
        return;
    // Cleared before the work, so the second call, from openWith after done(), returns at once
    // even if the first one failed.
    restoreFlag = false;
    const bool written = silently(false, [&] {
        writeFile(snapshotFile, snapshot);
        return true;
    });
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return;
    // The document comes back from the copy itself; when the file could not be written,
    // the page stays marked so the next save writes it.
    silently(false, [&] {
        if (written)
            OpenPage->XMLDocumentPage->loadFromFile(snapshotFile);
        else
            OpenPage->XMLDocumentPage->loadFromText(QString::fromUtf8(snapshot));
        return true;
    });
    if (!written)
        OpenPage->markModified();
}

// Read from the selection at each call, so with several components selected the first is edited,
// and a changed selection changes the target. Empty when nothing is selected.
QString TFormPropertyTabs::editedName() const
{
    return Selection && !Selection->selectedNames.isEmpty() ? Selection->selectedNames.first() : QString();
}

// Finds the entry by the text of its `name` child, not by its tag. A null node means no selection,
// no document or no such entry; the buttons then change the rows alone.
platform::XmlNode TFormPropertyTabs::entryNode() const
{
    using namespace tabsdoc_detail;
    const QString name = editedName();
    if (name.isEmpty() || !OpenPage || !OpenPage->XMLDocumentPage)
        return {};
    const platform::XmlNode section = OpenPage->XMLDocumentPage->documentElement().findChild(kComponents);
    for (const platform::XmlNode& e : section.children())
        if (platform::childTextOf(e, QStringLiteral("name")) == name)
            return e;
    return {};
}

// The index is zero-based like the rows. Outside the list the result is null, so callers test the
// node instead of the range.
platform::XmlNode TFormPropertyTabs::listChild(int index) const
{
    using namespace tabsdoc_detail;
    platform::XmlNode entry = entryNode();
    if (entry.isNull())
        return {};
    const platform::XmlNode list = entry.findChild(QStringLiteral("list"));
    if (list.isNull() || index < 0 || index >= list.childCount())
        return {};
    return list.childAt(index);
}

// Passes each sheet number, counted from 1, through `map` and rewrites the reference when the
// result is positive and different. Each entry is mapped once from its old number, so a swap such
// as 2 to 3 and 3 to 2 needs no temporary name.
void TFormPropertyTabs::renumberSheets(const std::function<int(int)>& map)
{
    using namespace tabsdoc_detail;
    if (!OpenPage || !OpenPage->XMLDocumentPage)
        return;
    const QString prefix = editedName() + QStringLiteral("_sheet");
    const platform::XmlNode section = OpenPage->XMLDocumentPage->documentElement().findChild(kComponents);
    for (const platform::XmlNode& e : section.children()) {
        platform::XmlNode pareant = e.findChild(QStringLiteral("pareant"));
        if (pareant.isNull())
            continue;
        const QString text = pareant.text();
        if (!text.startsWith(prefix))
            continue;
        const QString digits = text.mid(prefix.size());
        bool ok = false;
        const int k = digits.toInt(&ok);
        // Accepts plain numbers only: "02" converts to 2 but does not print back the same, and
        // "2_x" does not convert at all. Both are left alone.
        if (!ok || k < 1 || QString::number(k) != digits)
            continue;
        const int to = map(k);
        if (to > 0 && to != k)
            pareant.setText(prefix + QString::number(to));
    }
}

// Saves the document and parses it again from the file. Nodes fetched earlier belong to the former
// tree, so callers must look theirs up again afterwards.
void TFormPropertyTabs::writeAndReload()
{
    if (!OpenPage || OpenPage->currentTab < 0)
        return;
    const QString file = OpenPage->pageFilePath(OpenPage->currentTab);
    OpenPage->pageDocument().saveToFile(file);
    OpenPage->pageDocument().loadFromFile(file);
}

// The new item goes last, so no existing sheet changes its number and no renumbering is needed.
void TFormPropertyTabs::ButtonAddClick()
{
    addRow(-1);
    const int row = ListBox->topLevelItemCount() - 1;
    selectRow(row);
    platform::XmlNode entry = entryNode();
    if (!entry.isNull())
        entry.child(QStringLiteral("list")).addChild(QStringLiteral("name")).setText(TFormFunction::getListRow(ListBox, row));
    ButtonRenameClick();
    showSelectedItem();
}

void TFormPropertyTabs::ButtonInsertClick()
{
    // Without a selection the new row goes to the top.
    const int p = qMax(0, selectedRow());
    addRow(p);
    selectRow(p);
    const int n = ListBox->topLevelItemCount();
    platform::XmlNode entry = entryNode();
    if (!entry.isNull()) {
        platform::XmlNode list = entry.child(QStringLiteral("list"));
        // The XML does not have the new item yet, so child p is still the one that must follow it.
        // If there is none, the name is appended.
        const platform::XmlNode before = listChild(p);
        platform::XmlNode added = before.isNull() ? list.addChild(QStringLiteral("name"))
                                                  : list.insertChildBefore(QStringLiteral("name"), before);
        added.setText(TFormFunction::getListRow(ListBox, p));
        // n already counts the new row. With p = 1 and n = 4, sheets 2 and 3 become 3 and 4, and
        // sheet 1 stays.
        renumberSheets([&](int k) { return k >= p + 1 && k <= n ? k + 1 : k; });
    }
    ButtonRenameClick();
    showSelectedItem();
}

void TFormPropertyTabs::ButtonDeleteClick()
{
    if (ListBox->topLevelItemCount() < 2) {
        platform::ui::message(getLangText(QStringLiteral("必须至少有一个选项！"), 10435));
        return;
    }
    const int i = selectedRow();
    if (i < 0)
        return;
    {
        // Keeps the list's signals from reaching handlers while the rows and the XML disagree.
        const QSignalBlocker quiet(ListBox);
        delete ListBox->takeTopLevelItem(i);
    }
    const int n = ListBox->topLevelItemCount();
    // The row that moved up into the gap is selected; after deleting the last one, its predecessor
    // is.
    selectRow(qMin(i, n - 1));
    const QString name = editedName();
    if (!entryNode().isNull()) {
        platform::XmlNode gone = listChild(i);
        if (!gone.isNull())
            gone.parent().removeChild(gone);
        // Must come before the renumbering: otherwise the next sheet would already carry this
        // number and lose its contents. With i = 1 of four rows, sheet 2 is emptied, then 3 and 4
        // become 2 and 3.
        removeSheetContents(name + QStringLiteral("_sheet") + QString::number(i + 1));
        renumberSheets([&](int k) { return k >= i + 2 && k <= n + 1 ? k - 1 : k; });
    }
    showSelectedItem();
}

void TFormPropertyTabs::ButtonUpClick()
{
    const int i = selectedRow();
    if (i <= 0)
        return;
    {
        const QSignalBlocker quiet(ListBox);
        QTreeWidgetItem* item = ListBox->takeTopLevelItem(i);
        ListBox->insertTopLevelItem(i - 1, item);
    }
    selectRow(i - 1);
    // The rows are already swapped but the XML is not, so child i is still the item being moved.
    const platform::XmlNode moving = listChild(i);
    const platform::XmlNode before = listChild(i - 1);
    if (!moving.isNull() && !before.isNull()) {
        moving.parent().raw().insert_move_before(moving.raw(), before.raw());
        writeAndReload();
        // Looks the entries up in the reloaded document. For i = 2, sheets 3 and 2 trade numbers.
        renumberSheets([&](int k) { return k == i + 1 ? i : k == i ? i + 1 : k; });
    }
    showSelectedItem();
}

void TFormPropertyTabs::ButtonDownClick()
{
    const int i = selectedRow();
    if (i < 0 || i >= ListBox->topLevelItemCount() - 1)
        return;
    {
        const QSignalBlocker quiet(ListBox);
        QTreeWidgetItem* item = ListBox->takeTopLevelItem(i);
        ListBox->insertTopLevelItem(i + 1, item);
    }
    selectRow(i + 1);
    // Moves the lower neighbour up in front of the item, which gives the same order as moving the
    // item down. For i = 0, sheets 1 and 2 then trade numbers.
    const platform::XmlNode moving = listChild(i + 1);
    const platform::XmlNode before = listChild(i);
    if (!moving.isNull() && !before.isNull()) {
        moving.parent().raw().insert_move_before(moving.raw(), before.raw());
        writeAndReload();
        renumberSheets([&](int k) { return k == i + 1 ? i + 2 : k == i + 2 ? i + 1 : k; });
    }
    showSelectedItem();
}

// Removes what lies inside `part` from the component section and the name list, then drops deleted
// hot spots from the images that list them. The work goes through the members namesToDelete and
// deletedHots, which must be emptied first because collectDescendants appends to what it finds
// there.
void TFormPropertyTabs::removeSheetContents(const QString& part)
{
    using namespace tabsdoc_detail;
    const bool done = guarded(340, [&] {
        namesToDelete.clear();
        deletedHots.clear();
        collectDescendants(part);
        platform::XmlNode root = OpenPage->pageDocument().documentElement();
        platform::XmlNode section = root.child(kComponents);
        platform::XmlNode nameList = root.child(QStringLiteral("nameList"));
        for (int k = int(namesToDelete.size()) - 1; k >= 0; --k) {
            const QString& name = namesToDelete[k];
            const platform::XmlNode entry = section.findChild(name);
            if (!entry.isNull())
                section.removeChild(entry);
            const QList<platform::XmlNode> listed = nameList.children();
            // Searches from the end and stops at the first match, so one listing is removed for
            // each deleted component.
            for (auto it = listed.crbegin(); it != listed.crend(); ++it)
                if (it->text() == name) {
                    nameList.removeChild(*it);
                    break;
                }
            // The XML entry is gone by now, but the widget is still on the canvas, and that is
            // what isHotSpot asks.
            if (isHotSpot(name))
                deletedHots << name;
        }
        if (deletedHots.isEmpty())
            return;
        for (const platform::XmlNode& e : section.children()) {
            if (platform::childTextOf(e, QStringLiteral("type")) != QLatin1String("TJImages"))
                continue;
            platform::XmlNode hots = e.findChild(QStringLiteral("hots"));
            if (hots.isNull())
                continue;
            // Iterates over a separate list of the children, so removing one does not disturb the
            // loop.
            const QList<platform::XmlNode> spots = hots.children();
            for (auto it = spots.crbegin(); it != spots.crend(); ++it)
                if (deletedHots.contains(it->text()))
                    hots.removeChild(*it);
        }
    });
    if (!done && OpenPage)
        OpenPage->resetAndReloadPage();
}

void TFormPropertyTabs::collectDescendants(const QString& name)
{
    using namespace tabsdoc_detail;
    // Names already listed are passed over, so a `pareant` cycle ends instead of recursing.
    const bool done = guarded(28, [&] {
        const platform::XmlNode section = OpenPage->pageDocument().documentElement().findChild(kComponents);
        const QList<platform::XmlNode> entries = section.children();
        // The underscore keeps parts apart: "tabs_sheet1" takes in "tabs_sheet1_x" but not
        // "tabs_sheet10". It also catches children of a nested component's own sheets, whose
        // `pareant` is that component's name plus a suffix.
        const QString partPrefix = name + QLatin1Char('_');
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            const QString m = platform::childTextOf(*it, QStringLiteral("name"));
            if (m.isEmpty() || m == name || namesToDelete.contains(m))
                continue;
            const QString q = platform::childTextOf(*it, QStringLiteral("pareant"));
            bool inside = q == name || q.startsWith(partPrefix);
            // A hot spot can belong to an image through its widget's ParentImageName without
            // naming it in `pareant`.
            if (!inside && isHotSpot(m)) {
                const auto* spot = qobject_cast<THotSpotBase*>(Selection->getComponent(m));
                inside = spot && spot->ParentImageName == name;
            }
            if (!inside)
                continue;
            namesToDelete << m; // claimed before its descendants, so a cycle stops here
            const qsizetype at = namesToDelete.size() - 1;
            collectDescendants(m);
            // The recursion only adds or reorders names behind `at`, so the index still points to
            // m. If A holds B and B holds C, the list ends as C, B, A.
            namesToDelete.move(at, namesToDelete.size() - 1); // listed after its descendants
        }
    });
    if (!done && OpenPage)
        OpenPage->resetAndReloadPage();
}

void TFormPropertyTabs::ButtonOkClick()
{
    using namespace tabsdoc_detail;
    // openWith calls restoreSnapshot after the dialog closes, whatever the result; with the flag
    // still set, the accepted edits would be undone.
    restoreFlag = false;
    // Kept now because the component is freed and rebuilt below, and it must be found again by
    // name.
    const QString name = editedName();
    if (FormProperty)
        TFormFunction::copyListView(ListBox, FormProperty->ListBoxTabs);
    if (FormMainFuFu)
        FormMainFuFu->writeXml(QStringLiteral("writeXmlTabs"));
    const int n = ListBox->topLevelItemCount();
    // The column number is recalculated only when the row count differs from shownRowCount, so
    // renaming or reordering keeps the number already set. Going from 6 rows to 8 sets 4 columns.
    if (editorlists::selectedKind() == QLatin1String("TJNavigation") && n != shownRowCount && FormProperty) {
        FormProperty->EditColNum->setText(QString::number(navigationColumns(n)));
        if (FormMainFuFu)
            FormMainFuFu->writeXml(QStringLiteral("writeXmlColNum"));
    }
    if (OpenPage && OpenPage->currentTab >= 0) {
        // A failed write reaches the application's boundary, which says so; the dialog
        // stays open, and document and canvas stay together.
        OpenPage->pageDocument().saveToFile(OpenPage->pageFilePath(OpenPage->currentTab));
        silently(false, [&] {
            // The old widget and its "mo_" companion are freed before the page components are
            // reloaded from the saved document. Pointers to them are dead afterwards, so the
            // selection is set on a widget looked up anew. The result of this block is not
            // checked, and the dialog closes either way.
            if (QWidget* live = Selection->getComponent(name))
                Selection->freeObject(live);
            if (QWidget* mark = Selection->getComponent(QStringLiteral("mo_") + name))
                Selection->freeObject(mark);
            OpenPage->reloadPageComponents();
            if (FormLayout)
                FormLayout->relayoutPage();
            OpenPage->markModified();
            OpenPage->savePage(QStringLiteral("redo"));
            if (QWidget* rebuilt = Selection->getComponent(name))
                Selection->selectComponent(rebuilt);
            return true;
        });
    }
    accept();
}
