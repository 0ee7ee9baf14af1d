/*
 * Works on the folder the running program lies in. Nothing is touched until two marker files are
 * found there and the user has confirmed. Shortcuts go first, then the registry values, then the
 * folder's contents. Config.ini is read before that last step, because it names the projects
 * folder the loop has to spare.
 */
#include "installer/installer.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>

// Removes the installation it stands in: its menu and desktop entries, the folders
// recorded in the registry when they name it, and its program folder. The projects
// folder stays, also when it lies inside the program folder.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Forward slashes and a closing separator let file names be appended directly and the registry
    // path be compared as plain text.
    const QString folder = platform::fs::withTrailingSeparator(QCoreApplication::applicationDirPath()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo::exists(folder + QStringLiteral("tarvik")) || !QFileInfo::exists(folder + QStringLiteral("Config.ini"))) {
        platform::ui::message(QStringLiteral("找不到Tarvik的安装！"));
        return 1;
    }
    if (!platform::ui::confirm(QStringLiteral("确定要卸载Tarvik吗？"), QStringLiteral("卸载Tarvik")))
        return 0;

    using namespace installer::setup;
    QFile::remove(menuFolder() + QStringLiteral("Tarvik.desktop"));
    QFile::remove(menuFolder() + QStringLiteral("卸载Tarvik.desktop"));
    // rmdir removes only an empty folder, so a menu folder holding other entries stays.
    QDir().rmdir(menuFolder());
    QFile::remove(desktopFolder() + QStringLiteral("Tarvik.desktop"));

    const QString projects = platform::fs::native(
        platform::TIniFile(folder + QStringLiteral("Config.ini")).ReadString(QStringLiteral("System"), QStringLiteral("CachePath"), QString()));
    try {
        platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
        if (reg.OpenKey(QStringLiteral("SOFTWARE\\Morvu\\Tarvik"), false)) {
            // The values may belong to an installation in another folder; then they are left
            // alone.
            if (platform::fs::native(reg.ReadString(QStringLiteral("path"))) == folder) {
                reg.DeleteValue(QStringLiteral("path"));
                reg.DeleteValue(QStringLiteral("projectPath"));
            }
            reg.CloseKey();
        }
    } catch (...) {
    }

    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        // Real folders get a closing slash so that the prefix test below matches whole names:
        // "/app/data/" does not match projects in "/app/data2/".
        const QString path = fi.absoluteFilePath() + (fi.isDir() && !fi.isSymLink() ? QStringLiteral("/") : QString());
        if (!projects.isEmpty() && (projects.startsWith(path) || path == projects))
            continue;
        // A link to a folder is removed as a link; its target keeps its contents.
        if (fi.isDir() && !fi.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
    // Has no effect while a spared projects folder is still inside.
    QDir().rmdir(folder);
    platform::ui::message(QStringLiteral("卸载完成！"));
    return 0;
}
