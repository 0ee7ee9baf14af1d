/*
 * Runs the installation while showing a progress page. installPackage drives the sequence: unpack
 * the archive, write the cache path to Config.ini, create the desktop entries, then replace this
 * page with the completion page. Paths come from the first page's fields, so that page must stay
 * alive throughout. A failure at any step shows a message and ends the program, with no rollback
 * of files already written.
 */
#include "installer/installer.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <QApplication>
#include <QProgressBar>

namespace installer {

TFormInstall::TFormInstall() : TBorderlessPage(nullptr, 654, 454)
{
    setObjectName(QStringLiteral("FormInstall"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto label = [this](const QString& name, const QString& text, int y, int px, const QString& colour) {
        // x is only a placeholder; showEvent centres the labels once the page is shown.
        QLabel* l = TFormFunction::label(this, text, 0, y, px, colour);
        l->setObjectName(name);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("拖拽设计PC、移动界面"), 20, 19, QStringLiteral("#575757"));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("生成完整可用的前端代码"), 52, 16, QStringLiteral("#8C8A8A"));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("正在安装"), 395, 12, QStringLiteral("#8C8A8A"));
    ImageProcess = new TImage(this, QStringLiteral("ImageProcess"));
    ImageProcess->setGeometry(6, 94, 644, 267);
    ImageProcess->setPicture(TFormFunction::picture(QStringLiteral("process")));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(8, 369, 638, 17);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
}

void TFormInstall::showEvent(QShowEvent* e)
{
    for (QLabel* l : {Label1, Label2, Label3})
        l->move((width() - l->width()) / 2, l->y());
    // Replaces the constructor's x and width, so the bar spans the page; y and height are kept.
    ProgressBar->setGeometry(1, ProgressBar->y(), width(), ProgressBar->height());
    QPalette pal = ProgressBar->palette();
    pal.setColor(QPalette::Base, TFormFunction::htmlColorToColor(QStringLiteral("#F1F1F1")));
    ProgressBar->setPalette(pal);
    ProgressBar->setValue(0);
    TBorderlessPage::showEvent(e);
}

// Turns any exception into false, which lets installPackage report a damaged package separately
// from its other errors.
bool TFormInstall::unzipPackage(const QString& archive, const QString& destination)
{
    try {
        ProgressBar->setMaximum(100);
        setup::unpackPackage(archive, destination, [this](int percent) {
            ProgressBar->setValue(percent);
            // Unpacking blocks the event loop, so events are pumped here to let the bar repaint.
            // The callback therefore has to run on the GUI thread.
            QApplication::processEvents();
        });
        return true;
    } catch (...) {
        return false;
    }
}

void TFormInstall::installPackage()
{
    TFormMain* first = firstPage();
    try {
        const QString d = first->installerFolder;
        // Folder and file name are joined without a separator, so installerFolder must end with
        // one. The same holds for the install path in front of Config.ini.
        if (!unzipPackage(d + QStringLiteral("packages/pack1.tvb"), first->EditInstallPath->text())) {
            platform::ui::message(QStringLiteral("安装出错，可能是压缩包损坏，请重新下载！"));
            close();
            endProgram();
            return;
        }
        platform::TIniFile(first->EditInstallPath->text() + QStringLiteral("Config.ini"))
            .WriteString(QStringLiteral("System"), QStringLiteral("CachePath"), setup::designerFolder(first->EditProjectPath->text()));
        createShortcuts();
        // With WA_DeleteOnClose, close() only schedules the deletion, so the object remains valid
        // for the rest of this method.
        close();
        showCompletePage();
    } catch (...) {
        platform::ui::message(QStringLiteral("安装出错，可能是当前用户权限不足！"));
        close();
        endProgram();
    }
}

void TFormInstall::createShortcuts()
{
    setup::writeDesktopEntries(firstPage()->EditInstallPath->text());
}

void TFormInstall::showCompletePage()
{
    // Has no parent and is not stored; the page deletes itself when closed.
    auto* page = new TFormComplete();
    page->show();
}

} // namespace installer
