// Whole-process start-up to the first painted window, and the resident memory then: the program against
// a bare Qt Widgets program (bench/bare), both started headless and ended right after their first
// paint (platform/FirstPaintExit.h).
#include "BenchTable.h"

#include "ChildProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_StartUp(benchmark::State& state, const char* program)
{
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    QTemporaryDir settings; // the program keeps its settings file where TEMP points
    const QString report = settings.filePath(QStringLiteral("resident.txt"));
    const std::vector<std::string> environment { "VELLAMON_QUIT_AFTER_FIRST_PAINT=" + report.toStdString(),
        "QT_QPA_PLATFORM=offscreen", "TEMP=" + settings.path().toStdString() };
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!RunToEnd(path, environment)) {
            state.SkipWithError("the program could not be started or failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
    state.counters["resident_MiB"] = ReportedMiB(report);
}
BENCHMARK_CAPTURE(BM_StartUp, Vellamon, "vellamon")
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, BareQt, "vellamon_bare")
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

const bool kStartUpRows[] = {
    CompareInBenchTable({ "start-up to the first painted main menu / bare Qt program (wall time)",
        "BM_StartUp/Vellamon/iterations:6/manual_time", "BM_StartUp/BareQt/iterations:6/manual_time", 1.3,
        true }),
    CompareInBenchTable({ "resident memory at the first paint / bare Qt program (MiB)",
        "BM_StartUp/Vellamon/iterations:6/manual_time", "BM_StartUp/BareQt/iterations:6/manual_time", 1.5,
        false, "resident_MiB" }),
};

} // namespace
