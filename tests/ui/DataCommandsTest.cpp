// Edit > Copy, File > Export Data and Help > Check My Results on the screens of a main window.
#include "app/DataCommands.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "analysis/model/CurveFit.h"
#include "app/CheckResultsDlg.h"
#include "app/MainFrame.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "dataentry/DataEntryDialog.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "models/Response.h"
#include "record/TrueValues.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"
#include "support/SpecialFiles.h"
#include "support/SystemForTests.h"
#include "support/TableText.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A main window with its view and the data commands, wizards finished at once.
class DataCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder the file dialogs start in is remembered in settings of the test's own.
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        StartView(doc, *view, { 1000, 600 }, &frame);
        // allowChecking is read here, so a derived fixture has to set it before it calls this
        // SetUp.
        commands = std::make_unique<CDataCommands>(&doc, &frame, view, allowChecking);
        frame.SetCommandHandler([this](int id) { return commands->OnCommand(id); });
        // Tests change the document directly and then invalidate the view; this connection brings
        // the menu states up to date afterwards.
        QObject::connect(
            view, &CVellamonView::contentsChanged, &frame, [this] { commands->UpdateCommandStates(); });
        // Takes the place of the file dialog: it notes the suggested path and answers with
        // exportPath. An empty exportPath stands for a cancelled dialog, and an empty
        // suggestedPath shows that nobody asked.
        commands->askExportPath = [this](const QString& suggested) {
            suggestedPath = suggested;
            return exportPath;
        };
    }

    bool Enabled(int id) const { return frame.action(id)->isEnabled(); }

    void InjectIntoSphere(double current)
    {
        // The response is computed straight into the document, without the screen's controls, so
        // the view has to be told by hand.
        ComputeSphereResponse(doc.m_sphere, current);
        view->Invalidate();
    }

    QString ReadExport() const
    {
        QFile file(exportPath);
        // A file that can't be opened reads as empty text, which then fails a test at its row
        // count.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared first because exportPath is built from it, and so destroyed last, after everything
    // that may still use a file in it.
    QTemporaryDir dir;
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
    bool allowChecking = true;
    // Holds the addresses of doc and frame, so it is declared after them and goes before them.
    std::unique_ptr<CDataCommands> commands;
    QString exportPath = dir.filePath(QStringLiteral("out.csv"));
    QString suggestedPath;
};

} // namespace

TEST_F(DataCommandsTest, CommandsFollowTheScreenAndItsData)
{
    // The main menu has nothing to copy, export or check; Undo, Cut and Paste never do anything.
    for (int id : { ID_EDIT_COPY, ID_FILE_EXPORT_DATA, ID_HELP_CHECK_RESULTS, ID_EDIT_UNDO, ID_EDIT_CUT,
             ID_EDIT_PASTE })
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(frame.action(ID_EDIT_COPY)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+C"))));
    EXPECT_EQ(frame.action(ID_FILE_EXPORT_DATA)->text(), QStringLiteral("&Export Data..."));
    EXPECT_EQ(frame.action(ID_HELP_CHECK_RESULTS)->text(), QStringLiteral("Check My &Results..."));

    frame.Command(ID_MODE_SPHERE);
    ASSERT_EQ(view->m_currentId, kSphereScreen);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_FILE_EXPORT_DATA)); // no injection yet
    EXPECT_TRUE(Enabled(ID_HELP_CHECK_RESULTS));
    InjectIntoSphere(20);
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT_DATA));

    frame.Command(ID_MODE_GRAPH_NERVE);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_FILE_EXPORT_DATA)); // no points yet
    // The point and the count are set by hand, as no data entry takes place here. Export depends
    // on there being a point, which the check before this step showed by being off.
    doc.m_nervePlot.points[0] = { 0, 40, 0 };
    doc.m_nervePlot.pointCount = 1;
    view->Invalidate();
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT_DATA));

    // The injection and the point are still in the document. The items go off all the same, since
    // their state follows the current screen as well as the data.
    frame.Command(ID_MODE_MAIN_MENU);
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_FILE_EXPORT_DATA));
    for (int id : { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE })
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(DataCommandsTest, CopyPutsThePrintedPictureAndTheResultsTable)
{
    frame.Command(ID_MODE_SPHERE);
    // Drawing the view once lays out the screen, so that the button position noted below is the
    // one used in the window.
    view->grab();
    auto* screen = dynamic_cast<CMeasurementScreen*>(view->m_current);
    ASSERT_NE(screen, nullptr);
    const QRect upButton = screen->m_upButton->geometry();
    InjectIntoSphere(25);
    // The cursor is placed through its fields; the last two columns of the copied row must show
    // these two values.
    screen->m_cursorTime = 2.5;
    screen->m_cursorV = screen->m_cursorTime > 0 ? doc.m_sphere.v[350] : 0;

    frame.Command(ID_EDIT_COPY);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QList<QStringList> rows = SplitTable(mime->text(), QLatin1Char('\t'));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList { "I0 (nA)", "V(inf) (mV)", "t (ms)", "V(t) (mV)" }));
    EXPECT_EQ(CellNumber(rows[1][0]), doc.m_sphere.current);
    // Text is compared here, which fixes the format at seven significant digits. The potential at
    // the cursor is compared as a float instead, so its text needs just enough digits to give the
    // same float back.
    EXPECT_EQ(rows[1][1], QString::number(doc.m_sphere.vSteady, 'g', 7));
    EXPECT_EQ(rows[1][2], QStringLiteral("2.5"));
    EXPECT_EQ(static_cast<float>(CellNumber(rows[1][3])), static_cast<float>(doc.m_sphere.v[350]));
    EXPECT_EQ(mime->data(QStringLiteral("text/tab-separated-values")), mime->text().toUtf8());

    // The picture is the printed page's drawing: 93 % of an A4 page's printable width and 40 % of
    // its height at 150 dpi, pale cyan under the title, without the window's buttons.
    const QImage picture = qvariant_cast<QImage>(mime->imageData());
    ASSERT_FALSE(picture.isNull());
    const QRect page = QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
                           .paintRectPixels(CVellamonView::kPictureResolution);
    // A4 less 10 mm margins leaves 190 by 277 mm, about 1122 by 1636 pixels at 150 dpi, so the
    // picture is about 1043 by 654 pixels.
    EXPECT_EQ(picture.width(), std::lround(0.93 * page.width()));
    EXPECT_EQ(picture.height(), std::lround(0.4 * page.height()));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(192, 255, 255));

    // The window is laid out for itself again.
    view->grab();
    EXPECT_EQ(screen->m_upButton->geometry(), upButton);
    EXPECT_EQ(screen->width(), view->width());
}

TEST_F(DataCommandsTest, EveryScreenButTheMainMenuCopiesItsPrintedPicture)
{
    // Relies on the screen ids running without a gap from the sphere's screen up to kScreenCount,
    // with the main menu below them.
    for (int id = kSphereScreen; id < kScreenCount; ++id) {
        view->SwitchToScreen(id);
        // Stops at a failed copy, because the clipboard would still hold the previous screen's
        // picture and the checks below would judge that one.
        ASSERT_TRUE(commands->OnCopy()) << id;
        const QImage picture = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        ASSERT_FALSE(picture.isNull()) << id;
        EXPECT_GT(picture.width(), 500) << id;
        EXPECT_GT(picture.height(), 300) << id;
        // The screens' background; a report prints black on white paper.
        const bool report = id == kNerveReportScreen || id == kMuscleReportScreen;
        EXPECT_EQ(picture.pixelColor(2, 2), report ? QColor(Qt::white) : QColor(192, 255, 255)) << id;
        // For looking at the pictures by eye: with the variable set they are kept under /tmp. The
        // result of the test doesn't depend on it.
        if (qEnvironmentVariableIsSet("VELLAMON_KEEP_PICTURES"))
            picture.save(QStringLiteral("/tmp/picture-%1.png").arg(id));
    }
    view->SwitchToScreen(kMainMenuScreen);
    EXPECT_FALSE(commands->OnCopy());
}

TEST_F(DataCommandsTest, CopyOnAPlottingScreenGivesPointsAndTrials)
{
    frame.Command(ID_MODE_GRAPH_MUSCLE);
    FibrePlotData& plot = doc.m_musclePlot;
    plot.points[0] = { 0, 60, 0 };
    plot.points[1] = { 0.5, 40.25, 0 };
    plot.pointCount = 2;
    plot.vAtZero = 60;
    // The trial is added after the points and vAtZero are in place. The expected fit and lambda
    // are read back from the plot below, so the test checks how they are copied, not the fit
    // itself.
    AddTrial(plot, -0.3, kMuscleCurveEnd);
    frame.Command(ID_EDIT_COPY);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QList<QStringList> rows = SplitTable(mime->text(), QLatin1Char('\t'));
    ASSERT_EQ(rows.size(), 5); // points header, 2 points, trials header, 1 trial
    EXPECT_EQ(rows[0][1], QStringLiteral("x (mm)"));
    EXPECT_EQ(CellNumber(rows[2][2]), 40.25);
    EXPECT_EQ(rows[2][3], QString::number(plot.points[1].vFit, 'g', 7));
    EXPECT_EQ(rows[3][2], QStringLiteral("lambda (mm)"));
    EXPECT_EQ(rows[4][2], QString::number(plot.trials[0]->lambda, 'g', 7));
    EXPECT_FALSE(mime->imageData().isNull());

    // The sphere's plotting screen has a picture and no numbers.
    frame.Command(ID_MODE_GRAPH_SPHERE);
    frame.Command(ID_EDIT_COPY);
    // The muscle's table was on the clipboard a moment ago, so this also shows that a copy
    // replaces the earlier contents as a whole.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(DataCommandsTest, ExportWritesTheSamplesOfTheLastInjection)
{
    frame.Command(ID_MODE_NERVE);
    // The distance goes in as -1.25 and the file must show 1.25: the export gives it without its
    // sign.
    ComputeFibreResponse(doc.m_nerve, 200, -1.25, kNerveTimeBase);
    view->Invalidate();
    ASSERT_TRUE(commands->OnExportData());
    EXPECT_TRUE(suggestedPath.endsWith(QStringLiteral("Vellam nerve fibre samples.csv")));
    const QList<QStringList> rows = SplitTable(ReadExport(), QLatin1Char(','));
    // One header line and 1100 samples.
    ASSERT_EQ(rows.size(), 1101);
    EXPECT_EQ(rows[0], (QStringList { "t (ms)", "I (nA)", "V (mV)", "distance (mm)" }));
    for (int k = 0; k < 1100; ++k) {
        // Stops at the first wrong sample instead of reporting up to 1100 of them. The comparison
        // is made in float, so the text has to carry float precision and no more.
        ASSERT_EQ(static_cast<float>(CellNumber(rows[k + 1][2])), static_cast<float>(doc.m_nerve.v[k])) << k;
        EXPECT_EQ(CellNumber(rows[k + 1][1]), doc.m_nerve.i[k]);
        EXPECT_EQ(rows[k + 1][3], QStringLiteral("1.25"));
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(DataCommandsTest, ExportFailuresLeaveNoFile)
{
    // Nothing to export: a message, no dialog. Copy still gives the picture and the (empty) table.
    frame.Command(ID_MODE_MUSCLE);
    ASSERT_TRUE(commands->OnCopy());
    const QList<QStringList> copied = SplitTable(QGuiApplication::clipboard()->mimeData()->text(), '\t');
    ASSERT_EQ(copied.size(), 2);
    // The second cell stays empty while the others show 0: without an injection there is no value
    // to give for it.
    EXPECT_EQ(copied[1], (QStringList { "0", "", "0", "0", "0" }));
    EXPECT_FALSE(commands->OnExportData());
    // The path was never asked for, so the refusal came before the file dialog. The message counts
    // from here on add up over the steps, which therefore depend on their order.
    EXPECT_TRUE(suggestedPath.isEmpty());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0], QStringLiteral("There is nothing to export on this screen yet."));

    // A folder that does not exist.
    ComputeFibreResponse(doc.m_muscle, 300, 0.5, kMuscleTimeBase);
    // The path names a folder that nobody created, so the file can't be opened for writing. The
    // message has to name the path as well as the failure.
    exportPath = dir.filePath(QStringLiteral("gone/out.csv"));
    EXPECT_FALSE(commands->OnExportData());
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].endsWith(QStringLiteral("Failed to write the data file.")));
    EXPECT_TRUE(answers.messages[1].contains(QStringLiteral("gone")));
    EXPECT_FALSE(QFile::exists(exportPath));

    // A disk that fills up half-way: said so, and no partial file.
    exportPath = dir.filePath(QStringLiteral("full.csv"));
    {
        // The inner block ends the failing device before the file is looked for and before the
        // next step runs.
        FailingDevice device({ .room = 4000 });
        EXPECT_FALSE(commands->OnExportData());
    }
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[2].endsWith(QStringLiteral("\n\nDestination disk drive is full.")));
    EXPECT_FALSE(QFile::exists(exportPath));

    // A cancelled file dialog writes nothing and says nothing.
    exportPath.clear();
    EXPECT_FALSE(commands->OnExportData());
    EXPECT_EQ(answers.messages.size(), 3);
    // Looks for files of whatever name, so a temporary file left behind by a failed export would
    // show too. The settings live in a subfolder, which QDir::Files leaves out.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DataCommandsTest, ExportIsOfferedAsSoonAsPointsAreEntered)
{
    frame.Command(ID_MODE_GRAPH_NERVE);
    EXPECT_FALSE(Enabled(ID_FILE_EXPORT_DATA));
    // The hook takes the place of the user: it pastes two lines of position and potential,
    // separated by tabs, and accepts the dialog.
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        dialog.PasteText(QStringLiteral("0\t50\n1\t30\n"));
        dialog.accept();
        return dialog.result();
    });
    frame.Command(ID_BUTTON_ENTER_DATA);
    // The hook is static and would reach into later tests. It is removed before the assertion
    // below, which can leave the test early.
    CDataEntryDialog::SetModalHook(nullptr);
    ASSERT_EQ(doc.m_nervePlot.pointCount, 2);
    // The test doesn't invalidate the view here, unlike the others: entering the data must itself
    // bring the menu state up to date.
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT_DATA));
}

TEST_F(DataCommandsTest, ExportNeverReplacesWhatIsNoRegularFile)
{
    frame.Command(ID_MODE_SPHERE);
    InjectIntoSphere(20);
    for (const SpecialFileCase& special : kSpecialFiles) {
        // Some kinds of special file don't exist on each system; those are passed over rather than
        // failed.
        if (LackedHere(special.kind))
            continue;
        exportPath = dir.filePath(QString::fromLatin1(special.name) + QStringLiteral(".csv"));
        ASSERT_TRUE(MakeSpecialFile(special.kind, exportPath));
        // Each case expects exactly one message, so those of the case before must go.
        answers.messages.clear();
        EXPECT_FALSE(commands->OnExportData()) << special.name;
        EXPECT_EQ(answers.messages,
            QStringList { QDir::toNativeSeparators(exportPath) + QStringLiteral("\n\n")
                + DocumentFileMessage(DocumentFileResult::NotRegularFile) });
        // The refusal alone isn't enough: the object at the path must also have kept its kind,
        // neither replaced nor removed.
        EXPECT_TRUE(IsStillSpecialFile(special.kind, exportPath)) << special.name;
    }
}

// --- Check My Results ---

class CheckResultsTest : public DataCommandsTest {
protected:
    // Opens the dialog on the current screen and types each set of answers in turn (one text per
    // field, missing ones left empty), pressing Check after each; returns the grade texts shown
    // beside the fields after each press.
    QList<QStringList> Check(const QList<QStringList>& typed)
    {
        QList<QStringList> results;
        // The function runs when the dialog opens and does the typing and pressing in place of a
        // user. It refers to typed and results, which live as long as this call.
        answers.dialogs = [&](CDialog& dialog) {
            // A cast to a reference throws when another kind of dialog opens, so the test fails
            // instead of typing into the wrong one.
            auto& check = dynamic_cast<CCheckResultsDlg&>(dialog);
            fields = check.FieldCount();
            for (const QStringList& set : typed) {
                // value() gives an empty string past the end of the set, so a short set also
                // clears what the set before it left in the later fields.
                for (int row = 0; row < fields; ++row)
                    check.GetEdit(CCheckResultsDlg::FieldId(row))->setText(set.value(row));
                EXPECT_FALSE(check.PressOK()); // Check never closes the dialog
                // The names, the shown texts and the selected row describe the last press alone,
                // while the grades are gathered for each press.
                accessibleNames.clear();
                for (int row = 0; row < fields; ++row)
                    accessibleNames.append(check.GetEdit(CCheckResultsDlg::FieldId(row))->accessibleName());
                QStringList grades;
                for (int row = 0; row < fields; ++row)
                    grades.append(check.GetDlgItemText(CCheckResultsDlg::ResultId(row)));
                results.append(grades);
                shownTexts.clear();
                for (const QLabel* label : check.findChildren<QLabel*>())
                    shownTexts.append(label->text());
                // Stays -1 when none of the answer fields has the focus; otherwise it is the row
                // the dialog sent the user back to.
                selected = -1;
                for (int row = 0; row < fields; ++row) {
                    if (check.focusWidget() == check.GetEdit(CCheckResultsDlg::FieldId(row)))
                        selected = row;
                }
            }
            return IDCANCEL;
        };
        // The dialog opens and closes within this command, so results is complete when it returns.
        // If no dialog opens, results stays empty.
        frame.Command(ID_HELP_CHECK_RESULTS);
        return results;
    }

    // An answer that is off by a known factor, with ten digits so that rounding can't move it over
    // a limit: Off(2.4, 1.10) gives 2.64.
    static QString Off(double truth, double factor) { return QString::number(truth * factor, 'g', 10); }

    QStringList shownTexts;
    QStringList accessibleNames;
    int fields = 0;
    int selected = -1;
};

TEST_F(CheckResultsTest, GradesTheSpheresValuesWithoutShowingThem)
{
    doc.UseSphereSet(3);
    frame.Command(ID_MODE_SPHERE);
    // Worked out independently: Rm = 2400 ohm cm^2 over 4 pi r^2 with r = 90 um; Cm = 1 uF/cm^2.
    const double ro = 2400 / (4 * M_PI * 0.009 * 0.009) / 1e6;
    // Rm times Cm: 2400 ohm cm^2 times 1 uF/cm^2 is 2.4 ms. The input resistance above comes to
    // about 2.358 megohms.
    const double tau = 2.4;
    // Four presses in the same dialog: errors up to 3 %, errors of 10 to 12 % to either side, then
    // errors of 30 % and slips by powers of ten, and last a single answer among empty fields.
    const QList<QStringList> results = Check({ { Off(ro, 1.03), Off(tau, 0.97), Off(2400, 1.01), "1" },
        { Off(ro, 0.90), Off(tau, 1.10), Off(2400, 0.88), Off(1, 1.12) },
        { Off(ro, 1.30), Off(tau, 0.70), Off(2400, 1e-4), Off(1, 1e6) }, { QString(), Off(tau, 1.0) } });
    ASSERT_EQ(results.size(), 4);
    EXPECT_EQ(fields, 4);
    EXPECT_EQ(results[0], (QStringList { "within 5 %", "within 5 %", "within 5 %", "within 5 %" }));
    EXPECT_EQ(results[1], (QStringList { "within 15 %", "within 15 %", "within 15 %", "within 15 %" }));
    EXPECT_EQ(results[2],
        (QStringList { "not yet", "not yet",
            "not yet — your value is 10⁻⁴ times the expected one: check the units",
            "not yet — your value is 10⁶ times the expected one: check the units" }));
    // Empty fields get no grade, and the grades of the press before are gone from them.
    EXPECT_EQ(results[3], (QStringList { "", "within 5 %", "", "" }));
    EXPECT_TRUE(answers.messages.isEmpty());
    for (const char* unit : { "MΩ", "ms", "Ω·cm²", "µF/cm²" })
        EXPECT_TRUE(shownTexts.contains(QString::fromUtf8(unit))) << unit;
    // No text of the dialog carries the true values.
    for (const QString& text : shownTexts) {
        // The value is looked for at several roundings: with two digits, 2.358 is 2.36 in the
        // fixed form and 2.4 in the general one. The latter is also the time constant in ms.
        for (int digits = 2; digits <= 6; ++digits) {
            EXPECT_FALSE(text.contains(QString::number(ro, 'f', digits))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::number(ro, 'g', digits))) << text.toStdString();
        }
    }
}

// Every quantity of a fibre, with the values worked out separately for muscle set 2: a student
// who measured well passes all nine, the muscle's Cm included (what tau and rm imply, about 6
// uF/cm^2, not the 1 uF/cm^2 its parameter set stores), and a slip of units or formula is named.
TEST_F(CheckResultsTest, FibresAskForEveryQuantityInTheStudentsUnits)
{
    doc.UseMuscleSet(2);
    frame.Command(ID_MODE_GRAPH_MUSCLE);
    // The values hang together. With lambda at 0.1678744 cm, twice Ro times lambda gives rm =
    // 186000, twice Ro over lambda gives ri = 6600000, and 21 ms over rm gives cm = 0.1129 uF/cm.
    const QStringList worked { "0.5539856", "1.678744", "21", "186000", "6600000", "0.1129032", "3506.017",
        "186.6106", "5.989702" };
    // lambda in mm used as cm: rm 10 times too small and ri 10 times too large; the formula for
    // Rm without its 2; cm with a 1 cm length taken as pi; Cm as stored.
    const QStringList slips { "0.55", "1,68", "21", "18600", "66000000", "0.3547", "1753", "186.6", "1" };
    const QList<QStringList> results = Check({ worked, slips });
    ASSERT_EQ(fields, 9);
    EXPECT_EQ(results[0], QStringList(9, QStringLiteral("within 5 %")));
    // The named slips are ratios: 18600 to 186000 is a tenth, 0.3547 to 0.1129 is pi, 1753 to 3506
    // is a half. The stored Cm of 1 against 5.99 is about a sixth, which matches no named factor
    // and gets the plain answer.
    EXPECT_EQ(results[1],
        (QStringList { "within 5 %", "within 5 %", "within 5 %",
            "not yet — your value is a tenth of the expected one: check the units",
            "not yet — your value is 10 times the expected one: check the units",
            "not yet — your value is π times the expected one: check the formula",
            "not yet — your value is half of the expected one: check the formula", "within 5 %",
            "not yet" }));
    for (const char* text : { "Input resistance, Ro :", "Space constant, λ :", "Time constant, τ :",
             "Membrane resistance of 1 cm, rm :", "Internal resistance of 1 cm, ri :",
             "Membrane capacitance of 1 cm, cm :", "Specific membrane resistance, Rm :",
             "Internal resistivity, Ri :", "Specific membrane capacitance, Cm :", "MΩ", "mm", "ms", "Ω·cm",
             "Ω/cm", "µF/cm", "Ω·cm²", "µF/cm²", "Type the values you worked out for the muscle fibre." })
        EXPECT_TRUE(shownTexts.contains(QString::fromUtf8(text))) << text;
    // The accessible name joins the quantity and its unit, which the dialog shows as separate
    // texts.
    EXPECT_EQ(accessibleNames[1], QStringLiteral("Space constant, λ, in mm"));
}

TEST_F(CheckResultsTest, ReadsADecimalComma)
{
    doc.UseSphereSet(4);
    frame.Command(ID_MODE_SPHERE);
    // The second answer also has blanks around it, which must not make it unreadable.
    const QList<QStringList> results = Check({ { "2,228", " 2,8 " } });
    EXPECT_TRUE(answers.messages.isEmpty());
    // The other two fields were left empty, so just the first two grades are compared.
    EXPECT_EQ(results[0].mid(0, 2), (QStringList { "within 5 %", "within 5 %" }));
}

TEST_F(CheckResultsTest, RefusesWhatIsNotAPositiveNumber)
{
    frame.Command(ID_MODE_NERVE);
    // Nerve fields: input resistance, space constant, time constant, ...
    struct Case {
        QStringList typed;
        const char* message;
        // The row that must have the focus after the refusal, so that the user can correct the
        // answer at once. With nothing typed it is the first.
        int field;
    } cases[] = {
        { { "", "abc", "2" }, "Please enter a number for the space constant.", 1 },
        { { "", "nan", "2" }, "Please enter a number for the space constant.", 1 },
        { { "", "inf", "2" }, "Please enter a number for the space constant.", 1 },
        { { "", "2", "-inf" }, "Please enter a number for the time constant.", 2 },
        { { "", "2,000.5" }, "Please enter a number for the space constant.", 1 },
        { { "", "0", "2" }, "Please enter a space constant greater than 0.", 1 },
        { { "", "2", "-1.5" }, "Please enter a time constant greater than 0.", 2 },
        { { "-0,3" }, "Please enter an input resistance greater than 0.", 0 },
        { { "1", "2", "3", "4", "5", "6", "7", "8", "x" },
            "Please enter a number for the specific membrane capacitance.", 8 },
        { { "", " " }, "Please type at least one value to check.", 0 },
    };
    // A refused answer after a graded one leaves no grade standing.
    const QList<QStringList> graded = Check({ { "", "2", "2" }, { "", "2", "abc" } });
    EXPECT_EQ(graded[1], QStringList(9, QString()));
    for (const Case& c : cases) {
        answers.messages.clear();
        const QList<QStringList> results = Check({ c.typed });
        // Checked with an assertion because the next line reads the first message.
        ASSERT_EQ(answers.messages.size(), 1) << c.message;
        EXPECT_EQ(answers.messages[0], QString::fromLatin1(c.message));
        EXPECT_EQ(selected, c.field) << c.message;
        // One refused answer holds back the grades of the whole set, even when the eight before it
        // are good numbers.
        EXPECT_EQ(results[0], QStringList(9, QString())) << c.message;
    }
}

TEST_F(CheckResultsTest, NotOfferedOnTheMainMenu)
{
    int opened = 0;
    // Counts the dialogs instead of answering them, so a command that opens one by mistake is seen
    // and doesn't wait for a user.
    answers.dialogs = [&](CDialog&) {
        ++opened;
        return IDCANCEL;
    };
    frame.Command(ID_HELP_CHECK_RESULTS);
    EXPECT_EQ(opened, 0);
}

class CheckingTurnedOffTest : public CheckResultsTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which hands the value to the constructor of
        // CDataCommands.
        allowChecking = false;
        CheckResultsTest::SetUp();
    }
};

TEST_F(CheckingTurnedOffTest, TheMenuItemIsHiddenAndTheCommandDoesNothing)
{
    frame.Command(ID_MODE_SPHERE);
    EXPECT_FALSE(frame.action(ID_HELP_CHECK_RESULTS)->isVisible());
    EXPECT_FALSE(Enabled(ID_HELP_CHECK_RESULTS));
    int opened = 0;
    answers.dialogs = [&](CDialog&) {
        ++opened;
        return IDCANCEL;
    };
    // Goes straight to the commands, past the hidden and disabled menu item, to show that the
    // command itself also holds back.
    commands->OnCommand(ID_HELP_CHECK_RESULTS);
    EXPECT_EQ(opened, 0);
}

// The setting for every user of the machine, as an instructor writes it there.
TEST(ResultCheckingSetting, ReadFromTheSystemScope)
{
    const TestSystem::ScopedSystemSettings system(
        CVellamonApp::kSettingsOrganisation, CVellamonApp::kSettingsApplication);
    // Writing settings for the whole machine may not be possible where the test runs; it is then
    // skipped, not failed.
    SKIP_WHERE_LACKING(system.Unwritable());
    EXPECT_TRUE(ReadAllowResultChecking()); // not set: on
    EXPECT_TRUE(ReadAllowReadingsToGraph());

    // Each write is the whole section, as an instructor leaves it.
    const auto write
        = [&](const QStringList& lines) { ASSERT_TRUE(system.Write(QStringLiteral("Teaching"), lines)); };
    // Both "false" and "0" turn a switch off. An assertion that fails inside write ends just that
    // function, so the loop would go on to the checks.
    for (const auto& [text, allowed] : { std::pair { "false", false }, { "true", true }, { "0", false } }) {
        write({ QStringLiteral("AllowResultChecking=") + QLatin1String(text) });
        EXPECT_EQ(ReadAllowResultChecking(), allowed) << text;
        // The section was written with the other switch alone, so this one is unset again and must
        // fall back to on.
        EXPECT_TRUE(ReadAllowReadingsToGraph()) << text; // each switch is its own
        write({ QStringLiteral("AllowReadingsToGraph=") + QLatin1String(text) });
        EXPECT_EQ(ReadAllowReadingsToGraph(), allowed) << text;
        EXPECT_TRUE(ReadAllowResultChecking()) << text;
    }
    write({ QStringLiteral("AllowResultChecking=false"), QStringLiteral("AllowReadingsToGraph=false") });

    // The program reads them at start-up: off hides the menu items.
    QTemporaryDir temp;
    // Kept so that the environment can be put back for the tests that follow in the same process.
    const QByteArray savedTemp = qgetenv("TEMP");
    qputenv("TEMP", temp.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    {
        // Declared before the application so that it outlives it and can still answer a dialog
        // during shutdown. The block ends both before TEMP is put back.
        ScopedDialogAnswers answers;
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // Looks at the items of the window that InitInstance built, so the path from the setting
        // to the menu is covered and not just the reading of the value.
        EXPECT_FALSE(app.frame()->action(ID_HELP_CHECK_RESULTS)->isVisible());
        EXPECT_FALSE(app.frame()->action(ID_EDIT_ADD_READING)->isVisible());
    }
    // qgetenv gives a null array for a variable that wasn't set. It is then removed again, since
    // setting it to empty would not be the same state.
    if (savedTemp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", savedTemp);
}
