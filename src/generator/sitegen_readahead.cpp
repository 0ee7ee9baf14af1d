#include "generator/sitegen_readahead.h"
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace sitegen {

namespace {
// The reading threads of every run; the run's own thread reads beside them.
QThreadPool& readers()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

struct Batch {
    std::function<void(int)> fn;
    int n = 0;
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;

    // Takes items until none is left. A thread that starts late finds none and touches
    // nothing of the caller's.
    void drain()
    {
        int mine = 0;
        for (int k; (k = next.fetch_add(1)) < n; ++mine) {
            try {
                fn(k);
            } catch (...) {
            }
        }
        if (mine == 0)
            return;
        const std::lock_guard<std::mutex> hold(lock);
        done += mine;
        if (done == n)
            finished.notify_all();
    }
};
} // namespace

void readInParallel(int n, const std::function<void(int)>& fn)
{
    if (n <= 0)
        return;
    auto batch = std::make_shared<Batch>();
    batch->fn = fn;
    batch->n = n;
    // What the caller made before this reaches every reader through its first take.
    batch->next.store(0, std::memory_order_release);
    const int helpers = qMin(n - 1, readers().maxThreadCount());
    for (int i = 0; i < helpers; ++i)
        readers().start([batch] { batch->drain(); });
    batch->drain();
    std::unique_lock<std::mutex> hold(batch->lock);
    batch->finished.wait(hold, [&] { return batch->done == n; });
}

void releaseLater(std::shared_ptr<void> what)
{
    if (what)
        readers().start([what = std::move(what)]() mutable { what.reset(); });
}

// One reader per run reads the planned files in order, at most `depth` ahead of the page
// the run is at; it sleeps when that far ahead and is woken only when half of that is
// used up, so a page costs no thread wake of its own.
struct PageReadAhead::Shared {
    std::mutex lock;
    std::condition_variable readerWork, runWaits;
    QStringList plan;
    int next = 0;           // the next plan position the reader reads
    int limit = 0;          // the reader reads positions below this
    int wanted = 0;         // positions below this are no longer wanted
    bool stop = false;
    bool idle = false;      // the reader waits for work
    bool running = false;   // the reader is in its loop
    std::map<int, std::unique_ptr<PageIndex>> read; // position -> page, null when it failed
    // Pages the run is done with, freed by the reader: a few at most, as it is woken
    // every few pages.
    std::vector<std::unique_ptr<PageIndex>> spent;

    void readerLoop()
    {
        std::unique_lock<std::mutex> hold(lock);
        running = true;
        for (;;) {
            while (!stop && next >= limit) {
                idle = true;
                readerWork.wait(hold);
            }
            idle = false;
            if (!spent.empty()) {
                std::vector<std::unique_ptr<PageIndex>> done;
                done.swap(spent);
                hold.unlock();
                done.clear();
                hold.lock();
            }
            if (stop)
                break;
            if (next >= limit)
                continue;
            const int at = next++;
            const QString path = plan[at];
            hold.unlock();
            std::unique_ptr<PageIndex> page = std::make_unique<PageIndex>();
            try {
                page->loadFromFile(path);
                page->takeTexts();
            } catch (...) {
                page.reset(); // the run reads it again and meets the failure itself
            }
            hold.lock();
            if (at >= wanted) {
                read[at] = std::move(page);
                runWaits.notify_all();
            } else {
                hold.unlock();
                page.reset();
                hold.lock();
            }
        }
        running = false;
        runWaits.notify_all();
    }
};

PageReadAhead::PageReadAhead(QStringList plan, int depth)
    : m_shared(std::make_shared<Shared>()), m_depth(depth > 0 ? depth : qBound(8, 4 * readers().maxThreadCount(), 16))
{
    m_shared->plan = std::move(plan);
    const std::shared_ptr<Shared> shared = m_shared;
    readers().start([shared] { shared->readerLoop(); });
}

PageReadAhead::~PageReadAhead()
{
    std::map<int, std::unique_ptr<PageIndex>> left;
    std::unique_lock<std::mutex> hold(m_shared->lock);
    m_shared->stop = true;
    m_shared->readerWork.notify_all();
    // A reader that has not started yet finds the stop and touches nothing but the shared part.
    m_shared->runWaits.wait(hold, [&] { return !m_shared->running; });
    left.swap(m_shared->read);
    std::vector<std::unique_ptr<PageIndex>> spent;
    spent.swap(m_shared->spent);
    hold.unlock();
}

void PageReadAhead::reach(const QString& path)
{
    Shared& s = *m_shared;
    int found = -1;
    const int end = qMin(int(s.plan.size()), m_next + m_depth + 1);
    for (int i = m_next; i < end && found < 0; ++i)
        if (s.plan[i] == path)
            found = i;
    if (found < 0)
        return;
    m_current = found;
    m_next = found + 1;
    std::map<int, std::unique_ptr<PageIndex>> passed;
    const std::lock_guard<std::mutex> hold(s.lock);
    s.wanted = found;
    while (!s.read.empty() && s.read.begin()->first < found)
        passed.insert(s.read.extract(s.read.begin()));
    // The page reached is read here unless the reader has it already: it is wanted now.
    m_currentAhead = s.next > found;
    s.next = qMax(s.next, found + 1);
    s.limit = qMin(int(s.plan.size()), found + 1 + m_depth);
    if (s.idle && s.limit - s.next > m_depth / 2)
        s.readerWork.notify_one();
}

void PageReadAhead::load(const QString& path, PageIndex& page)
{
    const int at = m_current;
    m_current = -1;
    Shared& s = *m_shared;
    std::unique_ptr<PageIndex> ready;
    {
        std::unique_lock<std::mutex> hold(s.lock);
        if (at >= 0 && m_currentAhead && s.plan[at] == path) {
            s.runWaits.wait(hold, [&] { return s.read.count(at) || !s.running; });
            const auto it = s.read.find(at);
            if (it != s.read.end()) {
                ready = std::move(it->second);
                s.read.erase(it);
            }
        }
    }
    if (!ready)
        return page.loadFromFile(path);
    // The page written before is let go by the reader, off the run's thread.
    auto before = std::make_unique<PageIndex>();
    before->adopt(page);
    page.adopt(*ready);
    const std::lock_guard<std::mutex> hold(s.lock);
    s.spent.push_back(std::move(before));
    s.spent.push_back(std::move(ready));
}

} // namespace sitegen
