/*
 * Unpacks the package into the install folder and writes the desktop entries that start the
 * installed programs. unpackPackage extracts into a staging folder, notes what the user already
 * has, moves the remaining files into place and then writes the user's settings back. The folder
 * helpers give paths the final separator that the joins here rely on. Errors found in this code go
 * through failed as an exception, so callers need no return value to check.
 */
#include "installer/installer.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace installer::setup {

namespace {

// What an earlier installation keeps of its own when the package is unpacked over it.
const QStringList kKeptTopLevel = {QStringLiteral("model"), QStringLiteral("componentgroup"), QStringLiteral("componentcustom"),
                                   QStringLiteral("info.xml"), QStringLiteral("code"), QStringLiteral("log")};
// The programs of the package, which the zip format leaves without their execute bit.
const QStringList kPrograms = {QStringLiteral("tarvik"), QStringLiteral("uninstall")};

[[noreturn]] void failed(const QString& what)
{
    throw platform::EFileError(what);
}

struct IniValue {
    QString section, key, value;
};

// Takes a full copy of the settings in memory, which stays usable after the file itself has been
// replaced.
QList<IniValue> iniValues(const QString& file)
{
    QList<IniValue> values;
    platform::TIniFile ini(file);
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section))
            values.append({section, key, ini.ReadString(section, key, QString())});
    return values;
}

// An existing target is removed first because QFile::rename does not overwrite. If renaming fails,
// a copy is tried; the source it leaves behind goes with the staging folder.
void moveInto(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    if (QFileInfo(to).isDir())
        failed(QStringLiteral("a folder stands where %1 goes").arg(to));
    if (QFileInfo::exists(to) && !QFile::remove(to))
        failed(QStringLiteral("cannot replace %1").arg(to));
    if (!QFile::rename(from, to) && !QFile::copy(from, to))
        failed(QStringLiteral("cannot write %1").arg(to));
}

// Desktop-entry string values escape "\" and control characters.
QString entryString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    // Spaces after the equals sign of an entry are ignored by readers, so a leading one is written
    // as "\s". One replacement is enough, since any further spaces then follow a visible
    // character.
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

// One quoted argument of Exec: quotes, back quotes, "$" and "\" take a backslash, and
// "%" is doubled, so no field code or shell character of the folder name acts.
QString execArgument(const QString& arg)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Escaping happens twice, for the quoted argument and then for the string value. A "$" becomes
    // "\$" and ends as "\\$", and one backslash ends as four. Swapping the two steps would give a
    // different command.
    return entryString(quoted);
}

void writeText(const QString& file, const QString& text)
{
    QDir().mkpath(QFileInfo(file).path());
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing entry as it was.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        failed(QStringLiteral("cannot write %1").arg(file));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                     | QFileDevice::ReadOther);
}

QString withoutFinalSlash(QString folder)
{
    // The size check keeps the root folder "/" from becoming an empty path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Applying it twice changes nothing, as a final slash is not doubled. Empty text becomes "/", so
// callers must reject an empty folder beforehand.
QString normalisedFolder(const QString& text)
{
    QString t = text.trimmed();
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString designerFolder(const QString& nativeFolder)
{
    return platform::fs::withTrailingSeparator(platform::fs::designer(nativeFolder));
}

void unpackPackage(const QString& archive, const QString& destination, const std::function<void(int)>& progress)
{
    const QString dest = normalisedFolder(destination);
    if (!QDir().mkpath(dest))
        failed(QStringLiteral("cannot create %1").arg(dest));
    // The package is checked and unpacked whole into a folder of its own inside the
    // destination first, so a damaged or hostile package changes nothing there.
    const QString staging = dest + QStringLiteral(".tarvik-unpack-%1/").arg(QCoreApplication::applicationPid());
    QDir(staging).removeRecursively();
    // The destructor removes the staging folder on every way out of the function, including an
    // exception from extractTo or moveInto.
    struct Cleanup {
        QString folder;
        ~Cleanup() { QDir(folder).removeRecursively(); }
    } cleanup{staging};

    platform::zip::extractTo(archive, staging);
    if (progress)
        progress(50);

    QStringList files;
    // Hidden files are included, as the package may hold names that begin with a dot. Folders are
    // not listed; moveInto creates those that hold a file, so empty ones are not carried over.
    QDirIterator it(staging, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(staging).relativeFilePath(it.next()));
    files.sort();

    QList<IniValue> userSettings;
    const bool hadSettings = QFileInfo::exists(dest + QStringLiteral("Config.ini"));
    // Read before the move loop, because Config.ini is not among the kept names and a packaged one
    // replaces the user's file.
    if (hadSettings)
        userSettings = iniValues(dest + QStringLiteral("Config.ini"));

    // Settled before the first file moves in: once a kept folder's first file is in,
    // the folder exists, and its other files must not be taken for the user's.
    QSet<QString> usersOwn;
    for (const QString& top : kKeptTopLevel)
        if (QFileInfo::exists(dest + top))
            usersOwn.insert(top);
    for (int i = 0; i < files.size(); ++i) {
        const QString& rel = files[i];
        // The first path part decides: "model/a/b.xml" gives "model", and a top-level file such as
        // "info.xml" gives its own name. Skipped files stay in staging and are deleted with it.
        if (!usersOwn.contains(rel.section(QLatin1Char('/'), 0, 0)))
            moveInto(staging + rel, dest + rel);
        // Covers the second half of the range, skipped files included. Four files report 62, 75,
        // 87 and 100 by integer division. With no files the loop body never runs, so there is no
        // division by zero.
        if (progress)
            progress(50 + (50 * (i + 1)) / files.size());
    }
    // The package's settings file brings new keys; the user's values win.
    if (hadSettings) {
        platform::TIniFile ini(dest + QStringLiteral("Config.ini"));
        // If the user has a=1 and the package brings a=2 and b=3, the file ends with a=1 and b=3.
        for (const IniValue& v : userSettings)
            ini.WriteString(v.section, v.key, v.value);
    }
    for (const QString& program : kPrograms) {
        QFile f(dest + program);
        // Adds the execute bits to the permissions already there, so read and write access stay as
        // they were.
        if (f.exists())
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
    // Also reports the end for a package without files, where the loop reports nothing.
    if (progress)
        progress(100);
}

QString desktopEntry(const QString& name, const QString& program, const QString& workingFolder)
{
    // The three values go through a single arg call, which fills the places in one pass. With
    // chained calls, a "%2" inside a name would be taken for the next place.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Path=%3\n"
                          "Terminal=false\n")
        .arg(entryString(name), execArgument(program), entryString(workingFolder));
}

QString menuFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + QStringLiteral("/Tarvik/");
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/');
}

// Normalising and then dropping the final slash gives one form whether or not the caller's folder
// ended in "/", so the joins below add exactly one. The entries are written in turn, and an
// exception from one leaves those before it in place.
void writeDesktopEntries(const QString& installFolder)
{
    const QString p = withoutFinalSlash(normalisedFolder(installFolder));
    const QString designer = p + QStringLiteral("/tarvik");
    const QString uninstaller = p + QStringLiteral("/uninstall");
    writeText(menuFolder() + QStringLiteral("Tarvik.desktop"), desktopEntry(QStringLiteral("Tarvik"), designer, p));
    writeText(menuFolder() + QStringLiteral("卸载Tarvik.desktop"), desktopEntry(QStringLiteral("卸载Tarvik"), uninstaller, p));
    writeText(desktopFolder() + QStringLiteral("Tarvik.desktop"), desktopEntry(QStringLiteral("Tarvik"), designer, p));
}

} // namespace installer::setup
