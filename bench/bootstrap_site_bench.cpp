/*
 * Times the Bootstrap generator on a project of identical-shaped pages and, in the same iteration,
 * a recursive copy of the folder it has just filled. bootstrapPage builds each page's XML, a
 * designer session supplies the program folder and the place for the project, and the generator is
 * handed those folders through its options. Each iteration writes to a new target, copies it, then
 * deletes both. Besides wall time, processor time is gathered for the calling thread and for the
 * whole process, which shows how much work went to other threads.
 */
#include "bench_support.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/paths.h"
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <optional>
#include <benchmark/benchmark.h>
#include <ctime>

// Generating a Bootstrap site of 150 components a page (a whole-page layout with its menus,
// nested panels, tables and form controls) against `cp -r` of the site it wrote.
namespace {

// The generating thread's processor time in ms (or that of the clock given): steadier than
// the clock on a busy machine.
double cpuMs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    // Seconds and nanoseconds are brought to milliseconds: 2 s and 500,000,000 ns give 2500.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QString entry(const QString& name, const QString& type, const QString& pareant, const QString& extra = QString())
{
    // The four values go in with a single arg call, so a percent marker inside `extra` would not
    // be taken for one of this template's own.
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId><style>默认</style>%4</%1>")
        .arg(name, type, pareant, extra);
}

QByteArray bootstrapPage(int page)
{
    // The page number is part of every component name, so names do not repeat across pages.
    const QString p = QStringLiteral("page%1_").arg(page);
    QString c;
    int n = 0;
    c += entry(p + QStringLiteral("jWrapper1"), QStringLiteral("TJWrapper"),
               QStringLiteral("jFormRoot"), QStringLiteral("<title>0</title><showLeftNav>0</showLeftNav><showfooter>0</showfooter><showLogo>0</showLogo>"));
    const QString wrap = p + QStringLiteral("jWrapper1");
    QString tree = QStringLiteral("<tree><treeview>");
    // Items 1 to 4 are at the top level; the rest divide in whole numbers, so 5 to 8 go under item
    // 1 and 9 to 12 under item 2.
    for (int i = 1; i <= 12; ++i)
        tree += QStringLiteral("<n><id>%1</id><name>item %1</name><pareantId>%2</pareantId></n>").arg(i).arg(i > 4 ? (i - 1) / 4 : 0);
    tree += QStringLiteral("</treeview></tree>");
    c += entry(p + QStringLiteral("jMenuV1"), QStringLiteral("TJMenuV"), wrap + QStringLiteral("_left"), tree);
    c += entry(p + QStringLiteral("jButtonT1"), QStringLiteral("TJButton"), wrap + QStringLiteral("_title"), QStringLiteral("<text>tool</text>"));
    // The wrapper, the menu and the button above are already three components.
    n = 3;
    QString parent = wrap + QStringLiteral("_panel");
    // A full block adds 13 components: two panels, a table and ten controls. Eleven blocks bring n
    // from 3 to 146; the twelfth adds its three containers and one control, ending at exactly 150.
    // The containers are added without testing n, so another total could overshoot by up to two.
    for (int block = 0; n < 150; ++block) {
        const QString panel = p + QStringLiteral("jPanel%1").arg(block + 1);
        c += entry(panel, QStringLiteral("TJPanel"), parent, QStringLiteral("<gridWidthPc>6/12</gridWidthPc>"));
        ++n;
        const QString inner = p + QStringLiteral("jPanelIn%1").arg(block + 1);
        c += entry(inner, QStringLiteral("TJPanel"), panel);
        ++n;
        const QString table = p + QStringLiteral("jTable%1").arg(block + 1);
        c += entry(table, QStringLiteral("TJTable"), inner,
                   QStringLiteral("<rowCount>3</rowCount><colCount>3</colCount><hideHeaders>0</hideHeaders><table>"
                                  "<r><c>a</c><c>b</c><c>c</c></r><r><c colspan=\"2\">d</c><c>e</c></r><r><c>f</c><c>g</c><c>h</c></r></table>"));
        ++n;
        // Kinds repeat every five and the parent alternates with k, so each kind in a full block
        // appears once in the outer panel and once in the inner one: k = 0 is a label outside, k =
        // 5 a label inside.
        for (int k = 0; k < 10 && n < 150; ++k, ++n) {
            const char* kinds[] = {"TJLabel", "TJButton", "TJEdit", "TJCheckBox", "TJComboBox"};
            c += entry(p + QStringLiteral("jC%1_%2").arg(block + 1).arg(k + 1), QString::fromLatin1(kinds[k % 5]), k % 2 ? inner : panel,
                       QStringLiteral("<text>text %1</text><height>34</height><list><name><i>a|1</i><i>b|2</i></name></list><bright>0</bright>").arg(k));
        }
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><componet>") + c +
            QStringLiteral("</componet><pageType>默认</pageType></page>"))
        .toUtf8();
}

// `cores` > 0: every thread on that many processors, the copy too (taskset -c 0,1 of the
// whole run for 2).
void generateBootstrapSite(benchmark::State& state, int cores)
{
    const int pages = static_cast<int>(state.range(0));
    // Declared before the session so that threads the session starts inherit the pinned set, and
    // so that the old sets return only after the session is gone.
    std::optional<bench::PinnedToCores> pinned;
    if (cores > 0)
        pinned.emplace(cores);
    bench::DesignerSession d;
    QList<QByteArray> docs;
    for (int n = 1; n <= pages; ++n)
        docs << bootstrapPage(n);
    // TARVIK_BENCH_FRAMEWORK=Mobile_Html5_MUI writes the same pages as an MUI project.
    const QByteArray frame = qEnvironmentVariableIsSet("TARVIK_BENCH_FRAMEWORK") ? qgetenv("TARVIK_BENCH_FRAMEWORK") : QByteArray("Bootstrap");
    // The pages are written but not opened in the window; the generator gets the project by its
    // folder.
    bench::DesignerSession::writeProject(d.project(), frame.constData(), docs);
    std::vector<double> ours, floor, cpu, proc;
    int run = 0;
    for (auto _ : state) {
        // The run number gives each iteration an empty target, so no run finds files left by an
        // earlier one.
        const QString target = d.dir.path() + QStringLiteral("/site%1/").arg(++run);
        QDir().mkpath(target);
        TFormCreate2Run::Options o;
        o.appPath = platform::fs::designer(d.program());
        o.projectDir = platform::fs::designer(d.project());
        o.target = platform::fs::designer(target);
        o.mode = QStringLiteral("all");
        o.comments = true;
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        // TARVIK_BENCH_THREADS=<n> writes the pages on n threads (1: the run's own thread).
        o.renderThreads = qEnvironmentVariableIntValue("TARVIK_BENCH_THREADS");
        TFormCreate2Run::Outcome outcome{};
        const double cpuStart = cpuMs();
        const double procStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        // The time covers building the generator, the run and the generator's destruction, as it
        // lives inside the lambda; the outcome is declared outside to survive it.
        ours.push_back(bench::timeMs([&] {
            TFormCreate2Run generator(o, {});
            outcome = generator.createAllHtml();
        }));
        cpu.push_back(cpuMs() - cpuStart);
        proc.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - procStart);
        // SkipWithError ends the loop only at the next iteration check, so the rest of this pass,
        // with its clean-up, still runs.
        if (outcome != TFormCreate2Run::Outcome::Finished)
            state.SkipWithError("generation did not finish");
        const QString copy = d.dir.path() + QStringLiteral("/copy%1").arg(run);
        // The destination must not exist yet: cp -r would otherwise put the site inside it. The
        // copy also has to come before the site is moved or removed below.
        floor.push_back(bench::timeMs([&] { QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), target, copy}); }));
        // TARVIK_KEEP_GENERATED=<folder> keeps the first site written, for comparing runs.
        if (run == 1 && qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
            QDir().rename(target, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QLatin1Char('/') +
                                      QString::fromLatin1(frame).toLower() + QString::number(pages));
        // If the site was moved away just above, there is nothing left here to remove.
        QDir(target).removeRecursively();
        QDir(copy).removeRecursively();
    }
    // Passed as copies, so the sorting done for the median leaves `ours` in run order and its
    // front is still the first run.
    bench::reportRatio(state, ours, floor);
    // The session's first run, on threads and heaps made for it: what F10 takes first.
    state.counters["first_ms"] = ours.empty() ? 0 : ours.front();
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty())
        state.counters["ours_cpu_ms"] = cpu[cpu.size() / 2];
    std::sort(proc.begin(), proc.end());
    if (!proc.empty())
        state.counters["process_cpu_ms"] = proc[proc.size() / 2];
    state.counters["pages"] = pages;
    if (pinned)
        state.counters["cores"] = pinned->cores();
}

void BM_GenerateBootstrapSite(benchmark::State& state) { generateBootstrapSite(state, 0); }
// The iteration count is fixed because one run is long; three runs make the median the second
// fastest.
BENCHMARK(BM_GenerateBootstrapSite)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GenerateBootstrapSiteTwoCores(benchmark::State& state) { generateBootstrapSite(state, 2); }
// Seven runs here, so the median is the fourth fastest.
BENCHMARK(BM_GenerateBootstrapSiteTwoCores)->Arg(200)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
