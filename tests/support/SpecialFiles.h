#pragma once
// What may stand where a program's output file would go and must never be replaced by one: a named
// pipe, a link to a device and a folder. Each is made at a path and checked afterwards to be still
// what it was. The device is a null device of the tests' own where the user may make one (root), so
// that a fault that wrote through the link would replace that one and never the system's; other
// users link to the system's, which they cannot replace.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

enum class SpecialFile { Pipe, LinkToDevice, Folder };

// The device the links lead to.
inline QString LinkedDevice()
{
    static const QTemporaryDir folder;
    static const QString device = [] {
        const QString node = folder.filePath(QStringLiteral("null"));
        const bool made = folder.isValid()
            && ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        return made ? node : QStringLiteral("/dev/null");
    }();
    return device;
}

struct SpecialFileCase {
    const char* name;
    SpecialFile kind;
};

// Parameterised tests show the case by its name.
inline void PrintTo(const SpecialFileCase& special, std::ostream* out)
{
    *out << special.name;
}

inline const SpecialFileCase kSpecialFiles[] = {
    { "a named pipe", SpecialFile::Pipe },
    { "a link to a device", SpecialFile::LinkToDevice },
    { "a folder", SpecialFile::Folder },
};

inline bool MakeSpecialFile(SpecialFile kind, const QString& path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialFile::LinkToDevice:
        return QFile::link(LinkedDevice(), path);
    case SpecialFile::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// True when path is still the special file it was made as (and the device still a device).
inline bool IsStillSpecialFile(SpecialFile kind, const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    switch (kind) {
    case SpecialFile::Pipe:
        return S_ISFIFO(info.st_mode);
    case SpecialFile::LinkToDevice: {
        struct stat device { };
        return S_ISLNK(info.st_mode) && QFileInfo(path).symLinkTarget() == LinkedDevice()
            && ::stat(QFile::encodeName(LinkedDevice()).constData(), &device) == 0 && S_ISCHR(device.st_mode);
    }
    case SpecialFile::Folder:
        return S_ISDIR(info.st_mode)
            && QDir(path)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .isEmpty();
    }
    return false;
}
