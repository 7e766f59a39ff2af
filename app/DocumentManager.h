#pragma once
// The file commands of the single document: New, Open, Save, Save As, the recent-file list,
// files given on the command line or dropped on the main window, and the question whether to
// save changes before they would be lost.
#include <QString>
#include <QStringList>

#include <functional>

enum class DocumentFileResult;

class CMainFrame;
class CVellamonDoc;
class CVellamonView;

class CDocumentManager {
public:
    CDocumentManager(CVellamonDoc* document, CMainFrame* frame, CVellamonView* view);
    ~CDocumentManager();

    // Each returns true when it was carried out (not cancelled, no failure).
    bool OnFileNew();
    bool OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    bool OnRecentFile(int index);
    // Opens path after asking to save the current changes.
    bool OpenFile(const QString& path);
    // Opens a file named on the command line (a decoded argument: any bytes). A name that is not
    // valid UTF-8 opens as an untitled experiment under that name, so Save asks where to save it.
    bool OpenCommandLineFile(const QString& argument);
    // Asks "Save changes to <name>?" when the record is modified; false when the student cancels
    // or the save fails.
    bool SaveModified();

    // Title of the main window: "<name> - Vellamon".
    void UpdateTitle();

    // The recent-file list, newest first; the callback stores it whenever it changes.
    void SetRecentFiles(const QStringList& files);
    const QStringList& recentFiles() const { return m_recentFiles; }
    std::function<void(const QStringList&)> onRecentFilesChanged;

    // File dialogs, replaceable in tests: return the chosen path or an empty string. Both start in
    // FileDialogFolder() (app/FileDialogFolder.h).
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& suggested)> askSavePath;

    static inline const QString kFilter = QStringLiteral("Vellamon Files (*.vlm)");
    static inline const QString kExtension = QStringLiteral(".vlm");

private:
    bool OpenWithoutAsking(const QString& path);
    // Loads through load and carries out what follows for the file shown as path: the messages, the
    // electrode positions back after a damaged file, the recent-file list (when remember), the title.
    bool Load(const QString& path, const std::function<DocumentFileResult()>& load, bool remember);
    bool SaveTo(const QString& path);
    QString SuggestedSavePath() const;
    bool ConfirmReplace(const QString& path) const;
    // Asks before Save writes over the document's file that has changed on disk; true for Yes.
    bool ConfirmReplaceChanged(const QString& path) const;
    void AddRecentFile(const QString& path);
    void ShowFileError(const QString& path, const QString& message) const;

    CVellamonDoc* m_document;
    CMainFrame* m_frame;
    CVellamonView* m_view;
    QStringList m_recentFiles;
};
