/*
 * Builds the surroundings the benchmarks share: a designer running on a temporary copy of its
 * program folder, generated projects to load into it, processor pinning and the final counters. A
 * session's constructor prepares folders and environment before it creates the forms, and
 * openProject then writes the files to disk and loads them back through the window. Page documents
 * come from mixedPage or from the benchmark itself. Timings are collected by the caller and reach
 * the counters through reportRatio, which reduces each list to its median.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sched.h>

namespace bench {

void writeFile(const QString& path, const QByteArray& data)
{
    // QFile creates a file but not the folders above it, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

DesignerSession::DesignerSession()
{
    // Widgets need the application object, so it comes before everything else here.
    ensureApplication();
    platform::ui::setTestMode(true);
    std::error_code ec;
    // The overload with an error code does not throw; a failed copy is left in ec and construction
    // goes on.
    std::filesystem::copy(TARVIK_DATA_DIR, program().toStdString(), std::filesystem::copy_options::recursive, ec);
    // The site libraries an installed designer has beside its component styles (the build's
    // program folder holds them): without them every generated page would name them missing.
    ec.clear();
    // The data folder was copied first and skip_existing keeps its files, so this copy only adds
    // what is not there yet.
    std::filesystem::copy(TARVIK_PROGRAM_DIR "/componentstyle", (program() + QStringLiteral("componentstyle")).toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ec);
    // Set before the forms are created, so that settings looked up through this variable resolve
    // inside the temporary folder and not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    const QString appPath = platform::fs::designer(program());
    FormMain = nullptr; // another benchmark's window is not ours to free
    startup::joinInstances(appPath);
    startup::createForms(appPath);
    w = FormMain;
    w->resize(1280, 800);
    w->show();
}

DesignerSession::~DesignerSession()
{
    // Reverse order of the constructor: the forms go first, then the instance registration. The
    // temporary folder is a member, so it is removed only after both.
    startup::destroyForms();
    startup::leaveInstances();
}

void DesignerSession::writeProject(const QString& dir, const char* frame, const QList<QByteArray>& pages)
{
    QByteArray tree;
    // Ids run from 1 without gaps, which is why maxid below can be the page count. With two pages
    // the entries are page1.xml published as index.html and page2.xml published as page2.html.
    for (int n = 1; n <= pages.size(); ++n)
        tree += "\t\t<tree><id>" + QByteArray::number(n) + "</id><name>page " + QByteArray::number(n) +
                "</name><pareantId>0</pareantId><fliename>page" + QByteArray::number(n) + ".xml</fliename><htmlfile>" +
                (n == 1 ? QByteArray("index") : "page" + QByteArray::number(n)) + ".html</htmlfile></tree>\r\n";
    writeFile(dir + QStringLiteral("main.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n\t<name>bench</name>\r\n\t<frame>" +
                  QByteArray(frame) + "</frame>\r\n\t<colorstyle>默认</colorstyle>\r\n\t<createComment>1</createComment>\r\n"
                  "\t<configCss>config.css</configCss>\r\n\t<TarvikCss>Tarvik.css</TarvikCss>\r\n"
                  "\t<indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile>\r\n\t<treeView maxid=\"" +
                  QByteArray::number(pages.size()) + "\">\r\n" + tree + "\t</treeView>\r\n</project>\r\n");
    for (int n = 1; n <= pages.size(); ++n)
        writeFile(dir + QStringLiteral("pages/page%1.xml").arg(n), pages[n - 1]);
}

void DesignerSession::openProject(const char* frame, const QList<QByteArray>& pages)
{
    // The files must be on disk before loadProject reads them, and the ids and file names given to
    // openPageTab repeat those written into main.xml.
    writeProject(project(), frame, pages);
    w->loadProject(platform::fs::designer(project()), QStringLiteral("main.xml"));
    for (int n = 1; n <= pages.size(); ++n)
        w->openPageTab(n, QStringLiteral("page%1.xml").arg(n), QStringLiteral("page %1").arg(n));
}

namespace {

QByteArray entry(const QByteArray& name, const QByteArray& type, const QByteArray& parent, int n, const QByteArray& more)
{
    // The position is worked out left to right in whole numbers: n = 31 gives left 31 % 30 * 30 =
    // 30 and top 31 / 30 * 30 = 30, the second column of the second row.
    return "\t\t<" + name + "><name>" + name + "</name><type>" + type + "</type><pareant>" + parent +
           "</pareant><htmlId>" + name + "</htmlId><style>默认</style><left>" + QByteArray::number(n % 30 * 30) +
           "</left><top>" + QByteArray::number(n / 30 * 30) + "</top><height>24</height><width>28</width>" + more +
           "</" + name + ">\r\n";
}

double median(std::vector<double> v)
{
    // The vector is taken by value, so sorting leaves the caller's order alone. An even count
    // yields the upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

QByteArray mixedPage(int components, int page)
{
    static const QByteArray kinds[][2] = {
        {"TJButton", "<text>b</text>"},
        {"TJLabel", "<text>label</text>"},
        {"TJEdit", "<text>e</text>"},
        {"TJCheckBox", "<text>c</text><selected>0</selected>"},
        {"TJImages", ""},
        {"TJTextLi", "<bright>0</bright><colNumber>1</colNumber>"},
    };
    const QByteArray prefix = "page" + QByteArray::number(page) + "_j";
    QByteArray names, entries;
    QByteArray panel = "jFormRoot";
    for (int n = 1; n <= components; ++n) {
        QByteArray name;
        // True for 1, 31, 61 and so on. Since the first component is a panel, `panel` names a real
        // one before any child refers to it.
        if (n % 30 == 1) {
            name = prefix + "Panel" + QByteArray::number(n);
            entries += entry(name, "TJPanel", "jFormRoot", n, "<panelBorder>solid</panelBorder>");
            panel = name;
        } else {
            // The numbers placed in the panel are multiples of 3, for which n % 6 is 0 or 3, so
            // the panels hold buttons and check boxes while the other kinds sit on the page.
            const auto& kind = kinds[n % 6];
            // mid(2) drops the leading TJ: component 7 of page 1 becomes page1_jLabel7.
            name = prefix + QByteArray(kind[0]).mid(2) + QByteArray::number(n);
            entries += entry(name, kind[0], n % 3 == 0 ? panel : QByteArray("jFormRoot"), n, kind[1]);
        }
        names += "\t\t<name>" + name + "</name>\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names +
           "\t</nameList>\r\n\t<componet>\r\n" + entries +
           "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n</page>\r\n";
}

PinnedToCores::PinnedToCores(int cores)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // On failure m_cores stays 0 and m_old stays empty, so the destructor has nothing to restore.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    // m_cores counts the processors taken and ends the search. With 2, 5 and 7 allowed and two
    // wanted, 2 and 5 are pinned; if fewer are allowed than wanted, cores() reports the smaller
    // number.
    for (int cpu = 0; cpu < CPU_SETSIZE && m_cores < cores; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &pinned);
            ++m_cores;
        }
    // Affinity belongs to a thread, not to the process, so each thread listed under /proc is set
    // separately. Threads and processes started later inherit the set of the thread that starts
    // them.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int tid = task.toInt();
        cpu_set_t old;
        CPU_ZERO(&old);
        // A thread may have ended since the folder was listed; it is passed over and not recorded.
        if (sched_getaffinity(tid, sizeof old, &old) != 0)
            continue;
        // The set is stored as plain bytes, which keeps cpu_set_t out of the header; the
        // destructor casts it back.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&old);
        m_old.emplace_back(tid, std::vector<unsigned char>(bytes, bytes + sizeof old));
        sched_setaffinity(tid, sizeof pinned, &pinned);
    }
}

PinnedToCores::~PinnedToCores()
{
    // Threads made while pinned keep the pinned set; the process's own threads go back.
    for (const auto& [tid, set] : m_old)
        sched_setaffinity(tid, set.size(), reinterpret_cast<const cpu_set_t*>(set.data()));
}

void reportRatio(benchmark::State& state, std::vector<double> ours, std::vector<double> floor)
{
    const double o = median(std::move(ours)), f = median(std::move(floor));
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    // Medians of 600 ms and 200 ms give 3; a floor of 0, as from an empty list, gives 0 instead of
    // a division by zero.
    state.counters["ratio"] = f > 0 ? o / f : 0;
}

} // namespace bench
