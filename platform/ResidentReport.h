#pragma once
// The memory benchmarks read what a program writes about itself: the VmRSS (resident now) and VmHWM
// (resident at its peak) lines of /proc/self/status, copied into a report file. With
// VELLAMON_TOUR_EVERY_SCREEN=<file> set the program tours every screen before it writes; the bare Qt
// program it is measured against has nothing to tour and writes right after its first paint. Header
// only, on Qt alone, so the bare program needs nothing of ours.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

// Copies the resident lines of /proc/self/status into the file at path.
inline void WriteResidentReport(const QString& path)
{
    QFile status(QStringLiteral("/proc/self/status"));
    QFile out(path);
    if (!status.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            out.write(line + '\n');
}

// The report file of the screen tour, empty when no tour is asked for.
inline QString ScreenTourReportFile()
{
    return qEnvironmentVariable("VELLAMON_TOUR_EVERY_SCREEN");
}

// For a program with nothing to tour: after its first paint writes the tour's report and ends the
// event loop. Returns true when it did (once).
inline bool EndTourAtFirstPaintIfAsked()
{
    static bool pending = !ScreenTourReportFile().isEmpty();
    if (!pending)
        return false;
    pending = false;
    WriteResidentReport(ScreenTourReportFile());
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return true;
}
