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
        bench::framedLabels<CountedFrame>(form, count);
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
        // A reload starts from an idle designer: what the last build and paint posted has
        // been delivered, as the event loop does between two commands of the user.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents();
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
    // The widgets a page of this size costs, the figure that moves with each part made on need.
    if (d.w->currentPageForm)
        state.counters["widgets"] = d.w->currentPageForm->findChildren<QWidget*>().size();
    state.counters["floor_paints"] = CountedFrame::paints / static_cast<double>(floor.size());
}
BENCHMARK(BM_OpenPage)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

// A page whose every counted kind states 65536 x 65537 (grid and list counts, selections,
// widths) and whose tab, navigation, item and menu lists hold `rows` rows. Each is refused
// past the part cap, so opening it must cost about what an ordinary page does.
namespace {

QByteArray hostileRows(const QByteArray& element, const QByteArray& row, int count)
{
    QByteArray rows;
    rows.reserve(row.size() * count + 64);
    for (int n = 0; n < count; ++n)
        rows += row;
    return "<" + element + ">" + rows + "</" + element + ">";
}

QByteArray hostileCountsPage(int rows)
{
    const QByteArray counts = "<rowCount>65536</rowCount><colCount>65537</colCount><bright>65536</bright>"
                              "<colNum>65536</colNum><colNumber>65536</colNumber><showColNumber>65536</showColNumber>"
                              "<tabsWidth>65536</tabsWidth>";
    const QByteArray tabs = hostileRows("list", "<v>t|absolute|5|6|center|stretch|false</v>", rows);
    const QByteArray items = "<list>" + hostileRows("name", "<v>i</v>", rows) + "</list>";
    const QByteArray menu = "<tree>" + hostileRows("treeview", "<n><id>1</id><name>m</name><pareantId>0</pareantId></n>", rows) +
                            hostileRows("treeLinkId", "<i></i>", rows) + "</tree>";
    static const char* const kinds[][2] = {
        {"TJTable", ""},        {"TJList", ""},          {"TJListTable", ""},   {"TJDataGrid", ""},
        {"TJTabControl", "t"},  {"TJAccordion", "t"},    {"TJNavigation", "t"}, {"TJMenuH", "m"},
        {"TJMenuPop", "m"},     {"TJTextLi", "i"},       {"TJPaging", "i"},     {"TJListBox", "i"},
        {"TJComboBox", "i"},    {"TJPathNavigation", "i"}, {"TJListSelect", ""}, {"TJButton", ""},
    };
    QByteArray names, entries;
    int n = 0;
    for (const auto& kind : kinds) {
        ++n;
        const QByteArray name = "page1_j" + QByteArray(kind[0]).mid(2) + "1";
        const QByteArray list = kind[1][0] == 't' ? tabs : kind[1][0] == 'm' ? menu : kind[1][0] == 'i' ? items : "";
        entries += "\t\t<" + name + "><name>" + name + "</name><type>" + kind[0] +
                   "</type><pareant>jFormRoot</pareant><htmlId>" + name + "</htmlId><style>默认</style><left>" +
                   QByteArray::number(n % 4 * 250) + "</left><top>" + QByteArray::number(n / 4 * 150) +
                   "</top><height>120</height><width>200</width>" + counts + list + "</" + name + ">\r\n";
        names += "\t\t<name>" + name + "</name>\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names +
           "\t</nameList>\r\n\t<componet>\r\n" + entries +
           "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n</page>\r\n";
}

// The page opened in its tab, read, built, laid out, shown and painted, per framework,
// with lists one past the cap and lists of 65537 rows (a 20 MB document).
void BM_OpenHostileCountsPage(benchmark::State& state)
{
    static const char* const frames[] = {"Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"};
    const char* frame = frames[state.range(0)];
    bench::DesignerSession d;
    d.openProject(frame, {hostileCountsPage(static_cast<int>(state.range(1)))});
    for (auto _ : state) {
        d.w->closePageTab(0, QStringLiteral("noprompt"));
        QApplication::processEvents();
        state.SetIterationTime(bench::timeMs([&] {
                                   d.w->openPageTab(1, QStringLiteral("page1.xml"), QStringLiteral("page 1"));
                                   QApplication::processEvents();
                                   if (d.w->currentPageForm)
                                       d.w->currentPageForm->repaint();
                               }) /
                               1000);
    }
    state.SetLabel(frame);
    state.counters["components"] = d.w->componentCount();
}
BENCHMARK(BM_OpenHostileCountsPage)->ArgsProduct({{0, 1, 2, 3}, {10001, 65537}})->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
