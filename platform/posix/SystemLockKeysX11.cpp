// Linux: the named keyboard indicators of the X server the toolkit is connected to.
#include "platform/SystemLockKeys.h"

#include <QGuiApplication>

// X11's headers come last: their macros (KeyRelease, None, Bool) clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

bool XIndicatorOn(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}

} // namespace

std::optional<LockKeyState> SystemLockKeyState()
{
    auto* app = qGuiApp;
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeyState { XIndicatorOn(display, "Caps Lock"), XIndicatorOn(display, "Num Lock"),
        XIndicatorOn(display, "Scroll Lock") };
}
