/*
 * Examines the surroundings before the program relies on them. CurrentDisplayEnvironment gathers
 * the display settings into a plain struct, and DisplayProblem and ErrorsNeedMessageBox decide
 * from that struct, so they can be given made-up environments. The font and directory checks print
 * a line and also return it, and an empty string means nothing is wrong.
 */
#include "app/StartupChecks.h"

#include "platform/GdiObjects.h"
#include "platform/SystemDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

namespace {

void PrintLine(const QString& line)
{
    std::fprintf(stderr, "vellamon: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// The platform env chooses: "xcb", "wayland;xcb": Qt tries each in turn; the first one named decides.
QString ChosenPlatform(const DisplayEnvironment& env)
{
    const QString chosen = !env.platformArgument.isEmpty() ? env.platformArgument : env.qpaPlatform;
    // The command-line option beats the variable. From "wayland:opt;xcb" the first cut leaves
    // "wayland:opt" and the second "wayland".
    return chosen.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
}

bool IsWayland(const QString& platform)
{
    return platform == QLatin1String("wayland") || platform == QLatin1String("wayland-egl");
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv)
{
    DisplayEnvironment env;
    // Stopping one short of the end guarantees that argv[i + 1] is a real argument, so a trailing
    // "-platform" without a value is ignored. If the option is repeated, the last one counts.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            env.platformArgument = QString::fromLocal8Bit(argv[i + 1]);
    }
    env.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    env.display = SystemDisplayName();
    env.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    return env;
}

QString DisplayProblem(const DisplayEnvironment& env)
{
    const QString chosen = !env.platformArgument.isEmpty() ? env.platformArgument : env.qpaPlatform;
    const QString platform = ChosenPlatform(env);
    if (IsWayland(platform)) {
        // The two strings are equal only when the choice names nothing but the platform.
        // "wayland;xcb" differs from "wayland" and is let through, because Qt may still go on to
        // xcb.
        if (env.waylandDisplay.isEmpty() && chosen == platform)
            return QStringLiteral("cannot start: no Wayland display (WAYLAND_DISPLAY is not set)");
        return {};
    }
    // No choice at all is treated like xcb and goes on to the DISPLAY tests.
    if (!platform.isEmpty() && platform != QLatin1String("xcb"))
        return {}; // offscreen, vnc, linuxfb ...: no desktop display needed
    if (env.display.isEmpty())
        return QStringLiteral(
            "cannot start: no display (DISPLAY is not set); start it from a desktop session");
    if (!DisplayAnswers(env.display))
        return QStringLiteral("cannot start: cannot open the display \"%1\"").arg(env.display);
    return {};
}

bool ErrorsNeedMessageBox(const DisplayEnvironment& env, bool stderrIsTerminal)
{
    if (stderrIsTerminal)
        return false;
    const QString platform = ChosenPlatform(env);
    // With no platform chosen, either kind of desktop display is enough.
    if (platform.isEmpty())
        return !env.display.isEmpty() || !env.waylandDisplay.isEmpty();
    if (platform == QLatin1String("xcb"))
        return !env.display.isEmpty();
    return IsWayland(platform) && !env.waylandDisplay.isEmpty();
}

bool HeadlessErrorsNeedMessageBox(int argc, char** argv)
{
    const DisplayEnvironment env = CurrentDisplayEnvironment(argc, argv);
    // The cheaper test comes first, so the display is contacted only when a box is wanted at all.
    return ErrorsNeedMessageBox(env, ::isatty(STDERR_FILENO) != 0) && DisplayProblem(env).isEmpty();
}

bool CheckDisplay(int argc, char** argv)
{
    const QString problem = DisplayProblem(CurrentDisplayEnvironment(argc, argv));
    if (problem.isEmpty())
        return true;
    PrintLine(problem);
    return false;
}

QString WarnAboutMissingFonts(const QString& family)
{
    if (CFont::IsFaceInstalled(family))
        return {};
    const QString warning
        = QStringLiteral("the font \"%1\" is not installed (Debian package fonts-liberation2): "
                         "texts may not fit their boxes")
              .arg(family);
    PrintLine(warning);
    return warning;
}

QString WarnIfNotWritable(const QString& directory)
{
    if (directory.isEmpty())
        return {}; // the settings are not kept in a file
    // mkpath also succeeds when the directory already exists, so this alone does not prove that it
    // can be written.
    bool writable = QDir().mkpath(directory);
    if (writable) {
        // Creating a real file settles the question; the probe deletes it again at the end of this
        // block.
        QTemporaryFile probe(directory + QStringLiteral("/.vellamon-XXXXXX"));
        writable = probe.open();
    }
    if (writable)
        return {};
    const QString warning = QStringLiteral("the settings directory %1 cannot be written: the options and the "
                                           "recent-file list will not be kept")
                                .arg(QDir::toNativeSeparators(directory));
    PrintLine(warning);
    return warning;
}
