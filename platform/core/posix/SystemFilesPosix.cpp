// Linux: names are bytes (EncodeArgument), files are descriptors of the POSIX calls.
#include "platform/core/SystemFiles.h"

#include "platform/core/ArgumentText.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives the file open at fd the owner and group of the one it replaces, as far as the user may.
void KeepOwnership(int fd, const struct stat& old)
{
    struct stat now { };
    if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid))
        return;
    // Root can give both. For anyone else the first call fails when the owner differs, so the
    // second passes -1 as the owner, which leaves it alone and changes just the group.
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
        return;
    // Neither may be given: the file is the user's, with the group they write with.
}

} // namespace

namespace SystemFiles {

Kind KindOf(const QString& path, Links links)
{
    const QByteArray name = EncodeArgument(path);
    struct stat info { };
    const int found
        = links == Links::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    // errno stays as stat or lstat set it, and SafeFileWriter reads it to tell a name that is too
    // long from an absent file.
    if (found != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

FileStamp StampOf(const QString& path)
{
    struct stat info { };
    if (path.isEmpty() || ::stat(EncodeArgument(path).constData(), &info) != 0)
        return {};
    // Seconds and nanoseconds are joined into one count: 2 s and 5 ns give 2000000005. Widening to
    // 64 bits comes before the multiplication, so it is not done in a narrower type.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return { true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec };
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa { };
    struct stat sb { };
    // Both calls must succeed, so two missing names never count as the same file.
    return ::stat(EncodeArgument(a).constData(), &sa) == 0 && ::stat(EncodeArgument(b).constData(), &sb) == 0
        && SameInode(sa, sb);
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
        // When fstat itself fails, info is still all zeros, so this is false and the general text
        // is returned.
        const bool directory = S_ISDIR(info.st_mode);
        ::close(fd);
        return directory ? SystemError(EISDIR) : QStringLiteral("Not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle hands fd over to file, which closes it from then on; when open fails it is
    // still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

int CreateNew(const QString& path)
{
    // O_EXCL refuses a name that is already taken, even by a dangling link, with EEXIST; the
    // temporary's Make answers that by trying another random name.
    return ::open(EncodeArgument(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool LockAsWriter(int file, const QString& path)
{
    int locked = 0;
    // This waits, since RemoveUnlockedFiles may hold the lock for a moment on a file just created;
    // a signal that interrupts the wait restarts it.
    do
        locked = ::flock(file, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return true;
    struct stat held { };
    struct stat named { };
    // If the file was removed during the wait, lstat fails or finds another inode. False then
    // makes the caller drop this descriptor and try a new name.
    return ::fstat(file, &held) == 0 && ::lstat(EncodeArgument(path).constData(), &named) == 0
        && SameInode(held, named);
}

int Duplicate(int file)
{
    // An flock lock belongs to the open file, not to one descriptor, so it lasts until the final
    // copy is closed. Close-on-exec keeps a program started meanwhile from holding it longer.
    return ::fcntl(file, F_DUPFD_CLOEXEC, 0);
}

int RemoveUnlockedFiles(const QString& folder, const std::function<bool(const QString& name)>& chosen)
{
    DIR* dir = ::opendir(EncodeArgument(folder).constData());
    if (!dir)
        return 0;
    // This descriptor belongs to dir and goes with closedir. Names opened and removed relative to
    // it stay in this folder even if its path is renamed meanwhile.
    const int at = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!chosen(DecodeArgument(QByteArray(entry->d_name))))
            continue;
        // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a pipe from stalling the scan
        // before fstat can rule it out.
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The name must still be the file found unlocked when it goes.
        struct stat held { };
        struct stat named { };
        // The order matters: the lock is tried without waiting, so a file still being written is
        // skipped, and the name is compared and removed while the lock is held. A writer waiting
        // in LockAsWriter then finds its name gone. This open has its own lock, so writes of this
        // same program are respected too.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(held, named)
            && ::unlinkat(at, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

qint64 Write(int file, const void* data, qint64 size)
{
    // May write fewer bytes than asked; the caller advances by the count returned and calls again.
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
    // rename works only within one file system, which is why the temporary lies beside its target.
    return ::rename(EncodeArgument(from).constData(), EncodeArgument(to).constData()) == 0;
}

void Remove(const QString& path)
{
    ::unlink(EncodeArgument(path).constData());
}

int Permissions(const QString& path)
{
    struct stat existing { };
    // The mask drops the file type bits: a mode of 0100644 gives 0644.
    if (::lstat(EncodeArgument(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return static_cast<int>(existing.st_mode & 07777);
    return -1;
}

int NewFilePermissions()
{
    // The mask can only be read by setting another, so the old one is put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(0666 & ~mask);
}

bool SetPermissions(int file, int permissions)
{
    return ::fchmod(file, static_cast<mode_t>(permissions)) == 0;
}

bool TakeOwnerAndPermissions(int file, const QString& replaced)
{
    struct stat existing { };
    // With no regular file to copy from, the new file keeps the mode CreateNew gave it, and that
    // counts as success.
    if (::lstat(EncodeArgument(replaced).constData(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return true;
    KeepOwnership(file, existing);
    // After the owner: a change of owner clears the set-user and set-group bits.
    return ::fchmod(file, existing.st_mode & 07777) == 0;
}

void SyncFolder(const QString& folder)
{
    // Failures here go unreported, as the rename has already taken place by the time Commit calls
    // this.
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
