#pragma once
// The instructor's tools, two rows of the command line's option table, run without a window: a
// marking table over many student files (--marks OUT.csv FILE.vlm...) and a one-page PDF answer key
// of one file (--key OUT.pdf FILE.vlm). Each failure is one line on standard error; a damaged or
// missing file never stops the others. File names are decoded command-line arguments (any bytes).
#include <QString>
#include <QStringList>

#include <functional>

class CHeadlessSession;

// Where the error lines ("vellamon: FILE: reason") go: standard error unless replaced (tests).
using ToolErrorSink = std::function<void(const QString& line)>;

// Writes the marking table of files to out (CSV): one row per file, a row saying why for a file
// that could not be read. kExitOk when every file was read and the table written, else kExitFailure.
// The files are read by the session, as every command reads them.
int RunMarks(CHeadlessSession& session, const QStringList& files, const QString& out,
    const ToolErrorSink& errors = {});
// Writes the one-page answer key of file to out (PDF): kExitOk or kExitFailure.
int RunAnswerKey(
    CHeadlessSession& session, const QString& file, const QString& out, const ToolErrorSink& errors = {});
