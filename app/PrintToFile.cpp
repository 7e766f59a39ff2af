/*
 * Prints into a PDF file without the printer ever opening the chosen file. PreparePrintDialog puts
 * a name check between the dialog's Print button and the dialog's own handling. PrintToFile
 * repeats that check, lets the caller's print function fill a PDF in a temporary folder, and hands
 * its bytes to SafeFileWriter under the chosen name.
 */
#include "app/PrintToFile.h"

#include "app/FileDialogFolder.h"
#include "platform/MessageBox.h"
#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// The file the dialog's name field stands for: a relative name is in the home folder, as the
// dialog itself takes it.
QString NamedFile(const QLineEdit& field)
{
    const QString text = field.text();
    return QDir::isRelativePath(text) ? QDir::home().filePath(text) : text;
}

void ReportNotRegular(QWidget* owner, const QString& path)
{
    ShowFileMessage(owner, path, DocumentFileMessage(DocumentFileResult::NotRegularFile));
}

} // namespace

void PreparePrintDialog(QPrintDialog& dialog, const QString& file)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    // Only a button box directly in the dialog counts; one nested deeper in another widget is not
    // taken.
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!field || !buttons)
        return; // a dialog of another make: PrintToFile still checks before it writes
    field->setText(file);
    // The dialog's own reaction to the button is taken off first, otherwise it would run beside
    // the check. Where there was none to take off, the dialog stays as it is.
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field] {
        // A disabled name field is not checked. A refused name returns before the dialog is
        // accepted, so it stays open for another name.
        if (field->isEnabled() && !SafeFileWriter::MayReplace(NamedFile(*field))) {
            ReportNotRegular(&dialog, NamedFile(*field));
            return;
        }
        // The dialog's own checks follow (a folder, a file that may not be written, replacing one).
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

bool PrintToFile(QPrinter& printer, const std::function<bool(QPrinter*)>& print, QWidget* owner)
{
    const QString out = printer.outputFileName();
    if (!SafeFileWriter::MayReplace(out)) {
        ReportNotRegular(owner, out);
        return false;
    }
    const QTemporaryDir temporary;
    const QString produced = temporary.filePath(QStringLiteral("printout.pdf"));
    bool printed = false;
    if (temporary.isValid()) {
        printer.setOutputFileName(produced);
        printed = print(&printer);
        // The chosen name goes back whether printing worked or not, since the caller keeps using
        // this printer.
        printer.setOutputFileName(out);
    }
    QFile pdf(produced);
    // With no temporary folder nothing was printed, so this one test covers a missing folder, a
    // refused print and a PDF that cannot be read.
    if (!printed || !pdf.open(QIODevice::ReadOnly)) {
        ShowMessageBox(owner, QStringLiteral("The printout could not be started on %1.").arg(out), QString(),
            MbIcon::Exclamation);
        return false;
    }
    const SafeWriteResult result = SafeFileWriter::WriteFile(out, pdf.readAll());
    if (result != SafeWriteResult::Ok) {
        ShowFileMessage(owner, out,
            result == SafeWriteResult::Failed ? QStringLiteral("Failed to write the printout.")
                                              : DocumentFileMessage(SaveResultOf(result)));
        return false;
    }
    // Only a completed write changes the folder that is remembered.
    RememberFileDialogFolder(out);
    return true;
}
