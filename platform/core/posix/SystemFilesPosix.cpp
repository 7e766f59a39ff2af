// Linux: names are bytes (EncodeArgument), files are descriptors of the POSIX calls.
#include "platform/core/SystemFiles.h"

#include "platform/core/ArgumentText.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

namespace SystemFiles {

Kind KindOf(const QString& path)
{
    struct stat info { };
    if (::stat(EncodeArgument(path).constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa { };
    struct stat sb { };
    return ::stat(EncodeArgument(a).constData(), &sa) == 0 && ::stat(EncodeArgument(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ToolkitReaches(const QString& name)
{
    return EncodeArgument(name) == QFile::encodeName(name);
}

QString OpenRegularFile(QFile& file, const QString& name)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer that may never come.
    const int fd = ::open(EncodeArgument(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SystemError(errno);
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool directory = S_ISDIR(info.st_mode);
        ::close(fd);
        return directory ? SystemError(EISDIR) : QStringLiteral("Not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

int CreateNew(const QString& path)
{
    return ::open(EncodeArgument(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

qint64 Write(int file, const void* data, qint64 size)
{
    return ::write(file, data, static_cast<size_t>(size));
}

int Flush(int file)
{
    return ::fsync(file);
}

int Close(int file)
{
    return ::close(file);
}

bool Replace(const QString& from, const QString& to)
{
    return ::rename(EncodeArgument(from).constData(), EncodeArgument(to).constData()) == 0;
}

void Remove(const QString& path)
{
    ::unlink(EncodeArgument(path).constData());
}

int Permissions(const QString& path)
{
    struct stat existing { };
    if (::lstat(EncodeArgument(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return static_cast<int>(existing.st_mode & 07777);
    return -1;
}

int NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(0666 & ~mask);
}

bool SetPermissions(int file, int permissions)
{
    return ::fchmod(file, static_cast<mode_t>(permissions)) == 0;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(EncodeArgument(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsOutOfSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

} // namespace SystemFiles
