#pragma once
#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include "faces/openproject.h"
#include "libraries/library_shared.h"

class QProgressBar;
class QPushButton;
class TCheckTreeview;

// "导入页面": adds the checked pages of an unpacked page package to the open project,
// each with a new id, then rewrites the references between the imported pages.
class TFormImportPage : public QDialog {
    Q_OBJECT
public:
    TFormImportPage(TOpenProject& main, const QString& folder, QWidget* parent = nullptr);

    TCheckTreeview* tree = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void fillTree();
    void importPages();
    bool isPageChecked(const QString& id);
    void addImportedPage(const QString& oldId, const QString& name, const QString& parentId, const QString& file,
                         const QString& html);
    void recordJournal();
    // Writes each imported page into the project with its references rewritten; the
    // file and message of the first page that could not be written, or empty ones.
    std::pair<QString, QString> remapReferences();
    QString newIdOf(const QString& oldId) const;
    // The next free page id, counted in the open project file's treeView as the main
    // window counts them, but without saving the file: the import saves it once.
    int takePageId();

    // Parallel, in import order, alive during one import.
    QStringList importedOldIds;
    QStringList importedNewIds;
    QStringList importedNewFiles;
    // The copies wait here, under their final names, until their references are
    // rewritten: each page is written into the project once.
    QString scratchFolder;
    // Ids listed in the project file or handed out during this import.
    QSet<int> takenIds;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TOpenProject& m;
    QString folder; // the unpacked package, trailing "\"
    PackageFrame frame;
};
