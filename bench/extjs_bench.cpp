/*
 * Times the building of the on-ready script for one page and reports its length beside the
 * component count. The page is put together from entries of a recorded drop: one sample per kind
 * is copied, renamed and given a new parent. fillPage arranges the copies into a large tree and
 * repeated chains of nested panels, and the result is passed to the generator as text. All of this
 * happens before the loop, so only createOnReadyScript is measured, on the same generator each
 * time.
 */
#include "bench_support.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The on-ready body of one Ext4.1 page: panels five deep, tab panels, and a tree of
// 500 items, with the components taken from a live drop of each kind.
namespace {

const char* const kLeaves[] = {"TJButton", "TJLabel", "TJEdit", "TJComboBox", "TJCheckBox", "TJDateTimePicker"};

// One entry per kind as a drop on the page writes it.
struct DropEntries {
    platform::XmlDocument golden;
    QHash<QString, platform::XmlNode> byType;
    DropEntries()
    {
        // The golden listing holds the name list and the entries side by side.
        QFile file(QStringLiteral(TARVIK_SOURCE_DIR "/tests/fixtures/drop/golden/Ext4.1.xml"));
        file.open(QIODevice::ReadOnly);
        // A document needs a single root element, so the listing is wrapped in one before parsing.
        golden.loadFromText(QStringLiteral("<page>") + QString::fromUtf8(file.readAll()) + QStringLiteral("</page>"));
        for (const platform::XmlNode& e : golden.documentElement().findChild(QStringLiteral("componet")).children()) {
            const QString type = e.findChild(QStringLiteral("type")).text();
            // Keeps the first entry of each kind that lies directly on the page; nested ones and
            // later duplicates are passed over.
            if (!byType.contains(type) && e.findChild(QStringLiteral("pareant")).text() == QLatin1String("jFormRoot"))
                byType.insert(type, e);
        }
    }
};

void add(platform::XmlNode componet, const QString& type, const QString& name, const QString& pareant)
{
    // Read from disk at the first call only, which happens while the page is filled and so outside
    // the timed loop.
    static const DropEntries drop;
    // The changes below are made on the appended copy, so the sample stays as it was for the next
    // component of its kind.
    platform::XmlNode e = componet.appendCopy(drop.byType.value(type));
    e.raw().set_name(name.toUtf8().constData()); // entries are named after their component
    e.child(QStringLiteral("name")).setText(name);
    e.child(QStringLiteral("htmlId")).setText(name);
    e.child(QStringLiteral("pareant")).setText(pareant);
    if (type == QLatin1String("TJTreeView")) {
        platform::XmlNode tree = e.child(QStringLiteral("treeview"));
        // The items that came with the sample go first, leaving exactly the 500 added here.
        tree.removeAllChildren();
        for (int i = 1; i <= 500; ++i) {
            platform::XmlNode node = tree.addChild(QStringLiteral("treenode"));
            node.addChild(QStringLiteral("id")).setText(QString::number(i));
            // Items 1 to 20 are roots and later ones get a parent between 1 and 20: item 21 goes
            // under 2, item 39 under 20, item 40 under 1. The tree is thus two levels deep, with
            // 24 children for each root.
            node.addChild(QStringLiteral("pareantId")).setText(QString::number(i <= 20 ? 0 : (i % 20) + 1));
            node.addChild(QStringLiteral("name")).setText(QStringLiteral("item %1").arg(i));
        }
    }
}

void fillPage(platform::XmlDocument& doc, int components)
{
    doc.loadFromText(QStringLiteral("<page><componet></componet></page>"));
    platform::XmlNode componet = doc.documentElement().findChild(QStringLiteral("componet"));
    add(componet, QStringLiteral("TJTreeView"), QStringLiteral("tree"), QStringLiteral("jFormRoot"));
    // The tree just added is the first component. A full chain adds 18 more: five panels, a tab
    // control and twelve leaves. For 1000, 55 chains reach 991 and the last one stops after its
    // third leaf.
    int made = 1, chain = 0;
    while (made < components) {
        // A chain of panels five deep, a tab panel in the deepest, leaves in both.
        QString parent = QStringLiteral("jFormRoot");
        for (int depth = 1; depth <= 5 && made < components; ++depth, ++made) {
            const QString name = QStringLiteral("p%1_%2").arg(chain).arg(depth);
            add(componet, QStringLiteral("TJExtPanel"), name, parent);
            // Children name the panel's inner area as their parent, so p0_2 is placed in
            // p0_1_panel.
            parent = name + QStringLiteral("_panel");
        }
        const QString tabs = QStringLiteral("t%1").arg(chain);
        // If the panels already used up the count, the leaf loop is skipped as well, so no leaf
        // refers to a tab control that was not added.
        if (made < components) {
            add(componet, QStringLiteral("TJTabControl"), tabs, parent);
            ++made;
        }
        for (int k = 0; k < 12 && made < components; ++k, ++made) {
            // Both the owner and the kind follow k, so buttons, edits and check boxes go on the
            // first sheet and labels, combo boxes and date pickers into the deepest panel, each
            // kind twice in a full chain.
            const QString owner = k % 2 ? parent : tabs + QStringLiteral("_sheet1");
            add(componet, QLatin1String(kLeaves[k % 6]), QStringLiteral("c%1_%2").arg(chain).arg(k), owner);
        }
        ++chain;
    }
}

void BM_ExtOnReady(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/proj/");
    QDir().mkpath(project + QStringLiteral("pages"));
    TFormCreateAllHtml::Options o;
    o.appPath = platform::fs::designer(QStringLiteral(TARVIK_DATA_DIR "/"));
    o.projectDir = platform::fs::designer(project);
    o.target = platform::fs::designer(project + QStringLiteral("site"));
    o.mode = QStringLiteral("all");
    TFormCreateAllHtml run(o, TFormCreateAllHtml::Callbacks{});
    // Set by hand because the script step is called directly here, without a full generation
    // before it.
    run.frame = QStringLiteral("Ext4.1");
    run.frameVersion = QStringLiteral("4.1");
    run.currentPageName = QStringLiteral("P1");
    platform::XmlDocument pageDoc;
    fillPage(pageDoc, static_cast<int>(state.range(0)));
    run.page.loadFromText(pageDoc.toText());
    platform::XmlDocument main;
    // The generator's project gets an empty page tree; the page under test is given to it
    // separately.
    main.loadFromText(QStringLiteral("<project><treeView/></project>"));
    run.project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
    qsizetype length = 0;
    // The length of the last script is kept for the counter below, which also keeps the result in
    // use.
    for (auto _ : state)
        length = TFormCreateAllHtmlExt::createOnReadyScript(run).size();
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["script_chars"] = static_cast<double>(length);
}
// Two sizes, so that growth can be seen: a cost proportional to the component count would about
// double from the first to the second.
BENCHMARK(BM_ExtOnReady)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
