#pragma once
// Start-up measurement: with VELLAMON_QUIT_AFTER_FIRST_PAINT set in the environment a program ends
// its event loop right after its first paint, so the whole process from start to first picture can
// be timed; when the variable names a file, the resident size at that moment is written into it.
// The program and the bare Qt program it is measured against both call this after their first
// paint. Header only, on Qt alone, so the bare program needs nothing of ours.
#include <QCoreApplication>
#include <QFile>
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
    if (report != QLatin1String("1")) {
        QFile status(QStringLiteral("/proc/self/status"));
        QFile out(report);
        if (status.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    out.write(line + '\n');
        }
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return true;
}
