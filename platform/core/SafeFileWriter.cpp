#include "platform/core/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest part of the target's name kept in the temporary file's name, so that the temporary
// name stays within the 255 bytes a file name may have.
constexpr qsizetype kMaxNameInTemporary = 200;
// Random names tried for the temporary file before giving up.
constexpr int kTemporaryNameAttempts = 100;
// A temporary is named ".<target's name>.vellamon-<random digits>": hidden beside the target, and
// never the name of a file that something else keeps beside it.
constexpr char kTemporaryMark[] = ".vellamon-";
// Most base-36 digits of the random part (a 64-bit number).
constexpr qsizetype kMaxRandomDigits = 13;

SafeFileWriter::DeviceCalls& CurrentCalls()
{
    static SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
    return calls;
}

bool IsOutOfSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What is at a path about to be written.
enum class PathState { Replaceable, NotRegularFile, NameTooLong };

PathState Examine(const QString& path, LinkAtPath links)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    const int found
        = links == LinkAtPath::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    if (found != 0)
        // Nothing there, or nothing that can be looked at: the write itself says what is wrong.
        return errno == ENAMETOOLONG ? PathState::NameTooLong : PathState::Replaceable;
    // The program's own file in a shared folder takes its name back from whatever was put there;
    // a file someone named is written only where a regular file is (or nothing).
    const bool replaceable = links == LinkAtPath::Replace ? !S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    return replaceable ? PathState::Replaceable : PathState::NotRegularFile;
}

// The regular file that path replaces, if there is one.
std::optional<struct stat> ExistingFile(const QByteArray& path)
{
    struct stat existing { };
    if (::lstat(path.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing;
    return std::nullopt;
}

// Gives the file open at fd the owner and group of the one it replaces, as far as the user may:
// root gives both; anyone else can give only a group they belong to, and the file is theirs anyway
// (they could write the folder, so the old file could have been replaced by one of theirs).
void KeepOwnership(int fd, const struct stat& old)
{
    struct stat now { };
    if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid))
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
        return;
    // Neither may be given: the file is the user's, with the group they write with.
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

// The beginning of path's file name that the names of its temporaries keep: at most
// kMaxNameInTemporary bytes, cut where a letter begins, so that a temporary's name is text as well
// (a printer is given it as text).
QByteArray NameInTemporary(const QString& path)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    qsizetype size = std::min(name.size(), kMaxNameInTemporary);
    while (size > 0 && size < name.size() && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size; // a continuation byte of UTF-8
    return name.left(size);
}

// Where the temporaries of a write to path lie, and how their names begin.
struct TemporaryPlace {
    explicit TemporaryPlace(const QString& path)
        : folder(QFileInfo(path).absolutePath())
        , prefix('.' + NameInTemporary(path) + kTemporaryMark)
    {
    }
    bool Holds(const QByteArray& name) const
    {
        if (!name.startsWith(prefix))
            return false;
        const QByteArray digits = name.mid(prefix.size());
        if (digits.isEmpty() || digits.size() > kMaxRandomDigits)
            return false;
        for (const char c : digits) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
                return false;
        }
        return true;
    }

    QString folder;
    QByteArray prefix;
};

// Takes the lock a write holds on its temporary while it lasts, and makes sure the name still
// leads to the file open at fd (a cleaning write may have removed it between its creation and the
// lock). True also where the file system has no locks: there no temporary is ever taken for stale.
bool LockAsWriter(int fd, const QByteArray& name)
{
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return true;
    struct stat held { };
    struct stat named { };
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && SameFile(held, named);
}

// Makes the rename of a file in folder durable; the new contents are already on the device.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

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

bool SafeFileWriter::MayReplace(const QString& path, LinkAtPath links)
{
    return Examine(path, links) != PathState::NotRegularFile;
}

SafeWriteResult SafeFileWriter::CheckPath(const QString& path, LinkAtPath links)
{
    switch (Examine(path, links)) {
    case PathState::NotRegularFile:
        return SafeWriteResult::NotRegularFile;
    case PathState::NameTooLong:
        return SafeWriteResult::NameTooLong;
    case PathState::Replaceable:
        break;
    }
    return SafeWriteResult::Ok;
}

int SafeFileWriter::RemoveStaleTemporaries(const QString& path)
{
    const TemporaryPlace place(path);
    DIR* folder = ::opendir(QFile::encodeName(place.folder).constData());
    if (!folder)
        return 0;
    const int at = ::dirfd(folder);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!place.Holds(QByteArray(entry->d_name)))
            continue;
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Its writer's lock ends with its program; the name must still be that file when it goes.
        struct stat held { };
        struct stat named { };
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)
            && ::unlinkat(at, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(folder);
    return removed;
}

SafeWriteResult SafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, LinkAtPath links)
{
    Temporary temporary(path, links);
    SafeWriteResult result = temporary.Create();
    if (result == SafeWriteResult::Ok)
        result = temporary.Write(bytes);
    return result == SafeWriteResult::Ok ? temporary.Commit() : result;
}

SafeFileWriter::Temporary::Temporary(const QString& path, LinkAtPath links)
    : m_path(path)
    , m_links(links)
    , m_target(links == LinkAtPath::Follow ? LinkTarget(path) : path)
{
}

SafeFileWriter::Temporary::~Temporary()
{
    Abandon();
}

SafeWriteResult SafeFileWriter::Temporary::Create()
{
    if (m_path.isEmpty())
        return SafeWriteResult::Failed;
    if (const SafeWriteResult checked = CheckPath(m_path, m_links); checked != SafeWriteResult::Ok)
        return checked;
    const QFileInfo target(m_target);
    if (target.isFile() && !target.isSymLink() && !target.isWritable())
        return SafeWriteResult::Failed;
    RemoveStaleTemporaries(m_target);
    return Make() ? SafeWriteResult::Ok : Failure(0);
}

// A new file beside the target, readable and writable as the user's umask allows, or with the
// owner, group and permissions of the file it will replace; locked as this write's own.
bool SafeFileWriter::Temporary::Make()
{
    const TemporaryPlace place(m_target);
    const QByteArray stem = QFile::encodeName(place.folder) + '/' + place.prefix;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && m_fd < 0; ++attempt) {
        const QByteArray name = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        if (LockAsWriter(fd, name)) {
            m_fd = fd;
            m_temporary = name;
        } else {
            ::close(fd);
        }
    }
    if (m_fd < 0) {
        m_error = errno;
        return false;
    }
    // The lock stays with this copy until the temporary is renamed or removed: closing m_fd,
    // which is checked, must not let it go.
    m_lock = ::dup(m_fd);
    if (const std::optional<struct stat> existing = ExistingFile(QFile::encodeName(m_target))) {
        KeepOwnership(m_fd, *existing);
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(m_fd, existing->st_mode & 07777) != 0) {
            m_error = errno;
            return false;
        }
    }
    return true;
}

SafeWriteResult SafeFileWriter::Temporary::Write(const QByteArray& bytes)
{
    const DeviceCalls& calls = CurrentCalls();
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t written = calls.write(m_fd, data, static_cast<size_t>(left));
        if (written > 0) {
            // A short write is no error by itself: the next call says why it stopped.
            data += written;
            left -= written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            m_error = errno;
            return Failure(left);
        }
    }
    return SafeWriteResult::Ok;
}

SafeWriteResult SafeFileWriter::Temporary::Commit()
{
    if (m_fd < 0)
        return SafeWriteResult::Failed;
    const DeviceCalls& calls = CurrentCalls();
    // Space on some file systems is only claimed when the data reach the device.
    if (calls.fsync(m_fd) != 0)
        return Failure(1);
    if (calls.close(std::exchange(m_fd, -1)) != 0)
        return Failure(1);
    if (::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0)
        return Failure(0);
    m_temporary.clear();
    ::close(std::exchange(m_lock, -1));
    SyncFolder(QFileInfo(m_target).absolutePath());
    return SafeWriteResult::Ok;
}

void SafeFileWriter::Temporary::Abandon()
{
    if (m_fd >= 0)
        CurrentCalls().close(std::exchange(m_fd, -1));
    // Removed before its lock goes, so no one sees it unlocked.
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    if (m_lock >= 0)
        ::close(std::exchange(m_lock, -1));
}

// unwritten > 0: a write step failed with that many bytes still to go, so a device with less free
// space than that is full even when errno does not say so (a short write sets none). The
// temporary is removed once that is known (its bytes count as used space until then).
SafeWriteResult SafeFileWriter::Temporary::Failure(qint64 unwritten)
{
    if (m_error == 0)
        m_error = errno;
    SafeWriteResult result = SafeWriteResult::Failed;
    if (IsOutOfSpace(m_error)) {
        result = SafeWriteResult::DiskFull;
    } else if (m_error == ENAMETOOLONG) {
        result = SafeWriteResult::NameTooLong;
    } else if (unwritten > 0) {
        const qint64 available = CurrentCalls().bytesAvailable(QFileInfo(m_target).absolutePath());
        if (available >= 0 && available < unwritten)
            result = SafeWriteResult::DiskFull;
    }
    Abandon();
    return result;
}
