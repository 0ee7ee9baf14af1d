/*
 * Checks the settings that live outside a project: the stored login file, the client id and
 * folders in the registry, and the reopen flag in `Config.ini`. The tests call the writers and
 * readers directly, then compare the raw file text or registry value, so key order, line ends and
 * encoding are covered too. The login file and the registry are shared between calls, which is why
 * the table tests reset or overwrite them in each round. A credential passes through several
 * functions here: `makeLoginToken` mixes a client id and a digest into one string, and `TFormHttp`
 * takes them apart again.
 */
#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace {

using platform::TRegistry;
const QString kKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");

// Gives the tests direct access to the login file and to both registry hives, bypassing the code
// under test, so that an error shared by a writer and its reader cannot hide.
class SettingsTest : public ProgramFolderTest {
protected:
    QString credentialPath() const { return nativeDir() + QStringLiteral("code/inuim.sca"); }
    QString storedLogin() const { return platform::fromGbk(testsupport::readBytes(credentialPath())); }
    // Creates the key when it is missing. A failed assertion here leaves this helper but not the
    // calling test, which goes on with the value unset.
    static void setRegistry(TRegistry::Hive hive, const QString& name, const QString& value)
    {
        TRegistry reg(hive);
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(name, value);
    }
    // Opens the key without creating it, and returns a marker text so that a missing key can be
    // told from an empty value.
    static QString registryValue(TRegistry::Hive hive, const QString& name)
    {
        TRegistry reg(hive);
        return reg.OpenKey(kKey, false) ? reg.ReadString(name) : QStringLiteral("<no key>");
    }
};

// ---- stored login ----

TEST_F(SettingsTest, FirstWriteToAMissingStoredLoginGivesTheFiveLinesWithOnlyItsKey)
{
    // `expected` is the whole file. Keys that the writer does not set must still be there, empty
    // and in this order.
    struct Case {
        std::function<void()> write;
        QString expected;
    } cases[] = {
        {[] { TFormHttp::writeCredentialFile(QStringLiteral("张三?")); },
         QStringLiteral("[System]\r\nuser=张三?\r\ndate=\r\ntoken=\r\ntokenvalidity=\r\n")},
        {[] { TFormHttp::writeFirstStartDate(QStringLiteral("2024-01-02T03:04:05Z")); },
         QStringLiteral("[System]\r\nuser=\r\ndate=2024-01-02T03:04:05Z\r\ntoken=\r\ntokenvalidity=\r\n")},
        {[] { TFormHttp::writeHomeToken(QStringLiteral("tok"), QStringLiteral("2024-01-02T03:04:05Z")); },
         QStringLiteral("[System]\r\nuser=\r\ndate=\r\ntoken=tok\r\ntokenvalidity=2024-01-02T03:04:05Z\r\n")},
    };
    for (const Case& c : cases) {
        // Without the removal the second round would find the first one's file, and its keys would
        // show up in the expected text.
        QFile::remove(credentialPath());
        c.write();
        EXPECT_EQ(storedLogin(), c.expected);
    }
    // GBK, as the rest of the program's settings.
    QFile::remove(credentialPath());
    TFormHttp::writeCredentialFile(QStringLiteral("张三?"));
    EXPECT_TRUE(testsupport::readBytes(credentialPath()).contains(platform::toGbk(QStringLiteral("张三"))));
}

TEST_F(SettingsTest, WritersChangeOnlyTheirKeysOfAnExistingStoredLogin)
{
    // The value after `user=` is replaced as a whole, so writing `bob?` drops `cred`. Empty token
    // arguments empty their keys but keep the lines, and `date` and the unknown `extra` pass
    // through untouched.
    testsupport::writeBytes(credentialPath(), "[System]\r\nuser=bob?cred\r\ndate=d\r\ntoken=t\r\ntokenvalidity=v\r\nextra=kept\r\n");
    TFormHttp::writeHomeToken(QString(), QString());
    TFormHttp::writeCredentialFile(QStringLiteral("bob?"));
    EXPECT_EQ(storedLogin(), QStringLiteral("[System]\r\nuser=bob?\r\ndate=d\r\ntoken=\r\ntokenvalidity=\r\nextra=kept\r\n"));
}

TEST_F(SettingsTest, StoredLoginSplitsIntoUserCredentialAndDigest)
{
    const QString digest = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    const QString credential = makeLoginToken(QStringLiteral("CLIENT0ID001"), digest);
    // A credential is the 12 characters of the id plus the 32 of the digest, 44 in all; other
    // lengths give no digest.
    ASSERT_EQ(credential.size(), 44);
    // The stored text splits at the question mark and both halves are trimmed. `short` is still
    // returned as a credential, but it is not 44 characters long, so its digest stays empty.
    struct Case {
        QString stored;
        QString user, credential, digest;
    } cases[] = {
        {QStringLiteral("bob?") + credential, QStringLiteral("bob"), credential, digest},
        {QStringLiteral(" bob ? ") + credential + QStringLiteral(" "), QStringLiteral("bob"), credential, digest},
        {QStringLiteral("bob?"), QStringLiteral("bob"), QString(), QString()},
        {QStringLiteral("bob?short"), QStringLiteral("bob"), QStringLiteral("short"), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        QFile::remove(credentialPath());
        TFormHttp::writeCredentialFile(c.stored);
        const TFormHttp::StoredLogin login = TFormHttp::readCredentialFile();
        EXPECT_EQ(login.user, c.user) << c.stored.toStdString();
        EXPECT_EQ(login.credential, c.credential) << c.stored.toStdString();
        EXPECT_EQ(login.passwordDigest, c.digest) << c.stored.toStdString();
    }
    // A missing file reads as nobody logged in, not as an error.
    QFile::remove(credentialPath());
    const TFormHttp::StoredLogin none = TFormHttp::readCredentialFile();
    EXPECT_TRUE(none.user.isEmpty() && none.credential.isEmpty() && none.passwordDigest.isEmpty());
    EXPECT_EQ(TFormHttp::readFirstStartDate(), QString());
}

TEST_F(SettingsTest, CredentialGivesBackExactlyItsIdAndDigest)
{
    // The 12 lower-case letters and the 32 capitals and digits are 44 different characters, so a
    // lost, doubled or misplaced one must show.
    const QString id = QStringLiteral("abcdefghijkl");
    const QString digest = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    const QString credential = makeLoginToken(id, digest);
    EXPECT_EQ(TFormHttp::credentialClientId(credential), id);
    EXPECT_EQ(TFormHttp::credentialDigest(credential), digest);
    // Sorting both sides takes the mixing order out of the comparison: the credential has to be a
    // rearrangement of id and digest with nothing added.
    QString sorted = credential, all = id + digest;
    std::sort(sorted.begin(), sorted.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sorted, all); // every character once
    // Wrong lengths give an empty string on both ways: an id of 11 characters when making, a
    // credential of 43 when splitting.
    EXPECT_EQ(makeLoginToken(id.left(11), digest), QString());
    EXPECT_EQ(TFormHttp::credentialDigest(credential.left(43)), QString());
}

TEST_F(SettingsTest, UtcStampIsTheCurrentTimeInUtc)
{
    const QString stamp = TFormHttp::utcStamp();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")).match(stamp).hasMatch()) << stamp.toStdString();
    // The final Z makes Qt parse the stamp as UTC. Local time with a Z put after it would fit the
    // pattern, but would miss the comparison below wherever the zone is not UTC.
    const QDateTime parsed = QDateTime::fromString(stamp, Qt::ISODate);
    ASSERT_EQ(parsed.timeSpec(), Qt::UTC);
    EXPECT_LE(qAbs(parsed.secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST_F(SettingsTest, StoredLoginWritersFailWithoutTheCodeFolder)
{
    QDir(nativeDir() + QStringLiteral("code")).removeRecursively();
    // The writer reports the missing folder by throwing and does not create it, so callers have to
    // expect an exception.
    EXPECT_ANY_THROW(TFormHttp::writeCredentialFile(QStringLiteral("bob?")));
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("code")).exists());
}

// ---- client id ----

TEST_F(SettingsTest, ClientIdIsMadeOnceAndKeptInTheCurrentUsersKey)
{
    const QString id = TFormFunction::getClientId();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{12}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(registryValue(TRegistry::Hive::CurrentUser, QStringLiteral("id")), id);
    // The second call must find the stored id; a fresh one would make the machine look like a new
    // installation.
    EXPECT_EQ(TFormFunction::getClientId(), id);
    EXPECT_EQ(TFormFunction::loadClientId(), id + QStringLiteral("\r\n"));
    EXPECT_EQ(registryValue(TRegistry::Hive::LocalMachine, QStringLiteral("id")), QStringLiteral("<no key>"));
}

TEST_F(SettingsTest, ClientIdOfAnotherLengthIsReplaced)
{
    // Only the length decides: 11 and 13 characters are replaced, while `any 12 chars` is kept
    // although it is not hexadecimal.
    struct Case {
        QString stored;
        bool kept;
    } cases[] = {{QStringLiteral("ABCDEFGHIJK"), false}, {QStringLiteral("ABCDEFGHIJKLM"), false}, {QStringLiteral("any 12 chars"), true}};
    for (const Case& c : cases) {
        setRegistry(TRegistry::Hive::CurrentUser, QStringLiteral("id"), c.stored);
        const QString id = TFormFunction::getClientId();
        EXPECT_EQ(id.size(), 12);
        EXPECT_EQ(id == c.stored, c.kept) << c.stored.toStdString();
    }
}

// ---- registry folders and the reopen flag ----

TEST_F(SettingsTest, ProjectPathFollowsCachePathOnlyForThisInstallation)
{
    const QString app = FormMain->appPath;
    const QString cache = QStringLiteral("\\data\\Tarvikproject\\");
    // `path` names the installation that owns the key; letter case, separators and a missing final
    // backslash do not make it another one. `projectPath` is rewritten only when it names a
    // different folder from `cachePath`, so a mere difference in case or final backslash keeps its
    // stored spelling.
    struct Case {
        const char* what;
        QString path, projectPath, expected;
    } cases[] = {
        {"this installation", app, QStringLiteral("\\old\\"), cache},
        {"path in other letter case", app.toLower(), QStringLiteral("\\old\\"), cache},
        {"path without its final backslash", app.left(app.size() - 1), QStringLiteral("\\old\\"), cache},
        {"path with native separators", platform::fs::native(app), QStringLiteral("\\old\\"), cache},
        {"projectPath without final backslash", app, QStringLiteral("\\data\\Tarvikproject"), QStringLiteral("\\data\\Tarvikproject")},
        {"projectPath in other letter case", app, QStringLiteral("\\DATA\\tarvikproject\\"), QStringLiteral("\\DATA\\tarvikproject\\")},
        {"another installation", QStringLiteral("\\elsewhere\\Tarvik\\"), QStringLiteral("\\old\\"), QStringLiteral("\\old\\")},
    };
    for (const Case& c : cases) {
        setRegistry(TRegistry::Hive::LocalMachine, QStringLiteral("path"), c.path);
        setRegistry(TRegistry::Hive::LocalMachine, QStringLiteral("projectPath"), c.projectPath);
        FormMain->cachePath = cache;
        FormMain->syncRegistryPaths();
        EXPECT_EQ(registryValue(TRegistry::Hive::LocalMachine, QStringLiteral("projectPath")), c.expected) << c.what;
    }
}

TEST_F(SettingsTest, MissingMachineKeyIsLeftAlone)
{
    FormMain->cachePath = QStringLiteral("\\data\\Tarvikproject\\");
    // The sync updates an existing key only, so no hive file may appear.
    FormMain->syncRegistryPaths();
    EXPECT_FALSE(QFile::exists(TRegistry::hiveFile(TRegistry::Hive::LocalMachine)));
}

TEST_F(SettingsTest, FreeOpenProjectDisarmsTheReopen)
{
    // With the name emptied, `freeOpenProject` has to set the settings file's path itself before
    // it writes. In the file `0` arms the reopen and `1` disarms it.
    FormMain->configFile.clear();
    platform::TIniFile(FormMain->appPath + QStringLiteral("Config.ini")).WriteString(QStringLiteral("System"), QStringLiteral("openProject"), QStringLiteral("0"));
    FormMain->freeOpenProject();
    EXPECT_EQ(FormMain->configFile, FormMain->appPath + QStringLiteral("Config.ini"));
    EXPECT_EQ(platform::TIniFile(FormMain->configFile).ReadString(QStringLiteral("System"), QStringLiteral("openProject"), QString()), "1");
}

} // namespace
