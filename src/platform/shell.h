#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Opening documents, folders and addresses with the desktop's handler, as the
// shell's "open" verb did. Under the dialog test mode nothing is opened; the
// targets are recorded instead.
namespace platform::shell {

// Called on the user-interface thread when a handler that was still running at the end
// of its watch fails later, within lateFailureMs of its start (the desktop's handler
// may try several programs before it gives up).
using LateFailure = std::function<void()>;

// A file or folder (designer or native form), handed to the desktop's handler
// (xdg-open); where there is none, a web page goes to the first known browser that
// opens it. False when no handler could be started or it failed: it could not start,
// or it crashed or exited with an error while it was watched (see watchMs).
bool openPath(const QString& path, const LateFailure& onLateFailure = {});
// A web address, the same way.
bool openUrl(const QString& url, const LateFailure& onLateFailure = {});
// A file handed to a chosen program (a browser the user named), started with the file
// as its one argument and watched the same way. False when the program is not there
// or failed.
bool openWith(const QString& program, const QString& path, const LateFailure& onLateFailure = {});

// Starts a program with an argument list, detached; never through a shell. Under the
// test mode the program and its arguments are recorded (joined by "|") instead.
bool startProgram(const QString& program, const QStringList& arguments);

// How long an opening handler is watched for failing (milliseconds). A handler still
// running then has shown the target (a browser window stays open); it is left running.
int watchMs();
void setWatchMs(int ms);
int lateFailureMs();
void setLateFailureMs(int ms);

// ---- test side ----
const QStringList& opened();
void clearOpened();
// Under the test mode: every later open (path, address, chosen program) is recorded
// and then fails, as when the desktop has no handler.
void setHandlerFails(bool fails);

} // namespace platform::shell
