#pragma once
// Icons of the standard toolbar: the icon theme's standard icon where a theme has one, else one
// drawn here that reads the same (a page, a folder, a disk, scissors, two pages, a clipboard, a
// printer, a question mark).
#include <QIcon>

enum class ToolbarIcon { New, Open, Save, Cut, Copy, Paste, Print, About };

// The theme's icon for the command, or the drawn one.
QIcon ToolbarIconFor(ToolbarIcon icon);
// The drawn icon alone (16 x 16 and 32 x 32 pixels).
QIcon DrawnToolbarIcon(ToolbarIcon icon);
