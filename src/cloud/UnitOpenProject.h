#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTreeWidget;

// "打开项目" and "项目管理": the projects of the logged-in user from the local project
// index "info.xml" of the program folder (brought up to date from the service's list
// first), opened from their local copy or downloaded first; in the manager, deleted on
// the service or only locally. The static routines need no dialog and are also used by
// the start-up and the sync run.
class TFormOpenProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpenProject(QWidget* parent = nullptr);

    QTreeWidget* ListView = nullptr; // "项目名称", "项目id"
    QPushButton* ButtonRefresh = nullptr;
    QPushButton* ButtonDeleteLocal = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    QStringList serverIds, serverNames; // the service's project list, in pairs
    bool sortAscending = true;          // direction of the next column sort

    void initLanguage();
    // Adds the service's projects to the index and follows their renames ("prompt":
    // a failed request says so).
    void mergeServerProjects(const QString& mode);
    // The index made again from the local project folders (the test account's list).
    static void rebuildIndexFromFolders();
    // The rows: the index entries of the logged-in user, most recently used first.
    void fillProjectList();
    void sortByColumn(int column);
    // "打开" and a double click: closes the open project, then opens the selected one.
    void openSelected();
    void openSelectedProject();
    // "删除": the project on the service and its local copy.
    void deleteProject();
    // "删除本地缓冲": the local copy only; the index entry stays.
    void deleteLocalCache();

    // Opens the last entry of the index at start-up.
    static void reopenLastProject();
    // Opens a project from its local copy, or downloads it first when the user agrees.
    static void openCloudProject(const QString& id, const QString& name);
    // The first download into a new local folder; "0" on success, else empty.
    static QString downloadNewProject(const QString& id, const QString& name);
    // The open project's owner flag and page-counter start from the service; "-1" when
    // the service gave no reply, else "0".
    static QString refreshProjectInfo();
    // The folder (name inside the local projects folder) holding the project, or empty.
    static QString findLocalProjectFolder(const QString& id, const QString& name);
    static void moveIndexEntryToEnd(const QString& id, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString selectedId() const;
    QString selectedName() const;
    bool hasSelection() const;
};
