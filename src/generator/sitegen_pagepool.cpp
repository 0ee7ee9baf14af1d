#include "generator/sitegen_pagepool.h"
#include <QThread>
#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace sitegen {

int PagePool::threadsFor(int wanted)
{
    return qMax(1, wanted > 0 ? wanted : QThread::idealThreadCount());
}

namespace {
// The threads the workers run on are kept between runs: a new thread costs a few hundred
// microseconds, more on a busy machine, and eight made one after another start the last
// worker milliseconds late. There is room for more threads than any run asks for, so a
// worker never waits for another run's to finish.
QThreadPool& workerThreads()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(qMax(64, 4 * QThread::idealThreadCount()));
        // The page writers recurse once per nesting level, up to their bound: the stack
        // is sized here, not left to what the system gives a thread.
        pool.setStackSize(16u << 20);
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

// Workers sleep when they are a whole window ahead and are woken together once half of
// it is used up; the caller, once it has to wait, waits for a few items at once and is
// woken only when they are made. So a page costs no wake-up of its own, which on a busy
// machine costs more than the page's bookkeeping.
struct PoolState {
    std::mutex lock;
    std::condition_variable forWorkers, forCaller;
    int next = 0;      // the next item a worker starts
    int taken = 0;     // items taken by the caller
    int sleeping = 0;  // workers waiting for room in the window
    int awaited = -1;  // the first item the caller waits for, -1 when it does not wait
    int awaitedLast = -1; // and the last
    bool stop = false;
    std::vector<char> made;
    std::vector<std::exception_ptr> errors;
};
} // namespace

bool PagePool::run(int n, int threads, int window, const std::function<void(int, int)>& make,
                   const std::function<bool(int)>& take,
                   const std::function<void(int, const std::function<void()>&)>& around,
                   const std::function<bool()>& first)
{
    if (n <= 0)
        return !first || first();
    threads = qMax(1, qMin(threads, n));
    window = qMax(window, threads);
    PoolState s;
    s.made.assign(size_t(n), 0);
    s.errors.resize(size_t(n));

    auto work = [&s, &make, n, window](int w) {
        for (;;) {
            int i;
            {
                std::unique_lock<std::mutex> hold(s.lock);
                while (!s.stop && s.next < n && s.next >= s.taken + window) {
                    ++s.sleeping;
                    s.forWorkers.wait(hold);
                    --s.sleeping;
                }
                if (s.stop || s.next >= n)
                    return;
                i = s.next++;
            }
            std::exception_ptr error;
            try {
                make(w, i);
            } catch (...) {
                error = std::current_exception();
            }
            bool wake;
            {
                const std::lock_guard<std::mutex> hold(s.lock);
                s.made[size_t(i)] = 1;
                s.errors[size_t(i)] = error;
                wake = s.awaited >= 0 && s.made[size_t(s.awaited)] && s.made[size_t(s.awaitedLast)];
            }
            if (wake)
                s.forCaller.notify_one();
        }
    };
    // Workers started and returned, counted under s.lock; the caller waits for all of them.
    int started = 0, ended = 0;
    std::condition_variable allEnded;
    auto finish = [&] {
        std::unique_lock<std::mutex> hold(s.lock);
        s.stop = true;
        s.forWorkers.notify_all();
        allEnded.wait(hold, [&] { return ended == started; });
    };
    try {
        for (int w = 0; w < threads; ++w) {
            {
                const std::lock_guard<std::mutex> hold(s.lock);
                ++started;
            }
            try {
                workerThreads().start([&, w] {
                    if (around)
                        around(w, [&] { work(w); });
                    else
                        work(w);
                    const std::lock_guard<std::mutex> hold(s.lock);
                    if (++ended == started)
                        allEnded.notify_one();
                });
            } catch (...) {
                const std::lock_guard<std::mutex> hold(s.lock);
                --started;
                throw;
            }
        }
    } catch (...) {
        finish();
        throw;
    }

    try {
        if (first && !first()) {
            finish();
            return false;
        }
        for (int i = 0; i < n; ++i) {
            std::exception_ptr error;
            {
                std::unique_lock<std::mutex> hold(s.lock);
                if (!s.made[size_t(i)]) {
                    // It and the items after it up to half the window are taken together,
                    // after one wake-up. The workers go on meanwhile: they sleep only a
                    // whole window ahead of what is taken.
                    const int last = qMin(n - 1, i + qMax(0, window / 2 - 1));
                    s.awaited = i;
                    s.awaitedLast = last;
                    s.forCaller.wait(hold, [&] { return s.made[size_t(i)] && s.made[size_t(last)]; });
                    s.awaited = s.awaitedLast = -1;
                }
                error = std::move(s.errors[size_t(i)]);
            }
            if (error)
                std::rethrow_exception(error);
            if (!take(i)) {
                finish();
                return false;
            }
            bool wake;
            {
                const std::lock_guard<std::mutex> hold(s.lock);
                s.taken = i + 1;
                wake = s.sleeping > 0 && s.taken + window - s.next >= qMax(1, window / 2);
            }
            if (wake)
                s.forWorkers.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

} // namespace sitegen
