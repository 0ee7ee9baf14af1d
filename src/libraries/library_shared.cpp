#include "libraries/library_shared.h"
#include "settings/UnitExportProject.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>

QString askPackageTarget(const QString& extension)
{
    const QString chosen = platform::ui::saveFile(QString(), QString(), QLatin1Char('*') + extension + QStringLiteral(" (*")
                                                                            + extension + QLatin1Char(')'));
    if (chosen.isEmpty())
        return {};
    const QString target = TFormFunction::removeFileExt(chosen) + extension;
    if (platform::fs::exists(target)
        && platform::ui::question(getLangText(QStringLiteral("文件已经存在，要覆盖吗？"), 10276)) != platform::ui::Answer::Yes)
        return {};
    return target;
}

void writeStagedPackage(TFormMain& m, const QString& target, const QString& comment,
                        const std::function<void(const QString& stage)>& fill)
{
    const QString stage = m.appPath + QStringLiteral("temp\\export") + QString::number(QCoreApplication::applicationPid())
                          + QLatin1Char('\\');
    try {
        TFormFunction::deleteDir(stage);
        if (!platform::fs::makePath(stage))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(stage));
        fill(stage);
        TFormExportProject::writePackage(stage, target, comment);
    } catch (...) {
        TFormFunction::deleteDir(stage);
        throw;
    }
    TFormFunction::deleteDir(stage);
}
