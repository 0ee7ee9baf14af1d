/*
 * Puts ini files into a temporary folder as raw bytes or GBK text, works on them through TIniFile
 * and compares both the values read back and what is left on disk. Reads are expected to fall back
 * to the caller's default on missing, damaged or unopenable files, while a write that cannot be
 * carried out throws EIniFileException. Edits are expected to leave unrelated lines, their order
 * and the line ends alone.
 */
#include "platform/ini.h"
#include "platform/text.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so each gets a fresh folder. The ini file does
// not exist until a test puts it there, which the missing-file test relies on.
class TIniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.path() + QStringLiteral("/Config.ini"); }
    void put(const QByteArray& bytes) { testsupport::writeBytes(file(), bytes); }
    void putGbk(const QString& text) { put(platform::toGbk(text)); }
    QString readGbk() const { return platform::fromGbk(testsupport::readBytes(file())); }
};

TEST_F(TIniFileTest, ReadsAsTheSystemReaderDid)
{
    // Spaces around names and values are dropped, so CachePath loses its indent and trailing
    // blanks. A matched pair of quotes comes off, but Half keeps its lone quote. dup and DUP are
    // one key and the first line wins, as does the first of the two System sections.
    putGbk(QStringLiteral("orphan=before any section\r\n"
                          "; comment=not a key\r\n"
                          "[System]\r\n"
                          "  CachePath = D:\\项目\\  \r\n"
                          "Quoted=\"a b\"\r\n"
                          "Single='x'\r\n"
                          "Half=\"open\r\n"
                          "Empty=\r\n"
                          "dup=first\r\n"
                          "DUP=second\r\n"
                          "novalue\r\n"
                          "[ system ]\r\n"
                          "Later=ignored, the first section counts\r\n"
                          "[Explorer]\r\n"
                          "Chromium=chromium\r\n"));
    const platform::TIniFile ini(file());
    struct Case {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"System", "CachePath", QStringLiteral("D:\\项目\\")},
        {"SYSTEM", "cachepath", QStringLiteral("D:\\项目\\")},
        {"System", "Quoted", QStringLiteral("a b")},
        {"System", "Single", QStringLiteral("x")},
        {"System", "Half", QStringLiteral("\"open")},
        {"System", "Empty", QString()},
        {"System", "dup", QStringLiteral("first")},
        {"System", "novalue", QStringLiteral("<default>")},
        {"System", "; comment", QStringLiteral("<default>")},
        {"System", "orphan", QStringLiteral("<default>")},
        {"System", "Later", QStringLiteral("<default>")},
        {"Explorer", "Chromium", QStringLiteral("chromium")},
        {"Missing", "Chromium", QStringLiteral("<default>")},
    };
    // The marker default tells an absent key from an empty one: Empty yields an empty string,
    // while novalue, which has no equals sign, yields the marker.
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("<default>")), c.expected)
            << c.section << "/" << c.key;
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("system"), QStringLiteral("EMPTY")));
    // A repeated key is listed once, under its first spelling, and a line without an equals sign
    // is left out.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("System")),
              QStringList({"CachePath", "Quoted", "Single", "Half", "Empty", "dup"}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Explorer")), QStringList({"Chromium=chromium"}));
}

TEST_F(TIniFileTest, WritingChangesOneLineAndKeepsEverythingElse)
{
    putGbk(QStringLiteral("; settings\r\n[System]\r\nInstance=1\r\nUnknown=kept\r\n\r\n[Explorer]\r\nChromium=chromium\r\n"));
    platform::TIniFile ini(file());
    // Matching ignores case and only the value is replaced, so the line keeps its spelling
    // Instance.
    ini.WriteString(QStringLiteral("system"), QStringLiteral("INSTANCE"), QStringLiteral("2"));
    // A new key goes after the section's last filled line, ahead of the blank line that separates
    // it from Explorer.
    ini.WriteString(QStringLiteral("System"), QStringLiteral("CachePath"), QStringLiteral("D:\\项目\\"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("key"), QStringLiteral("v"));
    EXPECT_EQ(readGbk(), QStringLiteral("; settings\r\n[System]\r\nInstance=2\r\nUnknown=kept\r\nCachePath=D:\\项目\\\r\n\r\n"
                                        "[Explorer]\r\nChromium=chromium\r\n[New]\r\nkey=v\r\n"));
    // GBK on disk, not UTF-8.
    EXPECT_TRUE(testsupport::readBytes(file()).contains(platform::toGbk(QStringLiteral("项目"))));
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("cachepath"), QString()), QStringLiteral("D:\\项目\\"));
}

TEST_F(TIniFileTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    platform::TIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("openProject"), QStringLiteral("1")), "1");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Instance"), 7), 7);
    EXPECT_FALSE(QFile::exists(file()));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("0"));
    EXPECT_EQ(testsupport::readBytes(file()), QByteArray("[System]\r\nInstance=0\r\n"));
}

TEST_F(TIniFileTest, CorruptFileReadsAsDefaultsAndStaysWritable)
{
    // The length is passed explicitly because the data starts with a zero byte, at which a plain C
    // string would end.
    QByteArray garbage("\x00\xff\xfe\x81[\x00=\x01\x02\r\n\xa1\xa1\xa1=", 14);
    garbage += QByteArray(300, '\xff');
    put(garbage);
    platform::TIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("CssMerge"), QStringLiteral("0")), "0");
    ini.WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("1"));
    EXPECT_EQ(platform::TIniFile(file()).ReadString(QStringLiteral("System"), QStringLiteral("Instance"), QString()), "1");
}

TEST_F(TIniFileTest, FileThatIsAFolderReadsAsDefaultsAndRefusesWrites)
{
    QDir().mkpath(file());
    platform::TIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("0")), "0");
    EXPECT_THROW(ini.WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("1")),
                 platform::EIniFileException);
}

TEST_F(TIniFileTest, LineBreakInAValueIsRefusedRatherThanInjectingAKey)
{
    // Written as is, "x\r\nInstance=99" would add a key of its own to the file.
    putGbk(QStringLiteral("[System]\r\nInstance=1\r\n"));
    platform::TIniFile ini(file());
    // The last value needs its explicit length 3 to carry the zero character between a and b.
    for (const QString& value : {QStringLiteral("x\r\nInstance=99"), QStringLiteral("x\nInstance=99"), QString::fromUtf16(u"a\0b", 3)})
        EXPECT_THROW(ini.WriteString(QStringLiteral("System"), QStringLiteral("defaultOpenFileName"), value),
                     platform::EIniFileException);
    // A line a=b=v could read back as key a with value b=v, so an equals sign in a key is refused
    // too.
    EXPECT_THROW(ini.WriteString(QStringLiteral("System"), QStringLiteral("a=b"), QStringLiteral("v")), platform::EIniFileException);
    EXPECT_EQ(readGbk(), QStringLiteral("[System]\r\nInstance=1\r\n"));
}

TEST_F(TIniFileTest, EachWriteStartsFromTheFileSoTwoWritersKeepBothKeys)
{
    // Two designers share one settings file; neither may undo the other's key.
    putGbk(QStringLiteral("[System]\r\n"));
    platform::TIniFile first(file());
    // Both objects exist before either writes, so second would drop Instance if it wrote back what
    // it saw at construction.
    platform::TIniFile second(file());
    first.WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("1"));
    second.WriteString(QStringLiteral("System"), QStringLiteral("version"), QStringLiteral("4.2.1.3"));
    EXPECT_EQ(readGbk(), QStringLiteral("[System]\r\nInstance=1\r\nversion=4.2.1.3\r\n"));
}

TEST_F(TIniFileTest, KeepsTheFilesLineEndsAndEditsSectionsAndKeys)
{
    // Bare line feeds, and no line end after z=3. Deleting x and erasing B leaves [A] and y=2;
    // true is then stored as flag=1 with a line feed, like its neighbours.
    put("[A]\nx=1\ny=2\n[B]\nz=3");
    platform::TIniFile ini(file());
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.EraseSection(QStringLiteral("b"));
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("flag"), true);
    EXPECT_EQ(testsupport::readBytes(file()), QByteArray("[A]\ny=2\nflag=1\n"));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("flag"), false));
    EXPECT_EQ(ini.ReadSections(), QStringList({"A"}));
}

TEST_F(TIniFileTest, MissingFolderMakesWritesFail)
{
    // Unlike a missing file, a missing folder is not created by the write.
    platform::TIniFile ini(dir.path() + QStringLiteral("/no/such/Config.ini"));
    EXPECT_THROW(ini.WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("1")),
                 platform::EIniFileException);
}

} // namespace
