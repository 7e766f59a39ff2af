// Windows: the settings are in the registry; the Windows directory holds the parameters file when
// TEMP is unset or empty.
#include "platform/core/SystemPlaces.h"

#include <QDir>

#include <windows.h>

QString SettingsFolder(const QString&)
{
    return {};
}

QString ParametersFallbackFolder(const QString&)
{
    wchar_t folder[MAX_PATH] {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return QStringLiteral("C:/Windows");
    return QDir::fromNativeSeparators(QString::fromWCharArray(folder, static_cast<int>(length)));
}
