#include "bench_support.h"
#include "mainwindow/main.h"
#include "mainwindow/main_startup.h"
#include "platform/paths.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// From the program's start to a shown main window, on a program folder with the
// shipped data. Must stay well under a second.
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

void BM_StartToShownWindow(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/Tarvik");
    copyTree(QStringLiteral(TARVIK_DATA_DIR), program);
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    const QString appPath = platform::fs::designer(program) + QLatin1Char('\\');
    for (auto _ : state) {
        startup::joinInstances(appPath);
        startup::createForms(appPath);
        FormMain->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        FormMain->close();
        startup::destroyForms();
        startup::leaveInstances();
        state.ResumeTiming();
    }
    qputenv("XDG_CONFIG_HOME", savedXdg);
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond);

} // namespace
