#pragma once
// The program's command line as the system gives it. Linux gives bytes: main's argv is decoded
// byte for byte (DecodeArgument). Windows gives UTF-16: the command line's own text is taken, so a
// file named with characters outside the local code page still opens. Each system has its source in
// platform/core/posix and platform/core/windows.
#include <QStringList>

// The arguments, program name first. Once the application object exists, without the toolkit's
// own options (which it takes out of argv).
QStringList ProgramArguments(int argc, char** argv);

// Connects standard output and error to the console the program was started from, where the system
// starts a windowed program without them (Windows); elsewhere nothing to do.
void ConnectStandardStreams();
