#include "app/PdfFileOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStorageInfo>

#include <algorithm>

namespace {

// The trailer ("startxref", an offset, "%%EOF") lies within the last bytes of a PDF.
constexpr qint64 kTrailerBytes = 1024;

// Whether the file open at fd holds a whole PDF; the descriptor stays open.
bool HoldsCompletePdf(int fd)
{
    QFile file;
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && IsCompletePdf(file);
}

} // namespace

CPdfFileOutput::CPdfFileOutput(const QString& target)
    : m_target(target)
    , m_temporary(target)
{
}

CPdfFileOutput::~CPdfFileOutput() = default;

PdfOutputResult CPdfFileOutput::Begin(QPrinter& printer)
{
    const SafeWriteResult created = m_temporary.Create();
    if (created == SafeWriteResult::DiskFull
        || (created == SafeWriteResult::Failed && Failure() == PdfOutputResult::DiskFull))
        return PdfOutputResult::DiskFull;
    if (created != SafeWriteResult::Ok)
        return PdfOutputResult::CannotCreate;
    // The printer opens the file by this name; the temporary's lock is on descriptors of its own.
    printer.setOutputFileName(m_temporary.GetPath());
    printer.setOutputFormat(QPrinter::PdfFormat);
    return PdfOutputResult::Ok;
}

PdfOutputResult CPdfFileOutput::Finish(QPrinter& printer)
{
    // The painter has ended, so the printer has written its last page and closed its file.
    const bool printerFailed = printer.printerState() == QPrinter::Error;
    printer.setOutputFileName(m_target);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (m_temporary.GetDescriptor() < 0)
        return PdfOutputResult::CannotCreate;
    if (printerFailed || !HoldsCompletePdf(m_temporary.GetDescriptor())) {
        m_temporary.Abandon();
        return Failure();
    }
    const SafeWriteResult committed = m_temporary.Commit();
    if (committed == SafeWriteResult::Ok)
        return PdfOutputResult::Ok;
    return committed == SafeWriteResult::DiskFull ? PdfOutputResult::DiskFull : Failure();
}

PdfOutputResult CPdfFileOutput::Failure() const
{
    const QStorageInfo storage(QFileInfo(m_temporary.GetTarget()).absolutePath());
    return storage.isValid() && storage.bytesAvailable() < kNearlyFull ? PdfOutputResult::DiskFull
                                                                       : PdfOutputResult::Incomplete;
}

bool IsCompletePdf(QIODevice& device)
{
    const qint64 size = device.size();
    if (size <= 0 || !device.seek(0) || device.read(5) != "%PDF-")
        return false;
    const qint64 tailStart = std::max<qint64>(0, size - kTrailerBytes);
    if (!device.seek(tailStart))
        return false;
    const QByteArray tail = device.read(size - tailStart).trimmed();
    const qsizetype trailer = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || trailer < 0)
        return false;
    const qsizetype number = trailer + qsizetype(sizeof "startxref") - 1;
    bool valid = false;
    const qint64 offset = tail.mid(number, tail.size() - 5 - number).trimmed().toLongLong(&valid);
    return valid && offset > 0 && offset < size && device.seek(offset) && device.read(4) == "xref";
}
