/*
 * Drives the program's window, view and dialogs inside the test process and checks what a user
 * would see: screens, check marks, icons, titles and messages. The shell tests share a fixture
 * that sizes one view and answers its wizards from a flag, so a test sets the flag, sends a
 * command and then reads the view and the menu actions. The start-up tests run whole application
 * objects instead, with TEMP pointing at a private folder that holds the parameters file.
 * Application objects and the global options outlive no scope in the same way: the options stay
 * between tests, so a test that needs a certain start value has to set it.
 */
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "analysis/CurveFitTrialDlg.h"
#include "app/DesktopIdentity.h"
#include "app/DocumentManager.h"
#include "app/MainFrame.h"
#include "app/MainMenuScreen.h"
#include "app/PreferencesDlg.h"
#include "app/ToolbarIcons.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "dataentry/DataEntryDialog.h"
#include "framework/CommandIds.h"
#include "preparation/BrokenElectrodeDialog.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"
#include "tutorials/TutorialSheet.h"
#include "tutorials/WelcomeDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A main window with its view on a fixed-size client area, wizards answered by `finish`.
class ShellTest : public ::testing::Test {
protected:
    // The options are a global that earlier tests may have changed, so they go back to the
    // defaults before the view starts. The wizard hook reads `finish` through `this` at each call,
    // so a test can flip the flag halfway through and the next wizard gets the new answer.
    void SetUp() override
    {
        SetDefaultOptions(g_programOptions);
        StartView(doc, *view, { 1000, 600 }, &frame, [this](int command) {
            wizardCommands.append(command);
            return finish;
        });
    }

    // Paints the current screen into the view's surface.
    void Paint() { view->grab(); }

    // Members are destroyed in reverse order: the frame goes before the document it shows, and the
    // dialog answers go last, so they still apply while the window is being torn down. Keep this
    // order when adding members.
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
    QList<int> wizardCommands;
    bool finish = true;
};

// The cast is unchecked: slot 0 has to hold a main menu screen already, so call this only after
// StartView.
CMainMenuScreen* MainMenu(CVellamonView* view)
{
    return static_cast<CMainMenuScreen*>(view->m_screens[0]);
}

} // namespace

TEST_F(ShellTest, MainMenuButtonsFormOneColumn)
{
    // A view of its own, so the main window's layout does not size it.
    CVellamonView* view = new CVellamonView(&doc);
    // This view gets no parent, so nothing but this pointer deletes it.
    std::unique_ptr<CVellamonView> owner(view);
    StartView(doc, *view, { 1000, 600 });
    view->grab();
    CMainMenuScreen* menu = MainMenu(view);
    // Listed by button index, not from top to bottom: button 4 sits highest, at 60. The numbers
    // are shares of the 1000 x 600 client area: left 0.3 x 1000 = 300, width 0.4 x 1000 = 400,
    // height 0.08 x 600 = 48, and a step of 0.1 x 600 = 60.
    const int tops[] = { 120, 180, 240, 300, 60, 360, 420, 480, 540 };
    for (int i = 0; i < CMainMenuScreen::kButtonCount; ++i) {
        EXPECT_EQ(menu->button(i)->geometry(), QRect(300, tops[i], 400, 48)) << i;
        // isVisibleTo() asks whether the button would show if the view did, so the test does not
        // need the view on the screen.
        EXPECT_EQ(menu->button(i)->isVisibleTo(view), i != CMainMenuScreen::kHiddenButton) << i;
    }
    // A button takes a single & as the mark of a shortcut letter; the doubled one is drawn as one
    // plain &.
    EXPECT_EQ(menu->button(7)->text(), QStringLiteral("Completing Nerve && Muscle Experiments"));

    view->resize(700, 500);
    view->grab();
    // The same shares at 700 x 500: left 0.3 x 700 = 210, top 0.2 x 500 = 100, width 0.4 x 700 =
    // 280, height 0.08 x 500 = 40.
    EXPECT_EQ(menu->button(0)->geometry(), QRect(210, 100, 280, 40));
    // The document belongs to the fixture and outlives this local view. Without the callback, no
    // later update from it can reach the view after `owner` has deleted it.
    doc.onUpdateAllViews = nullptr;
}

TEST_F(ShellTest, MainMenuDrawsTitleOnPaleCyan)
{
    frame.resize(1000, 700);
    Paint();
    const QImage& image = view->surface();
    // The loop below reads columns up to 699, so a narrower surface has to stop the test here.
    ASSERT_GE(image.width(), 700);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(192, 255, 255));
    // Some dark title pixels near the top centre (y = 0.05 x 600 = 30).
    int dark = 0;
    // Each comparison adds 0 or 1. The box holds 400 x 30 = 12000 pixels, and more than 50 dark
    // ones are enough, so the check holds for small differences in how the font is drawn but fails
    // when no title is there.
    for (int y = 30; y < 60; ++y)
        for (int x = 300; x < 700; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}

TEST_F(ShellTest, ModeMenuSwitchesScreensAndMovesItsCheckMark)
{
    frame.Command(ID_MODE_GRAPH_NERVE);
    EXPECT_EQ(view->m_currentId, kNerveGraphScreen);
    EXPECT_TRUE(frame.action(ID_MODE_GRAPH_NERVE)->isChecked());
    EXPECT_FALSE(frame.action(ID_MODE_MAIN_MENU)->isChecked());
    // The buttons are child widgets, not part of the painted picture, so a switch to another
    // screen has to hide them and the way back has to show them again.
    EXPECT_FALSE(MainMenu(view)->button(0)->isVisibleTo(view));

    frame.Command(ID_MODE_MAIN_MENU);
    EXPECT_EQ(view->m_currentId, kMainMenuScreen);
    EXPECT_TRUE(frame.action(ID_MODE_MAIN_MENU)->isChecked());
    EXPECT_TRUE(MainMenu(view)->button(0)->isVisibleTo(view));
}

TEST_F(ShellTest, CancelledIntroductionKeepsTheScreen)
{
    // With the flag false the wizard hook reports a cancelled introduction. Both the screen and
    // the check mark must stay on the main menu, although choosing a checkable menu item would by
    // itself move the mark.
    finish = false;
    frame.Command(ID_MODE_NERVE);
    EXPECT_EQ(view->m_currentId, kMainMenuScreen);
    EXPECT_TRUE(frame.action(ID_MODE_MAIN_MENU)->isChecked());
    EXPECT_FALSE(frame.action(ID_MODE_NERVE)->isChecked());
    finish = true;
    MainMenu(view)->button(3)->click();
    EXPECT_EQ(view->m_currentId, kMuscleScreen);
    // The hook is given the command that asked for the wizard: the button's own ID here, not that
    // of the matching menu item.
    EXPECT_EQ(wizardCommands.last(), ID_BUTTON_MUSCLE);
}

TEST_F(ShellTest, ReportCommandsPairGraphAndReportScreens)
{
    struct Case {
        int from, command, to;
    };
    // The first four rows are the two graph and report pairs in both directions. The last two send
    // the same commands from the main menu, which has no partner, and expect the screen to stay.
    const Case cases[] = {
        { kNerveGraphScreen, ID_BUTTON_SHOW_REPORT, kNerveReportScreen },
        { kNerveReportScreen, ID_BUTTON_RETURN_FROM_REPORT, kNerveGraphScreen },
        { kMuscleGraphScreen, ID_BUTTON_SHOW_REPORT, kMuscleReportScreen },
        { kMuscleReportScreen, ID_BUTTON_RETURN_FROM_REPORT, kMuscleGraphScreen },
        { kMainMenuScreen, ID_BUTTON_SHOW_REPORT, kMainMenuScreen },
        { kMainMenuScreen, ID_BUTTON_RETURN_FROM_REPORT, kMainMenuScreen },
    };
    for (const Case& c : cases) {
        // Going to the starting screen directly keeps each row independent of where the row before
        // it ended.
        view->SwitchToScreen(c.from);
        view->OnCommand(c.command);
        EXPECT_EQ(view->m_currentId, c.to) << c.from << " " << c.command;
    }
}

TEST_F(ShellTest, ArrowKeysOnTheMainMenuDoNothingVisible)
{
    Paint();
    // A deep copy, so painting the surface again cannot change the picture it is compared with.
    const QImage before = view->surface().copy();
    for (int key : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_End }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent() delivers before it returns, so the event can live on the stack and no event
        // loop has to run.
        QApplication::sendEvent(view, &press);
    }
    Paint();
    EXPECT_EQ(view->m_currentId, kMainMenuScreen);
    EXPECT_EQ(view->surface(), before);
}

TEST_F(ShellTest, SpeedControlOffersOneToNine)
{
    QComboBox* combo = frame.speedCombo();
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(combo->itemText(8), QStringLiteral("9"));
    // The list counts from 0 and speeds from 1, so speed 7 is entry 6 and, below, entry 2 is speed
    // 3.
    frame.SetCurrentSpeed(7);
    EXPECT_EQ(combo->currentIndex(), 6);
    // Qt emits activated() for a choice by the user and not when a program sets the index, so the
    // test emits it itself to act as that user.
    combo->activated(2);
    EXPECT_EQ(frame.GetCurrentSpeed(), 3);
}

TEST_F(ShellTest, EditCommandsAreDisabledFileCommandsEnabled)
{
    for (int id : { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE })
        EXPECT_FALSE(frame.action(id)->isEnabled()) << id;
    for (int id :
        { ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP })
        EXPECT_TRUE(frame.action(id)->isEnabled()) << id;
    EXPECT_EQ(frame.action(ID_FILE_NEW)->statusTip(), QStringLiteral("Create a new document"));
    EXPECT_EQ(frame.action(ID_FILE_NEW)->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(frame.action(ID_PREFERENCES)->statusTip(), QStringLiteral("Set Program Options"));
    EXPECT_TRUE(frame.action(ID_MODE_SPHERE)->statusTip().trimmed().isEmpty());
}

TEST_F(ShellTest, ModeItemsAreOneChoiceOfScreen)
{
    QActionGroup* group = frame.action(ID_MODE_MAIN_MENU)->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    // The loop walks the numeric range, so the mode IDs between these two have to stay
    // consecutive, and an ID put among them has to belong to the same group.
    for (int id = ID_MODE_MAIN_MENU; id <= ID_MODE_GRAPH_MUSCLE; ++id)
        EXPECT_EQ(frame.action(id)->actionGroup(), group) << id;
    // Sent to the view and not through the menu: the check mark must follow the screen whichever
    // way the command came.
    view->OnCommand(ID_MODE_GRAPH_NERVE);
    EXPECT_EQ(group->checkedAction(), frame.action(ID_MODE_GRAPH_NERVE));
}

TEST_F(ShellTest, ToolbarIconsAreDrawnForEveryCommandWithoutATheme)
{
    const ToolbarIcon icons[]
        = { ToolbarIcon::New, ToolbarIcon::Open, ToolbarIcon::Save, ToolbarIcon::Cut, ToolbarIcon::Copy,
              ToolbarIcon::Paste, ToolbarIcon::AddReading, ToolbarIcon::Print, ToolbarIcon::About };
    QList<QImage> drawn;
    for (const ToolbarIcon icon : icons) {
        const QImage image = DrawnToolbarIcon(icon).pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull());
        // Each picture is compared with all drawn before it, which for nine icons makes 36 pairs.
        for (const QImage& other : drawn)
            EXPECT_NE(image, other); // each command has a picture of its own
        drawn.append(image);
    }
    for (int id : { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
             ID_FILE_PRINT, ID_APP_ABOUT })
        EXPECT_FALSE(frame.action(id)->icon().isNull()) << id;
}

// The "?" is drawn in the program's face, so the pictures do not change with the application font
// (which the font configuration may resolve to any face installed).
TEST(ToolbarIconTest, DrawnTheSameWhateverTheApplicationFont)
{
    // The application font is shared by the whole test process. The checks below are EXPECTs,
    // which carry on after a failure, so the line that puts the font back is reached either way.
    const QFont saved = QApplication::font();
    QList<QImage> inProgramFont;
    for (const int size : kToolbarIconSizes)
        inProgramFont.append(DrawnToolbarPixmap(ToolbarIcon::About, size).toImage());
    QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 15, QFont::Light));
    for (qsizetype i = 0; i < inProgramFont.size(); ++i)
        EXPECT_EQ(DrawnToolbarPixmap(ToolbarIcon::About, kToolbarIconSizes[i]).toImage(), inProgramFont[i])
            << kToolbarIconSizes[i];
    QApplication::setFont(saved);
}

// The toolbar shows stored copies of the drawn icons; `make icons` must have been run after a
// change to the drawing.
TEST_F(ShellTest, StoredToolbarIconsAreTheDrawnOnesPixelForPixel)
{
    // The stored copies were drawn at 100 %; text is hinted differently on a scaled display.
    if (qApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "drawn at a display scale other than 100 %";
    for (const ToolbarIcon icon : kToolbarIcons) {
        const QIcon shown = ToolbarIconFor(icon);
        for (const int size : kToolbarIconSizes) {
            const QString path = StoredToolbarIconPath(icon, size);
            // Compared as the toolbar shows them, premultiplied: turning the drawn picture back
            // into straight alpha divides approximately, and the last bit of that differs from
            // one processor to another (an AMD one here gives 0x4e where the Intel one that
            // stored the copies gave 0x4d).
            const QImage drawn = DrawnToolbarPixmap(icon, size)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The ":/" prefix reads the copy built into the program as a resource, not a file on
            // disk. Both sides are brought to the same format first, because QImage's comparison
            // looks at the pixels as stored.
            const QImage stored
                = QImage(QStringLiteral(":/") + path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(stored, drawn) << qPrintable(path);
            for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled })
                EXPECT_EQ(shown.pixmap(QSize(size, size), 1.0, mode).toImage(),
                    DrawnToolbarIcon(icon).pixmap(QSize(size, size), 1.0, mode).toImage())
                    << qPrintable(path) << " mode " << mode;
        }
        // The pictures are read when first asked for: any order of sizes, the toolbar's 16 x 15
        // and sizes between them give what an icon holding both pictures gives.
        const QIcon fresh = ToolbarIconFor(icon);
        const QIcon both = DrawnToolbarIcon(icon);
        // The order is deliberate: the largest first, then the toolbar's size, which is not
        // square, one in between and one very small. Disabled is asked for before Normal, the
        // reverse of the loop above, so a picture that is read only in answer to one certain
        // request would show up as a difference.
        for (const QSize size : { QSize(48, 48), QSize(16, 15), QSize(24, 24), QSize(8, 8) }) {
            EXPECT_EQ(fresh.actualSize(size), both.actualSize(size)) << size.width();
            for (const QIcon::Mode mode : { QIcon::Disabled, QIcon::Normal })
                EXPECT_EQ(fresh.pixmap(size, 1.0, mode).toImage(), both.pixmap(size, 1.0, mode).toImage())
                    << size.width() << "x" << size.height() << " mode " << mode;
        }
        EXPECT_EQ(fresh.availableSizes(), both.availableSizes());
    }
}

TEST_F(ShellTest, TitleMarksUnsavedChanges)
{
    CDocumentManager documents(&doc, &frame, view);
    // The only direct call in this test. The later titles have to change because the document's
    // own state changes, without anyone asking the window to refresh.
    documents.UpdateTitle();
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam - Vellamon"));
    doc.SetModifiedFlag();
    EXPECT_TRUE(frame.isWindowModified());
    // The star stands right after the document's name, not at the end of the title.
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam* - Vellamon"));
    doc.OnNewDocument();
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam - Vellamon"));
}

TEST(MainWindowTest, RestoredSizeAndMinimumClientArea)
{
    SetDefaultOptions(g_programOptions);
    CVellamonDoc doc;
    doc.OnNewDocument();
    CMainFrame frame;
    auto* view = new CVellamonView(&doc, &frame);
    frame.SetView(view);
    EXPECT_EQ(view->minimumSize(), CMainFrame::kMinimumClientSize);
    EXPECT_GE(frame.minimumSizeHint().width(), CMainFrame::kMinimumClientSize.width());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect restored = frame.geometry();
    EXPECT_GE(restored.width(), std::min(available.width() * 2 / 3, CMainFrame::kMinimumClientSize.width()));
    EXPECT_GE(restored.width(), CMainFrame::kMinimumClientSize.width());
    // QRect::center() works in whole pixels, so two rectangles centred on each other can differ by
    // one when one width is odd and the other even.
    EXPECT_LE(std::abs(restored.center().x() - available.center().x()), 1);
}

TEST(DialogFlagsTest, DialogsHaveNoMinimiseOrMaximiseButton)
{
    CDialog plain(nullptr, QStringLiteral("Plain"), 100, 50, {});
    CBrokenElectrodeDialog broken(nullptr);
    for (const CDialog* dialog :
        { static_cast<const CDialog*>(&plain), static_cast<const CDialog*>(&broken) }) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        // The mask separates the window type from the hint bits. The type is compared as a whole
        // because Qt::Dialog contains the bit of Qt::Window, so a test of single bits could take a
        // plain window for a dialog.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
    }
    EXPECT_TRUE(plain.windowFlags() & Qt::WindowCloseButtonHint);
    // This dialog cannot be dismissed from its caption bar, although it has one like the other.
    EXPECT_FALSE(broken.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(DialogFlagsTest, TrialDataEntryWizardAndWelcomeBoxLikeTheOtherDialogs)
{
    CCurveFitTrialDlg trial(nullptr);
    CDataEntryDialog entry(nullptr, {});
    CTutorialSheet sheet(nullptr, QStringLiteral("General Settings"));
    sheet.Prepare();
    // Each has Cancel, so each has a close box too.
    for (const QWidget* dialog : { static_cast<const QWidget*>(&trial), static_cast<const QWidget*>(&entry),
             static_cast<const QWidget*>(&sheet) }) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << dialog->windowTitle().toStdString();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << dialog->windowTitle().toStdString();
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << dialog->windowTitle().toStdString();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << dialog->windowTitle().toStdString();
    }
    // The welcome box has no caption bar at all.
    CWelcomeDialog welcome(nullptr);
    const Qt::WindowFlags flags = welcome.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    // The four hints are tested together: one of them alone is enough to make the result nonzero
    // and fail the check.
    EXPECT_FALSE(flags
        & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint));
}

// --- Preferences ---

namespace {

// One row of the table: what is typed into both fields and what must come of it. `name` becomes
// part of the test's name, so it has to be unique and made of letters, digits and underscores.
struct PreferencesCase {
    const char* name;
    const char* computerId;
    const char* speed;
    const char* message; // empty when accepted
    // The field whose whole text must be selected after a refusal, ready to be typed over.
    // Accepted rows give 0 and do not use it.
    int selectedField;
};

} // namespace

class PreferencesValidation : public ::testing::TestWithParam<PreferencesCase> { };

TEST_P(PreferencesValidation, RefusesWhatIsNotAnIntegerInRange)
{
    const PreferencesCase& c = GetParam();
    ScopedDialogAnswers answers;
    CPreferencesDlg dialog(nullptr);
    dialog.m_computerId = 1;
    dialog.m_defaultSpeed = 5;
    bool closed = false;
    // Runs while DoModal() is waiting and plays the user: it fills both fields and presses OK. A
    // refused OK would leave the dialog open, so the hook then answers with Cancel to let
    // DoModal() return. Capturing by reference works because all this happens before DoModal()
    // comes back.
    answers.dialogs = [&](CDialog& d) {
        d.SetDlgItemText(CPreferencesDlg::IDC_COMPUTER_ID, QString::fromLatin1(c.computerId));
        d.SetDlgItemText(CPreferencesDlg::IDC_DEFAULT_SPEED, QString::fromLatin1(c.speed));
        closed = d.PressOK();
        return closed ? IDOK : IDCANCEL;
    };
    dialog.DoModal();
    if (*c.message == '\0') {
        EXPECT_TRUE(closed);
        EXPECT_TRUE(answers.messages.isEmpty());
    } else {
        EXPECT_FALSE(closed);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0], QString::fromLatin1(c.message));
        // The values set before the dialog opened must survive a refusal. For example, with "10"
        // typed the member still holds 5.
        EXPECT_EQ(dialog.m_defaultSpeed, 5) << "nothing changes";
        EXPECT_EQ(dialog.GetEdit(c.selectedField)->selectedText(), dialog.GetDlgItemText(c.selectedField));
    }
}

// The speeds 0 and 10 lie just outside the range 1 to 9, while 7 and 1 are accepted. The ID only
// has to be an integer, so -12 passes, but "1.5" is refused and not cut down to 1.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesValidation,
    ::testing::Values(PreferencesCase { "ok", "3", "7", "", 0 },
        PreferencesCase { "negative_id", "-12", "1", "", 0 },
        PreferencesCase {
            "id_text", "abc", "5", "Please enter an integer.", CPreferencesDlg::IDC_COMPUTER_ID },
        PreferencesCase { "id_empty", "", "5", "Please enter an integer.", CPreferencesDlg::IDC_COMPUTER_ID },
        PreferencesCase {
            "id_fraction", "1.5", "5", "Please enter an integer.", CPreferencesDlg::IDC_COMPUTER_ID },
        PreferencesCase {
            "speed_text", "1", "fast", "Please enter an integer.", CPreferencesDlg::IDC_DEFAULT_SPEED },
        PreferencesCase { "speed_zero", "1", "0", "Please enter an integer between 1 and 9.",
            CPreferencesDlg::IDC_DEFAULT_SPEED },
        PreferencesCase { "speed_ten", "1", "10", "Please enter an integer between 1 and 9.",
            CPreferencesDlg::IDC_DEFAULT_SPEED }),
    [](const auto& info) { return std::string(info.param.name); });

// --- Start-up and shutdown with the parameters file ---

namespace {

// Gives each test an empty folder as TEMP, where the application keeps its parameters file, so the
// tests neither read nor change the user's own. The global options are not reset here.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        savedTemp = qgetenv("TEMP");
        qputenv("TEMP", temp.path().toLocal8Bit());
        answers.dialogs = [](CDialog&) { return IDOK; };
    }
    void TearDown() override
    {
        // qgetenv() gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing, so the environment is put back exactly as it was.
        if (savedTemp.isNull())
            qunsetenv("TEMP");
        else
            qputenv("TEMP", savedTemp);
    }
    QString parametersPath() const { return temp.filePath(QStringLiteral("VellamonW.Par")); }
    void WriteParameters(const QByteArray& bytes)
    {
        QFile file(parametersPath());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadParameters() const
    {
        QFile file(parametersPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file is the memory image of the options structure, so a test can make one by copying the
    // bytes of a filled structure.
    static QByteArray WithSpeed(int speed)
    {
        ProgramOptions options {};
        SetDefaultOptions(options);
        options.defaultSpeed = speed;
        return QByteArray(reinterpret_cast<const char*>(&options), sizeof options);
    }
    static int SpeedIn(const QByteArray& bytes)
    {
        ProgramOptions options {};
        // Copies no more than there is. What a short or missing file does not supply stays zero,
        // so a missing file reads as speed 0 and cannot pass for one of the speeds from 1 to 9.
        std::memcpy(&options, bytes.constData(), qMin<size_t>(sizeof options, bytes.size()));
        return options.defaultSpeed;
    }

    QTemporaryDir temp;
    QByteArray savedTemp;
    ScopedDialogAnswers answers;
};

} // namespace

TEST_F(StartUpTest, FirstRunCreatesTheParametersFile)
{
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const QByteArray bytes = ReadParameters();
    // Has to be an ASSERT: the memcpy below reads a whole structure from these bytes.
    ASSERT_EQ(bytes.size(), 408);
    ProgramOptions options {};
    std::memcpy(&options, bytes.constData(), sizeof options);
    EXPECT_EQ(options.computerId, 1);
    EXPECT_EQ(options.defaultSpeed, 5);
    EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5);
    EXPECT_EQ(app.frame()->speedCombo()->currentText(), QStringLiteral("5"));
    EXPECT_EQ(ShownTitle(*app.frame()), QStringLiteral("Vellam - Vellamon"));
}

TEST_F(StartUpTest, IconAndScreensAreCompletedRightAfterTheFirstPaint)
{
    // The icon belongs to the application object that all tests share, so one left by an earlier
    // test has to go first.
    QApplication::setWindowIcon(QIcon());
    ApplyDesktopIdentity(); // as main() does: no icon yet
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const auto& screens = app.view()->m_screens;
    ASSERT_NE(screens[kMainMenuScreen], nullptr);
    EXPECT_EQ(screens[kSphereScreen], nullptr); // the first picture shows the main menu alone
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    // The remaining screens are made from the event loop after the first paint. This allows up to
    // 50 rounds of at most 20 ms, about a second, and stops as soon as the last screen waited for
    // exists.
    for (int i = 0; i < 50 && !screens[kMuscleReportScreen]; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(QApplication::windowIcon().actualSize(QSize(256, 256)), QSize(256, 256));
    EXPECT_EQ(app.frame()->windowIcon().actualSize(QSize(256, 256)), QSize(256, 256));
    for (const CScreen* screen : screens)
        EXPECT_NE(screen, nullptr);
}

TEST_F(StartUpTest, CommandsBeforeTheFirstPaintFindTheirScreens)
{
    const QString saved = temp.filePath(QStringLiteral("at-once.vlm"));
    {
        CVellamonApp writer; // saved at once: the electrode positions go into the file all the same
        ASSERT_TRUE(writer.InitInstance({}));
        // Proves the save below really happens before the other screens were made; otherwise the
        // test would say nothing.
        ASSERT_EQ(writer.view()->m_screens[kSphereScreen], nullptr);
        ASSERT_EQ(writer.document()->SaveDocumentFile(saved), DocumentFileResult::Ok);
    }
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(app.view()->m_screens[kNerveGraphScreen], nullptr);
    app.frame()->action(ID_MODE_GRAPH_NERVE)->trigger(); // the menu item, as a click gives it
    EXPECT_EQ(app.view()->m_currentId, kNerveGraphScreen);
    EXPECT_EQ(app.view()->m_current, app.view()->m_screens[kNerveGraphScreen]);
    EXPECT_TRUE(app.frame()->action(ID_MODE_GRAPH_NERVE)->isChecked());
    EXPECT_TRUE(app.documents()->OpenFile(saved)); // read with every screen made
}

TEST_F(StartUpTest, OutOfRangeSpeedComesBackAsFive)
{
    // One value above the range and one below it.
    for (int stored : { 12, 0 }) {
        WriteParameters(WithSpeed(stored));
        {
            CVellamonApp app;
            ASSERT_TRUE(app.InitInstance({}));
            // The inner scope ends the application, so the file read after it is the one left at
            // shutdown.
            EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5) << stored;
        }
        EXPECT_EQ(SpeedIn(ReadParameters()), 5) << stored;
    }
}

TEST_F(StartUpTest, ShortFileIsWrittenBackWhole)
{
    // Four bytes end just before the computer ID, which starts at offset 4. The ID therefore keeps
    // the zero set below and is not replaced by a default, while the speed, zero as well, is out
    // of range and becomes 5.
    WriteParameters(QByteArray(4, '\0'));
    std::memset(&g_programOptions, 0, sizeof g_programOptions); // as at process start
    {
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(g_programOptions.computerId, 0);
        EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5);
    }
    EXPECT_EQ(ReadParameters().size(), 408);
}

TEST_F(StartUpTest, UnwritableDirectoryReportsAndCarriesOn)
{
    // The folder does not exist, so the file can be neither read nor created, yet the start must
    // succeed with the default speed.
    qputenv("TEMP", temp.filePath(QStringLiteral("missing/dir")).toLocal8Bit());
    {
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5);
    }
    ASSERT_GE(answers.messages.size(), 2) << "at start-up and at shutdown";
    EXPECT_EQ(answers.messages[0], QStringLiteral("Failed to open Parameters File!"));
}

// A full disk at exit must not cost the stored options: the file keeps ID 3 and speed 7, and the
// student is told, as for any other failure to write it.
TEST_F(StartUpTest, FullDiskAtExitKeepsTheParametersFile)
{
    ProgramOptions stored {};
    SetDefaultOptions(stored);
    stored.computerId = 3;
    stored.defaultSpeed = 7;
    WriteParameters(QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored));
    {
        // Declared before the application, so it is destroyed after it and still limits the write
        // made at shutdown. Room for 100 bytes is too little for the 408 of the file, so that
        // write fails partway.
        FailingDevice device({ .room = 100 });
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.frame()->GetCurrentSpeed(), 7);
        // Makes the options in memory differ from the stored ones; the check for ID 3 below could
        // not otherwise tell a kept file from a rewritten one.
        g_programOptions.computerId = 4;
    }
    // Exactly one message: the start only has to read the file, so only the write at exit fails.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0], QStringLiteral("Failed to open Parameters File!"));
    const QByteArray kept = ReadParameters();
    ASSERT_EQ(kept.size(), 408);
    EXPECT_EQ(SpeedIn(kept), 7);
    // The ID as stored: four bytes from offset 4, lowest byte first. The length is given because
    // the zero bytes would otherwise end the string.
    EXPECT_EQ(kept.mid(4, 4), QByteArray("\x03\x00\x00\x00", 4));
}

TEST_F(StartUpTest, FullDiskAtTheFirstRunLeavesNoEmptyFile)
{
    {
        FailingDevice device({ .room = 0 });
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(g_programOptions.computerId, 1);
        EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5);
    }
    ASSERT_EQ(answers.messages.size(), 2) << "at start-up and at exit";
    EXPECT_EQ(answers.messages[0], QStringLiteral("Failed to open Parameters File!"));
    EXPECT_FALSE(QFileInfo::exists(parametersPath()));
}

TEST_F(StartUpTest, PreferencesChangeTheSpeedNowAndAtTheNextStart)
{
    {
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        answers.dialogs = [](CDialog& d) {
            d.SetDlgItemText(CPreferencesDlg::IDC_DEFAULT_SPEED, QStringLiteral("7"));
            return d.PressOK() ? IDOK : IDCANCEL;
        };
        app.OnCommand(ID_PREFERENCES);
        // The new speed must show at once, while the application is still running; entry 6 of the
        // list is speed 7.
        EXPECT_EQ(app.frame()->GetCurrentSpeed(), 7);
        EXPECT_EQ(app.frame()->speedCombo()->currentIndex(), 6);
    }
    EXPECT_EQ(SpeedIn(ReadParameters()), 7);
    // The earlier hook types a speed into whatever dialog comes up, so it is replaced before the
    // second start.
    answers.dialogs = [](CDialog&) { return IDOK; };
    CVellamonApp next;
    ASSERT_TRUE(next.InitInstance({}));
    EXPECT_EQ(next.frame()->GetCurrentSpeed(), 7);
}

TEST_F(StartUpTest, CancelledPreferencesStillAdoptTheRecordsOptions)
{
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.document()->m_options.computerId = 3; // as if opened from another machine's file
    answers.dialogs = [](CDialog&) { return IDCANCEL; };
    app.OnCommand(ID_PREFERENCES);
    // The record's ID reaches the program's options although the dialog was cancelled: Cancel
    // drops only what was typed.
    EXPECT_EQ(g_programOptions.computerId, 3);
    EXPECT_EQ(app.frame()->GetCurrentSpeed(), 5);
}

TEST_F(StartUpTest, FileNewDrawsNewPreparationsAndKeepsOptions)
{
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CVellamonDoc* doc = app.document();
    // Gives the record options, readings and plot points that differ from a new one, so the checks
    // below can tell what File New clears from what it keeps.
    doc->m_options.computerId = 9;
    doc->m_sphere.measured = 1;
    doc->m_sphere.v.assign(1100, 1.0);
    doc->m_nervePlot.pointCount = 3;
    app.OnCommand(ID_FILE_NEW);
    EXPECT_EQ(doc->m_options.computerId, 9);
    EXPECT_EQ(doc->m_sphere.measured, 0);
    EXPECT_TRUE(doc->m_sphere.v.empty());
    EXPECT_EQ(doc->m_nervePlot.pointCount, 0);
    EXPECT_GT(doc->m_sphere.params.Ro, 0.0);
}

TEST_F(StartUpTest, FileOnTheCommandLineOrDroppedIsOpened)
{
    QString saved;
    {
        CVellamonApp writer;
        ASSERT_TRUE(writer.InitInstance({}));
        writer.document()->m_nerve.measured = 1;
        writer.document()->m_nerve.current = 123;
        saved = temp.filePath(QStringLiteral("cmd.vlm"));
        ASSERT_EQ(writer.document()->SaveDocumentFile(saved), DocumentFileResult::Ok);
    }
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({ saved }));
    EXPECT_EQ(app.document()->m_nerve.current, 123);
    EXPECT_EQ(ShownTitle(*app.frame()), QStringLiteral("cmd.vlm - Vellamon"));

    // Empties the record first, so that the 123 found after the drop can only come from the
    // dropped file.
    app.documents()->OnFileNew();
    EXPECT_EQ(app.document()->m_nerve.current, 0);
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(saved) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.frame(), &drop);
    // Lets work that the drop left for the event loop finish before the record is read.
    QApplication::processEvents();
    EXPECT_EQ(app.document()->m_nerve.current, 123);
}

TEST_F(StartUpTest, MissingFileOnTheCommandLineLeavesANewExperiment)
{
    CVellamonApp app;
    // A file that cannot be opened does not stop the start: the user gets a message naming it and
    // the title of a new experiment.
    ASSERT_TRUE(app.InitInstance({ temp.filePath(QStringLiteral("gone.vlm")) }));
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().contains(QStringLiteral("gone.vlm")));
    EXPECT_EQ(ShownTitle(*app.frame()), QStringLiteral("Vellam - Vellamon"));
}
