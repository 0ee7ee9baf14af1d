#pragma once
#include <QDialog>
#include "faces/openproject.h"
#include "libraries/library_shared.h"

class QProgressBar;
class QPushButton;
class TCheckTreeview;

// "导出页面": writes the checked pages of the open project, with their resource files,
// as a .pag package. Not modal; frees itself when closed.
class TFormExportPage : public QDialog {
    Q_OBJECT
public:
    explicit TFormExportPage(TOpenProject& main, QWidget* parent = nullptr);

    TCheckTreeview* tree = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    int selectedPageIndex = -1;

    void fillTree();
    void preselect();
    bool isPageChecked(const QString& id);
    void exportPackage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TOpenProject& m;
    PackageFrame frame;
};
