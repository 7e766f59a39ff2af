// Whole-process start-up to the first painted window, and the memory it takes: the program against
// a bare Qt Widgets program (bench/bare), both started headless and ended right after their first
// paint (platform/FirstPaintExit.h).
#include "BenchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs program to its end with the given extra environment; false when it could not be started or
// failed. maxResidentKiB receives the largest resident size the process reached.
bool RunToEnd(
    const std::string& program, const std::vector<std::string>& extraEnvironment, long& maxResidentKiB)
{
    std::vector<std::string> variables = extraEnvironment;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = { path.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    maxResidentKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartUp(benchmark::State& state, const char* program)
{
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    QTemporaryDir settings; // the program keeps its settings file where TEMP points
    const std::vector<std::string> environment { "VELLAMON_QUIT_AFTER_FIRST_PAINT=1",
        "QT_QPA_PLATFORM=offscreen", "TEMP=" + settings.path().toStdString() };
    long resident = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!RunToEnd(path, environment, resident)) {
            state.SkipWithError("the program could not be started or failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
    state.counters["max_resident_MiB"] = static_cast<double>(resident) / 1024.0;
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
    CompareInBenchTable({ "largest resident memory to the first paint / bare Qt program",
        "BM_StartUp/Vellamon/iterations:6/manual_time", "BM_StartUp/BareQt/iterations:6/manual_time", 1.5,
        false, "max_resident_MiB" }),
};

} // namespace
