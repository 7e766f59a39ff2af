#pragma once
// Every command of the program, one row each: its id, where it stands (menu, text, keys, prompt,
// toolbar picture), who carries it out and when it is enabled. The main window builds its menus
// and toolbar from the table; the application, the data commands and the view carry commands out
// through it (CarryOutCommand), the screen buttons' commands among them.
#include "app/ToolbarIcons.h"

#include <optional>
#include <span>

class CDataCommands;
class CVellamonApp;
class CVellamonView;

// The menu a command stands in.
enum class CommandMenu { None, File, Edit, View, Mode, Help };

// Who carries a command out.
enum class CommandHandler {
    None, // nobody: the command is shown and never enabled
    Frame, // the main window itself (a toggle of one of its bars)
    Application, // CVellamonApp: files, printing, preferences, the about box, exit
    DataCommands, // CDataCommands: copy, export, check
    View, // CVellamonView: switching screens, the wizards, closing the window
    Screen, // the current screen, through the view
};

// When a command is enabled.
enum class CommandEnabled {
    Always,
    Never,
    WithPicture, // the current screen has a printed picture to copy (CDataCommands::CanCopy)
    WithNumbers, // the current screen has numbers to export (CDataCommands::CanExport)
    WithResults, // the current screen has results the student can check (CDataCommands::CanCheck)
    WithReading, // the current screen has a reading to add to its fibre's graph
                 // (CDataCommands::CanAddReading)
};

// Those who carry commands out, as far as they exist where a command is carried out.
struct CommandTargets {
    CVellamonApp* app = nullptr;
    CDataCommands* dataCommands = nullptr;
    CVellamonView* view = nullptr;
};

struct CommandRow {
    int id = 0;
    CommandMenu menu = CommandMenu::None;
    const char* text = nullptr; // the menu text, '&' before the access key
    const char* keys = nullptr; // the shortcut, and another one
    const char* alternateKeys = nullptr;
    const char* prompt = nullptr; // the status bar text, then after a line end the tool tip
    bool separatorBefore = false; // in its menu
    std::optional<ToolbarIcon> icon {}; // its picture on the toolbar
    CommandHandler handler = CommandHandler::None;
    void (*run)(const CommandTargets& targets, int id) = nullptr; // null where nobody carries it out
    CommandEnabled enabled = CommandEnabled::Always;
};

// The rows in menu order (the menus' commands first, then the screen buttons').
std::span<const CommandRow> CommandTable();
// The row of command id, null for an unknown id.
const CommandRow* FindCommand(int id);
// Carries out command id when the one who handles it is among targets; false otherwise.
bool CarryOutCommand(int id, const CommandTargets& targets);
// The title of a menu ("&File" ...).
const char* CommandMenuTitle(CommandMenu menu);
