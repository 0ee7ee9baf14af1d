/*
 * Times pasteComponents on pages made of plain buttons. buttonsPage writes both documents: the
 * page that is opened and the clipboard file holding the components to paste. PasteDesigner puts
 * them in place once, and each iteration restores the page, the selection and the clipboard text
 * with the clock stopped before it pastes.
 */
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

// Each button refers to the next one in its link, its action and its event text, so a rename has
// three kinds of reference to follow. n % count + 1 wraps, and with a count of 100 button 100
// points at button 1. The tail carries the elements in which the two documents differ.
QByteArray buttonsPage(const QByteArray& base, int count, const QByteArray& tail)
{
    QByteArray names, entries;
    for (int n = 1; n <= count; ++n) {
        const QByteArray name = base + "_jButton" + QByteArray::number(n);
        const QByteArray other = base + "_jButton" + QByteArray::number(n % count + 1);
        names += "\t\t<name>" + name + "</name>\r\n";
        // The buttons stand in a grid of 25 columns, 40 pixels apart across and 30 down: n = 26
        // lands at left 40, top 30. At 24 x 22 they do not overlap.
        entries += "\t\t<" + name + "><name>" + name + "</name><type>TJButton</type><pareant>jFormRoot</pareant><left>"
                   + QByteArray::number(n % 25 * 40) + "</left><top>" + QByteArray::number(n / 25 * 30)
                   + "</top><height>22</height><width>24</width><htmlId>" + name + "</htmlId><link>" + other
                   + "</link><action>show|" + other + "</action><events><event><eventType>onclick</eventType>"
                   "<eventText>$('#" + other + "').show();</eventText></event></events></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names
           + "\t</nameList>\r\n\t<componet>\r\n" + entries + "\t</componet>\r\n" + tail + "</page>\r\n";
}

struct PasteDesigner : bench::DesignerSession {
    QByteArray page;

    PasteDesigner()
    {
        page = buttonsPage("page1", kPageComponents, "\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n");
        // The base class is built before this body runs, so program() can already name the folder.
        bench::writeFile(program() + QStringLiteral("temp/clipboard.xml"),
                         buttonsPage("page2", kPasted,
                                     "\t<copyParentName>jForm2</copyParentName>\r\n\t<currentPageId>2</currentPageId>\r\n"
                                     "\t<currentProject></currentProject>\r\n"));
        openProject("Jquery", {page});
    }
};

void BM_Paste100Into1000(benchmark::State& state)
{
    static PasteDesigner d;
    // The page copy and page tree benchmarks point this global at windows of their own, so it is
    // set again on each call.
    FormMain = d.w;
    for (auto _ : state) {
        state.PauseTiming();
        // The file goes back to its 1,000 buttons before the reload, so each paste meets the same
        // page and not the result of the last one.
        bench::writeFile(d.pageFile(1), d.page);
        d.w->resetAndReloadPage();
        d.w->clearSelection();
        QGuiApplication::clipboard()->setText(QLatin1String(kComponentClipboardMarker));
        state.ResumeTiming();
        d.w->pasteComponents(-1, -1, -1);
    }
    // Read from the window after the last paste, whereas the components figure below is the plain
    // sum of the two constants, 1,100.
    state.counters["selected"] = double(d.w->selectedNames.size());
    state.counters["components"] = kPageComponents + kPasted;
}
BENCHMARK(BM_Paste100Into1000)->Unit(benchmark::kMillisecond);

} // namespace
