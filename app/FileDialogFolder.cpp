/*
 * Finds the starting folder for file dialogs and keeps it in the per-user settings.
 * RememberFileDialogFolder writes the key that FileDialogFolder reads; each call opens its own
 * settings object, so the folder is not held in a variable between calls.
 */
#include "app/FileDialogFolder.h"

#include "app/VellamonApp.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kFolderKey = QStringLiteral("Settings/LastFolder");

QSettings UserSettings()
{
    // QSettings cannot be copied; returning the temporary directly builds it in the caller.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, CVellamonApp::kSettingsOrganisation,
        CVellamonApp::kSettingsApplication);
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString FileDialogFolder()
{
    const QString remembered = UserSettings().value(kFolderKey).toString();
    if (IsFolder(remembered))
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (IsFolder(documents))
        return documents;
    // The root is the last resort, so the result is never empty.
    return IsFolder(QDir::homePath()) ? QDir::homePath() : QDir::rootPath();
}

QString FileDialogPath(const QString& fileName)
{
    return QDir(FileDialogFolder()).filePath(fileName);
}

void RememberFileDialogFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    QSettings settings = UserSettings();
    // Only a change is written, so that the settings file is not rewritten for nothing.
    if (settings.value(kFolderKey).toString() != folder)
        settings.setValue(kFolderKey, folder);
}
