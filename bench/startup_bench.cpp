#include "bench_support.h"
#include "first_paint.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/application.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A cold process started to its first painted main window, against a bare Qt Widgets
// window started the same way: the designer is this benchmark program run again as the
// child (started as main() starts the designer), the floor a program of Qt Widgets alone
// (tarvikbench_bare); each reports its first paint on its output and then quits. A bare
// window shown by this program is measured too, for what the program's own libraries cost.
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

// Milliseconds from starting a program to its report of a painted window.
double startChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    double ms = 0;
    ms = bench::timeMs([&] {
        child.start(program, arguments);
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
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/tarvikbench_bare");
    const QString child = QStringLiteral("--startup-child");
    std::vector<double> ours, floor, sameProgram;
    for (auto _ : state) {
        // The child ends at its first paint, without the close that counts it out; a start
        // after that takes the path after a crash and rewrites the count. Put back what a
        // closed designer leaves.
        platform::TIniFile(program + QStringLiteral("/Config.ini"))
            .WriteString(QStringLiteral("System"), QStringLiteral("Instance"), QStringLiteral("0"));
        ours.push_back(startChild(self, {child, QStringLiteral("designer"), program}));
        floor.push_back(startChild(bare, {}));
        sameProgram.push_back(startChild(self, {child, QStringLiteral("bare")}));
    }
    bench::reportRatio(state, ours, floor);
    std::sort(sameProgram.begin(), sameProgram.end());
    state.counters["bare_same_program_ms"] = sameProgram[sameProgram.size() / 2];
}
BENCHMARK(BM_ColdStartToPaintedWindow)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

int startupChild(int argc, char** argv)
{
    const QString what = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == QLatin1String("designer") && argc > 3) {
        // As main() starts the designer.
        startup::Preload preload;
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        platform::Application app(argc, argv);
        const QString appPath = platform::fs::withTrailingSeparator(platform::fs::designer(QString::fromLocal8Bit(argv[3])));
        preload.applicationReady(startup::toolPictureReader(appPath));
        platform::Application::loadQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
        bench::FirstPaint watch;
        startup::joinInstances(appPath);
        startup::createFormsAroundFirstFrame(appPath);
        FormMain->installEventFilter(&watch);
        FormMain->show();
        const int rc = app.exec();
        startup::destroyForms();
        startup::leaveInstances();
        preload.wait();
        return rc;
    }
    return runBareWindow(argc, argv);
}

} // namespace bench
