#pragma once
#include <QString>
#include <QStringList>

// Opening documents, folders and addresses with the desktop's handler, as the
// shell's "open" verb did. Under the dialog test mode nothing is opened; the
// targets are recorded instead.
namespace platform::shell {

// A file or folder (designer or native form). False when the desktop could not open it.
bool openPath(const QString& path);
// A web address.
bool openUrl(const QString& url);

// Starts a program with an argument list, detached; never through a shell. Under the
// test mode the program and its arguments are recorded (joined by "|") instead.
bool startProgram(const QString& program, const QStringList& arguments);

// ---- test side ----
const QStringList& opened();
void clearOpened();

} // namespace platform::shell
