// Windows: the UTF-16 command line; argv holds only its text in the local code page.
#include "platform/core/SystemArguments.h"

#include <QCoreApplication>

#include <cstdio>

#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

QStringList ProgramArguments(int, char**)
{
    // The application object takes its own options out and keeps the UTF-16 text of the rest.
    if (QCoreApplication::instance())
        return QCoreApplication::arguments();
    QStringList arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    return arguments;
}

namespace {

bool HasStream(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void ConnectStandardStreams()
{
    // A windowed program started from a console has no standard streams unless they were
    // redirected; answers to --help and --version, and error lines, then go to that console.
    const bool out = HasStream(STD_OUTPUT_HANDLE);
    const bool err = HasStream(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}
