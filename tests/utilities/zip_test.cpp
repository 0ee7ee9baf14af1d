#include "support/harness.h"
#include "utilities/UnitFunction.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/zip.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <zip.h>

namespace {

class ZipTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        work = m_dir->path() + QStringLiteral("/work/");
        QDir().mkpath(work);
    }

    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    // Relative path -> content of every file, plus every folder as "path/".
    static QMap<QString, QByteArray> tree(const QString& root)
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(root).relativeFilePath(path);
            if (it.fileInfo().isDir())
                out.insert(rel + "/", QByteArray());
            else
                out.insert(rel, testsupport::readBytes(path));
        }
        return out;
    }

    // A small package tree with a sub-folder, Chinese names, a hidden and an empty folder.
    QString makeSource()
    {
        const QString src = work + "src/";
        testsupport::writeBytes(src + "pageAll.xml", "<page/>");
        testsupport::writeBytes(src + "sub/file.txt", "inner");
        testsupport::writeBytes(src + QStringLiteral("图片/按钮.png"), QByteArray("\x89PNG\r\n", 6) + QByteArray(5000, 'x'));
        testsupport::writeBytes(src + ".hidden", "h");
        QDir().mkpath(src + "empty");
        return src;
    }

    static int run(const QString& program, const QStringList& args, const QString& cwd, QByteArray* out = nullptr,
                   const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cwd);
        p.start(program, args);
        if (!p.waitForStarted(10000))
            return -1;
        if (!input.isEmpty())
            p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString work;
};

TEST_F(ZipTest, FolderRoundTripsWithEntriesCommentAndContent)
{
    const QString src = makeSource();
    const QString archive = work + "pkg.pag";
    ASSERT_TRUE(TFormFunction::zipDir(platform::fs::designer(archive), platform::fs::designer(src), "page"));

    const QStringList names = platform::zip::entryNames(archive);
    for (const QString& expected : {QStringLiteral("sub/"), QStringLiteral("sub/file.txt"), QStringLiteral("pageAll.xml"),
                                    QStringLiteral("empty/"), QStringLiteral("图片/按钮.png")})
        EXPECT_TRUE(names.contains(expected)) << expected.toStdString();
    for (const QString& n : names)
        EXPECT_FALSE(n.startsWith("src")) << "the folder's own name is not part of the entries";
    EXPECT_EQ(TFormFunction::getZipComment(archive), "page");

    const QString out = work + "out";
    ASSERT_TRUE(TFormFunction::unzipTo(archive, platform::fs::designer(out) + "\\"));
    EXPECT_EQ(tree(out), tree(src));
}

TEST_F(ZipTest, PackageExtractsWithInfoZipAndNamesAreFlaggedUtf8)
{
    const QString src = makeSource();
    const QString archive = work + "pkg.cmp";
    ASSERT_TRUE(TFormFunction::zipDir(archive, src, "componentgroup"));

    QByteArray listing;
    ASSERT_EQ(run("unzip", {"-Z1", archive}, work, &listing), 0);
    EXPECT_TRUE(QString::fromUtf8(listing).split('\n').contains(QStringLiteral("图片/按钮.png"))) << listing.toStdString();

    QByteArray zcomment;
    ASSERT_EQ(run("unzip", {"-z", archive}, work, &zcomment), 0);
    EXPECT_TRUE(zcomment.contains("componentgroup"));

    ASSERT_EQ(run("unzip", {"-q", archive, "-d", work + "byunzip"}, work), 0);
    EXPECT_EQ(tree(work + "byunzip"), tree(src));

    // General purpose bit 11 in the local header of the Chinese entry.
    const QByteArray bytes = testsupport::readBytes(archive);
    const QByteArray name = QStringLiteral("图片/按钮.png").toUtf8();
    qsizetype nameAt = -1;
    for (qsizetype i = bytes.indexOf(QByteArray("PK\x03\x04", 4)); i >= 0; i = bytes.indexOf(QByteArray("PK\x03\x04", 4), i + 4)) {
        if (bytes.mid(i + 30, name.size()) == name) {
            nameAt = i;
            break;
        }
    }
    ASSERT_GE(nameAt, 0);
    const int flags = uchar(bytes[nameAt + 6]) | (uchar(bytes[nameAt + 7]) << 8);
    EXPECT_TRUE(flags & 0x800);
}

TEST_F(ZipTest, InfoZipArchiveIsReadWithItsComment)
{
    const QString src = makeSource();
    const QString archive = work + "byzip.zip";
    ASSERT_EQ(run("zip", {"-q", "-r", "-z", archive, "."}, src, nullptr, "project\n"), 0);

    EXPECT_EQ(TFormFunction::getZipComment(archive), "project");
    ASSERT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
    EXPECT_EQ(tree(work + "out"), tree(src));
}

TEST_F(ZipTest, SingleFileArchiveHoldsTheBareNameAndReplacesTheOldOne)
{
    testsupport::writeBytes(work + "pages/page12.xml", "<page/>");
    testsupport::writeBytes(work + "other.txt", "o");
    const QString archive = work + "page12.xml.zip";
    ASSERT_TRUE(TFormFunction::zipFile(archive, work + "other.txt", ""));
    ASSERT_TRUE(TFormFunction::zipFile(archive, platform::fs::designer(work + "pages/page12.xml"), ""));
    EXPECT_EQ(platform::zip::entryNames(archive), QStringList{"page12.xml"});

    ASSERT_TRUE(TFormFunction::unzipToEx(archive, work + "scratch\\", ""));
    EXPECT_EQ(testsupport::readBytes(work + "scratch/page12.xml"), "<page/>");
}

TEST_F(ZipTest, UnzipReplacesExistingFiles)
{
    const QString src = makeSource();
    const QString archive = work + "pkg.zip";
    ASSERT_TRUE(TFormFunction::zipDir(archive, src, ""));
    testsupport::writeBytes(work + "out/sub/file.txt", "old and longer than the new content");
    ASSERT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
    EXPECT_EQ(testsupport::readBytes(work + "out/sub/file.txt"), "inner");
}

TEST_F(ZipTest, ArchiveInsideTheFolderIsNotPackedIntoItself)
{
    const QString src = makeSource();
    ASSERT_TRUE(TFormFunction::zipDir(src + "export.pcg", src, "project"));
    ASSERT_TRUE(TFormFunction::zipDir(src + "export.pcg", src, "project")); // again, over the first one
    const QStringList names = platform::zip::entryNames(src + "export.pcg");
    EXPECT_FALSE(names.contains("export.pcg"));
    EXPECT_TRUE(names.contains("pageAll.xml"));
}

TEST_F(ZipTest, EmptyFolderStillGivesAnArchiveWithItsComment)
{
    QDir().mkpath(work + "nothing");
    const QString archive = work + "empty.zip";
    ASSERT_TRUE(TFormFunction::zipDir(archive, work + "nothing", "model"));
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(platform::zip::entryNames(archive).isEmpty());
    EXPECT_EQ(TFormFunction::getZipComment(archive), "model");
    EXPECT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
}

TEST_F(ZipTest, FailuresAreLoggedWithTheirNumbers)
{
    testsupport::writeBytes(work + "notes.txt", "not a zip archive");
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* logged;
    };
    const QList<Case> cases = {
        {"comment of a text file", [&] { return TFormFunction::getZipComment(work + "notes.txt").isEmpty(); }, "error: 331"},
        {"comment of a missing file", [&] { return TFormFunction::getZipComment(work + "none.zip").isEmpty(); }, "error: 331"},
        {"unzip of a text file", [&] { return !TFormFunction::unzipTo(work + "notes.txt", work + "out"); }, "error: 330"},
        {"zip of a missing folder", [&] { return !TFormFunction::zipDir(work + "a.zip", work + "missing", "page"); }, "error: 329"},
        {"zip of a missing file", [&] { return !TFormFunction::zipFile(work + "b.zip", work + "missing.txt", ""); }, "error: 329"},
    };
    for (const Case& c : cases) {
        QFile::remove(nativeDir() + "log/log.txt");
        EXPECT_TRUE(c.call()) << c.what;
        const QString log = logText();
        EXPECT_EQ(log.count("error: "), 1) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.toStdString();
    }
    EXPECT_FALSE(QFile::exists(work + "a.zip"));
}

TEST_F(ZipTest, OlderPackageWithGbkNamesUnpacksUnderChineseNames)
{
    const QString archive = work + "old.mdl";
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(z);
    static const char body[] = "gbk";
    zip_source_t* s = zip_source_buffer(z, body, 3, 0);
    const QByteArray gbkName = platform::toGbk(QStringLiteral("模板/首页.xml"));
    ASSERT_GE(zip_file_add(z, gbkName.constData(), s, ZIP_FL_ENC_GUESS), 0);
    ASSERT_EQ(zip_close(z), 0);

    ASSERT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
    EXPECT_EQ(testsupport::readBytes(work + QStringLiteral("out/模板/首页.xml")), "gbk");
}

// Without the entry checks a package could write anywhere the user can write.
class HostileZipTest : public ZipTest {
protected:
    struct Entry {
        QByteArray name;
        QByteArray content;
        bool link = false;
    };

    QString makeZip(const QList<Entry>& entries)
    {
        const QString archive = work + "hostile.zip";
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(z);
        for (const Entry& e : entries) {
            // libzip copies nothing until close: the buffers must outlive the loop.
            kept.append(e.content);
            zip_source_t* s = zip_source_buffer(z, kept.last().constData(), kept.last().size(), 0);
            const zip_int64_t i = zip_file_add(z, e.name.constData(), s, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(i, 0) << e.name.constData();
            if (e.link)
                zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
        EXPECT_EQ(zip_close(z), 0);
        return archive;
    }

    QList<QByteArray> kept;
};

TEST_F(HostileZipTest, EntriesLeavingTheDestinationRefuseTheWholeArchive)
{
    const QString outside = work + "outside/";
    QDir().mkpath(outside);
    const QByteArray absolute = QFile::encodeName(outside + "abs.txt");
    struct Case {
        const char* what;
        QList<Entry> entries;
    };
    const QList<Case> cases = {
        {"dot-dot", {{"good.txt", "g"}, {"../outside/evil.txt", "e"}}},
        {"dot-dot inside", {{"good.txt", "g"}, {"a/../../outside/evil.txt", "e"}}},
        {"backslash dot-dot", {{"good.txt", "g"}, {"..\\outside\\evil.txt", "e"}}},
        {"absolute", {{"good.txt", "g"}, {absolute, "e"}}},
        {"drive letter", {{"good.txt", "g"}, {"C:\\evil.txt", "e"}, {"C:evil2.txt", "e"}}},
        {"symbolic link", {{"good.txt", "g"}, {"link", QFile::encodeName(outside), true}, {"link/evil.txt", "e"}}},
    };
    for (const Case& c : cases) {
        const QString dest = work + "dest";
        QDir(dest).removeRecursively();
        QFile::remove(nativeDir() + "log/log.txt");
        const QString archive = makeZip(c.entries);

        EXPECT_FALSE(TFormFunction::unzipTo(archive, dest)) << c.what;
        EXPECT_TRUE(logText().contains("error: 330")) << c.what;
        EXPECT_TRUE(tree(dest).isEmpty()) << c.what << ": nothing is written, not even the good entry";
        EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << c.what;
        EXPECT_FALSE(QFile::exists(work + "evil.txt")) << c.what;
    }
}

TEST_F(HostileZipTest, LinkAlreadyInTheDestinationDoesNotCarryTheWriteOut)
{
    const QString outside = work + "outside/";
    QDir().mkpath(outside);
    QDir().mkpath(work + "dest");
    ASSERT_TRUE(QFile::link(outside, work + "dest/sub"));
    const QString archive = makeZip({{"sub/evil.txt", "e"}});

    EXPECT_FALSE(TFormFunction::unzipTo(archive, work + "dest"));
    EXPECT_FALSE(QFile::exists(outside + "evil.txt"));
    EXPECT_TRUE(logText().contains("error: 330"));
}

} // namespace
