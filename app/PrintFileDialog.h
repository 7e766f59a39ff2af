#pragma once
// The file of the print dialog (its "Print to File (PDF)" choice): proposed in the folder every file
// dialog starts in, and refused when a folder, device or pipe is there before the toolkit's own check
// opens it (which would wait for ever on a pipe without a reader).
#include <QString>

class QPrintDialog;

// Sets the dialog's output file to file and puts the check in front of its Print button.
void PreparePrintDialog(QPrintDialog& dialog, const QString& file);
