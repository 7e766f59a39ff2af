#pragma once
// Icons of the standard toolbar: the icon theme's standard icon where a theme has one, else one
// drawn here that reads the same (a page, a folder, a disk, scissors, two pages, a clipboard, a
// printer, a question mark). Add Reading to Graph has no standard icon: always the drawn graph with
// a point being added.
#include <QIcon>

enum class ToolbarIcon { New, Open, Save, Cut, Copy, Paste, AddReading, Print, About };

inline constexpr ToolbarIcon kToolbarIcons[]
    = { ToolbarIcon::New, ToolbarIcon::Open, ToolbarIcon::Save, ToolbarIcon::Cut, ToolbarIcon::Copy,
          ToolbarIcon::Paste, ToolbarIcon::AddReading, ToolbarIcon::Print, ToolbarIcon::About };
inline constexpr int kToolbarIconSizes[] = { 16, 32 };

// The theme's icon for the command, else the drawn one as stored in the program's resources
// (each size read as PNG when first shown, so start-up draws nothing and loads no image plugin).
QIcon ToolbarIconFor(ToolbarIcon icon);
// The drawn icon alone (16 x 16 and 32 x 32 pixels), drawn now.
QIcon DrawnToolbarIcon(ToolbarIcon icon);
// One size of the drawn icon, drawn now.
QPixmap DrawnToolbarPixmap(ToolbarIcon icon, int size);
// The stored copy of one size of the drawn icon, relative to resources/ (`make icons` writes it).
QString StoredToolbarIconPath(ToolbarIcon icon, int size);
