#pragma once
// The file calls that differ between systems. Linux and Windows each have their own source
// (platform/core/posix, platform/core/windows); the rest of the program calls only these.
//
// Names are text everywhere. On Linux a name's bytes are EncodeArgument's (bytes that are not UTF-8
// kept exactly); on Windows the UTF-16 name reaches the system unchanged, so every name that
// exists can be opened. Files are always opened in binary mode: no line ends are translated and no
// Ctrl-Z byte ends a file early.
#include <QString>
#include <QtGlobal>

class QFile;

namespace SystemFiles {

enum class Kind { Missing, Regular, Folder, Other };

// What is at path, following symbolic links: Other for pipes, devices and sockets.
Kind KindOf(const QString& path);
// Whether both names reach the same existing file.
bool SameFile(const QString& a, const QString& b);
// Whether the toolkit's own file calls, given the name, reach exactly the file it names (on Linux
// not when the name holds bytes that are not UTF-8).
bool ToolkitReaches(const QString& name);
// Opens a regular file for reading, without waiting on a pipe or device at the name. Returns the
// reason it cannot ("No such file or directory", "Is a directory", "Not a regular file", ...), or an
// empty text when file is open.
QString OpenRegularFile(QFile& file, const QString& name);

// The steps of putting a new file in place through a temporary one beside it. A file is the C
// library's descriptor; a call that fails returns -1 (false) and leaves the reason in errno.
//
// Creates a new file that must not exist yet, for writing; on Windows every write goes through
// the cache to the device.
int CreateNew(const QString& path);
qint64 Write(int file, const void* data, qint64 size);
// Makes the written contents durable on the device.
int Flush(int file);
int Close(int file);
// Renames from over to, replacing a file at to in one step.
bool Replace(const QString& from, const QString& to);
void Remove(const QString& path);
// The permissions of the regular file at path (not following a link), to give its replacement; -1
// when there is no such file or the system gives a new file its folder's permissions (Windows).
int Permissions(const QString& path);
// The permissions a new file gets (what the user's umask allows); -1 on Windows, as above.
int NewFilePermissions();
bool SetPermissions(int file, int permissions);
// Makes a rename in folder durable where the system needs a separate step for it.
void SyncFolder(const QString& folder);
// Whether errno's value says the device or the user's quota is full.
bool IsOutOfSpace(int error);

} // namespace SystemFiles
