#pragma once
// The commands that take numbers out of the program and check them: Edit > Copy (the screen's
// printed picture and its numbers as tab-separated text), File > Export Data... (a CSV file of
// what the screen is about) and Help > Check My Results... (hidden when the instructor has turned
// result checking off for the machine).
#include <QString>

#include <functional>

enum class CommandEnabled;
class CMainFrame;
class CVellamonDoc;
class CVellamonView;

class CDataCommands {
public:
    CDataCommands(CVellamonDoc* document, CMainFrame* frame, CVellamonView* view, bool allowChecking);

    // Carries out Copy, Export Data or Check My Results; false for any other command.
    bool OnCommand(int id);
    // Enables the three commands by what the current screen has (called whenever the view changes).
    void UpdateCommandStates();
    // Whether a command with that rule of the command table is enabled now.
    bool IsEnabled(CommandEnabled rule) const;

    bool CanCopy() const;
    bool CanExport() const;
    bool CanCheck() const;

    bool OnCopy();
    bool OnExportData();
    bool OnCheckResults();

    // The file dialog of Export Data, replaceable in tests: the chosen path or an empty string.
    std::function<QString(const QString& suggested)> askExportPath;

    static inline const QString kFilter = QStringLiteral("CSV Files (*.csv)");

private:
    QString SuggestedExportPath(const QString& what) const;

    CVellamonDoc* m_document;
    CMainFrame* m_frame;
    CVellamonView* m_view;
    bool m_allowChecking;
};

// The system-wide setting "Teaching/AllowResultChecking" (organisation "Physiology_Tenvale",
// application "VellamonW", system scope); true when it is not set.
bool ReadAllowResultChecking();
