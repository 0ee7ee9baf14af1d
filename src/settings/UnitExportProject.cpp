/*
 * Saves the open project as one ".pcg" package at a path the user chooses. exportProject drives
 * the work: it asks for a path, settles the real target from it, asks before overwriting, then
 * hands the project folder to writePackage and reports the outcome. Each way out of it ends in
 * close(), so one run of the dialog makes at most one package.
 */
#include "settings/UnitExportProject.h"
#include "faces/openproject.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/zip.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

TFormExportProject::TFormExportProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormExportProject"));
    auto* column = new QVBoxLayout(this);
    LabelMessage = new QLabel(this);
    column->addWidget(LabelMessage);
    initLanguage();
    LabelMessage->setVisible(false);
}

void TFormExportProject::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("项目另存为"), 10670));
    LabelMessage->setText(getLangText(QStringLiteral("正在处理，请耐心等待......"), 10689));
}

QString TFormExportProject::exportTarget(const QString& chosen)
{
    // A choice of demo.zip gives the target demo.pcg.
    return TFormFunction::removeFileExt(chosen) + QStringLiteral(".pcg");
}

void TFormExportProject::writePackage(const QString& folder, const QString& target, const QString& comment)
{
    const QString nativeTarget = platform::fs::native(target);
    // The part file sits in the target's own folder because rename(2) cannot move a file to
    // another file system. One left by an interrupted run is removed first.
    const QString part = nativeTarget + QStringLiteral(".part");
    QFile::remove(part);
    try {
        platform::zip::writeFolder(part, folder, comment);
    } catch (...) {
        // A half-written part file is removed and the error goes on to the caller; the target has
        // not been touched at this point.
        QFile::remove(part);
        throw;
    }
    // rename(2) replaces the old package in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(nativeTarget).constData()) != 0) {
        QFile::remove(part);
        throw platform::EFileError(QStringLiteral("cannot write '%1'").arg(target));
    }
}

void TFormExportProject::exportProject()
{
    const QString chosen = platform::ui::saveFile(QString(), QString(), QStringLiteral("*.pcg (*.pcg)"));
    if (chosen.isEmpty() || !OpenProject) {
        close();
        return;
    }
    const QString target = exportTarget(chosen);
    // The question concerns the target, not the chosen path: picking demo.zip would overwrite
    // demo.pcg, a file the user did not name.
    if (platform::fs::exists(target)
        && platform::ui::question(getLangText(QStringLiteral("文件已经存在，要覆盖吗？"), 10276)) != platform::ui::Answer::Yes) {
        close();
        return;
    }
    LabelMessage->setVisible(true);
    // Paint the message, but take no command while the package is written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (guarded(329, [&] { writePackage(OpenProject->projectDir, target); }))
        platform::ui::message(getLangText(QStringLiteral("导出完成！"), 10509));
    else
        platform::ui::message(getLangText(QStringLiteral("导出失败！"), 0));
    close();
}
