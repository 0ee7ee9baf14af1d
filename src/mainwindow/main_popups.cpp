/*
 * Builds the component menu and three popup menus from static row tables and ties each row to an
 * operation of the main form. The tables are made on first use and then serve twice:
 * createPopupMenus fills the menus from them, and initLanguagePopups goes over the same rows again
 * to set the captions in the current language. After creation, items are found by object name in
 * menuItems, so a row's name is also the key by which other code enables or renames it. Opening
 * the page popup also records the screen point that its paste command reads later. The rest
 * connects the palette buttons and carries out two menu commands, the one for the tree page's
 * properties and the one for a picture's own size.
 */
#include "mainwindow/main.h"
#include "mainwindow/main_menurows.h"
#include "layout/mainLayout.h"
#include "mainwindow/main2.h"
#include "platform/ui.h"
#include "settings/PageProperty.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QAction>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

// The component menu and the three popup menus as data, in the manner of the main
// menu: one row per item with its runtime text, its text id and the operation.

namespace bindingservices {
// The property binding's picture and size writers and the picture's application.
void writeXml(const QString& mode);
void applyImage();
} // namespace bindingservices

namespace {

using namespace menurows;
using PopupRow = MenuRow;

// The operations from here to refresh are named functions because both the component menu and the
// page popup use them. Operations that stand in a single table are written as lambdas in their
// rows.
void selectParent(TFormMain& m) { m.selectParent(); }
void selectChildren(TFormMain& m) { m.selectChildren(); }
void imageOwnSize(TFormMain& m) { m.imageOwnSize(); }
void moveChange(TFormMain& m) { m.moveChangeMo(); }
void toFront(TFormMain& m) { m.bringComponentToFront(); }
void toBack(TFormMain& m) { m.sendComponentToBack(); }
void changeOrder(TFormMain&)
{
    // Without FormMain2 the command does nothing.
    if (FormMain2)
        FormMain2->changeGenerationOrder();
}
void tabOrder(TFormMain& m) { m.showTabOrderDialog(); }
void refresh(TFormMain& m) { m.refreshPage(); }

// The eight alignment commands, shared by the menu's and the popup's submenus.
struct AlignRow {
    // The object names differ between the two submenus because menuItems looks an action up by
    // name; text, id and operation are the same for both.
    const char* menuName;
    const char* popupName;
    const char* text;
    int id;
    Op run;
};
// The order here is the order of the items in both submenus. A row added here appears in the menu
// and in the popup without any other change.
constexpr AlignRow kAlignRows[] = {
    {"NAlignLeft", "NPopAlignLeft", "左对齐", 10051, [](TFormMain& m) { m.alignLeft(); }},
    {"NAlignRight", "NPopAlignRight", "右对齐", 10052, [](TFormMain& m) { m.alignRight(); }},
    {"NAlignUp", "NPopAlignUp", "顶端对齐", 10054, [](TFormMain& m) { m.alignTop(); }},
    {"NAlignBottom", "NPopAlignBottom", "底部对齐", 10055, [](TFormMain& m) { m.alignBottom(); }},
    {"NAlignHeightSame", "NPopAlignHeightSame", "等高", 10040, [](TFormMain& m) { m.sameHeight(); }},
    {"NAlignWidthSame", "NPopAlignWidthSame", "等宽", 10041, [](TFormMain& m) { m.sameWidth(); }},
    {"NAverageAlignH", "NPopAverageAlignH", "水平等距", 10042, [](TFormMain& m) { m.spaceHorizontally(); }},
    {"NAverageAlignV", "NPopAverageAlignV", "垂直等距", 10043, [](TFormMain& m) { m.spaceVertically(); }},
};

// Turns the shared table into menu rows and picks the name column by `popup`: the first row
// becomes NPopAlignLeft for the popup and NAlignLeft for the menu.
std::vector<PopupRow> alignRows(bool popup)
{
    std::vector<PopupRow> rows;
    for (const AlignRow& a : kAlignRows)
        rows.push_back(cmd(popup ? a.popupName : a.menuName, a.text, a.id, a.run));
    return rows;
}

// Puts the alignment commands into the submenu named `submenu`.
std::vector<PopupRow> withAlign(std::vector<PopupRow> rows, const char* submenu)
{
    // qstrcmp returns 0 for equal strings, so exactly "NPopAlign" selects the popup's names and
    // any other submenu gets the menu's.
    const bool popup = qstrcmp(submenu, "NPopAlign") == 0;
    const std::vector<PopupRow> align = alignRows(popup);
    // The names are plain char pointers, so they are compared by content. The kind is tested
    // first, which limits the name comparison to rows that begin a submenu.
    auto at = std::find_if(rows.begin(), rows.end(), [&](const PopupRow& r) {
        return r.kind == Row::SubmenuBegin && qstrcmp(r.name, submenu) == 0;
    });
    // The caller must pass rows that contain the submenu. The assertion checks this in debug
    // builds only, and at + 1 below is a valid position only when a row was found.
    Q_ASSERT(at != rows.end());
    // Inserting directly after the row that begins the submenu places the eight commands before
    // its kEndSub, so they end up inside it and not beside it.
    rows.insert(at + 1, align.begin(), align.end());
    return rows;
}

// The rows are built once and handed out by reference, so filling and later recaptioning work on
// the same list. The keys F5, F6 and F7 are given here and not repeated in the page popup's rows.
const std::vector<PopupRow>& componentMenu()
{
    // The lambda lets the alignment rows be added before the list becomes const.
    static const std::vector<PopupRow> rows = [] {
        std::vector<PopupRow> r = {
            hiddenCmd("NMove", "移动", 10033, moveChange),
            cmd("NSelectParent", "选中父组件", 10434, selectParent, "F6"),
            cmd("NSelectChild", "选中所有子组件", 10492, selectChildren, "F7"),
            cmd("NImageSize", "原始图片大小", 10446, imageOwnSize),
            // The table and data-grid commands fill these.
            sub("NTable", "表格", 10044), kEndSub,
            sub("NDataTable", "数据表格", 10363), kEndSub,
            kSeparator,
            sub("NLevel", "层次", 10036),
            cmd("NLevelFront", "置于顶层", 10037, toFront),
            cmd("NLevelBack", "置于底层", 10038, toBack),
            kEndSub,
            sub("NAlign", "组件对齐", 10039),
            kEndSub,
            kSeparator,
            cmd("NChangeOrder", "调整组件生成顺序", 10740, changeOrder),
            cmd("NTabOrder", "tab顺序", 10034, tabOrder),
            cmd("NRefreshPage", "刷新页面", 10819, refresh, "F5"),
        };
        // The name must match the sub row above, or withAlign finds no place for the commands.
        return withAlign(std::move(r), "NAlign");
    }();
    return rows;
}

// Repeats much of the component menu with the same text ids but with NPop names, so that both sets
// of actions can be found separately. The clipboard and page commands appear here in addition.
const std::vector<PopupRow>& pageEditPopup()
{
    static const std::vector<PopupRow> rows = [] {
        std::vector<PopupRow> r = {
            hiddenCmd("NPopMove", "移动", 10033, moveChange),
            cmd("NPopSelectParent", "选中父组件", 10434, selectParent),
            cmd("NPopSelectChild", "选中所有子组件", 10492, selectChildren),
            cmd("NPopOpenPage", "打开指向页面", 10254, [](TFormMain& m) { m.openOrNewPanelLink(); }),
            cmd("NPopOpenLinkPage", "打开链接页面", 10564, [](TFormMain& m) { m.openLinkPage(); }),
            cmd("NPopImageSize", "图片原始大小", 10446, imageOwnSize),
            sub("NPopTable", "表格", 10044), kEndSub,
            sub("NPopDataTable", "数据表格", 10363), kEndSub,
            kSeparator,
            cmd("NPopCut", "剪切组件", 10016, [](TFormMain& m) { m.cutComponents(); }),
            cmd("NPopCopy", "复制组件", 10017, [](TFormMain& m) { m.copyComponents(); }),
            // Unlike the Edit menu's paste, this one places the components where the popup opened.
            cmd("NPopPaste", "粘贴组件", 10018,
                [](TFormMain& m) { m.pasteComponents(m.pagePopupPoint.x(), m.pagePopupPoint.y(), -1); }),
            cmd("NPopDelete", "删除组件", 10019, [](TFormMain& m) { m.deleteComponents(); }),
            kSeparator,
            cmd("NPopSelectAll", "全选", 10020, [](TFormMain& m) { m.selectAll(); }),
            kSeparator,
            sub("NPopLevel", "层次", 10036),
            cmd("NPopLevelFront", "置于顶层", 10037, toFront),
            cmd("NPopLevelBack", "置于底层", 10038, toBack),
            kEndSub,
            sub("NPopAlign", "组件对齐", 10039),
            kEndSub,
            cmd("NPopChangeOrder", "调整组件生成顺序", 10740, changeOrder),
            cmd("NPopTabOrder", "tab顺序", 10034, tabOrder),
            cmd("NPopComponentList", "组件列表", 10035, [](TFormMain& m) { m.ComponentListShow(); }),
            cmd("NPopRefreshPage", "刷新页面", 10819, refresh),
            kSeparator,
            cmd("NPopPageScript", "代码", 10330, [](TFormMain& m) { m.showScriptDialog(); }),
            cmd("NPopPageComment", "批注", 10809, [](TFormMain& m) { m.showCommentDialog(); }),
            cmd("NPopPageNote", "需求文档", 10030, [](TFormMain& m) { m.editPageNote(); }),
            cmd("NPopPagePropert", "页面属性", 10031, [](TFormMain& m) { m.editPageProperties(); }),
        };
        return withAlign(std::move(r), "NPopAlign");
    }();
    return rows;
}

// preparePageTreePopup looks up many of these names, and a name it cannot find is passed over
// without notice, so a rename has to be made in both places. The properties row is called
// NPopTreePagePropert because the page popup already uses NPopPagePropert.
const std::vector<PopupRow>& pageTreePopup()
{
    static const std::vector<PopupRow> rows = {
        cmd("NPopNewPage", "增加页面", 10028, [](TFormMain& m) { m.openAddPage(); }),
        cmd("NPopInsertNewPage", "插入页面", 10400, [](TFormMain& m) { m.openInsertAddPage(); }),
        cmd("NPopNewChildPage", "增加子页面", 10027, [](TFormMain& m) { m.openAddChildPage(); }),
        cmd("NPopDeletePage", "删除页面", 10029, [](TFormMain& m) { m.deletePage(); }, "Del"),
        cmd("NPopClearPage", "清空页面内容", 10463, [](TFormMain& m) { m.clearPageContent(); }),
        cmd("NPopClearPageNote", "清空需求文档", 10489, [](TFormMain& m) { m.clearPageNote(); }),
        kSeparator,
        cmd("NPopCutPage", "剪切页面", 10250, [](TFormMain& m) { m.cutPage(); }),
        cmd("NPopCopyPage", "复制页面", 10251, [](TFormMain& m) { m.copyPage(); }),
        cmd("NPopPastePage", "粘贴页面", 10252, [](TFormMain& m) { m.pastePage(); }),
        cmd("NPopPastePageAsChild", "粘贴为子页面", 10399, [](TFormMain& m) { m.pastePageAsChild(); }),
        cmd("NPopPastePageToHere", "粘贴到当前位置", 10401, [](TFormMain& m) { m.pastePageToHere(); }),
        kSeparator,
        cmd("NPopRename", "重命名", 10253, [](TFormMain& m) { m.editPageName(); }, "F2"),
        kSeparator,
        cmd("NPopImportPage", "导入页面", 10012, [](TFormMain& m) { m.importPage(); }),
        cmd("NPopExportPage", "导出页面", 10013, [](TFormMain& m) { m.showExportPage(); }),
        kSeparator,
        cmd("NPopTreePagePropert", "页面属性", 10031, [](TFormMain& m) { m.openTreePageProperties(); }),
    };
    return rows;
}

// The preview row holds the caption for the hidden preview window; initLanguagePopups replaces it
// while the preview is shown.
const std::vector<PopupRow>& palettePopup()
{
    static const std::vector<PopupRow> rows = {
        cmd("NPopComponentPreview", "显示预览", 10270, [](TFormMain& m) { m.togglePalettePreview(); }),
        kSeparator,
        cmd("NPopComponentImport", "导入", 0, [](TFormMain& m) { m.importComponentPackage(); }),
        cmd("NPopComponentExport", "导出", 0, [](TFormMain& m) { m.exportLibraryComponents(); }),
        kSeparator,
        cmd("NPopComponentRename", "重命名", 0, [](TFormMain& m) { m.renamePaletteComponent(); }),
        cmd("NPopDeleteCustom", "删除", 10228, [](TFormMain& m) { m.deleteCustomComponent(); }),
        kSeparator,
        cmd("NPopComponentManage", "组合组件管理", 10453, [](TFormMain& m) { m.showComponentManageDialog(); }),
        cmd("NPopComponentPreviewAdd", "增加预览图片", 10461, [](TFormMain& m) { m.addPalettePreview(); }),
        cmd("NPopComponentPreviewDelete", "删除预览图片", 10462, [](TFormMain& m) { m.deletePalettePreview(); }),
    };
    return rows;
}

// The form becomes the menu's Qt parent and deletes it, so callers keep the pointer without owning
// it.
QMenu* newPopup(TFormMain& m, const char* name)
{
    auto* menu = new QMenu(&m);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void TFormMain::createPopupMenus()
{
    // PopupMenuPageEdit doubles as the mark that this method has run. A second call would
    // otherwise fill the menus again and connect their signals twice.
    if (PopupMenuPageEdit)
        return;
    // The main menu's keys act anywhere in the window.
    if (auto* component = menuBar()->findChild<QMenu*>(QStringLiteral("NComponent")))
        fill(*this, component, componentMenu(), Qt::WindowShortcut);
    PopupMenuPageEdit = newPopup(*this, "PopupMenuPageEdit");
    fill(*this, PopupMenuPageEdit, pageEditPopup(), Qt::WidgetShortcut);
    // Comes after the component menu and the page popup are filled, because both have table and
    // data-grid submenus that their own rows leave empty.
    createTableMenus();
    PopupMenuTree = newPopup(*this, "PopupMenuTree");
    // The tree popup has Del and F2 among its keys. Qt::WidgetShortcut keeps them from acting
    // across the whole window, where they are also ordinary editing keys.
    fill(*this, PopupMenuTree, pageTreePopup(), Qt::WidgetShortcut);
    // aboutToShow fires before each display, so the items are enabled by the selection and the
    // page clipboard of that moment.
    connect(PopupMenuTree, &QMenu::aboutToShow, this, &TFormMain::preparePageTreePopup);
    PopupMenuComponent = newPopup(*this, "PopupMenuComponent");
    fill(*this, PopupMenuComponent, palettePopup(), Qt::WidgetShortcut);
    connect(PopupMenuComponent, &QMenu::aboutToShow, this, &TFormMain::PopupMenuComponentPopup);

    if (ListViewComponent) {
        // With this policy Qt emits customContextMenuRequested. For a scrolling view the position
        // is given in viewport coordinates, which is why it is mapped through the viewport and not
        // the list widget.
        ListViewComponent->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ListViewComponent, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { PopupMenuComponent->popup(ListViewComponent->viewport()->mapToGlobal(pos)); });
    }
    if (!popupsAfterFirstFrame)
        return;
    // Made after the window's start: their items take the state the start gave the others.
    if (!projectOpen)
        disableProjectCommands();
    else if (tabPageIds.isEmpty())
        enableProjectCommands();
    else
        enablePageCommands();
}

void TFormMain::connectPaletteButtons()
{
    // The pointers are copied when this runs, so the buttons must exist by then; a null button is
    // skipped and stays unconnected.
    const std::pair<QToolButton*, const char*> modes[] = {
        {SpeedButtonNormal, "normal"}, {SpeedButtonFrame, "frame"}, {SpeedButtonGroup, "group"}, {SpeedButtonCustom, "custom"}};
    for (const auto& [button, mode] : modes) {
        if (!button)
            continue;
        // The click handler outlives the loop, so it captures its own copy of the mode name.
        const QString name = QLatin1String(mode);
        connect(button, &QToolButton::clicked, this, [this, name] {
            setPaletteMode(name);
            // The group mode keeps the gallery: choosing an item shows it.
            if (name != QLatin1String("group"))
                hideGroup();
        });
    }
    if (SpeedButtonShowLabel)
        connect(SpeedButtonShowLabel, &QToolButton::clicked, this, &TFormMain::hideGroupLabel);
}

void TFormMain::initLanguagePopups()
{
    if (!PopupMenuPageEdit)
        return; // made later, in the language of then
    guarded(6, [&] {
        // The four tables go first. The palette table knows only one caption for the preview item,
        // so the choice by previewShown has to come after it or it would be overwritten.
        recaption(*this, componentMenu());
        recaption(*this, pageEditPopup());
        recaption(*this, pageTreePopup());
        recaption(*this, palettePopup());
        // The preview item's caption follows the preview window's state.
        if (QAction* a = menuItems.value(QStringLiteral("NPopComponentPreview")))
            a->setText(previewShown ? getLangText(QStringLiteral("关闭预览"), 10271)
                                    : getLangText(QStringLiteral("显示预览"), 10270));
    });
}

void TFormMain::openPopupMenuPageEdit(const QString& kind)
{
    // Runs before the menu is shown, so that it opens with its items already prepared for `kind`.
    preparePagePopup(kind);
    // Kept in a member because paste runs later, when the mouse has moved on to the menu item. The
    // components go to the point recorded here.
    pagePopupPoint = QCursor::pos();
    if (PopupMenuPageEdit)
        PopupMenuPageEdit->popup(pagePopupPoint);
}

// Items in neither list, such as NPopNewPage and NPopImportPage, keep the state they have, so a
// page can be added even when no node is selected.
void TFormMain::preparePageTreePopup()
{
    static const char* const kNodeItems[] = {"NPopNewChildPage", "NPopDeletePage", "NPopClearPage",
                                             "NPopClearPageNote", "NPopCutPage", "NPopCopyPage",
                                             "NPopRename", "NPopTreePagePropert"};
    static const char* const kPasteItems[] = {"NPopPastePage", "NPopPastePageAsChild", "NPopPastePageToHere"};
    const bool selected = TreeView && TreeView->currentItem();
    // Pasting needs a target node, a clip mode and a source page that still exists. After copying
    // page 7 and then deleting it, the mode is still "copy", but pageNodeExists(7) fails and the
    // three paste items are disabled.
    const bool canPaste = selected
                          && (pageClipMode == QLatin1String("cut") || pageClipMode == QLatin1String("copy"))
                          && pageNodeExists(pageClipId);
    for (const char* name : kNodeItems)
        if (QAction* a = menuItems.value(QLatin1String(name)))
            a->setEnabled(selected);
    for (const char* name : kPasteItems)
        if (QAction* a = menuItems.value(QLatin1String(name)))
            a->setEnabled(canPaste);
}

void TFormMain::openTreePageProperties()
{
    guarded(61, [&] {
        // The dialog is for the page selected in the tree, so that page is opened first. If no tab
        // is open afterwards, there is no page to show properties for and the dialog is left out.
        openSelectedPage();
        if (tabPageIds.isEmpty())
            return;
        // The canvas shows a changed background only after the page is reloaded.
        TFormPageProperty dialog(this);
        platform::ui::execModal(&dialog);
    });
}

void TFormMain::imageOwnSize()
{
    guarded(60, [&] {
        // Needs exactly one selected component. With none or several it returns before anything is
        // written, so the page is neither saved nor marked as modified.
        if (selectedNames.size() != 1)
            return;
        // The order matters: the picture is written and applied first, the component's size is
        // shown after that, and only then is the size written. The layout is redone before the
        // page is saved.
        bindingservices::writeXml(QStringLiteral("writeXmlImage"));
        bindingservices::applyImage();
        showSize(getComponent(selectedNames.first()));
        bindingservices::writeXml(QStringLiteral("writeXmlSize"));
        if (FormLayout)
            FormLayout->relayoutPage();
        savePage(QStringLiteral("redo"));
        markModified();
    });
}
