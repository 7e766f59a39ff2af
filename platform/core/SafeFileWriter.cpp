#include "platform/core/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool IsOutOfSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// The permissions of the file that path replaces, or -1 when it is not a regular file.
int ExistingPermissions(const QByteArray& path)
{
    struct stat existing { };
    if (::lstat(path.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return static_cast<int>(existing.st_mode & 07777);
    return -1;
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
        , m_target(QFile::encodeName(path))
        , m_name(QFile::encodeName(QFileInfo(path).fileName()).left(kMaxNameInTemporary))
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
    // A new file beside the target, readable and writable as the user's umask allows, or with the
    // permissions of the file it will replace.
    bool CreateTemporary()
    {
        const QByteArray stem = QFile::encodeName(m_folder) + "/." + m_name + '.';
        for (int attempt = 0; attempt < kTemporaryNameAttempts && m_fd < 0; ++attempt) {
            const QByteArray name = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0)
                m_temporary = name;
            else if (errno != EEXIST)
                break;
        }
        if (m_fd < 0) {
            m_error = errno;
            return false;
        }
        const int permissions = ExistingPermissions(m_target);
        if (permissions >= 0 && ::fchmod(m_fd, static_cast<mode_t>(permissions)) != 0) {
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
    QByteArray m_name; // the target's file name, shortened to fit in the temporary's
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

SafeWriteResult SafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, LinkAtPath links)
{
    const QFileInfo target(links == LinkAtPath::Follow ? LinkTarget(path) : path);
    if (path.isEmpty() || target.isDir() || (target.isFile() && !target.isSymLink() && !target.isWritable()))
        return SafeWriteResult::Failed;
    Attempt attempt(target.filePath(), CurrentCalls());
    return attempt.Run(bytes);
}
