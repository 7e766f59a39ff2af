#pragma once
// Printing into a PDF file from the window. The print dialog proposes its file in the folder every
// file dialog starts in, and refuses a name where a folder, device or pipe is before the toolkit's
// own check opens it (which would wait for ever on a pipe). The printout goes to a temporary file
// first and reaches the chosen name through SafeFileWriter, so a failure keeps an earlier file.
#include <QString>

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

// Sets the dialog's output file to file and puts the check in front of its Print button.
void PreparePrintDialog(QPrintDialog& dialog, const QString& file);

// Prints with print into printer's output file (the printer prints to a PDF file); false after a
// message box when the file may not be replaced, the printout could not be made or not written.
bool PrintToFile(QPrinter& printer, const std::function<bool(QPrinter*)>& print, QWidget* owner);
