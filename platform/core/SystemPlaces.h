#pragma once
// Where the program keeps what is not the student's own files, as each system's programs do: on
// Linux a settings file in the user's configuration folder, on Windows the user's registry key, with
// the parameters file beside the system's own files when TEMP names no folder. Each system has its
// source in platform/core/posix and platform/core/windows.
#include <QString>

// The folder the per-user settings file is in (settingsFile: the settings' file name as the
// toolkit gives it); empty where the settings are not a file (the Windows registry).
QString SettingsFolder(const QString& settingsFile);
// The folder of the parameters file when TEMP is unset or empty: the Windows directory on Windows;
// on Linux, which has none, the settings folder.
QString ParametersFallbackFolder(const QString& settingsFolder);
