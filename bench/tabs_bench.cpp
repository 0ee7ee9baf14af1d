/*
 * Generates two pages of 500 buttons, opens them as the tabs of one project, and times switching
 * between them and saving with no edit in between. Both benchmarks use the same session, opened at
 * the first call, so the save works on whichever tab the switching left open.
 */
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

QByteArray pageXml(int page)
{
    QByteArray names, entries;
    for (int n = 1; n <= kComponents; ++n) {
        // The page number is part of each name, so the two pages share no component name:
        // page1_jButton7 and page2_jButton7.
        const QByteArray name = "page" + QByteArray::number(page) + "_jButton" + QByteArray::number(n);
        names += "\t\t<name>" + name + "</name>\r\n";
        // Forty columns 25 apart and rows 30 apart: n = 83 lands at left 75, top 60. At 24 by 22
        // the buttons do not overlap.
        entries += "\t\t<" + name + "><name>" + name + "</name><type>TJButton</type><pareant>jFormRoot</pareant><left>"
                   + QByteArray::number(n % 40 * 25) + "</left><top>" + QByteArray::number(n / 40 * 30)
                   + "</top><height>22</height><width>24</width><events></events></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names + "\t</nameList>\r\n\t<componet>\r\n"
           + entries + "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n"
           + "\t<terminal>PC</terminal>\r\n\t<comments></comments>\r\n\t<bodyEvents></bodyEvents>\r\n</page>\r\n";
}

// The designer with a project of two 500-component pages open as tabs.
struct Designer : bench::DesignerSession {
    Designer()
    {
        openProject("Jquery", {pageXml(1), pageXml(2)});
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
    // FormMain is a global that other fixtures assign too, so it is set again before each run.
    FormMain = d.w;
    int tab = 0;
    for (auto _ : state) {
        d.w->tabLabelClick(d.w->findComponent(d.w->tabLabelNames[tab]));
        // Flips between 0 and 1, so each click goes to the other tab.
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
