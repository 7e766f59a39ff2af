#pragma once
// The command line. No argument starts a new experiment and a file name opens it in the window;
// "/p FILE" prints the file and ends, "/pt FILE PRINTER DRIVER PORT" prints it on PRINTER (driver and
// port are accepted and ignored here); --pdf OUT FILE... writes printouts to a PDF. These run without
// any window ("headless"). --help and --version answer and end.
//
// Adding a headless option: one row in the option table of CommandLine.cpp, whose task runs with a
// CHeadlessSession (app/HeadlessSession.h) that opens experiment files and prints without a window.
//
// File names are kept byte for byte, also when they are not valid UTF-8: such bytes travel in the
// argument text as the code points U+DC80..U+DCFF, and EncodeArgument gives the exact bytes back.
#include "platform/core/ArgumentText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CHeadlessSession;
class QFile;

// Opens the file named by an argument, with exactly its name, for reading. Returns an error text
// ("No such file or directory", "Is a directory", ...), or an empty one when file is open.
QString OpenArgumentFile(QFile& file, const QString& argument);
// The program's arguments, program name first: main's argv decoded, or where the system gives the
// command line as UTF-16 (Windows), that text.
QStringList DecodeArguments(int argc, char** argv);

// Exit statuses of a run that ends without the window.
enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// What the command line asks for.
struct CommandLineRequest {
    enum class Action {
        Window, // open the main window with `file` (empty: a new experiment)
        Headless, // run `task` without a window; its result is the exit status
        Answer, // write `output` to standard output and `error` to standard error, end with `exitStatus`
    };
    Action action = Action::Window;
    QString file;
    std::function<int(CHeadlessSession&)> task;
    QString output;
    QString error; // for Window: the lines to write to standard error before the window opens
    int exitStatus = kExitOk;
    // /p or /pt: what the desktop's "Print an Experiment" runs, where standard error may be seen by
    // no one.
    bool printSwitch = false;
    // Set by the program's start when its error lines are also shown in a message box at the end.
    bool errorsInMessageBox = false;
};

// Parses the arguments (program name first).
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// True when the arguments ask for a run without the window (checked before the application object
// exists, to choose a platform that needs no display).
bool RunsWithoutWindow(int argc, char** argv);

// True when the arguments are a /p or /pt line.
bool AsksForPrintSwitch(int argc, char** argv);

// Screen names of --screen: main, sphere, nerve, muscle, sphere-plot, nerve-plot, muscle-plot,
// nerve-report, muscle-report (ids 0 to 8); -1 for any other name.
int ScreenIdFromName(const QString& name);
