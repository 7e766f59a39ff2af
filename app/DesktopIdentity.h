#pragma once
// Ties the running program to its desktop entry (vellamon.desktop) and gives its windows the
// program's icon: the installed theme icon, or the copy built into the program when not installed.

// Before the main window is shown: the desktop entry, and the icon in the small sizes the title bar
// and the taskbar show, so the window appears with its icon.
void ApplyDesktopIdentity();
// After the main window's first paint: the icon in every size (window switchers show the large
// ones), the theme's where one is installed. Reading the large pictures would delay the window.
void CompleteWindowIcon();
