/*
 * Carries out the file commands by asking the user, calling the document and then bringing the
 * title, recent-file list and view into line with the result. Commands that replace the record go
 * through SaveModified first, so a Cancel or a failed save stops them before the record is
 * replaced. Opening ends in Load and saving ends in SaveTo, so the follow-up steps are the same
 * whichever command began them. The document, frame and view are borrowed pointers; calls on the
 * frame are guarded against null, while the document and view must exist.
 */
#include "app/DocumentManager.h"

#include "app/CommandLine.h"
#include "app/FileDialogFolder.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "platform/MessageBox.h"
#include "platform/core/SystemFiles.h"
#include "record/VellamonDoc.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

CDocumentManager::CDocumentManager(CVellamonDoc* document, CMainFrame* frame, CVellamonView* view)
    : m_document(document)
    , m_frame(frame)
    , m_view(view)
{
    m_document->onModifiedChanged = [this](bool modified) {
        if (m_frame)
            m_frame->setWindowModified(modified);
    };
    askOpenPath = [this] {
        return QFileDialog::getOpenFileName(m_frame, QStringLiteral("Open"), FileDialogFolder(), kFilter);
    };
    askSavePath = [this](const QString& suggested) {
        // The dialog adds the extension itself, so its overwrite question is about the real name.
        QFileDialog dialog(m_frame, QStringLiteral("Save As"), suggested, kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kExtension.mid(1));
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

CDocumentManager::~CDocumentManager()
{
    // The callback set in the constructor captures this and would dangle once this object is gone.
    // The document is still used here, so it has to outlive the manager.
    m_document->onModifiedChanged = nullptr;
}

void CDocumentManager::UpdateTitle()
{
    // "[*]" shows unsaved changes the way the desktop shows them for every program.
    if (m_frame) {
        m_frame->setWindowTitle(m_document->GetTitle() + QStringLiteral("[*] - Vellamon"));
        m_frame->setWindowModified(m_document->IsModified());
    }
}

void CDocumentManager::ShowFileError(const QString& path, const QString& message) const
{
    ShowFileMessage(m_frame, path, message);
}

bool CDocumentManager::SaveModified()
{
    if (!m_document->IsModified())
        return true;
    const MbResult answer
        = ShowMessageBox(m_frame, QStringLiteral("Save changes to %1?").arg(m_document->GetTitle()),
            QString(), MbIcon::Exclamation, MbButtons::YesNoCancel);
    if (answer == MbResult::Cancel)
        return false;
    // No counts as success: the caller may go on and discard the changes.
    if (answer == MbResult::No)
        return true;
    // Yes succeeds only if the save does, so a cancelled Save As or a write error also stops the
    // caller.
    return OnFileSave();
}

bool CDocumentManager::OnFileNew()
{
    if (!SaveModified())
        return false;
    m_document->OnNewDocument();
    UpdateTitle();
    m_view->OnInitialUpdate();
    return true;
}

bool CDocumentManager::OnFileOpen()
{
    const QString path = askOpenPath();
    return !path.isEmpty() && OpenFile(path);
}

bool CDocumentManager::OpenFile(const QString& path)
{
    return SaveModified() && OpenWithoutAsking(path);
}

bool CDocumentManager::OnRecentFile(int index)
{
    if (index < 0 || index >= m_recentFiles.size())
        return false;
    // Copied before SaveModified, because a save there reorders the list through AddRecentFile.
    // With [A, B, C], a modified C open and index 1 chosen, saving C gives [C, A, B], where index
    // 1 would be A instead of B.
    const QString path = m_recentFiles[index];
    if (!SaveModified())
        return false;
    if (!OpenWithoutAsking(path) && !QFileInfo::exists(path)) {
        // A file that is gone leaves the list.
        m_recentFiles.removeAll(path);
        SetRecentFiles(m_recentFiles);
        if (onRecentFilesChanged)
            onRecentFilesChanged(m_recentFiles);
        return false;
    }
    return true;
}

bool CDocumentManager::OpenCommandLineFile(const QString& argument)
{
    // OpenFile asks SaveModified itself, and the other branch asks it below, so the question comes
    // once either way.
    if (SystemFiles::ToolkitReaches(argument))
        return OpenFile(argument);
    if (!SaveModified())
        return false;
    const QString shown = DisplayArgument(argument);
    return Load(
        shown,
        [&] {
            QFile file;
            if (!OpenArgumentFile(file, argument).isEmpty())
                return DocumentFileResult::CannotOpen;
            const DocumentFileResult result = m_document->LoadDocument(file);
            if (result == DocumentFileResult::Ok) {
                m_document->SetPathName(QString());
                m_document->SetTitle(QFileInfo(shown).fileName());
            }
            return result;
        },
        false);
}

bool CDocumentManager::OpenWithoutAsking(const QString& path)
{
    return Load(
        path, [&] { return m_document->OpenDocumentFile(path); }, true);
}

bool CDocumentManager::Load(
    const QString& path, const std::function<DocumentFileResult()>& load, bool remember)
{
    const QByteArray screens = m_view->SaveScreenState();
    const DocumentFileResult result = load();
    // Unlike after a format error, the title and view are not refreshed when the file could not be
    // opened at all.
    if (result == DocumentFileResult::CannotOpen) {
        ShowFileError(path, DocumentFileMessage(result));
        return false;
    }
    if (result == DocumentFileResult::FormatError) {
        // Electrode positions read before the damage was found are not the new experiment's.
        m_view->RestoreScreenState(screens);
        ShowMessageBox(m_frame, DocumentFileMessage(result), QString(), MbIcon::Exclamation);
        UpdateTitle();
        m_view->OnInitialUpdate();
        return false;
    }
    // A file loaded through its raw argument is known here only by its displayed name, which need
    // not lead back to the file, so it is not remembered.
    if (remember) {
        AddRecentFile(path);
        RememberFileDialogFolder(path);
    }
    UpdateTitle();
    m_view->OnInitialUpdate();
    return true;
}

bool CDocumentManager::OnFileSave()
{
    const QString path = m_document->GetPathName();
    if (path.isEmpty())
        return OnFileSaveAs();
    // Answering No returns false, so when SaveModified made this call, the command waiting on it
    // stops too.
    if (m_document->FileChangedOnDisk() && !ConfirmReplaceChanged(path))
        return false;
    return SaveTo(path);
}

bool CDocumentManager::OnFileSaveAs()
{
    QString path = askSavePath(SuggestedSavePath());
    if (path.isEmpty())
        return false;
    // Only a name without a suffix is extended: "trial" becomes "trial.vlm", while "trial.txt"
    // stays. The longer name is a different file from the one chosen, so it needs an overwrite
    // question of its own.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += kExtension;
        if (QFileInfo::exists(path) && !ConfirmReplace(path))
            return false;
    }
    return SaveTo(path);
}

bool CDocumentManager::ConfirmReplace(const QString& path) const
{
    const MbResult answer = ShowMessageBox(m_frame,
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
        QString(), MbIcon::Exclamation, MbButtons::YesNo);
    return answer == MbResult::Yes;
}

bool CDocumentManager::ConfirmReplaceChanged(const QString& path) const
{
    const MbResult answer = ShowMessageBox(m_frame,
        QStringLiteral("%1\n\nThis file has been changed since it was opened or last saved here, perhaps by "
                       "Vellamon in another window.\nDo you want to replace it with this experiment?\n\n"
                       "(No leaves the file as it is; File > Save As... saves this experiment under "
                       "another name.)")
            .arg(QDir::toNativeSeparators(path)),
        QString(), MbIcon::Exclamation, MbButtons::YesNoDefaultNo);
    return answer == MbResult::Yes;
}

QString CDocumentManager::SuggestedSavePath() const
{
    const QString path = m_document->GetPathName();
    return FileDialogPath(path.isEmpty() ? m_document->GetTitle() + kExtension : QFileInfo(path).fileName());
}

bool CDocumentManager::SaveTo(const QString& path)
{
    const DocumentFileResult result = m_document->SaveDocumentFile(path);
    if (result != DocumentFileResult::Ok) {
        ShowFileError(path, DocumentFileMessage(result));
        return false;
    }
    AddRecentFile(path);
    RememberFileDialogFolder(path);
    UpdateTitle();
    return true;
}

void CDocumentManager::SetRecentFiles(const QStringList& files)
{
    // mid keeps the front of the list, so the oldest entries drop off and a shorter list passes
    // whole. onRecentFilesChanged is not called here; callers that need the list stored call it
    // themselves.
    m_recentFiles = files.mid(0, CMainFrame::kRecentFileCount);
    if (m_frame)
        m_frame->UpdateRecentFiles(m_recentFiles);
}

void CDocumentManager::AddRecentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending keeps one entry per path: adding B to [A, B, C] gives [B, A, C].
    // The absolute form lets a relative and a full path to the same file match.
    m_recentFiles.removeAll(absolute);
    m_recentFiles.prepend(absolute);
    SetRecentFiles(m_recentFiles);
    if (onRecentFilesChanged)
        onRecentFilesChanged(m_recentFiles);
}
