#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "新建项目": four framework cards, the framework list of the picked card and the
// project name. OK checks the name, registers the project with the service when
// someone is logged in, writes the project folder and opens it.
class TFormNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewProject(QWidget* parent = nullptr);

    struct Card {
        QFrame* panel = nullptr;
        QLabel* image = nullptr;
        QLabel* title = nullptr;
        QLabel* description = nullptr;
    };
    Card PanelPhone, PanelBootstrap, PanelJquery, PanelExt; // in this order, left to right
    QLineEdit* EditProjectFile = nullptr; // the project name
    QComboBox* ComboBox = nullptr;        // the picked card's frameworks: "Ext4.2" and the like
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void initLanguage();
    void FormShow(); // loads the card pictures
    // A click on any control of a card: the name of the control tells the card.
    void pickFramework(const QString& controlName);
    // "确定": checks the name, creates the project and opens it.
    void ButtonOkClick();

    // "project" + the smallest N from 1 to 9999 whose folder is free under the local
    // projects folder; empty when none is.
    static QString newProjectFolderName();
    // The name check's message, or empty when the name may be used.
    static QString nameProblem(const QString& name);
    // Writes a new project folder under the local projects folder ("main.xml",
    // "process.xml", "pages", "files") and lists it in "info.xml". Returns the folder
    // with a trailing "\" (designer form). Raises when it cannot, leaving no folder
    // behind; the name must already have passed the check.
    static QString createProject(const QString& name, const QString& framework, const QString& id = QString());
    // The project file of a new project, as text.
    static QString projectFileText(const QString& name, const QString& framework, const QString& id);
    // Appends the project's entry to "info.xml" of the program folder (created when missing).
    static void addInfoEntry(const QString& id, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_shown = false;
};
