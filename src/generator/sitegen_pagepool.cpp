#include "generator/sitegen_pagepool.h"
#include <QThread>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sitegen {

int PagePool::threadsFor(int wanted)
{
    return qMax(1, wanted > 0 ? wanted : QThread::idealThreadCount());
}

namespace {
struct PoolState {
    std::mutex lock;
    std::condition_variable changed;
    int next = 0;      // the next item a worker starts
    int taken = 0;     // items taken by the caller
    bool stop = false;
    std::vector<char> made;
    std::vector<std::exception_ptr> errors;
};
} // namespace

bool PagePool::run(int n, int threads, int window, const std::function<void(int, int)>& make,
                   const std::function<bool(int)>& take,
                   const std::function<void(int, const std::function<void()>&)>& around)
{
    if (n <= 0)
        return true;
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
                s.changed.wait(hold, [&] { return s.stop || s.next >= n || s.next < s.taken + window; });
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
            const std::lock_guard<std::mutex> hold(s.lock);
            s.made[size_t(i)] = 1;
            s.errors[size_t(i)] = error;
            s.changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads));
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            if (around)
                around(w, [&] { work(w); });
            else
                work(w);
        });
    auto finish = [&] {
        {
            const std::lock_guard<std::mutex> hold(s.lock);
            s.stop = true;
        }
        s.changed.notify_all();
        for (std::thread& t : workers)
            t.join();
    };

    try {
        for (int i = 0; i < n; ++i) {
            std::exception_ptr error;
            {
                std::unique_lock<std::mutex> hold(s.lock);
                s.changed.wait(hold, [&] { return s.made[size_t(i)] != 0; });
                error = std::move(s.errors[size_t(i)]);
            }
            if (error)
                std::rethrow_exception(error);
            if (!take(i)) {
                finish();
                return false;
            }
            {
                const std::lock_guard<std::mutex> hold(s.lock);
                s.taken = i + 1;
            }
            s.changed.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

} // namespace sitegen
