#pragma once
// Everything in the program that exists only so that it can be measured (bench/), in one place.
//
// - The drawing's shortcuts give the same pixels with less work: a screen's background left out
//   under the panes that cover it, text widths remembered between paints, small fills written
//   straight into an image's pixels, a trace of more samples than pixel columns drawn as one run
//   per column. They are on; switched off, the drawing does all the work again, so that the two
//   can be measured side by side (and pixel tests can compare them).
// - With VELLAMON_QUIT_AFTER_FIRST_PAINT set in the environment a program ends its event loop right
//   after its first paint, so that the whole process from start to first picture can be timed;
//   when the variable names a file, the resident size at that moment is written into it.
// - With VELLAMON_TOUR_EVERY_SCREEN=<file> the program tours every screen after its first paint
//   (app/ScreenTour.h) and then writes its resident size into the file; a program with nothing to
//   tour writes it right after its first paint.
//
// The resident size is the VmRSS (resident now) and VmHWM (resident at its peak) lines of
// /proc/self/status. The program and the bare Qt program it is measured against both call the
// first-paint functions after their first paint. Header only, on Qt alone, so the bare program
// needs nothing of ours.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace ForBenchmarks {

namespace Detail {
inline bool g_drawingShortcuts = true;
} // namespace Detail

inline bool DrawingShortcuts()
{
    return Detail::g_drawingShortcuts;
}

inline void SetDrawingShortcuts(bool on)
{
    Detail::g_drawingShortcuts = on;
}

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

// Ends the event loop after the first paint when VELLAMON_QUIT_AFTER_FIRST_PAINT asks for it.
// Returns true when the program is about to end, so nothing more should be started.
inline bool QuitAfterFirstPaintIfAsked()
{
    static bool asked = qEnvironmentVariableIsSet("VELLAMON_QUIT_AFTER_FIRST_PAINT");
    static bool quitting = false;
    if (!asked)
        return quitting;
    asked = false;
    quitting = true;
    const QString report = qEnvironmentVariable("VELLAMON_QUIT_AFTER_FIRST_PAINT");
    if (report != QLatin1String("1"))
        WriteResidentReport(report);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return true;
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

} // namespace ForBenchmarks
