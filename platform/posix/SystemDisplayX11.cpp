// Linux: the X display in DISPLAY, opened once to see that it answers.
#include "platform/SystemDisplay.h"

#include <X11/Xlib.h>

QString SystemDisplayName()
{
    return qEnvironmentVariable("DISPLAY");
}

bool DisplayAnswers(const QString& name)
{
    Display* display = XOpenDisplay(name.toLocal8Bit().constData());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
