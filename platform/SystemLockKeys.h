#pragma once
// The state of the Caps Lock, Num Lock and Scroll Lock keys as the system tells it: on Linux the X
// server's keyboard indicators, on Windows the keyboard state. Each system has its source in
// platform/posix and platform/windows.
#include <optional>

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// nullopt when the system cannot tell (no X display, as under Wayland or offscreen).
std::optional<LockKeyState> SystemLockKeyState();
