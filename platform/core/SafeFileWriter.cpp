#include "platform/core/SafeFileWriter.h"

#include "platform/core/ArgumentText.h"
#include "platform/core/SystemFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <utility>

namespace {

// Longest part of the target's name kept in the temporary file's name, so that the temporary
// name stays within the 255 bytes a file name may have.
constexpr qsizetype kMaxNameInTemporary = 200;
// Random names tried for the temporary file before giving up.
constexpr int kTemporaryNameAttempts = 100;

SafeFileWriter::DeviceCalls& CurrentCalls()
{
    static SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
    return calls;
}

// The file a chain of symbolic links at path ends in (path itself when it is no link), even when
// that file does not exist yet; path when the chain does not end.
QString LinkTarget(const QString& path)
{
    constexpr int kMaxLinks = 40;
    QFileInfo info(path);
    for (int n = 0; n < kMaxLinks && info.isSymLink(); ++n)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// One attempt at putting bytes in place through a temporary file; remembers why it failed.
class Attempt {
public:
    Attempt(const QString& path, const SafeFileWriter::DeviceCalls& calls)
        : m_calls(calls)
        , m_folder(QFileInfo(path).absolutePath())
        , m_target(path)
        , m_name(LeftBytes(QFileInfo(path).fileName(), kMaxNameInTemporary))
    {
    }
    ~Attempt()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
        if (!m_temporary.isEmpty())
            SystemFiles::Remove(m_temporary);
    }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    SafeWriteResult Run(const QByteArray& bytes)
    {
        if (!CreateTemporary())
            return Failure(0);
        const qint64 unwritten = WriteAll(bytes);
        if (unwritten > 0)
            return Failure(unwritten);
        // Space on some file systems is only claimed when the data reach the device.
        if (m_calls.fsync(m_fd) != 0)
            return Failure(1);
        const int fd = std::exchange(m_fd, -1);
        if (m_calls.close(fd) != 0)
            return Failure(1);
        if (!SystemFiles::Replace(m_temporary, m_target))
            return Failure(0);
        m_temporary.clear();
        // Makes the rename itself durable; the new contents are already on the device.
        SystemFiles::SyncFolder(m_folder);
        return SafeWriteResult::Ok;
    }

private:
    // A new file beside the target, readable and writable as the user's umask allows, or with the
    // permissions of the file it will replace.
    bool CreateTemporary()
    {
        const QString stem = m_folder + QStringLiteral("/.") + m_name + QLatin1Char('.');
        for (int attempt = 0; attempt < kTemporaryNameAttempts && m_fd < 0; ++attempt) {
            const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
            m_fd = SystemFiles::CreateNew(name);
            if (m_fd >= 0)
                m_temporary = name;
            else if (errno != EEXIST)
                break;
        }
        if (m_fd < 0) {
            m_error = errno;
            return false;
        }
        const int permissions = SystemFiles::Permissions(m_target);
        if (permissions >= 0 && !SystemFiles::SetPermissions(m_fd, permissions)) {
            m_error = errno;
            return false;
        }
        return true;
    }

    // Returns how many bytes could not be written (0 when all were).
    qint64 WriteAll(const QByteArray& bytes)
    {
        const char* data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            errno = 0;
            const ssize_t written = m_calls.write(m_fd, data, static_cast<size_t>(left));
            if (written > 0) {
                // A short write is no error by itself: the next call says why it stopped.
                data += written;
                left -= written;
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else {
                m_error = errno;
                return left;
            }
        }
        return 0;
    }

    // unwritten > 0: a write step failed with that many bytes still to go, so a device with less
    // free space than that is full even when errno does not say so (a short write sets none).
    SafeWriteResult Failure(qint64 unwritten)
    {
        if (m_error == 0)
            m_error = errno;
        if (SystemFiles::IsOutOfSpace(m_error))
            return SafeWriteResult::DiskFull;
        if (unwritten > 0) {
            const qint64 available = m_calls.bytesAvailable(m_folder);
            if (available >= 0 && available < unwritten)
                return SafeWriteResult::DiskFull;
        }
        return SafeWriteResult::Failed;
    }

    const SafeFileWriter::DeviceCalls& m_calls;
    QString m_folder;
    QString m_target;
    QString m_name; // the target's file name, shortened to fit in the temporary's
    QString m_temporary;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace

SafeFileWriter::DeviceCalls SafeFileWriter::SystemDeviceCalls()
{
    return {
        [](int fd, const void* data, size_t size) {
            return static_cast<ssize_t>(SystemFiles::Write(fd, data, static_cast<qint64>(size)));
        },
        [](int fd) { return SystemFiles::Flush(fd); },
        [](int fd) { return SystemFiles::Close(fd); },
        [](const QString& folder) {
            const QStorageInfo storage(folder);
            return storage.isValid() ? storage.bytesAvailable() : qint64 { -1 };
        },
    };
}

SafeFileWriter::DeviceCalls SafeFileWriter::ReplaceDeviceCalls(DeviceCalls calls)
{
    return std::exchange(CurrentCalls(), std::move(calls));
}

SafeWriteResult SafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, LinkAtPath links)
{
    const QFileInfo target(links == LinkAtPath::Follow ? LinkTarget(path) : path);
    if (path.isEmpty() || target.isDir() || (target.isFile() && !target.isSymLink() && !target.isWritable()))
        return SafeWriteResult::Failed;
    Attempt attempt(target.filePath(), CurrentCalls());
    return attempt.Run(bytes);
}
