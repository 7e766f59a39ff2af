// Linux: the settings are a file; there is no system directory for the parameters file.
#include "platform/core/SystemPlaces.h"

#include <QFileInfo>

QString SettingsFolder(const QString& settingsFile)
{
    return QFileInfo(settingsFile).absolutePath();
}

QString ParametersFallbackFolder(const QString& settingsFolder)
{
    return settingsFolder;
}
