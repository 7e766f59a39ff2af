#include "app/PdfFileOutput.h"

#include "platform/core/ArgumentText.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

namespace {

// Longest part of the target's name kept in the temporary's name (a name has at most 255 bytes).
constexpr qsizetype kMaxNameInTemporary = 200;
// The trailer ("startxref", an offset, "%%EOF") lies within the last bytes of a PDF.
constexpr qint64 kTrailerBytes = 1024;

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

CPdfFileOutput::CPdfFileOutput(const QString& target)
    : m_target(target)
{
    // A symbolic link at the target stays; the file it leads to is replaced.
    const QString resolved = QFileInfo(target).canonicalFilePath();
    m_path = resolved.isEmpty() ? target : resolved;
}

CPdfFileOutput::~CPdfFileOutput()
{
    if (!m_temporary.isEmpty())
        SystemFiles::Remove(m_temporary);
}

PdfOutputResult CPdfFileOutput::Begin(QPrinter& printer)
{
    // Nothing but a regular file is replaced, and not one that may not be written.
    const QFileInfo replaced(m_path);
    if (m_path.isEmpty() || !SafeFileWriter::MayReplace(m_target)
        || (replaced.exists() && !replaced.isWritable()))
        return PdfOutputResult::CannotCreate;
    const QString name = LeftBytes(replaced.fileName(), kMaxNameInTemporary);
    QTemporaryFile temporary(FolderOf(m_path) + QStringLiteral("/.") + name + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return Failure() == PdfOutputResult::DiskFull ? PdfOutputResult::DiskFull
                                                      : PdfOutputResult::CannotCreate;
    temporary.setAutoRemove(false);
    m_temporary = temporary.fileName();
    // A replaced file keeps its permissions; a new one gets what a new file gets.
    const int existing = SystemFiles::Permissions(m_path);
    const int mode = existing >= 0 ? existing : SystemFiles::NewFilePermissions();
    if (mode >= 0)
        SystemFiles::SetPermissions(temporary.handle(), mode);
    temporary.close();
    printer.setOutputFileName(m_temporary);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return PdfOutputResult::Ok;
}

PdfOutputResult CPdfFileOutput::Finish(QPrinter& printer)
{
    const bool printerFailed = printer.printerState() == QPrinter::Error;
    printer.setOutputFileName(m_target);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (m_temporary.isEmpty())
        return PdfOutputResult::CannotCreate;
    // Opened for writing too: some systems flush only a file open for writing.
    QFile written(m_temporary);
    if (printerFailed || !written.open(QIODevice::ReadWrite) || !IsCompletePdf(written))
        return Failure();
    // Space on some file systems is only claimed when the data reach the device.
    if (SystemFiles::Flush(written.handle()) != 0)
        return SystemFiles::IsOutOfSpace(errno) ? PdfOutputResult::DiskFull : Failure();
    written.close();
    if (!SystemFiles::Replace(m_temporary, m_path))
        return Failure();
    m_temporary.clear();
    SystemFiles::SyncFolder(FolderOf(m_path)); // makes the rename itself durable
    return PdfOutputResult::Ok;
}

PdfOutputResult CPdfFileOutput::Failure() const
{
    const QStorageInfo storage(FolderOf(m_path));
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
