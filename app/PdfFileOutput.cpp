#include "app/PdfFileOutput.h"

#include "platform/core/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest part of the target's name kept in the temporary's name (a name has at most 255 bytes).
constexpr qsizetype kMaxNameInTemporary = 200;
// The trailer ("startxref", an offset, "%%EOF") lies within the last bytes of a PDF.
constexpr qint64 kTrailerBytes = 1024;

bool IsOutOfSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

QString FolderOf(const QByteArray& path)
{
    return QFileInfo(QFile::decodeName(path)).absolutePath();
}

} // namespace

CPdfFileOutput::CPdfFileOutput(const QString& target)
    : m_target(target)
{
    // A symbolic link at the target stays; the file it leads to is replaced.
    const QString resolved = QFileInfo(target).canonicalFilePath();
    m_path = QFile::encodeName(resolved.isEmpty() ? target : resolved);
}

CPdfFileOutput::~CPdfFileOutput()
{
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

PdfOutputResult CPdfFileOutput::Begin(QPrinter& printer)
{
    // Nothing but a regular file is replaced, and not one that may not be written.
    const QFileInfo replaced(QFile::decodeName(m_path));
    if (m_path.isEmpty() || !SafeFileWriter::MayReplace(m_target)
        || (replaced.exists() && !replaced.isWritable()))
        return PdfOutputResult::CannotCreate;
    const QString name = QFile::decodeName(QFile::encodeName(replaced.fileName()).left(kMaxNameInTemporary));
    QTemporaryFile temporary(FolderOf(m_path) + QStringLiteral("/.") + name + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return Failure() == PdfOutputResult::DiskFull ? PdfOutputResult::DiskFull
                                                      : PdfOutputResult::CannotCreate;
    temporary.setAutoRemove(false);
    m_temporary = QFile::encodeName(temporary.fileName());
    // A replaced file keeps its permissions; a new one gets what the user's umask allows.
    struct stat existing { };
    mode_t mode = 0;
    if (::stat(m_path.constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(temporary.handle(), mode);
    temporary.close();
    printer.setOutputFileName(QFile::decodeName(m_temporary));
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
    QFile written(QFile::decodeName(m_temporary));
    if (printerFailed || !written.open(QIODevice::ReadOnly) || !IsCompletePdf(written))
        return Failure();
    // Space on some file systems is only claimed when the data reach the device.
    if (::fsync(written.handle()) != 0)
        return IsOutOfSpace(errno) ? PdfOutputResult::DiskFull : Failure();
    written.close();
    if (::rename(m_temporary.constData(), m_path.constData()) != 0)
        return Failure();
    m_temporary.clear();
    const int folder
        = ::open(QFile::encodeName(FolderOf(m_path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder); // makes the rename itself durable
        ::close(folder);
    }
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
