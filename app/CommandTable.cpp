/*
 * Turns a command id into a call on whichever object carries the command out. A constant table
 * holds one row for each command, and its small builder functions fill in rows that share a
 * pattern. CarryOutCommand finds the row by id, checks that the object its handler needs is among
 * the targets, and calls the row's function with the targets and the id. Menu items and screen
 * buttons can thus share one function while keeping their own ids. The table is fixed at compile
 * time and nothing here changes while the program runs.
 */
#include "app/CommandTable.h"

#include "app/DataCommands.h"
#include "app/DocumentManager.h"
#include "app/MainFrame.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "framework/Screen.h"
#include "tutorials/Wizards.h"

#include <algorithm>

namespace {

using Menu = CommandMenu;
using Handler = CommandHandler;
using Enabled = CommandEnabled;
using Targets = CommandTargets;

// A command of the Mode menu: a choice of screen, without a prompt (the first pane stays empty).
constexpr CommandRow ModeRow(int id, const char* text, void (*run)(const Targets&, int))
{
    // The handler is the view, so a Mode command is carried out only where the targets hold a
    // view. The row leaves enabled at its default, Always, and the check mark of the current
    // screen is no part of it.
    return {
        .id = id, .menu = Menu::Mode, .text = text, .prompt = " ", .handler = Handler::View, .run = run
    };
}

// One entry of the recent-file list (its text is the file's name, set as the list changes).
constexpr CommandRow RecentFileRow(int index)
{
    // The position in the list travels in the id: index 2 gives ID_FILE_MRU_FILE1 + 2, and run
    // subtracts the base again to call OnRecentFile(2). A plain function pointer cannot capture
    // index, so the ids from ID_FILE_MRU_FILE1 on must stay consecutive and free of other
    // commands. Only index 0 puts a separator above itself, which sets the group apart from the
    // printing commands.
    return { .id = ID_FILE_MRU_FILE1 + index,
        .menu = Menu::File,
        .text = "",
        .prompt = "Open this document",
        .separatorBefore = index == 0,
        .handler = Handler::Application,
        .run = [](const Targets& t, int id) { t.app->documents()->OnRecentFile(id - ID_FILE_MRU_FILE1); } };
}

// A screen button's command carried out by the current screen.
template <void (CScreen::*operation)()> constexpr CommandRow ScreenRow(int id)
{
    // The operation is a template argument because run is a plain function pointer and its lambda
    // can capture nothing; each operation thus gets a function of its own. HandlerPresent asks
    // only for a view here, so whether a screen is current is left to ToCurrentScreen.
    return { .id = id, .handler = Handler::Screen, .run = [](const Targets& t, int) {
                t.view->ToCurrentScreen(operation);
            } };
}

// An electrode movement (button, arrow key or End): the screen's operation, then the keyboard focus
// back to the view, so that the next arrow key steers.
template <void (CScreen::*operation)()> constexpr CommandRow MovementRow(int id)
{
    // Differs from ScreenRow only in going through MoveElectrode. A movement put in with ScreenRow
    // would miss the return of the keyboard focus described above.
    return { .id = id, .handler = Handler::Screen, .run = [](const Targets& t, int) {
                t.view->MoveElectrode(operation);
            } };
}

// A command that switches to a screen.
template <int screen> void SwitchTo(const Targets& t, int)
{
    // The id is ignored, so a menu row and a button row can name the same function:
    // SwitchTo<kSphereGraphScreen> serves both ID_MODE_GRAPH_SPHERE and ID_BUTTON_GRAPH_SPHERE.
    t.view->SwitchToScreen(screen);
}

// A command that runs an experiment's introduction and, when it is finished, shows the experiment.
template <int screen> void StartExperiment(const Targets& t, int id)
{
    // The id is handed on as it came, so the view gets different ids for the same screen:
    // ID_MODE_SPHERE from the menu and ID_BUTTON_SPHERE from the main menu screen. A new row that
    // uses this function needs an id that the view's StartExperiment can work with.
    t.view->StartExperiment(id, screen);
}

// Row order within a menu is the order of its items, so moving a row moves the item. Fields left
// out keep the defaults of CommandRow: no menu, no run, handler None, enabled Always. A command
// that nobody carries out therefore has to say Enabled::Never itself, as Undo, Cut and Paste do.
// Designated initializers must follow the order in which CommandRow declares its fields, or the
// table does not compile. Each id may appear once only, since a lookup stops at the first match.
constexpr CommandRow kCommands[] = {
    // File
    { .id = ID_FILE_NEW,
        .menu = Menu::File,
        .text = "&New",
        .keys = "Ctrl+N",
        .prompt = "Create a new document\nNew",
        .icon = ToolbarIcon::New,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->documents()->OnFileNew(); } },
    { .id = ID_FILE_OPEN,
        .menu = Menu::File,
        .text = "&Open...",
        .keys = "Ctrl+O",
        .prompt = "Open an existing document\nOpen",
        .icon = ToolbarIcon::Open,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->documents()->OnFileOpen(); } },
    { .id = ID_FILE_SAVE,
        .menu = Menu::File,
        .text = "&Save",
        .keys = "Ctrl+S",
        .prompt = "Save the active document\nSave",
        .icon = ToolbarIcon::Save,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->documents()->OnFileSave(); } },
    { .id = ID_FILE_SAVE_AS,
        .menu = Menu::File,
        .text = "Save &As...",
        .prompt = "Save the active document with a new name\nSave As",
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->documents()->OnFileSaveAs(); } },
    { .id = ID_FILE_EXPORT_DATA,
        .menu = Menu::File,
        .text = "&Export Data...",
        .prompt = "Write the numbers of this screen to a CSV file\nExport Data",
        .handler = Handler::DataCommands,
        .run = [](const Targets& t, int) { t.dataCommands->OnExportData(); },
        .enabled = Enabled::WithNumbers },
    { .id = ID_FILE_PRINT,
        .menu = Menu::File,
        .text = "&Print...",
        .keys = "Ctrl+P",
        .prompt = "Print the active document\nPrint",
        .separatorBefore = true,
        .icon = ToolbarIcon::Print,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->OnPrint(false); } },
    { .id = ID_FILE_PRINT_PREVIEW,
        .menu = Menu::File,
        .text = "Print Pre&view",
        .prompt = "Display full pages\nPrint Preview",
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->OnPrintPreview(); } },
    { .id = ID_FILE_PRINT_SETUP,
        .menu = Menu::File,
        .text = "P&rint Setup...",
        .prompt = "Change the printer and printing options\nPrint Setup",
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->OnPrintSetup(); } },
    RecentFileRow(0),
    RecentFileRow(1),
    RecentFileRow(2),
    RecentFileRow(3),
    { .id = ID_APP_EXIT,
        .menu = Menu::File,
        .text = "E&xit",
        .prompt = "Quit the application; prompts to save documents\nExit",
        .separatorBefore = true,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->frame()->close(); } },
    // Printing straight to the printer set up, without the dialog (no menu item).
    { .id = ID_FILE_PRINT_DIRECT,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->OnPrint(true); } },

    // Edit: nothing to undo, cut or paste; Copy follows the screen.
    { .id = ID_EDIT_UNDO,
        .menu = Menu::Edit,
        .text = "&Undo",
        .keys = "Ctrl+Z",
        .alternateKeys = "Alt+Backspace",
        .prompt = "Undo the last action\nUndo",
        .enabled = Enabled::Never },
    { .id = ID_EDIT_CUT,
        .menu = Menu::Edit,
        .text = "Cu&t",
        .keys = "Ctrl+X",
        .alternateKeys = "Shift+Del",
        .prompt = "Cut the selection and put it on the Clipboard\nCut",
        .separatorBefore = true,
        .icon = ToolbarIcon::Cut,
        .enabled = Enabled::Never },
    { .id = ID_EDIT_COPY,
        .menu = Menu::Edit,
        .text = "&Copy",
        .keys = "Ctrl+C",
        .alternateKeys = "Ctrl+Ins",
        .prompt = "Copy the selection and put it on the Clipboard\nCopy",
        .icon = ToolbarIcon::Copy,
        .handler = Handler::DataCommands,
        .run = [](const Targets& t, int) { t.dataCommands->OnCopy(); },
        .enabled = Enabled::WithPicture },
    { .id = ID_EDIT_PASTE,
        .menu = Menu::Edit,
        .text = "&Paste",
        .keys = "Ctrl+V",
        .alternateKeys = "Shift+Ins",
        .prompt = "Insert Clipboard contents\nPaste",
        .icon = ToolbarIcon::Paste,
        .enabled = Enabled::Never },
    // The reading of the fibre screens' last injection to its graph, by the current screen; hidden
    // when the instructor has turned it off for the machine.
    { .id = ID_EDIT_ADD_READING,
        .menu = Menu::Edit,
        .text = "Add Reading to &Graph",
        .keys = "Ctrl+G",
        .prompt = "Add the distance and steady-state voltage of this injection to the fibre's graph\nAdd "
                  "Reading to Graph",
        .separatorBefore = true,
        .icon = ToolbarIcon::AddReading,
        .handler = Handler::DataCommands,
        .run = [](const Targets& t, int) { t.dataCommands->OnAddReading(); },
        .enabled = Enabled::WithReading },
    { .id = ID_PREFERENCES,
        .menu = Menu::Edit,
        .text = "Preferences...",
        .prompt = "Set Program Options",
        .separatorBefore = true,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { t.app->OnPreferences(); } },

    // View: the main window's toolbar and status bar shown or hidden.
    { .id = ID_VIEW_TOOLBAR,
        .menu = Menu::View,
        .text = "&Toolbar",
        .prompt = "Show or hide the toolbar\nToggle ToolBar",
        .handler = Handler::Frame },
    { .id = ID_VIEW_STATUS_BAR,
        .menu = Menu::View,
        .text = "&Status Bar",
        .prompt = "Show or hide the status bar\nToggle StatusBar",
        .handler = Handler::Frame },

    // Mode: one choice of screen, the current one checked.
    ModeRow(ID_MODE_MAIN_MENU, "Main Menu", SwitchTo<kMainMenuScreen>),
    ModeRow(ID_MODE_SPHERE, "Spherical Neuron Expt", StartExperiment<kSphereScreen>),
    ModeRow(ID_MODE_NERVE, "Nerve Fibre Expt", StartExperiment<kNerveScreen>),
    ModeRow(ID_MODE_MUSCLE, "Muscle Fibre Expt", StartExperiment<kMuscleScreen>),
    ModeRow(ID_MODE_GRAPH_SPHERE, "Graph Spherical Neuron Results", SwitchTo<kSphereGraphScreen>),
    ModeRow(ID_MODE_GRAPH_NERVE, "Graph Nerve Fibre Results", SwitchTo<kNerveGraphScreen>),
    ModeRow(ID_MODE_GRAPH_MUSCLE, "Graph Muscle Fibre Results", SwitchTo<kMuscleGraphScreen>),

    // Help
    { .id = ID_HELP_CHECK_RESULTS,
        .menu = Menu::Help,
        .text = "Check My &Results...",
        .prompt = "Check the values you worked out for this preparation\nCheck My Results",
        .handler = Handler::DataCommands,
        .run = [](const Targets& t, int) { t.dataCommands->OnCheckResults(); },
        .enabled = Enabled::WithResults },
    { .id = ID_APP_ABOUT,
        .menu = Menu::Help,
        .text = "&About VellamonW...",
        .prompt = "Display program information, version number and copyright\nAbout",
        .icon = ToolbarIcon::About,
        .handler = Handler::Application,
        .run = [](const Targets& t, int) { ShowWelcomeBox(t.app->frame()); } },

    // The main menu screen's buttons.
    { .id = ID_BUTTON_INTRODUCTION,
        .handler = Handler::View,
        .run = [](const Targets& t, int id) { t.view->RunTutorial(id); } },
    { .id = ID_BUTTON_SPHERE, .handler = Handler::View, .run = StartExperiment<kSphereScreen> },
    { .id = ID_BUTTON_NERVE, .handler = Handler::View, .run = StartExperiment<kNerveScreen> },
    { .id = ID_BUTTON_MUSCLE, .handler = Handler::View, .run = StartExperiment<kMuscleScreen> },
    { .id = ID_BUTTON_GRAPH_SPHERE, .handler = Handler::View, .run = SwitchTo<kSphereGraphScreen> },
    { .id = ID_BUTTON_GRAPH_NERVE, .handler = Handler::View, .run = SwitchTo<kNerveGraphScreen> },
    { .id = ID_BUTTON_GRAPH_MUSCLE, .handler = Handler::View, .run = SwitchTo<kMuscleGraphScreen> },
    { .id = ID_BUTTON_COMPLETING,
        .handler = Handler::View,
        .run = [](const Targets& t, int id) { t.view->RunTutorial(id); } },
    { .id = ID_BUTTON_EXIT,
        .handler = Handler::View,
        .run = [](const Targets& t, int) { t.view->CloseMainWindow(); } },

    // The other screens' buttons.
    { .id = ID_BUTTON_MENU, .handler = Handler::View, .run = SwitchTo<kMainMenuScreen> },
    { .id = ID_BUTTON_SHOW_REPORT,
        .handler = Handler::View,
        .run =
            [](const Targets& t, int) {
                // The arguments form two pairs, graph then report, for nerve and for muscle. One
                // button id serves both fibres, so the row names both pairs and leaves the choice
                // to the view.
                t.view->SwitchWithinPairs(
                    kNerveGraphScreen, kNerveReportScreen, kMuscleGraphScreen, kMuscleReportScreen);
            } },
    { .id = ID_BUTTON_RETURN_FROM_REPORT,
        .handler = Handler::View,
        .run =
            [](const Targets& t, int) {
                // The same two pairs turned round, report then graph. A fibre added to one of
                // these two rows has to be added to the other as well.
                t.view->SwitchWithinPairs(
                    kNerveReportScreen, kNerveGraphScreen, kMuscleReportScreen, kMuscleGraphScreen);
            } },
    MovementRow<&CScreen::OnUp>(ID_BUTTON_UP),
    MovementRow<&CScreen::OnDown>(ID_BUTTON_DOWN),
    MovementRow<&CScreen::OnLeft>(ID_BUTTON_LEFT),
    MovementRow<&CScreen::OnRight>(ID_BUTTON_RIGHT),
    MovementRow<&CScreen::OnStop>(ID_BUTTON_STOP),
    ScreenRow<&CScreen::OnExpandGraphs>(ID_BUTTON_EXPAND),
    ScreenRow<&CScreen::OnInjectCurrent>(ID_BUTTON_INJECT),
    ScreenRow<&CScreen::OnEnterData>(ID_BUTTON_ENTER_DATA),
    ScreenRow<&CScreen::OnTryCurveFit>(ID_BUTTON_TRY_FIT),
    ScreenRow<&CScreen::OnClearTrials>(ID_BUTTON_CLEAR_TRIALS),
};

// True when the one who handles row is among targets.
bool HandlerPresent(const CommandRow& row, const Targets& targets)
{
    // There is no default label, so a compiler that checks enumerations can point out a handler
    // added later; until it gets a case, its commands are refused. View and Screen share one test
    // because the screen is reached through the view.
    switch (row.handler) {
    case Handler::Application:
        return targets.app != nullptr;
    case Handler::DataCommands:
        return targets.dataCommands != nullptr;
    case Handler::View:
    case Handler::Screen:
        return targets.view != nullptr;
    // CommandTargets has no member for these two, so their rows are refused even if a run function
    // were given. The toolbar and status bar toggles thus cannot be carried out through
    // CarryOutCommand.
    case Handler::None:
    case Handler::Frame:
        break;
    }
    return false;
}

} // namespace

// The span looks straight into the static array. Nothing is copied, and pointers to its rows stay
// valid as long as the program runs.
std::span<const CommandRow> CommandTable()
{
    return kCommands;
}

// A linear search from the top of the table. The result points into the table itself, so callers
// may keep it and must not delete it.
const CommandRow* FindCommand(int id)
{
    // Only the id member of each row is compared. Searching a built-in array gives a plain pointer
    // as the iterator, which is why row can be returned as it is.
    const auto row = std::ranges::find(kCommands, id, &CommandRow::id);
    // An unsuccessful search ends one past the last row, an address that must not be read, so it
    // becomes null here.
    return row == std::end(kCommands) ? nullptr : row;
}

// True means that the row's function was called, not that it achieved anything: the row for
// ID_EDIT_COPY drops the result of OnCopy. With only dataCommands set, ID_EDIT_COPY gives true and
// ID_FILE_NEW gives false. The enabled rule is not looked at here, so a handler whose command
// depends on the screen has to test that itself.
bool CarryOutCommand(int id, const CommandTargets& targets)
{
    const CommandRow* row = FindCommand(id);
    // The order matters: row must be known to exist before its fields are read. The run test stops
    // rows such as ID_VIEW_TOOLBAR, and HandlerPresent keeps run from using a null target, which
    // the row functions do not test for.
    if (!row || !row->run || !HandlerPresent(*row, targets))
        return false;
    // The id goes along because some functions serve several rows and tell them apart by it, as
    // the recent files and the tutorials do.
    row->run(targets, id);
    return true;
}

// The titles are string literals, so the caller has nothing to free. The '&' marks the access key,
// as in the rows' texts.
const char* CommandMenuTitle(CommandMenu menu)
{
    switch (menu) {
    case Menu::File:
        return "&File";
    case Menu::Edit:
        return "&Edit";
    case Menu::View:
        return "&View";
    case Menu::Mode:
        return "&Mode";
    case Menu::Help:
        return "&Help";
    case Menu::None:
        break;
    }
    // Reached for None and for a value outside the enumeration, so a caller gets a valid string in
    // these cases too, not null.
    return "";
}
