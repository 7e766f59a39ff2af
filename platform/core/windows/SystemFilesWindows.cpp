// Windows: names reach the wide (UTF-16) calls unchanged; a file is a C library descriptor made
// from the handle, always in binary mode.
#include "platform/core/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The longest name of one file or folder in a path, in UTF-16 code units.
constexpr qsizetype kMaxNamePart = 255;
// The longest whole path the wide calls take (in the \\?\ form).
constexpr qsizetype kMaxPath = 32767;
// The byte a write's lock is held on: far beyond any file's end, so that the lock keeps no one
// from reading the file's contents.
constexpr quint64 kLockOffset = quint64 { 1 } << 62;

// The name as the wide calls take it: native separators, and names longer than MAX_PATH in the
// \\?\ form (absolute, without "." or ".."), which has no such limit.
std::wstring Wide(const QString& name)
{
    QString native = QDir::toNativeSeparators(name);
    if (native.size() >= MAX_PATH && !native.startsWith(QLatin1String("\\\\?\\"))) {
        native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
        native = native.startsWith(QLatin1String("\\\\")) ? QStringLiteral("\\\\?\\UNC\\") + native.mid(2)
                                                          : QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}

// Whether the system refuses path for its length: a name in it longer than a file system keeps,
// or the whole longer than the wide calls take.
bool IsTooLong(const QString& path)
{
    if (path.size() > kMaxPath)
        return true;
    qsizetype part = 0;
    for (const QChar c : path) {
        part = c == u'/' || c == u'\\' ? 0 : part + 1;
        if (part > kMaxNamePart)
            return true;
    }
    return false;
}

// errno's value for the reason a call failed, so callers read one kind of reason everywhere.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DIRECTORY:
        return EISDIR;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

// Sets errno for a call on path that failed: a name too long is told apart whatever the file
// system answered for it.
void SetErrnoFor(const QString& path)
{
    errno = IsTooLong(path) ? ENAMETOOLONG : ErrnoOf(GetLastError());
}

void SetErrnoFromLastError()
{
    errno = ErrnoOf(GetLastError());
}

// A handle that only asks what the name is (no reading or writing); folders open too. With
// Links::Stop a symbolic link or junction at the name is opened itself.
HANDLE OpenForQuery(const QString& path, DWORD access, SystemFiles::Links links = SystemFiles::Links::Follow)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS
        | (links == SystemFiles::Links::Stop ? FILE_FLAG_OPEN_REPARSE_POINT : DWORD { 0 });
    return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, flags, nullptr);
}

// Whether the handle, opened with FILE_FLAG_OPEN_REPARSE_POINT, is a symbolic link or a junction
// rather than what it leads to.
bool IsLink(HANDLE handle)
{
    FILE_ATTRIBUTE_TAG_INFO tag {};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return false;
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
        && (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

SystemFiles::Kind KindOfHandle(HANDLE handle)
{
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return SystemFiles::Kind::Other;
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(handle, &info))
        return SystemFiles::Kind::Other;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? SystemFiles::Kind::Folder
                                                                   : SystemFiles::Kind::Regular;
}

bool FileIdentity(const QString& path, BY_HANDLE_FILE_INFORMATION& info,
    SystemFiles::Links links = SystemFiles::Links::Follow)
{
    const HANDLE handle = OpenForQuery(path, 0, links);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
        && a.nFileIndexLow == b.nFileIndexLow;
}

quint64 Join(DWORD high, DWORD low)
{
    return (quint64 { high } << 32) | low;
}

// Takes a write's lock on the file open at handle; with LOCKFILE_FAIL_IMMEDIATELY in flags only
// when no one else holds it.
bool LockWrite(HANDLE handle, DWORD flags)
{
    OVERLAPPED at {};
    at.Offset = static_cast<DWORD>(kLockOffset);
    at.OffsetHigh = static_cast<DWORD>(kLockOffset >> 32);
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, 1, 0, &at) != 0;
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

namespace SystemFiles {

Kind KindOf(const QString& path, Links links)
{
    const HANDLE handle = OpenForQuery(path, 0, links);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFor(path);
        return Kind::Missing;
    }
    const Kind kind = links == Links::Stop && IsLink(handle) ? Kind::Other : KindOfHandle(handle);
    CloseHandle(handle);
    return kind;
}

FileStamp StampOf(const QString& path)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (path.isEmpty() || !FileIdentity(path, info))
        return {};
    // The write time counts 100 ns steps from 1601.
    constexpr qint64 kStepsFrom1601To1970 = 116'444'736'000'000'000;
    const auto steps
        = static_cast<qint64>(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    return { true, info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
        static_cast<std::int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow)),
        (steps - kStepsFrom1601To1970) * 100 };
}

bool SameFile(const QString& a, const QString& b)
{
    BY_HANDLE_FILE_INFORMATION ia {};
    BY_HANDLE_FILE_INFORMATION ib {};
    return FileIdentity(a, ia) && FileIdentity(b, ib) && SameIdentity(ia, ib);
}

bool ToolkitReaches(const QString&)
{
    return true; // the toolkit hands the UTF-16 name to the system as it is
}

QString OpenRegularFile(QFile& file, const QString& name)
{
    // Opening a pipe or a device by name never waits here; what it is decides before any read.
    const HANDLE handle = OpenForQuery(name, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE)
        return SystemError(ErrnoOf(GetLastError()));
    const Kind kind = KindOfHandle(handle);
    if (kind != Kind::Regular) {
        CloseHandle(handle);
        return kind == Kind::Folder ? SystemError(EISDIR) : QStringLiteral("Not a regular file");
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return SystemError(errno);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return file.errorString();
    }
    return {};
}

int CreateNew(const QString& path)
{
    // Shared for deleting, so that it can be renamed (or removed) while its lock is held, and for
    // writing, so that a writer may open it by its name (the PDF printer does).
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFor(path);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

bool LockAsWriter(int file, const QString& path)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (!LockWrite(handle, 0))
        return true;
    BY_HANDLE_FILE_INFORMATION held {};
    BY_HANDLE_FILE_INFORMATION named {};
    return GetFileInformationByHandle(handle, &held) && FileIdentity(path, named, Links::Stop)
        && SameIdentity(held, named);
}

int Duplicate(int file)
{
    // The same file object: its lock lasts until the last of its handles is closed.
    return _dup(file);
}

int RemoveUnlockedFiles(const QString& folder, const std::function<bool(const QString& name)>& chosen)
{
    WIN32_FIND_DATAW found {};
    const HANDLE search = FindFirstFileExW(Wide(folder + QStringLiteral("/*")).c_str(), FindExInfoBasic,
        &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!chosen(name))
            continue;
        // The link itself, never what it leads to; folders do not open without backup semantics.
        const HANDLE file = CreateFileW(Wide(folder + QLatin1Char('/') + name).c_str(), GENERIC_READ | DELETE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        // Removed through the handle found unlocked, so it is that very file that goes.
        FILE_DISPOSITION_INFO disposition { TRUE };
        if (KindOfHandle(file) == Kind::Regular && !IsLink(file) && LockWrite(file, LOCKFILE_FAIL_IMMEDIATELY)
            && SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
            ++removed;
        CloseHandle(file);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

qint64 Write(int file, const void* data, qint64 size)
{
    // The C library's write of a binary descriptor passes the bytes on as they are and gives
    // ENOSPC when the device is full.
    constexpr qint64 kLargestWrite = 1 << 30;
    return _write(file, data, static_cast<unsigned>(size < kLargestWrite ? size : kLargestWrite));
}

int Flush(int file)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
        SetErrnoFromLastError();
        return -1;
    }
    return 0;
}

int Close(int file)
{
    return _close(file);
}

bool Replace(const QString& from, const QString& to)
{
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetErrnoFromLastError();
    return false;
}

void Remove(const QString& path)
{
    DeleteFileW(Wide(path).c_str());
}

int Permissions(const QString&)
{
    return -1; // a new file takes its folder's access rights
}

int NewFilePermissions()
{
    return -1;
}

bool SetPermissions(int, int)
{
    return true;
}

bool TakeOwnerAndPermissions(int, const QString&)
{
    return true; // a new file takes its folder's access rights, and its maker is its owner
}

void SyncFolder(const QString&)
{
    // MOVEFILE_WRITE_THROUGH returns only once the rename is on the device.
}

bool IsOutOfSpace(int error)
{
    return error == ENOSPC;
}

} // namespace SystemFiles
