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

// What is at a path about to be written.
enum class PathState { Replaceable, NotRegularFile, NameTooLong };

PathState Examine(const QString& path, LinkAtPath links)
{
    const SystemFiles::Kind kind = SystemFiles::KindOf(
        path, links == LinkAtPath::Follow ? SystemFiles::Links::Follow : SystemFiles::Links::Stop);
    if (kind == SystemFiles::Kind::Missing)
        // Nothing there, or nothing that can be looked at: the write itself says what is wrong.
        return errno == ENAMETOOLONG ? PathState::NameTooLong : PathState::Replaceable;
    // The program's own file in a shared folder takes its name back from whatever was put there;
    // a file someone named is written only where a regular file is (or nothing).
    const bool replaceable = links == LinkAtPath::Replace ? kind != SystemFiles::Kind::Folder
                                                          : kind == SystemFiles::Kind::Regular;
    return replaceable ? PathState::Replaceable : PathState::NotRegularFile;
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

// Where the temporaries of a write to path lie, and how their names begin.
struct TemporaryPlace {
    explicit TemporaryPlace(const QString& path)
        : folder(QFileInfo(path).absolutePath())
        , prefix(QLatin1Char('.') + LeftBytes(QFileInfo(path).fileName(), kMaxNameInTemporary)
              + QLatin1String(kTemporaryMark))
    {
    }
    bool Holds(const QString& name) const
    {
        if (!name.startsWith(prefix))
            return false;
        const QStringView digits = QStringView(name).mid(prefix.size());
        if (digits.isEmpty() || digits.size() > kMaxRandomDigits)
            return false;
        for (const QChar c : digits) {
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
                return false;
        }
        return true;
    }

    QString folder;
    QString prefix;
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
    // Its writer's lock ends with its program.
    return SystemFiles::RemoveUnlockedFiles(
        place.folder, [&place](const QString& name) { return place.Holds(name); });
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
    const QString stem = place.folder + QLatin1Char('/') + place.prefix;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && m_fd < 0; ++attempt) {
        const QString name = stem + QString::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = SystemFiles::CreateNew(name);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        if (SystemFiles::LockAsWriter(fd, name)) {
            m_fd = fd;
            m_temporary = name;
        } else {
            SystemFiles::Close(fd);
        }
    }
    if (m_fd < 0) {
        m_error = errno;
        return false;
    }
    // The lock stays with this copy until the temporary is renamed or removed: closing m_fd,
    // which is checked, must not let it go.
    m_lock = SystemFiles::Duplicate(m_fd);
    if (!SystemFiles::TakeOwnerAndPermissions(m_fd, m_target)) {
        m_error = errno;
        return false;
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
    if (!SystemFiles::Replace(m_temporary, m_target))
        return Failure(0);
    m_temporary.clear();
    if (m_lock >= 0)
        SystemFiles::Close(std::exchange(m_lock, -1));
    // Makes the rename itself durable; the new contents are already on the device.
    SystemFiles::SyncFolder(QFileInfo(m_target).absolutePath());
    return SafeWriteResult::Ok;
}

void SafeFileWriter::Temporary::Abandon()
{
    if (m_fd >= 0)
        CurrentCalls().close(std::exchange(m_fd, -1));
    // Removed before its lock goes, so no one sees it unlocked.
    if (!m_temporary.isEmpty())
        SystemFiles::Remove(m_temporary);
    m_temporary.clear();
    if (m_lock >= 0)
        SystemFiles::Close(std::exchange(m_lock, -1));
}

// unwritten > 0: a write step failed with that many bytes still to go, so a device with less free
// space than that is full even when errno does not say so (a short write sets none). The
// temporary is removed once that is known (its bytes count as used space until then).
SafeWriteResult SafeFileWriter::Temporary::Failure(qint64 unwritten)
{
    if (m_error == 0)
        m_error = errno;
    SafeWriteResult result = SafeWriteResult::Failed;
    if (SystemFiles::IsOutOfSpace(m_error)) {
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
