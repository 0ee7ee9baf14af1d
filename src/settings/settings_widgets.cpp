/*
 * Carries out the shared steps behind creating a project and checking page sizes. The checks show
 * their own message on failure, so a caller just stops on false or on a missing id.
 * stampNewProjectFile writes the identity into main.xml; listAndOpenNewProject then registers and
 * opens the project while filling a NewProjectUndo. dropNewProject works from that same record, so
 * one record has to serve both calls.
 */
#include "settings/settings_widgets.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitSetup.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "settings/UnitNewProject.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace settingsui {

// The caller does the name check and passes its result as text; an empty problem means the name is
// acceptable.
bool readyForNewProject(QWidget* parent, const QString& problem, QWidget* nameEdit)
{
    if (!problem.isEmpty()) {
        platform::ui::message(problem);
        if (nameEdit)
            nameEdit->setFocus();
        return false;
    }
    // Kept as a lambda because it is asked twice: the setup dialog may change cachePath in
    // between.
    const auto folderSet = [] { return !Program->cachePath.isEmpty() && platform::fs::dirExists(Program->cachePath); };
    if (!folderSet()) {
        platform::ui::message(getLangText(QStringLiteral("请设置本地离线项目路径！"), 10599));
        TFormSetup setup(parent);
        platform::ui::execModal(&setup);
    }
    // How the dialog was closed does not matter; what counts is whether the folder exists now.
    return folderSet();
}

// The buttons come back through the two references without captions or connections, which are left
// to the caller. The dialog is their parent and deletes them.
void addOkCancelRow(QDialog* dialog, QVBoxLayout* column, QPushButton*& ok, QPushButton*& cancel, QMargins margins)
{
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(margins);
    buttons->addStretch();
    ok = new QPushButton(dialog);
    cancel = new QPushButton(dialog);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
}

bool pageSizeFieldsValid(QLineEdit* width, QLineEdit* height, int* widthValue)
{
    // Returns false itself, so each failed check can report, move the focus and leave in one
    // statement.
    const auto refuse = [](QLineEdit* edit, const QString& text) {
        platform::ui::message(text);
        edit->setFocus();
        return false;
    };
    const QString widthText = getLangText(QStringLiteral("页面宽度必须是数字！"), 10177);
    if (!TFormFunction::isInteger(width->text()))
        return refuse(width, widthText);
    // Reading the value adds the 32-bit limit: 2147483648 is refused here. Without widthValue this
    // function makes no such range check.
    if (widthValue && !TFormFunction::strToInt(width->text(), *widthValue))
        return refuse(width, widthText);
    if (!height->text().isEmpty() && !TFormFunction::isInteger(height->text()))
        return refuse(height, getLangText(QStringLiteral("页面高度必须是数字！"), 10543));
    return true;
}

// Three outcomes must be kept apart: an empty string means no service id because nobody is logged
// in, nullopt means stop, and other text is the new id.
std::optional<QString> serviceProjectId(const QString& name, const QString& framework,
                                        QWidget* nameEdit)
{
    if (!loggedIn() || !FormHttp)
        return QString();
    const QString reply = FormHttp->requestNewProject(name, framework);
    if (reply == QLatin1String("2")) {
        platform::ui::message(getLangText(QStringLiteral("项目名称重复！"), 10647));
        if (nameEdit)
            nameEdit->setFocus();
        return std::nullopt;
    }
    if (reply == QLatin1String("9")) {
        FormHttp->reloginRequired();
        return std::nullopt;
    }
    // An empty reply has to be caught here, since returned as it is it would look like the
    // logged-out case.
    if (reply == QLatin1String("-1") || reply.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("网络连接错误！"), 10552));
        return std::nullopt;
    }
    return reply;
}

// Only the "new" section is rebuilt, one page entry for each direct child of treeView; the rest of
// the journal is saved as it was loaded.
void listAllPagesAsNew(const QString& dir, const platform::XmlNode& project)
{
    platform::XmlDocument journal;
    journal.loadFromFile(dir + QStringLiteral("process.xml"));
    platform::XmlNode fresh = journal.documentElement().child(QStringLiteral("new"));
    fresh.removeAllChildren();
    for (const platform::XmlNode& entry : platform::XmlNode(project.raw().child("treeView")).children())
        fresh.addChild(QStringLiteral("page")).setText(docread::subText(entry, "id"));
    journal.saveToFile(dir + QStringLiteral("process.xml"));
}

// Loads into the caller's document, so whatever it held before is replaced.
void stampNewProjectFile(platform::XmlDocument& project, const QString& dir, const QString& id, const QString& name)
{
    project.loadFromFile(dir + QStringLiteral("main.xml"));
    platform::XmlNode root = project.documentElement();
    const std::pair<const char*, QString> values[] = {
        {"id", id},
        {"name", name},
        {"createHtmlFolder", QString()},
        {"createHtmlOpen", QStringLiteral("1")},
        {"createComment", QStringLiteral("1")},
        {"newPageidBegin", QStringLiteral("1")},
        {"lastMaxid", QStringLiteral("0")},
        {"owner", QStringLiteral("0")},
    };
    for (const auto& [element, value] : values)
        root.child(QLatin1String(element)).setText(value);
    project.saveToFile(dir + QStringLiteral("main.xml"));
}

// undo.dir must already name the project folder. The other two fields are filled in here as the
// work proceeds.
void listAndOpenNewProject(NewProjectUndo& undo, const QString& id, const QString& name)
{
    const QString infoFile = Program->appPath + QStringLiteral("info.xml");
    // The old content must be read before addInfoEntry changes the file. If it cannot be opened,
    // infoBefore stays empty.
    if (QFile info(platform::fs::native(infoFile)); info.open(QIODevice::ReadOnly))
        undo.infoBefore = info.readAll();
    // Set before the entry is added, so a failure halfway through addInfoEntry still makes
    // dropNewProject restore the file.
    undo.listed = true;
    TFormNewProject::addInfoEntry(id, name);
    OpenProject->loadProject(undo.dir, QStringLiteral("main.xml"));
    if (!OpenProject->projectOpen)
        throw platform::EXmlError(QStringLiteral("the new project cannot be opened"));
    if (FormCloudSync) {
        FormCloudSync->compactPageIds();
        // The journal must name the pages by the ids they have now, or the next
        // synchronisation would miss every renumbered page.
        listAllPagesAsNew(undo.dir, OpenProject->XMLDocument.documentElement());
    }
}

// undo.dir must be the new project's own folder, because everything below it is deleted.
void dropNewProject(const NewProjectUndo& undo)
{
    // Another project that happens to be open is left open; the new one is closed before its
    // folder goes.
    if (OpenProject->projectOpen && OpenProject->projectDir == undo.dir)
        OpenProject->closeProject();
    if (undo.listed)
        silently(false, [&] {
            // An empty earlier content means there was no file.
            const QString path = platform::fs::native(Program->appPath + QStringLiteral("info.xml"));
            if (undo.infoBefore.isEmpty())
                return QFile::remove(path);
            QFile f(path);
            // A short write counts as failure too, hence the comparison with the full size.
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(undo.infoBefore) == undo.infoBefore.size();
        });
    QDir(platform::fs::native(undo.dir)).removeRecursively();
    OpenProject->cloudProjectId.clear();
}

} // namespace settingsui

bool settingsui::loadOrReport(platform::XmlDocument& doc, const QString& path)
{
    // Exceptions not derived from std::exception still reach the caller.
    try {
        doc.loadFromFile(path);
        return true;
    } catch (const std::exception& e) {
        platform::ui::message(QString::fromUtf8(e.what()));
        return false;
    }
}
