/*
 * Drives the main window through its menu items and tool buttons and checks the captions, the
 * project state and the dialogs that follow. Dialogs and questions are not answered by hand: a
 * test queues its answers beforehand, triggers the command, and then reads from the platform's
 * records what was shown. Records and queued answers carry over from one step to the next, so
 * tests that run several cases clear them in between. Project files, the log and opened documents
 * are checked where a command should leave a trace there.
 */
#include "cloud/UnitCloudSync.h"
#include "mainwindow/tabs_fixture.h"
#include "platform/shell.h"
#include "platform/zip.h"
#include "settings/NewPage.h"
#include "settings/UnitNewProject.h"
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The designer with its menus and tool bar built before any project is opened, as
// the window's creation does it.
class MenuTest : public TabsTest {
protected:
    void SetUp() override
    {
        // Goes straight to ProjectTest's set-up and passes over the one of TabsTest, so the window
        // is created with no project open. Tests that need one call openTabs.
        ProjectTest::SetUp();
        showAsCreated();
        // What was recorded while the window was being shown is dropped, so a test finds only its
        // own records.
        platform::ui::clearRecords();
        platform::shell::clearOpened();
    }
    QAction* item(const char* name) { return w->menuItem(QLatin1String(name)); }
    void openTabs()
    {
        openFixture(QStringLiteral("tabs"));
        // A failed ASSERT ends only this helper; the test itself would go on.
        ASSERT_TRUE(w->projectOpen);
    }
    // Opens a page the way the page loader leaves it: page commands enabled.
    void openPage(int id)
    {
        open(id);
        w->enablePageCommands();
    }
    QStringList modals() const
    {
        // The order of the records is kept, so a test can also check which dialog came first.
        QStringList out;
        for (const auto& r : platform::ui::records())
            if (r.kind == QLatin1String("modal"))
                out << r.text;
        return out;
    }
    // "text|text|-|submenu[text,text]" for a menu.
    static QString layoutOf(QMenu* menu, const QString& separator = QStringLiteral("|"))
    {
        QStringList parts;
        // A submenu is written by the same function with a comma as separator, so its items stay
        // apart from the "|" of the outer menu: 导出[导出页面,导出模板,导出项目].
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                parts << QStringLiteral("-");
            else if (a->menu())
                parts << a->text() + QLatin1Char('[') + layoutOf(a->menu(), QStringLiteral(",")) + QLatin1Char(']');
            else
                parts << a->text();
        }
        return parts.join(separator);
    }
};

TEST_F(MenuTest, MenuBarShowsRuntimeCaptionsWithoutAcceleratorMarkers)
{
    QStringList titles;
    for (QAction* a : w->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles.join(QLatin1Char(' ')), QStringLiteral("文件 编辑 查看 页面 组件 同步 工具 帮助 登录"));

    // Each layout is compared as one string, so an item that is added, moved or renamed, or a
    // separator that is lost, fails the test.
    const struct {
        const char* menu;
        const char* layout;
    } menus[] = {
        {"NFile", "新建项目|打开项目|关闭项目|项目另存为|项目管理|-|保存|全部保存|另存为模板|保存为组合组件|-|关闭页面|"
                  "关闭全部页面|-|导入[导入页面,导入模板,导入项目,导入3.x项目]|导出[导出页面,导出模板,导出项目]|-|退出"},
        {"NEdit", "撤销|重复|-|剪切组件|复制组件|粘贴组件|删除组件|-|全选"},
        {"NView", "组件列表|页面树|组件工具|工具栏|-|整页"},
        {"NOption", "增加页面|插入页面|增加子页面|删除页面|-|代码|批注|需求文档|页面属性"},
        {"N10", "同步|下载|删除本地重新下载|-|解锁"},
        {"NTools", "生成本页面|生成全部页面|生成部分页面|打开索引页面|-|项目属性|多人协作|-|本地模板管理|组合组件管理|样式管理|-|"
                   "修改密码|-|选项"},
        {"NHelp", "帮助|示例|注册|检查更新|关于"},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        auto* menu = w->findChild<QMenu*>(QLatin1String(m.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(layoutOf(menu), QString::fromUtf8(m.layout));
        EXPECT_FALSE(layoutOf(menu).contains(QLatin1Char('&')));
    }

    // The empty key of NSaveAll makes an empty QKeySequence, which states that this command has no
    // shortcut.
    const struct {
        const char* name;
        const char* key;
    } keys[] = {{"NSave", "Ctrl+S"},        {"NAllPageView", "F8"}, {"NCreatePage", "F9"}, {"NCreateAllPage", "F10"},
                {"NCreatePageMore", "F11"}, {"NHelpMain", "F1"},    {"NSaveAll", ""}};
    for (const auto& k : keys)
        EXPECT_EQ(item(k.name)->shortcut(), QKeySequence(QLatin1String(k.key))) << k.name;

    // Never shown: the style manager and the examples.
    EXPECT_FALSE(item("NStyleManage")->isVisible());
    EXPECT_FALSE(item("N7")->isVisible());
    EXPECT_TRUE(item("NAbout")->isVisible());
}

TEST_F(MenuTest, ToolBarHoldsTheGroupsInOrderWithTheirHints)
{
    QStringList order;
    QWidget* strip = w->CoolBar->findChild<QWidget*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(strip, nullptr);
    QLayout* row = strip->layout();
    // Walks the layout instead of the child widgets, as only the layout holds the order and the
    // gaps. A spacer 8 wide is written as "|", and other spacers are passed over.
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* it = row->itemAt(i);
        // SpeedButtonSave becomes "Save", while ComboBoxScreenSize has no such part in its name
        // and stays whole.
        if (it->widget())
            order << it->widget()->objectName().remove(QStringLiteral("SpeedButton"));
        else if (it->spacerItem() && it->spacerItem()->sizeHint().width() == 8)
            order << QStringLiteral("|");
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("NewPage InsertNewPage NewChildPage | CloudSync Download | Save | SaveAll | CloseAll | "
                             "Undo Redo Cut Copy Paste | Delete | RefreshPage | LeftAlign RightAlign UpAlign "
                             "BottomAlign HeightAlign WidthAlign AverageAlignH AverageAlignV | Move SelectParent "
                             "SelectChild TabOrder | PageScript Comment Note PagePropert | CreateHtml CreateAllHtml "
                             "CreateHtmlMore OpenBrowse | ComponentList TreeviewPage Component PageExpandAll Example "
                             "ComboBoxScreenSize"));

    const struct {
        const char* name;
        const char* hint;
        bool shown;
    } buttons[] = {
        {"SpeedButtonComponent", "组件面板", true}, // same text id as the View item "组件工具"
        {"SpeedButtonCloudSync", "同步", true},
        {"SpeedButtonUpAlign", "上对齐", true},
        {"SpeedButtonTabOrder", "tab顺序", true},
        {"SpeedButtonMove", "移动", false},
        {"SpeedButtonExample", "示例", false},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        QToolButton* button = w->toolButton(QLatin1String(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        // Hidden buttons are still there and keep their place in the order checked above; only
        // their visibility differs.
        EXPECT_EQ(button->isVisible(), b.shown);
        EXPECT_EQ(button->size(), QSize(23, 21));
    }
    EXPECT_EQ(item("NComponentControl")->text(), QStringLiteral("组件工具"));
    // The page-mark buttons of the canvas are the tool bar's own.
    EXPECT_EQ(w->SpeedButtonComment, w->toolButton(QStringLiteral("SpeedButtonComment")));
}

TEST_F(MenuTest, SaveFromMenuAndToolBarWritesThePageAndMarksItSaved)
{
    openTabs();
    // Counts up for each pass, 701 for the menu and 702 for the button, so the second pass cannot
    // succeed on the value that the first one stored.
    int width = 700;
    for (const bool fromButton : {false, true}) {
        SCOPED_TRACE(fromButton ? "tool button" : "menu");
        openPage(1);
        change(QString::number(++width));
        // The file must not hold the new width yet, or the check after saving would prove nothing.
        ASSERT_NE(widthInFile(1), QString::number(width));
        if (fromButton)
            w->toolButton(QStringLiteral("SpeedButtonSave"))->click();
        else
            item("NSave")->trigger();
        EXPECT_EQ(widthInFile(1), QString::number(width));
        EXPECT_EQ(w->tabSaved[w->currentTab], QStringLiteral("true"));
    }
    // Without an open page the command has nothing to save and fails nowhere.
    closeTabs();
    w->saveCurrentPage();
    EXPECT_FALSE(log().contains(QStringLiteral("error: 69")));
}

TEST_F(MenuTest, SaveAllChecksThePageOnlyWhenOneTabIsOpen)
{
    openTabs();
    // Two components with the same id: the page check reports them.
    const auto duplicateIds = [this] {
        platform::XmlNode componet = w->pageDocument().documentElement().child(QStringLiteral("componet"));
        for (int i = 0; i < 2; ++i)
            componet.addChild(QStringLiteral("item")).addChild(QStringLiteral("htmlId")).setText(QStringLiteral("dup"));
    };
    // This is the only open tab, so saving all runs the page check and gives exactly one message.
    openPage(1);
    duplicateIds();
    item("NSaveAll")->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("页面Id有重复：")));

    // Page 3 becomes a second tab with the same kind of duplicate, and now no message may come.
    openPage(3);
    duplicateIds();
    // The message of the first half would otherwise be counted in the second.
    platform::ui::clearRecords();
    w->toolButton(QStringLiteral("SpeedButtonSaveAll"))->click();
    EXPECT_EQ(messages(), QStringList());
    // Both tabs end up saved, page 1 included, although its duplicate ids were reported before.
    EXPECT_EQ(w->tabSaved, (QStringList{QStringLiteral("true"), QStringLiteral("true")}));
}

TEST_F(MenuTest, ProjectCommandsCloseTheOpenProjectOnlyWhereTheyShould)
{
    // `closes` tells whether the project is shut by the command. The dialogs below are all
    // rejected, so a project that closes does so without anything being chosen.
    const struct {
        const char* item;
        bool closes;
        const char* dialog; // shown modally
    } cases[] = {
        {"NOpenProject", false, "TFormOpenProject"},
        {"NProjectManage", true, "TFormOpenProject"},
        {"NRegist", true, "TFormRegister"},
        {"NProjectSaveas", false, "TFormProjectSavaAs"},
        {"NImportProject", true, "TFormImportProject"},
        {"NImportProject3x", true, "TFormImportProject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A case that closes the project leaves none for the next one, so it is opened again when
        // needed.
        if (!w->projectOpen)
            openTabs();
        platform::ui::clearRecords();
        // Read from inside the dialog, this shows that the project is closed before the dialog
        // appears and not after it returns. For NRegist it has to be false, for NOpenProject true.
        bool openWhileShown = false;
        if (*c.dialog)
            platform::ui::queueModal([&](QDialog*) {
                openWhileShown = w->projectOpen;
                return int(QDialog::Rejected);
            });
        item(c.item)->trigger();
        EXPECT_EQ(w->projectOpen, !c.closes);
        EXPECT_EQ(modals(), *c.dialog ? QStringList{QLatin1String(c.dialog)} : QStringList());
        if (*c.dialog) {
            EXPECT_EQ(openWhileShown, !c.closes);
        }
        // Nothing was made locally, so nothing is offered for syncing.
        EXPECT_EQ(confirms(), QStringList());
    }
    // Left over from the loop: NProjectManage came after NOpenProject and no later case changed
    // the mode. Opening a project once more has to empty it.
    EXPECT_EQ(w->openProjectMode, QStringLiteral("projectMnager"));
    EXPECT_EQ(w->registerMode, QStringLiteral("cancel"));
    item("NOpenProject")->trigger();
    EXPECT_EQ(w->openProjectMode, QString());
}

TEST_F(MenuTest, NewProjectGetsItsFirstPageAtOnce)
{
    // The answers are queued in the order in which the dialogs appear, first the project and then
    // its page. If the order changed, the cast would give null and the dialog would be rejected.
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormNewProject*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->EditProjectFile->setText(QStringLiteral("新项目"));
        // Calls the OK handler itself, since returning Accepted only ends the dialog and would not
        // run the handler's work.
        dialog->ButtonOkClick();
        return int(QDialog::Accepted);
    });
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormNewPage*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->EditPageWidth->setText(QStringLiteral("1024"));
        dialog->EditPageHeight->setText(QStringLiteral("768"));
        dialog->ButtonOkClick();
        return int(QDialog::Accepted);
    });
    item("NNewproject")->trigger();
    ASSERT_TRUE(w->projectOpen);
    EXPECT_EQ(w->projectName, QStringLiteral("新项目"));
    EXPECT_EQ(modals(), (QStringList{QStringLiteral("TFormNewProject"), QStringLiteral("TFormNewPage")}));
    // The fixture's folder is moved to the new project before its entries are counted.
    dir = w->projectDir;
    EXPECT_EQ(entries().size(), 1);

    // A cancelled dialog made no project: no page dialog follows, and the project
    // that was open is closed all the same.
    platform::ui::clearRecords();
    closeTabs();
    item("NNewproject")->trigger();
    EXPECT_FALSE(w->projectOpen);
    EXPECT_EQ(modals(), QStringList{QStringLiteral("TFormNewProject")});
}

// Without the mend the question came while nobody was logged in, and Yes left an
// empty sync window over the canvas.
TEST_F(MenuTest, SyncIsOfferedOnlyForANewLocalProjectWhenLoggedIn)
{
    // Only the two rows that are both created and logged in may ask, and only the one answered Yes
    // goes on to sync.
    const struct {
        bool created;
        bool loggedIn;
        platform::ui::Answer answer;
        bool asked;
        const char* syncMode;
    } cases[] = {
        {false, true, platform::ui::Answer::Yes, false, ""},
        {true, true, platform::ui::Answer::No, true, ""},
        {true, true, platform::ui::Answer::Yes, true, "sync"},
        {true, false, platform::ui::Answer::Yes, false, ""},
    };
    for (const auto& c : cases) {
        platform::ui::clearRecords();
        // An answer that was not asked for stays queued. The first case leaves its Yes behind, and
        // without this the second case would take it instead of its No.
        platform::ui::clearQueue();
        FormCloudSync->syncMode.clear();
        w->loginUser = c.loggedIn ? QStringLiteral("someone") : QString();
        w->loginToken = c.loggedIn ? QStringLiteral("token") : QString();
        w->localProjectCreated = c.created;
        platform::ui::queueAnswer(c.answer);
        w->offerSyncOfNewProject();
        EXPECT_EQ(confirms(), c.asked ? QStringList{QStringLiteral("操作完成，是否同步到服务器！")} : QStringList());
        // The run starts and, the project having no cloud id, refuses at once.
        bool refused = false;
        for (const auto& r : platform::ui::records())
            refused = refused || r.text == QStringLiteral("项目编号无效，无法同步！");
        // The refusal is the sign that a run was started, so it has to appear exactly where
        // syncMode is not empty, which is the third row.
        EXPECT_EQ(refused, *c.syncMode != 0);
        // Checked in each case, including the refused run: no sync window may be left on screen.
        EXPECT_FALSE(FormCloudSync->isVisible());
    }
    w->loginUser.clear();
    w->loginToken.clear();
}

TEST_F(MenuTest, LoginCommandAsksBeforeLoggingOut)
{
    const struct {
        const char* offline;
        platform::ui::Answer answer;
        bool asked;
        const char* offlineAfter;
        const char* caption;
    } cases[] = {
        {"1", platform::ui::Answer::Yes, false, "1", "登录"},    // not logged in: the login dialog
        {"0", platform::ui::Answer::No, true, "0", "注销alice"}, // No changes nothing
        {"0", platform::ui::Answer::Yes, true, "1", "登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline);
        platform::ui::clearRecords();
        // The first row asks nothing and leaves its Yes in the queue, where the second row would
        // take it instead of No.
        platform::ui::clearQueue();
        w->offline = QLatin1String(c.offline);
        // The token is set in every row, also in the offline one, so it is the offline flag that
        // decides whether the question comes.
        w->loginToken = QStringLiteral("token");
        // The caption is set by hand to match the flag, which gives the No row something to keep:
        // it must still read 注销alice afterwards.
        w->NLogin->setText(w->offline == QLatin1String("0") ? QStringLiteral("注销alice") : QStringLiteral("登录"));
        platform::ui::queueAnswer(c.answer);
        w->NLogin->trigger();
        EXPECT_EQ(confirms(), c.asked ? QStringList{QStringLiteral("确定要退出登录吗？")} : QStringList());
        EXPECT_EQ(w->offline, QLatin1String(c.offlineAfter));
        EXPECT_EQ(w->NLogin->text(), QString::fromUtf8(c.caption));
        // The login dialog follows unless the user kept the login.
        EXPECT_EQ(modals().size(), c.answer == platform::ui::Answer::No ? 0 : 1);
    }
}

TEST_F(MenuTest, TemplatePackageIsUnpackedIntoAScratchFolderThatIsRemovedAfterwards)
{
    // Each running designer unpacks into a folder of its own.
    const QString scratch = nativeDir() + QStringLiteral("temp/component") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(scratch);
    // Stands for the remains of an earlier import. It must survive a cancelled import and be gone
    // after a real one.
    testsupport::writeBytes(scratch + QStringLiteral("/left.txt"), "from an earlier import");
    const QString source = nativeDir() + QStringLiteral("pkg");
    QDir().mkpath(source);
    testsupport::writeBytes(source + QStringLiteral("/model.xml"), "<model/>");
    const QString package = nativeDir() + QStringLiteral("a.mdl");
    // Packs the folder with the one-file model into a.mdl, so the import below has a real archive
    // to unpack.
    platform::zip::writeFolder(package, source, QStringLiteral("Jquery"));

    platform::ui::queueText(QString()); // cancelled: nothing is touched
    item("NImportModel")->trigger();
    EXPECT_TRUE(QFileInfo::exists(scratch + QStringLiteral("/left.txt")));

    platform::ui::queueText(package);
    item("NImportModel")->trigger();
    // The whole folder has to be gone, both the newly unpacked files and the old left.txt.
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_FALSE(log().contains(QStringLiteral("error: 66")));
}

TEST_F(MenuTest, HelpAndExamplesOpenTheirFilesInTheProgramFolder)
{
    item("NHelpMain")->trigger();
    // Called directly, as the menu item for the examples is hidden.
    w->openExamples();
    // The list holds the opened files in order, and SetUp emptied it, so a third file or a swapped
    // order would fail here.
    EXPECT_EQ(platform::shell::opened(),
              (QStringList{nativeDir() + QStringLiteral("help/help.html"),
                           nativeDir() + QStringLiteral("example/exampleIndex.html")}));
}

} // namespace
