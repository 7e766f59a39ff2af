#pragma once
// Start-up measurement: with VELLAMON_QUIT_AFTER_FIRST_PAINT set in the environment a program ends
// its event loop right after its first paint, so the whole process from start to first picture can
// be timed; when the variable names a file, the resident size at that moment is written into it.
// The program and the bare Qt program it is measured against both call this after their first
// paint. Header only, on Qt alone, so the bare program needs nothing of ours.
#include "platform/ResidentReport.h"

#include <QCoreApplication>
#include <QTimer>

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
