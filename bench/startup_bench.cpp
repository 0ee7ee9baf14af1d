#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

// A cold process started to its first painted main window, against a bare Qt Widgets
// window started the same way: this benchmark program run again as the child, which
// reports its first paint on its output and then quits.
namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

// Reports the first paint of a window once, then leaves the event loop.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// Milliseconds from starting the child to its report of a painted window.
double startChild(const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    double ms = 0;
    ms = bench::timeMs([&] {
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--startup-child")} + arguments);
        while (child.state() != QProcess::NotRunning && !child.canReadLine())
            child.waitForReadyRead(5000);
    });
    child.waitForFinished(10000);
    return ms;
}

void BM_ColdStartToPaintedWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/Tarvik");
    copyTree(QStringLiteral(TARVIK_DATA_DIR), program);
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    std::vector<double> ours, floor;
    for (auto _ : state) {
        ours.push_back(startChild({QStringLiteral("designer"), program}));
        floor.push_back(startChild({QStringLiteral("bare")}));
    }
    bench::reportRatio(state, ours, floor);
}
BENCHMARK(BM_ColdStartToPaintedWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

int startupChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    const QString what = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == QLatin1String("designer") && argc > 3) {
        const QString appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QString::fromLocal8Bit(argv[3])));
        startup::joinInstances(appPath);
        startup::createForms(appPath);
        FormMain->installEventFilter(&watch);
        FormMain->show();
        const int rc = app.exec();
        startup::destroyForms();
        startup::leaveInstances();
        return rc;
    }
    QWidget bare;
    bare.resize(1280, 800);
    bare.installEventFilter(&watch);
    bare.show();
    return app.exec();
}

} // namespace bench
