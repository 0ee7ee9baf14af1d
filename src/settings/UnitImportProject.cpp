/*
 * Turns a ".pcg" package or a 3.x project into a new local project, with importMode deciding which
 * of the two is expected. runImport first does the checks that change nothing (file, name, free
 * folder, refusal), then obtains a project id, and only then fills a new folder by extraction or
 * through convert3xProject. After that both kinds take the same path: the project file is stamped,
 * its pages are listed as new and the project is opened. An undo record follows the creating
 * steps, so a failure in any of them is rolled back and the dialog stays open for another try.
 */
#include "settings/UnitImportProject.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitSetup.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "platform/zip.h"
#include "settings/UnitNewProject.h"
#include "settings/settings_widgets.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using platform::XmlNode;

namespace {

using settingsui::loggedIn;


} // namespace

TFormImportProject::TFormImportProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImportProject"));
    setFixedSize(372, 162);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 10);
    auto* grid = new QGridLayout;
    LabelFile = new QLabel(this);
    EditFile = new QLineEdit(this);
    EditFile->setReadOnly(true);
    SpeedButtonOpen = new QToolButton(this);
    SpeedButtonOpen->setText(QStringLiteral("..."));
    auto* LabelProjectName = new QLabel(this);
    // initLanguage finds this label by its object name, so the name must be set before
    // initLanguage runs and must match the one used there.
    LabelProjectName->setObjectName(QStringLiteral("LabelProjectName"));
    EditProjectName = new QLineEdit(this);
    grid->addWidget(LabelFile, 0, 0);
    grid->addWidget(EditFile, 0, 1);
    grid->addWidget(SpeedButtonOpen, 0, 2);
    grid->addWidget(LabelProjectName, 1, 0);
    grid->addWidget(EditProjectName, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    LabelMessage = new QLabel(this);
    column->addWidget(LabelMessage);
    column->addStretch();
    settingsui::addOkCancelRow(this, column, ButtonOk, ButtonCancel);
    connect(SpeedButtonOpen, &QToolButton::clicked, this, [this] { chooseFile(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { runImport(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // importMode is still empty here, so the label gets the package wording. Whoever sets
    // importMode to "3.x" afterwards has to call initLanguage again to get the 3.x wording.
    initLanguage();
    LabelMessage->setVisible(false);
}

void TFormImportProject::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("导入项目"), 10690));
    LabelFile->setText(importMode == QLatin1String("3.x") ? getLangText(QStringLiteral("选择项目文件："), 10738)
                                                          : getLangText(QStringLiteral("选择导入文件："), 10692));
    findChild<QLabel*>(QStringLiteral("LabelProjectName"))->setText(getLangText(QStringLiteral("新项目名称："), 10693));
    LabelMessage->setText(getLangText(QStringLiteral("正在处理，请耐心等待......"), 10689));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormImportProject::chooseFile()
{
    const bool old = importMode == QLatin1String("3.x");
    const QString path = platform::ui::openFile(QString(), QString(), old ? QStringLiteral("*.xml (*.xml)")
                                                                          : QStringLiteral("*.pcg (*.pcg)"));
    // A cancelled dialog gives an empty path, and the earlier choice then stays in the field.
    if (!path.isEmpty())
        EditFile->setText(path);
}

// Tries the input without writing anything, and returns the text to show the user. A 3.x project
// must load as XML and have the folders "files" and "pages" beside it. A package must pass the
// entry check and hold main.xml at its top level: an entry such as demo/main.xml does not count,
// because extraction would put it one folder too deep. Exceptions from the readers become part of
// the returned text, so the caller handles a single kind of failure.
QString TFormImportProject::refusal(const QString& file) const
{
    const QString bad = getLangText(QStringLiteral("导入文件不是有效的项目：") , 0);
    if (importMode == QLatin1String("3.x")) {
        platform::XmlDocument doc;
        try {
            doc.loadFromFile(file);
        } catch (const std::exception& e) {
            return bad + QString::fromUtf8(e.what());
        }
        const QString src = QFileInfo(platform::fs::native(file)).absolutePath() + QLatin1Char('/');
        for (const char* folder : {"files", "pages"})
            if (!QFileInfo(src + QLatin1String(folder)).isDir())
                return bad + QStringLiteral("%1 not found").arg(QLatin1String(folder));
        return QString();
    }
    try {
        platform::zip::checkEntries(file);
        if (!platform::zip::entryNames(file).contains(QStringLiteral("main.xml")))
            return bad + QStringLiteral("main.xml not found");
    } catch (const std::exception& e) {
        return bad + QString::fromUtf8(e.what());
    }
    return QString();
}

// Works on the copy in `dir`, so the user's 3.x project stays as it was. It copies the project
// file and the two folders first, then adds elements to the copied main.xml and to each page
// entry. It expects refusal to have passed for `file`, and its exceptions are left to runImport,
// which removes the folder.
void TFormImportProject::convert3xProject(const QString& file, const QString& dir, const QString& id)
{
    const QString src = platform::fs::designer(QFileInfo(platform::fs::native(file)).absolutePath()) + QLatin1Char('\\');
    if (!platform::fs::copyFile(file, dir + QStringLiteral("main.xml"), true))
        throw platform::EFileError(QStringLiteral("cannot copy '%1'").arg(file));
    TFormFunction::copyDir(src + QStringLiteral("files"), dir + QStringLiteral("files"));
    TFormFunction::copyDir(src + QStringLiteral("pages"), dir + QStringLiteral("pages"));

    platform::XmlDocument doc;
    doc.loadFromFile(dir + QStringLiteral("main.xml"));
    XmlNode root = doc.documentElement();
    root.addChild(QStringLiteral("id")).setText(id);
    root.addChild(QStringLiteral("newPageidBegin")).setText(QStringLiteral("1"));
    root.addChild(QStringLiteral("lastMaxid"));
    root.addChild(QStringLiteral("owner")).setText(QStringLiteral("0"));
    root.addChild(QStringLiteral("android")).setText(QStringLiteral("1"));
    root.addChild(QStringLiteral("iphone")).setText(QStringLiteral("1"));
    for (XmlNode entry : root.child(QStringLiteral("treeView")).children()) {
        const QString stamp = TFormHttp::utcStamp();
        // Field 1 is the part before the first dot, so page1.html leads to page1.htm. "fliename"
        // is the element's name as the project file spells it, and correcting it here would find
        // nothing.
        const QString note = TFormFunction::nthField(docread::subText(entry, "fliename"), QLatin1Char('.'), 1)
                             + QStringLiteral(".htm");
        // The name comes from the imported file, so it must be a bare file name before it is
        // joined to the pages folder. The pages were copied above, which lets the check look in
        // the new project.
        const bool hasNote = platform::fs::isBareName(note) && platform::fs::fileExists(dir + QStringLiteral("pages\\") + note);
        entry.addChild(QStringLiteral("update")).setText(stamp);
        // With a note file this gets the same stamp as "update"; without one it is added empty.
        entry.addChild(QStringLiteral("updateNote")).setText(hasNote ? stamp : QString());
        entry.addChild(QStringLiteral("user")).setText(Program->loginUser);
        entry.addChild(QStringLiteral("object")).setText(QStringLiteral("no"));
        entry.addChild(QStringLiteral("objectNote")).setText(QStringLiteral("no"));
    }
    doc.saveToFile(dir + QStringLiteral("main.xml"));
}

void TFormImportProject::runImport()
{
    const bool old = importMode == QLatin1String("3.x");
    const QString file = TFormFunction::trimmed(EditFile->text());
    if (file.isEmpty() || !platform::fs::fileExists(file)) {
        platform::ui::message(old ? getLangText(QStringLiteral("请选择项目文件！"), 10739)
                                  : getLangText(QStringLiteral("请选择导入文件！"), 10694));
        // The file dialog opens straight away, but the import does not continue by itself: the
        // user presses OK again with the chosen file.
        chooseFile();
        return;
    }
    const QString name = TFormFunction::trimmed(EditProjectName->text());
    const QString problem = TFormNewProject::nameProblem(name);
    if (!settingsui::readyForNewProject(this, problem, EditProjectName))
        return;
    // This only finds a free name and reserves nothing; the folder appears with makePath below.
    const QString folder = TFormNewProject::newProjectFolderName();
    if (folder.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("本地项目文件夹已满，无法创建新项目！"), 0));
        return;
    }
    // The package is checked whole before anything is created or registered.
    const QString refused = refusal(file);
    if (!refused.isEmpty()) {
        platform::ui::message(refused);
        return;
    }
    // No value means that no id was obtained. The import then ends with the dialog still open and
    // no folder made.
    const std::optional<QString> serviceId = settingsui::serviceProjectId(name, QString(), EditProjectName);
    if (!serviceId)
        return;
    QString id = *serviceId;

    LabelMessage->setVisible(true);
    // Paint the message, but take no input while the package is read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OpenProject->cloudProjectId = id;
    const QString dir = Program->cachePath + folder + QLatin1Char('\\');
    settingsui::NewProjectUndo undo;
    // The folder is recorded before it is created, so that the catch block can also clear a partly
    // filled one.
    undo.dir = dir;
    try {
        if (!platform::fs::makePath(dir))
            throw platform::EFileError(QStringLiteral("cannot create '%1'").arg(dir));
        if (old) {
            convert3xProject(file, dir, id);
        } else {
            platform::zip::extractTo(file, dir);
            // refusal asks a package for main.xml only, so one without entries for these folders
            // still gets both.
            platform::fs::makePath(dir + QStringLiteral("files"));
            platform::fs::makePath(dir + QStringLiteral("pages"));
        }
        platform::XmlDocument project;
        // `project` is empty until this call; the root taken from it below serves both the frame
        // request and the page listing.
        settingsui::stampNewProjectFile(project, dir, id, name);
        const XmlNode root = project.documentElement();
        if (loggedIn() && FormHttp)
            FormHttp->requestUpdateFrame(id, docread::subText(root, "frame"));

        // A package may carry these from the project it was made of. They are removed before
        // newProcessFile runs for the new project.
        for (const char* stale : {"process.xml", "mainsrvLast.xml"})
            platform::fs::removeFile(dir + QLatin1String(stale));
        TFormCloudSync::newProcessFile(dir);
        settingsui::listAllPagesAsNew(dir, root);

        settingsui::listAndOpenNewProject(undo, id, name);
    } catch (const std::exception& e) {
        // Nothing of a failed import stays behind: no folder, no list entry.
        settingsui::dropNewProject(undo);
        LabelMessage->setVisible(false);
        Program->errorLog(QStringLiteral("error: 330\n") + QString::fromUtf8(e.what()));
        platform::ui::message(getLangText(QStringLiteral("导入文件不是有效的项目：") , 0) + QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when every step above succeeded; each earlier return leaves the flag alone and
    // the dialog open.
    OpenProject->localProjectCreated = true;
    accept();
}
