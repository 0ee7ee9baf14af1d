#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include "faces/openproject.h"
#include "libraries/library_shared.h"

class QProgressBar;
class QPushButton;
class QTreeWidgetItem;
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
    // Adds one page; `parentId` is the package id of the page it is shown under in the
    // dialog ("0": the top level). Parents are settled by placeImportedPages.
    void addImportedPage(const QString& oldId, const QString& name, const QString& parentId, const QString& file,
                         const QString& html);
    // Once every chosen page is in: each entry's pareantId and page-tree node.
    void placeImportedPages();
    void recordJournal();
    // Writes each imported page into the project with its references rewritten; the
    // file and message of the first page that could not be written, or empty ones.
    std::pair<QString, QString> remapReferences();
    QString newIdOf(const QString& oldId) const;
    // The html file name of an imported page: page<old id>.htm follows the new id, another
    // bare name of identifier characters stays, anything else becomes page<new id>.html.
    static QString importedHtmlName(const QString& html, const QString& oldId, const QString& newId);
    // Deeper pages are shown, and imported, at this level.
    static constexpr int kMaxDepth = 100;
    // What the dialog does not offer as the package has it, one line each; told when it opens.
    QStringList treeNotes;
    // The next free page id, counted in the open project file's treeView as the main
    // window counts them, but without saving the file: the import saves it once.
    int takePageId();

    // Parallel, in import order, alive during one import.
    QStringList importedOldIds;
    QStringList importedNewIds;
    QStringList importedNewFiles;
    QStringList importedParentIds; // package id of the page each is shown under, "0" for none
    // The copies wait here, under their final names, until their references are
    // rewritten: each page is written into the project once.
    QString scratchFolder;
    // Ids listed in the project file or handed out during this import.
    QSet<int> takenIds;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHash<QString, QString> newIds;             // old id -> new id, this import
    QHash<int, QTreeWidgetItem*> nodeOfId;      // the dialog's node of each offered page id
    // Per package entry: the package id of the page it is shown under ("0" for the top
    // level), or empty when the dialog does not offer it.
    QStringList offeredUnder;
    TOpenProject& m;
    QString folder; // the unpacked package, trailing "\"
    PackageFrame frame;
};
