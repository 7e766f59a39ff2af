#include "app/PrintFileDialog.h"

#include "platform/MessageBox.h"
#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>

namespace {

// The file the dialog's name field stands for: a relative name is in the home folder, as the
// dialog itself takes it.
QString NamedFile(const QLineEdit& field)
{
    const QString text = field.text();
    return QDir::isRelativePath(text) ? QDir::home().filePath(text) : text;
}

} // namespace

void PreparePrintDialog(QPrintDialog& dialog, const QString& file)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!field || !buttons)
        return; // a dialog of another make: the printout is checked before it is written
    field->setText(file);
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field] {
        const QString named = NamedFile(*field);
        const SafeWriteResult checked = SafeFileWriter::CheckPath(named);
        if (field->isEnabled() && checked != SafeWriteResult::Ok) {
            ShowFileMessage(&dialog, named, DocumentFileMessage(SaveResultOf(checked)));
            return;
        }
        // The dialog's own checks follow (a folder, a file that may not be written, replacing one).
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}
