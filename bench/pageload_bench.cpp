#include "bench_support.h"
#include "mainwindow/main.h"
#include <QApplication>
#include <QFrame>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

// Opening a page of mixed components (a third of them inside panels) against Qt
// creating, showing and painting as many framed labels on a page form, in one run.
namespace {

// A framed label that counts its paints, so a yardstick that painted nothing shows.
class CountedFrame : public QFrame {
public:
    using QFrame::QFrame;
    static inline int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QFrame::paintEvent(event);
    }
};

double qtFramedLabels(TFormMain* w, int count)
{
    auto* form = new QWidget(w->PanelPage);
    form->resize(w->canvasSize, w->canvasSize);
    const double ms = bench::timeMs([&] {
        for (int n = 1; n <= count; ++n) {
            auto* frame = new CountedFrame(form);
            frame->setFrameShape(QFrame::Box);
            frame->setGeometry(n % 30 * 30, n / 30 * 30, 28, 24);
        }
        form->show();
        QApplication::processEvents();
        form->repaint(); // painted even when the show's paint was merged away
    });
    delete form;
    return ms;
}

// The page form rebuilt from its document, as undo and refresh do, shown and painted.
void BM_OpenPage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    bench::DesignerSession d;
    d.openProject("Jquery", {bench::mixedPage(count)});
    std::vector<double> ours, floor;
    CountedFrame::paints = 0;
    for (auto _ : state) {
        ours.push_back(bench::timeMs([&] {
            d.w->reloadPageForm();
            QApplication::processEvents();
            if (d.w->currentPageForm)
                d.w->currentPageForm->repaint();
        }));
        floor.push_back(qtFramedLabels(d.w, count));
    }
    bench::reportRatio(state, ours, floor);
    state.counters["components"] = count;
    state.counters["floor_paints"] = CountedFrame::paints / static_cast<double>(floor.size());
}
BENCHMARK(BM_OpenPage)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
