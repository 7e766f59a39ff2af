// Linux: argv holds the exact bytes of each argument.
#include "platform/core/SystemArguments.h"

#include "platform/core/ArgumentText.h"

QStringList ProgramArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(DecodeArgument(QByteArray(argv[i])));
    return arguments;
}

void ConnectStandardStreams() { }
