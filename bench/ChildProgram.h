#pragma once
// The programs the whole-process benchmarks start (the program and the bare Qt program beside the
// benchmark binary), run to their end, and the report they write about themselves
// (platform/ForBenchmarks.h).
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// Runs the command (the program, then its arguments) to its end with the given extra environment;
// false when it could not be started or failed.
inline bool RunToEnd(
    const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> variables = extraEnvironment;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Their messages (no window manager on the headless platform) would break up the bench output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs program, without arguments, to its end.
inline bool RunToEnd(const std::string& program, const std::vector<std::string>& extraEnvironment)
{
    return RunToEnd(std::vector<std::string> { program }, extraEnvironment);
}

// The size in MiB on the report's line of key ("VmRSS:" resident, "VmHWM:" peak); 0 when there is
// none.
inline double ReportedMiB(const QString& report, const QByteArray& key = "VmRSS:")
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == key)
            return fields[1].toDouble() / 1024.0;
    }
    return 0;
}
