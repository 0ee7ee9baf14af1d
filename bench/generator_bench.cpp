#include "bench_support.h"
#include "generator/UnitCreateAllHtml.h"
#include "platform/paths.h"
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>

// Generating a Jquery site of 20-50 components a page against `cp -r` of the site it
// wrote, in one run; the page counts show the growth.
namespace {

void BM_GenerateJquerySite(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    bench::DesignerSession d;
    QList<QByteArray> docs;
    for (int n = 1; n <= pages; ++n)
        docs << bench::mixedPage(20 + n * 7 % 31, n);
    bench::DesignerSession::writeProject(d.project(), "Jquery", docs);
    std::vector<double> ours, floor;
    int run = 0;
    for (auto _ : state) {
        const QString target = d.dir.path() + QStringLiteral("/site%1/").arg(++run);
        QDir().mkpath(target);
        TFormCreateAllHtml::Options o;
        o.appPath = platform::fs::designer(d.program());
        o.projectDir = platform::fs::designer(d.project());
        o.target = platform::fs::designer(target);
        o.mode = QStringLiteral("all");
        o.currentPageId = QStringLiteral("1");
        o.comments = true;
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        // TARVIK_BENCH_THREADS=<n> writes the pages on n threads (1: the run's own thread).
        o.renderThreads = qEnvironmentVariableIntValue("TARVIK_BENCH_THREADS");
        TFormCreateAllHtml::Outcome outcome{};
        ours.push_back(bench::timeMs([&] {
            TFormCreateAllHtml generator(o, {});
            outcome = generator.createAllHtml();
        }));
        if (outcome != TFormCreateAllHtml::Outcome::Finished)
            state.SkipWithError("generation did not finish");
        const QString copy = d.dir.path() + QStringLiteral("/copy%1").arg(run);
        floor.push_back(bench::timeMs([&] {
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), target, copy});
        }));
        // TARVIK_KEEP_GENERATED=<folder> keeps the first site written, for comparing runs.
        if (run == 1 && qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
            QDir().rename(target, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QStringLiteral("/jquery%1").arg(pages));
        QDir(target).removeRecursively();
        QDir(copy).removeRecursively();
    }
    bench::reportRatio(state, ours, floor);
    // The session's first run, on threads and heaps made for it: what F10 takes first.
    state.counters["first_ms"] = ours.empty() ? 0 : ours.front();
    state.counters["pages"] = pages;
    state.counters["best_ms_per_page"] = ours.empty() ? 0 : *std::min_element(ours.begin(), ours.end()) / pages;
}
BENCHMARK(BM_GenerateJquerySite)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
