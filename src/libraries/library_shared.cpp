/*
 * Groundwork shared by the library dialogs, for exporting packages and for showing preview
 * pictures. An export gets its path from askPackageTarget, then writeStagedPackage collects the
 * content in a temporary folder and packs it. buildPackageFrame lays out a package dialog, but
 * placePackageButtons has to position its buttons afterwards. For previews, the size that
 * loadPreviewPicture gives back is what placePreviewPicture needs, and fitPicture turns it into a
 * rectangle.
 */
#include "libraries/library_shared.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/rounding.h"
#include "settings/UnitExportProject.h"
#include "utilities/UnitCheckTreeview.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QString askPackageTarget(const QString& extension)
{
    const QString chosen = platform::ui::saveFile(QString(), QString(), QLatin1Char('*') + extension + QStringLiteral(" (*")
                                                                            + extension + QLatin1Char(')'));
    if (chosen.isEmpty())
        return {};
    // The overwrite question below concerns this final name, not the chosen one: "D:\a.zip" with
    // ".mdl" tests and returns "D:\a.mdl".
    const QString target = TFormFunction::removeFileExt(chosen) + extension;
    if (platform::fs::exists(target)
        && platform::ui::question(getLangText(QStringLiteral("文件已经存在，要覆盖吗？"), 10276)) != platform::ui::Answer::Yes)
        return {};
    return target;
}

void writeStagedPackage(TOpenProject& m, const QString& target, const QString& comment,
                        const std::function<void(const QString& stage)>& fill)
{
    // The process id keeps two running instances from emptying each other's folder.
    const QString stage = Program->appPath + QStringLiteral("temp\\export")
        + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('\\');
    try {
        // Leftovers of an earlier process with the same id would otherwise go into the new
        // package.
        TFormFunction::deleteDir(stage);
        if (!platform::fs::makePath(stage))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(stage));
        fill(stage);
        TFormExportProject::writePackage(stage, target, comment);
    } catch (...) {
        // Cleans up and passes the error on, so the caller still has to report it.
        TFormFunction::deleteDir(stage);
        throw;
    }
    TFormFunction::deleteDir(stage);
}

PackageFrame buildPackageFrame(QDialog* dialog, QWidget* selection, const QString& okText)
{
    dialog->resize(532, 530);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(selection, 1);
    PackageFrame frame;
    frame.progress = new QProgressBar(dialog);
    frame.progress->setRange(0, 100);
    frame.progress->hide();
    layout->addWidget(frame.progress);
    // This panel has no layout: its buttons need placePackageButtons once it has its width, and
    // again whenever that changes.
    auto* bottom = new QWidget(dialog);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    bottom->setFixedHeight(41);
    frame.ok = new QPushButton(okText, bottom);
    frame.cancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), bottom);
    layout->addWidget(bottom);
    return frame;
}

TCheckTreeview* packageTree(QDialog* dialog)
{
    auto* tree = new TCheckTreeview(dialog);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

void placePackageButtons(const PackageFrame& frame)
{
    // In a panel 532 wide the buttons start at 367 and 448.
    const int width = frame.ok->parentWidget()->width();
    frame.ok->move(width - 165, 8);
    frame.cancel->move(width - 84, 8);
}

QString bigPreviewName(const QString& preview)
{
    return TFormFunction::nthField(preview, QLatin1Char('.'), 1) + QStringLiteral("_big.")
           + TFormFunction::nthField(preview, QLatin1Char('.'), 2);
}

QRect fitPicture(int w, int h, int W, int H)
{
    const auto round = [](double v) { return int(platform::roundHalfEven(v)); };
    if (w <= W && h <= H)
        return {round((W - w) / 2.0), round((H - h) / 2.0), w, h};
    // The larger ratio decides. A 400 x 100 picture in a 200 x 100 panel has ratios 1 for height
    // and 2 for width, so the width is filled below: height 200 * 100 / 400 = 50, top (100 - 50) /
    // 2 = 25.
    if (double(h) / H >= double(w) / W) {
        const int width = round(double(w) * H / h);
        return {round((W - width) / 2.0), 0, width, H};
    }
    const int height = round(double(W) * h / w);
    return {0, round((H - height) / 2.0), W, height};
}

bool loadPreviewPicture(QLabel* image, const QString& path, int& width, int& height)
{
    image->clear();
    // Reset before any return, so after a failed load placePreviewPicture does nothing.
    width = height = 0;
    if (path.isEmpty() || !platform::fs::fileExists(path))
        return true;
    const QPixmap picture(platform::fs::native(path));
    if (picture.isNull())
        return false;
    image->setPixmap(picture);
    width = picture.width();
    height = picture.height();
    return true;
}

void placePreviewPicture(QLabel* image, int width, int height, int errorNumber)
{
    if (width == 0 || height == 0)
        return;
    const QWidget* panel = image->parentWidget();
    guarded(errorNumber, [&] { image->setGeometry(fitPicture(width, height, panel->width(), panel->height())); });
}
