#pragma once
// The display a windowed start needs. On Linux it is the X display named by DISPLAY, which may
// not answer; Windows always has its desktop, so there is nothing to check. Each system has its
// source in platform/posix and platform/windows.
#include <QString>

// The display the program would open: DISPLAY's value on Linux (empty when unset), the desktop on
// Windows.
QString SystemDisplayName();
// Whether the display of that name can be opened now.
bool DisplayAnswers(const QString& name);
