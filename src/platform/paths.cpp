#include "platform/paths.h"
#include "platform/paths_runcache.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

QString designer(const QString& nativePath)
{
    QString p = nativePath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p;
}

QString withTrailingSeparator(const QString& path)
{
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('\\');
}

QString slashed(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Collapse doubled separators ("a\\b"), keeping a leading "//" out of the picture.
    while (p.contains(QLatin1String("//")))
        p.replace(QLatin1String("//"), QLatin1String("/"));
    return p;
}

namespace {

// The folders listed while a ListingCache is alive: each name, folded, to the first
// entry of the listing that matches it case-insensitively.
struct Listings {
    int scopes = 0;
    QHash<QString, QHash<QString, QString>> folders;
    // Folders seen on disk as written: a run writes many files into few folders.
    QSet<QString> presentFolders;
};

// Per thread: a run caches only what its own thread looks up.
Listings& listings()
{
    thread_local Listings l;
    return l;
}

QString joined(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name
           : folder.endsWith(QLatin1Char('/')) ? folder + name
                                               : folder + QLatin1Char('/') + name;
}

QStringList listFolder(const QString& folder)
{
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The entry of `folder` that matches `name` case-insensitively, or empty.
QString matchInFolder(const QString& folder, const QString& name)
{
    Listings& l = listings();
    if (l.scopes == 0) {
        for (const QString& e : listFolder(folder))
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return e;
        return QString();
    }
    const QString key = name.toCaseFolded();
    auto cached = l.folders.find(folder);
    if (cached != l.folders.end()) {
        const auto hit = cached->constFind(key);
        // A name the run itself gave out may never have been made, and anything may
        // have been removed since: a hit is believed only while it is on disk.
        if (hit == cached->constEnd())
            return QString();
        if (QFileInfo::exists(joined(folder, *hit)))
            return *hit;
        l.folders.erase(cached);
    }
    cached = l.folders.insert(folder, {});
    for (const QString& e : listFolder(folder)) {
        const QString folded = e.toCaseFolded();
        if (!cached->contains(folded))
            cached->insert(folded, e);
    }
    return cached->value(key);
}

// A name found nowhere is kept as written, and usually made next: within a run the
// folder's listing takes it, so a later spelling in another case finds it as a
// fresh listing would.
void noteKept(const QString& folder, const QString& name)
{
    Listings& l = listings();
    if (l.scopes == 0)
        return;
    const auto cached = l.folders.find(folder);
    if (cached != l.folders.end() && !cached->contains(name.toCaseFolded()))
        cached->insert(name.toCaseFolded(), name);
}

// Whether `folder` is on disk as written. Within a run a folder once seen stays
// known until a folder is removed (forgetSeenFolders).
bool folderPresent(const QString& folder)
{
    Listings& l = listings();
    if (l.scopes == 0)
        return QFileInfo::exists(folder);
    if (l.presentFolders.contains(folder))
        return true;
    if (!QFileInfo::exists(folder))
        return false;
    l.presentFolders.insert(folder);
    return true;
}

} // namespace

void forgetSeenFolders()
{
    listings().presentFolders.clear();
}

ListingCache::ListingCache()
{
    ++listings().scopes;
}

ListingCache::~ListingCache()
{
    if (--listings().scopes == 0) {
        listings().folders.clear();
        listings().presentFolders.clear();
    }
}

namespace {

// What resolving a path learnt of it on the way.
enum class Seen { Unknown, Present, Absent };

QString resolve(const QString& path, Seen& seen)
{
    seen = Seen::Unknown;
    if (path.isEmpty())
        return path;
    QString p = slashed(path);
    if (QFileInfo::exists(p)) {
        seen = Seen::Present;
        return p;
    }
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Where the folder exists as written only the last name is looked for: a new file
    // in an existing folder is the common case.
    int i = 0;
    QString current = absolute ? QStringLiteral("/") : QString();
    if (parts.size() >= 2) {
        const QString folder = (absolute ? QStringLiteral("/") : QString()) + parts.mid(0, parts.size() - 1).join(QLatin1Char('/'));
        if (folderPresent(folder)) {
            current = folder;
            i = static_cast<int>(parts.size()) - 1;
        }
    }
    // Where the walk starts at the last name, `p` itself was just found missing.
    const QString& missing = p;
    // Walk the segments, matching each case-insensitively where the exact one is missing.
    for (; i < parts.size(); ++i) {
        const QString& seg = parts[i];
        QString candidate = joined(current, seg);
        const bool special = seg == QLatin1String(".") || seg == QLatin1String("..");
        if (!special && (candidate == missing || !QFileInfo::exists(candidate))) {
            const QString found = matchInFolder(current, seg);
            if (found.isEmpty()) {
                // Nothing on disk matches: keep the rest as written.
                noteKept(current, seg);
                seen = Seen::Absent;
                return joined(current, parts.mid(i).join(QLatin1Char('/')));
            }
            candidate = joined(current, found);
        }
        current = candidate;
    }
    if (p.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

// Within a run, a name that the listing of a folder seen this run lacks is kept as
// written without a look at the disk: resolve() keeps it so too, whether it finds the
// exact name or not. The run's new files are many and each would cost a look.
bool unlistedName(const QString& p)
{
    Listings& l = listings();
    if (l.scopes == 0 || l.folders.isEmpty())
        return false;
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == p.size() - 1)
        return false;
    const QStringView name = QStringView(p).mid(slash + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QString folder = p.left(slash);
    if (!l.presentFolders.contains(folder))
        return false;
    const auto cached = l.folders.find(folder);
    if (cached == l.folders.end())
        return false;
    const QString key = name.toString().toCaseFolded();
    if (cached->contains(key))
        return false;
    cached->insert(key, name.toString());
    return true;
}
} // namespace

QString native(const QString& path)
{
    if (listings().scopes > 0 && !path.isEmpty()) {
        const QString p = slashed(path);
        if (unlistedName(p))
            return p;
    }
    Seen seen;
    return resolve(path, seen);
}

namespace {
// All of `size` bytes at `at` into the open file `fd`; false when any of it failed.
bool writeAll(int fd, const char* at, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= n;
    }
    return true;
}

// All of `bytes` into the open file `fd`, which is closed; false when any of it failed.
bool writeAllAndClose(int fd, const QByteArray& bytes)
{
    const bool ok = writeAll(fd, bytes.constData(), bytes.size());
    return ::close(fd) == 0 && ok;
}
} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(native(path));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return writeAllAndClose(fd, bytes);
}

bool writeNewFile(const QString& nativePath, const QByteArray& bytes)
{
    if (nativePath.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(nativePath);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (writeAllAndClose(fd, bytes))
        return true;
    ::unlink(name.constData());
    return false;
}

bool copyToNewFile(const QString& from, const QString& to)
{
    // Qt resources are not files of the system: QFile reads them.
    if (from.startsWith(QLatin1Char(':')))
        return QFile::copy(from, to);
    if (from.isEmpty() || to.isEmpty())
        return false;
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info {};
    if (::fstat(in, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(in);
        return false;
    }
    // A name that is there already, a link to nowhere too, is not written through.
    const int out = ::open(dst.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    bool sent = false;
    for (;;) {
        const ssize_t n = ::sendfile(out, in, nullptr, 0x7ffff000);
        if (n > 0) {
            sent = true;
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if (sent || (errno != EINVAL && errno != ENOSYS)) {
            ok = false;
            break;
        }
        // A source the kernel cannot send from is read and written.
        char buffer[65536];
        for (;;) {
            const ssize_t r = ::read(in, buffer, sizeof buffer);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                ok = r == 0;
                break;
            }
            if (!writeAll(out, buffer, r)) {
                ok = false;
                break;
            }
        }
        break;
    }
    ::close(in);
    if (ok)
        (void)::fchmod(out, info.st_mode & 0777); // the source's permissions, as far as they can be given
    ok = ::close(out) == 0 && ok;
    if (!ok)
        ::unlink(dst.constData());
    return ok;
}

FileStamp stampOf(const QString& nativePath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    FileStamp s;
    s.isFile = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// A path whose resolution found a name missing is not asked about again.
bool exists(const QString& path)
{
    if (path.isEmpty())
        return false;
    Seen seen;
    const QString n = resolve(path, seen);
    return seen == Seen::Present || (seen == Seen::Unknown && QFileInfo::exists(n));
}
bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    Seen seen;
    const QString n = resolve(path, seen);
    if (seen == Seen::Absent)
        return false;
    QFileInfo fi(n);
    return fi.exists() && fi.isFile();
}
bool dirExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    Seen seen;
    const QString n = resolve(path, seen);
    if (seen == Seen::Absent)
        return false;
    QFileInfo fi(n);
    return fi.exists() && fi.isDir();
}
bool isSymLink(const QString& path) { return QFileInfo(native(path)).isSymLink(); }
bool makePath(const QString& path) { return !path.isEmpty() && QDir().mkpath(native(path)); }
bool makeDir(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString n = native(path);
    if (QFileInfo(n).isDir())
        return true;
    return QDir().mkdir(n);
}
bool removeFile(const QString& path) { return QFile::remove(native(path)); }
bool copyFile(const QString& from, const QString& to, bool overwrite)
{
    const QString src = native(from);
    const QString dst = native(to);
    if (QFileInfo::exists(dst)) {
        if (!overwrite)
            return false;
        QFile::setPermissions(dst, QFile::permissions(dst) | QFileDevice::WriteOwner);
        QFile::remove(dst);
    }
    return copyToNewFile(src, dst);
}

bool isBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    }
    return true;
}

static bool hasDrive(const QString& p)
{
    return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
}

// Absolute, clean form with the symbolic links of its existing part resolved, so
// a link inside a folder that points elsewhere is seen where it leads.
static QString resolvedNative(const QString& nativePath, int depth)
{
    QString p = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
    QString tail;
    for (;;) {
        const QFileInfo fi(p);
        if (fi.exists() || fi.isSymLink()) {
            QString base = fi.canonicalFilePath();
            if (base.isEmpty()) {
                // A dangling link (or a loop of links): judge it by where it points.
                QString target = fi.symLinkTarget();
                if (QFileInfo(target).isRelative())
                    target = fi.absolutePath() + QLatin1Char('/') + target;
                base = depth < 8 ? resolvedNative(target, depth + 1) : QDir::cleanPath(target);
            }
            return tail.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + tail);
        }
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return QDir::cleanPath(nativePath);
        const QString segment = p.mid(slash + 1);
        tail = tail.isEmpty() ? segment : segment + QLatin1Char('/') + tail;
        p = slash == 0 ? QStringLiteral("/") : p.left(slash);
    }
}

static QString resolved(const QString& path)
{
    return resolvedNative(native(path), 0);
}

bool isInside(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty() || path.contains(QChar(0)) || hasDrive(path))
        return false;
    const QString r = resolved(root);
    const QString p = resolved(path);
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

QString confined(const QString& root, const QString& relative)
{
    if (relative.isEmpty() || relative.contains(QChar(0)))
        return {};
    const QString rel = slashed(relative);
    if (rel.startsWith(QLatin1Char('/')) || hasDrive(rel))
        return {};
    QStringList kept;
    for (const QString& seg : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String("..")) {
            if (kept.isEmpty())
                return {};
            kept.removeLast();
        } else if (seg != QLatin1String(".")) {
            kept << seg;
        }
    }
    QString joined = withTrailingSeparator(root) + kept.join(QLatin1Char('\\'));
    if (rel.endsWith(QLatin1Char('/')) && !kept.isEmpty())
        joined += QLatin1Char('\\');
    // A link already inside the folder must not lead out of it.
    if (!isInside(root, joined))
        return {};
    return joined;
}

} // namespace platform::fs
