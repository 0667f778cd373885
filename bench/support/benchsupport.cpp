/*
 * Shared helpers for the benchmark programs: settings read from the environment with fallbacks,
 * elapsed seconds on the steady clock, a median, and two entry points that take the benchmark
 * options, run an optional preparation, then run the chosen benchmarks.
 */
#include "benchsupport.h"

#include <QApplication>

namespace orva::bench {

QString env(const char* name, const char* fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

QString sourceDir() {
    return env("ORVA_SOURCE_DIR", ORVA_BENCH_SOURCE_DIR);
}

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return 0;
    // Examples: sorted {1,2,3} gives 2, and sorted {1,2,3,4} gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runBenchmarks(int& argc, char** argv, const std::function<bool()>& prepare) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A failed preparation ends with status 0, not 1, so a run with nothing to measure is not
    // reported as an error.
    if (prepare && !prepare())
        return 0;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runGuiBenchmarks(int& argc, char** argv, const std::function<bool()>& prepare) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, prepare);
}

} // namespace orva::bench
