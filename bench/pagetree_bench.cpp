/*
 * Measures three operations of the main window on a project that exists only as text in memory.
 * projectText builds the XML, Designer loads it into a window, and designer() hands that one
 * window to each benchmark. They share its state, so the two that need a filled tree call initTree
 * themselves before their loop and do not depend on which benchmark ran first.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

// The page tree of a 500-page project: 50 top-level pages with 9 sub-pages each, the
// sub-pages listed before their parents as merged projects often have them.
namespace {

constexpr int kTop = 50;
constexpr int kChildren = 9;

QString projectText()
{
    QString entries;
    const auto entry = [&](int id, int parent) {
        // The first arg fills each %1 with the id and the second fills the %2 that is left with
        // the parent.
        entries += QStringLiteral("\t\t<tree>\n\t\t\t<id>%1</id>\n\t\t\t<name>页面%1</name>\n\t\t\t<pareantId>%2</pareantId>\n"
                                  "\t\t\t<fliename>page%1.xml</fliename>\n\t\t\t<htmlfile>page%1.html</htmlfile>\n"
                                  "\t\t\t<update>2020-01-01T00:00:00Z</update>\n\t\t\t<updateNote></updateNote>\n"
                                  "\t\t\t<user>bob</user>\n\t\t\t<object>no</object>\n\t\t\t<objectNote>no</objectNote>\n"
                                  "\t\t</tree>\n")
                       .arg(id)
                       .arg(parent);
    };
    int id = 0;
    for (int t = 0; t < kTop; ++t) {
        const int top = ++id;
        // Sub-page ids start at a hundred times the parent's: 100 to 108 under page 1, 5000 to
        // 5008 under page 50. They cannot meet the top-level ids 1 to 50 and stay below the maxid
        // of 6000.
        for (int c = 0; c < kChildren; ++c)
            entry(top * 100 + c, top);
        entry(top, 0);
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n\t<name>大</name>\n\t<frame>Jquery</frame>\n"
                          "\t<treeView maxid=\"6000\">\n")
           + entries + QStringLiteral("\t</treeView>\n</project>\n");
}

struct Designer {
    std::unique_ptr<TFormMain> window;

    Designer()
    {
        bench::ensureApplication();
        window = std::make_unique<TFormMain>();
        FormMain = window.get();
        window->createPanes();
        window->XMLDocument.loadFromText(projectText());
    }
};

// The window is made on the first call, so a run whose filter leaves these benchmarks out does not
// pay for it.
Designer& designer()
{
    static Designer d;
    return d;
}

void BM_InitTree500(benchmark::State& state)
{
    Designer& d = designer();
    for (auto _ : state) {
        d.window->initTree();
        benchmark::DoNotOptimize(d.window->TreeView->topLevelItemCount());
    }
}
BENCHMARK(BM_InitTree500)->Unit(benchmark::kMillisecond);

void BM_InitTreeExpand500(benchmark::State& state)
{
    Designer& d = designer();
    d.window->initTree();
    // Done once, outside the timing; each later iteration starts from the tree as the one before
    // left it.
    d.window->TreeView->expandAll();
    for (auto _ : state)
        d.window->initTreeExpand();
}
BENCHMARK(BM_InitTreeExpand500)->Unit(benchmark::kMillisecond);

void BM_NewPageCaption500(benchmark::State& state)
{
    Designer& d = designer();
    d.window->initTree();
    // The same text begins each page name in projectText, such as 页面1 or 页面5008, so the wanted
    // caption shares its prefix with all 500 names.
    d.window->newPageText = QStringLiteral("页面");
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window->newPageCaption());
}
BENCHMARK(BM_NewPageCaption500)->Unit(benchmark::kMicrosecond);

} // namespace
