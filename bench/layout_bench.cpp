#include "bench_support.h"
#include "components/UnitContainers.h"
#include "components/UnitTexts.h"
#include "layout/mainLayout.h"
#include "layout/mainLayoutBootstrap.h"
#include "layout/mainLayoutMui.h"
#include "mainwindow/main.h"
#include "mainwindow/pagedoc_elements.h"
#include "platform/paths.h"
#include "platform/xml.h"
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

// A re-layout of a 1,000-component page beside moving the same 1,000 widgets by one
// pixel: the layout should cost no more than about twice the plain move.
namespace {

constexpr int kContainers = 50;
constexpr int kPerContainer = 19; // 50 containers + 950 children = 1,000 components

struct LayoutPage {
    std::unique_ptr<QWidget> host;
    std::unique_ptr<platform::XmlDocument> doc;
    platform::TForm* page = nullptr;
    QList<platform::TControl*> controls;

    template <class C, class K>
    void build(const QString& frame, const QString& tag)
    {
        bench::ensureApplication();
        if (!FormMain)
            FormMain = new TFormMain();
        if (!FormLayout)
            FormLayout = new TFormLayout(FormMain);
        if (!FormMainLayoutBootstrap)
            FormMainLayoutBootstrap = new TFormMainLayoutBootstrap(FormMain);
        if (!FormMainLayoutMui)
            FormMainLayoutMui = new TFormMainLayoutMui(FormMain);
        FormMain->appPath = platform::fs::designer(QStringLiteral(TARVIK_DATA_DIR "/"));
        FormMain->loadComponentStyles();
        doc = std::make_unique<platform::XmlDocument>();
        doc->loadFromText(QStringLiteral("<page><nameList></nameList><componet></componet>"
                                         "<pageWidth>1280</pageWidth><pageHeight>800</pageHeight></page>"));
        host = std::make_unique<QWidget>();
        page = new platform::TForm(FormMain, host.get());
        page->setBounds(0, 0, 1300, 2000);
        for (int i = 1; i <= kContainers; ++i) {
            const QString box = QStringLiteral("%1_box%2").arg(tag).arg(i);
            auto* c = new C(FormMain, page);
            c->setName(box);
            c->setBounds(0, i * 40, 1200, 400);
            controls << c;
            platform::XmlNode e = pagedoc::appendEntry(doc->documentElement(), box,
                                                       c->className(), QStringLiteral("jFormRoot"), {});
            set(e, c, QStringLiteral("jFormRoot"));
            e.child(QStringLiteral("layout")).setText(QStringLiteral("vbox"));
            e.child(QStringLiteral("pack")).setText(QStringLiteral("start"));
            e.child(QStringLiteral("alignHbox")).setText(QStringLiteral("left"));
            for (int k = 1; k <= kPerContainer; ++k) {
                const QString name = box + QStringLiteral("_item%1").arg(k);
                auto* x = new K(FormMain, c);
                x->setName(name);
                x->setBounds(k * 3, k * 3, 60, 22);
                controls << x;
                platform::XmlNode ke = pagedoc::appendEntry(doc->documentElement(), name, x->className(), box, {});
                set(ke, x, box);
            }
        }
        activate(frame);
        FormLayout->relayoutPage(); // settle once
    }
    static void set(platform::XmlNode e, const platform::TControl* c, const QString& pareant)
    {
        e.child(QStringLiteral("type")).setText(c->className());
        e.child(QStringLiteral("pareant")).setText(pareant);
        e.child(QStringLiteral("left")).setText(QString::number(c->Left()));
        e.child(QStringLiteral("top")).setText(QString::number(c->Top()));
        e.child(QStringLiteral("width")).setText(QString::number(c->Width()));
        e.child(QStringLiteral("height")).setText(QString::number(c->Height()));
    }
    void activate(const QString& frame)
    {
        FormMain->projectFrame = frame;
        FormMain->XMLDocumentPage = doc.get();
        FormMain->currentPageForm = page;
        FormMain->selectedNames.clear();
    }
};

LayoutPage& bootstrapPage()
{
    static LayoutPage p;
    static bool built = false;
    if (!built) {
        p.build<TJPanel, TJMutiText>(QStringLiteral("Bootstrap"), QStringLiteral("b"));
        built = true;
    }
    return p;
}

LayoutPage& extPage()
{
    static LayoutPage p;
    static bool built = false;
    if (!built) {
        p.build<TJViewport, TJButton>(QStringLiteral("Ext4.1"), QStringLiteral("e"));
        built = true;
    }
    return p;
}

void BM_MoveThousandWidgetsOnePixel(benchmark::State& state)
{
    LayoutPage& p = bootstrapPage();
    int d = 1;
    for (auto _ : state) {
        for (platform::TControl* c : p.controls)
            c->setBounds(c->Left() + d, c->Top(), c->Width(), c->Height());
        d = -d;
    }
}
BENCHMARK(BM_MoveThousandWidgetsOnePixel)->Unit(benchmark::kMillisecond);

void BM_RelayoutBootstrapThousand(benchmark::State& state)
{
    LayoutPage& p = bootstrapPage();
    p.activate(QStringLiteral("Bootstrap"));
    for (auto _ : state)
        FormLayout->relayoutPage();
}
BENCHMARK(BM_RelayoutBootstrapThousand)->Unit(benchmark::kMillisecond);

void BM_RelayoutExtThousand(benchmark::State& state)
{
    LayoutPage& p = extPage();
    p.activate(QStringLiteral("Ext4.1"));
    for (auto _ : state)
        FormLayout->relayoutPage();
}
BENCHMARK(BM_RelayoutExtThousand)->Unit(benchmark::kMillisecond);

} // namespace
