// A program killed in the middle of writing a file, for the tests of what its write leaves behind:
// it writes the first half of SIZE bytes to PATH through the safe file writer and stops there
// until it is killed (support/KilledProgram.h).
//   test_killed_writer PATH SIZE
#include "support/KilledProgram.h"

#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemArguments.h"

int main(int argc, char** argv)
{
    const QStringList arguments = ProgramArguments(argc, argv);
    if (arguments.size() != 3)
        return 2;
    SafeFileWriter::DeviceCalls calls = SafeFileWriter::SystemDeviceCalls();
    calls.write = [write = calls.write](int fd, const void* data, size_t size) -> ssize_t {
        write(fd, data, size / 2);
        StopUntilKilled();
    };
    SafeFileWriter::ReplaceDeviceCalls(calls);
    SafeFileWriter::WriteFile(arguments[1], QByteArray(arguments[2].toInt(), 'n'));
    return 1; // the write ended without reaching its stop
}
