/*
 * Finds, reads, compares and writes the program's options as a raw memory image. The bytes of the
 * file are the layout of ProgramOptions itself, with no version or checksum added here, so
 * changing the struct changes the meaning of files already saved.
 */
#include "record/ParametersFile.h"

#include "platform/core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

QString BuildParametersPath(const QString& fallbackDirectory)
{
    QString directory = qEnvironmentVariable("TEMP");
    // An unset variable gives an empty string too, so one test covers both cases.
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
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

bool ReadOptionsBlock(const QString& path, ProgramOptions& options)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The read is capped at the struct's size, so the copy below cannot run past options, however
    // long the file is.
    const QByteArray bytes = file.read(sizeof(ProgramOptions));
    std::memcpy(&options, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

bool OptionsBlockIsStored(const QString& path, const ProgramOptions& options)
{
    const QFileInfo info(path);
    // The size test turns away files of another length before anything is read.
    if (info.isSymLink() || !info.isFile() || info.size() != static_cast<qint64>(sizeof options))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The size is checked again because the file can change after the first look, and memcmp needs
    // that many bytes.
    return bytes.size() == static_cast<qsizetype>(sizeof options)
        && std::memcmp(bytes.constData(), &options, sizeof options) == 0;
}

bool WriteOptionsBlock(const QString& path, const ProgramOptions& options)
{
    const QByteArray bytes(reinterpret_cast<const char*>(&options), sizeof options);
    // $TEMP is shared with other users: a link planted there must not redirect the write.
    return SafeFileWriter::WriteFile(path, bytes, LinkAtPath::Replace) == SafeWriteResult::Ok;
}
