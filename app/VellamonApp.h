#pragma once
// The application: start-up in a fixed order (random seed, drawing resources, program options,
// record, main window and view, command line), the application commands (files, printing,
// preferences, about), and the parameters file written back at shutdown.
#include <QString>
#include <QStringList>

#include <memory>

class CDataCommands;
class CDocumentManager;
class CMainFrame;
class CVellamonDoc;
class CVellamonView;
class QPrinter;

class CVellamonApp {
public:
    CVellamonApp();
    ~CVellamonApp();
    CVellamonApp(const CVellamonApp&) = delete;
    CVellamonApp& operator=(const CVellamonApp&) = delete;

    // Start-up; arguments are the command line without the program name. Returns false when the
    // program must end (a file on the command line could not be carried out).
    bool InitInstance(const QStringList& arguments);
    // Shutdown: writes the program options to the parameters file (once).
    void ExitInstance();

    // Application commands of the menus and toolbar; false for a command the view handles.
    bool OnCommand(int id);
    void OnPreferences();

    CVellamonDoc* document() const { return m_document.get(); }
    CMainFrame* frame() const { return m_frame; }
    CVellamonView* view() const { return m_view; }
    CDocumentManager* documents() const { return m_documents.get(); }
    CDataCommands* dataCommands() const { return m_dataCommands.get(); }
    const QString& parametersPath() const { return m_parametersPath; }

    // Per-user settings: organisation and application names.
    static inline const QString kSettingsOrganisation = QStringLiteral("Physiology_Tenvale");
    static inline const QString kSettingsApplication = QStringLiteral("VellamonW");

    int previewPages() const { return m_previewPages; }

private:
    void ReadParametersFile();
    void WriteParametersFile();
    void LoadSettings();
    void SaveSettings();
    void CreateWindows();
    bool ProcessCommandLine(const QStringList& arguments);
    QPrinter* printer();
    void OnPrint(bool direct);
    void OnPrintPreview();
    void OnPrintSetup();

    std::unique_ptr<CVellamonDoc> m_document;
    CMainFrame* m_frame = nullptr; // deleted with the application
    CVellamonView* m_view = nullptr; // owned by the frame
    QString m_parametersPath;
    std::unique_ptr<CDocumentManager> m_documents;
    std::unique_ptr<CDataCommands> m_dataCommands;
    std::unique_ptr<QPrinter> m_printer;
    QStringList m_recentFiles;
    int m_previewPages = 1;
    bool m_exited = false;
};

// Directory of the per-user settings (the parameters file's fallback directory).
QString SettingsDirectory();
