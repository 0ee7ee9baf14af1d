/*
 * Runs the installer's pages without a user: tests write a package and sometimes an install.ini
 * into a temporary installer folder, make the first page on it, fill in the two folder fields and
 * call startInstall(). They then inspect what came of it, namely files, registry values, desktop
 * entries, recorded messages, opened addresses and whether the program ended. Those last outcomes
 * live in global state shared by the whole process, which is why the fixture resets it before a
 * test and some loops reset it again for each case. Other tests call the desktop entry and report
 * address functions directly.
 */
#include "support/designer.h"
#include "support/harness.h"
#include "support/loopback.h"
#include "installer/installer.h"
#include "mainwindow/main.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <zip.h>

using FirstPage = installer::TFormMain;
namespace setup = installer::setup;
namespace ui = platform::ui;

namespace {

// A home folder of its own, so the default folders and the desktop entries land in
// the test's temporary folder.
class InstallerTest : public ProgramFolderTest {
protected:
    // The base fixture comes first, as nativeDir() is used right after it. The old HOME and
    // XDG_DATA_HOME are saved before they are overwritten, and both are replaced because a data
    // folder set in the real environment would otherwise send the menu entries outside the test's
    // home.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_oldHome = qgetenv("HOME");
        m_oldData = qgetenv("XDG_DATA_HOME");
        home = nativeDir() + QStringLiteral("home/");
        QDir().mkpath(home);
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral(".local/share")));
        installerDir = nativeDir() + QStringLiteral("installer/");
        QDir().mkpath(installerDir + QStringLiteral("packages"));
        // These records outlive a test, so a message or an ended program from the test before
        // would otherwise be counted in this one.
        installer::resetProgramState();
        ui::clearQueue();
        ui::clearRecords();
        platform::shell::clearOpened();
    }
    // Pages that a test leaves open, or that a failed ASSERT skipped deleting, are removed here
    // while the temporary folder still exists. The match goes by the class name in Qt's
    // meta-object and includes derived classes. The environment is put back before the base
    // fixture finishes.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("installer::TBorderlessPage"))
                delete w;
        qputenv("HOME", m_oldHome);
        // qgetenv gives an empty array both for an unset variable and for an empty one, so an
        // empty saved value is restored by unsetting the variable.
        if (m_oldData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldData);
        ProgramFolderTest::TearDown();
    }

    // The package: a program folder with the shipped data and stand-in programs.
    void makePackage()
    {
        const QString source = nativeDir() + QStringLiteral("packagesource/");
        testsupport::makeProgramFolder(source);
        // The short texts are markers: a test tells from the content alone whether a file came
        // from the package or was there before.
        testsupport::writeBytes(source + QStringLiteral("tarvik"), "designer");
        testsupport::writeBytes(source + QStringLiteral("uninstall"), "uninstaller");
        testsupport::writeBytes(source + QStringLiteral("model/model.xml"), "<shipped/>");
        // The archive has to bear this name in the packages folder, because startInstall() gets no
        // other hint of where its package is.
        platform::zip::writeFolder(installerDir + QStringLiteral("packages/pack1.tvb"), source, QString());
    }

    // A test that needs a package or an install.ini writes it before calling this, so that the
    // page finds it from the start.
    FirstPage* firstPage()
    {
        auto* page = new FirstPage(installerDir);
        return page;
    }

    // Paths come back relative to the folder and sorted, so they can be compared with a fixed
    // list. Hidden entries are included because the menu entries lie below ".local"; empty folders
    // don't show up, and a folder that doesn't exist gives an empty list.
    QStringList filesBelow(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QString readText(const QString& file) { return QString::fromUtf8(testsupport::readBytes(file)); }

    QString home;
    QString installerDir;
    QByteArray m_oldHome, m_oldData;
};

// The fields are filled while the page is being made, so each half of the test needs a new page:
// the first without the registry key, the second with it.
TEST_F(InstallerTest, FirstPageTakesEarlierFoldersElseDefaultsUnderHome)
{
    {
        FirstPage* page = firstPage();
        EXPECT_EQ(page->EditInstallPath->text(), home + QStringLiteral("Tarvik4.1/"));
        EXPECT_EQ(page->EditProjectPath->text(), home + QStringLiteral("TarvikProject/"));
        EXPECT_TRUE(page->LabelSpace->text().startsWith(QStringLiteral("所需空间89M      可用空间: ")));
        EXPECT_TRUE(page->LabelSpace->text().endsWith(QStringLiteral(" GB")));
        delete page;
    }
    platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SOFTWARE\\Morvu\\Tarvik"), true));
    reg.WriteString(QStringLiteral("path"), QStringLiteral("\\opt\\tarvik\\"));
    reg.CloseKey();
    FirstPage* page = firstPage();
    EXPECT_EQ(page->EditInstallPath->text(), QStringLiteral("/opt/tarvik/"));
    EXPECT_EQ(page->EditProjectPath->text(), QString()); // an absent value is empty
    delete page;
}

// Each case leaves one field blank and the other filled, so the message shows which check fired.
// Blanks count as empty: three spaces in the install field must ask just as an empty field would.
TEST_F(InstallerTest, EmptyFoldersAskAndOpenTheCustomPanel)
{
    struct Case {
        QString install, project, message;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("/tmp/p"), QStringLiteral("请选择安装路径！")},
        {QStringLiteral("/tmp/i"), QStringLiteral(" "), QStringLiteral("请选择本地项目存储路径！")},
    };
    for (const Case& c : cases) {
        // The count below is exactly one message, so the message of the case before has to go
        // first.
        ui::clearRecords();
        FirstPage* page = firstPage();
        page->EditInstallPath->setText(c.install);
        page->EditProjectPath->setText(c.project);
        page->startInstall();
        ASSERT_EQ(ui::records().size(), 1);
        EXPECT_EQ(ui::records()[0].text, c.message);
        EXPECT_TRUE(page->customOpen);
        EXPECT_EQ(page->height(), 588);
        // The opened page is 588 high and the bottom panel sits at 588 - 63 - 2 = 523, so it has
        // to move down along with the growing page.
        EXPECT_EQ(page->PanelBottom->y(), 588 - 63 - 2);
        EXPECT_FALSE(installer::programEnded());
        // An unanswered question must leave the program running and no trace in the registry, or
        // the next start would take the half-filled folders for an earlier installation.
        EXPECT_FALSE(platform::TRegistry(platform::TRegistry::Hive::LocalMachine).KeyExists(QStringLiteral("SOFTWARE\\Morvu\\Tarvik")));
        delete page;
    }
}

// The agreement starts out accepted, so one toggle refuses it and a second accepts it again. The
// package is there so that a click which got through would really install something and be
// noticed.
TEST_F(InstallerTest, RefusedAgreementGreysTheInstallButton)
{
    makePackage();
    FirstPage* page = firstPage();
    page->toggleAgreement();
    EXPECT_FALSE(page->agreementAccepted);
    EXPECT_EQ(page->LabelInstall->colour(), QStringLiteral("#DBDBDB"));
    // The signals are emitted directly, which runs the page's handlers without a real mouse.
    // Hovering must not give the greyed button its active colour back.
    emit page->ImageInstall->hovered();
    EXPECT_EQ(page->LabelInstall->colour(), QStringLiteral("#DBDBDB"));
    emit page->ImageInstall->clicked();
    // An installation puts desktop entries below the home folder, so an empty home shows that the
    // click did nothing.
    EXPECT_TRUE(filesBelow(home).isEmpty());
    EXPECT_FALSE(installer::programEnded());
    page->toggleAgreement();
    emit page->ImageInstall->hovered();
    EXPECT_EQ(page->LabelInstall->colour(), QStringLiteral("#1C2894"));
    delete page;
}

// The Exec line is escaped twice: quotes, backticks, dollar signs and backslashes get a backslash
// for the quoted argument, then each backslash is doubled for the file's string format. One
// backslash in a folder name therefore ends up as four in Exec but as two in Path, which has just
// the second step. A percent sign is doubled in Exec alone, since field codes such as %f start
// with it there.
TEST_F(InstallerTest, DesktopEntriesQuoteEveryFolderName)
{
    struct Case {
        QString folder, exec, path;
    } cases[] = {
        {QStringLiteral("/opt/Tarvik 4.1"), QStringLiteral("Exec=\"/opt/Tarvik 4.1/tarvik\""), QStringLiteral("Path=/opt/Tarvik 4.1")},
        {QStringLiteral("/o/a \"b\""), QStringLiteral("Exec=\"/o/a \\\\\"b\\\\\"/tarvik\""), QStringLiteral("Path=/o/a \"b\"")},
        {QStringLiteral("/o/100%"), QStringLiteral("Exec=\"/o/100%%/tarvik\""), QStringLiteral("Path=/o/100%")},
        {QStringLiteral("/o/a&b $x `y`"), QStringLiteral("Exec=\"/o/a&b \\\\$x \\\\`y\\\\`/tarvik\""), QStringLiteral("Path=/o/a&b $x `y`")},
        {QStringLiteral("/o/back\\slash"), QStringLiteral("Exec=\"/o/back\\\\\\\\slash/tarvik\""), QStringLiteral("Path=/o/back\\\\slash")},
    };
    for (const Case& c : cases) {
        const QString text = setup::desktopEntry(QStringLiteral("Tarvik"), c.folder + QStringLiteral("/tarvik"), c.folder);
        EXPECT_EQ(text, QStringLiteral("[Desktop Entry]\nType=Application\nName=Tarvik\n") + c.exec + QStringLiteral("\n") + c.path
                            + QStringLiteral("\nTerminal=false\n"))
            << c.folder.toStdString();
    }
}

// Follows one complete installation, from untidy input to the finish page. Both folder names
// contain a space, so a path that is split or left unquoted anywhere on the way shows up.
TEST_F(InstallerTest, InstallWritesOnlyTheChosenFoldersRegistryAndEntries)
{
    makePackage();
    FirstPage* page = firstPage();
    const QString target = nativeDir() + QStringLiteral("target dir");
    const QString projects = nativeDir() + QStringLiteral("projects here");
    // The blanks around the name must be trimmed and a slash added at the end, while the space
    // inside the name stays.
    page->EditInstallPath->setText(QStringLiteral("  ") + target + QStringLiteral("  "));
    page->EditProjectPath->setText(projects);
    page->startInstall();

    EXPECT_EQ(page->EditInstallPath->text(), target + QStringLiteral("/"));
    EXPECT_EQ(page->EditProjectPath->text(), projects + QStringLiteral("/"));
    EXPECT_TRUE(ui::records().isEmpty()) << ui::records().value(0).text.toStdString();
    EXPECT_TRUE(QFileInfo(projects).isDir());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/tarvik")).isExecutable());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/uninstall")).isExecutable());
    // The installer hands the projects folder to the designer through CachePath in the installed
    // Config.ini, written in the designer's own path form.
    EXPECT_EQ(platform::TIniFile(target + QStringLiteral("/Config.ini")).ReadString(QStringLiteral("System"), QStringLiteral("CachePath"), QString()),
              setup::designerFolder(projects + QStringLiteral("/")));
    // The unpacking folder carries the process id in its name and must be gone once the files are
    // in their places.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/.tarvik-unpack-%1").arg(QCoreApplication::applicationPid())));

    platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Morvu\\Tarvik")));
    // The registry holds the folders in the designer's form with a backslash at the end, the form
    // from which a later first page fills its fields.
    EXPECT_EQ(reg.ReadString(QStringLiteral("path")), platform::fs::designer(target) + QStringLiteral("\\"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("projectPath")), platform::fs::designer(projects) + QStringLiteral("\\"));

    // The list is compared as a whole, so a stray file anywhere below the home folder fails the
    // test as well as a missing one.
    const QStringList entries = filesBelow(home);
    EXPECT_EQ(entries, QStringList({QStringLiteral(".local/share/applications/Tarvik/Tarvik.desktop"),
                                    QStringLiteral(".local/share/applications/Tarvik/卸载Tarvik.desktop"),
                                    QStringLiteral("Desktop/Tarvik.desktop")}));
    EXPECT_TRUE(readText(home + QStringLiteral(".local/share/applications/Tarvik/卸载Tarvik.desktop"))
                    .contains(QStringLiteral("Exec=\"") + target + QStringLiteral("/uninstall\"\n")));

    // The finish page ends the program and opens the quick start only where an address is set.
    installer::TFormComplete* complete = nullptr;
    // startInstall() doesn't hand out the finish page, so it is looked for among the open windows.
    // The ASSERT after the loop stops the test before a null pointer is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<installer::TFormComplete*>(w))
            complete = c;
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->isVisible());
    complete->finishInstall();
    EXPECT_TRUE(installer::programEnded());
    EXPECT_TRUE(platform::shell::opened().isEmpty());
}

// The address is the configured site followed by "jump/quick_start.html"; the slash that already
// ends the site is not doubled.
TEST_F(InstallerTest, QuickStartOpensOnlyWhenTickedAndSet)
{
    testsupport::writeBytes(installerDir + QStringLiteral("install.ini"), "[Install]\r\nquickStartSite=http://127.0.0.1:9/\r\n");
    // The finish page is made without being told the installer folder, so a first page on that
    // folder comes before it and is kept until the loop is done.
    FirstPage* page = firstPage();
    for (bool ticked : {false, true}) {
        platform::shell::clearOpened();
        // Without this reset the second round would find the program already ended by the first,
        // and the check on programEnded() would prove nothing.
        installer::resetProgramState();
        auto* complete = new installer::TFormComplete();
        // The box starts out ticked, so a single toggle gives the unticked case.
        if (!ticked)
            complete->toggleQuickStart();
        complete->finishInstall();
        EXPECT_TRUE(installer::programEnded());
        EXPECT_EQ(platform::shell::opened(),
                  ticked ? QStringList({QStringLiteral("http://127.0.0.1:9/jump/quick_start.html")}) : QStringList());
    }
    delete page;
}

// Tries a path that climbs out of the target, an absolute path and a symbolic link. One such entry
// must refuse the whole package: the harmless Config.ini before it may not be left behind either.
TEST_F(InstallerTest, HostilePackageWritesNothing)
{
    struct Entry {
        QByteArray name;
        bool link;
    } cases[] = {{"../escape.txt", false}, {"/tmp/abs-escape.txt", false}, {"sub/link", true}};
    for (const Entry& bad : cases) {
        installer::resetProgramState();
        ui::clearRecords();
        const QString archive = installerDir + QStringLiteral("packages/pack1.tvb");
        int code = 0;
        // All cases reuse the same archive name, so ZIP_TRUNCATE drops the entries of the case
        // before.
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_TRUE(z);
        // libzip doesn't copy these buffers and reads them no earlier than zip_close(), so they
        // have to live at least until then. The last argument 0 of zip_source_buffer keeps libzip
        // from freeing them.
        static const QByteArray good = "fine", evil = "/etc/passwd";
        zip_file_add(z, "Config.ini", zip_source_buffer(z, good.constData(), good.size(), 0), ZIP_FL_ENC_UTF_8);
        const zip_int64_t i = zip_file_add(z, bad.name.constData(), zip_source_buffer(z, evil.constData(), evil.size(), 0), ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // A link is an entry whose Unix mode says so, with the link's target as its content. The
        // mode goes into the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF, which is
        // stored as 0xA1FF0000.
        if (bad.link)
            zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        ASSERT_EQ(zip_close(z), 0);

        FirstPage* page = firstPage();
        // The target lies one level down, so "../escape.txt" would land in "t", still inside the
        // test's folder, where the checks below can see it.
        const QString target = nativeDir() + QStringLiteral("t/inner");
        page->EditInstallPath->setText(target);
        page->EditProjectPath->setText(nativeDir() + QStringLiteral("p"));
        page->startInstall();
        ASSERT_EQ(ui::records().size(), 1) << bad.name.constData();
        EXPECT_EQ(ui::records()[0].text, QStringLiteral("安装出错，可能是压缩包损坏，请重新下载！"));
        // Unlike an empty folder field, a damaged package ends the program.
        EXPECT_TRUE(installer::programEnded());
        EXPECT_TRUE(filesBelow(nativeDir() + QStringLiteral("t")).isEmpty()) << filesBelow(nativeDir() + QStringLiteral("t")).join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(nativeDir() + QStringLiteral("t/escape.txt")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs-escape.txt")));
        EXPECT_TRUE(filesBelow(home).isEmpty());
        delete page;
    }
}

// Installs over a folder in use. The user's files stay, the program is replaced, and Config.ini is
// merged key by key: values already there win, keys that are missing come from the package, and
// CachePath is set to the chosen projects folder.
TEST_F(InstallerTest, ReinstallKeepsTheUsersDataAndSettings)
{
    makePackage();
    const QString target = nativeDir() + QStringLiteral("inst/");
    // The package ships a model.xml of its own with "<shipped/>", so "<mine/>" surviving shows
    // that the existing file was kept in spite of a rival.
    testsupport::writeBytes(target + QStringLiteral("model/model.xml"), "<mine/>");
    testsupport::writeBytes(target + QStringLiteral("info.xml"), "<info>mine</info>");
    testsupport::writeBytes(target + QStringLiteral("code/inuim.sca"), "login");
    testsupport::writeBytes(target + QStringLiteral("log/log.txt"), "old log");
    testsupport::writeBytes(target + QStringLiteral("tarvik"), "old designer");
    // Both values must come through the merge unchanged, and the Explorer section lacks Chromium
    // so that there is a key for the package to fill in.
    testsupport::writeBytes(target + QStringLiteral("Config.ini"), "[System]\r\nCssMerge=1\r\nstyleSort=0\r\n[Explorer]\r\nFirefox=firefox\r\n");

    FirstPage* page = firstPage();
    page->EditInstallPath->setText(target);
    page->EditProjectPath->setText(nativeDir() + QStringLiteral("projects/"));
    page->startInstall();
    ASSERT_TRUE(ui::records().isEmpty()) << ui::records().value(0).text.toStdString();

    EXPECT_EQ(testsupport::readBytes(target + QStringLiteral("model/model.xml")), QByteArray("<mine/>"));
    EXPECT_EQ(testsupport::readBytes(target + QStringLiteral("info.xml")), QByteArray("<info>mine</info>"));
    EXPECT_EQ(testsupport::readBytes(target + QStringLiteral("code/inuim.sca")), QByteArray("login"));
    EXPECT_EQ(testsupport::readBytes(target + QStringLiteral("log/log.txt")), QByteArray("old log"));
    EXPECT_EQ(testsupport::readBytes(target + QStringLiteral("tarvik")), QByteArray("designer"));
    platform::TIniFile ini(target + QStringLiteral("Config.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("CssMerge"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("styleSort"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Explorer"), QStringLiteral("Firefox"), QString()), QStringLiteral("firefox"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Explorer"), QStringLiteral("Chromium"), QString()), QStringLiteral("chromium")); // the package's
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("CachePath"), QString()),
              setup::designerFolder(nativeDir() + QStringLiteral("projects/")));
    delete page;
}

// Whether a kept library folder was the user's was asked file by file, after the
// folder's first file had been moved in: a fresh install got one file of "model",
// "componentgroup" and "componentcustom" each.
TEST_F(InstallerTest, AFreshInstallHoldsEveryFileOfThePackageTheBuildMakes)
{
    // The build's recipe over the build's program folder; its two programs, the only
    // large files, are stood in for.
    namespace sfs = std::filesystem;
    // The tree is rebuilt in the test's folder, so the packing and the small substitute programs
    // never touch the build's own program folder.
    const QString source = nativeDir() + QStringLiteral("built/");
    std::error_code ec;
    sfs::create_directories(source.toStdString(), ec);
    for (const auto& entry : sfs::directory_iterator(TARVIK_PROGRAM_DIR, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "tarvik" || name == "uninstall")
            continue;
        // These three folders are made but left empty, so the package doesn't depend on what
        // earlier runs of the designer wrote.
        if (name == "log" || name == "temp" || name == "cloud") // what runs leave there is not packed
            sfs::create_directories(sfs::path(source.toStdString()) / name, ec);
        else
            sfs::copy(entry.path(), sfs::path(source.toStdString()) / name, sfs::copy_options::recursive, ec);
    }
    ASSERT_FALSE(ec) << ec.message();
    testsupport::writeBytes(source + QStringLiteral("tarvik"), "designer");
    testsupport::writeBytes(source + QStringLiteral("uninstall"), "uninstaller");
    const QString archive = installerDir + QStringLiteral("packages/pack1.tvb");
    QProcess pack;
    // CMake takes the definitions into account only when they stand before -P. The wait is limited
    // to two minutes, and a CMake that can't be started fails it as well.
    pack.start(QStringLiteral(TARVIK_CMAKE_COMMAND),
               {QStringLiteral("-DSOURCE=") + source, QStringLiteral("-DARCHIVE=") + archive, QStringLiteral("-P"),
                QStringLiteral(TARVIK_SOURCE_DIR "/cmake/installerpackage.cmake")});
    ASSERT_TRUE(pack.waitForFinished(120000));
    ASSERT_EQ(pack.exitCode(), 0) << pack.readAllStandardError().toStdString();

    QStringList packed;
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    ASSERT_TRUE(z);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        // Entries ending in a slash are folders. They are left out because the installed side is
        // listed by files alone, and the two counts are compared at the end.
        if (!name.endsWith(QLatin1Char('/')))
            packed << name;
    }
    zip_close(z);
    packed.sort();
    // Guards the comparison below against passing on a package that lacks these folders
    // altogether. The log folder was left empty above, so a file in it comes from the packing
    // step.
    for (const char* folder : {"model/xml/", "componentgroup/", "componentcustom/", "log/"})
        EXPECT_TRUE(std::any_of(packed.cbegin(), packed.cend(), [&](const QString& f) { return f.startsWith(QLatin1String(folder)); }))
            << folder;

    const QString target = nativeDir() + QStringLiteral("fresh/");
    FirstPage* page = firstPage();
    page->EditInstallPath->setText(target);
    page->EditProjectPath->setText(nativeDir() + QStringLiteral("projects/"));
    page->startInstall();
    ASSERT_TRUE(ui::records().isEmpty()) << ui::records().value(0).text.toStdString();
    delete page;
    // Differences are collected instead of checked one by one, so a failure gives the extent of
    // the loss and not a long run of messages.
    QStringList missing, changed;
    for (const QString& file : packed)
        if (!QFileInfo::exists(target + file))
            missing << file;
        else if (file != QLatin1String("Config.ini") // it gains CachePath
                 && testsupport::readBytes(target + file) != testsupport::readBytes(source + file))
            changed << file;
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing, such as " << missing.value(0).toStdString();
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char(' ')).toStdString();
    // With nothing missing, equal counts mean that the installation added no file of its own and
    // left no temporary one.
    EXPECT_EQ(filesBelow(target).size(), packed.size());
}

// Joins the two programs: the designer is started from the installed folder and must pick up the
// projects folder that the installer was given.
TEST_F(InstallerTest, InstalledDesignerStartsWithTheProjectsFolder)
{
    makePackage();
    const QString target = nativeDir() + QStringLiteral("installed/");
    const QString projects = nativeDir() + QStringLiteral("myprojects/");
    FirstPage* page = firstPage();
    page->EditInstallPath->setText(target);
    page->EditProjectPath->setText(projects);
    page->startInstall();
    ASSERT_TRUE(ui::records().isEmpty());
    delete page;

    // FormMain is used only between startDesigner() and closeDesigner(), and the first page is
    // deleted before the designer starts.
    testsupport::startDesigner(platform::fs::designer(target));
    EXPECT_EQ(FormMain->cachePath.toStdString(), setup::designerFolder(projects).toStdString());
    EXPECT_EQ(FormMain->appPath, setup::designerFolder(target));
    testsupport::closeDesigner();
}

TEST_F(InstallerTest, ReportGoesBeforeUnpackingAndOnlyWhereAServerIsSet)
{
    EXPECT_EQ(installer::reportAddress(QStringLiteral("reports.example")), QByteArray("http://reports.example:8024/Tarvikserver/Logsishei"));
    EXPECT_EQ(installer::reportAddress(QStringLiteral("https://r.example:9/")), QByteArray("https://r.example:9/Tarvikserver/Logsishei"));

    testsupport::LoopbackService service;
    // The second line of the reply is there to show that sendInstallReport() returns the first
    // line alone.
    service.reply(QStringLiteral("Logsishei"), QStringLiteral("ok\r\nmore"));
    for (bool set : {false, true}) {
        service.clearRequests();
        // The file is rewritten before the page is made. In the first round it is empty, so there
        // is no server and no request may go out.
        testsupport::writeBytes(installerDir + QStringLiteral("install.ini"),
                                set ? QStringLiteral("[Install]\r\nreportServer=127.0.0.1:%1\r\n").arg(service.port()).toUtf8() : QByteArray());
        // No package: the unpacking fails after the report.
        installer::resetProgramState();
        ui::clearRecords();
        FirstPage* page = firstPage();
        page->EditInstallPath->setText(nativeDir() + QStringLiteral("r"));
        page->EditProjectPath->setText(nativeDir() + QStringLiteral("rp"));
        EXPECT_EQ(page->sendInstallReport(), set ? QStringLiteral("ok") : QString());
        // The direct call above has already sent one report, so it is dropped here to count just
        // the one that startInstall() sends.
        service.clearRequests();
        page->startInstall();
        EXPECT_EQ(ui::records().value(0).text, QStringLiteral("安装出错，可能是压缩包损坏，请重新下载！"));
        const auto requests = service.requests();
        // The request is there although unpacking failed, so the report doesn't wait for a
        // successful installation. The ASSERT also keeps the lines below from reading an empty
        // list.
        ASSERT_EQ(requests.size(), set ? 1 : 0);
        if (set) {
            EXPECT_EQ(requests[0].method, QByteArray("POST"));
            EXPECT_EQ(requests[0].target, QByteArray("/Tarvikserver/Logsishei"));
            EXPECT_EQ(requests[0].body, QByteArray("optionType=install&projectId=&user=&macNo="));
        }
        delete page;
    }
}

} // namespace
