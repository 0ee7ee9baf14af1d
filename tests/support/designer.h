#pragma once
#include <QString>

// The whole start-up and close of the designer on a test's program folder, headless.
namespace testsupport {

// Joins the running instances and creates the main window and the other forms, as
// the program does; the window is not shown.
void startDesigner(const QString& appPath);
// Closes the main window (its close handler runs), frees the forms and leaves the
// instances. Safe to call when nothing was started.
void closeDesigner();

} // namespace testsupport
