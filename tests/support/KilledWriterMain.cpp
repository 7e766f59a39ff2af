// A program killed in the middle of writing a file, for the tests of what its write leaves behind:
// it writes the first half of SIZE bytes to PATH through the safe file writer, says so with "w" on
// standard output and waits there until it is killed.
//   test_killed_writer PATH SIZE
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemArguments.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    const QStringList arguments = ProgramArguments(argc, argv);
    if (arguments.size() != 3)
        return 2;
    SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
    calls.write = [write = calls.write](int fd, const void* data, size_t size) -> ssize_t {
        const ssize_t written = write(fd, data, size / 2);
        std::fputs("w\n", stdout);
        std::fflush(stdout);
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
        return written;
    };
    SafeFileWriter::ReplaceDeviceCalls(calls);
    SafeFileWriter::WriteFile(arguments[1], QByteArray(arguments[2].toInt(), 'n'));
    return 1;
}
