#pragma once
// What tells whether a file on disk is still the one seen earlier, without reading it: which file
// the name leads to (device and inode, so a file put in its place by rename counts as another),
// its size and its modification time.
#include <QString>

#include <cstdint>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since 1970

    // The stamp of the file path leads to (links followed); exists is false when there is none.
    static FileStamp Of(const QString& path);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
