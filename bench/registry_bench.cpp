/*
 * Times name lookups and name generation on a main window that owns 5,000 named panels. The
 * benchmarks share one fixture, built at the first call and kept until the process ends, so a
 * benchmark sees the window as the ones before it left it. The free-and-create benchmark removes
 * and adds components inside its timed loop, so the order of registration matters to whatever runs
 * after it.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

// Lookups and naming with 5,000 components owned by the main window.
namespace {

constexpr int kComponents = 5000;

// A main window with one open tab (page1.xml) and 5,000 buttons on it.
struct Designer {
    std::unique_ptr<TFormMain> window;
    QWidget* page = nullptr;
    QStringList names;

    Designer()
    {
        bench::ensureApplication();
        window = std::make_unique<TFormMain>();
        // FormMain only borrows the window; the unique_ptr stays the owner. The pointer is set
        // before the form and the panels are created.
        FormMain = window.get();
        page = new platform::TForm(window.get(), window.get());
        window->tabPageFiles = QStringList{QStringLiteral("page1.xml")};
        window->currentTab = 0;
        for (int n = 1; n <= kComponents; ++n) {
            auto* c = new platform::TPanel(window.get(), page);
            // The list counts from 0 and the names from 1: names[0] is page1_jButton1 and
            // names[4999] is page1_jButton5000.
            names.append(QStringLiteral("page1_jButton%1").arg(n));
            c->setName(names.back());
        }
    }
};

Designer& designer()
{
    static Designer d;
    return d;
}

void BM_GetComponent(benchmark::State& state)
{
    Designer& d = designer();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.window->getComponent(d.names[i]));
        // 7919 shares no factor with 5,000, so the index visits each name once before it repeats,
        // in a scattered order: 0, 2919, 838 and so on. A new component count must keep that
        // property.
        i = (i + 7919) % kComponents;
    }
}
BENCHMARK(BM_GetComponent);

void BM_IsExistMissing(benchmark::State& state)
{
    Designer& d = designer();
    // The fixture's numbers end at 5000, so this name is not among those it creates.
    const QString missing = QStringLiteral("page1_jButton999999");
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window->isExist(missing));
}
BENCHMARK(BM_IsExistMissing);

void BM_GetParentClassName(benchmark::State& state)
{
    Designer& d = designer();
    const QString part = QStringLiteral("page1_jButton2500_panel1");
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window->getParentClassName(part));
}
BENCHMARK(BM_GetParentClassName);

// The next name after 5,000 of the same kind.
void BM_NewComponentNameAfterAll(benchmark::State& state)
{
    Designer& d = designer();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window->newComponentName(QStringLiteral("TJButton")));
}
BENCHMARK(BM_NewComponentNameAfterAll);

// A drop after a delete: free a component in the middle, name and create its successor.
void BM_FreeNameAndCreate(benchmark::State& state)
{
    Designer& d = designer();
    int i = 0;
    for (auto _ : state) {
        // The list of names is not updated here. After 5,000 steps the index comes back to 0, and
        // the lookup then depends on the successor having been given the freed name.
        d.window->freeObject(d.window->getComponent(d.names[i]));
        auto* c = new platform::TPanel(d.window.get(), d.page);
        c->setName(d.window->newComponentName(QStringLiteral("TJButton")));
        i = (i + 7919) % kComponents;
    }
}
BENCHMARK(BM_FreeNameAndCreate);

void BM_UniqueFormName(benchmark::State& state)
{
    Designer& d = designer();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window->uniqueComponentName(QStringLiteral("jForm")));
}
BENCHMARK(BM_UniqueFormName);

} // namespace

