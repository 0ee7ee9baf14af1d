#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

// Opening a page of 1,000 components (mixed kinds, a third of them inside panels)
// against Qt creating and showing 1,000 plain framed child widgets on a page form.
namespace {

constexpr int kComponents = 1000;

QByteArray entry(const QByteArray& name, const QByteArray& type, const QByteArray& parent, int n, const QByteArray& more)
{
    return "\t\t<" + name + "><name>" + name + "</name><type>" + type + "</type><pareant>" + parent + "</pareant><left>"
           + QByteArray::number(n % 30 * 30) + "</left><top>" + QByteArray::number(n / 30 * 30)
           + "</top><height>24</height><width>28</width>" + more + "</" + name + ">\r\n";
}

QByteArray pageXml()
{
    static const QByteArray kinds[][2] = {
        {"TJButton", "<text>b</text>"},
        {"TJLabel", "<text>label</text>"},
        {"TJEdit", "<text>e</text>"},
        {"TJCheckBox", "<text>c</text><selected>0</selected>"},
        {"TJImages", ""},
        {"TJTextLi", "<bright>0</bright><colNumber>1</colNumber>"},
    };
    QByteArray names, entries;
    int n = 0;
    QByteArray panel = "jFormRoot";
    while (n < kComponents) {
        ++n;
        QByteArray name;
        if (n % 30 == 1) {
            name = "page1_jPanel" + QByteArray::number(n);
            entries += entry(name, "TJPanel", "jFormRoot", n, "<panelBorder>solid</panelBorder>");
            panel = name;
        } else {
            const auto& kind = kinds[n % 6];
            name = "page1_j" + QByteArray(kind[0]).mid(2) + QByteArray::number(n);
            entries += entry(name, kind[0], n % 3 == 0 ? panel : QByteArray("jFormRoot"), n, kind[1]);
        }
        names += "\t\t<name>" + name + "</name>\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n" + names
           + "\t</nameList>\r\n\t<componet>\r\n" + entries
           + "\t</componet>\r\n\t<pageWidth>1024</pageWidth>\r\n\t<pageHeight>768</pageHeight>\r\n</page>\r\n";
}

struct Designer : bench::DesignerSession {

    Designer()
    {
        openProject("Jquery", {pageXml()});
    }
};

Designer& designer()
{
    static Designer d;
    return d;
}

// The page form rebuilt from its document, as undo and refresh do.
void BM_OpenPageOf1000Components(benchmark::State& state)
{
    Designer& d = designer();
    FormMain = d.w;
    for (auto _ : state) {
        d.w->reloadPageForm();
        QApplication::processEvents();
    }
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_OpenPageOf1000Components)->Unit(benchmark::kMillisecond);

// The yardstick: 1,000 framed child widgets created and shown on a fresh page form.
void BM_Qt1000FramedWidgets(benchmark::State& state)
{
    Designer& d = designer();
    FormMain = d.w;
    for (auto _ : state) {
        auto* form = new QWidget(d.w->PanelPage);
        form->resize(d.w->canvasSize, d.w->canvasSize);
        for (int n = 1; n <= kComponents; ++n) {
            auto* frame = new QFrame(form);
            frame->setFrameShape(QFrame::Box);
            frame->setGeometry(n % 30 * 30, n / 30 * 30, 28, 24);
        }
        form->show();
        QApplication::processEvents();
        delete form;
    }
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_Qt1000FramedWidgets)->Unit(benchmark::kMillisecond);

} // namespace
