/*
 * Keeps one on/off switch for the whole program, initially on.
 */
#include "platform/DrawingShortcuts.h"

namespace {

bool s_enabled = true;

} // namespace

bool DrawingShortcuts::Enabled()
{
    return s_enabled;
}

void DrawingShortcuts::SetEnabled(bool on)
{
    s_enabled = on;
}
