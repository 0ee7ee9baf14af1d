#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

// Switching between two open tabs whose pages hold 500 components each.
namespace {

constexpr int kComponents = 500;

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

QByteArray pageXml(int page)
{
    QByteArray names, entries;
    for (int n = 1; n <= kComponents; ++n) {
        const QByteArray name = "page" + QByteArray::number(page) + "_jButton" + QByteArray::number(n);
        names += "\t\t<name>" + name + "</name>\r\n";
        entries += "\t\t<" + name + "><name>" + name + "</name><type>TJButton</type><pareant>jFormRoot</pareant><left>"
                   + QByteArray::number(n % 40 * 25) + "</left><top>" + QByteArray::number(n / 40 * 30)
                   + "</top><height>22</height><width>24</width><events></events></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names + "\t</nameList>\r\n\t<componet>\r\n"
           + entries + "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n"
           + "\t<terminal>PC</terminal>\r\n\t<comments></comments>\r\n\t<bodyEvents></bodyEvents>\r\n</page>\r\n";
}

// The designer with a project of two 500-component pages open as tabs.
struct Designer {
    QTemporaryDir dir;
    TFormMain* w = nullptr;

    Designer()
    {
        bench::ensureApplication();
        platform::ui::setTestMode(true);
        const QString program = dir.path() + QStringLiteral("/Tarvik/");
        std::error_code ec;
        std::filesystem::copy(TARVIK_DATA_DIR, program.toStdString(), std::filesystem::copy_options::recursive, ec);
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        const QString appPath = platform::fs::designer(program);
        FormMain = nullptr; // another bench's window is not ours to free
        startup::joinInstances(appPath);
        startup::createForms(appPath);
        w = FormMain;
        w->resize(1280, 800);
        w->show();

        const QString project = dir.path() + QStringLiteral("/project/");
        writeFile(project + QStringLiteral("main.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n\t<name>bench</name>\r\n\t<frame>Jquery</frame>\r\n"
                  "\t<treeView maxid=\"2\">\r\n"
                  "\t\t<tree><id>1</id><name>one</name><pareantId>0</pareantId><fliename>page1.xml</fliename></tree>\r\n"
                  "\t\t<tree><id>2</id><name>two</name><pareantId>0</pareantId><fliename>page2.xml</fliename></tree>\r\n"
                  "\t</treeView>\r\n</project>\r\n");
        for (int page = 1; page <= 2; ++page)
            writeFile(project + QStringLiteral("pages/page%1.xml").arg(page), pageXml(page));
        w->loadProject(platform::fs::designer(project), QStringLiteral("main.xml"));
        for (int page = 1; page <= 2; ++page)
            w->openPageTab(page, QStringLiteral("page%1.xml").arg(page), QStringLiteral("page %1").arg(page));
    }
    ~Designer()
    {
        startup::destroyForms();
        startup::leaveInstances();
    }
};

Designer& designer()
{
    static Designer d;
    return d;
}

void BM_SwitchTabs(benchmark::State& state)
{
    Designer& d = designer();
    FormMain = d.w;
    int tab = 0;
    for (auto _ : state) {
        d.w->tabLabelClick(d.w->findComponent(d.w->tabLabelNames[tab]));
        tab = 1 - tab;
    }
    state.counters["components per page"] = kComponents;
}
BENCHMARK(BM_SwitchTabs)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchangedPage(benchmark::State& state)
{
    Designer& d = designer();
    FormMain = d.w;
    for (auto _ : state)
        d.w->savePage(QStringLiteral("redo"));
}
BENCHMARK(BM_SaveUnchangedPage)->Unit(benchmark::kMicrosecond);

} // namespace
