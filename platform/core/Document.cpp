#include "platform/core/Document.h"

#include "platform/core/Archive.h"
#include "platform/core/SafeFileWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

// What a failed write of device means for the student: a full disk or some other failure.
DocumentFileResult WriteFailure(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file && file->error() == QFileDevice::ResourceError ? DocumentFileResult::DiskFull
                                                               : DocumentFileResult::CannotSave;
}

} // namespace

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_fileStamp = {};
    m_title = kDefaultTitle;
    SetModifiedFlag(false);
    return true;
}

void CDocument::SetPathName(const QString& path)
{
    m_pathName = path;
    m_fileStamp = FileStamp::Of(path);
    m_title = path.isEmpty() ? kDefaultTitle : QFileInfo(path).fileName();
}

void CDocument::UpdateAllViews()
{
    if (onUpdateAllViews)
        onUpdateAllViews();
}

QString DocumentFileMessage(DocumentFileResult result)
{
    switch (result) {
    case DocumentFileResult::Ok:
        return {};
    case DocumentFileResult::CannotOpen:
        return QStringLiteral("Failed to open document.");
    case DocumentFileResult::FormatError:
        return QStringLiteral("Unexpected file format.");
    case DocumentFileResult::CannotSave:
        return QStringLiteral("Failed to save document.");
    case DocumentFileResult::DiskFull:
        return QStringLiteral("Destination disk drive is full.");
    case DocumentFileResult::NotRegularFile:
        return QStringLiteral(
            "This is not a regular file (it is a folder, a device or a pipe), so it was not "
            "replaced.");
    case DocumentFileResult::NameTooLong:
        return QStringLiteral("The file name is too long; choose a shorter one.");
    }
    return {};
}

DocumentFileResult SaveResultOf(SafeWriteResult written)
{
    switch (written) {
    case SafeWriteResult::Ok:
        return DocumentFileResult::Ok;
    case SafeWriteResult::DiskFull:
        return DocumentFileResult::DiskFull;
    case SafeWriteResult::NotRegularFile:
        return DocumentFileResult::NotRegularFile;
    case SafeWriteResult::NameTooLong:
        return DocumentFileResult::NameTooLong;
    case SafeWriteResult::Failed:
        break;
    }
    return DocumentFileResult::CannotSave;
}

DocumentFileResult CDocument::LoadDocument(QIODevice& device)
{
    if (device.isSequential()) {
        DeleteContents();
        CArchive ar(&device, CArchive::Mode::Load);
        return LoadFrom(ar);
    }
    // The file's size is asked once and the file read in one step, then parsed from memory: asking
    // it for its size before every field costs a system call each (on a network folder, perhaps a
    // trip to the server).
    const qint64 size = device.size();
    const qint64 remaining = std::max<qint64>(0, size - device.pos());
    DeleteContents();
    if (size == 0) {
        SetModifiedFlag(false);
        return DocumentFileResult::Ok;
    }
    if (remaining > kMaxDocumentFileSize) {
        OnNewDocument();
        return DocumentFileResult::FormatError;
    }
    QByteArray bytes(remaining, Qt::Uninitialized);
    bytes.truncate(std::max<qint64>(0, device.read(bytes.data(), remaining)));
    CArchive ar { QByteArrayView(bytes) };
    return LoadFrom(ar);
}

DocumentFileResult CDocument::LoadDocument(QByteArrayView bytes)
{
    DeleteContents();
    if (bytes.isEmpty()) {
        SetModifiedFlag(false);
        return DocumentFileResult::Ok;
    }
    CArchive ar(bytes);
    return LoadFrom(ar);
}

DocumentFileResult CDocument::LoadFrom(CArchive& ar)
{
    try {
        Serialize(ar);
        SetModifiedFlag(OnLoaded());
        return DocumentFileResult::Ok;
    } catch (const std::exception&) {
        // Whatever was read so far is thrown away.
        OnNewDocument();
        return DocumentFileResult::FormatError;
    }
}

DocumentFileResult CDocument::StoreDocument(QIODevice& device)
{
    try {
        CArchive ar(&device, CArchive::Mode::Store);
        Serialize(ar);
        ar.Flush();
        return DocumentFileResult::Ok;
    } catch (const std::exception&) {
        return WriteFailure(device);
    }
}

DocumentFileResult CDocument::OpenDocumentFile(const QString& path)
{
    // Only regular files: a directory, a pipe or a device must not empty the record or block.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return DocumentFileResult::CannotOpen;
    const DocumentFileResult result = LoadDocument(file);
    if (result == DocumentFileResult::Ok)
        SetPathName(path);
    return result;
}

DocumentFileResult CDocument::SaveDocumentFile(const QString& path)
{
    // The whole stream is made in memory first (a few hundred kilobytes at most), so the file is
    // written in one checked step.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const DocumentFileResult stored = StoreDocument(buffer);
    if (stored != DocumentFileResult::Ok)
        return stored;
    const DocumentFileResult result = SaveResultOf(SafeFileWriter::WriteFile(path, buffer.data()));
    if (result == DocumentFileResult::Ok)
        TakeFileName(path);
    return result;
}

bool CDocument::FileChangedOnDisk() const
{
    if (m_pathName.isEmpty())
        return false;
    const FileStamp now = FileStamp::Of(m_pathName);
    return now.exists && now != m_fileStamp;
}

void CDocument::TakeFileName(const QString& path)
{
    SetPathName(path);
    SetModifiedFlag(false);
}
