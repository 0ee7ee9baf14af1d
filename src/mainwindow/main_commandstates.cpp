/*
 * Works out which menu items, popup items and tool buttons apply to the current selection and tab.
 * The two selection routines first reset what an earlier selection left behind, then switch on
 * what fits, so a state that no branch sets stays off. Both go through CommandStates, which turns
 * a prefix ("N" for the main menu, "NPop" for the canvas popup) and an item name into the action
 * to change. The main-menu pass ends by refreshing the save and undo commands, which depend on the
 * tab's saved flag and on snapshot files on disk.
 */
#include "components/UnitList.h"
#include "components/UnitListTable.h"
#include "components/UnitTable.h"
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolButton>

// Which edit, save, undo and redo commands apply: recomputed after every change of
// the selection, the clipboard, the tab or the page's saved state, and right before
// the canvas popup opens.

namespace {

// Paste into the component and selecting its children are offered for these.
const QSet<QString>& containerKinds()
{
    // Matched by whole class name. A kind added here gains SelectChild in both menus and Paste in
    // the component popup, and it also counts as movable unless isMovableKind lists it as an
    // exception.
    static const QSet<QString> kinds{
        "TJPanel",      "TJPopPanel",   "TJSideSlip",    "TJCallout",    "TJContainer", "TJRowContainer",
        "TJColContainer", "TJRegion",   "TJGroupBox",    "TJLinkAarrow", "TJTabControl", "TJTurns",
        "TJModelPage",  "TJAccordion",  "TJDialog",      "TJHtmlForm",   "TJFormGroup", "TJAbsolutediv",
        "TJToolbar",    "TJStatusbar",  "TJViewport",    "TJExtPanel",   "TJInfobox",   "TJMedia",
        "TJWrapper",    "TJWebview",    "TJExtForm",     "TJInputGroup", "TJButtonGroup"};
    return kinds;
}

// Containers are movable except for the four in notMovable. Any other kind has to be one of the
// grids or have a positive frames count in its KindInfo, so a plain control without frames gets no
// Move.
bool isMovableKind(const QString& kind)
{
    static const QSet<QString> notMovable{"TJHtmlForm", "TJFormGroup", "TJStatusbar", "TJViewport"};
    static const QSet<QString> grids{"TJTable", "TJList", "TJListTable", "TJDataGrid"};
    if (containerKinds().contains(kind))
        return !notMovable.contains(kind);
    // byClass may give null for a class it does not know, hence the test before frames is read.
    const kinds::KindInfo* info = kinds::byClass(kind);
    return grids.contains(kind) || (info && info->frames > 0);
}

// Item names without prefix: "SplitCell" becomes NSplitCell in the main menu and NPopSplitCell in
// the popup. A new entry therefore needs both spellings to reach both menus.
const char* const kTableCellItems[] = {"SplitCell", "MergeCell", "CutCell", "CopyCell", "PasteCell", "DeleteCellContent",
                                       "ClearCell", "AlignH", "AlignV", "RowHeight", "ColWidth", "RowWidthSame",
                                       "ColWidthSame", "SelectAllCell"};
const char* const kListRowItems[] = {"CellColor", "CellColorClear", "RowTitle", "RowTitleClear"};
const char* const kInsertItems[] = {"InsertRowUp", "InsertRowDown", "InsertColLeft", "InsertColRight"};

// Addresses commands by name for the two routines that set edit states and for the save routine.
// It holds only a reference to the form and no state of its own, so it is made on the stack for
// each update and must not outlive the form.
class CommandStates {
public:
    explicit CommandStates(TFormMain& m) : m(m) {}
    // One name may belong to a menu action, a tool button, both or neither. Each lookup is tested
    // separately, so callers can pass menu and SpeedButton names through the same loop.
    void enable(const QString& name, bool on = true)
    {
        if (QAction* a = m.menuItem(name))
            a->setEnabled(on);
        if (QToolButton* b = m.toolButton(name))
            b->setEnabled(on);
    }
    void show(const QString& name, bool on)
    {
        if (QAction* a = m.menuItem(name))
            a->setVisible(on);
    }
    void caption(const QString& name, const QString& text)
    {
        if (QAction* a = m.menuItem(name))
            a->setText(text);
    }
    // "N" or "NPop" + item.
    void enableItem(const QString& prefix, const char* item, bool on = true) { enable(prefix + QLatin1String(item), on); }
    void showItem(const QString& prefix, const char* item, bool on) { show(prefix + QLatin1String(item), on); }

    // Changes both menus whatever prefix the caller is working on, unlike showListRowItems, which
    // touches only the prefix it is given.
    void showTableCellItems(bool on)
    {
        for (const char* item : kTableCellItems) {
            showItem(QStringLiteral("N"), item, on);
            showItem(QStringLiteral("NPop"), item, on);
        }
        // The main menu names the row item "RowHeightSame".
        show(QStringLiteral("NRowHeightSame"), on);
    }
    void showListRowItems(const QString& prefix, bool on)
    {
        for (const char* item : kListRowItems)
            showItem(prefix, item, on);
    }
    // The row and column items of a table, list or list table selected alone.
    void gridItems(const QString& prefix, QWidget* c)
    {
        const QString kind = platform::classNameOf(c);
        // Only the main menu's Table entry is enabled here; for the popup, preparePagePopup
        // decides that itself.
        const bool main = prefix == QLatin1String("N");
        if (const auto* t = qobject_cast<TJTable*>(c)) {
            showTableCellItems(true);
            showListRowItems(prefix, false);
            for (const char* item : {"SplitCell", "MergeCell", "DeleteRow", "DeleteCol"})
                enableItem(prefix, item, false);
            // Inserting rows and columns hangs on the same answer as splitting: when canSplitCell
            // is false, all four insert items are off too.
            for (const char* item : kInsertItems)
                enableItem(prefix, item, t->canSplitCell());
            enableItem(prefix, "SplitCell", t->canSplitCell());
            enableItem(prefix, "MergeCell", t->canMergeCells());
            enableItem(prefix, "DeleteRow", t->canDeleteRows());
            enableItem(prefix, "DeleteCol", t->canDeleteCols());
        } else if (const auto* l = qobject_cast<TJList*>(c)) {
            showTableCellItems(false);
            // Deleting needs at least two rows so that one remains: RowCount 2 allows it, RowCount
            // 1 does not. The list table applies the same limit to its columns.
            enableItem(prefix, "DeleteRow", l->RowCount >= 2);
            enableItem(prefix, "InsertRowUp");
            enableItem(prefix, "InsertRowDown");
            showListRowItems(prefix, true);
        } else if (const auto* lt = qobject_cast<TJListTable*>(c)) {
            showTableCellItems(false);
            enableItem(prefix, "DeleteRow", lt->RowCount >= 2);
            enableItem(prefix, "DeleteCol", lt->ColCount >= 2);
            for (const char* item : kInsertItems)
                enableItem(prefix, item);
            showListRowItems(prefix, false);
        }
        if (main && (kind == QLatin1String("TJTable") || kind == QLatin1String("TJList") || kind == QLatin1String("TJListTable")))
            enable(QStringLiteral("NTable"));
        // A list has rows only, so the Table entry is renamed and the column items are hidden.
        // These changes outlast the selection, which is why both callers run restoreTableCaption
        // before they get here.
        if (kind == QLatin1String("TJList")) {
            caption(prefix + QStringLiteral("Table"), getLangText(QStringLiteral("列表"), 10744));
            for (const char* item : {"DeleteCol", "InsertColLeft", "InsertColRight"})
                showItem(prefix, item, false);
        }
    }
    // Undoes what gridItems does for a TJList: the caption goes back and the three column items
    // are visible again. Without it, a table selected after a list would still show the list's
    // menu.
    void restoreTableCaption(const QString& prefix)
    {
        caption(prefix + QStringLiteral("Table"), getLangText(QStringLiteral("表格"), 10044));
        for (const char* item : {"DeleteCol", "InsertColLeft", "InsertColRight"})
            showItem(prefix, item, true);
    }
    bool notMuiOrBootstrap() const { return !m.isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")); }
    // Compares parents by object name through a set: three components in "Panel_1" give size 1 and
    // true, one of them elsewhere gives 2 and false. A name without a component or parent counts
    // as the empty name, and an empty selection gives size 0, so false.
    bool sameParents() const
    {
        QSet<QString> parents;
        for (const QString& n : m.selectedNames) {
            const QWidget* c = m.getComponent(n);
            parents.insert(c && c->parentWidget() ? c->parentWidget()->objectName() : QString());
        }
        return parents.size() == 1;
    }
    // A component named "mo_" plus the first selected name marks a move in progress. For "Panel_1"
    // the lookup is "mo_Panel_1"; if found, the item offers to cancel the move instead of starting
    // one.
    QString moveCaption() const
    {
        const bool moving = !m.selectedNames.isEmpty() && m.findComponent(QStringLiteral("mo_") + m.selectedNames.first());
        return moving ? getLangText(QStringLiteral("取消移动"), 10125) : getLangText(QStringLiteral("移动"), 10033);
    }

private:
    TFormMain& m;
};

} // namespace

// Save follows the current tab alone, Save All follows all tabs. With flags "true", "false" and
// the first tab current, Save is off and Save All is on. Without any tabs the four save commands
// are switched off and nothing further is computed.
void TFormMain::updateSaveButtons()
{
    guarded(176, [&] {
        CommandStates s(*this);
        if (tabSaved.isEmpty()) {
            for (const char* name : {"NSave", "SpeedButtonSave", "NSaveAll", "SpeedButtonSaveAll"})
                s.enable(QLatin1String(name), false);
            return;
        }
        // The saved flag is text, and only the exact word "true" means saved; any other value
        // leaves saving available.
        const bool saveOne = tabSaved.value(currentTab) != QLatin1String("true");
        const bool saveAny = std::any_of(tabSaved.cbegin(), tabSaved.cend(), [](const QString& f) { return f != QLatin1String("true"); });
        s.enable(QStringLiteral("NSave"), saveOne);
        s.enable(QStringLiteral("SpeedButtonSave"), saveOne);
        s.enable(QStringLiteral("NSaveAll"), saveAny);
        s.enable(QStringLiteral("SpeedButtonSaveAll"), saveAny);
        // The undo part needs a page file behind the tab, so an index outside tabPageFiles ends
        // the update after the save commands have been set.
        if (currentTab < 0 || currentTab >= tabPageFiles.size())
            return;
        // Position 0, also the result for empty or non-numeric text, means undo is offered if
        // snapshot 2 exists, and redo is off. At 1 undo is off and redo needs snapshot 2. At 3
        // undo is on and redo needs snapshot 4.
        const int p = tabUndoPos.value(currentTab).toInt();
        const bool undo = p == 0 ? platform::fs::fileExists(snapshotPath(currentTab, 2)) : p >= 2;
        const bool redo = p > 0 && platform::fs::fileExists(snapshotPath(currentTab, p + 1));
        s.enable(QStringLiteral("NUndo"), undo);
        s.enable(QStringLiteral("SpeedButtonUndo"), undo);
        s.enable(QStringLiteral("NRedo"), redo);
        s.enable(QStringLiteral("SpeedButtonRedo"), redo);
    });
}

// Everything that depends on the selection is switched off first, then one of two branches
// applies: exactly one name, or several. With nothing selected neither runs, and only pasting can
// come back on.
void TFormMain::updateEditCommands()
{
    guarded(175, [&] {
        CommandStates s(*this);
        s.restoreTableCaption(QStringLiteral("N"));
        // Commands enabled further down must also be listed here, or they would stay enabled after
        // the selection that justified them is gone.
        for (const char* name : {"NCut", "NCopy", "NSelectParent", "NSelectChild", "NPaste", "NDelete", "NMove",
                                 "NImageSize", "NChangeOrder", "NTable", "NDataTable", "NLevel", "NAlign",
                                 "SpeedButtonCut", "SpeedButtonCopy", "SpeedButtonSelectParent", "SpeedButtonSelectChild",
                                 "SpeedButtonMove", "SpeedButtonPaste", "SpeedButtonDelete", "SpeedButtonLeftAlign",
                                 "SpeedButtonRightAlign", "SpeedButtonUpAlign", "SpeedButtonBottomAlign",
                                 "SpeedButtonHeightAlign", "SpeedButtonWidthAlign", "SpeedButtonAverageAlignH",
                                 "SpeedButtonAverageAlignV"})
            s.enable(QLatin1String(name), false);
        if (selectedNames.size() == 1) {
            QWidget* c = getComponent(selectedNames.first());
            const QString kind = c ? platform::classNameOf(c) : QString();
            for (const char* name : {"NCut", "NCopy", "NSelectParent", "NDelete", "SpeedButtonCut", "SpeedButtonCopy",
                                     "SpeedButtonSelectParent", "SpeedButtonDelete"})
                s.enable(QLatin1String(name));
            s.enable(QStringLiteral("NLevel"), s.notMuiOrBootstrap());
            // The caption is set only for movable kinds, since for others the item stays disabled
            // and its text does not matter.
            if (isMovableKind(kind)) {
                s.enable(QStringLiteral("NMove"));
                s.enable(QStringLiteral("SpeedButtonMove"));
                s.caption(QStringLiteral("NMove"), s.moveCaption());
            }
            const bool container = containerKinds().contains(kind);
            s.enable(QStringLiteral("NSelectChild"), container);
            s.enable(QStringLiteral("SpeedButtonSelectChild"), container);
            s.enable(QStringLiteral("NImageSize"), kind == QLatin1String("TJImages") || kind == QLatin1String("TJImageButton"));
            // The name may not resolve to a component. kind is then empty, which switches off the
            // kind-dependent commands, but gridItems needs a real widget.
            if (c)
                s.gridItems(QStringLiteral("N"), c);
            s.enable(QStringLiteral("NDataTable"), kind == QLatin1String("TJDataGrid"));
        } else if (selectedNames.size() > 1) {
            for (const char* name : {"NCut", "NCopy", "NDelete", "NAlign", "SpeedButtonCut", "SpeedButtonCopy",
                                     "SpeedButtonDelete", "SpeedButtonLeftAlign", "SpeedButtonRightAlign",
                                     "SpeedButtonUpAlign", "SpeedButtonBottomAlign", "SpeedButtonHeightAlign",
                                     "SpeedButtonWidthAlign", "SpeedButtonAverageAlignH", "SpeedButtonAverageAlignV"})
                s.enable(QLatin1String(name));
            // Reordering needs siblings, so a selection spread over several parents is refused, as
            // is any frame outside the two named.
            s.enable(QStringLiteral("NChangeOrder"), isJsFrame(QStringLiteral("html5,Jquery")) && s.sameParents());
        }
        // Outside the selection branches because pasting depends on canPasteComponents and not on
        // how many components are selected.
        if (canPasteComponents()) {
            s.enable(QStringLiteral("NPaste"));
            s.enable(QStringLiteral("SpeedButtonPaste"));
        }
        updateSaveButtons();
        // Comes last so that the item ends up hidden whatever the branches did to its enabled
        // state and caption.
        s.show(QStringLiteral("NMove"), false);
    });
}

// kind says what was clicked on and picks the branch; an unknown kind enables none of the branch
// items. The finer choices inside a branch look at the first selected component, so selectedNames
// must already be up to date when this is called.
void TFormMain::preparePagePopup(const QString& kind)
{
    guarded(173, [&] {
        CommandStates s(*this);
        const QString pop = QStringLiteral("NPop");
        s.restoreTableCaption(pop);
        for (const char* item : {"Move", "OpenPage", "OpenLinkPage", "Table", "DataTable", "Cut", "Copy", "SelectParent",
                                 "SelectChild", "ImageSize", "Paste", "Delete", "SelectAll", "Level", "Align", "ChangeOrder"})
            s.enableItem(pop, item, false);
        const bool paste = canPasteComponents();
        const auto enableAll = [&](std::initializer_list<const char*> items) {
            for (const char* item : items)
                s.enableItem(pop, item);
        };
        // Stays null when nothing is selected or the name does not resolve. firstKind is then
        // empty and matches no kind test below.
        QWidget* first = selectedNames.isEmpty() ? nullptr : getComponent(selectedNames.first());
        const QString firstKind = first ? platform::classNameOf(first) : QString();
        if (kind == QLatin1String("jFormRoot")) {
            enableAll({"SelectAll"});
            s.enableItem(pop, "Paste", paste);
        } else if (kind == QLatin1String("multiSelect")) {
            enableAll({"Cut", "Copy", "Delete", "SelectAll", "Align"});
            s.enableItem(pop, "ChangeOrder",
                         isJsFrame(QStringLiteral("html5,Jquery")) && selectedNames.size() > 1 && s.sameParents());
        } else if (kind == QLatin1String("component")) {
            enableAll({"Cut", "Copy", "Delete", "SelectAll"});
            s.enableItem(pop, "Level", s.notMuiOrBootstrap());
            const bool container = containerKinds().contains(firstKind);
            s.enableItem(pop, "Move", isMovableKind(firstKind));
            // Both conditions are needed: something to paste, and a component that can hold it.
            // The main menu's Paste asks only for the first.
            s.enableItem(pop, "Paste", container && paste);
            s.enableItem(pop, "SelectChild", container);
            s.enableItem(pop, "DataTable", firstKind == QLatin1String("TJDataGrid"));
            if (firstKind == QLatin1String("TJIframe") || firstKind == QLatin1String("TJPageComponents"))
                s.enableItem(pop, "OpenPage");
            s.enableItem(pop, "ImageSize", firstKind == QLatin1String("TJImages") || firstKind == QLatin1String("TJImageButton"));
            // In this branch only a TJTable gets its row and column items; lists and list tables
            // get theirs through the cell kinds further down.
            if (firstKind == QLatin1String("TJTable") && selectedNames.size() == 1)
                guarded(174, [&] { s.gridItems(pop, first); });
        } else if (kind == QLatin1String("frame")) {
            enableAll({"Cut", "Copy", "Delete", "SelectAll", "OpenPage", "Move"});
        } else if (kind == QLatin1String("tableCellEdit") || kind == QLatin1String("tableCell")
                   || kind == QLatin1String("listCell") || kind == QLatin1String("listTableCell")) {
            enableAll({"Move", "Cut", "Copy", "SelectAll", "Table", "Delete"});
            s.enableItem(pop, "Level", s.notMuiOrBootstrap());
            s.enableItem(pop, "Paste", paste);
            if (selectedNames.size() == 1 && first)
                guarded(174, [&] { s.gridItems(pop, first); });
        } else if (kind == QLatin1String("TabSheet") || kind == QLatin1String("DilogPanel")
                   || kind == QLatin1String("GroupBoxPanel")) {
            enableAll({"Move", "Cut", "Copy", "SelectChild", "SelectAll", "Delete"});
            s.enableItem(pop, "Level", s.notMuiOrBootstrap());
            s.enableItem(pop, "Paste", paste);
        }
        s.caption(QStringLiteral("NPopMove"), s.moveCaption());
        // Added after the branches since these two apply to any single selection, whichever kind
        // was clicked.
        if (selectedNames.size() == 1)
            enableAll({"SelectParent", "OpenLinkPage"});
        s.show(QStringLiteral("NPopMove"), false);
    });
}
