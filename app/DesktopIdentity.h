#pragma once
// Ties the running program to its desktop entry (vellamon.desktop) and gives its windows the
// program's icon: the installed theme icon, or the copy built into the program when not installed.

// Before the main window is shown: the desktop entry.
void ApplyDesktopIdentity();
// After the main window's first paint: the icon in every size (window switchers show the large
// ones), the theme's where one is installed. The first picture inside the window does not need it,
// and reading the pictures would delay it; the window manager takes the icon up when it comes.
void CompleteWindowIcon();
