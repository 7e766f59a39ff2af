#pragma once
// The folder every file dialog of the window starts in (Open, Save As, Export Data, the print
// dialog's file): the folder of the last file saved or opened, kept in the per-user settings
// across runs, while it exists; else the Documents folder if it exists; else the home folder.
#include <QString>

QString FileDialogFolder();
// The file of that name in FileDialogFolder(): what a dialog proposes.
QString FileDialogPath(const QString& fileName);
// Remembers the folder of a file just saved or opened for the next dialog.
void RememberFileDialogFolder(const QString& file);
