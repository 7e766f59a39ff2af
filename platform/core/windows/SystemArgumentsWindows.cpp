// Windows: the UTF-16 command line; argv holds only its text in the local code page.
#include "platform/core/SystemArguments.h"

#include <QByteArray>

#include <cstdio>
#include <cwchar>

#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

namespace {

// The code units of a UTF-16 argument as they are: the toolkit's decoders (and so its own argument
// list) drop a byte-order mark (U+FEFF) at the start of each, which would name another file.
QString ExactText(const wchar_t* text)
{
    return QString(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(std::wcslen(text)));
}

// The argument as the C library gives it in argv: in the local code page.
QByteArray CodePageText(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size > 0 ? size - 1 : 0, Qt::Uninitialized);
    if (size > 1)
        WideCharToMultiByte(CP_ACP, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

QStringList ProgramArguments(int argc, char** argv)
{
    QStringList arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    // argv lacks the application object's own options, which it took out: each argument still in
    // argv (the same text in the code page, in the same order) is kept in its UTF-16 form.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (count == argc || (kept < argc && CodePageText(wide[i]) == argv[kept])) {
            arguments.append(ExactText(wide[i]));
            ++kept;
        }
    }
    LocalFree(wide);
    if (kept == argc)
        return arguments;
    // Arguments that do not match up: argv's own text, so that none is lost.
    arguments.clear();
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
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
