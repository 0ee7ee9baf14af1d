/*
 * Runs whole starts and closes of the designer in a temporary program folder and checks what they
 * leave in files, registry, windows and dialogs. Most tests prepare settings, call
 * `startDesigner`, look at `FormMain` and the other global form pointers, and close again. Tests
 * about the first frame call `joinInstances` and `createFormsAroundFirstFrame` instead, then
 * trigger the frame with `grab` and deliver the queued work by hand. Instances share the
 * `Instance` count in `Config.ini` and a lock file: the count is kept up to date, but the lock
 * decides who may delete shared files. The last tests cover canvas scrolling.
 */
#include "binding/mainFu.h"
#include "canvas/UnitMaxForm.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "components/UnitPropertyTabelCellSplit.h"
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/UnitPropertyTabelRowHeight.h"
#include "generator/UnitCheck.h"
#include "generator/UnitCreateAllHtmlJquery.h"
#include "generator/UnitCreateChart.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "layout/mainLayout.h"
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayoutMui.h"
#include "libraries/UnitComponentPreview.h"
#include "libraries/UnitGroup.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "mainwindow/main_startup.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/ini.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "properties/UnitColorWin.h"
#include "properties/UnitProperty.h"
#include "properties/UnitPropertyMutitextHtml.h"
#include "properties/UnitPropertyTarget.h"
#include "settings/UnitStyleEdit.h"
#include "settings/UnitStyleSelect.h"
#include "settings/UnitStyleSetNew.h"
#include "support/designer.h"
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include <QTest>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

namespace {

using platform::TRegistry;
const QString kTarvikKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");
// Has the 12 characters that a client id needs; one of another length would be replaced at the
// start and no longer match `info.xml`.
const QString kClientId = QStringLiteral("ABCDEF123456");
const QString kStamp = QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$");

// Prepares the state a start finds, such as settings, login, registry and another instance's lock,
// and reads back what the start and close made of it.
class StartupTest : public ProgramFolderTest {
protected:
    std::unique_ptr<platform::InstanceLock> other; // another running designer

    void TearDown() override
    {
        // The designer closes while `other` still holds its lock, because the close looks at that
        // lock to decide about the shared files. The base comes last, since closing still writes
        // into the program folder.
        testsupport::closeDesigner();
        other.reset();
        // The override is static and would otherwise size the windows of later tests.
        TFormMain::setWorkAreaOverride(std::nullopt);
        ProgramFolderTest::TearDown();
    }

    QString configPath() const { return nativeDir() + QStringLiteral("Config.ini"); }
    QString configText() const { return platform::fromGbk(testsupport::readBytes(configPath())); }
    // The marker default tells a missing key from an empty one.
    QString setting(const char* key) const
    {
        return platform::TIniFile(configPath()).ReadString(QStringLiteral("System"), QLatin1String(key), QStringLiteral("<none>"));
    }
    void setSetting(const char* key, const QString& value) const
    {
        platform::TIniFile(configPath()).WriteString(QStringLiteral("System"), QLatin1String(key), value);
    }
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt"))); }
    QString parentFolder() const { return platform::fs::designer(m_dir->path()) + QLatin1Char('\\'); }

    // Takes the lock as a second designer would but leaves the count alone, so tests can set lock
    // and count against each other.
    void startOtherInstance()
    {
        other = std::make_unique<platform::InstanceLock>(startup::lockFile(appPath()));
        ASSERT_TRUE(other->acquire());
    }
    // The registry and "info.xml" already know this machine: no new-installation reset.
    void knownInstallation() const
    {
        TRegistry reg(TRegistry::Hive::CurrentUser);
        ASSERT_TRUE(reg.OpenKey(kTarvikKey, true));
        reg.WriteString(QStringLiteral("id"), kClientId);
        // `componet` has to hold the same id as the registry. A difference between the two makes
        // the start treat the folder as a new installation and reset the login, the project list
        // and the cache path.
        testsupport::writeBytes(nativeDir() + QStringLiteral("info.xml"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>\n\t<componet>" + kClientId.toUtf8()
                                    + "</componet>\n\t<projects>\n\t\t<project><id>7</id><name>p</name><user>bob</user></project>\n"
                                      "\t</projects>\n</info>\n");
    }
    // `user` is the whole stored value, with its question mark and the credential if there is one.
    // `date` is the first-start date; when it is filled, the first activation does not ask for a
    // login.
    void storeLogin(const QString& user, const QString& date) const
    {
        testsupport::writeBytes(nativeDir() + QStringLiteral("code/inuim.sca"),
                                platform::toGbk(QStringLiteral("[System]\r\nuser=") + user + QStringLiteral("\r\ndate=") + date
                                                + QStringLiteral("\r\ntoken=\r\ntokenvalidity=\r\n")));
    }
    // An undo snapshot and the clipboard are the files that instances share and that a close may
    // delete only when no other instance runs.
    void makeSharedTempFiles() const
    {
        testsupport::writeBytes(nativeDir() + QStringLiteral("temp/redo/1/page1.1"), "<page/>");
        testsupport::writeBytes(nativeDir() + QStringLiteral("temp/clipboard.xml"), "<page/>");
    }
    bool sharedTempFilesExist() const
    {
        // Both files must share one fate; the expectation reports a close that removed one and
        // kept the other.
        const bool redo = QFile::exists(nativeDir() + QStringLiteral("temp/redo/1/page1.1"));
        const bool clip = QFile::exists(nativeDir() + QStringLiteral("temp/clipboard.xml"));
        EXPECT_EQ(redo, clip);
        return redo && clip && QDir(nativeDir() + QStringLiteral("temp/redo")).exists();
    }
    // Lists hidden entries too, so that an unexpected dot file shows. Sorting makes listings
    // comparable, as the iterator promises no order.
    QStringList treeListing() const
    {
        QStringList out;
        QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(m_dir->path()).relativeFilePath(it.next());
        out.sort();
        return out;
    }
    // Counts the recorded modal dialogs of one class, which tells whether a start or command
    // opened it without the test having to answer it.
    int modalCount(const char* className) const
    {
        int n = 0;
        for (const auto& r : platform::ui::records())
            n += r.kind == QLatin1String("modal") && r.text == QLatin1String(className);
        return n;
    }
};

TEST_F(StartupTest, FreshProgramFolderGetsWhatStartUpWritesAndNothingElse)
{
    const QStringList before = treeListing();
    testsupport::startDesigner(appPath());
    QStringList added = treeListing();
    // Taking away what was there before leaves just the start's own additions. The sort is
    // case-sensitive, so the names beginning with a capital come ahead of `config`.
    for (const QString& p : before)
        added.removeAll(p);
    EXPECT_EQ(added, QStringList({"Tarvik/code/inuim.sca", "Tarvik/temp/Quillstar.lock", "Tarvikproject", "config/Morvu",
                                  "config/Morvu/HKEY_CURRENT_USER.ini"}));

    const QString cache = parentFolder() + QStringLiteral("Tarvikproject\\");
    // Compared as a whole, so an additional key or a changed order fails too. While the designer
    // runs the count is 1, and the empty cache path has become the default folder beside the
    // program folder.
    EXPECT_EQ(configText(), QStringLiteral("[System]\r\nCssMerge=0\r\nSource=\r\nInstance=1\r\nversion=4.2.1.3\r\nCachePath=") + cache
                                + QStringLiteral("\r\n[Explorer]\r\nChromium=chromium\r\n"));
    EXPECT_EQ(FormMain->cachePath, cache);

    // A new installation: a client id, recorded in "info.xml", and a first-start date.
    TRegistry reg(TRegistry::Hive::CurrentUser);
    ASSERT_TRUE(reg.OpenKey(kTarvikKey, false));
    const QString id = reg.ReadString(QStringLiteral("id"));
    EXPECT_EQ(id.size(), 12);
    platform::XmlDocument info;
    info.loadFromFile(nativeDir() + QStringLiteral("info.xml"));
    // Registry and `info.xml` now agree on the id, so the next start no longer counts as a new
    // installation.
    EXPECT_EQ(info.documentElement().child(QStringLiteral("componet")).text(), id);
    EXPECT_TRUE(QRegularExpression(kStamp).match(FormMain->firstStartDate).hasMatch());
    EXPECT_EQ(platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("code/inuim.sca"))),
              QStringLiteral("[System]\r\nuser=?\r\ndate=") + FormMain->firstStartDate + QStringLiteral("\r\ntoken=\r\ntokenvalidity=\r\n"));
    EXPECT_FALSE(QFile::exists(TRegistry::hiveFile(TRegistry::Hive::LocalMachine)));

    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("Tarvik 塔维"));
    EXPECT_EQ(FormMain->idleCaption, QStringLiteral("Tarvik 塔维"));
    EXPECT_EQ(FormMain->statusText(0), QStringLiteral("未登录"));
    EXPECT_TRUE(FormMain->serverUrl.isEmpty()); // no host set: nothing is sent
    EXPECT_EQ(FormMain->offline, "1");
    // The log file is made when something is logged, so its absence shows a start without errors.
    EXPECT_FALSE(QFile::exists(nativeDir() + QStringLiteral("log/log.txt"))) << logText().toStdString();

    testsupport::closeDesigner();
    // Closing takes the count back to 0 and adds `openProject=1`, as no cloud project was open.
    EXPECT_EQ(configText(), QStringLiteral("[System]\r\nCssMerge=0\r\nSource=\r\nInstance=0\r\nversion=4.2.1.3\r\nCachePath=") + cache
                                + QStringLiteral("\r\nopenProject=1\r\n[Explorer]\r\nChromium=chromium\r\n"));
}

TEST_F(StartupTest, SecondInstanceCountsTwoAndOnlyTheLastClearsSharedFiles)
{
    startOtherInstance();
    // The other instance holds the lock and has counted itself, so this start goes from 1 to 2 and
    // its close back to 1. The shared files stay because the lock is still taken.
    setSetting("Instance", QStringLiteral("1"));
    makeSharedTempFiles();
    testsupport::startDesigner(appPath());
    EXPECT_EQ(setting("Instance"), "2");
    testsupport::closeDesigner();
    EXPECT_EQ(setting("Instance"), "1");
    EXPECT_TRUE(sharedTempFilesExist());

    // The other one closes too; a later start is the first again.
    other.reset();
    // `other` is just a lock and does not lower the count when released, so the test does that for
    // it.
    setSetting("Instance", QStringLiteral("0"));
    testsupport::startDesigner(appPath());
    EXPECT_EQ(setting("Instance"), "1");
    testsupport::closeDesigner();
    EXPECT_EQ(setting("Instance"), "0");
    EXPECT_FALSE(sharedTempFilesExist());
}

TEST_F(StartupTest, FirstInstanceStartsTheCountAgainFromZero)
{
    // Nobody holds the lock, so the 5 is stale: the count restarts from 0 and this instance makes
    // it 1.
    setSetting("Instance", QStringLiteral("5")); // left by instances that crashed
    testsupport::startDesigner(appPath());
    EXPECT_EQ(setting("Instance"), "1");
}

// A shown window writes its count once its first frame is painted; one closed before that
// frame still counts itself in first, or its close would leave the count at -1.
TEST_F(StartupTest, AShownWindowCountsItselfInAfterItsFirstFrameOrAtItsClose)
{
    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    EXPECT_EQ(setting("Instance"), "0");
    // `grab` paints the window into an image, which serves as its first frame. The work that
    // follows a frame is queued, not done while painting, so the posted calls have to be delivered
    // before the count changes.
    FormMain->grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(setting("Instance"), "1");
    testsupport::closeDesigner();
    EXPECT_EQ(setting("Instance"), "0");

    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    // Closed with no frame painted: the close first counts the window in, 0 to 1, then out again
    // to 0.
    testsupport::closeDesigner();
    EXPECT_EQ(setting("Instance"), "0");
}

TEST_F(StartupTest, CloseKeepsSharedFilesWhileAnotherInstanceRunsThoughTheCountSaysLast)
{
    // Without the lock, a count that fell behind would make this close delete the
    // running instance's undo snapshots and clipboard.
    testsupport::startDesigner(appPath());
    // Taken after the start, so the designer has already counted itself as the only one. The count
    // says that this close is the last, while the lock says that it is not.
    startOtherInstance();
    makeSharedTempFiles();
    EXPECT_EQ(setting("Instance"), "1");
    testsupport::closeDesigner();
    EXPECT_TRUE(sharedTempFilesExist());
    EXPECT_EQ(setting("Instance"), "0");
}

TEST_F(StartupTest, CloseAloneClearsSharedFilesThoughACrashLeftTheCountHigh)
{
    // Without the lock, a crashed instance's count would leave them for ever.
    testsupport::startDesigner(appPath());
    // The close lowers this to 2, which would mean that others still run; the free lock shows that
    // none does, so the files go.
    setSetting("Instance", QStringLiteral("3"));
    makeSharedTempFiles();
    testsupport::closeDesigner();
    EXPECT_FALSE(sharedTempFilesExist());
    EXPECT_EQ(setting("Instance"), "2");
}

TEST_F(StartupTest, NonIntegerCountIsNeitherRaisedNorLoweredAndDisarmsTheReopen)
{
    // With another instance running the count is not restarted from 0, so the start has to read
    // `abc` as a number and fails. The stored text must survive both start and close.
    startOtherInstance();
    setSetting("Instance", QStringLiteral("abc"));
    setSetting("openProject", QStringLiteral("0"));
    testsupport::startDesigner(appPath());
    EXPECT_EQ(setting("Instance"), "abc");
    EXPECT_EQ(setting("openProject"), "1");
    // The failed conversion ends the creation at that step and is logged. The reopen is disarmed
    // so that a later start does not run into it by itself.
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 7\r\nEConvertError\r\n'abc' is not a valid integer value")))
        << logText().toStdString();
    EXPECT_EQ(FormMain->statusText(0), QStringLiteral("未登录")); // the steps before the reopen test ran
    testsupport::closeDesigner();
    EXPECT_EQ(setting("Instance"), "abc");
}

TEST_F(StartupTest, CachePathIsCompletedDefaultedAndItsFolderMade)
{
    const QString projects = parentFolder() + QStringLiteral("projects");
    struct Case {
        const char* what;
        QString stored, expected;
    } cases[] = {
        {"without final backslash", projects, projects + QLatin1Char('\\')},
        {"complete", projects + QLatin1Char('\\'), projects + QLatin1Char('\\')},
        {"empty", QString(), parentFolder() + QStringLiteral("Tarvikproject\\")},
    };
    for (const Case& c : cases) {
        // Needed in each round: on a new installation the start would replace the stored path with
        // the default, and the first two cases would test nothing.
        knownInstallation();
        setSetting("CachePath", c.stored);
        testsupport::startDesigner(appPath());
        EXPECT_EQ(FormMain->cachePath, c.expected) << c.what;
        EXPECT_EQ(setting("CachePath"), c.expected) << c.what;
        EXPECT_TRUE(platform::fs::dirExists(c.expected)) << c.what;
        // The options open only when the project folder cannot be made.
        EXPECT_EQ(modalCount("TFormSetup"), 0) << c.what;
        testsupport::closeDesigner();
    }
}

TEST_F(StartupTest, ProjectFolderThatCannotBeMadeOpensTheOptions)
{
    knownInstallation();
    // The parents of this folder are missing as well, so making it fails and the user is asked for
    // another one.
    setSetting("CachePath", parentFolder() + QStringLiteral("no\\such\\folder\\"));
    testsupport::startDesigner(appPath());
    EXPECT_EQ(modalCount("TFormSetup"), 1);
}

TEST_F(StartupTest, NewInstallationForgetsTheCredentialAndTheProjectListButNotTheUser)
{
    knownInstallation();
    // The id differs from the one in the registry, as after copying the program folder to another
    // machine.
    testsupport::writeBytes(nativeDir() + QStringLiteral("info.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>\n\t<componet>OTHERMACHINE</componet>\n\t<projects>\n"
                            "\t\t<project><id>7</id><name>p</name><user>bob</user></project>\n\t</projects>\n</info>\n");
    const QString credential = makeLoginToken(QStringLiteral("OTHERMACHINE"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    storeLogin(QStringLiteral("bob?") + credential, QString());
    // A valid path of the user's own, to show that the reset returns it to the default folder as
    // well.
    setSetting("CachePath", parentFolder() + QStringLiteral("projects\\"));
    testsupport::startDesigner(appPath());

    EXPECT_EQ(FormMain->loginUser, "bob");
    EXPECT_EQ(FormMain->loginToken, QString());
    EXPECT_EQ(FormMain->passwordDigest, QString());
    EXPECT_TRUE(QRegularExpression(kStamp).match(FormMain->firstStartDate).hasMatch());
    const QString stored = platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("code/inuim.sca")));
    // The question mark stays after the name, so the file still splits into a user and an empty
    // credential.
    EXPECT_EQ(stored, QStringLiteral("[System]\r\nuser=bob?\r\ndate=") + FormMain->firstStartDate + QStringLiteral("\r\ntoken=\r\ntokenvalidity=\r\n"));
    platform::XmlDocument info;
    info.loadFromFile(nativeDir() + QStringLiteral("info.xml"));
    EXPECT_EQ(info.documentElement().child(QStringLiteral("componet")).text(), kClientId);
    EXPECT_EQ(info.documentElement().child(QStringLiteral("projects")).childCount(), 0);
    EXPECT_EQ(setting("CachePath"), parentFolder() + QStringLiteral("Tarvikproject\\"));
}

TEST_F(StartupTest, StoredLoginCountsAsLoggedInAtTheFirstActivationOnly)
{
    knownInstallation();
    storeLogin(QStringLiteral("bob?") + makeLoginToken(kClientId, QStringLiteral("0123456789ABCDEF0123456789ABCDEF")), QString());
    testsupport::startDesigner(appPath());
    // The start loads the login but stays offline; the change to `0` comes with the first
    // activation.
    EXPECT_EQ(FormMain->offline, "1");
    FormMain->FormActivate();
    EXPECT_EQ(FormMain->offline, "0");
    EXPECT_EQ(FormMain->activated, "1");
    EXPECT_EQ(FormMain->NLogin->text(), QStringLiteral("注销bob"));
    EXPECT_EQ(FormMain->statusText(0), QStringLiteral("当前用户：bob"));
    EXPECT_EQ(modalCount("TFormLogin"), 0);

    // Set back by hand: if a later activation repeated the first one's work, this would become `0`
    // again.
    FormMain->offline = QStringLiteral("1");
    FormMain->FormActivate(); // later activations do not repeat it
    EXPECT_EQ(FormMain->offline, "1");
}

TEST_F(StartupTest, FirstActivationWithoutLoginAsksOnlyWhenNotANewInstallation)
{
    // An empty date means that the machine was known before, so the missing login is asked for
    // once, although the window is activated twice. A filled date marks a new installation and
    // keeps the dialog away.
    struct Case {
        QString date;
        int loginDialogs;
    } cases[] = {{QString(), 1}, {QStringLiteral("2024-01-02T03:04:05Z"), 0}};
    for (const Case& c : cases) {
        knownInstallation();
        storeLogin(QStringLiteral("bob?"), c.date);
        platform::ui::clearRecords();
        testsupport::startDesigner(appPath());
        FormMain->FormActivate();
        FormMain->FormActivate();
        EXPECT_EQ(modalCount("TFormLogin"), c.loginDialogs) << c.date.toStdString();
        EXPECT_EQ(FormMain->offline, "1");
        testsupport::closeDesigner();
    }
}

TEST_F(StartupTest, FormsAreCreatedOnceInTheirOrder)
{
    testsupport::startDesigner(appPath());
    // Creation order is visible as the order among the window's children, because a new child is
    // appended to its parent's list.
    const QList<QObject*> inOrder = {FormMain2, FormCreateChart, FormColorWin, FormMainLayoutMui, FormMainLayoutBootstrap,
                                     FormFunction, FormStyleEdit, FormStyleSelect, FormPropertyMutitextHtml,
                                     FormPropertyTabelRowColCount, FormPropertyTabelCellSplit, FormPropertyTabelRowHeight,
                                     FormPropertyTabelColWidth, FormStyleSetNew, FormPropertyTarget, FormCheck, FormMainFuFu,
                                     FormMainFuLoadPage, FormCreateAllHtmlExt, FormLayout, FormCreateAllHtmlJquery,
                                     FormCloudSync, FormHttp};
    const QObjectList children = FormMain->children();
    qsizetype last = -1;
    for (QObject* form : inOrder) {
        ASSERT_NE(form, nullptr);
        const qsizetype at = children.indexOf(form);
        // Only the order counts, so other children may lie between. A form that is not a child
        // gives -1 and fails here as well.
        EXPECT_GT(at, last) << form->objectName().toStdString();
        last = at;
    }
    ASSERT_NE(FormMaxForm, nullptr);
    ASSERT_NE(FormComponentPreview, nullptr);
    EXPECT_EQ(FormProperty->parentWidget(), FormMain->PanelProperty);
    EXPECT_EQ(FormGroup->parentWidget(), FormMain->PanelProperty);
    EXPECT_TRUE(FormGroup->isHidden());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("塔维"));
    EXPECT_TRUE(FormMain->TimerAutoLogin->isActive());
    EXPECT_EQ(FormMain->TimerAutoLogin->interval(), 10000);
    EXPECT_FALSE(FormMain->TimerShowPreview->isActive());
    FormMain->TimerAutoLoginTimer();
    // After the first run at 10 seconds the timer slows down to 1,800,000 ms, which is half an
    // hour.
    EXPECT_EQ(FormMain->TimerAutoLogin->interval(), 1800000);

    testsupport::closeDesigner();
    // The global pointers have to be null after closing; a later start in the same process would
    // otherwise find pointers to deleted forms.
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FormHttp, nullptr);
    EXPECT_EQ(FormProperty, nullptr);
}

// The dialogs of a start that shows the window: none before its first frame, all of
// them right after it, in their order and with their parents, as at a start that makes
// them at once.
TEST_F(StartupTest, DialogsFollowTheFirstFrameInTheirOrder)
{
    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    // A function rather than a stored list: the pointers are null now and set after the frame, so
    // they have to be read again for each check.
    const auto dialogs = [] {
        return QList<QWidget*>{FormColorWin, FormStyleEdit, FormStyleSelect, FormPropertyMutitextHtml,
                               FormPropertyTabelRowColCount, FormPropertyTabelCellSplit, FormPropertyTabelRowHeight,
                               FormPropertyTabelColWidth, FormStyleSetNew, FormPropertyTarget, FormCheck};
    };
    for (QWidget* dialog : dialogs())
        EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(FormMaxForm, nullptr);
    EXPECT_EQ(FormComponentPreview, nullptr);
    EXPECT_EQ(FormGroup, nullptr);
    // What the window shows or its start needs is there before the frame.
    for (QObject* form : std::initializer_list<QObject*>{FormMain2, FormFunction, FormProperty, FormLayout, FormCloudSync,
                                                         FormHttp})
        EXPECT_NE(form, nullptr);
    EXPECT_EQ(FormProperty->parentWidget(), FormMain->PanelProperty);

    FormMain->grab(); // the window's first frame
    EXPECT_EQ(FormColorWin, nullptr) << "made after the frame, not in it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const QObjectList children = FormMain->children();
    // Starts from `FormHttp`, the last form made before the frame, so the dialogs must come after
    // it and in the order of the list.
    qsizetype last = children.indexOf(FormHttp);
    for (QWidget* dialog : dialogs()) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), FormMain);
        EXPECT_TRUE(dialog->isHidden());
        const qsizetype at = children.indexOf(dialog);
        EXPECT_GT(at, last) << dialog->objectName().toStdString();
        last = at;
    }
    ASSERT_NE(FormMaxForm, nullptr);
    ASSERT_NE(FormComponentPreview, nullptr);
    ASSERT_NE(FormGroup, nullptr);
    EXPECT_EQ(FormGroup->parentWidget(), FormMain->PanelProperty);
    EXPECT_TRUE(FormGroup->isHidden());
    // These two have no parent, unlike the dialogs above, so they are not destroyed along with the
    // window as its children are.
    EXPECT_EQ(FormMaxForm->parent(), nullptr);
    EXPECT_EQ(FormComponentPreview->parent(), nullptr);

    // Later frames make nothing again.
    QWidget* const colour = FormColorWin;
    FormMain->grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(FormColorWin, colour);
}

// The popup menus and the component menu's items come right after the first frame, as a
// start that makes them at once has them: the same items, captions, keys and states.
TEST_F(StartupTest, PopupMenusFollowTheFirstFrameAsAtAStartThatMakesThemAtOnce)
{
    // Puts each item's caption, shortcut, shortcut context and states into one text under its
    // name, so that two starts can be compared after the first one's actions are deleted.
    const auto items = [] {
        std::map<QString, QString> found;
        for (auto it = FormMain->menuItems.cbegin(); it != FormMain->menuItems.cend(); ++it) {
            const QAction* a = it.value();
            found[it.key()] = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(a->text(), a->shortcut().toString())
                                  .arg(int(a->shortcutContext()))
                                  .arg(a->isEnabled())
                                  .arg(a->isVisible());
        }
        return found;
    };
    testsupport::startDesigner(appPath());
    const auto atOnce = items();
    // Makes sure that the menus are in the reference; two maps that both lacked them would compare
    // equal.
    ASSERT_TRUE(atOnce.count(QStringLiteral("NPopDeletePage")));
    ASSERT_TRUE(atOnce.count(QStringLiteral("NSelectParent")));
    testsupport::closeDesigner();

    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    EXPECT_EQ(FormMain->PopupMenuPageEdit, nullptr);
    FormMain->grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_NE(FormMain->PopupMenuPageEdit, nullptr);
    ASSERT_NE(FormMain->PopupMenuTree, nullptr);
    ASSERT_NE(FormMain->PopupMenuComponent, nullptr);
    EXPECT_EQ(items(), atOnce);
    // The palette's menu opens on its list.
    EXPECT_EQ(FormMain->ListViewComponent->contextMenuPolicy(), Qt::CustomContextMenu);
    testsupport::closeDesigner();

    // A start that reopens the last project has them before it opens: its commands set
    // their items too.
    setSetting("openProject", QStringLiteral("0"));
    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    EXPECT_NE(FormMain->PopupMenuPageEdit, nullptr);
    EXPECT_EQ(items(), atOnce);
    testsupport::closeDesigner();
}

// A window freed before its first frame takes its pending dialogs with it: they would
// be made for a window that no longer exists.
TEST_F(StartupTest, WindowFreedBeforeItsFirstFrameMakesNoDialogs)
{
    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    FormMain->grab(); // the first frame: the call is queued, not yet made
    startup::destroyForms();
    // Delivers what is still queued. A call that had outlived the window would run here and make
    // the dialogs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(FormColorWin, nullptr);
    EXPECT_EQ(FormPropertyTarget, nullptr);
    EXPECT_EQ(FormComponentPreview, nullptr);
}

// A window that is never painted (started minimised) would have left every dialog null
// for the whole run: they come a little later all the same.
TEST_F(StartupTest, AnUnpaintedWindowStillGetsItsDialogs)
{
    startup::joinInstances(appPath());
    startup::createFormsAroundFirstFrame(appPath());
    EXPECT_EQ(FormColorWin, nullptr);
    // Keeps the event loop running for up to 10 seconds until the dialogs appear, with no frame
    // painted by the test.
    QTRY_VERIFY_WITH_TIMEOUT(FormColorWin != nullptr, 10000);
    EXPECT_NE(FormComponentPreview, nullptr);
    FormMain->grab(); // a later first frame makes nothing twice
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Looks among the children, not at the global pointer, since a second dialog would simply have
    // replaced the pointer.
    EXPECT_EQ(FormMain->findChildren<TFormColorWin*>().size(), 1);
}

// The start's helper thread ends whether or not the application came to be ready: a
// start that fails before would otherwise hang in its end. Waiting for its font
// configuration never hangs either, nor reaches a helper already gone.
TEST(StartupPreloadTest, EndsWithOrWithoutTheApplicationReady)
{
    // One round with the ready word and one without; a helper that waited for it without end would
    // hang the second round.
    for (const bool ready : {true, false}) {
        startup::Preload preload;
        startup::Preload::awaitFontConfiguration();
        if (ready) {
            preload.applicationReady();
            preload.applicationReady(); // a second word starts nothing twice
        }
        preload.wait();
        preload.wait(); // and again, as its end does
        preload.applicationReady(); // too late: nothing starts after the end
        startup::Preload::awaitFontConfiguration();
    }
    { startup::Preload unused; }
    startup::Preload::awaitFontConfiguration();
    // The fonts must still be usable after helpers have come and gone.
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

TEST_F(StartupTest, WindowStateAtStart)
{
    // Sizes are spread over two groups with a foreign element between them and spaces around one
    // text. The loader has to skip the element, trim the text and put the group's name before each
    // size.
    testsupport::writeBytes(nativeDir() + QStringLiteral("ConfSize.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConfSize>\n<item><name>PC</name><values><v> 1024*768,1024,768 </v>"
                            "<v>自定义,1,2</v></values></item>\n<other/>\n<item><name>Phone</name><values><v>428*760,428,760</v></values></item>\n"
                            "</ConfSize>\n");
    // The spaces are on purpose: host and port have to be trimmed before they are joined into the
    // server address.
    setSetting("ip", QStringLiteral(" 10.0.0.1 "));
    setSetting("port", QStringLiteral(" 8080"));
    setSetting("CssMerge", QStringLiteral("1"));
    setSetting("defaultOpenFileName", QStringLiteral("D:\\a.png"));
    testsupport::startDesigner(appPath());
    EXPECT_EQ(FormMain->screenSizes, QStringList({QStringLiteral("PC,1024*768,1024,768"), QStringLiteral("PC,自定义,1,2"),
                                                  QStringLiteral("Phone,428*760,428,760")}));
    EXPECT_EQ(FormMain->serverUrl, QStringLiteral("http://10.0.0.1:8080/"));
    EXPECT_EQ(FormMain->cssMerge, "1");
    EXPECT_EQ(FormMain->openProjectSetting, "1");
    EXPECT_EQ(FormMain->lastImageFile, QStringLiteral("D:\\a.png"));
    EXPECT_EQ(FormMain->configFile, appPath() + QStringLiteral("Config.ini"));
    EXPECT_EQ(FormMain->language, "Chinese");
    EXPECT_EQ(FormMain->version, "4.2.1.3");
    // -1 means that no tab is open; 0 would already be the first tab.
    EXPECT_EQ(FormMain->currentTab, -1);
    EXPECT_EQ(FormMain->previousTab, -1);
    EXPECT_EQ(FormMain->projectFrame, "html5");
    EXPECT_EQ(FormMain->newPageText, QStringLiteral("新页面"));
    EXPECT_EQ(FormMain->pageFilePrefix, "page");
    EXPECT_EQ(FormMain->EditPageKeyDown->size(), QSize(0, 0));
    ASSERT_EQ(FormMain->screenPresets.size(), 4);
    EXPECT_EQ(FormMain->screenPresets[2].name, "Phone");
    EXPECT_EQ(FormMain->screenPresets[2].width, 428);
    EXPECT_FALSE(FormMain->XMLDocumentstyle.isEmpty());
}

TEST_F(StartupTest, CorruptOrMissingSettingsFileStartsWithDefaults)
{
    QByteArray garbage(2000, '\xff');
    garbage[10] = '\0';
    // In the middle of the unreadable bytes stands a real section header with a key that breaks
    // off before its equals sign, so the reader meets half an entry and not just noise.
    garbage.insert(50, "[System]\r\nInstance");
    // The empty array stands for a missing file. Both rounds have to end with a usable settings
    // file whose count goes to 1 and back to 0.
    for (const QByteArray& content : {garbage, QByteArray()}) {
        if (content.isEmpty())
            QFile::remove(configPath());
        else
            testsupport::writeBytes(configPath(), content);
        testsupport::startDesigner(appPath());
        EXPECT_EQ(FormMain->cssMerge, "0");
        EXPECT_EQ(FormMain->openProjectSetting, "1");
        EXPECT_EQ(setting("Instance"), "1");
        EXPECT_EQ(setting("version"), "4.2.1.3");
        testsupport::closeDesigner();
        EXPECT_EQ(setting("Instance"), "0");
    }
}

TEST_F(StartupTest, MissingStyleFileEndsTheCreationAtThatStep)
{
    QFile::remove(nativeDir() + QStringLiteral("componentstyle/componentstyle.xml"));
    // Armed on purpose, to show that a creation ending early disarms the reopen.
    setSetting("openProject", QStringLiteral("0"));
    testsupport::startDesigner(appPath());
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 7\r\nEXmlError"))) << logText().toStdString();
    // The status text is set in a later step than the styles, so it stays empty, while the window
    // title is there already.
    EXPECT_EQ(FormMain->statusText(0), QString());
    EXPECT_EQ(setting("openProject"), "1");
    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("Tarvik 塔维"));
}

// The styles are read beside the window's making: the window gets the file as a read of
// its own would give it, and only its creation takes that read; a later load reads again.
TEST_F(StartupTest, StylesReadBesideTheWindowAreTheFileAndTakenOnce)
{
    const QString file = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
    testsupport::startDesigner(appPath());
    platform::XmlDocument fresh;
    fresh.loadFromFile(file);
    // Compared as text with a fresh parse, so it does not matter which thread read the file or
    // when.
    EXPECT_EQ(FormMain->XMLDocumentstyle.toText(), fresh.toText());
    EXPECT_EQ(platform::fs::native(FormMain->XMLDocumentstyle.fileName()), platform::fs::native(file));

    // The file changes after the start. Had the early read been kept for reuse, the load below
    // would return the old styles.
    testsupport::writeBytes(file, "<componentstyle><html5>x</html5></componentstyle>");
    FormMain->loadComponentStyles();
    EXPECT_EQ(FormMain->XMLDocumentstyle.toText(), QStringLiteral("<componentstyle><html5>x</html5></componentstyle>"));
}

// The canvas's key box is made after the menus and the tool bar, yet Tab reaches it where
// it always has: right after the panes' restore buttons, ahead of the tool bar.
TEST_F(StartupTest, CanvasKeyBoxKeepsItsPlaceInTheFocusChain)
{
    testsupport::startDesigner(appPath());
    EXPECT_EQ(FormMain->BitBtnComponentLeftRight->nextInFocusChain(), FormMain->EditPageKeyDown);
    QList<QWidget*> chain;
    // The focus chain is a ring, so the walk stops on coming back to the window.
    for (QWidget* w = FormMain->nextInFocusChain(); w && w != FormMain; w = w->nextInFocusChain())
        chain << w;
    const qsizetype keyBox = chain.indexOf(FormMain->EditPageKeyDown);
    ASSERT_GE(keyBox, 0);
    QList<QWidget*> toolBar = {FormMain->ComboBoxScreenSize};
    for (QToolButton* b : FormMain->CoolBar->findChildren<QToolButton*>())
        toolBar << b;
    // A tool bar widget that is missing from the chain has index -1 and fails this check too.
    for (QWidget* w : toolBar)
        EXPECT_LT(keyBox, chain.indexOf(w)) << w->objectName().toStdString();
}

TEST_F(StartupTest, ShownWindowFillsTheWorkArea)
{
    // A fixed area away from the origin makes the result independent of the screen and shows that
    // the position is used as well as the size.
    TFormMain::setWorkAreaOverride(QRect(10, 20, 900, 700));
    testsupport::startDesigner(appPath());
    FormMain->show();
    EXPECT_EQ(FormMain->frameGeometry(), QRect(10, 20, 900, 700));
    // The right-hand restore button ends one pixel short of the window's inner edge.
    EXPECT_EQ(FormMain->BitBtnComponentLeftRight->x() + FormMain->BitBtnComponentLeftRight->width(),
              FormMain->centralWidget()->width() - 1);
}

TEST_F(StartupTest, ClosingWithACloudProjectOpenArmsTheReopen)
{
    testsupport::startDesigner(appPath());
    // Setting the id is enough: the close looks at it and stores `0`, so the next start reopens
    // the project.
    FormMain->cloudProjectId = QStringLiteral("42");
    testsupport::closeDesigner();
    EXPECT_EQ(setting("openProject"), "0");
}

TEST_F(StartupTest, LogoutForgetsTheCredentialEverywhere)
{
    // Kept in memory, the credential would go on feeding the automatic login and
    // the sync commands after the user logged out.
    knownInstallation();
    storeLogin(QStringLiteral("bob?") + makeLoginToken(kClientId, QStringLiteral("0123456789ABCDEF0123456789ABCDEF")), QString());
    testsupport::startDesigner(appPath());
    // The first activation turns the stored login into a logged-in state, without which there
    // would be nothing to log out of.
    FormMain->FormActivate();
    platform::ui::clearRecords();
    FormMain->logout();
    EXPECT_EQ(FormMain->offline, "1");
    // The name is kept for the next login; the credential and the digest are dropped in memory and
    // in the file.
    EXPECT_EQ(FormMain->loginUser, "bob");
    EXPECT_EQ(FormMain->loginToken, QString());
    EXPECT_EQ(FormMain->passwordDigest, QString());
    EXPECT_EQ(FormMain->NLogin->text(), QStringLiteral("登录"));
    EXPECT_EQ(FormMain->statusText(0), QStringLiteral("未登录"));
    EXPECT_EQ(modalCount("TFormLogin"), 1);
    EXPECT_EQ(platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("code/inuim.sca"))),
              QStringLiteral("[System]\r\nuser=bob?\r\ndate=\r\ntoken=\r\ntokenvalidity=\r\n"));
}

TEST_F(StartupTest, SyncNeedsALoginAndIsNotStartedTwice)
{
    testsupport::startDesigner(appPath());
    // Nobody is logged in, so the login dialog opens and no sync mode is set.
    FormMain->startCloudSync(QStringLiteral("sync"));
    EXPECT_EQ(modalCount("TFormLogin"), 1);
    EXPECT_EQ(FormCloudSync->syncMode, QString());
    FormMain->loginUser = QStringLiteral("bob");
    FormMain->loginToken = QStringLiteral("token");
    // Without a cloud project the run refuses at once and leaves no mode behind.
    platform::ui::clearRecords();
    FormMain->startCloudSync(QStringLiteral("download"));
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records().first().text, QStringLiteral("项目编号无效，无法同步！"));
    EXPECT_EQ(FormCloudSync->syncMode, QString());
    // Pretends that a run is going on: a further command must do nothing, not even show a message.
    // The flag is put back at the end, before the fixture closes the designer.
    FormCloudSync->syncRunning = true;
    platform::ui::clearRecords();
    FormMain->startCloudSync(QStringLiteral("sync"));
    EXPECT_TRUE(platform::ui::records().isEmpty());
    EXPECT_EQ(FormCloudSync->syncMode, QString());
    FormCloudSync->syncRunning = false;
}

// The sync window is not modal: a user who minimised it or clicked the main window
// during a run must get it back in front.
TEST_F(StartupTest, EveryActivationDuringARunBringsTheSyncWindowBack)
{
    testsupport::startDesigner(appPath());
    // Skips the first activation's login step, whose dialog has nothing to do with this test.
    FormMain->activated = QStringLiteral("1");
    FormMain->FormActivate();
    EXPECT_FALSE(FormCloudSync->isVisible()) << "no run, no window";

    FormCloudSync->syncRunning = true;
    // Twice, because bringing the window back must not be limited to the first activation of a
    // run.
    for (int activation = 0; activation < 2; ++activation) {
        FormCloudSync->showMinimized();
        FormMain->FormActivate();
        EXPECT_TRUE(FormCloudSync->isVisible()) << activation;
        EXPECT_FALSE(FormCloudSync->isMinimized()) << activation;
    }
    FormCloudSync->syncRunning = false;
    FormCloudSync->hide();
}

// ---- canvas scrolling ----

TEST(CanvasScrollTest, WheelStepsFiftyPixelsWithinTheCanvas)
{
    // A wheel step moves the page by 50 pixels, and its top stays between 500 - 16240 = -15740 and
    // 0. From -30 a step up would give 20 and stops at 0; from -15700 a step down would give
    // -15750 and stops at -15740.
    struct Case {
        int top, delta, expected;
    } cases[] = {
        {-200, 120, -150}, {-30, 120, 0}, {0, 120, 0}, {-100, -120, -150}, {-15700, -120, -15740}, {-15740, -120, -15740}, {-100, 0, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormMain::wheelScrolledTop(c.top, c.delta, 500, 16240), c.expected) << c.top << " " << c.delta;
}

TEST(CanvasScrollTest, DragNearAnEdgeStepsThreePixels)
{
    const QRect area(100, 100, 800, 600); // x0 = 100, y0 = 100, w = 800, h = 600
    // The lower edge is at y = 700: a pointer at 680 scrolls, one at 690 is too close. Offsets
    // stay between the area's size minus the canvas and 0, so the lowest top is 600 - 16240 =
    // -15640. A pointer at x = 50 lies outside the area and moves nothing, although its height is
    // in the upper band.
    struct Case {
        QPoint offset, pointer, expected;
    } cases[] = {
        {{-50, -50}, {400, 105}, {-50, -47}},       // within 12 px below the top
        {{-50, -2}, {400, 105}, {-50, 0}},          // not above 0
        {{-50, 0}, {400, 105}, {-50, 0}},           // already at the top
        {{-50, -50}, {400, 100 + 600 - 20}, {-50, -53}}, // band above the bottom
        {{-50, -15640}, {400, 680}, {-50, -15640}}, // not below h - canvas
        {{-50, -50}, {400, 100 + 600 - 10}, {-50, -50}}, // too close to the bottom edge
        {{-50, -50}, {105, 400}, {-47, -50}},       // left edge
        {{-50, -50}, {100 + 800 - 20, 400}, {-53, -50}}, // band left of the right edge
        {{-50, -50}, {400, 400}, {-50, -50}},       // middle
        {{-50, -50}, {50, 105}, {-50, -50}},        // outside the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormMain::dropScrolledOffset(c.offset, area, c.pointer, 16240), c.expected)
            << c.pointer.x() << "," << c.pointer.y();
}

TEST_F(StartupTest, WheelScrollsTheCurrentPageOnlyWhileTheCanvasHasTheFocus)
{
    TFormMain::setWorkAreaOverride(QRect(0, 0, 1200, 800));
    testsupport::startDesigner(appPath());
    FormMain->show();
    // A widget has the keyboard focus only in an active window, so the focus checks below depend
    // on this.
    QApplication::setActiveWindow(FormMain);
    auto* form = FormMain->newPageForm(QStringLiteral("jForm1"));
    FormMain->currentPageForm = form;
    form->move(0, -200);
    const QPoint over = FormMain->PanelPage->mapToGlobal(QPoint(50, 50));
    EXPECT_FALSE(FormMain->pageScroll(120, over)); // no tab open
    FormMain->currentTab = 0;
    // The window itself takes the focus, so the wheel must leave the page at -200 although a tab
    // counts as open.
    FormMain->setFocus();
    EXPECT_FALSE(FormMain->pageScroll(120, over));
    EXPECT_EQ(form->y(), -200);
    FormMain->EditPageKeyDown->setFocus();
    ASSERT_TRUE(FormMain->EditPageKeyDown->hasFocus());
    // One wheel step takes the page from -200 to -150. The drag below is 5 pixels under the upper
    // edge, inside the 12 pixel band, and adds 3 to give -147.
    EXPECT_TRUE(FormMain->pageScroll(120, over));
    EXPECT_EQ(form->y(), -150);
    FormMain->dropScrollPage(FormMain->PanelPage->mapToGlobal(QPoint(200, 5)));
    EXPECT_EQ(form->y(), -147);
    // No tab was really opened, so the index and the page pointer are put back before the fixture
    // closes the designer.
    FormMain->currentTab = -1;
    FormMain->currentPageForm = nullptr;
}

} // namespace
