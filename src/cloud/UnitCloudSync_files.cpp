/*
 * Helpers for the files and lists a sync works on: name checks, lookups over the page tree, a
 * listing of the files folder, unpacking of downloaded archives and comparison of stamps. An
 * archive passes through a landing folder and moves to its target only after its content list has
 * matched the expected name. Lookups keep the first of several equal keys. Unreadable input mostly
 * ends as false or an empty result, so callers have to test the answer.
 */
#include "cloud/sync_files.h"
#include "cloud/UnitHttp.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include "platform/zip.h"
#include "utilities/guarded.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace syncfiles {

bool isProjectId(const QString& id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(id).hasMatch();
}

bool isPageFile(const QString& name)
{
    // At most 18 digits, so the id in the name fits a 64-bit number.
    static const QRegularExpression form(QStringLiteral("^page\\d{1,18}\\.xml$"));
    return form.match(name).hasMatch();
}

bool isNoteFile(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^page\\d{1,18}\\.htm$"));
    return form.match(name).hasMatch();
}

bool isUserFile(const QString& name) { return platform::fs::isBareName(name) && !name.contains(QLatin1Char('/')); }

QList<platform::XmlNode> pageEntries(const platform::XmlDocument& doc)
{
    QList<platform::XmlNode> out;
    const platform::XmlNode root = doc.documentElement();
    // A document that was never loaded has no root; it gives an empty list, which shiftNewPages
    // relies on when there is no earlier server copy.
    const platform::XmlNode tree = root.isNull() ? platform::XmlNode() : root.findChild(QStringLiteral("treeView"));
    if (tree.isNull())
        return out;
    for (const platform::XmlNode& e : tree.children())
        if (e.nodeName() == QLatin1String("tree"))
            out << e;
    return out;
}

QHash<QString, platform::XmlNode> firstByField(const QList<platform::XmlNode>& entries, const QString& field)
{
    QHash<QString, platform::XmlNode> out;
    out.reserve(entries.size());
    for (const platform::XmlNode& e : entries) {
        const QString key = platform::childTextOf(e, field);
        // Of several entries with the same key the first in document order stays.
        if (!out.contains(key))
            out.insert(key, e);
    }
    return out;
}

QHash<QString, QStringList> childFiles(const QList<platform::XmlNode>& entries)
{
    QHash<QString, QStringList> out;
    // Maps a parent id to the file names of its direct children, in document order.
    for (const platform::XmlNode& e : entries)
        out[platform::childTextOf(e, QStringLiteral("pareantId"))] << platform::childTextOf(e, QStringLiteral("fliename"));
    return out;
}

QHash<QString, QString> fileStamps(const platform::XmlDocument& doc)
{
    QHash<QString, QString> out;
    const platform::XmlNode files = doc.documentElement().findChild(QStringLiteral("files"));
    if (files.isNull())
        return out;
    for (const platform::XmlNode& f : files.children()) {
        const QString name = platform::childTextOf(f, QStringLiteral("name"));
        if (!out.contains(name))
            out.insert(name, platform::childTextOf(f, QStringLiteral("updatetime")));
    }
    return out;
}

QList<DiskFile> diskFiles(const QString& projectDir)
{
    // One directory read and one stat per file, times taken as UTC from the start: a
    // sync lists thousands of files, and local-time conversions cost more than the stat.
    QList<DiskFile> out;
    const QByteArray path = QFile::encodeName(platform::fs::native(projectDir + QStringLiteral("files")));
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return out;
    const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    while (const dirent* entry = ::readdir(dir)) {
        // The folder's own two entries are left out.
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        struct stat st {};
        // Looked up relative to the open folder and without following links, so symbolic links,
        // subfolders and entries that vanished since the read are skipped.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Whole milliseconds: 10 s and 250000000 ns give 10250.
        const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        out.append({QFile::decodeName(entry->d_name), TFormHttp::fileTimeStamp(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC))});
    }
    // readdir promises no order; sorting by name gives the same list for the same files.
    std::sort(out.begin(), out.end(), [](const DiskFile& a, const DiskFile& b) { return a.name < b.name; });
    return out;
}

bool stageOne(const QString& zip, const QString& expected, const QString& landDir, qint64 bound)
{
    return silently(false, [&] {
        // The list is compared before anything is extracted: exactly one entry with exactly the
        // expected name. A second entry or a path in front of the name is refused.
        if (platform::zip::entryNames(zip) != QStringList{expected})
            return false;
        platform::fs::makePath(landDir);
        platform::zip::extractTo(zip, landDir, bound);
        return platform::fs::fileExists(landDir + expected);
    });
}

bool unpackServerCopy(const QString& zip, const QString& dir, platform::XmlDocument& doc)
{
    const QString name = QStringLiteral("mainsrv.xml");
    return unpackOne(zip, name, dir, dir + QStringLiteral("land\\")) && silently(false, [&] {
               doc.loadFromFile(dir + name);
               return true;
           });
}

bool isPageDocument(const QString& file)
{
    // The size is checked first, so an oversized file is never parsed.
    if (QFileInfo(platform::fs::native(file)).size() > kMaxPageBytes)
        return false;
    return silently(false, [&] {
        platform::XmlDocument page;
        page.loadFromFile(file);
        return page.documentElement().nodeName() == QLatin1String("page");
    });
}

bool moveIn(const QString& landDir, const QString& name, const QString& targetDir)
{
    const QString from = platform::fs::native(landDir + name), to = platform::fs::native(targetDir + name);
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(to);
    return QFile::rename(from, to);
}

bool unpackOne(const QString& zip, const QString& expected, const QString& targetDir, const QString& landDir)
{
    return stageOne(zip, expected, landDir) && moveIn(landDir, expected, targetDir);
}

Index::Index(const QStringList& list)
{
    m_first.reserve(list.size());
    // Keeps the first position of a repeated text, as indexOf would: a, b, a gives a 0 and b 1.
    for (int i = 0; i < list.size(); ++i)
        if (!m_first.contains(list[i]))
            m_first.insert(list[i], i);
}

std::optional<QDateTime> fileTime(const QString& stamp)
{
    try {
        return TFormHttp::parseStamp(stamp);
    } catch (...) {
        logCurrentFailure(5024);
        return std::nullopt;
    }
}

bool sameFileTime(const QString& a, const QString& b)
{
    const std::optional<QDateTime> x = fileTime(a), y = fileTime(b);
    // Two unreadable stamps count as different, even when their texts are equal.
    return x && y && *x == *y;
}

bool isRunStamp(const QString& text)
{
    if (text.isEmpty())
        return false;
    static const QRegularExpression millis(QStringLiteral("^\\d{3}$"));
    // A run stamp is a 20-character time followed by three digits of milliseconds, 23 in all.
    const bool form = text.size() == 23 && millis.match(text.mid(20)).hasMatch();
    if (form && fileTime(text.left(20)))
        return true;
    // Only a wrong form is logged here; a right form with an impossible time was already logged by
    // fileTime. Empty text is false without a log entry.
    if (!form)
        guarded(5024, [&] { throw platform::EConvertError(QStringLiteral("'%1' is no modification stamp").arg(text)); });
    return false;
}

QString laterVersion(const QString& a, const QString& b)
{
    // Compares as numbers, so "10" beats "9". "no" ranks below empty, and empty below "0". Equal
    // ranks return a.
    const auto rank = [](const QString& v) { return v == QLatin1String("no") ? -2LL : v.isEmpty() ? -1LL : v.toLongLong(); };
    return rank(b) > rank(a) ? b : a;
}

void removeFirst(QStringList& list, const QString& text, std::initializer_list<QStringList*> parallel)
{
    // The parallel lists must be in step with the first one, since they lose the entry at the same
    // index. A list too short to have that index stays unchanged.
    const int i = list.indexOf(text);
    if (i < 0)
        return;
    list.removeAt(i);
    for (QStringList* p : parallel)
        if (i < p->size())
            p->removeAt(i);
}

} // namespace syncfiles
