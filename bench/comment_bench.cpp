/*
 * Measures opening the comments dialog on a large page, from construction through filling and
 * showing to destruction. The page's XML is generated once, together with its component count, and
 * loaded into a designer session that is kept for the whole process. Each iteration then builds a
 * new dialog over that same window, so loading the page stays outside the measurement.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include "settings/UnitComment.h"
#include <QTreeWidget>
#include <benchmark/benchmark.h>

// The comments dialog on a page of 1,000 components: 50 panels with 10 children each,
// 20 tab controls with 10 children on their sheets, 20 pictures with 5 hot spots each
// and the rest on the page, a comment on every tenth.
namespace {

QByteArray commentPageXml(int* count)
{
    QByteArray names, entries, comments;
    int n = 0;
    // Numbers the component, writes its name, entry and perhaps a comment, and returns the name so
    // that the caller can use it as the parent of later ones.
    const auto add = [&](const QByteArray& type, const QByteArray& pareant, const QByteArray& extra = {}) {
        const QByteArray name = "page1_c" + QByteArray::number(++n);
        names += "\t\t<name>" + name + "</name>\r\n";
        entries += "\t\t<" + name + "><name>" + name + "</name><type>" + type + "</type><pareant>" + pareant +
                   "</pareant><htmlId>c" + QByteArray::number(n) + "</htmlId><left>" + QByteArray::number(n % 40 * 25) +
                   "</left><top>" + QByteArray::number(n / 40 * 30) + "</top><height>22</height><width>24</width>" + extra +
                   "</" + name + ">\r\n";
        if (n % 10 == 0)
            comments += "\t\t<comment><commentName>" + name + "</commentName><commentText>批注" + QByteArray::number(n) +
                        "</commentText></comment>\r\n";
        return name;
    };
    for (int p = 0; p < 50; ++p) {
        const QByteArray panel = add("TJPanel", "jFormRoot");
        for (int k = 0; k < 10; ++k)
            add("TJButton", panel);
    }
    for (int t = 0; t < 20; ++t) {
        const QByteArray tabs = add("TJTabControl", "jFormRoot");
        // k % 3 + 1 spreads ten labels over sheets 1 to 3: four on the first, three on each of the
        // others.
        for (int k = 0; k < 10; ++k)
            add("TJLabel", tabs + "_sheet" + QByteArray::number(k % 3 + 1));
    }
    for (int i = 0; i < 20; ++i) {
        const QByteArray picture = add("TJImages", "jFormRoot");
        // A hot spot has the page as its parent and refers to its picture by ParentImageName, so
        // the picture must be added first to have a name.
        for (int k = 0; k < 5; ++k)
            add("TJHotRectangle", "jFormRoot", "<ParentImageName>" + picture + "</ParentImageName>");
    }
    // Panels give 550 components, tab controls 220 and pictures 120, 890 in all, so 110 buttons
    // fill the page up.
    while (n < 1000)
        add("TJButton", "jFormRoot");
    *count = n;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names + "\t</nameList>\r\n\t<componet>\r\n" +
           entries + "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n" +
           "\t<terminal>PC</terminal>\r\n\t<comments>\r\n" + comments + "\t</comments>\r\n\t<bodyEvents></bodyEvents>\r\n</page>\r\n";
}

struct CommentDesigner : bench::DesignerSession {
    int components = 0;
    CommentDesigner() { openProject("Jquery", {commentPageXml(&components)}); }
};

CommentDesigner& commentDesigner()
{
    // Built at the first call and then shared, as the library may call the benchmark function
    // several times while settling on an iteration count.
    static CommentDesigner d;
    return d;
}

void BM_CommentDialogFilledTree1000(benchmark::State& state)
{
    CommentDesigner& d = commentDesigner();
    // FormMain is global and another session may have replaced it since this one was built.
    FormMain = d.w;
    int nodes = 0;
    for (auto _ : state) {
        TFormComment dialog(d.w);
        dialog.show();
        nodes = dialog.TreeView->topLevelItemCount();
        dialog.hide();
    }
    state.counters["components"] = d.components;
    state.counters["top-level nodes"] = nodes;
}
BENCHMARK(BM_CommentDialogFilledTree1000)->Unit(benchmark::kMillisecond);

} // namespace
