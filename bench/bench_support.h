#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

namespace benchmark {
class State;
}

class TFormMain;

namespace bench {
// An offscreen QApplication for the benchmarks that need widgets; made once.
void ensureApplication();
// The child of the start-up benchmark: "--startup-child designer <program folder>" or
// "--startup-child bare".
int startupChild(int argc, char** argv);
// The child of the memory benchmark: "--memory-child <program> <project> <labels>".
int memoryChild(int argc, char** argv);

void writeFile(const QString& path, const QByteArray& data);

// A page document of `components` components of mixed kinds, a panel every thirty
// with a third of the others inside it, laid out in a 30-column grid.
QByteArray mixedPage(int components, int page = 1);

// `count` framed labels of the benchmarks' floors, laid out as mixedPage lays out its
// components, on `form`; `Frame` is a QFrame or a subclass of it.
template <class Frame>
void framedLabels(QWidget* form, int count)
{
    for (int n = 1; n <= count; ++n) {
        auto* frame = new Frame(form);
        frame->setFrameShape(Frame::Box);
        frame->setGeometry(n % 30 * 30, n / 30 * 30, 28, 24);
    }
}

// Milliseconds a call takes.
template <class F>
double timeMs(F&& f);
// Reports the medians of the path and of its floor, measured side by side in one run,
// and their ratio: `ours_ms`, `floor_ms`, `ratio`.
void reportRatio(benchmark::State& state, std::vector<double> ours, std::vector<double> floor);

// While it lives, every thread of the process (and every process it starts) runs on the
// first `cores` processors it was allowed; the old sets come back after.
class PinnedToCores {
public:
    explicit PinnedToCores(int cores);
    ~PinnedToCores();
    PinnedToCores(const PinnedToCores&) = delete;
    PinnedToCores& operator=(const PinnedToCores&) = delete;
    int cores() const { return m_cores; }

private:
    std::vector<std::pair<int, std::vector<unsigned char>>> m_old; // thread id, its set
    int m_cores = 0;
};

// The designer started on its own copy of the program folder, its window shown at
// 1280 x 800; freed with the session.
struct DesignerSession {
    QTemporaryDir dir;
    TFormMain* w = nullptr;

    DesignerSession();
    ~DesignerSession();
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    QString program() const { return dir.path() + QStringLiteral("/Tarvik/"); }
    QString project() const { return dir.path() + QStringLiteral("/project/"); }
    QString pageFile(int n) const { return project() + QStringLiteral("pages/page%1.xml").arg(n); }
    // Writes a project of this framework whose pages are these documents (page1.xml,
    // page2.xml, ...; the first publishes as index.html), loads it and opens every page.
    void openProject(const char* frame, const QList<QByteArray>& pages);
    // The same project written to `dir` without opening it.
    static void writeProject(const QString& dir, const char* frame, const QList<QByteArray>& pages);
};
} // namespace bench

#include <QElapsedTimer>
template <class F>
double bench::timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}
