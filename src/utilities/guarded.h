#pragma once
#include <QString>
#include <type_traits>
#include <utility>

// Writes "error: N", the failure's type name and its message to the error log.
// Called from inside a catch block.
void logCurrentFailure(int number);

// Runs a routine's body under its numbered failure handler: a failure is logged
// and the neutral result returned; nothing reaches the user or the caller.
template <class R, class F>
R guarded(int number, R neutral, F&& body)
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        logCurrentFailure(number);
        return neutral;
    }
}

template <class F>
bool guarded(int number, F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        logCurrentFailure(number);
        return false;
    }
}

// For routines whose failure is an expected outcome: no log, a stated fallback.
template <class R, class F>
R silently(R fallback, F&& body)
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return fallback;
    }
}

// The report of a failure no handler caught: logged as error 500 and shown as a
// message once the event loop is back, the window untouched. Called from inside a
// catch block.
void reportEscapedFailure();
