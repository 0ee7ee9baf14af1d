#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include "generator/sitegen_run.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class TCheckTreeview;

// The generate dialog of html5, Jquery and Ext4.1 projects: collects the target folder,
// colour style (or the pages, in mode "more"), browser and options, then runs the
// generator (TFormCreateAllHtml) and shows its progress; Cancel stops a run at its next step.
class TFormCreateAllHtmlDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormCreateAllHtmlDialog(const QString& mode, QWidget* parent = nullptr);
    ~TFormCreateAllHtmlDialog() override;

    QLineEdit* EditFolder = nullptr;
    QToolButton* SpeedButtonFolder = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* LabelFolder = nullptr;
    QLabel* LabelSelectStyle = nullptr;
    QLabel* LabelCheck = nullptr;
    QListWidget* ListView = nullptr;
    TCheckTreeview* pageTree = nullptr;
    QCheckBox* CheckBoxOpen = nullptr;
    QCheckBox* CheckBoxComment = nullptr;
    QComboBox* ComboBoxExplorer = nullptr;
    QToolButton* SpeedButtonExplorer = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    QString mode;
    QString targetFolder;
    bool generating = false;
    bool cancelRequested = false;
    QString checkAnswer = QStringLiteral("continue");
    QStringList styleFolders; // per list item

    void setLanguageTexts();
    void FormCreate();
    void FormShow();
    void fillPageTree();
    void ButtonOkClick();
    void ButtonCancelClick();
    void CheckBoxOpenClick();
    void CheckBoxCommentClick();
    void saveExplorerChoice();
    void SpeedButtonExplorerClick();
    void chooseFolder();
    bool isCancelled();
    // Checked nodes' ids in tree order ("-1" for the root).
    QStringList checkedPageIds() const;

protected:
    // The run object of the project's framework family.
    virtual std::unique_ptr<sitegen::SiteRun> makeRun(const sitegen::SiteRun::Options& options,
                                                      const sitegen::SiteRun::Callbacks& callbacks);
    void setMainText(const QString& element, const QString& value);
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool m_shown = false;
};
