#pragma once
// What may stand where a program's output file would go and must never be replaced by one: a named
// pipe, a link to the system's null device (only looked at, never written) and a folder. Each is
// made at a path and checked afterwards to be still what it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <ostream>

#include <sys/stat.h>

enum class SpecialFile { Pipe, LinkToNullDevice, Folder };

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
    { "a link to the null device", SpecialFile::LinkToNullDevice },
    { "a folder", SpecialFile::Folder },
};

inline bool MakeSpecialFile(SpecialFile kind, const QString& path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialFile::LinkToNullDevice:
        return QFile::link(QStringLiteral("/dev/null"), path);
    case SpecialFile::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// True when path is still the special file it was made as (and the null device still a device).
inline bool IsStillSpecialFile(SpecialFile kind, const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    switch (kind) {
    case SpecialFile::Pipe:
        return S_ISFIFO(info.st_mode);
    case SpecialFile::LinkToNullDevice: {
        struct stat device { };
        return S_ISLNK(info.st_mode) && QFileInfo(path).symLinkTarget() == QStringLiteral("/dev/null")
            && ::stat("/dev/null", &device) == 0 && S_ISCHR(device.st_mode);
    }
    case SpecialFile::Folder:
        return S_ISDIR(info.st_mode)
            && QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    }
    return false;
}
