#pragma once
// The file calls that differ between systems. Linux and Windows each have their own source
// (platform/core/posix, platform/core/windows); the rest of the program calls only these.
//
// Names are text everywhere. On Linux a name's bytes are EncodeArgument's (bytes that are not UTF-8
// kept exactly); on Windows the UTF-16 name reaches the system unchanged, so every name that
// exists can be opened. Files are always opened in binary mode: no line ends are translated and no
// Ctrl-Z byte ends a file early.
#include "platform/core/FileStamp.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QFile;

namespace SystemFiles {

enum class Kind { Missing, Regular, Folder, Other };
// Whether a symbolic link at a name is looked through (Follow) or taken for itself (Stop: Other).
enum class Links { Follow, Stop };

// What is at path: Other for pipes, devices and sockets. Missing also when the name cannot be
// looked at; errno then says why (ENAMETOOLONG for a name, or a part of it, longer than the
// system allows).
Kind KindOf(const QString& path, Links links = Links::Follow);
// The stamp of the file path leads to (links followed); exists is false when there is none.
FileStamp StampOf(const QString& path);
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
// Creates a new file that must not exist yet, for reading and writing; on Windows every write goes
// through the cache to the device.
int CreateNew(const QString& path);
// Takes the lock a write holds on the new file at path (open as file) for as long as any copy of
// the descriptor stays open, and makes sure path still leads to that file (RemoveUnlockedFiles may
// have removed it between its creation and the lock). True also where the file system has no
// locks: there no file is ever taken for unlocked.
bool LockAsWriter(int file, const QString& path);
// A second descriptor of the same open file, sharing its lock.
int Duplicate(int file);
// Removes each regular file in folder (no link, folder or device) whose name chosen accepts and
// that no write holds locked: its writer ended before putting it in place. The very file found
// unlocked is the one removed, even if its name changes meanwhile. Returns how many went.
int RemoveUnlockedFiles(const QString& folder, const std::function<bool(const QString& name)>& chosen);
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
// Gives the new file open at file what the regular file at replaced (not following a link) has
// that a new file does not: on Linux its permissions, and its owner and group as far as the user
// may give them (root gives both; anyone else only a group they belong to, and the file is theirs
// anyway: they could write the folder, so the old file could have been replaced by one of theirs).
// On Windows nothing: a new file takes its folder's access rights. Nothing either when there is no
// such file. False (errno) when the permissions cannot be given.
bool TakeOwnerAndPermissions(int file, const QString& replaced);
// Makes a rename in folder durable where the system needs a separate step for it.
void SyncFolder(const QString& folder);
// Whether errno's value says the device or the user's quota is full.
bool IsOutOfSpace(int error);

} // namespace SystemFiles
