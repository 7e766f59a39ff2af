/*
 * Carries out copying, exporting, adding a reading and checking results for the current screen,
 * and keeps the matching menu actions enabled or greyed. The Can... tests decide both:
 * UpdateCommandStates applies them to the actions, and most commands ask them again before acting.
 * Commands arrive by id through OnCommand and come back from the command table to the On...
 * methods. The current screen is read from the view at each call, so UpdateCommandStates has to
 * run again when the screen or its data changes.
 */
#include "app/DataCommands.h"

#include "app/CheckResultsDlg.h"
#include "app/CommandTable.h"
#include "app/FileDialogFolder.h"
#include "app/MainFrame.h"
#include "app/ScreenData.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "framework/Screen.h"
#include "platform/FreedMemory.h"
#include "platform/MessageBox.h"
#include "platform/core/SafeFileWriter.h"
#include "record/VellamonDoc.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>

namespace {

// A switch an instructor sets for every user of the machine; on when it is not set.
bool ReadTeachingSwitch(const QString& key)
{
    // System scope leaves the user's own settings out, so a student's entry cannot override the
    // one for the machine.
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
        CVellamonApp::kSettingsOrganisation, CVellamonApp::kSettingsApplication);
    return settings.value(key, true).toBool();
}

} // namespace

bool ReadAllowResultChecking()
{
    return ReadTeachingSwitch(QStringLiteral("Teaching/AllowResultChecking"));
}

bool ReadAllowReadingsToGraph()
{
    return ReadTeachingSwitch(QStringLiteral("Teaching/AllowReadingsToGraph"));
}

// The frame may be null, and then no actions are touched. With a frame, the view must already be
// usable, because the last step asks it for the current screen.
CDataCommands::CDataCommands(
    CVellamonDoc* document, CMainFrame* frame, CVellamonView* view, bool allowChecking, bool allowReadings)
    : m_document(document)
    , m_frame(frame)
    , m_view(view)
    , m_allowChecking(allowChecking)
    , m_allowReadings(allowReadings)
{
    // An empty result means that the user cancelled. The lambda holds this, so it must not outlive
    // the object.
    askExportPath = [this](const QString& suggested) {
        QFileDialog dialog(m_frame, QStringLiteral("Export Data"), suggested, kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    if (QAction* check = m_frame ? m_frame->action(ID_HELP_CHECK_RESULTS) : nullptr)
        check->setVisible(m_allowChecking);
    if (QAction* add = m_frame ? m_frame->action(ID_EDIT_ADD_READING) : nullptr)
        add->setVisible(m_allowReadings); // from the menu and the toolbar alike
    UpdateCommandStates();
}

// Only dataCommands is filled in, so a command of another handler, such as ID_FILE_NEW, gives
// false.
bool CDataCommands::OnCommand(int id)
{
    return CarryOutCommand(id, { .dataCommands = this });
}

void CDataCommands::UpdateCommandStates()
{
    if (!m_frame)
        return;
    for (const CommandRow& row : CommandTable()) {
        if (row.enabled == CommandEnabled::Always || row.enabled == CommandEnabled::Never)
            continue; // the main window set them once
        if (QAction* action = m_frame->action(row.id))
            action->setEnabled(IsEnabled(row.enabled));
    }
}

bool CDataCommands::IsEnabled(CommandEnabled rule) const
{
    switch (rule) {
    case CommandEnabled::Always:
        return true;
    case CommandEnabled::Never:
        return false;
    case CommandEnabled::WithPicture:
        return CanCopy();
    case CommandEnabled::WithNumbers:
        return CanExport();
    case CommandEnabled::WithResults:
        return CanCheck();
    case CommandEnabled::WithReading:
        return CanAddReading();
    }
    return false;
}

bool CDataCommands::CanCopy() const
{
    // No screen may be current yet, so m_current is tested before the id is used.
    return m_view->m_current && ScreenHasPicture(m_view->m_currentId);
}

bool CDataCommands::CanExport() const
{
    return m_view->m_current && CurrentScreenCanExport(*m_view);
}

bool CDataCommands::CanCheck() const
{
    return m_allowChecking && m_view->m_current && m_view->m_currentId != kMainMenuScreen;
}

bool CDataCommands::CanAddReading() const
{
    return m_allowReadings && m_view->m_current && m_view->m_current->CanAddReadingToGraph();
}

bool CDataCommands::OnAddReading()
{
    // Asked again because a command can arrive by id without passing through the greyed action.
    if (!CanAddReading())
        return false;
    m_view->ToCurrentScreen(&CScreen::OnAddReadingToGraph);
    return true;
}

bool CDataCommands::OnCopy()
{
    if (!CanCopy())
        return false;
    const QImage picture = m_view->RenderPrintedPicture();
    const QList<DataTable> tables = CurrentScreenTables(*m_view);
    // The clipboard takes ownership in setMimeData. A return added before that call would leak the
    // object.
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    if (!tables.isEmpty()) {
        const QString text = FormatTables(tables, TableFormat::Tsv);
        // The same text goes in under two types, for programs that take plain text and for those
        // that look for tab-separated values.
        mime->setText(text);
        mime->setData(QStringLiteral("text/tab-separated-values"), text.toUtf8());
    }
    QGuiApplication::clipboard()->setMimeData(mime);
    ReturnFreedMemoryToSystem(); // the whole page the picture was cut from
    return true;
}

QString CDataCommands::SuggestedExportPath(const QString& what) const
{
    // Only the last suffix is dropped: the title "lab.2.dat" with what "Nerve" gives "lab.2
    // Nerve.csv". Both values go into one arg call, so a "%2" within the title is not replaced.
    const QString stem = QFileInfo(m_document->GetTitle()).completeBaseName();
    return FileDialogPath(QStringLiteral("%1 %2.csv").arg(stem, what));
}

bool CDataCommands::OnExportData()
{
    QString what;
    const QList<DataTable> tables = CurrentScreenExport(*m_view, &what);
    if (tables.isEmpty()) {
        ShowMessageBox(m_frame, QStringLiteral("There is nothing to export on this screen yet."), QString(),
            MbIcon::Information);
        return false;
    }
    const QString path = askExportPath(SuggestedExportPath(what));
    if (path.isEmpty())
        return false;
    const SafeWriteResult result
        = SafeFileWriter::WriteFile(path, FormatTables(tables, TableFormat::Csv).toUtf8());
    if (result == SafeWriteResult::Ok) {
        // Only a successful write changes the remembered folder.
        RememberFileDialogFolder(path);
        return true;
    }
    // Failed gets a text about the data file; the other results borrow the messages used for
    // saving documents.
    ShowFileMessage(m_frame, path,
        result == SafeWriteResult::Failed ? QStringLiteral("Failed to write the data file.")
                                          : DocumentFileMessage(SaveResultOf(result)));
    return false;
}

bool CDataCommands::OnCheckResults()
{
    if (!CanCheck())
        return false;
    // ForScreen may give no dialog, which counts as not carried out. Otherwise true says that the
    // dialog was shown, whatever came of it.
    const std::unique_ptr<CCheckResultsDlg> dialog
        = CCheckResultsDlg::ForScreen(m_frame, *m_document, m_view->m_currentId);
    if (!dialog)
        return false;
    dialog->DoModal();
    return true;
}
