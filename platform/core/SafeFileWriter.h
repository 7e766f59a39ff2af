#pragma once
// Writing a whole file so that a failure never costs the previous contents: the bytes go to a
// temporary file beside the target, are forced to the device and only then renamed over the
// target. Every step is checked, and a full disk is told apart from other failures, so the caller
// can say which one happened. Every file the program writes goes through here.
#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

enum class SafeWriteResult {
    Ok,
    Failed, // the file cannot be created, written or put in place (permissions, no such folder...)
    DiskFull, // the device ran out of space (or of the user's quota) while writing
};

// What becomes of a symbolic link at the path written.
enum class LinkAtPath {
    Follow, // the file it points to is written, the link stays (files the student chose)
    Replace, // the link itself is replaced by the file (files in shared folders such as $TEMP)
};

class SafeFileWriter {
public:
    // Writes bytes as the whole new contents of path. A folder at path, or an existing file that
    // may not be written, is a failure; a pipe or device at path is replaced by a regular file,
    // never opened. An existing file keeps its permissions. On any failure path is left exactly as
    // it was (absent when it was absent) and no temporary file remains.
    static SafeWriteResult WriteFile(
        const QString& path, const QByteArray& bytes, LinkAtPath links = LinkAtPath::Follow);

    // The calls through which the bytes reach the device. Tests replace them to make a device fail
    // part-way (a short write, then ENOSPC; a failing fsync or close); errno carries the reason.
    struct DeviceCalls {
        std::function<ssize_t(int fd, const void* data, size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(int fd)> close;
        // Bytes still free on the device holding folder, or -1 when unknown.
        std::function<qint64(const QString& folder)> bytesAvailable;
    };
    static DeviceCalls SystemDeviceCalls();
    // Installs calls for every later write and returns the ones they replace.
    static DeviceCalls ReplaceDeviceCalls(DeviceCalls calls);
};
