#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include "libraries/library_shared.h"

class QProgressBar;
class QPushButton;
class TCheckTreeview;
class TFormMain;

// "导入页面": adds the checked pages of an unpacked page package to the open project,
// each with a new id, then rewrites the references between the imported pages.
class TFormImportPage : public QDialog {
    Q_OBJECT
public:
    TFormImportPage(TFormMain& main, const QString& folder, QWidget* parent = nullptr);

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
    void remapReferences();
    QString newIdOf(const QString& oldId) const;

    // Parallel, in import order, alive during one import.
    QStringList importedOldIds;
    QStringList importedNewIds;
    QStringList importedNewFiles;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TFormMain& m;
    QString folder; // the unpacked package, trailing "\"
    PackageFrame frame;
};
