/*
 * Checks what creating, opening and closing a project, and numbering its pages, leave in the
 * window, on disk, in the recorded messages and in the log. A test usually gets its project from
 * newProject or openFixture, runs a window command and compares the result with whole files, tree
 * lines or message lists. The failure cases also compare main.xml byte for byte, since a load or
 * command that fails must not alter the user's file. Loops over cases share one window, so they
 * clear the records or close the project between passes.
 */
#include "mainwindow/projects_fixture.h"
#include "platform/ini.h"

namespace {

using ProjectFileTest = ProjectTest;

using projectfiles::kNewJquery;

// Follows one new project through the places it is written to: its own folder with main.xml,
// process.xml, pages and files, the project list in info.xml, and the window.
TEST_F(ProjectFileTest, NewProjectWritesTheProjectFileJournalAndFolders)
{
    newProject();
    // The projects folder is empty at the start, so the first free number is 1. The folder keeps
    // its closing backslash because file names are appended to it directly.
    EXPECT_EQ(dir, w->cachePath + QStringLiteral("project1\\"));
    const QString text = QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("main.xml"))));
    EXPECT_EQ(text, QString::fromUtf8(kNewJquery)) << testsupport::lineDiff(QString::fromUtf8(kNewJquery), text).toStdString();
    EXPECT_EQ(QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("process.xml")))),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<process>\r\n\t<updateProjectName></updateProjectName>"
                             "\r\n\t<delete></delete>\r\n\t<new></new>\r\n</process>\r\n"));
    EXPECT_TRUE(QDir(native(QStringLiteral("pages"))).exists());
    EXPECT_TRUE(QDir(native(QStringLiteral("files"))).exists());

    // The project list lives in the program folder, not in the project. The user is the login name
    // that SetUp put into the window.
    platform::XmlDocument info;
    info.loadFromFile(appPath() + QStringLiteral("info.xml"));
    const auto projects = info.documentElement().findChild(QStringLiteral("projects")).children();
    // Stops the test here if the count is wrong, because the lines below index the first entry.
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects[0].findChild(QStringLiteral("id")).text(), QString());
    EXPECT_EQ(projects[0].findChild(QStringLiteral("name")).text(), QStringLiteral("演示"));
    EXPECT_EQ(projects[0].findChild(QStringLiteral("user")).text(), QStringLiteral("alice"));

    // A fresh project is open with no page and an empty, visible tree.
    EXPECT_TRUE(w->projectOpen);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tarvik 演示"));
    // A widget in a window that was not shown is not visible, yet it is not hidden either. The
    // second half accepts that state and still fails if the tree was hidden explicitly.
    EXPECT_TRUE(w->TreeView->isVisible() || !w->TreeView->isHidden());
    EXPECT_EQ(w->TreeView->topLevelItemCount(), 0);
}

TEST_F(ProjectFileTest, FrameworkChoiceSetsFrameVersionAndPageDefaults)
{
    // What is picked and what is stored can differ: "Ext5.0" and "Ext4.2" are both stored as frame
    // "Ext4.1" and are told apart by the version alone. The font size is checked in the window
    // after loading, not in the file text.
    struct Case {
        const char* choice;
        const char* frame;
        const char* version;
        const char* terminal;
        const char* sizeType;
        const char* width;
        const char* height;
        const char* fontSize;
    };
    const Case cases[] = {
        {"Ext5.0", "Ext4.1", "5.0", "PC", "1024*768", "1024", "768", "12"},
        {"Ext4.2", "Ext4.1", "4.2", "PC", "1024*768", "1024", "768", "12"},
        {"Mobile_Html5_MUI", "Mobile_Html5_MUI", "", "Phone", "375*667", "375", "667", "17"},
        {"Bootstrap", "Bootstrap", "", "PC", "1024*768", "1024", "768", "14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        platform::XmlDocument doc;
        // The text is checked in memory first, without any folder; the second half of the loop
        // then creates and loads a real project with the same choice.
        doc.loadFromText(TFormNewProject::projectFileText(QStringLiteral("p"), QString::fromUtf8(c.choice), QString()));
        const platform::XmlNode root = doc.documentElement();
        const auto value = [&](const char* e) { return root.findChild(QString::fromLatin1(e)).text(); };
        EXPECT_EQ(value("frame"), QString::fromUtf8(c.frame));
        EXPECT_EQ(value("frameVersion"), QString::fromUtf8(c.version));
        EXPECT_EQ(value("defaultTerminal"), QString::fromUtf8(c.terminal));
        EXPECT_EQ(value("defaultSizeType"), QString::fromUtf8(c.sizeType));
        EXPECT_EQ(value("defaultPageWidth"), QString::fromUtf8(c.width));
        EXPECT_EQ(value("defaultPageHeight"), QString::fromUtf8(c.height));
        EXPECT_EQ(value("crossScreen"), QString());
        // The same number of elements as in kNewJquery, treeView included, so an element added or
        // lost for one framework is noticed.
        EXPECT_EQ(root.childCount(), 25);

        newProject(QString::fromUtf8(c.choice));
        EXPECT_EQ(w->projectFrame, QString::fromUtf8(c.frame));
        EXPECT_EQ(w->frameVersion, QString::fromUtf8(c.version));
        EXPECT_EQ(w->defaultFontSize, QString::fromUtf8(c.fontSize));
        // The window is shared by the passes, so the project is closed before the next choice
        // opens another one.
        w->closeProject();
    }
}

// With project1 and project3 present the gap is filled: the result is project2, not project4.
TEST_F(ProjectFileTest, FolderNameTakesTheFirstFreeNumber)
{
    QDir(m_dir->path() + QStringLiteral("/projects")).mkpath(QStringLiteral("project1"));
    QDir(m_dir->path() + QStringLiteral("/projects")).mkpath(QStringLiteral("project3"));
    EXPECT_EQ(TFormNewProject::newProjectFolderName(), QStringLiteral("project2"));
}

TEST_F(ProjectFileTest, NewProjectDialogChecksTheName)
{
    // A name of blanks counts as empty, and a forbidden character is named at the end of the
    // message. The second case is a, one backslash, b.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"   ", "请输入项目名称！"},
        {"a\\b", "项目名称中不允许包含字符：\\"},
        {"a?b", "项目名称中不允许包含字符：?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this the message of the case before would still be in the list, which is
        // compared as a whole.
        platform::ui::clearRecords();
        TFormNewProject dialog(w);
        dialog.EditProjectFile->setText(QString::fromUtf8(c.typed));
        dialog.ButtonOkClick();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(w->projectCreated);
        // A refused name must be caught before anything is written, so not even the folder may
        // exist.
        EXPECT_FALSE(QDir(m_dir->path() + QStringLiteral("/projects/project1")).exists());
    }

    // The accepted case: blanks around the name are cut off, so "  空格  " is stored as "空格", and
    // the picked label decides the framework.
    TFormNewProject dialog(w);
    dialog.EditProjectFile->setText(QStringLiteral("  空格  "));
    dialog.pickFramework(QStringLiteral("LabelBootstrap2"));
    dialog.ButtonOkClick();
    EXPECT_TRUE(w->projectCreated);
    EXPECT_EQ(w->projectName, QStringLiteral("空格"));
    EXPECT_EQ(w->projectFrame, QStringLiteral("Bootstrap"));

    // A second local project of the same name is refused.
    w->closeProject();
    platform::ui::clearRecords();
    // The first project is closed by now and its name is gone from the window, so the duplicate
    // has to be found among the projects on record.
    TFormNewProject again(w);
    again.EditProjectFile->setText(QStringLiteral("空格"));
    again.ButtonOkClick();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("项目名称重复！")});
}

// The file of this fixture lacks some settings. Loading must fill the gaps in the window and in
// main.xml alike, and must leave values that are already there alone.
TEST_F(ProjectFileTest, LoadFillsTheProjectFieldsAndWritesMissingDefaults)
{
    openFixture(QStringLiteral("bare"));
    ASSERT_TRUE(w->projectOpen);
    // The project has no name, so the title ends with the blank that separates the name from the
    // program.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tarvik "));
    EXPECT_EQ(w->projectFrame, QStringLiteral("Bootstrap"));
    EXPECT_EQ(w->projectOwner, QStringLiteral("1"));
    EXPECT_EQ(w->configCssName, QStringLiteral("config.css"));
    EXPECT_EQ(w->productCssName, QStringLiteral("mine.css")); // not empty: kept
    EXPECT_EQ(w->indexFileName, QStringLiteral("index_AllHtmlFile"));
    // Read from disk again, because the defaults must be saved and not just held in the window.
    // The empty name has no default and stays empty.
    const QString text = QString::fromUtf8(testsupport::readBytes(native(QStringLiteral("main.xml"))));
    EXPECT_TRUE(text.contains(QStringLiteral("<TarvikCss>mine.css</TarvikCss>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<configCss>config.css</configCss>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<name></name>")));
    EXPECT_EQ(treeLines(), (QStringList{QStringLiteral("首页(1)"), QStringLiteral("  子页(2)")}));
    EXPECT_TRUE(messages().isEmpty());
}

// The projects folder itself holds no main.xml, so loading must report that and stop before any
// project field is set.
TEST_F(ProjectFileTest, MissingProjectFileChangesNothing)
{
    const QString empty = platform::fs::designer(m_dir->path() + QStringLiteral("/projects/"));
    w->loadProject(empty, QStringLiteral("main.xml"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("项目文件不存在！")});
    EXPECT_FALSE(w->projectOpen);
    EXPECT_TRUE(w->projectDir.isEmpty());
}

// Without the check a broken file left a half-open project whose next save wrote an
// empty project over the user's file.
TEST_F(ProjectFileTest, MalformedProjectFileIsReportedAndLeftUntouched)
{
    // Two ways to fail: a file that cannot be read as a project file, and one whose framework is
    // not accepted. Both must end in the same state and differ just in how the message starts.
    const struct {
        const char* fixture;
        const char* messageStart;
    } cases[] = {
        {"malformed", "项目文件无法读取："},
        {"badframe", "项目的框架不正确："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        platform::ui::clearRecords();
        const QString folder = copyFixture(QStringLiteral("projects/") + QString::fromUtf8(c.fixture));
        // Kept as raw bytes, so that even a rewrite with the same content but other line ends or
        // encoding would be noticed.
        const QByteArray before = testsupport::readBytes(folder + QStringLiteral("main.xml"));
        // Set to "0" beforehand so that the "1" read back below can only come from the failed
        // load.
        platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QStringLiteral("openProject"), QStringLiteral("0"));

        w->loadProject(platform::fs::designer(folder), QStringLiteral("main.xml"));
        EXPECT_FALSE(w->projectOpen);
        EXPECT_TRUE(w->projectDir.isEmpty());
        // The message is indexed on the next line, so a wrong count has to end the test here.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.messageStart))) << messages()[0].toStdString();
        EXPECT_EQ(testsupport::readBytes(folder + QStringLiteral("main.xml")), before);
        EXPECT_EQ(platform::TIniFile(w->configFile).ReadString(QStringLiteral("System"), QStringLiteral("openProject"), QString()),
                  QStringLiteral("1"));
        EXPECT_TRUE(log().contains(QStringLiteral("error: 82")));
        // Nothing can be created in a project that did not open.
        EXPECT_EQ(w->nextPageId(), 0);
        EXPECT_EQ(testsupport::readBytes(folder + QStringLiteral("main.xml")), before);
    }
}

// Four entries, three of them faulty in different ways. The one with the id "x" is left out of the
// tree, as it has no number to be addressed by; the other three are shown, and one message lists
// the three problems together.
TEST_F(ProjectFileTest, PagesThatCannotBeOpenedAreReportedAndTheRestOpens)
{
    openFixture(QStringLiteral("damaged"));
    ASSERT_TRUE(w->projectOpen);
    // Pages with usable entries are in the tree, the missing file's page too, so it can be deleted.
    EXPECT_EQ(treeLines(), (QStringList{QStringLiteral("好(1)"), QStringLiteral("缺文件(2)"), QStringLiteral("坏名(3)")}));
    ASSERT_EQ(messages().size(), 1);
    const QString report = messages()[0];
    EXPECT_TRUE(report.contains(QStringLiteral("页面文件不存在：缺文件 (page2.xml)")));
    EXPECT_TRUE(report.contains(QStringLiteral("页面文件名不正确：坏名 (../outside.xml)")));
    EXPECT_TRUE(report.contains(QStringLiteral("页面编号不正确：无号 (x)")));
    EXPECT_TRUE(QFileInfo::exists(native(QStringLiteral("pages/page1.xml"))));
    // The entry names "../outside.xml", which would lead out of the pages folder, so the lookup
    // gives an empty name instead.
    EXPECT_EQ(w->pageFileOf(3), QString()); // never used in a path
    EXPECT_EQ(w->pageFileOf(1), QStringLiteral("page1.xml"));
}

// A page and a pending copy are set up first, so that the tree and the clipboard mode have
// something to lose when the project closes.
TEST_F(ProjectFileTest, CloseEmptiesTheProjectState)
{
    newProject();
    newPageThrough(&TFormMain::openAddPage);
    w->copyPage();
    ASSERT_EQ(w->pageClipMode, QStringLiteral("copy"));
    w->closeProject();
    EXPECT_FALSE(w->projectOpen);
    EXPECT_TRUE(w->projectDir.isEmpty());
    EXPECT_TRUE(w->projectFileName.isEmpty());
    EXPECT_TRUE(w->projectName.isEmpty());
    EXPECT_TRUE(w->projectFrame.isEmpty());
    EXPECT_TRUE(w->pageClipMode.isEmpty());
    // The title goes back to the caption the window has without a project, not to one with an
    // empty project name.
    EXPECT_EQ(w->windowTitle(), w->idleCaption);
    EXPECT_EQ(w->TreeView->topLevelItemCount(), 0);
    EXPECT_TRUE(w->TreeView->isHidden());
    EXPECT_TRUE(w->tabPageIds.isEmpty());
    // Closing twice is harmless.
    w->closeProject();
    EXPECT_FALSE(w->projectOpen);
}

TEST_F(ProjectFileTest, PageIdsCountOnAndNeverReuseAPage)
{
    newProject();
    EXPECT_EQ(w->nextPageId(), 1);
    EXPECT_EQ(w->nextPageId(), 2);
    EXPECT_TRUE(mainXml().contains(QStringLiteral("<treeView maxid=\"2\">")));

    // A page file or entry already holding the next id is skipped rather than overwritten.
    testsupport::writeBytes(native(QStringLiteral("pages/page3.xml")), "<page/>");
    // The counter stands at 2, so 3 would be next, but page3.xml is on disk and the number goes on
    // to 4.
    EXPECT_EQ(w->nextPageId(), 4);
}

// Without the check a counter that is no number gave id 0 and a page "page0.xml".
TEST_F(ProjectFileTest, NoPageIsCreatedWithoutAnId)
{
    // The counter in this fixture is not a number, so nextPageId cannot count on from it.
    openFixture(QStringLiteral("badcounter"));
    ASSERT_TRUE(w->projectOpen);
    const QByteArray before = testsupport::readBytes(native(QStringLiteral("main.xml")));
    // Messages from loading the fixture are dropped, so those checked below come from the attempt
    // to add a page.
    platform::ui::clearRecords();
    // The dialog is filled in with an ordinary size and confirmed, so the missing id is what stops
    // the page. File, folder and tree must then all be as before.
    newPageThrough(&TFormMain::openAddPage);
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), before);
    EXPECT_EQ(pageFiles(), QStringList{QStringLiteral("page1.xml")});
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("首页(1)")});
    EXPECT_TRUE(messages().contains(QStringLiteral("无法取得新的页面编号，页面没有创建！")));
    EXPECT_TRUE(log().contains(QStringLiteral("error: 204")));
}

} // namespace
