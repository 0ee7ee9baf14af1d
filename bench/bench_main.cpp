/*
 * Runs the registered benchmarks in one process, unless the first argument selects a child role,
 * which must be handled before an application object or the benchmark library is set up. Repeated
 * ensureApplication calls return at the first check.
 */
#include "bench_support.h"
#include "platform/application.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace bench {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The designer's allocator settings (its application object sets them).
    platform::Application::keepFreedMemory();
    // Static because QApplication keeps references to argc and argv and needs both for as long as
    // it lives.
    static int argc = 1;
    static char name[] = "tarvikbench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace bench

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--startup-child") == 0)
        return bench::startupChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--memory-child") == 0)
        return bench::memoryChild(argc, argv);
    bench::ensureApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
