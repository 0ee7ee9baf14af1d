#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "导入项目": a ".pcg" package, or the project file of a 3.x project, becomes a new
// project in the local projects folder.
class TFormImportProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportProject(QWidget* parent = nullptr);
    QString importMode; // "3.x" or empty
    QLabel* LabelFile = nullptr;
    QLineEdit* EditFile = nullptr;
    QToolButton* SpeedButtonOpen = nullptr;
    QLineEdit* EditProjectName = nullptr;
    QLabel* LabelMessage = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void chooseFile();
    void runImport();
    // Copies a 3.x project beside `file` into `dir` and completes its project file.
    void convert3xProject(const QString& file, const QString& dir, const QString& id);
    // Why the package or 3.x project cannot be imported; empty when it can.
    QString refusal(const QString& file) const;
};
