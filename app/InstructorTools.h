#pragma once
// The instructor's tools, run from the command line without a window: a marking table over many
// student files (--marks OUT.csv FILE.vlm...) and a one-page PDF answer key of one file
// (--key OUT.pdf FILE.vlm). Each failure is one line on standard error; a damaged or missing file
// never stops the others.
#include <QString>
#include <QStringList>

#include <functional>

// Exit statuses of the tools.
inline constexpr int kToolOk = 0; // every file read, the output written
inline constexpr int kToolFileFailed = 1; // at least one file could not be read
inline constexpr int kToolNoOutput = 2; // the output could not be written, or the command was wrong

// Where the error lines go (standard error unless replaced, as in tests).
using ToolErrorSink = std::function<void(const QString& line)>;

// Writes the marking table of files to out (CSV): one row per file, a row saying why for a file
// that could not be read.
int RunMarks(const QStringList& files, const QString& out, const ToolErrorSink& errors = {});
// Writes the one-page answer key of file to out (PDF).
int RunAnswerKey(const QString& file, const QString& out, const ToolErrorSink& errors = {});

// Whether the command line (program name first) asks for an instructor tool or for --help, which
// run without the main window.
bool IsInstructorCommand(const QStringList& arguments);
// Carries out such a command line; needs a QGuiApplication (the answer key draws text).
int RunInstructorCommand(const QStringList& arguments, const ToolErrorSink& errors = {});
// Keeps Qt's warnings off standard error, so it carries only the tools' own error lines.
void QuietenToolMessages();
// The --help text: how to start the program and the instructor tools.
QString CommandLineHelp();
