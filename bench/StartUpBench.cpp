// Whole-process start-up to the first painted window, and the resident memory then: the program against
// a bare Qt Widgets program (bench/bare), both started headless and ended right after their first
// paint (platform/FirstPaintExit.h).
#include "BenchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs program to its end with the given extra environment; false when it could not be started or
// failed.
bool RunToEnd(const std::string& program, const std::vector<std::string>& extraEnvironment)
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
    // Their messages (no window manager on the headless platform) would break up the bench output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The resident size in MiB the program wrote at its first paint; 0 when there is none.
double ReportedResidentMiB(const QString& report)
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields[1].toDouble() / 1024.0 : 0.0;
}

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
    state.counters["resident_MiB"] = ReportedResidentMiB(report);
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
