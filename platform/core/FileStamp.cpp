/*
 * Takes a file's stamp by passing the path to the platform's SystemFiles source.
 */
#include "platform/core/FileStamp.h"

#include "platform/core/SystemFiles.h"

FileStamp FileStamp::Of(const QString& path)
{
    return SystemFiles::StampOf(path);
}
