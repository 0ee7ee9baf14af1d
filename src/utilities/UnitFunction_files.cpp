/*
 * Deletes, empties and copies folder trees, picks free file names, splits off extensions and lists
 * the projects in the cache folder. The folders to walk pass through platform::fs::native before
 * Qt sees them. Deleting and emptying share removeContents and ask walkable first, so neither
 * starts at the root. Copying leaves a target that already exists as it is and does not count it
 * as a failure.
 */
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/paths_runcache.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QFileInfoList listAll(const QString& nativeDir)
{
    // Hidden and system entries must be listed too: removeContents would otherwise leave them, and
    // rmdir fails on a folder that is not empty.
    return QDir(nativeDir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An empty text or the file-system root is never walked: a caller that lost its
// folder must not take the whole disk with it.
bool walkable(const QString& nativeDir)
{
    if (nativeDir.isEmpty())
        return false;
    // The path is made absolute and then cleaned, so "/tmp/.." is seen as the root too.
    return QDir::cleanPath(QFileInfo(nativeDir).absoluteFilePath()) != QLatin1String("/");
}

// Links are removed as links: what they point to lies outside the tree.
void removeContents(const QString& nativeDir)
{
    for (const QFileInfo& fi : listAll(nativeDir)) {
        // isDir follows links, so the link test is what keeps the walk inside the tree. A folder
        // is emptied first because rmdir removes only empty ones.
        if (fi.isDir() && !fi.isSymLink()) {
            removeContents(fi.filePath());
            QDir().rmdir(fi.filePath());
        } else {
            QFile::remove(fi.filePath());
        }
    }
}

// False when a file or folder of the tree could not be copied; the rest is still copied.
bool copyTree(const QString& from, const QString& to, const QString& sourceRoot, const QString& destRoot)
{
    const QDir src(from);
    if (!src.isReadable())
        return false;
    const QFileInfoList entries = listAll(from);
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    for (const QFileInfo& fi : entries) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isSymLink()) {
            // Only a link to a file of the same tree is copied (as that file).
            const QString real = fi.canonicalFilePath();
            // The added "/" keeps a root "/a/b" from matching "/a/bc/x". A broken link has an
            // empty canonical path. Links that are skipped do not count as failures.
            if (!real.isEmpty() && QFileInfo(real).isFile() && real.startsWith(sourceRoot + QLatin1Char('/'))
                && !QFileInfo::exists(target))
                ok = platform::fs::copyToNewFile(real, target) && ok;
            continue;
        }
        if (fi.isDir()) {
            // A destination inside the source is not copied into itself.
            if (fi.canonicalFilePath() == destRoot)
                continue;
            // The copy stands before "&& ok", so it still runs after an earlier failure.
            ok = copyTree(fi.filePath(), target, sourceRoot, destRoot) && ok;
        } else if (!QFileInfo::exists(target)) {
            ok = platform::fs::copyToNewFile(fi.filePath(), target) && ok;
        }
    }
    return ok;
}

} // namespace

// Tries 1, 2, 3 and so on: "d\", "pic" and ".png" give "d\pic1.png" if that is free. The parts are
// simply joined, so the folder must end in a separator. The file is not created here, so a second
// call before the caller writes it can give the same name.
QString TFormFunction::uniqueFileName(const QString& folder, const QString& name, const QString& extension, int limit)
{
    for (int n = 1; n <= limit; ++n) {
        const QString candidate = folder + name + QString::number(n) + extension;
        if (!platform::fs::fileExists(candidate))
            return candidate;
    }
    throw platform::EFileError(QStringLiteral("no free file name for %1%2N%3").arg(folder, name, extension));
}

void TFormFunction::deleteDir(const QString& folder)
{
    const QString dir = platform::fs::native(folder);
    if (!walkable(dir))
        return;
    const QFileInfo fi(dir);
    if (fi.isSymLink()) {
        // Only the link goes, not the folder it points to. cleanPath drops a trailing slash, with
        // which the path would name the target.
        QFile::remove(QDir::cleanPath(fi.absoluteFilePath()));
        return;
    }
    if (!fi.isDir())
        return;
    removeContents(dir);
    QDir().rmdir(dir);
    platform::fs::forgetSeenFolders();
}

void TFormFunction::clearDir(const QString& folder)
{
    const QString dir = platform::fs::native(folder);
    if (!walkable(dir) || !QFileInfo(dir).isDir())
        return;
    removeContents(dir);
}

// Throws if the source is missing or is no folder. Gives false if it cannot be read, if the
// destination cannot be made or if part of the tree was not copied.
bool TFormFunction::copyDir(const QString& source, const QString& destination)
{
    const QString from = platform::fs::native(source);
    const QFileInfo fi(from);
    if (from.isEmpty() || !fi.exists())
        throw platform::EFileError(QStringLiteral("folder not found: %1").arg(source));
    if (!fi.isDir())
        throw platform::EFileError(QStringLiteral("not a folder: %1").arg(source));
    if (!QDir(from).isReadable())
        return false;
    const QString to = platform::fs::native(destination);
    if (to.isEmpty() || !QDir().mkpath(to))
        return false;
    // The destination must exist by now: canonicalFilePath is empty for a missing path, and
    // copyTree could then not spot a destination inside the source.
    return copyTree(from, to, fi.canonicalFilePath(), QFileInfo(to).canonicalFilePath());
}

QString TFormFunction::removeFileExt(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    // A dot in a folder name is no extension: "a.b/c" comes back whole. Only a shortened name is
    // trimmed.
    if (dot >= 0 && dot > sep)
        return trimmed(name.left(dot));
    return name;
}

QString TFormFunction::getFileExtNoDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = std::max({name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')),
                                    name.lastIndexOf(QLatin1Char(':'))});
    if (dot >= 0 && dot > sep)
        return name.mid(dot + 1);
    return QString();
}

bool TFormFunction::selectFolderDialog(QWidget* owner, const QString& title, QString& folder)
{
    QString chosen = platform::ui::selectFolder(title, QString());
    if (chosen.isEmpty()) {
        // A cancelled dialog also empties the caller's folder, so an earlier choice is lost.
        folder.clear();
        return false;
    }
    while (chosen.size() > 1 && (chosen.endsWith(QLatin1Char('/')) || chosen.endsWith(QLatin1Char('\\'))))
        chosen.chop(1);
    folder = platform::fs::designer(chosen);
    return true;
}

QList<TFormFunction::LocalProject> TFormFunction::localProjects()
{
    QList<LocalProject> found;
    if (!Program)
        return found;
    const QString root = platform::fs::native(Program->cachePath);
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return found;
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // This one document takes every load, so the id and name are read out before the next project
    // replaces them.
    platform::XmlDocument& doc = Program->XMLDocumentInfo;
    for (const QFileInfo& fi : entries) {
        const QString projectFile = platform::fs::designer(fi.filePath()) + QStringLiteral("\\main.xml");
        if (!platform::fs::fileExists(projectFile))
            continue;
        // One broken project file must not hide every other project.
        if (!silently(false, [&] {
                doc.loadFromFile(projectFile);
                return true;
            }))
            continue;
        const platform::XmlNode top = doc.documentElement();
        const platform::XmlNode id = top ? top.findChild(QStringLiteral("id")) : platform::XmlNode();
        const platform::XmlNode projectName = top ? top.findChild(QStringLiteral("name")) : platform::XmlNode();
        found.append({fi.fileName(), id ? id.text() : QString(), projectName ? projectName.text() : QString(),
                      bool(id), bool(projectName)});
    }
    return found;
}

// Counts projects whose id element is present but empty; one without that element is left out.
// Each call reads the project files again.
int TFormFunction::countLocalProjects(const QString& name)
{
    int count = 0;
    for (const LocalProject& p : localProjects())
        if (p.hasId && p.hasName && p.id.isEmpty() && p.name == name)
            ++count;
    return count;
}
