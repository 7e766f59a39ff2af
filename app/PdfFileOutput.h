#pragma once
// A printout into a PDF file that replaces the file only once it is complete. The printer writes into
// the temporary of a SafeFileWriter write beside the target (locked while the printout lasts, so
// that the one of a killed printout is removed at the next write of the file); the temporary is then
// checked (the printer reported no error, the file is not empty and ends with its cross-reference
// trailer) and put in place as SafeFileWriter puts its files, the replaced file's owner, group and
// permissions kept. On any failure the target stays as it was and the temporary is removed. The
// printer's own writes are not checked by the toolkit, so a full disk shows only as a PDF cut short.
#include "platform/core/SafeFileWriter.h"

#include <QByteArray>
#include <QString>

class QIODevice;
class QPrinter;

enum class PdfOutputResult {
    Ok,
    CannotCreate, // no temporary file can be made beside the target (no such folder, no permission)
    Incomplete, // the PDF came out cut short or could not be put in place
    DiskFull, // the same, on a device without room left
};

class CPdfFileOutput {
public:
    explicit CPdfFileOutput(const QString& target);
    ~CPdfFileOutput();
    CPdfFileOutput(const CPdfFileOutput&) = delete;
    CPdfFileOutput& operator=(const CPdfFileOutput&) = delete;

    // Makes the temporary file and points printer at it (as a PDF). Nothing but a regular file that
    // may be written is replaced (a symbolic link stays; the file it leads to is replaced).
    PdfOutputResult Begin(QPrinter& printer);
    // After the printer's painter has ended: puts the temporary file in place when it holds a complete
    // PDF. The printer is pointed back at the target's name.
    PdfOutputResult Finish(QPrinter& printer);

    // Free bytes below which an incomplete PDF is put down to a full disk.
    static constexpr qint64 kNearlyFull = 1 << 20;

private:
    PdfOutputResult Failure() const;

    QString m_target; // the name the printer is given back
    SafeFileWriter::Temporary m_temporary;
};

// True when device, read from its start, holds a whole PDF: it starts with "%PDF-" and ends with
// "startxref", the offset of its cross-reference table and "%%EOF", and that offset leads to "xref"
// (so no bytes went missing in the middle either).
bool IsCompletePdf(QIODevice& device);
