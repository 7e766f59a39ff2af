#pragma once
// What the tests do to files beyond the toolkit's own calls, on each system, and the reason a test
// skips where Windows does not have the feature it tests (Unix permission bits, named pipes in the
// file system, symbolic links an ordinary user may make, tmpfs, /dev/full, an X display, file names
// that are bytes, settings folders for the whole system).
#include "platform/core/ArgumentText.h"
#include "platform/core/SystemFiles.h"

#include <QFile>
#include <QString>

#include <cerrno>

#ifdef _WIN32

namespace TestSystem {

// The system calls give a full quota as a full disk.
constexpr int kQuotaError = ENOSPC;
inline const char* LacksPermissionBits()
{
    return "Windows has no Unix permission bits";
}
inline const char* LacksFullDevice()
{
    return "Windows has no /dev/full device";
}
inline const char* LacksXDisplay()
{
    return "Windows has no X display that could fail to answer";
}
inline const char* LacksByteNames()
{
    return "Windows names files in UTF-16, not in bytes that may not be UTF-8";
}
inline const char* LacksSettingsFolders()
{
    return "Windows keeps system-wide settings in the registry, not in a settings folder";
}
inline const char* LacksNamedPipes()
{
    return "Windows has no named pipes in the file system";
}
inline const char* LacksSymbolicLinks()
{
    return "Windows lets only administrators make symbolic links (QFile::link makes a shortcut)";
}
inline int ModeOf(const QString&)
{
    return -1;
}
inline bool SetMode(const QString&, int)
{
    return false;
}
inline int SetUmask(int)
{
    return 0;
}
inline bool MakeNamedPipe(const QString&)
{
    return false;
}
inline bool IsNamedPipe(const QString&)
{
    return false;
}
inline bool RunsAsSuperuser()
{
    return false;
}
inline bool MountTmpfs(const QString&, const char*)
{
    return false;
}
inline void Unmount(const QString&) { }

} // namespace TestSystem

#else

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSystem {

constexpr int kQuotaError = EDQUOT;
inline const char* LacksPermissionBits()
{
    return nullptr;
}
inline const char* LacksFullDevice()
{
    return nullptr;
}
inline const char* LacksXDisplay()
{
    return nullptr;
}
inline const char* LacksByteNames()
{
    return nullptr;
}
inline const char* LacksSettingsFolders()
{
    return nullptr;
}
inline const char* LacksNamedPipes()
{
    return nullptr;
}
inline const char* LacksSymbolicLinks()
{
    return nullptr;
}
inline int ModeOf(const QString& path)
{
    struct stat info { };
    return ::stat(EncodeArgument(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}
inline bool SetMode(const QString& path, int mode)
{
    return ::chmod(EncodeArgument(path).constData(), static_cast<mode_t>(mode)) == 0;
}
// Sets the umask and returns the one it replaces.
inline int SetUmask(int mask)
{
    return static_cast<int>(::umask(static_cast<mode_t>(mask)));
}
inline bool MakeNamedPipe(const QString& path)
{
    return ::mkfifo(EncodeArgument(path).constData(), 0600) == 0;
}
inline bool IsNamedPipe(const QString& path)
{
    struct stat info { };
    return ::stat(EncodeArgument(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
inline bool RunsAsSuperuser()
{
    return ::geteuid() == 0;
}
// Mounts a tmpfs of the given size ("size=64k") on folder where the system allows it (root, no
// container restriction).
inline bool MountTmpfs(const QString& folder, const char* size)
{
    return ::mount("tmpfs", EncodeArgument(folder).constData(), "tmpfs", 0, size) == 0;
}
inline void Unmount(const QString& folder)
{
    ::umount2(EncodeArgument(folder).constData(), MNT_DETACH);
}

} // namespace TestSystem

#endif

// Skips the running test where the system lacks a feature it needs (a TestSystem::Lacks... reason).
#define SKIP_WHERE_LACKING(reason)                                                                           \
    do {                                                                                                     \
        if (const char* lacking = (reason))                                                                  \
            GTEST_SKIP() << lacking;                                                                         \
    } while (false)
