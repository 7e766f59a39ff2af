// Windows: the toggle bit of each lock key in the keyboard state.
#include "platform/SystemLockKeys.h"

#include <windows.h>

namespace {

bool Toggled(int key)
{
    return (GetKeyState(key) & 1) != 0;
}

} // namespace

std::optional<LockKeyState> SystemLockKeyState()
{
    return LockKeyState { Toggled(VK_CAPITAL), Toggled(VK_NUMLOCK), Toggled(VK_SCROLL) };
}
