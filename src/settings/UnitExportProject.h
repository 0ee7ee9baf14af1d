#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "项目另存为": writes the open project's folder into a ".pcg" package.
class TFormExportProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormExportProject(QWidget* parent = nullptr);
    QLabel* LabelMessage = nullptr;
    void initLanguage();
    // The whole export: file choice, overwrite question, the package, the message.
    void exportProject();
    // The package's path for the chosen path: its extension replaced by ".pcg".
    static QString exportTarget(const QString& chosen);
    // Zips `folder` into `target` through a temporary file beside it, so that an
    // existing package survives a failed export; `comment` is the package's kind label.
    // Raises on failure.
    static void writePackage(const QString& folder, const QString& target,
                             const QString& comment = QStringLiteral("project"));
};
