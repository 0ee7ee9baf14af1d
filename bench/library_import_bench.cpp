/*
 * Times the import of a generated package and sets it against a plain copy of the same page files,
 * both in one designer session. writePackage lays out the package folder from the pages linkedPage
 * returns, with a pageAll.xml that lists them as a tree. The benchmark opens a one-page project,
 * writes the package untimed, then runs the copy loop and the import one after the other and hands
 * both series of times to reportRatio.
 */
#include "bench_support.h"
#include "libraries/UnitImportPage.h"
#include "mainwindow/main.h"
#include "platform/paths.h"
#include <QDir>
#include <benchmark/benchmark.h>

// Importing a .pag package of 200 linked pages against its floor, copying the same
// 200 pages with copyPageXml: new ids, tree, project entries, journal and the
// reference rewriting are what the import adds.
namespace {

constexpr int kPages = 200;

// Page n of the package: mixed components, each button linking to the next page and
// targeting a component there.
QByteArray linkedPage(int n)
{
    QByteArray page = bench::mixedPage(60, n);
    // The remainder wraps the chain: page 199 links to 200 and page 200 back to 1, so no link
    // points outside the package. For n = 1 the target reads 2|page2_jButton1.
    const QByteArray next = QByteArray::number(n % kPages + 1);
    page.replace("<type>TJButton</type>", "<type>TJButton</type><link>" + next + "</link><target>" + next + "|page" + next
                                                 + "_jButton1</target>");
    return page;
}

void writePackage(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("pages"));
    QDir().mkpath(folder + QStringLiteral("files"));
    QByteArray tree;
    for (int n = 1; n <= kPages; ++n) {
        const QByteArray id = QByteArray::number(n);
        // Page 1 and each multiple of 10 sit at the top level with parent 0, and the others hang
        // under the page before them: 11 under 10, 12 under 11, up to 19 under 18. The tree is
        // thus made of chains up to ten deep.
        tree += "<tree><id>" + id + "</id><name>p" + id + "</name><pareantId>" + (n > 1 && n % 10 ? QByteArray::number(n - 1) : "0")
                + "</pareantId><fliename>page" + id + ".xml</fliename><htmlfile>page" + id + ".htm</htmlfile></tree>";
        bench::writeFile(folder + QStringLiteral("pages/page%1.xml").arg(n), linkedPage(n));
    }
    bench::writeFile(folder + QStringLiteral("pageAll.xml"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<pageAll><language>Chinese</language><version>4.2.1.3</version>"
                     "<frame>Jquery</frame><frameVersion></frameVersion><treeView>"
                         + tree + "</treeView></pageAll>\r\n");
}

void BM_ImportPackageOf200LinkedPages(benchmark::State& state)
{
    bench::DesignerSession s;
    s.openProject("Jquery", {bench::mixedPage(10)});
    const QString package = s.dir.path() + QStringLiteral("/package/");
    writePackage(package);
    const QString floorDir = s.dir.path() + QStringLiteral("/floor/");
    QDir().mkpath(floorDir);
    std::vector<double> ours, floor;
    for (auto _ : state) {
        floor.push_back(bench::timeMs([&] {
            for (int n = 1; n <= kPages; ++n)
                s.w->copyPageXml(platform::fs::designer(package + QStringLiteral("pages/page%1.xml").arg(n)),
                                 platform::fs::designer(floorDir + QStringLiteral("page%1.xml").arg(n)), QString(), QString(),
                                 QString(), QStringLiteral("page%1").arg(n));
        }));
        // Building and destroying the dialog counts as part of the import's time.
        ours.push_back(bench::timeMs([&] {
            TFormImportPage dialog(*s.w, platform::fs::designer(package), s.w);
            dialog.importPages();
        }));
    }
    bench::reportRatio(state, ours, floor);
}
BENCHMARK(BM_ImportPackageOf200LinkedPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
