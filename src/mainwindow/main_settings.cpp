#include "mainwindow/main.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "utilities/guarded.h"

namespace {

const QString kRegistryKey = QStringLiteral("SOFTWARE\\Morvu\\Tarvik");

// Registry folders may have been written with either separator; compare them in
// the designer's form, with the final "\" the comparison relies on.
QString registryFolder(const QString& value)
{
    QString v = platform::fs::designer(value);
    if (!v.endsWith(QLatin1Char('\\')))
        v += QLatin1Char('\\');
    return v;
}

} // namespace

void TFormMain::syncRegistryPaths()
{
    // Only the installation the key describes is recorded; a copy started from
    // another folder, or a key that cannot be opened, leaves it alone.
    silently(false, [&] {
        platform::TRegistry reg(platform::TRegistry::Hive::LocalMachine);
        if (!reg.OpenKey(kRegistryKey, false))
            return false;
        const QString path = registryFolder(reg.ReadString(QStringLiteral("path")));
        const QString projectPath = registryFolder(reg.ReadString(QStringLiteral("projectPath")));
        if (registryFolder(appPath).toUpper() == path.toUpper() && cachePath.toUpper() != projectPath.toUpper())
            reg.WriteString(QStringLiteral("projectPath"), cachePath);
        reg.CloseKey();
        return true;
    });
}

void TFormMain::freeOpenProject()
{
    configFile = appPath + QStringLiteral("Config.ini");
    silently(false, [&] {
        platform::TIniFile(configFile).WriteString(QStringLiteral("System"), QStringLiteral("openProject"), QStringLiteral("1"));
        return true;
    });
}
