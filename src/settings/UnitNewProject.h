#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// New-project dialog, created per use and shown modally. Its least form: the name and
// framework fields and the creation of the project folder; the framework cards and
// the registration with the service come with the project settings.
class TFormNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewProject(QWidget* parent = nullptr);

    QLineEdit* EditProjectFile = nullptr; // the project name
    QComboBox* ComboBox = nullptr;        // the framework as offered: "Ext4.2" and the like

    // "project" + the smallest N from 1 to 9999 whose folder is free under the local
    // projects folder; empty when none is.
    static QString newProjectFolderName();
    // The name check's message, or empty when the name may be used.
    static QString nameProblem(const QString& name);
    // Writes a new project folder under the local projects folder ("main.xml",
    // "process.xml", "pages", "files") and lists it in "info.xml". Returns the folder
    // with a trailing "\" (designer form). Raises when it cannot; the name must
    // already have passed the check.
    static QString createProject(const QString& name, const QString& framework, const QString& id = QString());
    // The project file of a new project, as text.
    static QString projectFileText(const QString& name, const QString& framework, const QString& id);

    // "确定": checks the name, creates the project and opens it.
    void ButtonOkClick();
};
