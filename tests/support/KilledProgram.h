#pragma once
// A program killed part-way through its work: one of the tests' own child programs (beside the
// test program: test_killed_writer, test_killed_printout) does the work and, at the point where it
// is to die, calls StopUntilKilled, which says so on its standard output and waits there until it
// is killed (SIGKILL; TerminateProcess on Windows). Nothing of the child's own clean-up runs, as
// with a program the system or a user kills.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

// In a child program: says that it has stopped and waits until it is killed.
[[noreturn]] inline void StopUntilKilled()
{
    std::fputs("s\n", stdout);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

class KilledProgram {
public:
    KilledProgram(const QString& program, const QStringList& arguments)
    {
        m_process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
        m_stopped = m_process.waitForReadyRead(60000) && m_process.read(1) == "s";
    }
    ~KilledProgram() { Kill(); }
    KilledProgram(const KilledProgram&) = delete;
    KilledProgram& operator=(const KilledProgram&) = delete;

    // True once the child waits at its stop.
    bool stopped() const { return m_stopped; }
    void Kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_stopped = false;
};
