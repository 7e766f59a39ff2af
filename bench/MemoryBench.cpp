// Resident memory after a student's tour of every screen (app/ScreenTour.h): the program, started
// headless on a 1920 x 1080 screen, goes through every screen and wizard, injects into the three
// preparations and writes its resident size at the end; the bare Qt program (bench/bare) on the
// same screen writes its own after its first paint.
#include "BenchTable.h"
#include "ChildProgram.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The offscreen platform's one screen, as large as a lab machine's.
bool WriteScreenConfiguration(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(R"({"screens": [{"name": "lab", "x": 0, "y": 0, "width": 1920, "height": 1080,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
        > 0;
}

void BM_ScreenTour(benchmark::State& state, const char* program)
{
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    QTemporaryDir settings; // the program keeps its settings file where TEMP points
    const QString report = settings.filePath(QStringLiteral("resident.txt"));
    const QString screens = settings.filePath(QStringLiteral("screens.json"));
    if (!WriteScreenConfiguration(screens)) {
        state.SkipWithError("the screen configuration could not be written");
        return;
    }
    const std::vector<std::string> environment { "VELLAMON_TOUR_EVERY_SCREEN=" + report.toStdString(),
        "QT_QPA_PLATFORM=offscreen:configfile=" + screens.toStdString(),
        "TEMP=" + settings.path().toStdString() };
    for (auto _ : state) {
        if (!RunToEnd(path, environment)) {
            state.SkipWithError("the program could not be started or failed");
            return;
        }
    }
    state.counters["resident_MiB"] = ReportedMiB(report);
    state.counters["peak_MiB"] = ReportedMiB(report, "VmHWM:");
}
BENCHMARK_CAPTURE(BM_ScreenTour, Vellamon, "vellamon")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenTour, BareQt, "vellamon_bare")->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kMemoryRows[] = {
    CompareInBenchTable({ "resident memory after every screen and three injections / bare Qt program (MiB)",
        "BM_ScreenTour/Vellamon/iterations:1", "BM_ScreenTour/BareQt/iterations:1", 1.5, false,
        "resident_MiB" }),
    CompareInBenchTable({ "peak resident memory on that tour / bare Qt program (MiB)",
        "BM_ScreenTour/Vellamon/iterations:1", "BM_ScreenTour/BareQt/iterations:1", 0, false, "peak_MiB" }),
};

} // namespace
