#pragma once
// Ties the running program to its desktop entry (vellamon.desktop) and gives its windows the
// program's icon: the installed theme icon, or the copy built into the program when not installed.
void ApplyDesktopIdentity();
