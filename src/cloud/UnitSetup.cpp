/*
 * Lets the user choose the local cache folder and whether a project is synchronised when it
 * closes. The constructor loads both values from the "System" section of the configuration file,
 * the folder button changes just the text on screen, and OK checks that text and stores it in
 * Program and in the file. Paths are shown in the system's form and turned back into the
 * designer's form before they are stored.
 */
#include "cloud/UnitSetup.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormSetup::TFormSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetup"));
    setFixedSize(384, 214);
    LabelFolder = new QLabel(this);
    LabelFolder->setGeometry(16, 20, 352, 20);
    EditFolder = new QLineEdit(this);
    EditFolder->setObjectName(QStringLiteral("EditFolder"));
    EditFolder->setReadOnly(true);
    EditFolder->setGeometry(16, 44, 320, 24);
    SpeedButtonFolder = new QToolButton(this);
    SpeedButtonFolder->setObjectName(QStringLiteral("SpeedButtonFolder"));
    SpeedButtonFolder->setText(QStringLiteral("..."));
    SpeedButtonFolder->setGeometry(340, 44, 28, 24);
    LabelSyncType = new QLabel(this);
    LabelSyncType->setGeometry(16, 88, 352, 20);
    CheckBoxSyncType1 = new QCheckBox(this);
    CheckBoxSyncType1->setObjectName(QStringLiteral("CheckBoxSyncType1"));
    CheckBoxSyncType1->setGeometry(16, 112, 352, 22);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(200, 172, 80, 28);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(288, 172, 80, 28);
    connect(SpeedButtonFolder, &QToolButton::clicked, this, [this] { SpeedButtonFolderClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to follow the creation of the widgets, because it writes captions through their
    // pointers.
    initLanguage();

    if (!Program)
        return;
    const platform::TIniFile ini(Program->configFile);
    // Opening the dialog also renews Program's path from the file, so both agree even when the
    // user cancels.
    Program->cachePath = ini.ReadString(QStringLiteral("System"), QStringLiteral("CachePath"), QString());
    // Shown the way the system writes paths; kept in the designer's form.
    EditFolder->setText(platform::fs::native(Program->cachePath));
    // The stored value is inverted: "0" means synchronise and checks the box, "1" clears it. With
    // no entry the default "0" leaves it checked.
    CheckBoxSyncType1->setChecked(
        ini.ReadString(QStringLiteral("System"), QStringLiteral("syncCloserProject"), QStringLiteral("0")) ==
        QLatin1String("0"));
}

void TFormSetup::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("选项"), 10066));
    LabelFolder->setText(getLangText(QStringLiteral("本地离线缓冲路径："), 10598));
    LabelSyncType->setText(getLangText(QStringLiteral("同步设置："), 10699));
    CheckBoxSyncType1->setText(getLangText(QStringLiteral("关闭项目时自动同步"), 10700));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

// An open project blocks the choice, so the cache folder is not switched under it. A chosen folder
// goes into the edit alone and takes effect in ButtonOkClick().
void TFormSetup::SpeedButtonFolderClick()
{
    if (OpenProject && OpenProject->projectOpen) {
        platform::ui::message(getLangText(QStringLiteral("请先关闭当前项目再设置缓冲路径！"), 10646));
        return;
    }
    QString folder;
    if (TFormFunction::selectFolderDialog(this, getLangText(QStringLiteral("选择"), 10222), folder))
        EditFolder->setText(platform::fs::native(folder));
}

void TFormSetup::ButtonOkClick()
{
    const QString folder = EditFolder->text().isEmpty() ? QString() : platform::fs::designer(EditFolder->text());
    // The folder must exist already; if not, the dialog stays open and nothing has been changed.
    if (folder.isEmpty() || !platform::fs::dirExists(folder)) {
        platform::ui::message(getLangText(QStringLiteral("请选择目标文件夹！"), 10223));
        return;
    }
    // The stored path ends with exactly one added backslash if it had none, so "D:\work" becomes
    // "D:\work\" and a file name can be appended directly.
    Program->cachePath = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    platform::TIniFile ini(Program->configFile);
    ini.WriteString(QStringLiteral("System"), QStringLiteral("CachePath"), Program->cachePath);
    // Writes the same inverted value that the constructor reads.
    ini.WriteString(QStringLiteral("System"), QStringLiteral("syncCloserProject"),
                    CheckBoxSyncType1->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // Comes after the assignment above, so that it runs with the new path in Program.
    Program->syncRegistryPaths();
    accept();
}
