#pragma once
#include "generator/sitegen_page.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Reading and parsing page files on other threads while the run's own thread writes.
// The readers only read files and parse them into objects of their own; everything they
// make is handed to the run's thread, which alone enters it in the run's state, so the
// run's messages, errors and callbacks stay where and in the order they were.
namespace sitegen {

// fn(0) ... fn(n - 1), each once, on the reading threads and the calling thread together;
// returns when all are done. An exception out of fn is dropped.
void readInParallel(int n, const std::function<void(int)>& fn);

// Lets go of `what` on a reading thread: what a run read is freed without holding up its
// caller. The reading threads finish such work before the program ends.
void releaseLater(std::shared_ptr<void> what);

// Whole page documents read a few pages ahead of the one being written. The run says
// which files it will load, in order (plan); at each page it says where it is (reach),
// which starts the reads of the next few, and takes the page (load). Memory stays at a
// few documents, whatever the page count.
class PageReadAhead {
public:
    // `depth` files read ahead at most; 0: enough to keep the reading threads busy.
    explicit PageReadAhead(QStringList plan, int depth = 0);
    ~PageReadAhead(); // waits for the reads under way; reads not started are dropped
    PageReadAhead(const PageReadAhead&) = delete;
    PageReadAhead& operator=(const PageReadAhead&) = delete;

    // The run has come to `path`: reads made for files planned before it are let go and
    // the reads of the next files are started. A path out of the plan changes nothing.
    void reach(const QString& path);
    // `path` into `page` as PageIndex::loadFromFile does: from its read made ahead when
    // that succeeded, else read here, so a failure is the one a read here gives.
    void load(const QString& path, PageIndex& page);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared; // with the reader, which may outlive this object
    int m_depth;
    int m_next = 0;      // plan position the next reach is looked for from
    int m_current = -1;  // plan position of the page reached and not yet loaded
    bool m_currentAhead = false; // the reader read or reads that page
};

} // namespace sitegen
