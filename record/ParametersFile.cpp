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
    // Only a regular file counts: opening a named pipe or a device could block start-up.
    if (!QFileInfo(path).isFile())
        return false;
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
    const QFileInfo info(path);
    // A directory in the way, or a file we may not write, is a failure to report, not to replace.
    if (info.isDir() || (info.isFile() && !info.isSymLink() && !info.isWritable()))
        return false;
    // A symbolic link at path is removed first so the rename replaces the link itself.
    if (info.isSymLink() && !QFile::remove(path))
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
