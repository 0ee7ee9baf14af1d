/*
 * Exercises a registry-like store kept as one INI file per hive, checking both what the API
 * returns and the exact bytes on disk. The fixture points the configuration folder at a fresh
 * temporary directory before each test, so the files a test reads are those its own writes made.
 * The tests open a key, write or read values through it, and often compare the hive file or read
 * back through a second object. The file is inspected while the key is still open, so a write has
 * to reach the disk at once and not wait for CloseKey.
 */
#include "platform/registry.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::TRegistry;

class TRegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray savedXdg, savedHome;
    void SetUp() override
    {
        // Both variables are saved although only one is changed here, because a test may redirect
        // HOME itself and TearDown puts back the two together.
        savedXdg = qgetenv("XDG_CONFIG_HOME");
        savedHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedXdg);
        qputenv("HOME", savedHome);
    }
    // Spells out the expected location by hand instead of asking hiveFile, so a change of folder
    // or file name shows up as a failure.
    QString hive(const char* name) const { return dir.path() + QStringLiteral("/config/Morvu/") + QLatin1String(name); }
};

const QString kKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");

TEST_F(TRegistryTest, OneFilePerHiveWithKeysAsWritten)
{
    TRegistry machine(TRegistry::Hive::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(kKey, true));
    machine.WriteString(QStringLiteral("path"), QStringLiteral("\\opt\\Tarvik\\"));
    TRegistry user(TRegistry::Hive::CurrentUser);
    ASSERT_TRUE(user.OpenKey(kKey, true));
    user.WriteString(QStringLiteral("id"), QStringLiteral("0123456789AB"));
    EXPECT_EQ(testsupport::readBytes(hive("HKEY_LOCAL_MACHINE.ini")), QByteArray("[SOFTWARE\\Morvu\\Tarvik]\r\npath=\\opt\\Tarvik\\\r\n"));
    EXPECT_EQ(testsupport::readBytes(hive("HKEY_CURRENT_USER.ini")), QByteArray("[SOFTWARE\\Morvu\\Tarvik]\r\nid=0123456789AB\r\n"));
    // Hives are apart: the machine key has no "id".
    EXPECT_EQ(machine.ReadString(QStringLiteral("id")), QString());
}

TEST_F(TRegistryTest, WithoutXdgConfigHomeTheStoreIsInTheHomeConfigFolder)
{
    // An empty XDG_CONFIG_HOME has to count as not set; otherwise the path would not fall back to
    // .config under HOME.
    qputenv("XDG_CONFIG_HOME", QByteArray());
    qputenv("HOME", dir.path().toUtf8());
    EXPECT_EQ(TRegistry::hiveFile(TRegistry::Hive::CurrentUser), dir.path() + QStringLiteral("/.config/Morvu/HKEY_CURRENT_USER.ini"));
}

TEST_F(TRegistryTest, OpeningWithoutCreationFailsForAMissingKeyAndWritesNothing)
{
    TRegistry reg(TRegistry::Hive::LocalMachine);
    EXPECT_FALSE(reg.OpenKey(kKey, false));
    EXPECT_FALSE(QFile::exists(hive("HKEY_LOCAL_MACHINE.ini")));
    // The failed OpenKey left no key open: writing then throws, while reading just gives an empty
    // string.
    EXPECT_THROW(reg.WriteString(QStringLiteral("projectPath"), QStringLiteral("x")), platform::ERegistryException);
    EXPECT_EQ(reg.ReadString(QStringLiteral("projectPath")), QString());
}

TEST_F(TRegistryTest, KeysAndValueNamesIgnoreCase)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString(QStringLiteral("Id"), QStringLiteral("a"));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\software\\MORVU\\tarvik\\"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ID")), QStringLiteral("a"));
    reg.WriteString(QStringLiteral("id"), QStringLiteral("b"));
    // The spelling first written stays: opening the key in other case and writing "id" changes the
    // value of "Id" but renames neither.
    EXPECT_EQ(testsupport::readBytes(hive("HKEY_CURRENT_USER.ini")), QByteArray("[SOFTWARE\\Morvu\\Tarvik]\r\nId=b\r\n"));
    // The file has no section for this parent; it exists only because a longer key begins with it.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("SOFTWARE\\Morvu")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("SOFTWARE\\Other")));
}

TEST_F(TRegistryTest, AnyStringRoundTrips)
{
    const QString values[] = {
        QString(),
        QStringLiteral("D:\\项目\\Tarvikproject\\"),
        QStringLiteral("  padded  "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"),
        QStringLiteral("100%25 %41"),
        QStringLiteral("two\r\nlines"),
        QStringLiteral("=[x]; not a comment"),
    };
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    for (const QString& v : values) {
        reg.WriteString(QStringLiteral("v"), v);
        // A second object reads the value, so the text must survive the trip through the store.
        TRegistry fresh;
        ASSERT_TRUE(fresh.OpenKey(kKey, false));
        EXPECT_EQ(fresh.ReadString(QStringLiteral("v")), v) << v.toStdString();
    }
    // The file keeps one line per value whatever the value holds.
    EXPECT_EQ(testsupport::readBytes(hive("HKEY_CURRENT_USER.ini")).count('\n'), 2);
}

TEST_F(TRegistryTest, ReadOnlyKeysRefuseWritesAndValuesCanBeDeleted)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString(QStringLiteral("id"), QStringLiteral("x"));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("id")));
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("id")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("id")));
    TRegistry ro;
    // The key can still be opened after its only value was deleted, so an empty key goes on
    // existing.
    ASSERT_TRUE(ro.OpenKeyReadOnly(kKey));
    EXPECT_THROW(ro.WriteString(QStringLiteral("id"), QStringLiteral("y")), platform::ERegistryException);
    // This key is writable; the name is refused because "=" ends the name in the file's lines.
    EXPECT_THROW(reg.WriteString(QStringLiteral("bad=name"), QStringLiteral("y")), platform::ERegistryException);
}

} // namespace
