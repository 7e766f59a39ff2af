#pragma once
// Checks made at start-up for faults outside the program's own dialogs: no display to open the
// window on, the text font missing, a settings directory that cannot be written. Each gives one
// line on standard error; only the missing display stops the program.
#include <QString>

struct DisplayEnvironment {
    QString platformArgument; // value of a "-platform" command-line option, if any
    QString qpaPlatform; // QT_QPA_PLATFORM
    QString display; // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
};

// The environment of this process and the "-platform" option of argv.
DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv);
// Why no window can be shown in env (empty when one can): a desktop platform with no display
// named, or an X display that does not answer.
QString DisplayProblem(const DisplayEnvironment& env);
// Whether a run without the window also shows its error lines in a message box: only where a
// desktop display is named and chosen (not the offscreen platform) and standard error is not a
// terminal, as when the desktop's print action starts the program.
bool ErrorsNeedMessageBox(const DisplayEnvironment& env, bool stderrIsTerminal);
// ErrorsNeedMessageBox for this process, with a display that answers.
bool HeadlessErrorsNeedMessageBox(int argc, char** argv);

// Checked before the application object is made: false (after one line on standard error) when
// the program cannot open its window.
bool CheckDisplay(int argc, char** argv);

// Needs the application object: warns on standard error when the text font the screens are laid
// out for (Liberation Sans, standing in for Arial) is not installed. Returns the warning.
QString WarnAboutMissingFonts(const QString& family = QStringLiteral("Liberation Sans"));
// Warns on standard error when directory cannot be created or written; returns the warning.
QString WarnIfNotWritable(const QString& directory);
