/*
 * Runs the program from start to end: Run takes the parsed command line and either answers in
 * text, carries out a task without a window, or opens the main window and enters the event loop.
 * For the window, InitInstance loads the options and settings, and then CreateWindows builds the
 * document, frame and view and ties them together with callbacks. Options live in the global
 * g_programOptions and in the parameters file, while recent files and other choices live in
 * QSettings. Printing, preview and print setup share one printer object, and ExitInstance stores
 * what changed.
 */
#include "app/VellamonApp.h"

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/DataCommands.h"
#include "app/DesktopIdentity.h"
#include "app/DocumentManager.h"
#include "app/FileDialogFolder.h"
#include "app/HeadlessSession.h"
#include "app/MainFrame.h"
#include "app/PdfFileOutput.h"
#include "app/PreferencesDlg.h"
#include "app/PrintFileDialog.h"
#include "app/PrintPreview.h"
#include "app/VellamonView.h"
#include "drawing/DrawingResources.h"
#include "models/Random.h"
#include "platform/MessageBox.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemPlaces.h"
#include "record/ParametersFile.h"
#include "record/VellamonDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kPrintResolution = 300; // dots per inch

const QString kRecentGroup = QStringLiteral("Recent File List");
const QString kSettingsGroup = QStringLiteral("Settings");
// Whether the electrode stops by itself as it comes into contact (off unless the student sets it).
const QString kStopOnContactKey = QStringLiteral("Settings/StopElectrodeOnContact");

// Each call makes a new object on the same per-user store, so callers need not share one or keep
// it open.
QSettings OpenSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, CVellamonApp::kSettingsOrganisation,
        CVellamonApp::kSettingsApplication);
}

void ReportParametersFileFailure()
{
    ShowMessageBox(nullptr, QStringLiteral("Failed to open Parameters File!"));
}

} // namespace

QString SettingsDirectory()
{
    // The folder is derived from the file QSettings itself would use, so both stay in step.
    return SettingsFolder(OpenSettings().fileName());
}

QString ParametersPath()
{
    return BuildParametersPath(ParametersFallbackFolder(SettingsDirectory()));
}

CVellamonApp::CVellamonApp() = default;

// The order matters. Settings are saved first, while everything still exists. The command and
// document managers hold pointers to the frame and view and go before them, and the document goes
// after them because the view was built on it. The drawing resources go last, when no window is
// left to paint.
CVellamonApp::~CVellamonApp()
{
    ExitInstance();
    m_dataCommands.reset();
    m_documents.reset();
    delete m_frame;
    m_document.reset();
    ReleaseDrawingResources();
}

bool CVellamonApp::InitInstance(const QStringList& arguments)
{
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
    CreateDrawingResources();
    // The path must be set before the parameters are read. ExitInstance also takes a non-empty
    // path as the sign that there is something to save.
    m_parametersPath = ParametersPath();
    ReadParametersFile();
    CorrectDefaultSpeed(g_programOptions);
    LoadSettings();
    // The windows come after both loads, because CreateWindows passes the default speed and the
    // recent files on to them.
    CreateWindows();

    if (!ProcessCommandLine(arguments))
        return false;
    m_frame->showMaximized();
    m_view->setFocus();
    m_view->CreateMainMenuFirst();
    m_view->OnInitialUpdate();
    return true;
}

bool CVellamonApp::ProcessCommandLine(const QStringList& arguments)
{
    // value(0) is an empty string when there are no arguments, and then no opening is attempted.
    const QString file = arguments.value(0);
    // A file that cannot be opened leaves a new experiment; the student has seen the message.
    if (file.isEmpty() || !m_documents->OpenCommandLineFile(file)) {
        m_document->OnNewDocument();
        m_documents->UpdateTitle();
    }
    return true;
}

int CVellamonApp::Run(const CommandLineRequest& request)
{
    switch (request.action) {
    case CommandLineRequest::Action::Answer:
        // Text requests such as this end here: output and errors go to their own streams, and no
        // drawing resources or windows are made.
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
        return request.exitStatus;
    case CommandLineRequest::Action::Headless:
        return RunHeadless(request.task, request.errorsInMessageBox);
    case CommandLineRequest::Action::Window:
        // The error text does not stop the program here; the window opens all the same.
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
        break;
    }
    if (!InitInstance(request.file.isEmpty() ? QStringList() : QStringList { request.file }))
        return kExitFailure;
    return QApplication::exec();
}

// Carries out a task on a session without windows and returns the task's status. Unlike
// InitInstance it only reads: a missing parameters file gives the default options but is not
// created, and QSettings values are not loaded. As m_parametersPath is not set on this path,
// ExitInstance saves nothing afterwards.
int CVellamonApp::RunHeadless(const std::function<int(CHeadlessSession&)>& task, bool errorsInMessageBox)
{
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
    CreateDrawingResources();
    const QString parameters = ParametersPath();
    if (ParametersFileExists(parameters))
        ReadOptionsBlock(parameters, g_programOptions);
    else
        SetDefaultOptions(g_programOptions);
    CorrectDefaultSpeed(g_programOptions);
    QStringList errors;
    int status = kExitOk;
    {
        CHeadlessSession session;
        CHeadlessSession::CollectErrors(&errors);
        status = task(session);
        // The collector points at a local list, so it is taken away before the session ends and
        // before the list goes out of scope.
        CHeadlessSession::CollectErrors(nullptr);
    }
    // The session answered every message on standard error; this box is a real one.
    if (errorsInMessageBox && !errors.isEmpty())
        ShowMessageBox(nullptr, errors.join(QLatin1Char('\n')), QString(), MbIcon::Exclamation);
    return status;
}

// Builds the window's objects from the bottom up: the document, then the frame, then the view that
// needs both, then the managers that need all three. The callbacks capture this, so the
// application object has to outlive the frame.
void CVellamonApp::CreateWindows()
{
    m_document = std::make_unique<CVellamonDoc>();
    m_frame = new CMainFrame;
    m_view = new CVellamonView(m_document.get(), m_frame);
    m_frame->SetView(m_view);
    m_frame->SetCurrentSpeed(g_programOptions.defaultSpeed);
    m_frame->SetStopsElectrodeOnContact(OpenSettings().value(kStopOnContactKey, false).toBool());
    m_frame->SetCommandHandler([this](int id) { return OnCommand(id); });
    m_documents = std::make_unique<CDocumentManager>(m_document.get(), m_frame, m_view);
    m_documents->SetRecentFiles(m_recentFiles);
    // Each change of the list is copied back and stored at once, not just at exit.
    m_documents->onRecentFilesChanged = [this](const QStringList& files) {
        m_recentFiles = files;
        SaveSettings();
    };
    m_dataCommands = std::make_unique<CDataCommands>(
        m_document.get(), m_frame, m_view, ReadAllowResultChecking(), ReadAllowReadingsToGraph());
    QObject::connect(m_view, &CVellamonView::contentsChanged, m_frame, [this] {
        // The test is needed because the destructor drops m_dataCommands before the frame, and a
        // signal from the view could still arrive in between.
        if (m_dataCommands)
            m_dataCommands->UpdateCommandStates();
    });
    m_frame->canClose = [this] { return m_documents->SaveModified(); };
    m_frame->onFileDropped = [this](const QString& path) { m_documents->OpenFile(path); };
    InstallModelMessageRouting(m_frame);
    QObject::connect(
        m_view, &CVellamonView::firstPainted, m_frame, [this] { CompleteStartUp(); },
        Qt::SingleShotConnection);
}

// Does the work put off until the first paint. InitInstance made only the main menu, so creating
// the other screens does not hold up the window's appearance. The single-shot connection lets this
// run once, though the view may paint many times.
void CVellamonApp::CompleteStartUp()
{
    CompleteWindowIcon();
    m_view->CreateScreens();
}

void CVellamonApp::ReadParametersFile()
{
    if (!ParametersFileExists(m_parametersPath)) {
        SetDefaultOptions(g_programOptions);
        // The defaults are written and then read back below, so a first start takes the same route
        // as later ones.
        WriteParametersFile();
    }
    ReadOptionsBlock(m_parametersPath, g_programOptions);
}

void CVellamonApp::WriteParametersFile()
{
    if (!WriteOptionsBlock(m_parametersPath, g_programOptions))
        ReportParametersFileFailure();
}

void CVellamonApp::ExitInstance()
{
    // m_exited makes a second call do nothing, which matters because the destructor calls this as
    // well. An empty path means that InitInstance did not run.
    if (m_exited || m_parametersPath.isEmpty())
        return;
    m_exited = true;
    SaveSettings();
    // The parameters file is written only if its contents differ from the options in use.
    if (!OptionsBlockIsStored(m_parametersPath, g_programOptions))
        WriteParametersFile();
}

// Reads the recent files from File1 upwards and skips empty entries, so gaps close. If only File2
// is set, it becomes the first in the list, and the next save stores it as File1 and removes
// File2. Without a stored value the preview shows one page.
void CVellamonApp::LoadSettings()
{
    QSettings settings = OpenSettings();
    settings.beginGroup(kRecentGroup);
    m_recentFiles.clear();
    for (int i = 1; i <= CMainFrame::kRecentFileCount; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            m_recentFiles.append(file);
    }
    settings.endGroup();
    m_previewPages = settings.value(kSettingsGroup + QStringLiteral("/PreviewPages"), 1).toInt();
}

void CVellamonApp::SaveSettings()
{
    // Only what differs is set, so that the file is not rewritten (and synced) for nothing.
    QSettings settings = OpenSettings();
    settings.beginGroup(kRecentGroup);
    for (int i = 1; i <= CMainFrame::kRecentFileCount; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Keys count from 1 and the list from 0. With two files, File1 and File2 are compared with
        // entries 0 and 1, and higher keys left from a longer list are removed.
        if (i > m_recentFiles.size()) {
            if (settings.contains(key))
                settings.remove(key);
        } else if (!settings.contains(key) || settings.value(key).toString() != m_recentFiles[i - 1]) {
            settings.setValue(key, m_recentFiles[i - 1]);
        }
    }
    settings.endGroup();
    const QString pages = kSettingsGroup + QStringLiteral("/PreviewPages");
    // The contains test writes the key the first time even if the value would compare equal to a
    // missing one.
    if (!settings.contains(pages) || settings.value(pages).toInt() != m_previewPages)
        settings.setValue(pages, m_previewPages);
}

bool CVellamonApp::OnCommand(int id)
{
    return CarryOutCommand(id, { .app = this, .dataCommands = m_dataCommands.get() });
}

// Made on first use and then kept, so the printer, paper and file chosen in one dialog still hold
// for the next print, the direct print and the preview.
QPrinter* CVellamonApp::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // One-pixel lines stay visible on paper at this resolution.
        m_printer->setResolution(kPrintResolution);
    }
    return m_printer.get();
}

// Prints the current screen, with the dialog first unless direct is true. A direct print has
// nobody to ask, so it goes ahead only if the kept printer already has a destination: a printer
// name for native output, a file name otherwise.
void CVellamonApp::OnPrint(bool direct)
{
    QPrinter* target = printer();
    if (!direct) {
        QPrintDialog dialog(target, m_frame);
        // The pages come from the screen as it prints, so there is no range to choose.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        PreparePrintDialog(dialog, PrintFileName());
        if (dialog.exec() != QDialog::Accepted)
            return;
    } else if (target->outputFormat() == QPrinter::NativeFormat ? target->printerName().isEmpty()
                                                                : target->outputFileName().isEmpty()) {
        ShowMessageBox(m_frame,
            QStringLiteral(
                "No printer is set up.\nChoose one with File > Print Setup, or print to a PDF file "
                "with File > Print."),
            QString(), MbIcon::Exclamation);
        return;
    }
    PrintCurrentScreen(target);
}

// Sends the screen to the printer or to a PDF file. With a copy count of 3, a target that makes
// copies itself is asked for one run, and any other is given three; the count never falls below 1.
void CVellamonApp::PrintCurrentScreen(QPrinter* target)
{
    // A printer or file that cannot make copies itself gets them one after the other.
    const int copies = target->supportsMultipleCopies() ? 1 : std::max(1, target->copyCount());
    if (target->outputFormat() == QPrinter::PdfFormat) {
        PrintToPdfFile(target, copies);
        return;
    }
    if (!m_view->PrintPage(target, copies))
        ReportPrintFailure(target->printerName(), QStringLiteral("The printout could not be started on %1."));
}

// Prints through a CPdfFileOutput, which is begun before the view prints and finished only after a
// complete print. One result value carries the outcome of all the steps to the messages at the
// end.
void CVellamonApp::PrintToPdfFile(QPrinter* target, int copies)
{
    const QString path = target->outputFileName();
    // Checking first means that a file that may not be replaced is refused before any page is
    // drawn.
    const SafeWriteResult checked = SafeFileWriter::CheckPath(path);
    if (checked != SafeWriteResult::Ok) {
        ShowFileMessage(m_frame, path, DocumentFileMessage(SaveResultOf(checked)));
        return;
    }
    PdfOutputResult result = PdfOutputResult::Ok;
    {
        // The temporary file is gone before any message appears.
        CPdfFileOutput output(path);
        result = output.Begin(*target);
        // The view prints only if Begin succeeded. A print that fails is reported as CannotCreate,
        // and Finish is not called for it.
        const bool printed = result == PdfOutputResult::Ok && m_view->PrintPage(target, copies);
        if (result == PdfOutputResult::Ok)
            result = printed ? output.Finish(*target) : PdfOutputResult::CannotCreate;
        // Begin and Finish are handed the printer itself, so its file name and format are set back
        // whatever the result; the next print then proposes the student's file.
        target->setOutputFileName(path);
        target->setOutputFormat(QPrinter::PdfFormat);
    }
    switch (result) {
    case PdfOutputResult::Ok:
        RememberFileDialogFolder(path);
        return;
    case PdfOutputResult::CannotCreate:
        ReportPrintFailure(path, QStringLiteral("The printout could not be started on %1."));
        return;
    case PdfOutputResult::Incomplete:
        ReportPrintFailure(path, QStringLiteral("The printout could not be written to %1."));
        return;
    case PdfOutputResult::DiskFull:
        // A full disk leaves the switch for its own message below, which puts the path above the
        // explanation.
        break;
    }
    ReportPrintFailure(path, QStringLiteral("%1\n\n") + DocumentFileMessage(DocumentFileResult::DiskFull));
}

// The message must contain %1, which is replaced by the printer's name or the file's path.
void CVellamonApp::ReportPrintFailure(const QString& where, const QString& message) const
{
    ShowMessageBox(m_frame, message.arg(QDir::toNativeSeparators(where)), QString(), MbIcon::Exclamation);
}

// Proposes the last output file as long as its folder still exists, otherwise a name made from the
// document's title. Only the last suffix is replaced, so "cell.v2.dat" gives "cell.v2.pdf".
QString CVellamonApp::PrintFileName()
{
    const QString previous = printer()->outputFileName();
    if (!previous.isEmpty() && QFileInfo(previous).absoluteDir().exists())
        return previous;
    return FileDialogPath(QFileInfo(m_document->GetTitle()).completeBaseName() + QStringLiteral(".pdf"));
}

void CVellamonApp::OnPrintPreview()
{
    // The preview draws at screen resolution, so one-pixel lines show as they do on the screen.
    QPrinter screenPrinter(QPrinter::ScreenResolution);
    // The page layout comes from the kept printer, so the preview breaks and turns its pages as
    // the real printout would.
    screenPrinter.setPageLayout(printer()->pageLayout());
    QPrintPreviewDialog preview(&screenPrinter, m_frame);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, m_view,
        [this](QPrinter* target) { m_view->PrintPage(target); });
    // One page at a time or two side by side, as the student left it the last time.
    ArrangePrintPreview(preview, m_frame, m_previewPages);
    preview.exec();
    // The overview of all pages reports 0, which skips this block and keeps the earlier choice of
    // one or two pages.
    if (const int pages = PreviewPagesShown(preview)) {
        m_previewPages = pages;
        SaveSettings();
    }
}

void CVellamonApp::OnPrintSetup()
{
    // The printer and, through its properties, the paper; nothing is printed.
    QPrintDialog dialog(printer(), m_frame);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    PreparePrintDialog(dialog, PrintFileName());
    // The dialog's accepting button normally says that it prints, so it is renamed here. It is
    // found by its role because its text depends on the language.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
        }
    }
    // The answer is not looked at: the dialog works directly on the kept printer, and that is
    // where the choices stay.
    dialog.exec();
}

void CVellamonApp::OnPreferences()
{
    // A reference into the document, so the assignments below change the record itself. The copy
    // at the end is made byte by byte, so ProgramOptions must stay a plain structure without
    // strings or other owning members.
    ProgramOptions& options = m_document->m_options;
    CPreferencesDlg dialog(m_frame);
    dialog.m_computerId = options.computerId;
    dialog.m_defaultSpeed = options.defaultSpeed;
    dialog.m_stopOnContact = m_frame->StopsElectrodeOnContact();
    // Cancel leaves the record's options, the current speed and the contact setting as they were.
    if (dialog.DoModal() == IDOK) {
        options.computerId = dialog.m_computerId;
        options.defaultSpeed = dialog.m_defaultSpeed;
        m_frame->SetCurrentSpeed(options.defaultSpeed);
        m_frame->SetStopsElectrodeOnContact(dialog.m_stopOnContact);
        // This choice is kept in QSettings and stored at once. The computer id and speed reach the
        // parameters file later, when ExitInstance compares g_programOptions with what is stored.
        OpenSettings().setValue(kStopOnContactKey, dialog.m_stopOnContact);
    }
    // The record's options become the program's, OK or Cancel.
    std::memcpy(&g_programOptions, &options, sizeof options);
    m_document->UpdateAllViews();
}
