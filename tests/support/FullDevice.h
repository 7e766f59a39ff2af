#pragma once
// Disks that fill up, for the tests of everything the program writes.
//
// FailingDevice replaces the calls of SafeFileWriter while it lives: the device takes `room` more
// bytes, a write that reaches the end is cut short there, and the next one fails with writeError
// (ENOSPC for a full disk; 0 makes it return 0 without a reason). fsync and close can fail too.
// The free space it reports is the room left, unless reportedFree says otherwise.
//
// SmallFileSystem mounts a real tmpfs of a few pages where the system allows it (root, no
// container restriction); tests that need it skip where it cannot be mounted.
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemFiles.h"
#include "support/SystemForTests.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

class FailingDevice {
public:
    struct Faults {
        int64_t room = INT64_MAX;
        int writeError = ENOSPC;
        int fsyncError = 0;
        int closeError = 0;
        int64_t reportedFree = -2; // -2: the room left; -1: unknown
    };

    explicit FailingDevice(Faults faults)
        : m_state(std::make_shared<Faults>(faults))
    {
        SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
        calls.write = [state = m_state](int fd, const void* data, size_t size) -> ssize_t {
            if (state->room <= 0) {
                errno = state->writeError;
                return state->writeError ? -1 : 0;
            }
            const auto allowed
                = static_cast<size_t>(std::min<int64_t>(state->room, static_cast<int64_t>(size)));
            const ssize_t written = SystemFiles::Write(fd, data, static_cast<qint64>(allowed));
            if (written > 0)
                state->room -= written;
            return written;
        };
        calls.fsync = [state = m_state](int fd) { return Fail(SystemFiles::Flush(fd), state->fsyncError); };
        calls.close = [state = m_state](int fd) { return Fail(SystemFiles::Close(fd), state->closeError); };
        calls.bytesAvailable = [state = m_state](const QString&) -> qint64 {
            return state->reportedFree == -2 ? state->room : state->reportedFree;
        };
        m_previous = SafeFileWriter::ReplaceDeviceCalls(calls);
    }
    ~FailingDevice() { SafeFileWriter::ReplaceDeviceCalls(m_previous); }
    FailingDevice(const FailingDevice&) = delete;
    FailingDevice& operator=(const FailingDevice&) = delete;

private:
    static int Fail(int result, int error)
    {
        if (result != 0 || error == 0)
            return result;
        errno = error;
        return -1;
    }

    std::shared_ptr<Faults> m_state;
    SafeFileWriter::DeviceCalls m_previous;
};

class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size = "size=64k")
    {
        m_mounted = m_dir.isValid() && TestSystem::MountTmpfs(m_dir.path(), size);
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            TestSystem::Unmount(m_dir.path());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Fills the file system up to its last byte with a file of that name.
    void Fill(const QString& name = QStringLiteral("filler")) const
    {
        QFile filler(filePath(name));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'f');
        while (filler.write(block) > 0) { }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
