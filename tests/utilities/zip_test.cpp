/*
 * Checks packing, unpacking and archive comments at two levels: TFormFunction, which reports a
 * failure by its result and a numbered log line, and platform::zip, which throws. ZipTest supplies
 * a work folder, a sample tree and a snapshot of a folder to compare with. Archives with unusual
 * names, sizes or modes are made with libzip or written byte by byte. Round trips compare whole
 * trees, and refusals check that the destination is left as it was. Two tests run the zip and
 * unzip programs, which must be installed.
 */
#include "support/harness.h"
#include "support/testutil.h"
#include "utilities/UnitFunction.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/zip.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cstring>
#include <sys/stat.h>
#include <zip.h>

namespace {

class ZipTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since m_dir is used on the next line. work ends in a
        // slash, so names are appended to it directly.
        ProgramFolderTest::SetUp();
        work = m_dir->path() + QStringLiteral("/work/");
        QDir().mkpath(work);
    }

    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    // Relative path -> content of every file, plus every folder as "path/".
    static QMap<QString, QByteArray> tree(const QString& root)
    {
        // The map sorts by path, so two trees compare equal whatever order the disk lists them in.
        // The slash at the end keeps an empty folder apart from an empty file.
        QMap<QString, QByteArray> out;
        // Without the Hidden filter a lost ".hidden" would be missing from both sides of a
        // comparison and go unnoticed.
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
        // The byte 0x89 and the CR LF would change under a text or line-end conversion, and the
        // long run of one letter gives the compression something to shorten.
        testsupport::writeBytes(src + QStringLiteral("图片/按钮.png"), QByteArray("\x89PNG\r\n", 6) + QByteArray(5000, 'x'));
        testsupport::writeBytes(src + ".hidden", "h");
        QDir().mkpath(src + "empty");
        return src;
    }

    // Runs a program to its end and returns its exit code, or -1 when it does not start within ten
    // seconds or ends abnormally. Standard output goes to out if one is given.
    static int run(const QString& program, const QStringList& args, const QString& cwd, QByteArray* out = nullptr,
                   const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale, so that the Chinese entry names come through the program's output and
        // onto the disk unchanged.
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cwd);
        p.start(program, args);
        if (!p.waitForStarted(10000))
            return -1;
        if (!input.isEmpty())
            p.write(input);
        // Closed even when there was no input: a program that reads standard input then sees its
        // end instead of waiting.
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

    // Folders are entries of their own, with a slash at the end; without them "empty/" would be
    // lost on the way.
    const QStringList names = platform::zip::entryNames(archive);
    for (const QString& expected : {QStringLiteral("sub/"), QStringLiteral("sub/file.txt"), QStringLiteral("pageAll.xml"),
                                    QStringLiteral("empty/"), QStringLiteral("图片/按钮.png")})
        EXPECT_TRUE(names.contains(expected)) << expected.toStdString();
    for (const QString& n : names)
        EXPECT_FALSE(n.startsWith("src")) << "the folder's own name is not part of the entries";
    EXPECT_EQ(TFormFunction::getZipComment(archive), "page");

    const QString out = work + "out";
    ASSERT_TRUE(TFormFunction::unzipTo(archive, platform::fs::designer(out) + "\\"));
    // Comparing the trees covers what the list of names does not: contents, the hidden file, the
    // empty folder, and files that should not be there.
    EXPECT_EQ(tree(out), tree(src));
}

TEST_F(ZipTest, PackageExtractsWithInfoZipAndNamesAreFlaggedUtf8)
{
    const QString src = makeSource();
    const QString archive = work + "pkg.cmp";
    ASSERT_TRUE(TFormFunction::zipDir(archive, src, "componentgroup"));

    QByteArray listing;
    // -Z1 prints the bare names one per line, and -z further down prints the archive comment.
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
    // A local header has 30 fixed bytes and then the name, so comparing at i + 30 tells whether
    // this is the wanted entry. After a miss the search goes on behind the 4 bytes of the
    // signature.
    for (qsizetype i = bytes.indexOf(QByteArray("PK\x03\x04", 4)); i >= 0; i = bytes.indexOf(QByteArray("PK\x03\x04", 4), i + 4)) {
        if (bytes.mid(i + 30, name.size()) == name) {
            nameAt = i;
            break;
        }
    }
    ASSERT_GE(nameAt, 0);
    // The flags are at bytes 6 and 7, low byte first. The uchar casts keep a byte above 0x7F from
    // turning negative; bit 11 is 0x800 and marks the name as UTF-8.
    const int flags = uchar(bytes[nameAt + 6]) | (uchar(bytes[nameAt + 7]) << 8);
    EXPECT_TRUE(flags & 0x800);
}

TEST_F(ZipTest, InfoZipArchiveIsReadWithItsComment)
{
    const QString src = makeSource();
    const QString archive = work + "byzip.zip";
    // zip runs inside src and packs ".", which makes the names relative to that folder. Its -z
    // option takes the comment from standard input; the line feed that ends the input is not part
    // of the comment read back.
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
    // Fills the archive with another file first. One name in the list afterwards shows that the
    // second call replaces the archive instead of adding to it, and that "pages/" is not stored.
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
    // Longer than the new content, so writing over it without truncating would leave its tail
    // behind.
    testsupport::writeBytes(work + "out/sub/file.txt", "old and longer than the new content");
    ASSERT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
    EXPECT_EQ(testsupport::readBytes(work + "out/sub/file.txt"), "inner");
}

TEST_F(ZipTest, ArchiveInsideTheFolderIsNotPackedIntoItself)
{
    const QString src = makeSource();
    // The archive lies in the very folder it packs. On the second call a finished export.pcg is
    // already there when the folder is read, and it must still be left out.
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
    // By default libzip leaves no file behind when an archive without entries is closed, so this
    // is a case of its own: the archive must exist, list nothing, keep its comment and unpack
    // without an error.
    ASSERT_TRUE(TFormFunction::zipDir(archive, work + "nothing", "model"));
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(platform::zip::entryNames(archive).isEmpty());
    EXPECT_EQ(TFormFunction::getZipComment(archive), "model");
    EXPECT_TRUE(TFormFunction::unzipTo(archive, work + "out"));
}

TEST_F(ZipTest, FailuresAreLoggedWithTheirNumbers)
{
    testsupport::writeBytes(work + "notes.txt", "not a zip archive");
    // call answers true when the routine reported a failure, hence the negations and the isEmpty()
    // in the table. 331 belongs to reading a comment, 330 to unpacking, and 329 to packing a
    // folder or a file.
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
        // Starts each case with no log, so the count of one below belongs to this call alone and a
        // failure logged twice would show.
        QFile::remove(nativeDir() + "log/log.txt");
        EXPECT_TRUE(c.call()) << c.what;
        const QString log = logText();
        EXPECT_EQ(log.count("error: "), 1) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.toStdString();
    }
    // A pack that failed must not leave an archive behind.
    EXPECT_FALSE(QFile::exists(work + "a.zip"));
}

// Zip archives written byte by byte, to carry exactly the flags, host and extra fields
// of the archivers the packages come from. Entries are stored, not compressed.
namespace rawzip {

using testutil::crc32;

// Low byte first, as ZIP stores its numbers. The parameter is wider than needed, so sizes and
// shifted values can be passed as they are; anything above 16 bits is cut off.
void le16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void le32(QByteArray& out, quint32 v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// extra holds complete extra fields, header included, and archive() copies it unchanged into both
// the local and the central header. Nothing is checked here, so flags and name may contradict each
// other, which some cases want.
struct Entry {
    QByteArray name;
    QByteArray data;
    quint16 flags = 0;
    quint8 host = 0; // 0 MS-DOS/Windows, 3 Unix
    QByteArray extra;
};

// Info-ZIP's Unicode path field: version 1, the CRC of the stored name, the UTF-8 name.
QByteArray unicodePath(const QByteArray& storedName, const QString& name)
{
    // The length counts 1 byte of version, 4 of checksum and the name: 图片.png has 10 bytes in
    // UTF-8, so 15 is written. The checksum covers the stored name, not the UTF-8 one; it lets a
    // reader tell that the field still belongs to that name.
    const QByteArray utf8 = name.toUtf8();
    QByteArray f;
    le16(f, 0x7075);
    le16(f, quint32(5 + utf8.size()));
    f.append(char(1));
    le32(f, crc32(storedName));
    f.append(utf8);
    return f;
}

QByteArray archive(const QList<Entry>& entries)
{
    // Local headers and data go straight to out while the central directory grows beside it. It
    // can be appended only after the last entry, followed by the end record that points back to
    // it.
    QByteArray out, central;
    for (const Entry& e : entries) {
        // Taken before the local header is appended: the central directory refers to the place
        // where that header begins.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(e.data);
        // Both headers hold the same middle fields in the same order, so one lambda writes them.
        // The central one has the host and version in front, and the comment, disk, attribute and
        // offset fields before the name.
        const auto header = [&](QByteArray& h, bool local) {
            le32(h, local ? 0x04034b50 : 0x02014b50);
            if (!local)
                le16(h, (quint32(e.host) << 8) | 20);
            le16(h, 20);
            le16(h, e.flags);
            le16(h, 0);      // stored
            le16(h, 0);      // time
            le16(h, 0x21);   // 1980-01-01
            le32(h, crc);
            // Compressed and uncompressed size, equal because the data is only stored.
            le32(h, quint32(e.data.size()));
            le32(h, quint32(e.data.size()));
            le16(h, quint32(e.name.size()));
            le16(h, quint32(e.extra.size()));
            if (!local) {
                le16(h, 0); // comment
                le16(h, 0); // disk
                le16(h, 0); // internal attributes
                le32(h, 0); // external attributes
                le32(h, offset);
            }
            h.append(e.name);
            h.append(e.extra);
        };
        header(out, true);
        out.append(e.data);
        header(central, false);
    }
    const quint32 at = quint32(out.size());
    out.append(central);
    le32(out, 0x06054b50);
    le16(out, 0);
    le16(out, 0);
    // The number of entries on this disk, then in the whole archive.
    le16(out, quint32(entries.size()));
    le16(out, quint32(entries.size()));
    le32(out, quint32(central.size()));
    le32(out, at);
    le16(out, 0);
    return out;
}

} // namespace rawzip

// "图片" in GBK (CD BC C6 AC) is valid UTF-8 by chance: read as such it unpacked as
// "ͼƬ.png" and the page's reference to the picture broke.
TEST_F(ZipTest, EntryNamesAreDecodedByTheirFlagsNotByHowTheBytesLook)
{
    const QByteArray gbk = platform::toGbk(QStringLiteral("图片.png"));
    // Pins the bytes the test depends on: a GBK name that is also valid UTF-8, so looking at the
    // bytes alone cannot settle the encoding.
    ASSERT_EQ(gbk.left(4), QByteArray("\xCD\xBC\xC6\xAC"));
    const QByteArray utf8 = QStringLiteral("图片.png").toUtf8();
    // Together the cases show what decides: the UTF-8 flag, a Unicode path field whose checksum
    // fits the stored name, or the Unix host each mean UTF-8. With none of these the name is GBK.
    const struct {
        const char* what;
        rawzip::Entry entry;
    } cases[] = {
        {"old designer: GBK, no flag", {gbk, "a", 0, 0, {}}},
        {"old designer: GBK that is not UTF-8", {platform::toGbk(QStringLiteral("模板/首页.xml")), "a", 0, 0, {}}},
        {"UTF-8 flag", {utf8, "a", 0x800, 0, {}}},
        {"Info-ZIP on Windows: GBK name with a Unicode path field", {gbk, "a", 0, 0, rawzip::unicodePath(gbk, QStringLiteral("图片.png"))}},
        {"Unicode path field over a stored name in another code page",
         {QByteArray("??.png"), "a", 0, 0, rawzip::unicodePath("??.png", QStringLiteral("图片.png"))}},
        {"Info-ZIP on Unix: UTF-8, no flag", {utf8, "a", 0, 3, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table holds stored bytes, not the expected text, so the one case with another name
        // is recognised by its GBK prefix.
        const QString expected = c.entry.name.startsWith(platform::toGbk(QStringLiteral("模板")))
                                     ? QStringLiteral("模板/首页.xml")
                                     : QStringLiteral("图片.png");
        const QString archive = work + "names.zip";
        testsupport::writeBytes(archive, rawzip::archive({c.entry}));
        EXPECT_EQ(platform::zip::entryNames(archive), QStringList{expected});
        const QString out = work + "out/";
        // The cases share most of their names; a file left from the case before would hide one
        // that was not unpacked.
        QDir(out).removeRecursively();
        ASSERT_TRUE(TFormFunction::unzipTo(archive, out));
        // Keys are sorted, so the folder "模板/" comes before the file in it and the last key is the
        // file.
        EXPECT_EQ(tree(out).keys().last(), expected);
    }
}

// A bomb filled the disk before anything noticed.
class ZipBombTest : public ZipTest {
protected:
    // State of a made-up source: its total size and how much has been handed out. libzip keeps
    // only a pointer to it, so it must live until the archive is closed.
    struct Zeros {
        zip_uint64_t size = 0, pos = 0;
        zip_error_t error;
    };
    // The callback through which libzip pulls the data. Opening rewinds, each read fills the
    // buffer with zeros, and the read that finds nothing left returns 0, which ends the entry.
    static zip_int64_t zeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        auto* z = static_cast<Zeros*>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            z->pos = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min(length, z->size - z->pos);
            std::memset(data, 0, n);
            z->pos += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        // Tells the size in advance; the valid bit has to be set, or libzip ignores the field.
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = z->size;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&z->error, data, length);
        // Names the commands handled above, with -1 closing the list. Seeking is not among them,
        // so the source can only be read from start to end.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }

    // One deflated entry "zeros.bin" of that many zero bytes, streamed, never in memory.
    QString zerosArchive(const QString& name, zip_uint64_t size)
    {
        const QString archive = work + name;
        Zeros state;
        state.size = size;
        zip_error_init(&state.error);
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(z);
        zip_source_t* src = zip_source_function(z, zeros, &state);
        EXPECT_GE(zip_file_add(z, "zeros.bin", src, ZIP_FL_ENC_UTF_8), 0);
        // The data is produced and compressed only here, which is why state is still needed and
        // its error is released afterwards.
        EXPECT_EQ(zip_close(z), 0);
        zip_error_fini(&state.error);
        return archive;
    }

    // Rewrites the uncompressed size the archive states for its only entry.
    static void stateSize(const QString& archive, quint32 size)
    {
        // The size is stated twice, at byte 22 of the local header and at byte 24 of the central
        // one, which has two more bytes in front. Both are patched so that they agree. Taking the
        // first signature found is enough for a single entry.
        QByteArray bytes = testsupport::readBytes(archive);
        const auto patch = [&](const QByteArray& signature, int at) {
            const qsizetype i = bytes.indexOf(signature);
            ASSERT_GE(i, 0);
            for (int k = 0; k < 4; ++k)
                bytes[i + at + k] = char((size >> (8 * k)) & 0xFF);
        };
        patch(QByteArray("PK\x03\x04", 4), 22);
        patch(QByteArray("PK\x01\x02", 4), 24);
        testsupport::writeBytes(archive, bytes);
    }

    // Peak resident memory since the last reset, in bytes; -1 where it cannot be reset.
    static bool resetPeakMemory()
    {
        // On Linux, writing 5 here sets the peak that VmHWM reports back to the present use.
        QFile f("/proc/self/clear_refs");
        return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
    }
    static qint64 memoryLine(const char* key)
    {
        QFile f("/proc/self/status");
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // The kernel gives the figure in kB: a line with 2048 kB returns 2048 x 1024 = 2097152. A
        // missing line ends in -1.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
        return -1;
    }

    void expectUntouched(const QString& dest, const QByteArray& kept)
    {
        // Comparing the whole tree also catches a temporary file left beside the old one.
        EXPECT_EQ(tree(dest), (QMap<QString, QByteArray>{{"zeros.bin", kept}})) << "nothing left, nothing replaced";
    }
};

TEST_F(ZipBombTest, StatedSizesPastTheBoundAreRefusedBeforeAnythingIsWritten)
{
    const QString archive = zerosArchive("bomb.zip", 300ull << 20);
    EXPECT_LT(QFileInfo(archive).size(), 1 << 20);
    const QString dest = work + "dest/";
    testsupport::writeBytes(dest + "zeros.bin", "mine");
    // The bound is 64 MiB and the archive states 300 MiB, so the stated size alone is enough to
    // refuse it.
    EXPECT_THROW(platform::zip::extractTo(archive, dest, 64 << 20), platform::EZipError);
    expectUntouched(dest, "mine");

    // Through the designer's routine, with its own bound: logged and reported as failed.
    stateSize(archive, 0xF0000000u);
    // 0xF0000000 is 4026531840 bytes. The archive is under 1 MiB, so 200 times its size stays
    // below one gibibyte, and the gibibyte is the bound named in the log.
    EXPECT_FALSE(TFormFunction::unzipTo(archive, work + "fresh\\sub"));
    EXPECT_TRUE(logText().contains("error: 330")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("would unpack to more than 1073741824 bytes")) << logText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + "fresh")) << "folders made for the destination go again";
}

TEST_F(ZipBombTest, BytesReallyWrittenCountAndTheStreamKeepsMemoryFlat)
{
    // States 100 MB, holds 300 MB: the write stops where the statement ends.
    const QString archive = zerosArchive("liar.zip", 300ull << 20);
    // 100 MiB is under the smallest bound unpackBound gives, so the mismatch can show only while
    // the data is being unpacked.
    stateSize(archive, 100u << 20);
    const QString dest = work + "dest/";
    testsupport::writeBytes(dest + "zeros.bin", "mine");
    // Making the archive and earlier tests may have raised the peak, so it is reset before the
    // starting value is taken.
    const bool measured = resetPeakMemory();
    const qint64 before = memoryLine("VmRSS:");
    EXPECT_THROW(platform::zip::extractTo(archive, dest), platform::EZipError);
    const qint64 peak = memoryLine("VmHWM:");
    expectUntouched(dest, "mine");
    // Skipped where /proc gives no figures. The margin of 48 MiB is less than half of the stated
    // 100 MiB, so an entry held whole in memory would exceed it.
    if (measured && before > 0 && peak > 0) {
        EXPECT_LT(peak - before, qint64(48) << 20) << "unpacking streams; it never holds an entry in memory";
    }
}

TEST(ZipBound, IsOneGibibyteOrTwoHundredTimesTheArchive)
{
    // The larger of the two counts: 200 x 1000 bytes is far below a gibibyte, while 200 x 10 MiB =
    // 2000 MiB is above it.
    EXPECT_EQ(platform::zip::unpackBound(1000), qint64(1) << 30);
    EXPECT_EQ(platform::zip::unpackBound(qint64(10) << 20), qint64(2000) << 20);
}

// Without the entry checks a package could write anywhere the user can write.
class HostileZipTest : public ZipTest {
protected:
    // For a link, content is the target path, and mode and system are not used.
    struct Entry {
        QByteArray name;
        QByteArray content;
        bool link = false;
        quint32 mode = 0; // stored with the system below when not 0
        zip_uint8_t system = ZIP_OPSYS_UNIX;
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
            // The final 0 tells libzip not to free the buffer, which stays with kept. When the
            // list grows it moves only its QByteArray objects, not the bytes they point to, so
            // earlier pointers stay valid.
            zip_source_t* s = zip_source_buffer(z, kept.last().constData(), kept.last().size(), 0);
            const zip_int64_t i = zip_file_add(z, e.name.constData(), s, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(i, 0) << e.name.constData();
            // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift.
            // S_IFLNK there is what makes the entry a link.
            if (e.link)
                zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
            else if (e.mode)
                zip_file_set_external_attributes(z, i, 0, e.system, e.mode << 16);
        }
        EXPECT_EQ(zip_close(z), 0);
        return archive;
    }

    QList<QByteArray> kept;
};

// The installer unpacks programs: they must stay runnable, and a package must not
// hand out setuid, setgid or sticky bits.
TEST_F(HostileZipTest, OnlyTheExecuteBitsOfAProgramAreKept)
{
    // New files lose the bits of the process mask; a fixed 022 makes the expected modes the same
    // on each machine.
    const mode_t oldMask = ::umask(022);
    const QString archive = makeZip({
        {"program", "p", false, S_IFREG | 0755u},
        {"setuid", "p", false, S_IFREG | 06755u | S_ISVTX},
        {"owner only", "p", false, S_IFREG | 0700u},
        {"plain", "p", false, S_IFREG | 0644u},
        {"others only", "p", false, S_IFREG | 0611u},
        {"from windows", "p", false, S_IFREG | 0755u, ZIP_OPSYS_DOS},
        {"no mode", "p"},
    });
    const QString dest = work + "modes/";
    platform::zip::extractTo(archive, dest);
    // The owner's execute bit decides whether the entry counts as a program. If it is set, the
    // entry's execute bits are added to 0644: 0700 gives 0744. With 0611 the owner cannot execute,
    // so 0644 remains, as it does when the mode comes from a system other than Unix.
    const struct {
        const char* name;
        mode_t mode;
    } expected[] = {
        {"program", 0755}, {"setuid", 0755}, {"owner only", 0744}, {"plain", 0644},
        {"others only", 0644}, {"from windows", 0644}, {"no mode", 0644},
    };
    for (const auto& e : expected) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dest + e.name).constData(), &st), 0) << e.name;
        // The mask 07777 takes in setuid, setgid and sticky, so a bit let through would show.
        EXPECT_EQ(st.st_mode & 07777, e.mode) << e.name;
    }

    // What the designer packs itself keeps a program runnable too.
    const QString src = work + "folder/";
    QDir().mkpath(src);
    testsupport::writeBytes(src + "run", "#!/bin/sh\n");
    testsupport::writeBytes(src + "data", "d");
    // Adds the execute bit for the owner only, the one that counts when unpacking.
    QFile(src + "run").setPermissions(QFile(src + "run").permissions() | QFileDevice::ExeOwner);
    platform::zip::writeFolder(work + "packed.zip", src, QString());
    platform::zip::extractTo(work + "packed.zip", work + "unpacked/");
    EXPECT_TRUE(QFileInfo(work + "unpacked/run").isExecutable());
    EXPECT_FALSE(QFileInfo(work + "unpacked/data").isExecutable());
    ::umask(oldMask);
}

TEST_F(HostileZipTest, EntriesLeavingTheDestinationRefuseTheWholeArchive)
{
    const QString outside = work + "outside/";
    QDir().mkpath(outside);
    const QByteArray absolute = QFile::encodeName(outside + "abs.txt");
    struct Case {
        const char* what;
        QList<Entry> entries;
    };
    // The good entry comes first: an unpacker that checked names as it went would already have
    // written it. In "a/../../outside" the first step back only undoes "a" and the second leaves
    // the destination. The link case works in two steps, a link to the outside folder and then a
    // file written through it.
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
        // Each case starts with neither destination nor log, so what is found afterwards comes
        // from this archive.
        QDir(dest).removeRecursively();
        QFile::remove(nativeDir() + "log/log.txt");
        const QString archive = makeZip(c.entries);

        EXPECT_FALSE(TFormFunction::unzipTo(archive, dest)) << c.what;
        EXPECT_TRUE(logText().contains("error: 330")) << c.what;
        EXPECT_TRUE(tree(dest).isEmpty()) << c.what << ": nothing is written, not even the good entry";
        // Hidden files are included, so nothing can slip into the outside folder unseen.
        EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << c.what;
        EXPECT_FALSE(QFile::exists(work + "evil.txt")) << c.what;
    }
}

TEST_F(HostileZipTest, LinkAlreadyInTheDestinationDoesNotCarryTheWriteOut)
{
    const QString outside = work + "outside/";
    QDir().mkpath(outside);
    QDir().mkpath(work + "dest");
    // By its name the entry stays inside the destination, and the archive holds no link. Only the
    // link already on disk leads out, so checking the names is not enough: the folders on the way
    // have to be looked at too.
    ASSERT_TRUE(QFile::link(outside, work + "dest/sub"));
    const QString archive = makeZip({{"sub/evil.txt", "e"}});

    EXPECT_FALSE(TFormFunction::unzipTo(archive, work + "dest"));
    EXPECT_FALSE(QFile::exists(outside + "evil.txt"));
    EXPECT_TRUE(logText().contains("error: 330"));
}

} // namespace
