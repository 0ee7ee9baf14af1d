/*
 * Lists a user's cloud projects from the index info.xml, opens one from its local folder or
 * downloads it, and deletes it on the service or on disk. The index is ordered by use: opening a
 * project moves its entry to the end, the list shows the entries backwards, and the start-up takes
 * the last one. The constructor merges the service's list into the index and then fills the rows
 * from the index, not from the reply. The index document is loaded from disk again before each use
 * and saved right after a change.
 */
#include "cloud/UnitOpenProject.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitSetup.h"
#include "cloud/sync_files.h"
#include "faces/openproject.h"
#include "faces/program.h"
#include "mainwindow/main2_nodes.h"
#include "platform/errors.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "settings/UnitNewProject.h"
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>

namespace openproject_detail {

QString infoFile() { return Program->appPath + QStringLiteral("info.xml"); }

platform::XmlNode projectsOf(platform::XmlDocument& doc) { return doc.documentElement().child(QStringLiteral("projects")); }

void appendEntry(platform::XmlNode projects, const QString& id, const QString& name, const QString& user)
{
    platform::XmlNode entry = projects.addChild(QStringLiteral("project"));
    entry.addChild(QStringLiteral("id")).setText(id);
    entry.addChild(QStringLiteral("name")).setText(name);
    entry.addChild(QStringLiteral("user")).setText(user);
}

// A project name of the service's list: "+" is a blank, "%XX" a byte, the bytes UTF-8.
QString decodeServiceName(const QString& text)
{
    // The bytes are gathered first and read as UTF-8 only at the end, because one character may
    // span several escapes: "%E4%B8%AD" gives three bytes but a single character. Only a bare "+"
    // becomes a blank; one that comes out of an escape is kept, so "a%2Bb+c" gives "a+b c".
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            bool ok = false;
            // Both digits must lie inside the text, otherwise ok stays false: "ab%4" has i = 2 and
            // size 4, 4 < 4 fails, and the name is refused. mergeServerProjects turns that
            // exception into a skipped project.
            const int byte = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
            if (!ok)
                throw platform::EConvertError(QStringLiteral("invalid escape in '%1'").arg(text));
            out += char(byte);
            i += 2;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}


// The shared answers of the service to a project request.
void showServiceRefusal(const QString& code, bool projectGoneLong)
{
    // Codes outside 5 to 8 show nothing, so callers handle success, a needed login and a network
    // error themselves. The longer text for "7" is used by refreshProjectInfo, which passes true.
    if (code == QLatin1String("5"))
        platform::ui::message(getLangText(QStringLiteral("用户验证异常！"), 10712));
    else if (code == QLatin1String("6"))
        platform::ui::message(getLangText(QStringLiteral("当前用户已被禁用！"), 10713));
    else if (code == QLatin1String("7"))
        platform::ui::message(projectGoneLong
                                  ? getLangText(QStringLiteral("服务器端本项目已被删除！您可通过项目管理删除本地缓冲；"
                                                               "或者将项目另存为一个新项目。"),
                                                10711)
                                  : getLangText(QStringLiteral("服务器端本项目已被删除！"), 10728));
    else if (code == QLatin1String("8"))
        platform::ui::message(getLangText(QStringLiteral("您已被移出本项目！"), 10710));
}

// A service reply as lines.
QStringList replyLines(const QString& reply) { return platform::http::replyLines(reply.toUtf8()); }

QString networkError() { return getLangText(QStringLiteral("网络连接错误！"), 10552); }
QString chooseProject() { return getLangText(QStringLiteral("请选择项目！"), 10605); }

} // namespace openproject_detail

using namespace openproject_detail;

TFormOpenProject::TFormOpenProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOpenProject"));
    setFixedSize(466, 332);

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setGeometry(8, 8, 450, 278);
    ListView->setColumnCount(2);
    ListView->setRootIsDecorated(false);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setColumnWidth(0, 310);
    ListView->setColumnWidth(1, 137);
    ListView->header()->setSectionsClickable(true);
    ListView->header()->setSortIndicatorShown(false);

    // The buttons share one row, so only left edge and width vary. ButtonRefresh and
    // ButtonDeleteLocal both start at 8, which works because showEvent shows just one of the two.
    const auto button = [this](const char* name, int left, int width) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 296, width, 28);
        return b;
    };
    ButtonRefresh = button("ButtonRefresh", 8, 90);
    ButtonDeleteLocal = button("ButtonDeleteLocal", 8, 110);
    ButtonDelete = button("ButtonDelete", 124, 80);
    ButtonOk = button("ButtonOk", 284, 82);
    ButtonCancel = button("ButtonCancel", 376, 82);
    ButtonOk->setDefault(true);
    for (QPushButton* b : {ButtonOk, ButtonDelete, ButtonDeleteLocal})
        b->setEnabled(false);

    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = hasSelection();
        for (QPushButton* b : {ButtonOk, ButtonDelete, ButtonDeleteLocal})
            b->setEnabled(any);
    });
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int column) { sortByColumn(column); });
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonRefresh, &QPushButton::clicked, this, [this] {
        mergeServerProjects(QStringLiteral("prompt"));
        fillProjectList();
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { deleteProject(); });
    connect(ButtonDeleteLocal, &QPushButton::clicked, this, [this] { deleteLocalCache(); });

    initLanguage();
    // The merge has to come before the fill, since the rows are read back from the index file. The
    // empty mode keeps a missing reply quiet, so the dialog opens offline with the entries the
    // index already holds.
    mergeServerProjects(QString());
    fillProjectList();
}

void TFormOpenProject::initLanguage()
{
    // The title is chosen here, at construction, but the visible buttons in showEvent, so
    // openProjectMode must be set before the dialog is created and stay the same until it is
    // shown.
    const bool manager = OpenProject && OpenProject->openProjectMode == QLatin1String("projectMnager");
    setWindowTitle(manager ? getLangText(QStringLiteral("项目管理"), 10607) : getLangText(QStringLiteral("打开项目"), 10606));
    ListView->setHeaderLabels(
        {getLangText(QStringLiteral("项目名称"), 10601), getLangText(QStringLiteral("项目id"), 10602)});
    ButtonRefresh->setText(getLangText(QStringLiteral("刷新"), 10603));
    ButtonDeleteLocal->setText(getLangText(QStringLiteral("删除本地缓冲"), 10725));
    ButtonDelete->setText(getLangText(QStringLiteral("删除"), 10228));
    ButtonOk->setText(getLangText(QStringLiteral("打开"), 10604));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormOpenProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; skipping them keeps the user's current row and focus.
    if (event->spontaneous())
        return;
    const bool manager = OpenProject && OpenProject->openProjectMode == QLatin1String("projectMnager");
    ButtonRefresh->setVisible(!manager);
    ButtonDelete->setVisible(manager);
    ButtonDeleteLocal->setVisible(manager);
    if (ListView->topLevelItemCount() > 0) {
        // NoUpdate makes the first row current for the keyboard without selecting it, so the
        // action buttons stay disabled until the user picks a row.
        ListView->setCurrentItem(ListView->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        ListView->setFocus();
    }
}

bool TFormOpenProject::hasSelection() const { return !ListView->selectedItems().isEmpty(); }

QString TFormOpenProject::selectedName() const
{
    // Several rows can be selected, but name and id are both taken from the first one returned, so
    // an action touches a single project.
    const QList<QTreeWidgetItem*> rows = ListView->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->text(0);
}

QString TFormOpenProject::selectedId() const
{
    const QList<QTreeWidgetItem*> rows = ListView->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->text(1);
}

void TFormOpenProject::mergeServerProjects(const QString& mode)
{
    serverIds.clear();
    serverNames.clear();
    const QString testAccount = TFormHttp::setting(QStringLiteral("testAccount"));
    if (!testAccount.isEmpty() && Program->loginUser == testAccount) {
        rebuildIndexFromFolders();
        return;
    }
    if (Program->loginUser.isEmpty() || Program->loginToken.isEmpty())
        return;
    const QString reply = FormHttp ? FormHttp->requestProjectList() : QString();
    const QStringList lines = replyLines(reply);
    if (lines.isEmpty()) {
        if (mode == QLatin1String("prompt"))
            platform::ui::message(networkError());
        return;
    }
    if (lines.first() == QLatin1String("9")) {
        FormHttp->reloginRequired();
        // After the relogin the whole merge starts over, so the account checks above run again
        // with the login data then in Program.
        mergeServerProjects(mode);
        return;
    }
    if (lines.first() != QLatin1String("0"))
        return;
    // An id becomes a folder and object key name: one that is not a plain name, or a
    // name that does not decode, leaves that project out.
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // After the leading "0" the reply holds id and name in turn. The bound drops an id without a
    // name: for "0", "12", "Plan", "34" the size is 4, i = 1 reads a pair and i = 3 stops. Ids and
    // names are added together, so the two lists stay parallel.
    for (int i = 1; i + 1 < lines.size(); i += 2) {
        QString name;
        const bool decoded = silently(false, [&] { name = decodeServiceName(lines[i + 1]); return true; });
        if (!plainId.match(lines[i]).hasMatch() || !decoded) {
            platform::ui::message(QStringLiteral("服务器返回的项目无法识别，已跳过：") + lines[i]);
            continue;
        }
        serverIds << lines[i];
        serverNames << name;
    }
    // Merging only adds and renames: an entry the service no longer lists stays. A match needs
    // both id and user, so two users can each have an entry for the same project.
    Program->XMLDocumentInfo.loadFromFile(infoFile());
    platform::XmlNode projects = projectsOf(Program->XMLDocumentInfo);
    for (int i = 0; i < serverIds.size(); ++i) {
        bool found = false;
        for (platform::XmlNode entry : projects.children()) {
            if (docread::subText(entry, "id") != serverIds[i] || docread::subText(entry, "user") != Program->loginUser)
                continue;
            if (docread::subText(entry, "name") != serverNames[i])
                entry.child(QStringLiteral("name")).setText(serverNames[i]);
            found = true;
            break;
        }
        if (!found)
            appendEntry(projects, serverIds[i], serverNames[i], Program->loginUser);
    }
    Program->XMLDocumentInfo.saveToFile(infoFile());
}

void TFormOpenProject::rebuildIndexFromFolders()
{
    const QList<TFormFunction::LocalProject> folders = TFormFunction::localProjects();
    Program->XMLDocumentInfo.loadFromFile(infoFile());
    platform::XmlNode projects = projectsOf(Program->XMLDocumentInfo);
    // All entries go, those of other users too, and the folders on disk are entered under the
    // logged-in user, in the order localProjects returns.
    projects.removeAllChildren();
    for (const TFormFunction::LocalProject& p : folders)
        appendEntry(projects, p.id, p.name, Program->loginUser);
    Program->XMLDocumentInfo.saveToFile(infoFile());
}

void TFormOpenProject::fillProjectList()
{
    ListView->clear();
    silently(false, [&] {
        Program->XMLDocumentInfo.loadFromFile(infoFile());
        const QList<platform::XmlNode> entries = projectsOf(Program->XMLDocumentInfo).children();
        // The latest use is at the end of the index, so it is walked backwards: entries A, B, C of
        // this user give the rows C, B, A. Entries of other users are passed over.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            if (docread::subText(*it, "user") != Program->loginUser)
                continue;
            auto* row = new QTreeWidgetItem(ListView);
            row->setText(0, docread::subText(*it, "name"));
            row->setText(1, docread::subText(*it, "id"));
        }
        return true;
    });
}

void TFormOpenProject::sortByColumn(int column)
{
    // takeTopLevelItem hands each row over to this method, so the items survive being sorted
    // outside the tree; addTopLevelItems gives them back.
    QList<QTreeWidgetItem*> rows;
    while (ListView->topLevelItemCount() > 0)
        rows << ListView->takeTopLevelItem(0);
    const bool ascending = sortAscending;
    // Both directions use a strict comparison, as std::stable_sort requires; equal rows keep their
    // order either way. Ids are compared as text, so "10" comes before "9" when ascending.
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    ListView->addTopLevelItems(rows);
    // One flag serves both columns: a first click on the name sorts ascending, a following click
    // on the id sorts descending.
    sortAscending = !sortAscending;
}

void TFormOpenProject::openSelected()
{
    if (OpenProject->projectOpen)
        OpenProject->closeProject();
    openSelectedProject();
}

void TFormOpenProject::openSelectedProject()
{
    if (!hasSelection()) {
        platform::ui::message(chooseProject());
        return;
    }
    openCloudProject(selectedId(), selectedName());
    if (OpenProject->projectOpen)
        accept();
}

void TFormOpenProject::openCloudProject(const QString& id, const QString& name)
{
    // An exception from loading or downloading makes guarded report failure, and the state set
    // below is then given up through freeOpenProject.
    const bool ok = guarded(84, [&] {
        const QString folder = findLocalProjectFolder(id, name);
        if (!folder.isEmpty()) {
            OpenProject->cloudProjectId = id;
            OpenProject->projectFileName = QStringLiteral("main.xml");
            OpenProject->loadProject(Program->cachePath + folder + QLatin1Char('\\'), QStringLiteral("main.xml"));
            // The entry moves only after loadProject has returned, so a project that throws while
            // loading is not moved to the place the start-up reopens from.
            moveIndexEntryToEnd(id, name);
            return;
        }
        if (!platform::ui::confirm(
                getLangText(QStringLiteral("必须从服务器同步项目内容才能打开！是否继续？"), 10675)))
            return;
        if (downloadNewProject(id, name) == QLatin1String("0"))
            moveIndexEntryToEnd(id, name);
    });
    if (!ok)
        OpenProject->freeOpenProject();
}

QString TFormOpenProject::findLocalProjectFolder(const QString& id, const QString& name)
{
    // A non-empty id decides alone and the name is ignored, so a project renamed on the service is
    // still found in its folder. With an empty id the first folder whose project has that name is
    // taken.
    for (const TFormFunction::LocalProject& p : TFormFunction::localProjects())
        if (id.isEmpty() ? p.name == name : p.id == id)
            return p.folder;
    return QString();
}

void TFormOpenProject::moveIndexEntryToEnd(const QString& id, const QString& name)
{
    silently(false, [&] {
        Program->XMLDocumentInfo.loadFromFile(infoFile());
        platform::XmlNode projects = projectsOf(Program->XMLDocumentInfo);
        for (platform::XmlNode entry : projects.children()) {
            const bool match = id.isEmpty()
                ? docread::subText(entry, "name") == name
                : docread::subText(entry, "id") == id && docread::subText(entry, "user") == Program->loginUser;
            if (!match)
                continue;
            // The values are read before the entry is removed. The stored name is written back,
            // not the parameter, and only the first match is moved.
            const QString entryId = docread::subText(entry, "id");
            const QString entryName = docread::subText(entry, "name");
            projects.removeChild(entry);
            appendEntry(projects, entryId, entryName, Program->loginUser);
            Program->XMLDocumentInfo.saveToFile(infoFile());
            return true;
        }
        // No entry of this user (a start-up reopen of another user's entry): the index
        // stays as it is.
        return true;
    });
}

QString TFormOpenProject::downloadNewProject(const QString& id, const QString& name)
{
    if (!QFileInfo(platform::fs::native(Program->cachePath)).isDir()) {
        platform::ui::message(getLangText(QStringLiteral("请设置本地离线项目路径！"), 10599));
        TFormSetup setup(Program->mainForm());
        platform::ui::execModal(&setup);
        if (!QFileInfo(platform::fs::native(Program->cachePath)).isDir())
            return QString();
    }
    const QString folder = TFormNewProject::newProjectFolderName();
    if (folder.isEmpty())
        return QString();
    const QString dir = Program->cachePath + folder + QLatin1Char('\\');
    QString result;
    TFormCloudSync* sync = FormCloudSync;
    // Undoes the mode set before show() below. The failure branches and the catch block call it;
    // on the way to runSync it is not called, so syncMode "download" and freshDownload "yes" are
    // not reset here before the run.
    const auto hideSync = [sync] {
        if (!sync)
            return;
        sync->syncMode.clear();
        sync->freshDownload.clear();
        sync->hide();
    };
    try {
        OpenProject->cloudProjectId = id;
        OpenProject->projectDir = dir;
        platform::fs::makePath(dir + QStringLiteral("pages"));
        platform::fs::makePath(dir + QStringLiteral("files"));
        TFormCloudSync::newProcessFile(dir);
        if (sync) {
            sync->syncMode = QStringLiteral("download");
            sync->freshDownload = QStringLiteral("yes");
            sync->show();
        }
        // A missing sync form gives an empty code, which ends in the network error message; in the
        // branch for "0" sync is therefore not null.
        const QString credentials = sync ? sync->getTempCredentials(QStringLiteral("projectid")) : QString();
        if (credentials != QLatin1String("0")) {
            if (credentials == QLatin1String("9") && FormHttp)
                FormHttp->reloginRequired();
            else if (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}.contains(credentials))
                showServiceRefusal(credentials, false);
            else
                platform::ui::message(networkError());
            hideSync();
        } else {
            const QString zip = dir + QStringLiteral("mainsrv.xml.zip");
            const QString fetched = FormHttp ? FormHttp->ossGetObject(id + QStringLiteral("\\mainsrv.xml.zip"), zip) : QString();
            if (fetched != QLatin1String("0")) {
                platform::ui::message(
                    fetched == QLatin1String("1")
                        ? getLangText(QStringLiteral("无可下载内容，必须由项目创建者上传之后才能下载缓冲并打开项目！"), 10676)
                        : networkError());
                hideSync();
            } else if (platform::XmlDocument server; !syncfiles::unpackServerCopy(zip, dir, server)) {
                // A damaged package, or a server copy that is no document, opens no
                // half-made project; the folder goes below.
                platform::ui::message(getLangText(QStringLiteral("项目文件解压失败，请重新打开项目！"), 0));
                hideSync();
            } else {
                platform::fs::removeFile(zip);
                TFormFunction::deleteDir(dir + QStringLiteral("land"));
                // The document was declared in the condition of the branch above and is still in
                // scope here. The loop searches again after each removal until nothing is found,
                // so repeated records with one of these names go too.
                platform::XmlNode root = server.documentElement();
                for (const char* record : {"lastModifieTime", "lastModifieUser", "mainsrvs", "files"})
                    for (platform::XmlNode n = root.findChild(QLatin1String(record)); !n.isNull();
                         n = root.findChild(QLatin1String(record)))
                        root.removeChild(n);
                server.saveToFile(dir + QStringLiteral("main.xml"));
                platform::fs::removeFile(dir + QStringLiteral("mainsrv.xml"));
                // refreshProjectInfo writes the owner flag and the page counter into
                // OpenProject->XMLDocument and saves it as main.xml. The document must therefore
                // be loaded before that call, and loadProject must follow it to read the new
                // values.
                OpenProject->XMLDocument.loadFromFile(dir + QStringLiteral("main.xml"));
                refreshProjectInfo();
                OpenProject->loadProject(dir, QStringLiteral("main.xml"));
                if (sync)
                    sync->runSync();
                // A failed run leaves a project whose pages never came: it goes like a cancelled one.
                if (sync && (sync->cancelRequested || !sync->runCompleted))
                    OpenProject->closeProject();
                else
                    result = QStringLiteral("0");
            }
        }
    } catch (...) {
        hideSync();
        TFormFunction::deleteDir(dir);
        throw;
    }
    // A path that reaches this line without a finished run has left result empty, so the new
    // folder goes with everything downloaded so far.
    if (result != QLatin1String("0"))
        TFormFunction::deleteDir(dir);
    Q_UNUSED(name);
    return result;
}

QString TFormOpenProject::refreshProjectInfo()
{
    const QString reply = FormHttp ? FormHttp->requestProjectInfo(OpenProject->cloudProjectId) : QString();
    const QStringList lines = replyLines(reply);
    if (lines.isEmpty())
        return QStringLiteral("-1");
    const QString code = lines.first();
    if (code == QLatin1String("0")) {
        if (lines.size() < 4)
            throw platform::EConvertError(QStringLiteral("project information of %1 lines").arg(lines.size()));
        // The third line is the page counter start and the fourth the owner flag, which is stored
        // inverted: "1" becomes "0" and anything else becomes "1". Hence the demand for four lines
        // above.
        OpenProject->projectOwner = lines[3] == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
        platform::XmlNode root = OpenProject->XMLDocument.documentElement();
        root.child(QStringLiteral("owner")).setText(OpenProject->projectOwner);
        root.child(QStringLiteral("newPageidBegin")).setText(lines[2]);
        OpenProject->XMLDocument.saveToFile(OpenProject->projectDir + QStringLiteral("main.xml"));
        OpenProject->XMLDocument.loadFromFile(OpenProject->projectDir + QStringLiteral("main.xml"));
    } else if (code == QLatin1String("9")) {
        if (FormHttp)
            FormHttp->reloginRequired();
    } else {
        showServiceRefusal(code, true);
    }
    // Refusals also return "0": the value tells only whether a reply came, not whether owner and
    // counter were updated.
    return QStringLiteral("0");
}

void TFormOpenProject::deleteProject()
{
    if (!hasSelection()) {
        platform::ui::message(chooseProject());
        return;
    }
    const QString id = selectedId();
    const QString name = selectedName();
    const QString held = findLocalProjectFolder(id, name);
    // The local copy is checked before anything is asked or deleted, so a refusal comes while the
    // project on the service is still untouched.
    if (!held.isEmpty() && FormCloudSync
        && FormCloudSync->refuseWhileBusy(Program->cachePath + held + QLatin1Char('\\')))
        return;
    if (!platform::ui::confirm(getLangText(QStringLiteral("本操作将删除服务器项目内容及本地缓冲，确定要删除项目："), 10649) +
                               name + getLangText(QStringLiteral("？"), 10650)))
        return;
    if (!id.isEmpty()) {
        const QString code = FormHttp ? FormHttp->requestDeleteProject(id) : QString();
        // For "7" and "8" the local copy may still go if the user agrees; "No" leaves folder and
        // index as they are. The remaining failure codes return before anything local is removed.
        if (code == QLatin1String("7")) {
            if (platform::ui::question(getLangText(QStringLiteral("服务器端本项目已被删除，是否删除本地缓冲？"), 10714)) ==
                platform::ui::Answer::No)
                return;
        } else if (code == QLatin1String("8")) {
            platform::ui::message(getLangText(QStringLiteral("您已被移出本项目！"), 10710));
            if (platform::ui::question(getLangText(QStringLiteral("是否删除本地缓冲？"), 10729)) == platform::ui::Answer::No)
                return;
        } else if (code == QLatin1String("5") || code == QLatin1String("6")) {
            showServiceRefusal(code, false);
            return;
        } else if (code == QLatin1String("9")) {
            if (FormHttp)
                FormHttp->reloginRequired();
            return;
        } else if (code != QLatin1String("0")) {
            platform::ui::message(networkError());
            return;
        }
    }
    const QString folder = findLocalProjectFolder(id, name);
    if (!folder.isEmpty())
        TFormFunction::deleteDir(Program->cachePath + folder);
    Program->XMLDocumentInfo.loadFromFile(infoFile());
    platform::XmlNode projects = projectsOf(Program->XMLDocumentInfo);
    // The loop walks a list of children taken beforehand, and removes from the document. With an
    // id, all entries carrying it go, those of other users too; without one only the last entry of
    // that name goes, the most recently used.
    const QList<platform::XmlNode> entries = projects.children();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (!id.isEmpty()) {
            if (docread::subText(*it, "id") == id)
                projects.removeChild(*it);
        } else if (docread::subText(*it, "name") == name) {
            projects.removeChild(*it);
            break;
        }
    }
    Program->XMLDocumentInfo.saveToFile(infoFile());
    fillProjectList();
}

void TFormOpenProject::deleteLocalCache()
{
    if (!hasSelection()) {
        platform::ui::message(chooseProject());
        return;
    }
    const QString folder = findLocalProjectFolder(selectedId(), selectedName());
    if (folder.isEmpty()) {
        platform::ui::message(getLangText(QStringLiteral("没有本地缓冲！"), 10727));
        return;
    }
    if (FormCloudSync && FormCloudSync->refuseWhileBusy(Program->cachePath + folder + QLatin1Char('\\')))
        return;
    if (!platform::ui::confirm(getLangText(QStringLiteral("请确认同步到服务器之后再删除本地缓冲。确定要删除本地缓冲吗？"), 10726)))
        return;
    // Opening the project afterwards finds no folder and so offers the download again.
    TFormFunction::deleteDir(Program->cachePath + folder);
    platform::ui::message(getLangText(QStringLiteral("删除本地缓冲完成！"), 10727));
}

void TFormOpenProject::reopenLastProject()
{
    const bool ok = silently(false, [&] {
        Program->XMLDocumentInfo.loadFromFile(infoFile());
        const QList<platform::XmlNode> entries = projectsOf(Program->XMLDocumentInfo).children();
        // last() needs a non-empty list. An empty index counts as success, so freeOpenProject is
        // not called for it.
        if (entries.isEmpty())
            return true;
        const QString id = docread::subText(entries.last(), "id");
        const QString name = docread::subText(entries.last(), "name");
        // The last entry is taken whatever its user; one with a blank id or name opens nothing.
        if (!TFormFunction::trimmed(id).isEmpty() && !TFormFunction::trimmed(name).isEmpty())
            openCloudProject(id, name);
        return true;
    });
    if (!ok)
        OpenProject->freeOpenProject();
}
