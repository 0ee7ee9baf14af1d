#include "platform/zip.h"
#include "platform/dynload.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace platform::zip {

namespace {
// libzip, and the libcrypto it brings, are loaded with the first archive: no start of
// the designer needs them.
#define LIBZIP_FUNCTIONS(X) \
    X(zip_close) X(zip_dir_add) X(zip_discard) X(zip_error_fini) X(zip_error_init_with_code) \
    X(zip_error_strerror) X(zip_fclose) X(zip_file_add) X(zip_file_get_external_attributes) \
    X(zip_file_set_external_attributes) X(zip_file_strerror) X(zip_fopen_index) X(zip_fread) \
    X(zip_get_archive_comment) X(zip_get_name) X(zip_get_num_entries) X(zip_open) X(zip_set_archive_comment) \
    X(zip_source_file_create) X(zip_source_free) X(zip_stat_index) X(zip_stat_init) X(zip_strerror)

struct Libzip {
    LIBZIP_FUNCTIONS(TARVIK_DL_MEMBER)
    bool loaded = false;
};

// Throws EZipError when libzip cannot be loaded.
const Libzip& lib()
{
    static const Libzip api = dynload::load<Libzip>("libzip.so.4", [](Libzip& api, void* library) {
        LIBZIP_FUNCTIONS(TARVIK_DL_RESOLVE)
    });
    if (!api.loaded)
        throw EZipError(QStringLiteral("libzip cannot be loaded"));
    return api;
}

struct Discard {
    void operator()(zip_t* z) const
    {
        if (z)
            lib().zip_discard(z);
    }
};
using Archive = std::unique_ptr<zip_t, Discard>;

QByteArray fsName(const QString& path) { return QFile::encodeName(fs::native(path)); }

[[noreturn]] void fail(const QString& what, const QString& path, const char* reason)
{
    throw EZipError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromUtf8(reason)));
}

Archive openForReading(const QString& path)
{
    int code = 0;
    zip_t* z = lib().zip_open(fsName(path).constData(), ZIP_RDONLY, &code);
    if (!z) {
        zip_error_t err;
        lib().zip_error_init_with_code(&err, code);
        const QString reason = QString::fromUtf8(lib().zip_error_strerror(&err));
        lib().zip_error_fini(&err);
        throw EZipError(QStringLiteral("cannot open archive %1: %2").arg(path, reason));
    }
    return Archive(z);
}

Archive openForWriting(const QString& path)
{
    int code = 0;
    zip_t* z = lib().zip_open(fsName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        zip_error_t err;
        lib().zip_error_init_with_code(&err, code);
        const QString reason = QString::fromUtf8(lib().zip_error_strerror(&err));
        lib().zip_error_fini(&err);
        throw EZipError(QStringLiteral("cannot create archive %1: %2").arg(path, reason));
    }
    return Archive(z);
}

// An entry name is UTF-8 when the entry says so: general-purpose bit 11, or an Info-ZIP
// Unicode path field (which libzip puts in place of the stored name). A name written on
// Windows without either is in the designer's code page, even where its bytes happen
// to form valid UTF-8 ("图片" in GBK does).
QString entryName(zip_t* z, zip_uint64_t index, const QString& archive)
{
    const char* raw = lib().zip_get_name(z, index, ZIP_FL_ENC_RAW);
    if (!raw)
        fail(QStringLiteral("cannot read"), archive, lib().zip_strerror(z));
    const QByteArray bytes(raw);
    // The strict reading converts from CP437 unless the name is ASCII or marked UTF-8;
    // a conversion always changes the bytes of a name that is neither.
    const char* strict = lib().zip_get_name(z, index, ZIP_FL_ENC_STRICT);
    if (strict && bytes == QByteArray(strict))
        return QString::fromUtf8(bytes);
    // Archivers on Unix and macOS store their UTF-8 names without a mark (Info-ZIP's
    // zip among them); the Windows designer never wrote from there.
    zip_uint8_t opsys = ZIP_OPSYS_DOS;
    zip_uint32_t attributes = 0;
    if (lib().zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) == 0
        && (opsys == ZIP_OPSYS_UNIX || opsys == ZIP_OPSYS_OS_X)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return fromGbk(bytes);
}

// The archive comment carries no flag; the packages write plain ASCII kinds there.
QString decodeStored(const char* raw, int length = -1)
{
    const QByteArray bytes = length < 0 ? QByteArray(raw) : QByteArray(raw, length);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromGbk(bytes);
}

void setComment(zip_t* z, const QString& archive, const QString& comment)
{
    if (comment.isEmpty())
        return;
    const QByteArray c = comment.toUtf8();
    if (c.size() > 0xFFFF)
        throw EZipError(QStringLiteral("archive comment too long for %1").arg(archive));
    if (lib().zip_set_archive_comment(z, c.constData(), static_cast<zip_uint16_t>(c.size())) < 0)
        fail(QStringLiteral("cannot set the comment of"), archive, lib().zip_strerror(z));
}

void setMode(zip_t* z, zip_int64_t index, mode_t mode)
{
    zip_uint32_t attr = static_cast<zip_uint32_t>(mode) << 16;
    if (S_ISDIR(mode))
        attr |= 0x10; // the DOS folder bit, for readers that look only there
    lib().zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, attr);
}

void addFile(zip_t* z, const QString& archive, const QString& entry, const QString& nativeFile)
{
    zip_source_t* src = lib().zip_source_file_create(QFile::encodeName(nativeFile).constData(), 0, -1, nullptr);
    if (!src)
        fail(QStringLiteral("cannot read"), nativeFile, "no such file");
    const zip_int64_t index = lib().zip_file_add(z, entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        lib().zip_source_free(src);
        fail(QStringLiteral("cannot add to"), archive, lib().zip_strerror(z));
    }
    // A program stays one when the package is unpacked.
    struct stat st {};
    const bool program = ::stat(QFile::encodeName(nativeFile).constData(), &st) == 0 && (st.st_mode & S_IXUSR);
    setMode(z, index, S_IFREG | (program ? 0755 : 0644));
}

// libzip writes no file for an archive without entries; a package of an empty
// folder still has to exist and carry its comment.
void writeEmptyArchive(const QString& archive, const QString& comment)
{
    const QByteArray c = comment.toUtf8();
    QByteArray eocd("PK\x05\x06", 4);
    eocd.append(16, '\0');
    eocd.append(char(c.size() & 0xFF));
    eocd.append(char((c.size() >> 8) & 0xFF));
    eocd.append(c);
    QFile f(fs::native(archive));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(eocd) != eocd.size())
        throw EFileError(QStringLiteral("cannot write %1").arg(archive));
}

void closeArchive(Archive& z, const QString& archive)
{
    if (lib().zip_close(z.get()) < 0)
        fail(QStringLiteral("cannot write"), archive, lib().zip_strerror(z.get()));
    z.release();
}

// Depth first, names sorted, so the same folder always gives the same archive.
void collect(const QString& dir, const QString& prefix, const QString& skip, QList<QPair<QString, QString>>& files,
             QStringList& folders)
{
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.isSymLink())
            continue;
        const QString rel = prefix + fi.fileName();
        if (fi.isDir()) {
            folders << rel + QLatin1Char('/');
            collect(fi.filePath(), rel + QLatin1Char('/'), skip, files, folders);
        } else if (fi.isFile()) {
            if (fi.absoluteFilePath() != skip)
                files.append({rel, fi.filePath()});
        }
    }
}

// The execute bits a Unix archiver stored for the entry, when its owner may run it;
// nothing else of the stored mode is taken (never setuid, setgid or sticky).
mode_t executeBits(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (lib().zip_file_get_external_attributes(z, i, 0, &opsys, &attr) < 0 || (opsys != ZIP_OPSYS_UNIX && opsys != ZIP_OPSYS_OS_X))
        return 0;
    const auto mode = static_cast<mode_t>(attr >> 16);
    return (mode & S_IXUSR) ? mode & (S_IXUSR | S_IXGRP | S_IXOTH) : 0;
}

bool isLinkEntry(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (lib().zip_file_get_external_attributes(z, i, 0, &opsys, &attr) < 0)
        return false;
    if (opsys == ZIP_OPSYS_DOS)
        return false;
    return ((attr >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's path below the destination, or empty when it would leave it.
QString safeRelative(const QString& stored)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString rel = stored;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')) || drive.match(rel).hasMatch())
        return {};
    QStringList kept;
    for (const QString& seg : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String(".."))
            return {};
        if (seg != QLatin1String("."))
            kept << seg;
    }
    return kept.join(QLatin1Char('/'));
}

bool lies(const QString& canonicalRoot, const QString& canonicalPath)
{
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace

void writeFolder(const QString& archive, const QString& folder, const QString& comment)
{
    const QString dir = fs::native(folder);
    if (!QFileInfo(dir).isDir())
        throw EFileError(QStringLiteral("folder not found: %1").arg(folder));
    const QString archivePath = QFileInfo(fs::native(archive)).absoluteFilePath();
    QList<QPair<QString, QString>> files;
    QStringList folders;
    collect(dir, QString(), archivePath, files, folders);
    if (files.isEmpty() && folders.isEmpty()) {
        writeEmptyArchive(archive, comment);
        return;
    }
    Archive z = openForWriting(archive);
    for (const QString& f : folders) {
        const zip_int64_t index = lib().zip_dir_add(z.get(), f.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            fail(QStringLiteral("cannot add to"), archive, lib().zip_strerror(z.get()));
        setMode(z.get(), index, S_IFDIR | 0755);
    }
    for (const auto& [entry, path] : files)
        addFile(z.get(), archive, entry, path);
    setComment(z.get(), archive, comment);
    closeArchive(z, archive);
}

void writeFile(const QString& archive, const QString& file, const QString& comment)
{
    const QFileInfo fi(fs::native(file));
    if (!fi.isFile())
        throw EFileError(QStringLiteral("file not found: %1").arg(file));
    Archive z = openForWriting(archive);
    addFile(z.get(), archive, fi.fileName(), fi.filePath());
    setComment(z.get(), archive, comment);
    closeArchive(z, archive);
}

qint64 unpackBound(qint64 archiveSize)
{
    constexpr qint64 kFloor = qint64(1) << 30;
    return archiveSize > kFloor / 200 ? std::max(kFloor, archiveSize * 200) : kFloor;
}

namespace {

struct Item {
    zip_uint64_t index = 0;
    QString rel;          // below the destination, "/"-separated
    bool folder = false;
    qint64 declared = -1; // uncompressed size the archive states, -1 when it states none
    mode_t execute = 0;   // execute bits to keep
};

// Folders made for the destination itself, removed again when the unpacking fails.
class MadeFolders {
public:
    explicit MadeFolders(const QString& dest)
    {
        for (QString p = QDir::cleanPath(QFileInfo(dest).absoluteFilePath()); !QFileInfo::exists(p);) {
            m_made.prepend(p);
            const QString up = QFileInfo(p).absolutePath();
            if (up == p)
                break;
            p = up;
        }
        if (!QDir().mkpath(dest))
            throw EFileError(QStringLiteral("cannot create %1").arg(dest));
    }
    ~MadeFolders()
    {
        if (m_kept)
            return;
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            QDir().rmdir(*it); // only while empty
    }
    void keep() { m_kept = true; }

private:
    QStringList m_made;
    bool m_kept = false;
};

// The deepest part of `path` that exists, resolved, must lie inside the destination: a
// link already there must not carry a write elsewhere. What does not exist yet is
// created as plain folders below it.
bool existingPartLies(const QString& root, const QString& path)
{
    QString p = path;
    while (!QFileInfo::exists(p) && !QFileInfo(p).isSymLink()) {
        const QString up = QFileInfo(p).absolutePath();
        if (up == p)
            return false;
        p = up;
    }
    const QFileInfo fi(p);
    if (fi.isSymLink() && p == path)
        return lies(root, QFileInfo(fi.absolutePath()).canonicalFilePath()); // the link itself is replaced
    return lies(root, fi.canonicalFilePath());
}

} // namespace

void extractTo(const QString& archive, const QString& destination, qint64 bound)
{
    Archive z = openForReading(archive);
    if (bound <= 0)
        bound = unpackBound(QFileInfo(fs::native(archive)).size());
    const zip_int64_t count = lib().zip_get_num_entries(z.get(), 0);

    // Check every entry first: a hostile package leaves no trace.
    QList<Item> items;
    qint64 declaredTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString stored = entryName(z.get(), index, archive);
        const QString rel = safeRelative(stored);
        if (rel.isEmpty() && !stored.isEmpty() && stored != QLatin1String("./") && stored != QLatin1String("."))
            throw EPathError(QStringLiteral("entry leaves the destination: %1").arg(stored));
        if (isLinkEntry(z.get(), index))
            throw EPathError(QStringLiteral("entry is a symbolic link: %1").arg(stored));
        if (rel.isEmpty())
            continue;
        Item item;
        item.index = index;
        item.rel = rel;
        item.folder = stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\'));
        item.execute = item.folder ? 0 : executeBits(z.get(), index);
        zip_stat_t st;
        lib().zip_stat_init(&st);
        if (!item.folder && lib().zip_stat_index(z.get(), index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            item.declared = st.size > zip_uint64_t(bound) ? bound + 1 : qint64(st.size);
            declaredTotal += item.declared;
            if (declaredTotal > bound)
                throw EZipError(QStringLiteral("%1 would unpack to more than %2 bytes").arg(archive).arg(bound));
        }
        items.append(item);
    }

    const QString dest = fs::native(destination);
    MadeFolders made(dest);
    const QString root = QFileInfo(dest).canonicalFilePath();
    for (const Item& item : std::as_const(items))
        if (!existingPartLies(root, root + QLatin1Char('/') + item.rel))
            throw EPathError(QStringLiteral("entry leaves the destination: %1").arg(item.rel));

    // Unpacked beside the destination's files first, moved into place only when every
    // entry came out whole: a failure leaves the destination as it was.
    QTemporaryDir staging(root + QStringLiteral("/.unpack-XXXXXX"));
    if (!staging.isValid())
        throw EFileError(QStringLiteral("cannot create a folder in %1").arg(destination));
    const QString stage = staging.path();
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    for (const Item& item : std::as_const(items)) {
        if (item.folder)
            continue;
        const QString target = stage + QLatin1Char('/') + item.rel;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw EFileError(QStringLiteral("cannot create %1").arg(QFileInfo(target).absolutePath()));
        zip_file_t* in = lib().zip_fopen_index(z.get(), item.index, 0);
        if (!in)
            fail(QStringLiteral("cannot read"), archive, lib().zip_strerror(z.get()));
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(in, lib().zip_fclose);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EFileError(QStringLiteral("cannot write %1").arg(target));
        qint64 entryWritten = 0;
        for (;;) {
            const zip_int64_t n = lib().zip_fread(in, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (n < 0)
                throw EZipError(QStringLiteral("cannot read %1 in %2: %3")
                                    .arg(item.rel, archive, QString::fromUtf8(lib().zip_file_strerror(in))));
            if (n == 0)
                break;
            // Sizes in the archive can lie: what is really written counts too.
            entryWritten += n;
            written += n;
            if (item.declared >= 0 && entryWritten > item.declared)
                throw EZipError(QStringLiteral("%1 in %2 is larger than it states").arg(item.rel, archive));
            if (written > bound)
                throw EZipError(QStringLiteral("%1 would unpack to more than %2 bytes").arg(archive).arg(bound));
            if (out.write(buffer.constData(), n) != n)
                throw EFileError(QStringLiteral("cannot write %1").arg(target));
        }
        if (!out.flush())
            throw EFileError(QStringLiteral("cannot write %1").arg(target));
        if (item.execute) {
            // Only where the file can be read after the umask: x without r is no use.
            struct stat st {};
            if (::fstat(out.handle(), &st) == 0) {
                const mode_t readable = (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2;
                if (::fchmod(out.handle(), (st.st_mode & 0777) | (item.execute & readable)) != 0)
                    throw EFileError(QStringLiteral("cannot set the mode of %1").arg(target));
            }
        }
    }

    for (const Item& item : std::as_const(items)) {
        const QString target = root + QLatin1Char('/') + item.rel;
        if (item.folder) {
            if (!QDir().mkpath(target))
                throw EFileError(QStringLiteral("cannot create %1").arg(target));
            continue;
        }
        const QString from = stage + QLatin1Char('/') + item.rel;
        if (!QFileInfo::exists(from))
            continue; // a name the archive holds twice: its last entry is in place already
        const QString parent = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent))
            throw EFileError(QStringLiteral("cannot create %1").arg(parent));
        if (!lies(root, QFileInfo(parent).canonicalFilePath()))
            throw EPathError(QStringLiteral("entry leaves the destination: %1").arg(item.rel));
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0)
            throw EFileError(QStringLiteral("cannot write %1").arg(target));
    }
    made.keep();
}

QStringList entryNames(const QString& archive)
{
    Archive z = openForReading(archive);
    const zip_int64_t count = lib().zip_get_num_entries(z.get(), 0);
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        names << entryName(z.get(), static_cast<zip_uint64_t>(i), archive);
    }
    return names;
}

QString comment(const QString& archive)
{
    Archive z = openForReading(archive);
    int length = 0;
    const char* raw = lib().zip_get_archive_comment(z.get(), &length, ZIP_FL_ENC_RAW);
    if (!raw || length <= 0)
        return {};
    return decodeStored(raw, length);
}

void checkEntries(const QString& archive)
{
    Archive z = openForReading(archive);
    const zip_int64_t count = lib().zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = lib().zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw)
            fail(QStringLiteral("cannot read"), archive, lib().zip_strerror(z.get()));
        const QString stored = decodeStored(raw);
        if (safeRelative(stored).isEmpty() && !stored.isEmpty() && stored != QLatin1String("./")
            && stored != QLatin1String("."))
            throw EPathError(QStringLiteral("entry leaves the destination: %1").arg(stored));
        if (isLinkEntry(z.get(), static_cast<zip_uint64_t>(i)))
            throw EPathError(QStringLiteral("entry is a symbolic link: %1").arg(stored));
    }
}

} // namespace platform::zip
