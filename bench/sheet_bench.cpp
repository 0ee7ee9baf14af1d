/*
 * Writes a page of 500 components as XML text, opens it as the only page of a project, and times
 * the selection of two neighbouring components in turn. The session is built once, outside the
 * timed loop, while the lookup by name is part of each measured step. After the loop the number of
 * rows the sheet shows is reported as a counter.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "properties/UnitProperty.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

// Selecting a component on a page of 500, alternating a panel and a button so that
// every selection hides, places and captions a different set of rows, until the sheet
// is filled: must stay inside a 16 ms frame.
namespace {

// Must stay at 251 or more, because the benchmark picks components 250 and 251 by name.
constexpr int kComponents = 500;

QByteArray sheetPageXml()
{
    QByteArray names, entries;
    for (int n = 0; n < kComponents; ++n) {
        const bool panel = n % 2;
        // Numbers run on across both kinds, so buttons get the odd ones and panels the even ones:
        // n = 0 gives page1_jButton1 and n = 1 gives page1_jExtPanel2.
        const QByteArray name = (panel ? "page1_jExtPanel" : "page1_jButton") + QByteArray::number(n + 1);
        names += "\t\t<name>" + name + "</name>\r\n";
        // Twenty components to a row, 50 apart across and 40 down: n = 45 lands at left 250, top
        // 80.
        entries += "\t\t<" + name + "><name>" + name + "</name><type>" + (panel ? "TJExtPanel" : "TJButton") +
                   "</type><pareant>jFormRoot</pareant><left>" + QByteArray::number(n % 20 * 50) + "</left><top>" +
                   QByteArray::number(n / 20 * 40) + "</top><height>30</height><width>40</width><events></events></" +
                   name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names +
           "\t</nameList>\r\n\t<componet>\r\n" + entries +
           "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>1200</pageHeight>\r\n</page>\r\n";
}

struct SheetPage : bench::DesignerSession {

    SheetPage()
    {
        openProject("Ext4.1", {sheetPageXml()});
    }
};

void BM_SelectComponentFillsSheet(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the number
    // of iterations, and the project should be opened only once.
    static SheetPage p;
    FormMain = p.w;
    int n = 0;
    for (auto _ : state) {
        const QByteArray name = (n % 2 ? "page1_jExtPanel" : "page1_jButton") + QByteArray::number(n % 2 ? 250 : 251);
        if (QWidget* c = p.w->getComponent(QString::fromLatin1(name)))
            p.w->selectComponent(c);
        ++n;
    }
    // The rows are held as one comma-separated text, so three names have two commas and count as
    // 3.
    state.counters["shownRows"] = FormProperty ? double(FormProperty->shownRows.count(QLatin1Char(',')) + 1) : 0;
}
BENCHMARK(BM_SelectComponentFillsSheet)->Unit(benchmark::kMillisecond);

} // namespace
