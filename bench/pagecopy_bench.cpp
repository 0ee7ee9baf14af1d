/*
 * Times copyPageInto on two page files made in a temporary folder. entry writes the XML of one
 * component, page joins entries into a whole document, and Project uses both to write the page to
 * be merged and to keep the host page in memory. Each iteration puts the host file back with the
 * clock stopped and then merges into it.
 */
#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include "platform/paths.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// Merging a shown page of 1,000 components into its host, as the generators do for
// every page holder: load both, rename, re-parent, offset, rewrite, write twice.
namespace {

// The number n picks which form each reference takes. With n = 5 the link is 12, the action names
// page5_jPanel6 and the htmlId is chosen5; with n = 6 the link is goback, the action names a
// component of page 7 and the htmlId is built from the name.
QByteArray entry(const QString& name, const QString& type, const QString& pareant, int n)
{
    QString s = QStringLiteral("\t\t<%1>\r\n").arg(name);
    // Both values go in through one arg call, which fills the places in a single pass, so a %1
    // inside a value would stay as it is.
    auto element = [&](const char* e, const QString& v) { s += QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(QLatin1String(e), v); };
    element("name", name);
    element("type", type);
    element("pareant", pareant);
    element("left", QString::number(n % 300));
    element("top", QString::number(n / 3));
    element("height", QStringLiteral("30"));
    element("width", QStringLiteral("100"));
    element("caption", QStringLiteral("按钮%1").arg(n));
    element("link", n % 2 ? QStringLiteral("12") : QStringLiteral("goback"));
    element("target", QStringLiteral("_self"));
    // n % 100 + 1 stays within 1 to 100, the numbers of the panels that Project creates on page 5.
    element("action", n % 3 ? QStringLiteral("click|page5_jPanel%1").arg(n % 100 + 1) : QStringLiteral("click|7|page7_jX1"));
    element("tabindex", QString());
    // mid(6) drops a prefix such as page5_, so page5_jButton5 becomes about_jButton5. The offset
    // fits page ids of one digit.
    element("htmlId", n % 5 ? QStringLiteral("about_%1").arg(name.mid(6)) : QStringLiteral("chosen%1").arg(n));
    // On the page to be merged this id exists: page5_jPanel1 is made with n = 1, which gives it
    // the htmlId about_jPanel1.
    s += QStringLiteral("\t\t\t<events>\r\n\t\t\t\t<event>\r\n\t\t\t\t\t<eventType>onclick</eventType>\r\n"
                        "\t\t\t\t\t<eventText>$('#about_jPanel1').show();</eventText>\r\n\t\t\t\t</event>\r\n"
                        "\t\t\t</events>\r\n");
    s += QStringLiteral("\t\t</%1>\r\n").arg(name);
    return s.toUtf8();
}

// Walks the entries twice, so the name list and the components come out in the same order and with
// the same names.
QByteArray page(const QList<std::pair<QString, QByteArray>>& entries)
{
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n\t<nameList>\r\n";
    for (const auto& e : entries)
        s += "\t\t<name>" + e.first.toUtf8() + "</name>\r\n";
    s += "\t</nameList>\r\n\t<componet>\r\n";
    for (const auto& e : entries)
        s += e.second;
    s += "\t</componet>\r\n\t<pageWidth>1280</pageWidth>\r\n</page>\r\n";
    return s;
}

// Replaces the whole content, so nothing of a longer merged document from the iteration before
// stays behind the host's bytes.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

struct Project {
    QTemporaryDir dir;
    std::unique_ptr<TFormMain> window;
    QString shown, target;
    QByteArray host;

    Project()
    {
        // Qt needs the application object before the first widget, so this comes ahead of the
        // window.
        bench::ensureApplication();
        window = std::make_unique<TFormMain>();
        FormMain = window.get();
        FormMain2 = new TFormMain2(window.get());
        QDir().mkpath(dir.path() + QStringLiteral("/pages"));
        shown = dir.path() + QStringLiteral("/pages/page5.xml");
        target = dir.path() + QStringLiteral("/work.xml");

        // 100 panels, each holding nine buttons; the host has 50 components and the holder.
        QList<std::pair<QString, QByteArray>> entries;
        // Counts panels and buttons together, 100 x (1 + 9), and so ends at 1,000.
        int n = 0;
        for (int p = 1; p <= 100; ++p) {
            const QString panel = QStringLiteral("page5_jPanel%1").arg(p);
            entries.append({panel, entry(panel, QStringLiteral("TJPanel"), QStringLiteral("jFormRoot"), ++n)});
            for (int b = 1; b <= 9; ++b) {
                // Button numbers run on across the panels: panel 1 holds 1 to 9, panel 2 starts at
                // 10 and panel 100 ends with 900. Names therefore stay unique on the page.
                const QString button = QStringLiteral("page5_jButton%1").arg((p - 1) * 9 + b);
                entries.append({button, entry(button, QStringLiteral("TJButton"), panel, ++n)});
            }
        }
        write(shown, page(entries));

        QList<std::pair<QString, QByteArray>> own;
        for (int b = 1; b <= 50; ++b) {
            const QString button = QStringLiteral("page2_jButton%1").arg(b);
            own.append({button, entry(button, QStringLiteral("TJButton"), QStringLiteral("jFormRoot"), b)});
        }
        own.append({QStringLiteral("page2_jPageComponents1"),
                    entry(QStringLiteral("page2_jPageComponents1"), QStringLiteral("TJPageComponents"),
                          QStringLiteral("jFormRoot"), 1)});
        host = page(own);
    }
};

void BM_CopyPageOf1000Components(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of iterations;
    // the static keeps one window and one set of files for all those calls.
    static Project p;
    const QString source = platform::fs::designer(p.shown);
    const QString target = platform::fs::designer(p.target);
    for (auto _ : state) {
        // The merge writes into the target, so without this step the second iteration would start
        // from a page that already holds the merged components.
        state.PauseTiming();
        write(p.target, p.host);
        state.ResumeTiming();
        FormMain2->copyPageInto(source, target, QStringLiteral("page2"), QStringLiteral("5"), QStringLiteral("about"),
                                QStringLiteral("index"), QStringLiteral("jFormRoot"), 100, 50, QString());
    }
}
BENCHMARK(BM_CopyPageOf1000Components)->Unit(benchmark::kMillisecond);

} // namespace
