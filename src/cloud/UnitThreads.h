#pragma once
#include <functional>

// The service's background work. A worker never touches widgets or documents: what it
// needs of the window runs on the user-interface thread through onUiThread, which
// blocks the worker until it is done, so one run keeps its order.
namespace cloudthreads {

// Runs `work` on a thread of its own; an exception ends that run quietly.
void start(std::function<void()> work);
// Runs `fn` on the user-interface thread and waits for it. False (and `fn` not run)
// once the program is closing.
bool onUiThread(const std::function<void()>& fn);
// The program is closing: no further UI work is handed over, and every worker still
// waiting for a reply is waited for.
void finishAll();
// Whether a worker is running (tests wait for them).
bool busy();
// Runs until every worker has ended, serving their UI work meanwhile.
void waitAll();

} // namespace cloudthreads

// The three background runs of the service client, each on a thread of its own.
// The daily automatic login: login, then the address probe, then the update offer; a
// failed probe ends the run before the offer.
struct TThreadAutoLogin {
    static void start();
};
// Shows the home page when the main window first shows.
struct TThreadloadHome {
    static void start();
};
// The usage report of a new installation; its answer is not used.
struct TThreadfirstOpenWriteLog {
    static void start();
};
