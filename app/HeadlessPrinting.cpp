#include "app/HeadlessPrinting.h"

#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/LabelledPrinter.h"
#include "app/PdfFileOutput.h"
#include "platform/DeviceContext.h"
#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemFiles.h"
#include "record/VellamonDoc.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinterInfo>

namespace {

constexpr int kPrintResolution = 300; // dots per inch, as the window's printing uses

struct UnreadableFile {
    QString file;
    QString reason;
};

// The files of a request sorted by whether they can be read; one error line for each that cannot.
struct CheckedFiles {
    QStringList readable;
    QList<UnreadableFile> unreadable;

    void Refuse(const QString& file, const QString& reason)
    {
        CHeadlessSession::Error(file, reason);
        unreadable.append({ file, reason });
    }
};

CheckedFiles CheckFiles(CHeadlessSession& session, const QStringList& files)
{
    CheckedFiles checked;
    for (const QString& file : files) {
        const QString reason = session.Load(file);
        if (reason.isEmpty())
            checked.readable.append(file);
        else
            checked.Refuse(file, reason);
    }
    return checked;
}

// Lines of text from the top of the printable area, on as many pages as they need.
void PrintLines(CLabelledPrinter& printer, const QString& title, const QStringList& lines)
{
    QPainter* painter = printer.activePainter();
    if (!painter)
        return;
    const int left = printer.width() / 20;
    const int width = printer.width() * 9 / 10;
    const int bottom = printer.height() * 19 / 20;
    int y = printer.height() / 20;
    painter->save();
    painter->resetTransform();
    painter->setClipping(false);
    painter->setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    font.setBold(true);
    painter->setFont(font);
    const auto draw = [&](const QString& text) {
        const QRect box = painter->boundingRect(QRect(left, y, width, bottom), Qt::TextWrapAnywhere, text);
        if (y + box.height() > bottom && y > printer.height() / 20) {
            printer.newPage();
            y = printer.height() / 20;
        }
        painter->drawText(QRect(left, y, width, box.height()), Qt::TextWrapAnywhere, text);
        y += box.height() + QFontMetrics(painter->font(), &printer).height() / 3;
    };
    draw(title);
    font.setPointSize(10);
    font.setBold(false);
    painter->setFont(font);
    for (const QString& line : lines)
        draw(line);
    painter->restore();
}

// The line at the foot of a batch printout's page.
QString PageLabel(const QString& file, int computerId)
{
    return QStringLiteral("%1 \u2014 Computer ID = %2").arg(EscapedArgument(file)).arg(computerId);
}

// Prints the screens of each readable file, every file and every screen from a new page. A batch
// names each page's file at its foot and ends with a page listing the files that could not be read.
// False, after an error line, when nothing could be printed.
bool PrintFiles(CHeadlessSession& session, CLabelledPrinter& printer, const PrintRequest& request,
    CheckedFiles& files, const QString& target, bool batch)
{
    CDC job(&printer);
    if (!job.Active()) {
        CHeadlessSession::Error(target, QStringLiteral("cannot print there"));
        return false;
    }
    bool first = true;
    for (const QString& file : files.readable) {
        // Read again: the record holds one file at a time. A file may also have changed since.
        const QString reason = session.Load(file);
        if (!reason.isEmpty()) {
            files.Refuse(file, reason);
            continue;
        }
        for (const int screen : request.screens) {
            if (!first) {
                job.EndPage();
                job.StartPage();
            }
            first = false;
            if (batch)
                printer.SetPageLabel(PageLabel(file, session.document().m_options.computerId));
            session.PrintScreen(printer, screen);
        }
    }
    if (first)
        return false;
    if (batch && !files.unreadable.isEmpty()) {
        job.EndPage();
        job.StartPage();
        printer.SetPageLabel(QString());
        QStringList lines;
        for (const UnreadableFile& file : files.unreadable)
            lines.append(QStringLiteral("%1: %2").arg(EscapedArgument(file.file), file.reason));
        PrintLines(printer, QStringLiteral("Files that could not be printed"), lines);
    }
    printer.LabelLastPage();
    return true;
}

// True for Ok; otherwise the error line about out.
bool Reported(const QString& out, PdfOutputResult result)
{
    switch (result) {
    case PdfOutputResult::Ok:
        return true;
    case PdfOutputResult::DiskFull:
        CHeadlessSession::Error(out, DocumentFileMessage(DocumentFileResult::DiskFull));
        return false;
    case PdfOutputResult::CannotCreate:
        CHeadlessSession::Error(out, QStringLiteral("cannot be written (no such folder, or no permission)"));
        return false;
    case PdfOutputResult::Incomplete:
        break;
    }
    CHeadlessSession::Error(out, QStringLiteral("the PDF was not produced"));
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
    return SystemFiles::SameFile(a, b);
}

int PrintOnPrinter(CHeadlessSession& session, const PrintRequest& request, const QString& printerName)
{
    // The files are checked first, so a bad file is reported as such also without a printer.
    CheckedFiles files = CheckFiles(session, request.files);
    if (files.readable.isEmpty())
        return kExitFailure;
    const QPrinterInfo info
        = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (printerName.isEmpty())
            CHeadlessSession::Error(QString(), QStringLiteral("no default printer is set up"));
        else
            CHeadlessSession::Error(printerName, QStringLiteral("no such printer"));
        return kExitFailure;
    }
    CLabelledPrinter printer(info, QPrinter::HighResolution);
    printer.setResolution(kPrintResolution);
    const bool printed = PrintFiles(session, printer, request, files, info.printerName(), false);
    return printed && files.unreadable.isEmpty() ? kExitOk : kExitFailure;
}

int PrintToPdf(CHeadlessSession& session, const PrintRequest& request, const QString& out)
{
    if (!SystemFiles::ToolkitReaches(out)) {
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
    if (const SafeWriteResult checked = SafeFileWriter::CheckPath(out); checked != SafeWriteResult::Ok) {
        CHeadlessSession::Error(out, WriteFailureReason(checked));
        return kExitFailure;
    }
    CheckedFiles files = CheckFiles(session, request.files);
    if (files.readable.isEmpty())
        return kExitFailure;
    CLabelledPrinter printer(QPrinter::HighResolution);
    printer.setResolution(kPrintResolution);
    CPdfFileOutput output(out);
    if (!Reported(out, output.Begin(printer)) || !PrintFiles(session, printer, request, files, out, true)
        || !Reported(out, output.Finish(printer)))
        return kExitFailure;
    return files.unreadable.isEmpty() ? kExitOk : kExitFailure;
}
