// The lab with a screen reader: what assistive technology is told (announcements, changed panes,
// caret moves) and what it can read, caught in-process as the desktop's bridge would get it.
#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "analysis/CurveFitTrialDlg.h"
#include "analysis/GraphPlottingScreen.h"
#include "app/CheckResultsDlg.h"
#include "app/LockKeyIndicators.h"
#include "app/MainFrame.h"
#include "app/PaneFocus.h"
#include "app/PreferencesDlg.h"
#include "app/VellamonView.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "graphs/ScopePane.h"
#include "models/CurveFitTrial.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"
#include "support/CaseNames.h"
#include "tutorials/TutorialPage.h"
#include "tutorials/TutorialSheet.h"
#include "tutorials/Wizards.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstdio>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace {

// One accessible event as the bridge gets it.
struct SeenEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QObject* object;
};

std::vector<SeenEvent>* g_seen = nullptr;

void RecordEvent(QAccessibleEvent* event)
{
    if (!g_seen)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The toolkit's own announcement: recorded as the notice that says it is on earlier versions.
    if (event->type() == QAccessible::Announcement) {
        g_seen->push_back({ QAccessible::ObjectShow, QAccessible::Notification,
            static_cast<QAccessibleAnnouncementEvent*>(event)->message(), event->object() });
        return;
    }
#endif
    g_seen->push_back({ event->type(), iface ? iface->role() : QAccessible::NoRole,
        iface ? iface->text(QAccessible::Name) : QString(), event->object() });
}

// The toolkit's accessibility switched on, as the desktop's bridge does when a screen reader runs.
void SetAccessibilityActive(bool active)
{
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

// Catches every accessible event while it lives.
class EventSpy {
public:
    EventSpy()
    {
        g_seen = &events;
        QAccessible::installUpdateHandler(RecordEvent);
        SetAccessibilityActive(true);
    }
    ~EventSpy()
    {
        SetAccessibilityActive(false);
        QAccessible::installUpdateHandler(nullptr);
        g_seen = nullptr;
    }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    // What a screen reader would have spoken: the notices that showed, in order.
    QStringList Announced() const
    {
        QStringList said;
        for (const SeenEvent& e : events)
            if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
                said << e.name;
        return said;
    }
    // The first announcement matching pattern, or an empty string.
    QString Heard(const QString& pattern) const
    {
        const QRegularExpression re(pattern);
        for (const QString& said : Announced())
            if (re.match(said).hasMatch())
                return said;
        return {};
    }
    int Count(QAccessible::Event type, QObject* object) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
            [&](const SeenEvent& e) { return e.type == type && e.object == object; }));
    }
    void Clear() { events.clear(); }

    std::vector<SeenEvent> events;
};

// The main window, with what these tests add to it.
class ScreenReaderTest : public MainWindowTest {
protected:
    CMeasurementScreen* Experiment(int id) const
    {
        return static_cast<CMeasurementScreen*>(view->m_screens[id]);
    }

    // The focus place of the current screen's pane named name, or null.
    CPaneFocus* PaneNamed(const QString& name) const
    {
        for (CPaneFocus* focus : view->paneFocus())
            if (!focus->isHidden() && focus->pane().name == name)
                return focus;
        return nullptr;
    }

    // The Mode menu's command of an experiment screen.
    static int ModeOf(int screen)
    {
        return screen == kSphereScreen ? ID_MODE_SPHERE
            : screen == kNerveScreen   ? ID_MODE_NERVE
                                       : ID_MODE_MUSCLE;
    }

    // Ticks until the electrode stops; returns whether it broke meanwhile.
    static bool SteerUntilStopped(CPreparationPane& pane)
    {
        for (int tick = 0; tick < 5000 && pane.m_motion != CPreparationPane::kStopped; ++tick) {
            pane.OnTimer(CVellamonView::kTimerId);
            if (pane.m_broken)
                return true;
        }
        return false;
    }

    // Down from the start until contact, with the electrode stopping there by itself.
    void IntoContact(int screen)
    {
        ShowScreen(ModeOf(screen));
        frame.SetStopsElectrodeOnContact(true);
        CPreparationPane& pane = *Experiment(screen)->m_preparationPane;
        pane.OnDown();
        ASSERT_FALSE(SteerUntilStopped(pane));
        ASSERT_EQ(pane.m_inContact, 1);
        frame.SetStopsElectrodeOnContact(false);
    }

    void Inject(double current)
    {
        answers.dialogs = [current](CDialog& dialog) {
            dialog.SetDlgItemText(CInjectCurrentDlg::IDC_CURRENT, QString::number(current));
            return dialog.PressOK() ? IDOK : IDCANCEL;
        };
        frame.Command(ID_BUTTON_INJECT);
        answers.dialogs = nullptr;
        view->grab();
        view->RefreshAccessiblePanes();
    }

    static void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
};

// Contact is heard before the electrode can break, at every speed; with the preference the
// electrode stops there by itself and never breaks.
struct ContactCase {
    const char* name;
    int screen;
    int speed;
    bool stopOnContact;
};

class ContactAnnouncement : public ScreenReaderTest, public ::testing::WithParamInterface<ContactCase> { };

TEST_P(ContactAnnouncement, ComesBeforeTheElectrodeCanBreak)
{
    const ContactCase& c = GetParam();
    ShowScreen(ModeOf(c.screen));
    frame.SetCurrentSpeed(c.speed);
    frame.SetStopsElectrodeOnContact(c.stopOnContact);
    CPreparationPane& pane = *Experiment(c.screen)->m_preparationPane;
    EventSpy spy;
    pane.OnDown();
    int contactTick = -1;
    int breakTick = -1;
    for (int tick = 0; tick < 5000 && pane.m_motion != CPreparationPane::kStopped; ++tick) {
        pane.OnTimer(CVellamonView::kTimerId);
        if (contactTick < 0 && !spy.Heard(QStringLiteral("is inside the")).isEmpty())
            contactTick = tick;
        if (breakTick < 0 && !spy.Heard(QStringLiteral("has broken")).isEmpty())
            breakTick = tick;
    }
    ASSERT_GE(contactTick, 0) << spy.Announced().join(QLatin1Char('|')).toStdString();
    if (c.stopOnContact) {
        EXPECT_LT(breakTick, 0);
        EXPECT_EQ(pane.m_inContact, 1);
        EXPECT_FALSE(spy.Heard(QStringLiteral("inside.*; it has stopped$")).isEmpty());
    } else {
        // Driven on, it breaks later, and the break is heard too.
        EXPECT_GT(breakTick, contactTick);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ContactAnnouncement,
    ::testing::Values(ContactCase { "sphere_speed_1", kSphereScreen, 1, false },
        ContactCase { "sphere_speed_9", kSphereScreen, 9, false },
        ContactCase { "nerve_speed_9", kNerveScreen, 9, false },
        ContactCase { "muscle_speed_9", kMuscleScreen, 9, false },
        ContactCase { "sphere_speed_9_stopped", kSphereScreen, 9, true },
        ContactCase { "nerve_speed_5_stopped", kNerveScreen, 5, true },
        ContactCase { "muscle_speed_9_stopped", kMuscleScreen, 9, true }),
    NameOfCase());

TEST_F(ScreenReaderTest, StoppingOnContactIsOffUnlessChosenInPreferences)
{
    EXPECT_FALSE(frame.StopsElectrodeOnContact());
    CPreferencesDlg dialog(nullptr);
    answers.dialogs = [](CDialog& d) {
        d.CheckDlgButton(CPreferencesDlg::IDC_STOP_ON_CONTACT, true);
        return d.PressOK() ? IDOK : IDCANCEL;
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_stopOnContact);
    auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CPreferencesDlg::IDC_STOP_ON_CONTACT));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Stop the electrode on contact"));
}

TEST_F(ScreenReaderTest, DistanceAlongTheFibreIsHeardInSteps)
{
    IntoContact(kNerveScreen);
    CPreparationPane& pane = *Experiment(kNerveScreen)->m_preparationPane;
    CPaneFocus* preparation = PaneNamed(QStringLiteral("Preparation"));
    ASSERT_NE(preparation, nullptr);
    EventSpy spy;
    frame.Command(ID_BUTTON_RIGHT);
    for (int tick = 0; tick < 60; ++tick) {
        pane.OnTimer(CVellamonView::kTimerId);
        view->RefreshAccessiblePanes(); // as every tick does while a screen reader runs
    }
    // The pane's description does not follow every step: that would flood the screen reader.
    EXPECT_LE(spy.Count(QAccessible::DescriptionChanged, preparation), 1);
    frame.Command(ID_BUTTON_STOP);
    EXPECT_TRUE(preparation->pane().description.endsWith(
        QString::asprintf("%.2f mm from the current electrode", pane.GetElectrodeDistance())));
    const QStringList said = spy.Announced();
    ASSERT_GE(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
    // Each step is a new multiple of 0.5 mm, and the stop gives the exact distance.
    double last = -1;
    for (int i = 0; i + 1 < said.size(); ++i) {
        double mm = 0;
        ASSERT_EQ(std::sscanf(said[i].toLatin1().constData(), "%lf mm", &mm), 1) << said[i].toStdString();
        EXPECT_GE(mm - last, CPreparationPane::kSpokenDistanceStep - 0.1);
        last = mm;
    }
    EXPECT_EQ(said.last(),
        QString::asprintf("Stopped %.2f mm from the current electrode", pane.GetElectrodeDistance()));
}

TEST_F(ScreenReaderTest, InjectionResultsAreHeardAndTheResultsPaneFollows)
{
    IntoContact(kSphereScreen);
    CPaneFocus* results = PaneNamed(QStringLiteral("Results"));
    ASSERT_NE(results, nullptr);
    EventSpy spy;
    Inject(20);
    EXPECT_EQ(spy.Heard(QStringLiteral("current 20.0 nA")),
        QString::asprintf(
            "Last injection: current 20.0 nA, steady-state voltage %.2f mV", doc.m_sphere.vSteady));
    // The pane's new rows reached assistive technology as changed description and text.
    EXPECT_GE(spy.Count(QAccessible::DescriptionChanged, results), 1);
    EXPECT_GE(spy.Count(QAccessible::TextUpdated, results), 1);
    EXPECT_TRUE(results->pane().lines.contains(QStringLiteral("Io = 20.00 nA")))
        << results->Text().toStdString();
}

TEST_F(ScreenReaderTest, OscilloscopeCursorMovesByKeysOnlyWhileItHasTheFocus)
{
    IntoContact(kSphereScreen);
    Inject(20);
    CMeasurementScreen* screen = Experiment(kSphereScreen);
    CPaneFocus* scope = PaneNamed(QStringLiteral("Oscilloscope"));
    CPaneFocus* results = PaneNamed(QStringLiteral("Results"));
    ASSERT_TRUE(scope && results);
    EventSpy spy;
    Press(scope, Qt::Key_Home);
    for (int i = 0; i < 30; ++i)
        Press(scope, Qt::Key_Right);
    Press(scope, Qt::Key_Right, Qt::ControlModifier);
    // The electrode did not move, and the cursor rows are the mouse's: the trace at the cursor.
    EXPECT_EQ(screen->m_preparationPane->m_motion, CPreparationPane::kStopped);
    const TraceReading& reading = screen->m_scopePane->lastReading();
    EXPECT_GT(reading.index, 0);
    EXPECT_DOUBLE_EQ(screen->m_cursorTime, reading.time);
    EXPECT_DOUBLE_EQ(screen->m_cursorV, doc.m_sphere.v[reading.index]);
    EXPECT_TRUE(screen->m_scopePane->crossHairShown());
    const QString heard
        = QString::asprintf("t = %.2f ms, V = %.2f mV", screen->m_cursorTime, screen->m_cursorV);
    EXPECT_EQ(spy.Announced().last(), heard);
    EXPECT_TRUE(frame.statusText().startsWith(QStringLiteral("Mouse Point")));
    view->RefreshAccessiblePanes();
    EXPECT_TRUE(results->Text().contains(QString::asprintf("t = %.2f ms", screen->m_cursorTime)))
        << results->Text().toStdString();
    // On another pane the same keys steer.
    Press(results, Qt::Key_Right);
    EXPECT_EQ(screen->m_preparationPane->m_motion, CPreparationPane::kMovingRight);
}

TEST_F(ScreenReaderTest, PlotReportAndResultsAreReadableLineByLine)
{
    FibrePlotData& plot = doc.m_nervePlot;
    const double points[][2] = { { 0, 40 }, { 0.5, 24 }, { 1, 14.5 }, { 2, 5.3 } };
    plot.pointCount = 4;
    for (int i = 0; i < 4; ++i)
        plot.points[i] = { points[i][0], points[i][1], 0 };
    ShowScreen(ID_MODE_GRAPH_NERVE);
    EventSpy spy;
    answers.dialogs = [](CDialog& dialog) {
        dialog.SetDlgItemText(CCurveFitTrialDlg::IDC_VALUE, QStringLiteral("-0.45"));
        return dialog.PressOK() ? IDOK : IDCANCEL;
    };
    frame.Command(ID_BUTTON_TRY_FIT);
    answers.dialogs = nullptr;
    EXPECT_FALSE(
        spy.Heard(QStringLiteral("^Trial slope -0.45 .*Average Sum of Squares.*Best estimate")).isEmpty())
        << spy.Announced().join(QLatin1Char('|')).toStdString();

    CPaneFocus* pane = PaneNamed(QStringLiteral("Plot"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->pane().lines.contains(QStringLiteral("Point 3: x = 1.00 mm, V = 14.50 mV")));
    const QString results = PaneNamed(QStringLiteral("Results"))->Text();
    for (const char* expected :
        { "Fibre Membrane Potentials", "Average Sum of Squares", "Standard Error", "Best Estimates So Far" })
        EXPECT_TRUE(results.contains(QLatin1String(expected))) << expected;

    ShowScreen(ID_BUTTON_SHOW_REPORT);
    CPaneFocus* report = PaneNamed(QStringLiteral("Report"));
    ASSERT_NE(report, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(report);
    ASSERT_NE(a->textInterface(), nullptr);
    const QString text = a->textInterface()->text(0, a->textInterface()->characterCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Computer ID = %1").arg(doc.m_options.computerId)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14.5"))) << text.toStdString();
    // The reading keys move through the lines and tell where the reading point is.
    spy.Clear();
    Press(report, Qt::Key_Down);
    // A screen reader speaks the line the reading point is on, all of it, with its line end.
    int start = 0;
    int end = 0;
    const QString line
        = a->textInterface()->textAtOffset(report->caretOffset(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, report->pane().lines[1] + QLatin1Char('\n'));
    EXPECT_EQ(start, report->caretOffset());
    EXPECT_EQ(end, start + line.size());
    // Its text attributes (none) are one run over all of it, which the line is read by.
    int runStart = -1;
    int runEnd = -1;
    a->textInterface()->attributes(start, &runStart, &runEnd);
    EXPECT_LE(runStart, start);
    EXPECT_GE(runEnd, end);
    Press(report, Qt::Key_Down);
    EXPECT_EQ(report->caretLine(), 2);
    EXPECT_EQ(a->textInterface()->cursorPosition(), report->caretOffset());
    EXPECT_EQ(spy.Count(QAccessible::TextCaretMoved, report), 2);
    Press(report, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(report->caretLine(), report->pane().lines.size() - 1);
}

// Every screen is named by its title, and its panes are Tab stops that draw nothing.
struct TitleCase {
    const char* name;
    int command;
    const char* title;
};

class ScreenTitle : public ScreenReaderTest, public ::testing::WithParamInterface<TitleCase> { };

TEST_P(ScreenTitle, NamesTheViewAndPanesAreInvisibleTabStops)
{
    const QImage before = view->grab().toImage();
    ShowScreen(GetParam().command);
    QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(view);
    EXPECT_EQ(screen->text(QAccessible::Name), QLatin1String(GetParam().title));
    const QImage plain = view->grab().toImage();
    for (CPaneFocus* focus : view->paneFocus()) {
        if (focus->isHidden())
            continue;
        EXPECT_TRUE(focus->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(focus->testAttribute(Qt::WA_TransparentForMouseEvents));
        focus->hide();
    }
    EXPECT_EQ(view->grab().toImage(), plain); // the same picture with and without them
    Q_UNUSED(before);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTitle,
    ::testing::Values(TitleCase { "main_menu", ID_MODE_MAIN_MENU, "Main Menu" },
        TitleCase { "sphere", ID_MODE_SPHERE, "Simulated Spherical Neuron Measurements" },
        TitleCase { "muscle", ID_MODE_MUSCLE, "Simulated Muscle Fibre Measurements" },
        TitleCase { "nerve_plot", ID_MODE_GRAPH_NERVE, "Nerve Fibre Graph Plotting" }),
    NameOfCase());

// A page with nothing but its frame and title.
class CBlankPage : public CTutorialPage {
public:
    using CTutorialPage::CTutorialPage;

protected:
    void DrawContent(CDC&) override { }
};

TEST_F(ScreenReaderTest, WizardPagesAreReadWithTheButtonThatHasTheFocus)
{
    CTutorialSheet sheet(nullptr, QStringLiteral("Completing the Experiments"));
    for (int i = 0; i < 3; ++i)
        sheet.AddPage(new CBlankPage(CTutorialPage::Template { 132 + i, QStringLiteral("Test"), 332, 215,
            QStringLiteral("Page %1 of 3").arg(i + 1),
            (i < 2 ? unsigned(CTutorialSheet::PSWIZB_NEXT) : unsigned(CTutorialSheet::PSWIZB_FINISH))
                | (i > 0 ? unsigned(CTutorialSheet::PSWIZB_BACK) : 0u) }));
    sheet.Prepare();
    sheet.show();
    QApplication::processEvents();
    EventSpy spy;
    QPushButton* next = sheet.button(CTutorialSheet::ID_WIZNEXT);
    sheet.button(CTutorialSheet::ID_WIZNEXT)->setFocus();
    ASSERT_TRUE(sheet.PressNext());
    EXPECT_EQ(sheet.focusWidget(), next);
    EXPECT_EQ(next->accessibleDescription(), sheet.activePage()->ReadableText());
    EXPECT_TRUE(next->accessibleDescription().startsWith(QStringLiteral("Page 2 of 3")));
    EXPECT_TRUE(spy.Heard(QStringLiteral("^Page 2 of 3")).size() > 0)
        << spy.Announced().join('|').toStdString();
    // On the last page the focus is on Finish, which reads the page itself.
    ASSERT_TRUE(sheet.PressNext());
    EXPECT_EQ(sheet.focusWidget(), sheet.button(CTutorialSheet::ID_WIZFINISH));
    EXPECT_TRUE(spy.Heard(QStringLiteral("^Page 3 of 3")).isEmpty());
}

TEST_F(ScreenReaderTest, WizardsSharingACaptionAreNamedApart)
{
    QStringList names;
    answers.dialogs = [&names](CDialog& dialog) {
        names << dialog.accessibleName();
        return IDCANCEL;
    };
    RunSphericalNeuronIntroduction(nullptr);
    RunIntroductionWizard(nullptr);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QStringLiteral("Spherical Neuron Introduction - General Settings"));
    EXPECT_EQ(names[1], QStringLiteral("Introduction - General Settings"));
}

// What a screen reader says a field is: the label that labels it when there is one (it is said in
// place of the field's own name), else that name.
QString SpokenName(QWidget* field)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    const auto labels = a->relations(QAccessible::Label);
    return labels.isEmpty() ? a->text(QAccessible::Name) : labels.first().first->text(QAccessible::Name);
}

// Every entry field is named by its label, with the unit where the unit stands apart.
TEST_F(ScreenReaderTest, DialogFieldsAreNamedByTheirLabels)
{
    CInjectCurrentDlg inject(nullptr);
    CPreferencesDlg preferences(nullptr);
    CCurveFitTrialDlg trial(nullptr);
    auto check = CCheckResultsDlg::ForScreen(nullptr, doc, kSphereScreen);
    ASSERT_NE(check, nullptr);
    answers.dialogs = [](CDialog&) { return IDCANCEL; };
    trial.DoModal(); // names and describes its field as it opens
    const struct {
        CDialog* dialog;
        int id;
        const char* name;
    } fields[] = {
        { &inject, CInjectCurrentDlg::IDC_CURRENT, "Enter the Current to inject, in nA :" },
        { &preferences, CPreferencesDlg::IDC_COMPUTER_ID, "Computer ID :" },
        { &preferences, CPreferencesDlg::IDC_DEFAULT_SPEED, "Default Microelectrode Speed (1...9, eg 5) :" },
        { &trial, CCurveFitTrialDlg::IDC_VALUE, "Enter a trial value: slope in log10 units/mm" },
        { check.get(), CCheckResultsDlg::FieldId(0), "Input resistance, Ro, in MΩ" },
    };
    for (const auto& field : fields)
        EXPECT_EQ(SpokenName(field.dialog->GetEdit(field.id)).toStdString(), field.name);
    const QString instructions
        = QAccessible::queryAccessibleInterface(trial.GetEdit(CCurveFitTrialDlg::IDC_VALUE))
              ->text(QAccessible::Description);
    EXPECT_TRUE(instructions.contains(QStringLiteral("Slope value should be between -4.0 and -0.1")))
        << instructions.toStdString();
}

TEST_F(ScreenReaderTest, CheckMyResultsVerdictsAreHeard)
{
    auto dialog = CCheckResultsDlg::ForScreen(nullptr, doc, kSphereScreen);
    ASSERT_NE(dialog, nullptr);
    EventSpy spy;
    dialog->SetDlgItemText(CCheckResultsDlg::FieldId(0), QStringLiteral("1"));
    dialog->PressOK();
    const QString verdict = dialog->GetDlgItemText(CCheckResultsDlg::ResultId(0));
    ASSERT_FALSE(verdict.isEmpty());
    ASSERT_EQ(spy.Announced().size(), 1);
    EXPECT_TRUE(spy.Announced().first().endsWith(verdict)) << spy.Announced().first().toStdString();
    EXPECT_EQ(dialog->GetEdit(CCheckResultsDlg::FieldId(0))->accessibleDescription(), verdict);
}

TEST_F(ScreenReaderTest, SpeedChangesAndStatusMessagesAreExposed)
{
    EventSpy spy;
    frame.speedCombo()->setCurrentIndex(6);
    emit frame.speedCombo()->activated(6);
    EXPECT_EQ(spy.Announced(), QStringList { QStringLiteral("Microelectrode speed 7") });
    EXPECT_TRUE(frame.speedCombo()->accessibleDescription().startsWith(QStringLiteral("Speed 7 of 9.")));
    frame.SetCurrentSpeed(3); // set by the program: nothing to say
    EXPECT_EQ(spy.Announced().size(), 1);
    EXPECT_TRUE(frame.speedCombo()->accessibleDescription().startsWith(QStringLiteral("Speed 3 of 9.")));
    // The status bar's message is its name (what a screen reader says as it reads the bar) and
    // its description; the idle text comes back after an empty message.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(frame.statusBar());
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Ready"));
    frame.SetStatusText(QStringLiteral("Mouse Point : 1.000 ms, 2.000 mV"));
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Mouse Point : 1.000 ms, 2.000 mV"));
    EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("Mouse Point : 1.000 ms, 2.000 mV"));
    frame.SetStatusText(QString());
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Ready"));
}

TEST(LockKeyIndicatorsEvents, AnUnchangedStateSendsNoNames)
{
    QStatusBar bar;
    LockKeyState state { true, false, false };
    CLockKeyIndicators indicators(&bar, [&state] { return std::optional<LockKeyState>(state); });
    ASSERT_TRUE(indicators.shown());
    EventSpy spy;
    indicators.Refresh();
    indicators.Refresh();
    for (QLabel* label : indicators.labels())
        EXPECT_EQ(spy.Count(QAccessible::NameChanged, label), 0);
    state.num = true;
    indicators.Refresh();
    EXPECT_EQ(spy.Count(QAccessible::NameChanged, indicators.labels()[1]), 1);
}

} // namespace
