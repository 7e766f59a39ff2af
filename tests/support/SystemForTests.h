#pragma once
// What the tests do to files and processes beyond the toolkit's own calls, on each system, and the
// reason a test skips where Windows does not have the feature it tests (TestSystem::Lacks).
#include "platform/core/ArgumentText.h"
#include "platform/core/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <utility>

namespace TestSystem {

// What a test may need that not every system has.
enum class Feature {
    PermissionBits,
    FullDevice,
    Tmpfs,
    XDisplay,
    ByteNames,
    NamedPipes,
    SymbolicLinks,
    UnixOwners,
    ToolkitPrintDialog,
    HomeFromEnvironment,
    CountedSystemCalls,
    FreeTypeHinting,
};

// Why this system cannot run a test that needs feature (for SKIP_WHERE_LACKING), or nullptr where it
// can. Windows has none of them.
inline const char* Lacks(Feature feature)
{
#ifdef _WIN32
    static const std::pair<Feature, const char*> kWindowsLacks[] = {
        { Feature::PermissionBits, "Windows has no Unix permission bits" },
        { Feature::FullDevice, "Windows has no /dev/full device" },
        { Feature::Tmpfs, "Windows has no tmpfs to mount a small disk with" },
        { Feature::XDisplay, "Windows has no X display that could fail to answer" },
        { Feature::ByteNames, "Windows names files in UTF-16, not in bytes that may not be UTF-8" },
        { Feature::NamedPipes, "Windows has no named pipes in the file system" },
        { Feature::SymbolicLinks,
            "Windows lets only administrators make symbolic links (QFile::link makes a shortcut)" },
        { Feature::UnixOwners,
            "Windows has no Unix owners and groups to keep (a file's access is its folder's access list)" },
        { Feature::ToolkitPrintDialog,
            "Windows prints through its own print dialog, which has no Print to File (PDF) field" },
        { Feature::HomeFromEnvironment,
            "Windows takes the home and Documents folders from the user's profile, not from HOME, so no "
            "fresh account can be made for a test" },
        { Feature::CountedSystemCalls,
            "Windows programs call the system directly, not through C library functions a test program "
            "can stand in for to count the calls" },
        { Feature::FreeTypeHinting,
            "Windows hints the text of the screens' buttons with its own font engine, not FreeType, so a "
            "label may lie a pixel away from where the pictures kept from Linux have it" },
    };
    for (const auto& [lacked, reason] : kWindowsLacks) {
        if (lacked == feature)
            return reason;
    }
#else
    (void)feature;
#endif
    return nullptr;
}

} // namespace TestSystem

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace TestSystem {

// The system calls give a full quota as a full disk.
constexpr int kQuotaError = ENOSPC;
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
inline int OpenPipeReader(const QString&)
{
    return -1;
}
inline void CloseReader(int) { }
inline bool MakeNullDevice(const QString&)
{
    return false;
}
// The C library tells a device by what the system says of its handle.
inline bool IsCharacterDevice(const QString& path)
{
    const int fd
        = ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), _O_RDONLY);
    if (fd < 0)
        return false;
    struct _stat64 info { };
    const bool device = ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFCHR;
    ::_close(fd);
    return device;
}
struct Owner {
    int uid;
    int gid;
    bool operator==(const Owner&) const = default;
};
inline Owner OwnerOf(const QString&)
{
    return {};
}
inline bool SetOwner(const QString&, Owner)
{
    return false;
}
inline int RunAs(Owner, const std::function<int()>&)
{
    return -1;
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

// The machine's settings of one program, written by a test and taken away after it: on Windows the
// program's key under HKEY_LOCAL_MACHINE\Software.
class ScopedSystemSettings {
public:
    ScopedSystemSettings(const QString& organisation, const QString& application)
        : m_organisation(organisation)
        , m_application(application)
    {
    }
    ~ScopedSystemSettings()
    {
        QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\") + m_organisation, QSettings::NativeFormat)
            .remove(m_application);
        QSettings software(QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), QSettings::NativeFormat);
        software.beginGroup(m_organisation);
        const bool empty = software.allKeys().isEmpty() && software.childGroups().isEmpty();
        software.endGroup();
        if (empty)
            software.remove(m_organisation);
    }
    // Why the test cannot write them (for SKIP_WHERE_LACKING), or nullptr where it can.
    const char* Unwritable() const
    {
        return Settings().isWritable() ? nullptr
                                       : "Windows lets only administrators write the machine's settings "
                                         "(HKEY_LOCAL_MACHINE)";
    }
    // Makes section hold exactly the settings of lines ("key=value"), as an instructor leaves it;
    // false when they could not be written.
    bool Write(const QString& section, const QStringList& lines) const
    {
        QSettings settings = Settings();
        settings.remove(section);
        for (const QString& line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            settings.setValue(section + QLatin1Char('/') + line.left(equals), line.mid(equals + 1));
        }
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

private:
    QSettings Settings() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::SystemScope, m_organisation, m_application);
    }
    QString m_organisation;
    QString m_application;
};

} // namespace TestSystem

#else

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSystem {

constexpr int kQuotaError = EDQUOT;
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
// Whether a named pipe is at path itself (a link to one is not).
inline bool IsNamedPipe(const QString& path)
{
    struct stat info { };
    return ::lstat(EncodeArgument(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
// Opens the named pipe at path for reading without waiting for a writer; -1 when it cannot.
inline int OpenPipeReader(const QString& path)
{
    return ::open(EncodeArgument(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
inline void CloseReader(int reader)
{
    ::close(reader);
}
// Makes a null device (1, 3) at path, where the user may (root).
inline bool MakeNullDevice(const QString& path)
{
    return ::mknod(EncodeArgument(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}
inline bool IsCharacterDevice(const QString& path)
{
    struct stat info { };
    return ::stat(EncodeArgument(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}
struct Owner {
    uid_t uid;
    gid_t gid;
    bool operator==(const Owner&) const = default;
};
inline Owner OwnerOf(const QString& path)
{
    struct stat info { };
    ::stat(EncodeArgument(path).constData(), &info);
    return { info.st_uid, info.st_gid };
}
inline bool SetOwner(const QString& path, Owner owner)
{
    return ::chown(EncodeArgument(path).constData(), owner.uid, owner.gid) == 0;
}
// Runs work in a child process that has become user (and group) `as`; returns its exit status.
inline int RunAs(Owner as, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(as.gid) != 0 || ::setuid(as.uid) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// The machine's settings of one program, written by a test and taken away after it: a settings
// folder of the test's own stands for the system's (/etc/xdg), and each write is the whole file.
class ScopedSystemSettings {
public:
    ScopedSystemSettings(const QString& organisation, const QString& application)
        : m_file(m_folder.filePath(organisation + QLatin1Char('/') + application + QStringLiteral(".conf")))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_folder.path());
        QDir().mkpath(m_folder.filePath(organisation));
    }
    const char* Unwritable() const { return nullptr; }
    // Writes the file with section holding the lines ("key=value"), as an instructor would.
    bool Write(const QString& section, const QStringList& lines) const
    {
        QFile file(m_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QString text = QLatin1Char('[') + section + QStringLiteral("]\n")
            + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        return file.write(text.toUtf8()) >= 0 && file.flush();
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
};

} // namespace TestSystem

#endif

// Skips the running test where the system lacks a feature it needs (a TestSystem::Lacks... reason).
#define SKIP_WHERE_LACKING(reason)                                                                           \
    do {                                                                                                     \
        if (const char* lacking = (reason))                                                                  \
            GTEST_SKIP() << lacking;                                                                         \
    } while (false)
