#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

// The memory a component costs: the peak resident set of a designer process that opens a
// page of N mixed components, and of the same designer that opens an empty page and makes
// N framed labels on the page area (the floor), each less the peak of the designer with the
// empty page alone, per component. Three processes started the same way (this program run
// again as the child) in turn; the medians of the runs.
namespace {

// The process's peak resident set in KiB, as the kernel counts it.
long peakResidentKiB()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib;
}

QByteArray emptyPage()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n\t</nameList>\r\n\t<componet>\r\n"
           "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n</page>\r\n";
}

// The peak a child reports ("peak <KiB>"); 0 when it reported none.
long childPeak(const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--memory-child")} + arguments);
    child.waitForFinished(120000);
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.lastIndexOf("peak ");
    return at < 0 ? 0 : out.mid(at + 5).trimmed().toLong();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_PeakMemoryPerComponent(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    std::error_code ec;
    const QString program = dir.path() + QStringLiteral("/Tarvik/");
    std::filesystem::copy(TARVIK_DATA_DIR, program.toStdString(), std::filesystem::copy_options::recursive, ec);
    const QString full = dir.path() + QStringLiteral("/full/"), empty = dir.path() + QStringLiteral("/empty/");
    bench::DesignerSession::writeProject(full, "Jquery", {bench::mixedPage(count)});
    bench::DesignerSession::writeProject(empty, "Jquery", {emptyPage()});
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    std::vector<double> ours, floor, base;
    for (auto _ : state) {
        const long b = childPeak({program, empty, QStringLiteral("0")});
        const long o = childPeak({program, full, QStringLiteral("0")});
        const long f = childPeak({program, empty, QString::number(count)});
        if (!b || !o || !f) {
            state.SkipWithError("a child reported no peak");
            return;
        }
        base.push_back(b);
        ours.push_back(double(o - b) / count);
        floor.push_back(double(f - b) / count);
    }
    const double o = median(ours), f = median(floor);
    state.counters["ours_kib"] = o;
    state.counters["floor_kib"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    state.counters["empty_page_mib"] = median(base) / 1024;
    state.counters["components"] = count;
}
BENCHMARK(BM_PeakMemoryPerComponent)->Arg(1000)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

// "--memory-child <program folder> <project folder> <labels>": the designer, started as
// main() starts it, opens the project's page and then makes that many framed labels on
// the page area; prints its peak resident set.
int memoryChild(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    platform::Application app(argc, argv);
    platform::Application::loadQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
    platform::ui::setTestMode(true);
    const QString appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QString::fromLocal8Bit(argv[2])));
    const QString project = platform::fs::withTrailingSeparator(platform::fs::designer(QString::fromLocal8Bit(argv[3])));
    const int labels = QByteArray(argv[4]).toInt();
    startup::joinInstances(appPath);
    startup::createForms(appPath);
    FormMain->resize(1280, 800);
    FormMain->show();
    FormMain->loadProject(project, QStringLiteral("main.xml"));
    FormMain->openPageTab(1, QStringLiteral("page1.xml"), QStringLiteral("page 1"));
    QApplication::processEvents();
    if (labels > 0) {
        auto* form = new QWidget(FormMain->PanelPage);
        form->resize(FormMain->canvasSize, FormMain->canvasSize);
        bench::framedLabels<QFrame>(form, labels);
        form->show();
    }
    QApplication::processEvents();
    if (FormMain->currentPageForm)
        FormMain->currentPageForm->repaint();
    QApplication::processEvents();
    std::printf("peak %ld\n", peakResidentKiB());
    std::fflush(stdout);
    startup::destroyForms();
    startup::leaveInstances();
    return 0;
}

} // namespace bench
