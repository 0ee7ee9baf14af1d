#include "platform/paths.h"
#include "platform/paths_runcache.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace fs = platform::fs;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        root = m_tmp.path() + "/Tarvik";
        QDir().mkpath(root + "/Images/comico");
        QDir().mkpath(root + "/pages");
        touch(root + "/Images/comico/TJButton.bmp");
        touch(root + "/pages/page1.xml");
        QDir().mkpath(m_tmp.path() + "/outside");
        touch(m_tmp.path() + "/outside/secret.txt");
        droot = fs::designer(root) + "\\";
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir m_tmp;
    QString root;  // native, no trailing "/"
    QString droot; // designer form, trailing "\"
};

TEST_F(PathsTest, NativeFormMatchesSegmentsCaseInsensitively)
{
    struct Case {
        const char* designer;
        const char* native; // relative to root
    } const cases[] = {
        {"Images\\comico\\TJButton.bmp", "/Images/comico/TJButton.bmp"}, // exact
        {"images\\COMICO\\tjbutton.BMP", "/Images/comico/TJButton.bmp"}, // every segment differs in case
        {"images\\comico\\new.bmp", "/Images/comico/new.bmp"},           // a file to be created
        {"IMAGES\\missing\\deeper\\x.bmp", "/Images/missing/deeper/x.bmp"}, // the rest kept as written
        {"PAGES\\", "/pages/"},                                          // trailing separator kept
        {"pages\\\\page1.xml", "/pages/page1.xml"},                      // doubled separators
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::native(droot + c.designer), root + c.native) << c.designer;
    EXPECT_EQ(fs::native(QString()), QString());
    EXPECT_EQ(fs::designer("/a/b/"), "\\a\\b\\");
    EXPECT_EQ(fs::withTrailingSeparator("\\a"), "\\a\\");
    EXPECT_EQ(fs::withTrailingSeparator("\\a\\"), "\\a\\");
    EXPECT_TRUE(fs::fileExists(droot + "images\\comico\\tjbutton.bmp"));
    EXPECT_TRUE(fs::dirExists(droot + "IMAGES"));
    EXPECT_FALSE(fs::fileExists(droot + "IMAGES"));
}

// Within a run the listings are kept: names made since, by the run or behind its back,
// are still found, in any case, as a fresh listing would find them.
TEST_F(PathsTest, ListingCacheFindsWhatTheRunMade)
{
    const fs::ListingCache run;
    EXPECT_EQ(fs::native(droot + "pages\\New.html"), root + "/pages/New.html"); // lists "pages"
    touch(root + "/pages/New.html");
    EXPECT_EQ(fs::native(droot + "PAGES\\new.HTML"), root + "/pages/New.html");
    // Removed and made again in another case: the kept name is no longer believed.
    QFile::remove(root + "/pages/New.html");
    touch(root + "/pages/NEW.html");
    EXPECT_EQ(fs::native(droot + "pages\\new.html"), root + "/pages/NEW.html");
    EXPECT_EQ(fs::native(droot + "images\\COMICO\\tjbutton.bmp"), root + "/Images/comico/TJButton.bmp");
}

// A folder seen once within a run is not looked at again, but the files in it still are:
// one made behind the run's back in another case is found.
TEST_F(PathsTest, ListingCacheStillMatchesFilesInAKnownFolder)
{
    const fs::ListingCache run;
    EXPECT_EQ(fs::native(droot + "pages\\made.html"), root + "/pages/made.html");
    touch(root + "/pages/MADE.html");
    EXPECT_EQ(fs::native(droot + "pages\\made.html"), root + "/pages/MADE.html");
}

// A whole-file write: an older, longer file keeps nothing of itself, an existing name in
// another case is written through, and a missing folder or a folder in the way fails.
TEST_F(PathsTest, WriteFileReplacesTheWholeFile)
{
    const fs::ListingCache run;
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    ASSERT_TRUE(fs::writeFile(droot + "pages\\New.html", QByteArray("a longer first text")));
    ASSERT_TRUE(fs::writeFile(droot + "pages\\New.html", QByteArray("short")));
    EXPECT_EQ(read(root + "/pages/New.html"), QByteArray("short"));
    ASSERT_TRUE(fs::writeFile(droot + "PAGES\\page1.XML", QByteArray()));
    EXPECT_EQ(read(root + "/pages/page1.xml"), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(root + "/pages/page1.XML"));
    EXPECT_FALSE(fs::writeFile(droot + "missing\\a.html", QByteArray("x")));
    EXPECT_FALSE(fs::writeFile(droot + "pages", QByteArray("x")));
    EXPECT_FALSE(fs::writeFile(QString(), QByteArray("x")));
}

// A new file is made only at a name nothing holds, not even a link to nowhere; whatever is
// there is left as it was, and a file that cannot be made leaves nothing.
TEST_F(PathsTest, WriteNewFileNeverWritesOverAnything)
{
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    ASSERT_TRUE(fs::writeNewFile(root + "/fresh.html", QByteArray("fresh")));
    EXPECT_EQ(read(root + "/fresh.html"), QByteArray("fresh"));
    ASSERT_TRUE(fs::writeNewFile(root + "/empty.html", QByteArray()));
    EXPECT_EQ(read(root + "/empty.html"), QByteArray());
    ASSERT_TRUE(QFile::link(root + "/nowhere.html", root + "/dangling.html"));
    struct Case {
        const char* what;
        QString path;
        QByteArray left; // what is at `path` afterwards
    } const cases[] = {
        {"a file there", root + "/fresh.html", "fresh"},
        {"a link to nowhere", root + "/dangling.html", "<missing>"},
        {"a folder there", root + "/pages", "<missing>"},
        {"a missing folder", root + "/no/such.html", "<missing>"},
        {"no name", QString(), "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(fs::writeNewFile(c.path, QByteArray("new")));
        EXPECT_EQ(read(c.path), c.left);
    }
    EXPECT_FALSE(QFileInfo::exists(root + "/nowhere.html"));
    EXPECT_TRUE(QFileInfo(root + "/dangling.html").isSymLink());
    EXPECT_TRUE(QFileInfo(root + "/pages").isDir());
}

// A copy is the same bytes with the source's permissions, at a name nothing held; what
// cannot be copied leaves no file, and what was at the name is left as it was.
TEST_F(PathsTest, CopyToNewFileMakesOnlyWholeCopies)
{
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += char(i * 7 % 256);
    {
        QFile f(root + "/pages/big.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(root + "/pages/big.bin", mode));
    ASSERT_TRUE(fs::copyToNewFile(root + "/pages/big.bin", root + "/big.bin"));
    EXPECT_EQ(read(root + "/big.bin"), bytes);
    EXPECT_EQ((QFile::permissions(root + "/big.bin") & QFileDevice::Permissions::fromInt(0x7077)).toInt(), mode.toInt());
    ASSERT_TRUE(fs::copyToNewFile(root + "/pages/page1.xml", root + "/empty.xml") && QFile::resize(root + "/empty.xml", 0));
    ASSERT_TRUE(fs::copyToNewFile(root + "/empty.xml", root + "/empty2.xml"));
    EXPECT_EQ(read(root + "/empty2.xml"), QByteArray());

    ASSERT_TRUE(QFile::link(root + "/nowhere", root + "/dangling"));
    struct Case {
        const char* what;
        QString from, to;
        QByteArray left; // what is at `to` afterwards
    } cases[] = {
        {"a file there", root + "/pages/big.bin", root + "/pages/page1.xml", "x"},
        {"a link to nowhere", root + "/pages/big.bin", root + "/dangling", "<missing>"},
        {"a missing source", root + "/pages/none.xml", root + "/none.xml", "<missing>"},
        {"a folder as source", root + "/pages", root + "/pages.copy", "<missing>"},
        {"a missing folder", root + "/pages/page1.xml", root + "/no/such/page1.xml", "<missing>"},
        {"no source", QString(), root + "/blank", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(fs::copyToNewFile(c.from, c.to));
        EXPECT_EQ(read(c.to), c.left);
    }
    EXPECT_FALSE(QFileInfo::exists(root + "/nowhere"));
    EXPECT_TRUE(QFileInfo(root + "/dangling").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + "/pages.copy"));

    // copyFile writes over a file, read-only or not, only when told to.
    ASSERT_TRUE(QFile::setPermissions(root + "/big.bin", QFileDevice::ReadOwner));
    EXPECT_FALSE(fs::copyFile(droot + "pages\\page1.xml", droot + "big.bin", false));
    EXPECT_EQ(read(root + "/big.bin"), bytes);
    EXPECT_TRUE(fs::copyFile(droot + "pages\\page1.xml", droot + "big.bin"));
    EXPECT_EQ(read(root + "/big.bin"), QByteArray("x"));
}

TEST_F(PathsTest, BareNames)
{
    struct Case {
        const char* name;
        bool bare;
    } const cases[] = {
        {"page1.xml", true}, {"项目一", true}, {"a b", true}, {"..x", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false}, {"C:", false}, {"c:x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::isBareName(QString::fromUtf8(c.name)), c.bare) << c.name;
    EXPECT_FALSE(fs::isBareName(QString("a") + QChar(0)));
}

TEST_F(PathsTest, ConfinedNeverLeavesItsFolder)
{
    struct Case {
        const char* relative;
        const char* result; // after root, designer form; nullptr = refused
    } const cases[] = {
        {"pages\\page1.xml", "pages\\page1.xml"},
        {"pages/page1.xml", "pages\\page1.xml"},
        {"a\\..\\pages\\new.xml", "pages\\new.xml"}, // resolved without touching the disk
        {".\\files\\", "files\\"},
        {"新建\\图片.png", "新建\\图片.png"},
        {"..\\outside\\secret.txt", nullptr},
        {"pages\\..\\..\\outside", nullptr},
        {"../Tarvik/pages", nullptr},
        {"\\etc\\passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\Windows\\win.ini", nullptr},
        {"c:evil", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const QString got = fs::confined(droot, QString::fromUtf8(c.relative));
        if (c.result)
            EXPECT_EQ(got, droot + QString::fromUtf8(c.result)) << c.relative;
        else
            EXPECT_TRUE(got.isEmpty()) << c.relative << " gave " << got.toStdString();
    }
    EXPECT_TRUE(fs::confined(droot, QString("a") + QChar(0) + "b").isEmpty());
}

TEST_F(PathsTest, InsideTestSeesThroughLinks)
{
    const QString outside = fs::designer(m_tmp.path()) + "\\outside";
    struct Case {
        QString path;
        bool inside;
    } const cases[] = {
        {droot + "pages\\page1.xml", true},
        {droot + "pages\\not-yet\\x.xml", true},
        {droot, true},
        {droot + "pages\\..\\..\\outside\\secret.txt", false},
        {outside + "\\secret.txt", false},
        {fs::designer(root) + "Other\\x", false}, // a sibling whose name starts like the root
        {"C:\\Tarvik\\pages", false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::isInside(droot, c.path), c.inside) << c.path.toStdString();

    // A link inside the folder that leads out of it: neither test lets a path through it.
    ASSERT_TRUE(QFile::link(m_tmp.path() + "/outside", root + "/pages/link"));
    EXPECT_FALSE(fs::isInside(droot, droot + "pages\\link\\secret.txt"));
    EXPECT_FALSE(fs::isInside(droot, droot + "pages\\link\\new.txt"));
    EXPECT_TRUE(fs::confined(droot, "pages\\link\\secret.txt").isEmpty());
    // A dangling link is judged by where it would lead.
    ASSERT_TRUE(QFile::link(m_tmp.path() + "/nowhere", root + "/pages/dangling"));
    EXPECT_FALSE(fs::isInside(droot, droot + "pages\\dangling"));
    // Two links pointing at each other end the walk instead of looping.
    ASSERT_TRUE(QFile::link(root + "/pages/loop2", root + "/pages/loop1"));
    ASSERT_TRUE(QFile::link(root + "/pages/loop1", root + "/pages/loop2"));
    EXPECT_TRUE(fs::isInside(droot, droot + "pages\\loop1\\x"));
    // A link that stays inside is fine.
    ASSERT_TRUE(QFile::link(root + "/Images", root + "/pages/pics"));
    EXPECT_TRUE(fs::isInside(droot, droot + "pages\\pics\\comico\\TJButton.bmp"));
}

TEST_F(PathsTest, FileHelpers)
{
    EXPECT_TRUE(fs::makePath(droot + "temp\\redo\\1"));
    EXPECT_TRUE(QFileInfo(root + "/temp/redo/1").isDir());
    EXPECT_TRUE(fs::makeDir(droot + "TEMP\\redo\\2"));
    EXPECT_TRUE(QFileInfo(root + "/temp/redo/2").isDir()); // the existing "temp" was matched
    EXPECT_FALSE(fs::makeDir(droot + "no\\such\\parent"));
    EXPECT_TRUE(fs::copyFile(droot + "pages\\page1.xml", droot + "temp\\redo\\1\\page1.xml.1"));
    EXPECT_FALSE(fs::copyFile(droot + "pages\\page1.xml", droot + "temp\\redo\\1\\page1.xml.1", false));
    EXPECT_TRUE(fs::removeFile(droot + "TEMP\\REDO\\1\\PAGE1.XML.1"));
    EXPECT_FALSE(fs::exists(droot + "temp\\redo\\1\\page1.xml.1"));
}

} // namespace
