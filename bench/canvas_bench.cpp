#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

// Dragging a multi-selection of 100 components on a page of 1,000: the time of one
// pointer move must stay well inside a 16 ms frame.
namespace {

constexpr int kComponents = 1000;
constexpr int kSelected = 100;

QPoint placeOf(int n)
{
    return {n % 25 * 40, n / 25 * 30}; // rows of 25
}

QByteArray pageXml()
{
    QByteArray names, entries;
    for (int n = 0; n < kComponents; ++n) {
        const QByteArray name = "page1_jButton" + QByteArray::number(n + 1);
        names += "\t\t<name>" + name + "</name>\r\n";
        entries += "\t\t<" + name + "><name>" + name + "</name><type>TJButton</type><pareant>jFormRoot</pareant><left>"
                   + QByteArray::number(placeOf(n).x()) + "</left><top>" + QByteArray::number(placeOf(n).y())
                   + "</top><height>22</height><width>24</width><events></events></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names +
           "\t</nameList>\r\n\t<componet>\r\n" + entries +
           "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n</page>\r\n";
}

struct Canvas : bench::DesignerSession {
    QWidget* frame = nullptr;

    Canvas()
    {
        openProject("Jquery", {pageXml()}); // the loader builds the buttons
        // The first four rows hold 100: a band over them selects exactly those.
        w->pageMultiSelect(0, 0, 24 * 40 + 23, 3 * 30 + 21);
        frame = w->getComponent(w->selectedNames.first() + QStringLiteral("_MoMulti"));
        send(QEvent::MouseButtonPress, {5, 5});
        send(QEvent::MouseMove, {15, 15}); // the ghosts exist from here on
    }
    void send(QEvent::Type type, const QPoint& at)
    {
        QMouseEvent e(type, at, frame->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &e);
    }
};

void BM_DragMultiSelection(benchmark::State& state)
{
    static Canvas c;
    FormMain = c.w;
    int step = 0;
    for (auto _ : state) {
        c.send(QEvent::MouseMove, {20 + step % 50, 20 + step % 30});
        ++step;
    }
    state.counters["selected"] = double(c.w->selectedNames.size());
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_DragMultiSelection)->Unit(benchmark::kMicrosecond);

} // namespace
