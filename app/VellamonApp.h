#pragma once
// The application: start-up in a fixed order (random seed, drawing resources, program options,
// record, main window and view, command line), the application commands (files, printing,
// preferences, about), and the parameters file written back at shutdown.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CDataCommands;
struct CommandLineRequest;
class CDocumentManager;
class CHeadlessSession;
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

    // Carries out a parsed command line: the window with its message loop, a run without a window,
    // or an answer (help, version, usage error). Returns the exit status.
    int Run(const CommandLineRequest& request);
    // Start-up of the window; arguments are the files of the command line (the first is opened).
    // Returns false when the program must end.
    bool InitInstance(const QStringList& arguments);
    // Shutdown: writes the program options to the parameters file (once).
    void ExitInstance();

    // The commands of the menus and toolbar that the application or its data commands carry out
    // (app/CommandTable.cpp); false for the others.
    bool OnCommand(int id);
    // File > Print... (direct: to the printer set up, without the dialog), Print Preview, Print
    // Setup... and Edit > Preferences...
    void OnPrint(bool direct);
    void OnPrintPreview();
    void OnPrintSetup();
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
    // The printer the print commands use (its choice and paper kept from Print Setup).
    QPrinter* printer();

private:
    void ReadParametersFile();
    void WriteParametersFile();
    void LoadSettings();
    void SaveSettings();
    void CreateWindows();
    // Right after the main window's first paint: what that picture did not need.
    void CompleteStartUp();
    bool ProcessCommandLine(const QStringList& arguments);
    // Prints the current screen; a printer that cannot be opened is reported.
    void PrintCurrentScreen(QPrinter* target);
    // The file the print dialog proposes for a PDF: the one printed to last while its folder
    // exists, else one named after the experiment in FileDialogFolder().
    QString PrintFileName();
    // Prints into the printer's PDF file, which is replaced only by a complete PDF and never when
    // it is a folder, device or pipe; a failure (a full disk among them) is reported and leaves the
    // file as it was.
    void PrintToPdfFile(QPrinter* target, int copies);
    // A message box with message, whose %1 is where the printout was going.
    void ReportPrintFailure(const QString& where, const QString& message) const;
    // Start-up without a window: the same random seed, drawing resources and program options (read,
    // never written back, as nothing changes them), then the task.
    // errorsInMessageBox: the error lines of the run are shown in a message box at its end as well.
    int RunHeadless(const std::function<int(CHeadlessSession&)>& task, bool errorsInMessageBox);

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

// Directory of the per-user settings; empty where they are not a file (the Windows registry).
QString SettingsDirectory();
// Where the parameters file is (platform/core/SystemPlaces.h for the folder when TEMP is unset).
QString ParametersPath();
