#pragma once
#include "faces/program.h"
#include "platform/xml.h"
#include <QColor>
#include <QDialog>
#include <QMargins>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>
#include <optional>

class QPushButton;
class QVBoxLayout;

// Small pieces the project and page dialogs share.
namespace settingsui {

inline bool loggedIn() { return Program && !Program->loginUser.isEmpty() && !Program->loginToken.isEmpty(); }

// A grey, read-only line.
inline QLineEdit* readOnly(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    edit->setPalette(pal);
    return edit;
}

inline QToolButton* flatButton(const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setAutoRaise(true);
    return b;
}

// A new project's name is acceptable (otherwise the problem is shown and the focus goes
// to the name) and the local projects folder exists (otherwise the user is asked to set it).
bool readyForNewProject(QWidget* parent, const QString& problem, QWidget* nameEdit);

// The page width is a whole number (read into widthValue when given, which also needs it
// within range) and the height blank or a whole number; otherwise the user is told and
// the field gets the focus.
bool pageSizeFieldsValid(QLineEdit* width, QLineEdit* height, int* widthValue = nullptr);

// Loads a program-folder document; a failure is shown with its own text and leaves the
// document empty.
bool loadOrReport(platform::XmlDocument& doc, const QString& path);

// A separator line and the right-aligned OK and Cancel buttons at the foot of a dialog.
void addOkCancelRow(QDialog* dialog, QVBoxLayout* column, QPushButton*& ok, QPushButton*& cancel,
                    QMargins margins = QMargins());

// The id the service gives a new project when the user is logged in ("" when not). On a
// refusal the user is told (a taken name puts the focus into nameEdit) and there is none.
std::optional<QString> serviceProjectId(const QString& name, const QString& framework,
                                        QWidget* nameEdit);

// The journal "process.xml" of the project folder `dir` lists every page of the
// project file as new, in tree order.
void listAllPagesAsNew(const QString& dir, const platform::XmlNode& project);

// A project folder that becomes a new project (import, save-as): its project file gets
// the new id and name and starts afresh (no generation folder, page counter from 1,
// not owned); `project` holds it afterwards.
void stampNewProjectFile(platform::XmlDocument& project, const QString& dir, const QString& id, const QString& name);

// Lists the new project in "info.xml", opens it and renumbers its pages when needed,
// recording what "info.xml" held before. Raises when the project cannot be opened.
struct NewProjectUndo {
    QString dir;
    QByteArray infoBefore;
    bool listed = false;
};
void listAndOpenNewProject(NewProjectUndo& undo, const QString& id, const QString& name);
// Takes a failed new project away again: closed, its folder removed, "info.xml" as before.
void dropNewProject(const NewProjectUndo& undo);

} // namespace settingsui
