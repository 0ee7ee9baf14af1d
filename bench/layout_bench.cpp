#include "bench_support.h"
#include "layout/mainLayout.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "platform/xml.h"
#include <QApplication>
#include <benchmark/benchmark.h>

// A re-layout of an open page beside moving the same shown widgets by one pixel, in
// one run: the layout should cost no more than about twice the plain move. Both
// include the repaint they cause.
namespace {

QList<platform::TControl*> pageControls(TFormMain* w)
{
    QList<platform::TControl*> out;
    const platform::XmlNode componet = w->pageDocument().documentElement().findChild(QStringLiteral("componet"));
    for (const platform::XmlNode& e : componet.children())
        if (auto* c = qobject_cast<platform::TControl*>(w->getComponent(e.findChild(QStringLiteral("name")).text())))
            out << c;
    return out;
}

void relayout(benchmark::State& state, const char* frame, bool listShown)
{
    const int count = static_cast<int>(state.range(0));
    bench::DesignerSession d;
    d.openProject(frame, {bench::mixedPage(count)});
    if (listShown)
        d.w->ComponentListShow();
    FormLayout->relayoutPage(); // settle once
    QApplication::processEvents();
    const QList<platform::TControl*> controls = pageControls(d.w);
    std::vector<double> ours, floor;
    int step = 1;
    for (auto _ : state) {
        ours.push_back(bench::timeMs([&] {
            FormLayout->relayoutPage();
            QApplication::processEvents();
        }));
        floor.push_back(bench::timeMs([&] {
            for (platform::TControl* c : controls)
                c->setGeometry(c->geometry().translated(step, 0));
            QApplication::processEvents();
        }));
        step = -step;
    }
    bench::reportRatio(state, ours, floor);
    state.counters["components"] = count;
}

void BM_RelayoutJquery(benchmark::State& state) { relayout(state, "Jquery", false); }
BENCHMARK(BM_RelayoutJquery)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_RelayoutBootstrap(benchmark::State& state) { relayout(state, "Bootstrap", false); }
BENCHMARK(BM_RelayoutBootstrap)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(21)->Unit(benchmark::kMillisecond);

// The same with the component list shown in the left pane.
void BM_RelayoutJqueryListShown(benchmark::State& state) { relayout(state, "Jquery", true); }
BENCHMARK(BM_RelayoutJqueryListShown)->Arg(1000)->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_RelayoutBootstrapListShown(benchmark::State& state) { relayout(state, "Bootstrap", true); }
BENCHMARK(BM_RelayoutBootstrapListShown)->Arg(1000)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
