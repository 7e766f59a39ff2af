// Windows: names reach the wide (UTF-16) calls unchanged; a file is a C library descriptor made
// from the handle, always in binary mode.
#include "platform/core/SystemFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

std::wstring Wide(const QString& name)
{
    return name.toStdWString();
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
    default:
        return EIO;
    }
}

void SetErrnoFromLastError()
{
    errno = ErrnoOf(GetLastError());
}

// A handle that only asks what the name is (no reading or writing); folders open too.
HANDLE OpenForQuery(const QString& path, DWORD access)
{
    return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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

bool FileIdentity(const QString& path, BY_HANDLE_FILE_INFORMATION& info)
{
    const HANDLE handle = OpenForQuery(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

namespace SystemFiles {

Kind KindOf(const QString& path)
{
    const HANDLE handle = OpenForQuery(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return Kind::Missing;
    const Kind kind = KindOfHandle(handle);
    CloseHandle(handle);
    return kind;
}

bool SameFile(const QString& a, const QString& b)
{
    BY_HANDLE_FILE_INFORMATION ia {};
    BY_HANDLE_FILE_INFORMATION ib {};
    return FileIdentity(a, ia) && FileIdentity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber
        && ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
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
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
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

void SyncFolder(const QString&)
{
    // MOVEFILE_WRITE_THROUGH returns only once the rename is on the device.
}

bool IsOutOfSpace(int error)
{
    return error == ENOSPC;
}

} // namespace SystemFiles
