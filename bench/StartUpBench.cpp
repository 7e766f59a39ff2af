// Whole-process start-up to the first painted window, and the resident memory then: the program against
// a bare Qt Widgets program (bench/bare), both started headless and ended right after their first
// paint (platform/ForBenchmarks.h); in wall time and, under valgrind, in instructions.
#include "BenchTable.h"

#include "ChildProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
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

// The same start-up counted in instructions under valgrind's callgrind, which are the same from
// run to run; skipped when valgrind is not installed.
void BM_StartUpInstructions(benchmark::State& state, const char* program)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    QTemporaryDir settings;
    const std::string log = settings.filePath(QStringLiteral("callgrind.log")).toStdString();
    const std::vector<std::string> environment { "VELLAMON_QUIT_AFTER_FIRST_PAINT=1",
        "QT_QPA_PLATFORM=offscreen", "TEMP=" + settings.path().toStdString() };
    // The first start writes the parameters file; the counted one reads it, as every later start does.
    if (!RunToEnd(path, environment)) {
        state.SkipWithError("the program could not be started or failed");
        return;
    }
    double instructions = 0;
    for (auto _ : state) {
        if (!RunToEnd({ valgrind.toStdString(), "--tool=callgrind", "--callgrind-out-file=/dev/null",
                          "--log-file=" + log, path },
                environment)) {
            state.SkipWithError("the program failed under valgrind");
            return;
        }
        QFile file(QString::fromStdString(log));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            const qsizetype at = text.indexOf("Collected :");
            if (at >= 0)
                instructions = text.mid(at + 11).trimmed().split('\n').value(0).trimmed().toDouble();
        }
    }
    if (instructions <= 0)
        state.SkipWithError("valgrind reported no instruction count");
    state.counters["instructions_M"] = instructions / 1e6;
}
BENCHMARK_CAPTURE(BM_StartUpInstructions, Vellamon, "vellamon")->Iterations(1)->Repetitions(1);
BENCHMARK_CAPTURE(BM_StartUpInstructions, BareQt, "vellamon_bare")->Iterations(1)->Repetitions(1);

const bool kStartUpRows[] = {
    CompareInBenchTable({ "start-up to the first painted main menu / bare Qt program (wall time)",
        "BM_StartUp/Vellamon/iterations:6/manual_time", "BM_StartUp/BareQt/iterations:6/manual_time", 1.3,
        true }),
    CompareInBenchTable({ "resident memory at the first paint / bare Qt program (MiB)",
        "BM_StartUp/Vellamon/iterations:6/manual_time", "BM_StartUp/BareQt/iterations:6/manual_time", 1.5,
        false, "resident_MiB" }),
    CompareInBenchTable({ "start-up to the first painted main menu / bare Qt program (million instructions)",
        "BM_StartUpInstructions/Vellamon/iterations:1/repeats:1",
        "BM_StartUpInstructions/BareQt/iterations:1/repeats:1", 1.3, false, "instructions_M" }),
};

} // namespace
