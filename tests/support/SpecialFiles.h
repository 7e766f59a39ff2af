#pragma once
// What may stand where a program's output file would go and must never be replaced by one: a named
// pipe, a link to a device and a folder. Each is made at a path and checked afterwards to be still
// what it was. The device is a null device of the tests' own where the user may make one (root), so
// that a fault that wrote through the link would replace that one and never the system's; other
// users link to the system's, which they cannot replace. Where the system cannot make one of them
// (Windows: no named pipes in folders, no symbolic links for ordinary users) LackedHere says why.
#include "support/SystemForTests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

enum class SpecialFile { Pipe, LinkToDevice, Folder };

// The device the links lead to.
inline QString LinkedDevice()
{
    static const QTemporaryDir folder;
    static const QString device = [] {
        const QString node = folder.filePath(QStringLiteral("null"));
        const bool made = folder.isValid() && TestSystem::MakeNullDevice(node);
        return made ? node : QStringLiteral("/dev/null");
    }();
    return device;
}

// A device itself at a name a student could give: on Windows the reserved name NUL, the null device
// in every folder; elsewhere the device the links lead to.
inline QString DeviceIn(const QString& folder)
{
#ifdef _WIN32
    return folder + QStringLiteral("/NUL");
#else
    (void)folder;
    return LinkedDevice();
#endif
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

// Why this system cannot make kind (a TestSystem::Lacks... reason), or nullptr when it can.
inline const char* LackedHere(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return TestSystem::Lacks(TestSystem::Feature::NamedPipes);
    case SpecialFile::LinkToDevice:
        return TestSystem::Lacks(TestSystem::Feature::SymbolicLinks);
    case SpecialFile::Folder:
        break;
    }
    return nullptr;
}

inline bool MakeSpecialFile(SpecialFile kind, const QString& path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return TestSystem::MakeNamedPipe(path);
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
    const QFileInfo info(path);
    switch (kind) {
    case SpecialFile::Pipe:
        return TestSystem::IsNamedPipe(path);
    case SpecialFile::LinkToDevice:
        return info.isSymLink() && info.symLinkTarget() == LinkedDevice()
            && TestSystem::IsCharacterDevice(LinkedDevice());
    case SpecialFile::Folder:
        return info.isDir() && !info.isSymLink()
            && QDir(path)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .isEmpty();
    }
    return false;
}
