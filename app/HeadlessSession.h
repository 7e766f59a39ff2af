#pragma once
// A run without any window: the record and the view with its nine screens exist, but nothing is shown,
// the welcome box does not appear, and every message box or dialog is answered at once with its text
// written to standard error, so the run never waits on a person. Experiment files are opened and
// screens printed through the same code as in the window.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CVellamonDoc;
class CVellamonView;
class QPrinter;

class CHeadlessSession {
public:
    CHeadlessSession();
    ~CHeadlessSession();
    CHeadlessSession(const CHeadlessSession&) = delete;
    CHeadlessSession& operator=(const CHeadlessSession&) = delete;

    // Keeps the toolkit's notes about its environment off standard error (only its critical messages
    // pass), so that they do not bury the one line a failure writes. Called before the application
    // object exists.
    static void QuietToolkitMessages();
    // One line on standard error: "vellamon: <subject>: <message>" ("vellamon: <message>" without one).
    static void Error(const QString& subject, const QString& message);

    // Copies every later error line (without the leading "vellamon: ") into lines as well, until
    // called with null.
    static void CollectErrors(QStringList* lines);

    // Reads an experiment file named by a decoded command-line argument (any bytes) into the record,
    // with its electrode positions, as the window opens one. Returns why it cannot be read (missing,
    // a directory, unreadable, empty or damaged), or an empty text. Every command of the command line
    // reads its files through here; an empty file is refused, as it holds no student's experiment.
    QString Load(const QString& file);
    // Load, with one error line when it fails.
    bool Open(const QString& file);
    // Prints one screen of the open record on the printer's current page (a report makes further
    // pages itself). Before a report is built the best trial is chosen, as the plotting screen does.
    void PrintScreen(QPrinter& printer, int screenId);

    CVellamonDoc& document() { return *m_document; }
    CVellamonView& view() { return *m_view; }

private:
    std::unique_ptr<CVellamonDoc> m_document;
    std::unique_ptr<CVellamonView> m_view;
};
