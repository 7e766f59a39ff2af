#pragma once
// Start-up measurement: with VELLAMON_QUIT_AFTER_FIRST_PAINT set in the environment a program ends
// its event loop right after its first paint, so the whole process from start to first picture can
// be timed. The program and the bare Qt program it is measured against both call this after their
// first paint. Header only, on Qt alone, so the bare program needs nothing of ours.
#include <QCoreApplication>
#include <QTimer>

inline void QuitAfterFirstPaintIfAsked()
{
    static bool asked = qEnvironmentVariableIsSet("VELLAMON_QUIT_AFTER_FIRST_PAINT");
    if (!asked)
        return;
    asked = false;
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
