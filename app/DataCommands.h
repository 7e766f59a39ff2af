#pragma once
// The commands that take numbers out of the program and check them: Edit > Copy (the screen's
// printed picture and its numbers as tab-separated text), File > Export Data... (a CSV file of
// what the screen is about) and Help > Check My Results... (hidden when the instructor has turned
// result checking off for the machine); and when Edit > Add Reading to Graph is enabled, and whether
// it is offered at all (the instructor may turn it off for the machine).
#include <QString>

#include <functional>

enum class CommandEnabled;
class CMainFrame;
class CVellamonDoc;
class CVellamonView;

class CDataCommands {
public:
    CDataCommands(CVellamonDoc* document, CMainFrame* frame, CVellamonView* view, bool allowChecking,
        bool allowReadings = true);

    // Carries out Copy, Export Data, Check My Results or Add Reading to Graph; false for any other command.
    bool OnCommand(int id);
    // Enables the commands whose rule follows the current screen (called whenever the view changes).
    void UpdateCommandStates();
    // Whether a command with that rule of the command table is enabled now.
    bool IsEnabled(CommandEnabled rule) const;

    bool CanCopy() const;
    bool CanExport() const;
    bool CanCheck() const;
    // The switch is on and the current screen has a reading to add (the command itself is the screen's).
    bool CanAddReading() const;

    bool OnCopy();
    bool OnExportData();
    bool OnCheckResults();
    // Edit > Add Reading to Graph, carried out by the current screen while CanAddReading.
    bool OnAddReading();

    // The file dialog of Export Data, replaceable in tests: the chosen path or an empty string.
    std::function<QString(const QString& suggested)> askExportPath;

    static inline const QString kFilter = QStringLiteral("CSV Files (*.csv)");

private:
    QString SuggestedExportPath(const QString& what) const;

    CVellamonDoc* m_document;
    CMainFrame* m_frame;
    CVellamonView* m_view;
    bool m_allowChecking;
    bool m_allowReadings;
};

// The system-wide setting "Teaching/AllowResultChecking" (organisation "Physiology_Tenvale",
// application "VellamonW", system scope); true when it is not set.
bool ReadAllowResultChecking();
// The system-wide setting "Teaching/AllowReadingsToGraph", read the same way: whether the experiment
// screens offer Edit > Add Reading to Graph; true when it is not set.
bool ReadAllowReadingsToGraph();
