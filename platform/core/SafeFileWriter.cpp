#include "platform/core/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest part of the target's name kept in the temporary file's name, so that the temporary
// name stays within the 255 bytes a file name may have.
constexpr qsizetype kMaxNameInTemporary = 200;

SafeFileWriter::DeviceCalls& CurrentCalls()
{
    static SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
    return calls;
}

bool IsOutOfSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Permissions of the new file: those of the file it replaces, else what a newly created file gets.
mode_t PermissionsFor(const QByteArray& target)
{
    struct stat existing { };
    if (::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// One attempt at putting bytes in place through a temporary file; remembers why it failed.
class Attempt {
public:
    Attempt(const QString& path, const SafeFileWriter::DeviceCalls& calls)
        : m_calls(calls)
        , m_folder(QFileInfo(path).absolutePath())
        , m_target(QFile::encodeName(path))
    {
    }
    ~Attempt()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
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
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return Failure(0);
        m_temporary.clear();
        SyncFolder();
        return SafeWriteResult::Ok;
    }

private:
    bool CreateTemporary()
    {
        const QFileInfo target(QFile::decodeName(m_target));
        m_temporary = QFile::encodeName(m_folder) + "/."
            + QFile::encodeName(target.fileName()).left(kMaxNameInTemporary) + ".XXXXXX";
        const mode_t permissions = PermissionsFor(m_target);
        m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            m_temporary.clear();
            return false;
        }
        if (::fchmod(m_fd, permissions) != 0) {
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

    void SyncFolder() const
    {
        // Makes the rename itself durable; the new contents are already on the device.
        const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    // unwritten > 0: a write step failed with that many bytes still to go, so a device with less
    // free space than that is full even when errno does not say so (a short write sets none).
    SafeWriteResult Failure(qint64 unwritten)
    {
        if (m_error == 0)
            m_error = errno;
        if (IsOutOfSpace(m_error))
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
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace

SafeFileWriter::DeviceCalls SafeFileWriter::SystemDeviceCalls()
{
    return {
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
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

SafeWriteResult SafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir() || (target.isFile() && !target.isSymLink() && !target.isWritable()))
        return SafeWriteResult::Failed;
    Attempt attempt(path, CurrentCalls());
    return attempt.Run(bytes);
}
