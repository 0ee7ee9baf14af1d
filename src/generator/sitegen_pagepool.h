#pragma once
#include <functional>

// Pages written side by side on worker threads and taken in page order on the calling
// thread. The workers only make; everything a page does to the world is done by the
// caller when it takes the page, so the run's files, messages and callbacks come in the
// order and on the thread a one-page-at-a-time run gives them.
namespace sitegen {

class PagePool {
public:
    // Worker threads a run uses when it asks for `wanted` (0: one per processor), at least 1.
    static int threadsFor(int wanted);

    // Items 0 .. n-1: make(w, i) runs on worker thread w (0 <= w < threads), each item once,
    // in rising order of i per worker, never more than `window` items ahead of the item
    // being taken. take(i) runs on the calling thread for i = 0, 1, ... once item i is
    // made; false from it stops the pool. An exception out of make(w, i) is kept and thrown
    // at item i's turn instead of calling take(i); one out of take(i) goes on out. When the
    // pool stops, early or not, no item is started any more and the makes under way are
    // waited for before it returns or throws; what they made is the caller's to drop.
    // `around(w, work)` runs on worker thread w and must call work() once (thread-wide
    // set-up and clean-up around the makes); empty: work() alone. `first`, when given, runs
    // on the calling thread once the workers have started and before item 0 is taken:
    // work of the caller's own that the items do not wait for; false from it stops the
    // pool as take's does, and an exception goes on out. Returns whether every item was
    // taken.
    static bool run(int n, int threads, int window, const std::function<void(int worker, int item)>& make,
                    const std::function<bool(int item)>& take,
                    const std::function<void(int worker, const std::function<void()>& work)>& around = {},
                    const std::function<bool()>& first = {});
};

} // namespace sitegen
