// Entry point of the benchmark programs: a fixed English locale; the
// window benchmarks also have an application of windows (offscreen unless
// told otherwise).
#include <benchmark/benchmark.h>

#include <QLocale>

#ifdef TALLIVOR_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
#ifdef TALLIVOR_BENCH_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
