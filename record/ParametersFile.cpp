#include "record/ParametersFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

QString BuildParametersPath(const QString& fallbackDirectory)
{
    QString directory = qEnvironmentVariable("TEMP");
    if (directory.isEmpty()) {
        directory = fallbackDirectory;
        QDir().mkpath(directory);
    }
    return directory + QLatin1Char('/') + QLatin1String(kParametersFileName);
}

bool ParametersFileExists(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    file.close();
    return true;
}

bool ReadOptionsBlock(const QString& path, ProgramOptions& options)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(sizeof(ProgramOptions));
    std::memcpy(&options, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

bool WriteOptionsBlock(const QString& path, const ProgramOptions& options)
{
    if (QFileInfo(path).isDir())
        return false;
    // A symbolic link at path is removed first so the rename replaces the link itself.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(sizeof options);
    if (file.write(reinterpret_cast<const char*>(&options), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
