#pragma once
#include <QString>
#include <optional>

// The program's start and end around the forms: the instance lock, the forms that
// live for the whole run in their fixed order, and their release.
namespace startup {

// The lock file of the running instances in the program folder.
QString lockFile(const QString& appPath);

// Joins the running instances. When no other instance holds the lock, "Instance"
// in Config.ini starts again from "0". Returns whether others were running.
bool joinInstances(const QString& appPath);
// Whether this is the last running instance as the lock sees it; nullopt when the
// lock could not be taken.
std::optional<bool> lastInstance();
void leaveInstances();

// Creates the main window (running its creation) and the other 27 forms in their
// fixed order; the globals point at them afterwards.
void createForms(const QString& appPath);
// Frees every form, the main window last, and clears the globals.
void destroyForms();

} // namespace startup
