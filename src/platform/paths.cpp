#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

static QString slashed(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Collapse doubled separators ("a\\b"), keeping a leading "//" out of the picture.
    while (p.contains(QLatin1String("//")))
        p.replace(QLatin1String("//"), QLatin1String("/"));
    return p;
}

QString native(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString p = slashed(path);
    if (QFileInfo::exists(p))
        return p;
    // Walk the segments, matching each case-insensitively where the exact one is missing.
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& seg = parts[i];
        QString candidate = current.isEmpty() ? seg
                           : (current.endsWith(QLatin1Char('/')) ? current + seg : current + QLatin1Char('/') + seg);
        if (!QFileInfo::exists(candidate) && seg != QLatin1String(".") && seg != QLatin1String("..")) {
            QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& e : entries) {
                if (e.compare(seg, Qt::CaseInsensitive) == 0) {
                    candidate = current.isEmpty() ? e
                               : (current.endsWith(QLatin1Char('/')) ? current + e : current + QLatin1Char('/') + e);
                    found = true;
                    break;
                }
            }
            if (!found) {
                // Nothing on disk matches: keep the rest as written.
                QString rest = parts.mid(i).join(QLatin1Char('/'));
                return current.isEmpty() ? rest
                       : (current.endsWith(QLatin1Char('/')) ? current + rest : current + QLatin1Char('/') + rest);
            }
        }
        current = candidate;
    }
    if (p.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

bool exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(native(path)); }
bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(native(path));
    return fi.exists() && fi.isFile();
}
bool dirExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(native(path));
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
    return QFile::copy(src, dst);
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

bool isInside(const QString& root, const QString& path)
{
    const QString r = QDir::cleanPath(QFileInfo(native(root)).absoluteFilePath());
    const QString p = QDir::cleanPath(QFileInfo(native(path)).absoluteFilePath());
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

QString confined(const QString& root, const QString& relative)
{
    if (relative.isEmpty() || relative.contains(QChar(0)))
        return {};
    const QString rel = slashed(relative);
    if (rel.startsWith(QLatin1Char('/')) || (rel.size() >= 2 && rel[1] == QLatin1Char(':')))
        return {};
    int depth = 0;
    for (const QString& seg : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String(".."))
            --depth;
        else if (seg != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return {};
    }
    QString joined = withTrailingSeparator(root) + designer(rel);
    return joined;
}

} // namespace platform::fs
