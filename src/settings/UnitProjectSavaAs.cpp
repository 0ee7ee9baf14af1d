/*
 * Copies the open project into a new folder under a new name and switches the program over to the
 * copy. saveAs first writes the open project, then does the checks that can still stop it without
 * harm: the name, a free folder and the service's id. After that it closes the project, builds the
 * copy and opens it. From the close on, a failure goes through one catch block that removes the
 * copy and loads the old project again.
 */
#include "settings/UnitProjectSavaAs.h"
#include "cloud/UnitCloudSync.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/UnitNewProject.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFormProjectSavaAs::TFormProjectSavaAs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProjectSavaAs"));
    setFixedSize(386, 157);
    LabelName = new QLabel(this);
    LabelName->setGeometry(16, 24, 80, 24);
    EditProjectFile = new QLineEdit(this);
    EditProjectFile->setObjectName(QStringLiteral("EditProjectFile"));
    EditProjectFile->setGeometry(100, 24, 268, 24);
    LabelMessage = new QLabel(this);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    // Lies hidden between the name field and the buttons until saveAs starts copying.
    LabelMessage->setGeometry(16, 64, 352, 20);
    LabelMessage->setVisible(false);
    ButtonOk = new QPushButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(200, 112, 80, 28);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(288, 112, 80, 28);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    initLanguage();
}

void TFormProjectSavaAs::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("项目另存为"), 10670));
    LabelName->setText(getLangText(QStringLiteral("项目名称："), 10178));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
    LabelMessage->setText(getLangText(QStringLiteral("正在处理，请耐心等待......"), 10689));
}

void TFormProjectSavaAs::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EditProjectFile->setFocus();
}

// The old folder and id are taken first, because closing the project and assigning the new id
// would lose them, and the catch block needs both.
void TFormProjectSavaAs::saveAs()
{
    const QString oldDir = OpenProject->projectDir;
    const QString oldId = OpenProject->cloudProjectId;
    const QString framework = OpenProject->projectFrame;
    // The open project is written first, whatever the checks then say.
    Program->saveAll();
    OpenProject->XMLDocument.saveToFile(oldDir + QStringLiteral("main.xml"));
    // Memory and disk now agree, and this main.xml is the one copied further down.
    OpenProject->XMLDocument.loadFromFile(oldDir + QStringLiteral("main.xml"));

    const QString name = TFormFunction::trimmed(EditProjectFile->text());
    QString problem = TFormNewProject::nameProblem(name);
    // The open project's own name is refused here even if nameProblem lets it pass, since the copy
    // needs a name of its own.
    if (problem.isEmpty() && name == OpenProject->projectName)
        problem = getLangText(QStringLiteral("项目名称重复！"), 10647);
    if (!settingsui::readyForNewProject(this, problem, EditProjectFile))
        return;
    const QString folder = TFormNewProject::newProjectFolderName();
    if (folder.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("本地项目文件夹已满，无法创建新项目！"), 0));
        return;
    }
    // Asked for while the old project is still open, so an empty optional can simply return. An
    // optional that holds a value is used as the id whatever its text.
    const std::optional<QString> serviceId = settingsui::serviceProjectId(name, framework, EditProjectFile);
    if (!serviceId)
        return;
    const QString id = *serviceId;

    LabelMessage->setVisible(true);
    // Lets the label paint before the copying blocks the event loop. User input is held back so
    // that a second click on OK cannot start saveAs again in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OpenProject->closeProject();
    OpenProject->cloudProjectId = id;
    const QString dir = Program->cachePath + folder + QLatin1Char('\\');
    settingsui::NewProjectUndo undo;
    // Recorded before the folder is made, so a failure at any later step knows which folder to
    // remove.
    undo.dir = dir;
    try {
        if (!platform::fs::makePath(dir))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(dir));
        for (const QString& sub : {QStringLiteral("pages"), QStringLiteral("files")}) {
            // A project without the folder gets an empty one; a partial copy is no copy.
            const bool copied = platform::fs::dirExists(oldDir + sub) ? TFormFunction::copyDir(oldDir + sub, dir + sub)
                                                                       : platform::fs::makePath(dir + sub);
            if (!copied)
                throw platform::EFileError(QStringLiteral("cannot copy '%1'").arg(oldDir + sub));
        }
        // Overwriting is allowed, though the folder was picked because its name was free.
        if (!platform::fs::copyFile(oldDir + QStringLiteral("main.xml"), dir + QStringLiteral("main.xml"), true))
            throw platform::EFileError(QStringLiteral("cannot copy the project file"));

        platform::XmlDocument project;
        // The copied file still carries the old project's id and name until this call puts in the
        // new ones.
        settingsui::stampNewProjectFile(project, dir, id, name);

        // The old project's journal is not carried over. The copy begins with a fresh one, made
        // before its pages are listed as new.
        platform::fs::removeFile(dir + QStringLiteral("process.xml"));
        TFormCloudSync::newProcessFile(dir);
        settingsui::listAllPagesAsNew(dir, project.documentElement());
        // Listing and opening come last, when the folder is complete. The undo record goes along,
        // so the catch block can also take back what was done here.
        settingsui::listAndOpenNewProject(undo, id, name);
    } catch (const std::exception& e) {
        // A half-made copy is not left behind, and the user keeps the project they had.
        settingsui::dropNewProject(undo);
        OpenProject->cloudProjectId = oldId;
        OpenProject->loadProject(oldDir, QStringLiteral("main.xml"));
        LabelMessage->setVisible(false);
        platform::ui::message(QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when the copy has been opened; the failure path returns above and leaves the
    // flag alone.
    OpenProject->localProjectCreated = true;
    accept();
}
