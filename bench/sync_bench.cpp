/*
 * Writes a project of 1,000 pages and 1,000 files into a temporary directory, with three XML
 * descriptions of it, and times the comparison that finds what changed locally and on the server.
 * One generator produces all three descriptions, so they differ just in the changes it is asked to
 * put in. The fixture points the main window and the sync form at the directories, and each timed
 * pass clears the lists and runs the collecting and dropping steps again.
 */
#include "bench_support.h"
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitHttp.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The three-way comparison of a 1,000-page, 1,000-file project whose server copy
// changed a tenth of the pages and files and moved some pages.
namespace {

constexpr int kPages = 1000;
constexpr int kFiles = 1000;

// With server set, the text carries the server's changes to pages and, if records are asked for,
// to files. withRecords adds the last modification time and the file list; fileStamp is the time
// given to each file the server did not change.
QByteArray copyText(bool server, bool withRecords, const QString& fileStamp)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n\t<name>大</name>\n"
                                  "\t<frame>Jquery</frame>\n\t<lastMaxid>%1</lastMaxid>\n\t<treeView maxid=\"%1\">\n")
                       .arg(kPages);
    for (int id = 1; id <= kPages; ++id) {
        const bool changed = server && id % 10 == 0;
        // Ids up to 10 are roots and later ones hang under id / 10, so page 257 has parent 25. On
        // the server the ten multiples of 97 move under page 1; page 970 is also a multiple of 10,
        // so it is both moved and changed.
        const int parent = server && id % 97 == 0 ? 1 : (id > 10 ? id / 10 : 0);
        // Each arg call fills the lowest marker left, wherever it occurs, so the calls must stay
        // in the order id, parent, update time.
        text += QStringLiteral("\t\t<tree><id>%1</id><name>页面%1</name><pareantId>%2</pareantId><fliename>page%1.xml</fliename>"
                               "<htmlfile>page%1.html</htmlfile><update>%3</update><updateNote></updateNote><user>bob</user>"
                               "<object>2</object><objectNote>no</objectNote></tree>\n")
                    .arg(id)
                    .arg(parent)
                    .arg(changed ? QStringLiteral("2026-02-01T00:00:00Z") : QStringLiteral("2026-01-01T00:00:00Z"));
    }
    text += QStringLiteral("\t</treeView>\n");
    if (withRecords) {
        text += QStringLiteral("\t<lastModifieTime>2026-01-01T00:00:00Z000</lastModifieTime>\n\t<mainsrvs><mainsrv><name>x</name>"
                               "<updatetime>x</updatetime><object>5</object></mainsrv></mainsrvs>\n\t<files>\n");
        for (int f = 1; f <= kFiles; ++f)
            text += QStringLiteral("\t\t<file><name>file%1.png</name><updatetime>%2</updatetime><object>1</object></file>\n")
                        .arg(f)
                        .arg(server && f % 10 == 0 ? QStringLiteral("2026-02-01T00:00:00Z") : fileStamp);
        text += QStringLiteral("\t</files>\n");
    }
    return (text + QStringLiteral("</project>\n")).toUtf8();
}

struct SyncBench {
    // Members are destroyed in reverse order: the sync form first, then the window, and the
    // directory with its files last.
    QTemporaryDir dir;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TFormCloudSync> sync;

    SyncBench()
    {
        bench::ensureApplication();
        window = std::make_unique<TFormMain>();
        FormMain = window.get();
        sync = std::make_unique<TFormCloudSync>();
        FormCloudSync = sync.get();
        const QString project = dir.path() + QStringLiteral("/project/");
        const QString scratch = dir.path() + QStringLiteral("/cloud/");
        QDir().mkpath(project + QStringLiteral("files"));
        QDir().mkpath(scratch);
        QString stamp;
        for (int f = 1; f <= kFiles; ++f) {
            const QString path = project + QStringLiteral("files/file%1.png").arg(f);
            bench::writeFile(path, "png");
            if (stamp.isEmpty())
                stamp = TFormHttp::fileTimeStamp(QFileInfo(path).lastModified().toUTC());
        }
        // All files were written within moments; the last copy names the first one's stamp
        // for all of them, so a few differ, as in real use.
        bench::writeFile(project + QStringLiteral("mainsrvLast.xml"), copyText(false, true, stamp));
        // The three copies: mainsrvLast.xml has records and no server changes, main.xml has
        // neither, and mainsrv.xml has both.
        bench::writeFile(scratch + QStringLiteral("main.xml"), copyText(false, false, stamp));
        bench::writeFile(scratch + QStringLiteral("mainsrv.xml"), copyText(true, true, stamp));
        window->projectDir = platform::fs::designer(project);
        sync->scratchDir = platform::fs::designer(scratch);
    }
    ~SyncBench()
    {
        // The globals are cleared in the destructor's body, which runs before the members go, so
        // neither points at a form that is being destroyed.
        FormCloudSync = nullptr;
        FormMain = nullptr;
    }
};

void BM_ThreeWayComparison(benchmark::State& state)
{
    SyncBench b;
    for (auto _ : state) {
        // Clearing first makes each pass start from empty run lists, and the counters after the
        // loop then describe the last pass alone.
        b.sync->clearRunLists();
        b.sync->collectLocalChanges();
        b.sync->collectServerChanges();
        b.sync->dropSameChanges();
        benchmark::DoNotOptimize(b.sync->serverChangedPages.size());
    }
    state.counters["server_pages"] = double(b.sync->serverChangedPages.size());
    state.counters["server_tree"] = double(b.sync->serverTreeChanges.size());
}
// A fixed count of iterations keeps the library from calling the function repeatedly to find one,
// which would write the whole project anew each time.
BENCHMARK(BM_ThreeWayComparison)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
