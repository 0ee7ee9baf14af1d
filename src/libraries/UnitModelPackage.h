#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;
class QTreeWidgetItem;
class TCheckTreeview;
class TFormMain;
namespace platform {
class XmlNode;
}

// The layout both template-package dialogs share: a check tree of frameworks,
// categories and templates, a progress bar and the two buttons.
class TModelPackageDialog : public QDialog {
    Q_OBJECT
public:
    TModelPackageDialog(TFormMain& main, const QString& caption, const QString& okText, QWidget* parent);

    TCheckTreeview* checkTree = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Tick state of the first node at that level with those texts; false when none.
    bool isChecked(const QString& framework, const QString& category, const QString& model, int level) const;

protected:
    // Root "模板", then each framework element under `frameworks`, its categories and templates.
    void fillTree(const platform::XmlNode& frameworks);
    // i of n handled: i/n·99, halves to even, kept in 1..98.
    void showStep(int i, int n);
    void resizeEvent(QResizeEvent* event) override;

    TFormMain& m;
};

// "导出模板": writes the ticked part of the template library as a .mdl package.
class TFormExportModel : public TModelPackageDialog {
    Q_OBJECT
public:
    explicit TFormExportModel(TFormMain& main, QWidget* parent = nullptr);
    void exportPackage();
};

// "导入模板": merges the ticked templates of an unpacked package into the library.
class TFormImportModel : public TModelPackageDialog {
    Q_OBJECT
public:
    TFormImportModel(TFormMain& main, const QString& folder, QWidget* parent = nullptr);
    void importPackage();

private:
    QString folder; // the unpacked package, trailing "\"
};
