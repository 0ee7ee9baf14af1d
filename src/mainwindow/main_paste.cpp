/*
 * Turns the component clipboard into new entries on the current page and selects them. A paste
 * first settles what can refuse it, namely the nesting rules, the target name and free names, and
 * only then rewrites the page file. The renaming, offset, reference and ordering steps then edit
 * the page document, and the widgets are reloaded from the result. These steps share the form's
 * XML documents, the pasteSamePage flag and two parallel lists of old and new names, so their
 * order matters.
 */
#include "components/UnitAccordion.h"
#include "components/UnitComposite.h"
#include "components/UnitDialogBase.h"
#include "components/UnitJTabControl.h"
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitTable.h"
#include "layout/mainLayout.h"
#include "mainwindow/clipboard_marker.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>

// Pasting the component clipboard into the current page, and inserting a saved
// composite or custom component where it is dropped.

using platform::XmlNode;

namespace {

// Where pasted components go, by the kind of the one selected component.
enum class PasteInto { Self, TableCell, ListCell, ListTableCell, ShownSheet, BodyPanel, DialogPart, WrapperPart, Parent };

// Looks the class name up in a table built once, on the first call. A new container kind needs an
// entry here, or components pasted on it land beside it in its parent.
PasteInto pasteRuleOf(const QString& kind)
{
    static const QHash<QString, PasteInto> rules = [] {
        QHash<QString, PasteInto> r;
        for (const char* k : {"TJPanel", "TJPopPanel", "TJSideSlip", "TJAbsolutediv", "TJInputGroup", "TJButtonGroup",
                              "TJContainer", "TJRowContainer", "TJColContainer", "TJCallout", "TJRegion", "TJHtmlForm",
                              "TJFormGroup", "TJViewport", "TJToolbar", "TJStatusbar"})
            r.insert(QLatin1String(k), PasteInto::Self);
        r.insert(QStringLiteral("TJTable"), PasteInto::TableCell);
        r.insert(QStringLiteral("TJList"), PasteInto::ListCell);
        r.insert(QStringLiteral("TJListTable"), PasteInto::ListTableCell);
        // These kinds take components in a numbered sheet, so the target depends on which sheet is
        // showing.
        for (const char* k : {"TJTabControl", "TJTurns", "TJModelPage", "TJAccordion"})
            r.insert(QLatin1String(k), PasteInto::ShownSheet);
        for (const char* k : {"TJGroupBox", "TJLinkAarrow", "TJWebview", "TJExtForm"})
            r.insert(QLatin1String(k), PasteInto::BodyPanel);
        for (const char* k : {"TJDialog", "TJExtPanel", "TJInfobox", "TJMedia"})
            r.insert(QLatin1String(k), PasteInto::DialogPart);
        r.insert(QStringLiteral("TJWrapper"), PasteInto::WrapperPart);
        return r;
    }();
    // A kind without an entry is treated as no container: the paste goes next to the selected
    // component.
    return rules.value(kind, PasteInto::Parent);
}

// The part last pressed in a composite container or dialog.
QString activePartOf(QWidget* s)
{
    if (const auto* d = qobject_cast<TDialogBase*>(s))
        return d->pressedPart;
    if (const auto* c = qobject_cast<TCompositeBase*>(s))
        return c->lastPartRole;
    // Empty for other widgets; pasteTargetOf then falls back to the "panel" part.
    return QString();
}

// A null part and an unnamed one are both errors, because entries refer to their parent by name
// and an empty name could not be found again.
QString nameOrThrow(const QObject* part, const QString& owner)
{
    if (!part || part->objectName().isEmpty())
        throw platform::EAccessError(QStringLiteral("'%1' has no part to paste into").arg(owner));
    return part->objectName();
}

// Zero-based index of the sheet to paste into. A widget that is neither of the two classes keeps
// -1, which ends up as 0 like a container with nothing shown.
int shownSheetIndex(QWidget* s)
{
    int index = -1;
    if (const auto* t = qobject_cast<TJTabControl*>(s))
        index = t->ItemIndex();
    else if (const auto* a = qobject_cast<TJAccordion*>(s))
        index = a->ItemIndex();
    // A container showing no sheet pastes into its first one: the components must
    // have a parent the loader can build them in.
    return qMax(index, 0);
}

// No separator is added, so appPath must already end with one.
QString clipboardPath(const TFormMain& m) { return m.appPath + QStringLiteral("temp\\clipboard.xml"); }

// The system clipboard carries only a marker, while the components are read from the file at
// clipboardPath. Once other text replaces the marker, a leftover file is no longer pasted.
bool clipboardHoldsComponents()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->text().contains(QLatin1String(kComponentClipboardMarker));
}

// New names for the source's nameList. False when a kind has no free name left, after
// telling the user: nothing may be written then.
bool namesForInsertion(TFormMain& m, QStringList& oldNames, QStringList& newNames)
{
    // Reads XMLDocumentCopySource, so the clipboard file must be loaded first. Both lists grow
    // together: oldNames[i] is replaced by newNames[i], and later steps depend on that pairing.
    const XmlNode source = m.XMLDocumentCopySource.documentElement();
    const XmlNode componet = docread::sub(source, "componet");
    for (const XmlNode& n : docread::sub(source, "nameList").children()) {
        const QString old = n.text();
        const QString kind = docread::subText(docread::sub(componet, old.toUtf8().constData()), "type");
        // Passing the names chosen so far keeps two components of one kind from getting the same
        // name, since none of them exists on the page yet.
        const QString name = m.newNamesForPaste(newNames, kind);
        if (name.isEmpty()) {
            platform::ui::message(QStringLiteral("\"%1\"已没有可用的组件名称").arg(m.classNameToCaption(kind)));
            return false;
        }
        oldNames << old;
        newNames << name;
    }
    return true;
}

// The top-level entries of the source and their kinds; the first kind the nesting rules
// refuse, or empty.
QString refusedKind(TFormMain& m, const QStringList& topParents, const QString& checkKind, const QString& checkName)
{
    // Entries with another parent sit inside a copied container and are not tested, because the
    // paste does not change what they are nested in.
    for (const XmlNode& e : docread::sub(m.XMLDocumentCopySource.documentElement(), "componet").children()) {
        if (!topParents.contains(docread::subText(e, "pareant")))
            continue;
        const QString kind = docread::subText(e, "type");
        if (!m.canDrop(kind, checkKind, QString(), checkName))
            return kind;
    }
    return QString();
}

QString quotedCaption(const TFormMain& m, const QString& kind)
{
    return QLatin1Char('"') + m.classNameToCaption(kind) + QLatin1Char('"');
}

} // namespace

// Returns the name that becomes the parent of the pasted top-level entries. With nothing selected
// this is the page root. Sheet, panel and part names are built from the container's name and a
// suffix without checking that such a component exists; only the cell cases check, and they throw.
QString TFormMain::pasteTargetOf(QWidget* s)
{
    if (!s)
        return QStringLiteral("jFormRoot");
    const QString name = s->objectName();
    switch (pasteRuleOf(platform::classNameOf(s))) {
    case PasteInto::Self:
        return name;
    case PasteInto::TableCell: {
        const auto* t = qobject_cast<TJTable*>(s);
        return nameOrThrow(t ? t->CurrentCell() : nullptr, name);
    }
    case PasteInto::ListCell: {
        const auto* l = qobject_cast<TJList*>(s);
        const TJListCell* cell = l ? l->CurrentCell() : nullptr;
        // A cell with a title takes components in its inner panel, not in the cell itself.
        if (cell && cell->hasTitle())
            return nameOrThrow(cell->panel, name);
        return nameOrThrow(cell, name);
    }
    case PasteInto::ListTableCell: {
        const auto* l = qobject_cast<TJListTable*>(s);
        return nameOrThrow(l ? l->CurrentCell() : nullptr, name);
    }
    case PasteInto::ShownSheet:
        // Sheet names count from 1 while the index counts from 0: with index 2 a container named
        // "a" gives "a_sheet3", and with no sheet shown it gives "a_sheet1".
        return name + QStringLiteral("_sheet") + QString::number(shownSheetIndex(s) + 1);
    case PasteInto::BodyPanel:
        return name + QStringLiteral("_panel");
    case PasteInto::DialogPart:
    case PasteInto::WrapperPart: {
        const QString part = activePartOf(s);
        // Only listed parts are accepted, and "logo" and "left" only for the wrapper. If "left"
        // was pressed last, a wrapper "w" gives "w_left", but a dialog "d" gives "d_panel".
        QStringList parts{QStringLiteral("title"), QStringLiteral("footer")};
        if (pasteRuleOf(platform::classNameOf(s)) == PasteInto::WrapperPart)
            parts << QStringLiteral("logo") << QStringLiteral("left");
        return name + QLatin1Char('_') + (parts.contains(part) ? part : QStringLiteral("panel"));
    }
    case PasteInto::Parent:
        break;
    }
    QWidget* parent = s->parentWidget();
    // A component lying directly on the form maps to the root's fixed name, which selectInserted
    // translates back to currentPageForm.
    if (!parent || qobject_cast<platform::TForm*>(parent))
        return QStringLiteral("jFormRoot");
    return parent->objectName();
}

// Needs the widgets already rebuilt from the page, since it finds them by name. Only direct
// children of the target stay selected; components nested in pasted containers and hot spots are
// dropped.
void TFormMain::selectInserted(const QString& target, const QStringList& newNames)
{
    QWidget* holder = target == QLatin1String("jFormRoot") ? static_cast<QWidget*>(currentPageForm) : getComponent(target);
    selectedNames = newNames;
    // Runs backwards so that removing an entry does not shift the ones still to be checked.
    for (qsizetype i = selectedNames.size() - 1; i >= 0; --i) {
        QWidget* c = getComponent(selectedNames[i]);
        const QString kind = c ? platform::classNameOf(c) : QString();
        if (!c || c->parentWidget() != holder || kind == QLatin1String("TJHotRectangle") || kind == QLatin1String("TJHotOval"))
            selectedNames.removeAt(i);
    }
    selectedTops.clear();
    selectedLefts.clear();
    for (const QString& n : std::as_const(selectedNames)) {
        const QWidget* c = getComponent(n);
        // The pointer needs no check here, because the loop above removed each name without a
        // widget. Tops and lefts stay parallel to selectedNames.
        selectedTops << QString::number(c->y());
        selectedLefts << QString::number(c->x());
    }
    if (selectedNames.size() == 1) {
        selectComponent(getComponent(selectedNames.first()));
        return;
    }
    storeSelection();
    freeSelectGrips();
    freeMoveLogo();
    showMultiSelection();
    showPropertyPanel();
}

// x and y are global screen coordinates used to find the place in the order; an index of 0 or more
// takes precedence over them.
void TFormMain::pasteComponents(int x, int y, int index)
{
    if (!clipboardHoldsComponents() || !platform::fs::fileExists(clipboardPath(*this)))
        return;
    // Cleared first so that a failure before the comparison below cannot leave the value of an
    // earlier paste.
    pasteSamePage = false;
    bool refused = false;
    const bool ok = guarded(133, [&] {
        if (selectedNames.size() >= 2)
            return;
        XMLDocumentCopySource.loadFromFile(clipboardPath(*this));
        const XmlNode source = XMLDocumentCopySource.documentElement();
        const QString copyParentName = docread::subText(source, "copyParentName");
        // Page and project must both match. rewritePastedReferences reads this flag to decide
        // whether copied actions are kept.
        pasteSamePage = docread::subText(source, "currentPageId") == tabPageIds.value(currentTab)
                        && docread::subText(source, "currentProject") == cloudProjectId;

        QWidget* selected = selectedNames.size() == 1 ? getComponent(selectedNames.first()) : nullptr;
        const QString checkKind = selected ? platform::classNameOf(selected) : QStringLiteral("jFormRoot");
        const QString checkName = selected ? selected->objectName() : QStringLiteral("jFormRoot");
        // Entries count as top-level when their parent is the copied parent, the page root or
        // empty.
        const QString kind = refusedKind(*this, {copyParentName, QStringLiteral("jFormRoot"), QString()}, checkKind, checkName);
        if (!kind.isEmpty()) {
            // A plain return does not count as a failure of the guarded block, so this flag is
            // what tells a refusal from a finished paste.
            refused = true;
            if (checkKind == QLatin1String("jFormRoot"))
                platform::ui::message(quotedCaption(*this, kind) + getLangText(QStringLiteral("不能直接粘贴到页面中"), 10782));
            else
                platform::ui::message(quotedCaption(*this, kind) + getLangText(QStringLiteral("不能粘贴到"), 10783)
                                      + quotedCaption(*this, checkKind) + getLangText(QStringLiteral("中"), 10784));
            return;
        }
        // Settled before anything is written: a container without a part to take the
        // components refuses the paste here.
        const QString target = pasteTargetOf(selected);
        QStringList oldNames, newNames;
        if (!namesForInsertion(*this, oldNames, newNames) || newNames.isEmpty()) {
            refused = true;
            return;
        }

        savePage(QStringLiteral("redo"));
        // The copies are added through a separate document and saved, then pageDocument is read
        // again from the same file. Without that reload the steps below would not find the new
        // entries.
        XMLDocumentCopyTarget.loadFromFile(pageFilePath(currentTab));
        copyRenamedComponents(oldNames, newNames);
        XMLDocumentCopyTarget.saveToFile(pageFilePath(currentTab));
        pageDocument().loadFromFile(pageFilePath(currentTab));
        // The parents come first because the offset step picks entries whose parent equals the
        // target.
        renameParentsForPaste(target, newNames);
        offsetPastedPositions(target, copyParentName, newNames);
        rewritePastedReferences(oldNames, newNames);
        addComponentGroupChangeIndex(target, newNames, x, y, QStringLiteral("abslute"), index);
        // The ordering step returns without saving when index is negative and x or y is -1; this
        // save then writes the changed parents, positions and references.
        pageDocument().saveToFile(pageFilePath(currentTab));
        reloadPageComponents();
        ensurePageScrollBars();
        selectInserted(target, newNames);
    });
    // A failure can come after the page file was already rewritten, so the page is reset and the
    // finishing steps are skipped.
    if (!ok) {
        resetAndReloadPage();
        return;
    }
    if (refused)
        return;
    // Guarded separately: the components are already saved by now, and a failure in these steps
    // does not lead to resetAndReloadPage.
    guarded(133, [&] {
        if (FormLayout)
            FormLayout->relayoutPage();
        markModified();
        savePage(QStringLiteral("redo"));
        if (FormMain2)
            FormMain2->repairPageFile(tabPageFiles.value(currentTab));
        updateEditCommands();
    });
}
