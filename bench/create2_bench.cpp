/*
 * Times selected steps of one generator object directly, without running a whole site generation.
 * A temporary folder holds a small icon list and style file written for the purpose, and the page
 * is generated as text with components that refer to one another. Every iteration loads styles and
 * page into a new generator with the clock stopped, then resets its page state, builds the
 * includes and the script, and queries icons, types and tab contents.
 */
#include "bench_support.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/paths.h"
#include <QDir>
#include <benchmark/benchmark.h>

// The per-page work of the MUI run that does not render components: head includes, the
// page script and the look-ups the renderers ask, on a 500-component page with 300 icons.
namespace {

QString muiPage()
{
    static const char* const kinds[] = {"TJButton", "TJLabel", "TJProgressBar", "TJPopPanel", "TJMenuPop", "TJListSelect", "TJTabControl"};
    QString comps;
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("page1_c%1").arg(i);
        QString extra;
        // Kinds repeat every seven, which fixes what the references below hit: button 0 opens
        // page1_c3, a TJPopPanel, and tab control 6 names page1_c8, a TJLabel.
        const QString kind = QLatin1String(kinds[i % 7]);
        if (kind == QLatin1String("TJButton"))
            extra = QStringLiteral("<action>open|page1_c%1</action><link>url|http://x/%2|</link>").arg(i + 3).arg(i);
        if (kind == QLatin1String("TJTabControl"))
            extra = QStringLiteral("<tabType>top_drop</tabType><list><i>a|b|c|d|e|f|g|mui-home|page1_c%1</i></list>").arg(i + 2);
        if (kind == QLatin1String("TJListSelect"))
            extra = QStringLiteral("<tree><treeview><n><id>1</id><name>A</name><pareantId>0</pareantId></n>"
                                   "<n><id>2</id><name>B</name><pareantId>1</pareantId></n></treeview></tree>");
        // `extra` is filled in last, so its text is not searched for the markers of the earlier
        // values.
        comps += QStringLiteral("<c><name>%1</name><type>%2</type><pareant>jFormRoot</pareant><htmlId>c%3</htmlId><style>默认</style>"
                                "<image>p%3.png</image>%4</c>")
                     .arg(name, kind)
                     .arg(i)
                     .arg(extra);
    }
    return QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet></page>");
}

void BM_MuiPageScriptIncludesLookups(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/iconfont"));
    QString icons;
    // The preview names mui-i0 to mui-i299 are the ones looked up in the timed part, so the names
    // asked for are all in the list.
    for (int i = 0; i < 300; ++i)
        icons += QStringLiteral("<icon><preview>mui-i%1</preview><class>mui-icon mui-icon-i%1</class></icon>").arg(i);
    bench::writeFile(dir.path() + QStringLiteral("/iconfont/iconfontConfig.xml"),
                     (QStringLiteral("<iconfont><Mobile_Html5_MUI><set><icons>") + icons +
                      QStringLiteral("</icons></set></Mobile_Html5_MUI></iconfont>")).toUtf8());
    bench::writeFile(dir.path() + QStringLiteral("/styles.xml"),
                     QByteArray("<componentstyle><Mobile_Html5_MUI><public><css>mui.min.css</css></public>"
                                "<TJButton><style><name>默认</name><css>b.css</css></style></TJButton>"
                                "<TJProgressBar><style><name>默认</name><javascript>bar('@id@',@progress@);</javascript></style></TJProgressBar>"
                                "</Mobile_Html5_MUI></componentstyle>"));
    // Program, project and target are the same temporary folder; the styles are loaded by hand
    // below from the file written there.
    TFormCreate2Run::Options o;
    o.appPath = platform::fs::designer(dir.path() + QStringLiteral("/"));
    o.projectDir = o.appPath;
    o.target = o.appPath;
    o.mode = QStringLiteral("all");
    const QString page = muiPage();
    for (auto _ : state) {
        // A new generator per iteration keeps anything it remembers from one pass from speeding up
        // the next. Its setting up is untimed, but its destruction at the end of the body falls
        // after ResumeTiming and is counted.
        state.PauseTiming();
        TFormCreate2Run run(o, {});
        run.frame = QStringLiteral("Mobile_Html5_MUI");
        run.styles.load(o.appPath + QStringLiteral("styles.xml"));
        run.page.loadFromText(page);
        state.ResumeTiming();
        // Clears the page state before the steps that build on it, in the order used here: head
        // includes, style links, script, script links.
        run.resetPageState();
        run.createHeadIncludes();
        // DoNotOptimize keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(run.createCssLinks());
        benchmark::DoNotOptimize(run.createPageScript());
        benchmark::DoNotOptimize(run.createJsLinks());
        int found = 0;
        // Three look-ups per pass, 900 in all. The page has components 0 to 499, so the names
        // asked for exist; the sum only serves to make the results used.
        for (int i = 0; i < 300; ++i) {
            found += !run.iconClassOf(QStringLiteral("mui-i%1").arg(i)).isEmpty();
            found += !run.typeOf(QStringLiteral("page1_c%1").arg(i)).isEmpty();
            found += run.isTabContent(QStringLiteral("page1_c%1").arg(i));
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MuiPageScriptIncludesLookups)->Unit(benchmark::kMillisecond);

} // namespace
