// The print commands of the window: the print dialog printing to a file, copies, the preview with the
// page count kept in the settings, and direct printing without a printer.
#include "ReportTestSupport.h"
#include "UiTestSupport.h"
#include "app/CommandLine.h"
#include "app/FileDialogFolder.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "platform/MessageBox.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"
#include "support/SpecialFiles.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

// dir must stay the first member, since the two environment variables take their values from its
// path. They are set when the fixture is constructed, before a test body creates a CVellamonApp.
class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so the whole fixture needs pdftotext,
        // including tests that read no PDF text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        answers.dialogs = [](CDialog&) { return IDOK; };
    }

    // Starts the program with a fitted 100-point nerve report on the screen.
    void Start(CVellamonApp& app)
    {
        ASSERT_TRUE(app.InitInstance({}));
        // The plot gets its points before the switch, so that the report screen already has data
        // when it is shown.
        FillPlot(app.document()->m_nervePlot, 100, true);
        app.view()->SwitchToScreen(kNerveReportScreen);
    }

    // Runs answer on the modal dialog of type T once it is up, while the returned timer lives.
    template <typename T> static std::unique_ptr<QTimer> WhenShown(std::function<void(T*)> answer)
    {
        // A modal dialog blocks its caller but runs an event loop of its own, in which this timer
        // fires. Other modal widgets fail the cast and are left alone, so timers for different
        // types can run side by side. The caller must keep the returned pointer: dropping it
        // destroys the timer, and the dialog would stay unanswered.
        auto timer = std::make_unique<QTimer>();
        QTimer* poll = timer.get();
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // Stopped before answering, because the answer may run another event loop in which
                // the timer would otherwise fire again.
                poll->stop();
                answer(dialog);
            }
        });
        poll->start(20);
        return timer;
    }

    QTemporaryDir dir;
    // The parameters file and settings of their own, as tests in other processes write theirs.
    ScopedEnvironmentVariable temp { "TEMP", dir.path() };
    ScopedEnvironmentVariable config { "XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")) };
    ScopedDialogAnswers answers;
};

// The print dialog's own Print button.
QPushButton* PrintButton(QPrintDialog* dialog)
{
    // The search is limited to direct children, so a button box deeper inside the dialog is not
    // taken by mistake.
    return dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
        ->button(QDialogButtonBox::Ok);
}

} // namespace

TEST_F(PrintCommandsTest, PrintDialogPrintsTheReportToAFile)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::ToolkitPrintDialog));
    CVellamonApp app;
    Start(app);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // Format and file name are set on the application's printer beforehand, so the dialog only has
    // to be accepted.
    app.printer()->setOutputFormat(QPrinter::PdfFormat);
    app.printer()->setOutputFileName(pdf);
    const auto answering = WhenShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    app.OnCommand(ID_FILE_PRINT);
    const QString text = PdfText(pdf);
    // pdftotext ends each page with a form feed, so two of them mean at least two pages.
    EXPECT_GE(text.count(QLatin1Char('\f')), 2) << "more than one page";
    EXPECT_EQ(text.count(QStringLiteral("Computer ID = ")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("semi-logarithmic")));
    EXPECT_EQ(app.printer()->outputFileName(), pdf) << "the dialog shows the same file next time";
}

TEST_F(PrintCommandsTest, PrintingToAFullDiskKeepsTheEarlierFile)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk("size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here (it needs root outside a container)";
    CVellamonApp app;
    Start(app);
    const QString pdf = disk.filePath(QStringLiteral("printed.pdf"));
    app.printer()->setOutputFormat(QPrinter::PdfFormat);
    app.printer()->setOutputFileName(pdf);
    // The first print, with room on the disk, supplies the file that the failed second print must
    // leave untouched.
    app.OnCommand(ID_FILE_PRINT_DIRECT);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray before = printed.readAll();
    // Closed so that opening it again further down reads from the start.
    printed.close();
    ASSERT_TRUE(PdfText(pdf).contains(QStringLiteral("semi-logarithmic")));

    disk.Fill();
    QStringList told;
    QStringList leftWhileTold;
    // This handler looks into the directory at the moment the message appears, which a check after
    // the command could not do. It is installed after the first print, so it records messages of
    // the second one only.
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        told.append(request.text);
        leftWhileTold
            = QDir(disk.filePath(QString())).entryList({ QStringLiteral(".*") }, QDir::Files | QDir::Hidden);
        return MbResult::Ok;
    });
    app.OnCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(told, QStringList { pdf + QStringLiteral("\n\nDestination disk drive is full.") });
    EXPECT_EQ(leftWhileTold, QStringList()) << "the temporary file is gone before the message";
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), before);
    // Hidden entries are listed too, so a leftover temporary file would show up beside the filler
    // and the earlier print.
    EXPECT_EQ(
        QDir(disk.filePath(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("filler"), QStringLiteral("printed.pdf") }));
    EXPECT_EQ(app.printer()->outputFileName(), pdf);
}

TEST_F(PrintCommandsTest, CopiesFollowOneAnother)
{
    CVellamonApp app;
    Start(app);
    const QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    app.printer()->setOutputFormat(QPrinter::PdfFormat);
    app.printer()->setOutputFileName(pdf);
    app.printer()->setCopyCount(2);
    app.OnCommand(ID_FILE_PRINT_DIRECT);
    // The form feed after the last page would leave an empty last part, which is dropped so that
    // the list size equals the number of pages with text.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_EQ(PdfText(pdf).count(QStringLiteral("Report from Vellamon for Windows")), 2);
    ASSERT_GE(pages.size(), 4);
    // With equal copies printed one after the other, the middle index is the second copy's first
    // page: of 6 pages it is index 3, the fourth. Pages repeated in pairs would fail here.
    EXPECT_TRUE(
        pages[pages.size() / 2].trimmed().startsWith(QStringLiteral("Report from Vellamon for Windows")))
        << "the second copy starts on a new page";
}

TEST_F(PrintCommandsTest, PreviewShowsThePagesAndKeepsItsPageCount)
{
    {
        // The inner scope matters: QSettings writes its changes out when it is destroyed, which
        // must happen before the application reads them.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, CVellamonApp::kSettingsOrganisation,
            CVellamonApp::kSettingsApplication);
        settings.setValue(QStringLiteral("Settings/PreviewPages"), 2);
    }
    CVellamonApp app;
    Start(app);
    ASSERT_EQ(app.previewPages(), 2);
    int pageCount = 0;
    // Starts with a mode that is not the expected one, so the check fails if the dialog never
    // appears.
    QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::AllPagesView;
    const auto answering = WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        // Lays the pages out now, so that the count read next does not depend on when the preview
        // would have painted.
        pages->updatePreview();
        pageCount = pages->pageCount();
        mode = pages->viewMode();
        // Switching to one page before closing is the change that must be kept, even though the
        // dialog is rejected.
        pages->setSinglePageViewMode();
        dialog->reject();
    });
    app.OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(mode, QPrintPreviewWidget::FacingPagesView);
    EXPECT_GE(pageCount, 2);
    EXPECT_EQ(app.previewPages(), 1);
    // The application still exists here, so the value must be stored when the preview closes and
    // not only when the program ends.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, CVellamonApp::kSettingsOrganisation,
        CVellamonApp::kSettingsApplication);
    EXPECT_EQ(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 1);
}

TEST_F(PrintCommandsTest, PreviewOpensOverMostOfTheScreenWithThePageAsWideAsItAllows)
{
    CVellamonApp app;
    Start(app);
    QRect geometry;
    QRect screen;
    QPrintPreviewWidget::ZoomMode zoomMode = QPrintPreviewWidget::CustomZoom;
    bool fitWidthChecked = false;
    double shownWidth = 0; // of the page, pixels
    int viewWidth = 0;
    const auto answering = WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        pages->updatePreview();
        // Everything is copied into locals while the dialog is open, because the checks run only
        // after the command has returned.
        geometry = dialog->geometry();
        screen = dialog->screen()->availableGeometry();
        zoomMode = pages->zoomMode();
        // If the action is not found the flag stays false and the check below fails, without a
        // null pointer being used.
        if (auto* fitWidth = dialog->findChild<QAction*>(QStringLiteral("fitWidthAction")))
            fitWidthChecked = fitWidth->isChecked();
        QPrinter* printer = dialog->printer();
        // Page width in pixels at the printer's resolution times the zoom: a page of 800 pixels at
        // zoom 1.5 counts as 1200.
        shownWidth
            = pages->zoomFactor() * printer->pageLayout().fullRectPixels(printer->resolution()).width();
        viewWidth = pages->width();
        dialog->reject();
    });
    app.OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_GE(geometry.width(), 0.85 * screen.width());
    EXPECT_GE(geometry.height(), 0.85 * screen.height());
    EXPECT_TRUE(screen.contains(geometry));
    EXPECT_EQ(zoomMode, QPrintPreviewWidget::FitToWidth);
    EXPECT_TRUE(fitWidthChecked) << "the toolbar shows the zoom chosen";
    // The page may be somewhat narrower than the view but never wider: in a view of 1000 pixels,
    // anything above 800 and up to 1000 passes.
    EXPECT_GT(shownWidth, 0.8 * viewWidth) << "the page fills the window's width";
    EXPECT_LE(shownWidth, viewWidth);
}

TEST_F(PrintCommandsTest, DirectPrintWithoutAPrinterSaysSo)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    CVellamonApp app;
    Start(app);
    // Drops whatever was said during start-up, so the single message counted below comes from
    // printing.
    answers.messages.clear();
    app.OnCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].startsWith(QStringLiteral("No printer is set up.")))
        << answers.messages[0].toStdString();
}

TEST_F(PrintCommandsTest, WindowOpensAFileWhoseNameIsNotUtf8)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::ByteNames));
    QString saved;
    {
        // The writer lives in its own block, so it is gone before the second application is
        // created.
        CVellamonApp writer;
        ASSERT_TRUE(writer.InitInstance({}));
        // A recognisable value that shows later that this very document was loaded.
        writer.document()->m_nerve.current = 77;
        saved = dir.filePath(QStringLiteral("plain.vlm"));
        ASSERT_EQ(writer.document()->SaveDocumentFile(saved), DocumentFileResult::Ok);
    }
    // The name is put together as bytes, because a lone E9 byte is not valid UTF-8 and would not
    // survive as an ordinary string. For the same reason the file is saved under a plain name and
    // then renamed by the system call.
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.vlm";
    ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), name.constData()), 0);
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({ DecodeArgument(name) }));
    EXPECT_EQ(app.document()->m_nerve.current, 77);
    EXPECT_TRUE(app.document()->GetPathName().isEmpty()) << "Save asks where, never writes a changed name";
    // The bytes EF BF BD are the UTF-8 form of U+FFFD, the replacement character shown for the
    // byte that cannot be decoded.
    EXPECT_EQ(app.document()->GetTitle(), QString::fromUtf8("caf\xef\xbf\xbd.vlm"));
    ::unlink(name.constData()); // the temporary directory cannot name it
}

TEST_F(PrintCommandsTest, PrintingToAFileNeverReplacesWhatIsNoRegularFile)
{
    CVellamonApp app;
    Start(app);
    for (const SpecialFileCase& special : kSpecialFiles) {
        // A kind that cannot be made on this system is passed over, and the remaining kinds are
        // still tested.
        if (LackedHere(special.kind))
            continue;
        const QString out = dir.filePath(QString::fromLatin1(special.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(MakeSpecialFile(special.kind, out));
        app.printer()->setOutputFormat(QPrinter::PdfFormat);
        app.printer()->setOutputFileName(out);
        // Cleared in each round, so the comparison sees only the message for the current kind.
        answers.messages.clear();
        app.OnCommand(ID_FILE_PRINT_DIRECT);
        EXPECT_EQ(answers.messages,
            QStringList { QDir::toNativeSeparators(out) + QStringLiteral("\n\n")
                + DocumentFileMessage(DocumentFileResult::NotRegularFile) });
        EXPECT_TRUE(IsStillSpecialFile(special.kind, out)) << special.name;
    }
}

TEST_F(PrintCommandsTest, ThePrintDialogRefusesAPipeBeforeTryingIt)
{
    CVellamonApp app;
    Start(app);
    SKIP_WHERE_LACKING(LackedHere(SpecialFile::Pipe));
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_TRUE(MakeSpecialFile(SpecialFile::Pipe, pipe));
    // A reader, so that opening the pipe to try it cannot wait for ever if that happens.
    const int reader = TestSystem::OpenPipeReader(pipe);
    ASSERT_GE(reader, 0);
    app.printer()->setOutputFormat(QPrinter::PdfFormat);
    app.printer()->setOutputFileName(pipe);
    answers.messages.clear();
    QStringList toolkitQuestions;
    // Watches for a question from the toolkit itself. None may appear, but if one does it is
    // recorded and dismissed, so the test fails instead of hanging.
    const auto questioning = WhenShown<QMessageBox>([&](QMessageBox* box) {
        toolkitQuestions.append(box->text());
        box->reject();
    });
    QString proposed;
    const auto printing = WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        // A click takes the same path as a user's, where calling accept() directly could pass by
        // what is attached to the button.
        PrintButton(dialog)->click();
        // The refused print leaves the dialog open, and the command would not return until it is
        // closed.
        dialog->reject();
    });
    app.OnCommand(ID_FILE_PRINT);
    // The reader stays open until the command has returned, since opening a pipe for writing can
    // block while nobody reads it.
    TestSystem::CloseReader(reader);
    EXPECT_EQ(proposed, pipe);
    EXPECT_EQ(answers.messages,
        QStringList { QDir::toNativeSeparators(pipe) + QStringLiteral("\n\n")
            + DocumentFileMessage(DocumentFileResult::NotRegularFile) });
    EXPECT_TRUE(toolkitQuestions.isEmpty()) << toolkitQuestions.join('\n').toStdString();
    EXPECT_TRUE(IsStillSpecialFile(SpecialFile::Pipe, pipe));
}

TEST_F(PrintCommandsTest, ThePrintDialogProposesAFileInTheLastFolderUsed)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::ToolkitPrintDialog));
    const QString lab = dir.filePath(QStringLiteral("lab"));
    ASSERT_TRUE(QDir().mkpath(lab));
    // Done before the application starts. Only the folder of this path matters, as no such file is
    // created.
    RememberFileDialogFolder(lab + QStringLiteral("/anna.vlm"));
    CVellamonApp app;
    Start(app);
    QString proposed;
    bool toFile = false;
    // Dismisses any message box that comes up meanwhile, which would otherwise block the print
    // dialog.
    const auto refusing = WhenShown<QMessageBox>([](QMessageBox* box) { box->reject(); });
    const auto printing = WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        proposed = field->text();
        toFile = field->isEnabled(); // printing to a file is chosen (where no printer is set up)
        if (toFile)
            PrintButton(dialog)->click();
        // A print that went through has already closed the dialog, so it is rejected only if it is
        // still showing.
        if (dialog->isVisible())
            dialog->reject();
    });
    app.OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(proposed, lab + QStringLiteral("/Vellam.pdf"));
    // Where a printer is set up only the proposed name is checked, because nothing was printed to
    // a file.
    if (toFile) {
        EXPECT_GE(PdfText(proposed).count(QLatin1Char('\f')), 2) << "printed through the temporary";
        EXPECT_EQ(QDir(lab).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "Vellam.pdf" });
    }
}
