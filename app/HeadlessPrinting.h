#pragma once
// The printing tasks of the command line: experiment files printed on a printer or into a PDF,
// without any window.
#include <QList>
#include <QString>
#include <QStringList>

class CHeadlessSession;
enum class SafeWriteResult;

struct PrintRequest {
    QStringList files; // decoded command-line arguments, printed in this order
    QList<int> screens; // screen ids printed for each file, in this order
};

// Whether two decoded command-line arguments name the same existing file.
bool SameFile(const QString& a, const QString& b);

// Why an output file could not be written, as its error line says it ("is not a regular file; not
// replaced", "Destination disk drive is full." ...); empty for Ok.
QString WriteFailureReason(SafeWriteResult result);

// /p and /pt: prints on the named printer, or on the default one when printerName is empty.
int PrintOnPrinter(CHeadlessSession& session, const PrintRequest& request, const QString& printerName);

// --pdf: writes the printout to out, each page with a line at its foot naming its file and Computer
// ID. Files that cannot be read are left out, each with an error line, and listed on a last page;
// the status is then kExitFailure. With no readable file nothing is written. An existing file at out
// is replaced only by a complete PDF, and never when out is one of the experiment files.
int PrintToPdf(CHeadlessSession& session, const PrintRequest& request, const QString& out);
