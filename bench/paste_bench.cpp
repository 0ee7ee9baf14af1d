#include "bench_support.h"
#include "mainwindow/clipboard_marker.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

// Pasting 100 components copied on another page into a page of 1,000: new names, the
// copy into the page file, the reference rewrite, the reload and the selection. It
// must stay within the time a page open may take (300 ms).
namespace {

constexpr int kPageComponents = 1000;
constexpr int kPasted = 100;

void writePasteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

QByteArray buttonsPage(const QByteArray& base, int count, const QByteArray& tail)
{
    QByteArray names, entries;
    for (int n = 1; n <= count; ++n) {
        const QByteArray name = base + "_jButton" + QByteArray::number(n);
        const QByteArray other = base + "_jButton" + QByteArray::number(n % count + 1);
        names += "\t\t<name>" + name + "</name>\r\n";
        entries += "\t\t<" + name + "><name>" + name + "</name><type>TJButton</type><pareant>jFormRoot</pareant><left>"
                   + QByteArray::number(n % 25 * 40) + "</left><top>" + QByteArray::number(n / 25 * 30)
                   + "</top><height>22</height><width>24</width><htmlId>" + name + "</htmlId><link>" + other
                   + "</link><action>show|" + other + "</action><events><event><eventType>onclick</eventType>"
                   "<eventText>$('#" + other + "').show();</eventText></event></events></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names
           + "\t</nameList>\r\n\t<componet>\r\n" + entries + "\t</componet>\r\n" + tail + "</page>\r\n";
}

struct PasteDesigner {
    QTemporaryDir dir;
    TFormMain* w = nullptr;
    QString pageFile;
    QByteArray page;

    PasteDesigner()
    {
        bench::ensureApplication();
        platform::ui::setTestMode(true);
        const QString program = dir.path() + QStringLiteral("/Tarvik/");
        std::error_code ec;
        std::filesystem::copy(TARVIK_DATA_DIR, program.toStdString(), std::filesystem::copy_options::recursive, ec);
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        const QString appPath = platform::fs::designer(program);
        FormMain = nullptr;
        startup::joinInstances(appPath);
        startup::createForms(appPath);
        w = FormMain;
        w->resize(1280, 800);
        w->show();
        const QString project = dir.path() + QStringLiteral("/project/");
        writePasteFile(project + QStringLiteral("main.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n\t<name>bench</name>\r\n"
                       "\t<frame>Jquery</frame>\r\n\t<treeView maxid=\"2\">\r\n"
                       "\t\t<tree><id>1</id><name>one</name><pareantId>0</pareantId><fliename>page1.xml</fliename>"
                       "<htmlfile>index.html</htmlfile></tree>\r\n"
                       "\t</treeView>\r\n</project>\r\n");
        pageFile = project + QStringLiteral("pages/page1.xml");
        page = buttonsPage("page1", kPageComponents, "\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n");
        writePasteFile(pageFile, page);
        writePasteFile(program + QStringLiteral("temp/clipboard.xml"),
                       buttonsPage("page2", kPasted,
                                   "\t<copyParentName>jForm2</copyParentName>\r\n\t<currentPageId>2</currentPageId>\r\n"
                                   "\t<currentProject></currentProject>\r\n"));
        w->loadProject(platform::fs::designer(project), QStringLiteral("main.xml"));
        w->openPageTab(1, QStringLiteral("page1.xml"), QStringLiteral("one"));
    }
    ~PasteDesigner()
    {
        startup::destroyForms();
        startup::leaveInstances();
    }
};

void BM_Paste100Into1000(benchmark::State& state)
{
    static PasteDesigner d;
    FormMain = d.w;
    for (auto _ : state) {
        state.PauseTiming();
        writePasteFile(d.pageFile, d.page);
        d.w->resetAndReloadPage();
        d.w->clearSelection();
        QGuiApplication::clipboard()->setText(QLatin1String(kComponentClipboardMarker));
        state.ResumeTiming();
        d.w->pasteComponents(-1, -1, -1);
    }
    state.counters["selected"] = double(d.w->selectedNames.size());
    state.counters["components"] = kPageComponents + kPasted;
}
BENCHMARK(BM_Paste100Into1000)->Unit(benchmark::kMillisecond);

} // namespace
