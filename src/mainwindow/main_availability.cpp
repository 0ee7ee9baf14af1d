/*
 * Switches menu items and tool buttons on and off to match what is open. The three state routines
 * build on one another: the page state first runs the project state, which first runs the
 * disabling one, and each then enables its own lists. The lists hold control names that are looked
 * up on every call, so nothing is cached between calls. Paste is the one command that also depends
 * on the system clipboard.
 */
#include "mainwindow/clipboard_marker.h"
#include "mainwindow/main.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

// The three command states: no project, a project without open pages, a page open.
// Each routine sets its state absolutely, starting from the fully disabled one; the
// selection and undo updates of the canvas refine the page state afterwards.

namespace {

// The component copy puts this on the system clipboard.

constexpr const char* kProjectItems[] = {
    "NCloseProject", "NSave", "NSaveAll", "NSaveModel", "NSaveComponentCustom", "NClosePage", "NCloseAllPage",
    "NImportPage", "NExportPage", "NExportProject", "NUndo", "NRedo", "NCut", "NCopy", "NPaste", "NDelete",
    "NSelectAll", "NNewChildrenPage", "NNewPage", "NInsertNewPage", "NDeletePage", "NPageNote", "NPageScript",
    "NPageComment", "NPagePropert", "NProjectSaveas", "NClearProject", "NCloudSync", "NDownload", "NUnlock",
    "NModelManage", "NComponentManage", "NStyleManage", "NMove", "NImageSize", "NSelectParent", "NSelectChild",
    "NTable", "NDataTable", "NLevel", "NAlign", "NTabOrder", "NRefreshPage", "NComponentList", "NChangeOrder",
    "NCreatePage", "NCreateAllPage", "NCreatePageMore", "NOpenBrowse", "NProjectPropert", "NMutiUser"};

// The tool button counterpart of the list above. Buttons found in this list but in neither of the
// enabling ones, such as cut, delete, undo and the alignments, stay disabled after the state
// routines have run.
constexpr const char* kProjectButtons[] = {
    "SpeedButtonNewPage", "SpeedButtonInsertNewPage", "SpeedButtonNewChildPage", "SpeedButtonCloudSync",
    "SpeedButtonDownload", "SpeedButtonSave", "SpeedButtonSaveAll", "SpeedButtonCloseAll", "SpeedButtonCut",
    "SpeedButtonCopy", "SpeedButtonSelectParent", "SpeedButtonSelectChild", "SpeedButtonMove", "SpeedButtonPaste",
    "SpeedButtonDelete", "SpeedButtonLeftAlign", "SpeedButtonRightAlign", "SpeedButtonUpAlign",
    "SpeedButtonBottomAlign", "SpeedButtonHeightAlign", "SpeedButtonWidthAlign", "SpeedButtonAverageAlignH",
    "SpeedButtonAverageAlignV", "SpeedButtonTabOrder", "SpeedButtonRefreshPage", "SpeedButtonComponentList",
    "SpeedButtonNote", "SpeedButtonPageScript", "SpeedButtonComment", "SpeedButtonPagePropert",
    "SpeedButtonCreateHtml", "SpeedButtonCreateAllHtml", "SpeedButtonCreateHtmlMore", "SpeedButtonOpenBrowse",
    "SpeedButtonUndo", "SpeedButtonRedo"};

// Enabled as soon as a project is open, even with no page: work on the project as a whole, and
// creating or importing pages.
constexpr const char* kOpenProjectItems[] = {
    "NCloseProject", "NImportPage", "NExportPage", "NImportProject", "NExportProject", "NNewChildrenPage",
    "NNewPage", "NInsertNewPage", "NDeletePage", "NProjectSaveas", "NClearProject", "NCloudSync", "NDownload",
    "NUnlock", "NModelManage", "NComponentManage", "NStyleManage", "NProjectPropert", "NMutiUser", "NOpenBrowse",
    "NCreateAllPage", "NCreatePageMore"};

constexpr const char* kOpenProjectButtons[] = {
    "SpeedButtonCreateAllHtml", "SpeedButtonCreateHtmlMore", "SpeedButtonOpenBrowse", "SpeedButtonNewPage",
    "SpeedButtonInsertNewPage", "SpeedButtonNewChildPage", "SpeedButtonCloudSync", "SpeedButtonDownload"};

// Together with kMorePageItems this is what an open page adds. Cut, copy, delete, undo and redo
// are left out, since an open page alone does not make them usable.
constexpr const char* kPageItems[] = {"NSave", "NSaveAll", "NSaveModel", "NSaveComponentCustom", "NClosePage",
                                      "NCloseAllPage", "NSelectAll"};

// Some names here, such as NOpenBrowse and NCreateAllPage, are already enabled by the project
// state; enabling them again changes nothing.
constexpr const char* kMorePageItems[] = {"NPageScript", "NPageComment", "NPageNote", "NPagePropert",
                                          "NTabOrder", "NRefreshPage", "NComponentList", "NCreatePage",
                                          "NCreateAllPage", "NCreatePageMore", "NOpenBrowse"};

constexpr const char* kPageButtons[] = {
    "SpeedButtonSave", "SpeedButtonSaveAll", "SpeedButtonTabOrder", "SpeedButtonRefreshPage",
    "SpeedButtonCloseAll", "SpeedButtonComponentList", "SpeedButtonNote", "SpeedButtonPageScript",
    "SpeedButtonComment", "SpeedButtonPagePropert", "SpeedButtonOpenBrowse", "SpeedButtonCreateHtml",
    "SpeedButtonCreateAllHtml", "SpeedButtonCreateHtmlMore"};

// Controls that a command group has not created yet are passed over.
template <std::size_t N>
void setItems(TFormMain& m, const char* const (&names)[N], bool on)
{
    // The array is taken by reference, so its length N comes from its type and the lists need no
    // end marker. A plain pointer would lose the length and not compile here.
    for (const char* name : names)
        if (QAction* a = m.menuItem(QLatin1String(name)))
            a->setEnabled(on);
}

template <std::size_t N>
void setButtons(TFormMain& m, const char* const (&names)[N], bool on)
{
    for (const char* name : names)
        if (QToolButton* b = m.toolButton(QLatin1String(name)))
            b->setEnabled(on);
}

} // namespace

void TFormMain::disableProjectCommands()
{
    setItems(*this, kProjectItems, false);
    setButtons(*this, kProjectButtons, false);
}

void TFormMain::enableProjectCommands()
{
    // Starting from the disabled state is what turns page commands off again when the last page
    // closes but the project stays open.
    disableProjectCommands();
    setItems(*this, kOpenProjectItems, true);
    setButtons(*this, kOpenProjectButtons, true);
}

void TFormMain::enablePageCommands()
{
    enableProjectCommands();
    setItems(*this, kPageItems, true);
    // There is no else branch: enableProjectCommands has just disabled both paste controls, so
    // without component data on the clipboard they stay off.
    if (canPasteComponents()) {
        if (QAction* a = menuItem(QStringLiteral("NPaste")))
            a->setEnabled(true);
        if (QToolButton* b = toolButton(QStringLiteral("SpeedButtonPaste")))
            b->setEnabled(true);
    }
    setItems(*this, kMorePageItems, true);
    setButtons(*this, kPageButtons, true);
}

// Tells whether the clipboard text contains the component marker at any position. The answer holds
// for the moment of the call only, so the paste controls follow a later clipboard change only when
// a state routine runs again or other code updates them. Without a clipboard object the answer is
// false.
bool TFormMain::canPasteComponents()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->text().contains(QLatin1String(kComponentClipboardMarker));
}
