#pragma once
// Writing a whole file so that a failure never costs the previous contents: the bytes go to a
// temporary file beside the target, are forced to the device and only then renamed over the
// target. Every step is checked, and a full disk is told apart from other failures, so the caller
// can say which one happened. Every file the program writes goes through here, the PDF printouts
// too (through a Temporary the printer fills by its name).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#include <sys/types.h>

enum class SafeWriteResult {
    Ok,
    Failed, // the file cannot be created, written or put in place (permissions, no such folder...)
    DiskFull, // the device ran out of space (or of the user's quota) while writing
    NotRegularFile, // a folder, device, pipe or socket is there (or a link leads to one): left alone
    NameTooLong, // the file name (or the whole path) is longer than the system allows
};

// What becomes of a symbolic link at the path written.
enum class LinkAtPath {
    Follow, // the file it points to is written, the link stays (files the student chose)
    Replace, // the link itself is replaced by the file (files in shared folders such as $TEMP)
};

class SafeFileWriter {
public:
    class Temporary;

    // Writes bytes as the whole new contents of path. An existing file that may not be written is
    // a failure; with Follow a folder, pipe, device or socket at path or at the end of its links is
    // neither opened nor replaced; with Replace only a folder is left alone (anything else at the
    // name is replaced, never opened). An existing file keeps its permissions, and its owner and
    // group where the user may give them (root always; others keep a group they belong to). On any
    // failure path is left exactly as it was (absent when it was absent) and no temporary remains.
    // Temporaries that earlier writes of the same file left behind when their program was killed
    // are removed first.
    static SafeWriteResult WriteFile(
        const QString& path, const QByteArray& bytes, LinkAtPath links = LinkAtPath::Follow);

    // Whether a regular file may be written at path. With Follow (a file someone named): true when
    // nothing is there or a regular file, also at the end of a chain of links; false for a folder,
    // device, pipe or socket, so that such a thing is never replaced by a regular file. With
    // Replace (the program's own file in a shared folder): false only for a folder. Every output
    // of the program is checked with it before anything is written.
    static bool MayReplace(const QString& path, LinkAtPath links = LinkAtPath::Follow);
    // What a write at path would meet before any byte is written: NotRegularFile (as MayReplace),
    // NameTooLong, else Ok. Callers ask it before they make what they write (a printout).
    static SafeWriteResult CheckPath(const QString& path, LinkAtPath links = LinkAtPath::Follow);

    // Removes the temporaries that writes of path (the file itself, links already followed) left
    // in its folder when their program ended before renaming them. A write holds a lock on its
    // temporary from its creation until it is renamed or removed, so the temporary of a write
    // still under way, in this program or another, is never touched. Returns how many went.
    static int RemoveStaleTemporaries(const QString& path);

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

// The temporary file of one write, beside the file it replaces: named ".<name>.vellamon-<random
// digits>" and locked from its creation until it is renamed or removed, which is how
// RemoveStaleTemporaries tells it from the temporaries of killed programs. The writer fills it
// through its descriptor, or opens it by its name (the PDF printer does): the lock belongs to this
// object's own descriptors, so another descriptor of the file may be opened and closed freely.
// Commit puts it in place; a temporary not committed is removed, at the latest with the object.
class SafeFileWriter::Temporary {
public:
    // For a write of path; with Follow the file at the end of its links is the one replaced.
    explicit Temporary(const QString& path, LinkAtPath links = LinkAtPath::Follow);
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Checks what is at path as WriteFile does (NotRegularFile, NameTooLong; Failed for no name or
    // an existing file that may not be written), removes the temporaries that killed writes of the
    // same file left, and creates this one: readable and writable as the user's umask allows, or
    // with the permissions, owner and group of the file it replaces. Failed or DiskFull when it
    // cannot be made.
    SafeWriteResult Create();
    // Appends bytes through the device calls; DiskFull when the device has no room for them.
    SafeWriteResult Write(const QByteArray& bytes);
    // Forces the contents to the device, closes the temporary and renames it over the file (the
    // rename made durable too). On failure the temporary is removed and the file stays as it was.
    SafeWriteResult Commit();
    // Removes the temporary; the file stays as it was.
    void Abandon();

    // The temporary's name and a descriptor of it open for reading and writing (-1 before it is
    // created and once it is committed or abandoned).
    const QString& GetPath() const { return m_temporary; }
    int GetDescriptor() const { return m_fd; }
    // The file the temporary replaces (path, or the end of its links).
    const QString& GetTarget() const { return m_target; }

private:
    bool Make();
    SafeWriteResult Failure(qint64 unwritten);

    QString m_path;
    LinkAtPath m_links;
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    int m_lock = -1; // a second descriptor of the temporary, holding its lock
    int m_error = 0;
};
