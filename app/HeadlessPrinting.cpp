#include "app/HeadlessPrinting.h"

#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "platform/DeviceContext.h"
#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr int kPrintResolution = 300; // dots per inch, as the window's printing uses

// Opens every file once, so that a bad one fails before anything is printed; then prints the screens
// of each file, every file and every screen from a new page. False after one error line.
bool PrintFiles(
    CHeadlessSession& session, QPrinter& printer, const PrintRequest& request, const QString& target)
{
    for (const QString& file : request.files) {
        if (!session.Open(file))
            return false;
    }
    CDC job(&printer);
    if (!job.Active()) {
        CHeadlessSession::Error(target, QStringLiteral("cannot print there"));
        return false;
    }
    bool first = true;
    for (const QString& file : request.files) {
        if (!session.Open(file))
            return false;
        for (const int screen : request.screens) {
            if (!first) {
                job.EndPage();
                job.StartPage();
            }
            first = false;
            session.PrintScreen(printer, screen);
        }
    }
    return true;
}

// Replaces out with bytes through a temporary file, so a failure leaves what was there.
bool WriteSafely(const QString& out, const QByteArray& bytes)
{
    const SafeWriteResult result = SafeFileWriter::WriteFile(out, bytes);
    if (result == SafeWriteResult::Ok)
        return true;
    CHeadlessSession::Error(out, WriteFailureReason(result));
    return false;
}

} // namespace

QString WriteFailureReason(SafeWriteResult result)
{
    switch (result) {
    case SafeWriteResult::Ok:
        return {};
    case SafeWriteResult::DiskFull:
        return DocumentFileMessage(DocumentFileResult::DiskFull);
    case SafeWriteResult::NotRegularFile:
        return QStringLiteral("is not a regular file; not replaced");
    case SafeWriteResult::NameTooLong:
        return QStringLiteral("the file name is too long");
    case SafeWriteResult::Failed:
        break;
    }
    return QStringLiteral("cannot be written (no such folder, or no permission)");
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa { };
    struct stat sb { };
    return ::stat(EncodeArgument(a).constData(), &sa) == 0 && ::stat(EncodeArgument(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int PrintOnPrinter(CHeadlessSession& session, const PrintRequest& request, const QString& printerName)
{
    const QPrinterInfo info
        = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        // The files are checked first, so a bad file is reported as such also without a printer.
        for (const QString& file : request.files) {
            if (!session.Open(file))
                return kExitFailure;
        }
        if (printerName.isEmpty())
            CHeadlessSession::Error(QString(), QStringLiteral("no default printer is set up"));
        else
            CHeadlessSession::Error(printerName, QStringLiteral("no such printer"));
        return kExitFailure;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setResolution(kPrintResolution);
    return PrintFiles(session, printer, request, info.printerName()) ? kExitOk : kExitFailure;
}

int PrintToPdf(CHeadlessSession& session, const PrintRequest& request, const QString& out)
{
    if (EncodeArgument(out) != QFile::encodeName(out)) {
        CHeadlessSession::Error(out, QStringLiteral("a PDF file name must be valid UTF-8"));
        return kExitFailure;
    }
    for (const QString& file : request.files) {
        if (SameFile(file, out)) {
            CHeadlessSession::Error(out, QStringLiteral("is one of the experiment files; not replaced"));
            return kExitFailure;
        }
    }
    // Checked before anything is printed: a pipe, device or folder at out stays as it is.
    if (!SafeFileWriter::MayReplace(out)) {
        CHeadlessSession::Error(out, WriteFailureReason(SafeWriteResult::NotRegularFile));
        return kExitFailure;
    }
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        CHeadlessSession::Error(
            QString(), QStringLiteral("no temporary directory: ") + temporary.errorString());
        return kExitFailure;
    }
    const QString produced = temporary.filePath(QStringLiteral("printout.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(kPrintResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(produced);
        if (!PrintFiles(session, printer, request, out))
            return kExitFailure;
    }
    QFile pdf(produced);
    if (!pdf.open(QIODevice::ReadOnly)) {
        CHeadlessSession::Error(out, QStringLiteral("the PDF was not produced"));
        return kExitFailure;
    }
    return WriteSafely(out, pdf.readAll()) ? kExitOk : kExitFailure;
}
