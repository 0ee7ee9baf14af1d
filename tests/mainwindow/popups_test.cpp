/*
 * Checks the main window's component menu and its popups: their items, captions and keys, when
 * items are enabled, and what some of them do. The fixture builds the menus on top of the tabs
 * project, and tests reach items and menus by object name. Popup tests first set the state the
 * form looks at, such as the selected tree node and the page clipboard, then let the popup prepare
 * itself and read the items. Dialog tests queue an answer before triggering the item, because a
 * modal dialog would otherwise wait for a user.
 */
#include "mainwindow/tabs_fixture.h"
#include "settings/PageProperty.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The menus built as the window's creation builds them, before any project opens.
class PopupsTest : public TabsTest {
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        w->createMainMenu();
        w->initLanguageMain();
    }
    QAction* item(const char* name) { return w->menuItem(QLatin1String(name)); }
    // Gives null for an unknown name, so a caller has to check before using the menu.
    QMenu* menu(const char* name) { return w->findChild<QMenu*>(QLatin1String(name)); }
    // "name caption" per item, "-" per separator, "name>" for a submenu.
    static QStringList layout(const QMenu* m)
    {
        QStringList out;
        for (const QAction* a : m->actions()) {
            // Separators are sorted out first, and submenus before plain items, because a
            // submenu's action has a text too. A submenu is reduced to its name here; the contents
            // of NLevel and NAlign, for example, are compared in cases of their own.
            if (a->isSeparator())
                out << QStringLiteral("-");
            else if (a->menu())
                out << a->objectName() + QStringLiteral(">");
            else
                out << a->objectName() + QLatin1Char(' ') + a->text();
        }
        return out;
    }
};

TEST_F(PopupsTest, MenusHoldTheirItemsInOrderWithTheirCaptions)
{
    const struct {
        const char* menu;
        QStringList items;
    } cases[] = {
        {"NComponent",
         {"NMove 移动", "NSelectParent 选中父组件", "NSelectChild 选中所有子组件", "NImageSize 原始图片大小", "NTable>",
          "NDataTable>", "-", "NLevel>", "NAlign>", "-", "NChangeOrder 调整组件生成顺序", "NTabOrder tab顺序",
          "NRefreshPage 刷新页面"}},
        {"NLevel", {"NLevelFront 置于顶层", "NLevelBack 置于底层"}},
        {"NAlign",
         {"NAlignLeft 左对齐", "NAlignRight 右对齐", "NAlignUp 顶端对齐", "NAlignBottom 底部对齐", "NAlignHeightSame 等高",
          "NAlignWidthSame 等宽", "NAverageAlignH 水平等距", "NAverageAlignV 垂直等距"}},
        {"NPopAlign",
         {"NPopAlignLeft 左对齐", "NPopAlignRight 右对齐", "NPopAlignUp 顶端对齐", "NPopAlignBottom 底部对齐",
          "NPopAlignHeightSame 等高", "NPopAlignWidthSame 等宽", "NPopAverageAlignH 水平等距", "NPopAverageAlignV 垂直等距"}},
        {"PopupMenuPageEdit",
         {"NPopMove 移动", "NPopSelectParent 选中父组件", "NPopSelectChild 选中所有子组件", "NPopOpenPage 打开指向页面",
          "NPopOpenLinkPage 打开链接页面", "NPopImageSize 图片原始大小", "NPopTable>", "NPopDataTable>", "-",
          "NPopCut 剪切组件", "NPopCopy 复制组件", "NPopPaste 粘贴组件", "NPopDelete 删除组件", "-", "NPopSelectAll 全选", "-",
          "NPopLevel>", "NPopAlign>", "NPopChangeOrder 调整组件生成顺序", "NPopTabOrder tab顺序",
          "NPopComponentList 组件列表", "NPopRefreshPage 刷新页面", "-", "NPopPageScript 代码", "NPopPageComment 批注",
          "NPopPageNote 需求文档", "NPopPagePropert 页面属性"}},
        {"PopupMenuTree",
         {"NPopNewPage 增加页面", "NPopInsertNewPage 插入页面", "NPopNewChildPage 增加子页面", "NPopDeletePage 删除页面",
          "NPopClearPage 清空页面内容", "NPopClearPageNote 清空需求文档", "-", "NPopCutPage 剪切页面",
          "NPopCopyPage 复制页面", "NPopPastePage 粘贴页面", "NPopPastePageAsChild 粘贴为子页面",
          "NPopPastePageToHere 粘贴到当前位置", "-", "NPopRename 重命名", "-", "NPopImportPage 导入页面",
          "NPopExportPage 导出页面", "-", "NPopTreePagePropert 页面属性"}},
        {"PopupMenuComponent",
         {"NPopComponentPreview 显示预览", "-", "NPopComponentImport 导入", "NPopComponentExport 导出", "-",
          "NPopComponentRename 重命名", "NPopDeleteCustom 删除", "-", "NPopComponentManage 组合组件管理",
          "NPopComponentPreviewAdd 增加预览图片", "NPopComponentPreviewDelete 删除预览图片"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const QMenu* m = menu(c.menu);
        // An assertion and not an expectation, since layout would go through a null pointer if the
        // menu were missing.
        ASSERT_NE(m, nullptr);
        // Comparing whole lists catches an extra, lost or moved item as well as a wrong caption.
        EXPECT_EQ(layout(m), c.items);
    }
    // The component menu is the main menu's, between 页面 and 同步.
    EXPECT_EQ(menu("NComponent")->parent(), w->menuBar());
}

TEST_F(PopupsTest, MoveIsNeverShownAndKeysAreShown)
{
    // The move items still appear in the lists of the test above, because a menu's actions include
    // hidden ones. They must therefore be checked for visibility separately.
    EXPECT_FALSE(item("NMove")->isVisible());
    EXPECT_FALSE(item("NPopMove")->isVisible());
    const std::pair<const char*, const char*> keys[] = {
        {"NSelectParent", "F6"}, {"NSelectChild", "F7"}, {"NRefreshPage", "F5"}, {"NPopDeletePage", "Del"}, {"NPopRename", "F2"}};
    for (const auto& [name, key] : keys)
        EXPECT_EQ(item(name)->shortcut(), QKeySequence(QLatin1String(key))) << name;
    // The tree handles Del and F2 itself: the popup's keys must not act in the window.
    EXPECT_EQ(item("NPopDeletePage")->shortcutContext(), Qt::WidgetShortcut);
}

TEST_F(PopupsTest, ProjectAvailabilityReachesTheComponentMenu)
{
    // Disabled first, so that the enabled items further down are the work of enablePageCommands
    // and not a default. NLevel, NAlign and NTable are submenus, whose own item has to go grey as
    // well.
    w->disableProjectCommands();
    for (const char* name : {"NSelectParent", "NImageSize", "NLevel", "NAlign", "NTable", "NChangeOrder", "NRefreshPage"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    open(1);
    w->enablePageCommands();
    EXPECT_TRUE(item("NRefreshPage")->isEnabled());
    EXPECT_TRUE(item("NTabOrder")->isEnabled());
}

TEST_F(PopupsTest, PageTreePopupEnablesByNodeAndPageClipboard)
{
    // The items fall into three groups: these need a selected page, the paste items need a
    // selected page and a usable page clipboard, and the fixed ones stay enabled in each case.
    const QStringList nodeItems = {"NPopNewChildPage", "NPopDeletePage", "NPopClearPage", "NPopClearPageNote",
                                   "NPopCutPage", "NPopCopyPage", "NPopRename", "NPopTreePagePropert"};
    const QStringList pasteItems = {"NPopPastePage", "NPopPastePageAsChild", "NPopPastePageToHere"};
    const QStringList fixedItems = {"NPopNewPage", "NPopInsertNewPage", "NPopImportPage", "NPopExportPage"};
    // Each case takes away one condition. The first has a valid clipboard but no node, the second
    // a node but an empty mode, and the last a mode whose page 99 does not exist. Paste stays off
    // in all three.
    const struct {
        const char* name;
        bool selectNode;
        const char* clipMode;
        int clipId;
        bool nodeOn, pasteOn;
    } cases[] = {
        {"nothing selected", false, "copy", 1, false, false},
        {"selected, empty clipboard", true, "", 1, true, false},
        {"selected, page copied", true, "copy", 3, true, true},
        {"selected, page cut", true, "cut", 3, true, true},
        {"selected, clipped page gone", true, "copy", 99, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selectNode)
            select(1);
        else
            w->TreeView->setCurrentItem(nullptr);
        w->pageClipMode = QLatin1String(c.clipMode);
        w->pageClipId = c.clipId;
        // Fires the signal by hand, which runs the popup's preparation without putting it on the
        // screen. Selection and clipboard must be set before this point.
        Q_EMIT w->PopupMenuTree->aboutToShow();
        for (const QString& n : nodeItems)
            EXPECT_EQ(w->menuItem(n)->isEnabled(), c.nodeOn) << n.toStdString();
        for (const QString& n : pasteItems)
            EXPECT_EQ(w->menuItem(n)->isEnabled(), c.pasteOn) << n.toStdString();
        for (const QString& n : fixedItems)
            EXPECT_TRUE(w->menuItem(n)->isEnabled()) << n.toStdString();
    }
}

TEST_F(PopupsTest, RightReleaseOnTheTreeOpensThePreparedPopup)
{
    // With no clip mode the paste item has to be off, which shows below that the popup was
    // prepared for the present state.
    w->pageClipMode.clear();
    select(2);
    // The call returns while the popup is still open, so the test can look at it; an opening that
    // blocks would hang here.
    w->TreeViewMouseUp(Qt::RightButton, QPoint(2, 2));
    EXPECT_TRUE(w->PopupMenuTree->isVisible());
    EXPECT_TRUE(item("NPopCopyPage")->isEnabled());
    EXPECT_FALSE(item("NPopPastePage")->isEnabled());
    // Closed by the test, so no open popup is left over when the form is torn down.
    w->PopupMenuTree->close();
}

TEST_F(PopupsTest, PageTreePopupCopiesAndPastesPages)
{
    select(3);
    item("NPopCopyPage")->trigger();
    // Copying has already noted page 3, so the new selection serves as the target alone. The copy
    // gets the next id, 4, and is placed after the existing child 2.
    select(1);
    item("NPopPastePageAsChild")->trigger();
    EXPECT_EQ(treeLines(), (QStringList{"首页(1)", "  列表(2)", "  新页面1(4)", "详情(3)"}));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("pages/page4.xml"))));
}

TEST_F(PopupsTest, PagePropertiesFromTheTreeOpenThePageFirst)
{
    QStringList shown;
    // Starts at -1, a count no list can have, so a dialog that never came cannot pass for one
    // shown without tabs.
    int tabsWhenShown = -1;
    // The callback runs while the dialog is up and answers it with Accepted. Counting the tabs
    // inside it proves the order: the page was already open when the dialog appeared, which a
    // check afterwards could not tell.
    platform::ui::queueModal([&](QDialog* d) {
        shown << QString::fromLatin1(d->metaObject()->className());
        tabsWhenShown = static_cast<int>(w->tabPageIds.size());
        return int(QDialog::Accepted);
    });
    select(3);
    item("NPopTreePagePropert")->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("TFormPageProperty")});
    EXPECT_EQ(tabsWhenShown, 1);
    EXPECT_EQ(w->tabPageIds, QStringList{QStringLiteral("3")});
}

TEST_F(PopupsTest, PagePropertiesFromTheTreeWithoutAPageShowNoDialog)
{
    bool shown = false;
    platform::ui::queueModal([&](QDialog*) {
        shown = true;
        return int(QDialog::Accepted);
    });
    // No page is current, so the command has nothing to open and must stop before the dialog.
    w->TreeView->setCurrentItem(nullptr);
    item("NPopTreePagePropert")->trigger();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(w->tabPageIds.isEmpty());
    // The queued answer was not used. Left in place, it would answer a dialog of a later test and
    // write to shown, which is gone by then.
    platform::ui::clearQueue();
}

TEST_F(PopupsTest, PictureOwnSizeActsOnASingleSelectionOnly)
{
    open(1);
    // The tab starts as saved, so a change to the page shows as its state going to false.
    w->markAllSaved();
    const struct {
        QStringList selection;
        const char* saved;
    } cases[] = {
        {{}, "true"},
        {{QStringLiteral("page1_jImages1"), QStringLiteral("page1_jImages2")}, "true"},
        {{QStringLiteral("page1_jImages1")}, "false"},
    };
    // The single selection comes last on purpose of order: it makes the tab unsaved, and the state
    // is not reset between the cases. An empty selection or two pictures must leave it at true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection.join(QLatin1Char(',')).toStdString());
        w->selectedNames = c.selection;
        w->imageOwnSize();
        EXPECT_EQ(w->tabSaved.value(0), QLatin1String(c.saved));
    }
}

TEST_F(PopupsTest, CanvasPopupRemembersWhereItOpened)
{
    // Set to a value that differs from a normal cursor position, so a point left from earlier
    // cannot pass for the new one.
    w->pagePopupPoint = QPoint(-1, -1);
    w->openPopupMenuPageEdit(QStringLiteral("jFormRoot"));
    // The remembered point is the cursor's screen position, not one relative to the page, and it
    // must be taken when the popup opens.
    EXPECT_EQ(w->pagePopupPoint, QCursor::pos());
    EXPECT_TRUE(w->PopupMenuPageEdit->isVisible());
    w->PopupMenuPageEdit->close();
}

} // namespace
