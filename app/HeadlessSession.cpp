/*
 * Drives one record and one hidden view, and routes their messages to standard error. The
 * constructor installs the answers for message boxes and dialogs before it builds the screens, and
 * the destructor removes them after both objects are gone. Load fills the record, Open adds an
 * error line, and PrintScreen prints from whatever was loaded last. Error writes the line and also
 * feeds the list set by CollectErrors.
 */
#include "app/HeadlessSession.h"

#include "analysis/model/CurveFit.h"
#include "app/CommandLine.h"
#include "app/VellamonView.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "record/VellamonDoc.h"

#include <QFile>

#include <cstdio>

namespace {

// Size of the view the screens lay themselves out in (only their printed size reaches the paper).
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

// Borrowed from the caller of CollectErrors, who must pass null before that list goes away.
QStringList* g_collectedErrors = nullptr;

} // namespace

CHeadlessSession::CHeadlessSession()
    : m_document(std::make_unique<CVellamonDoc>())
    , m_view(std::make_unique<CVellamonView>(m_document.get()))
{
    // Set before the screens and the new document are made, so a box raised there is answered too.
    // A box with just OK gets Ok; one offering a choice gets Cancel.
    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        Error(QString(), QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return request.buttons == MbButtons::Ok ? MbResult::Ok : MbResult::Cancel;
    });
    CDialog::SetModalHook([](CDialog&) { return IDCANCEL; });
    InstallModelMessageRouting(nullptr);
    m_view->resize(kViewWidth, kViewHeight);
    m_view->CreateScreens();
    m_document->OnNewDocument();
}

CHeadlessSession::~CHeadlessSession()
{
    // The view holds a plain pointer to the record, so it goes first, while boxes and dialogs are
    // still answered.
    m_view.reset();
    m_document.reset();
    CDialog::SetModalHook(nullptr);
    SetMessageBoxHandler(nullptr);
}

void CHeadlessSession::QuietToolkitMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            Error(QString(), message);
    });
}

void CHeadlessSession::Error(const QString& subject, const QString& message)
{
    QByteArray line = "vellamon: ";
    if (!subject.isEmpty())
        line += EncodeArgument(subject) + ": ";
    line += message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    // The list gets the display form of the subject, while standard error gets its encoded form.
    if (g_collectedErrors)
        g_collectedErrors->append(
            subject.isEmpty() ? message : DisplayArgument(subject) + QStringLiteral(": ") + message);
}

void CHeadlessSession::CollectErrors(QStringList* lines)
{
    g_collectedErrors = lines;
}

QString CHeadlessSession::Load(const QString& file)
{
    QFile device;
    const QString failure = OpenArgumentFile(device, file);
    if (!failure.isEmpty())
        return failure;
    // It would open as a new experiment with random cells and the previous file's Computer ID.
    if (device.size() == 0)
        return QStringLiteral("The file is empty.");
    return DocumentFileMessage(m_document->LoadDocument(device));
}

bool CHeadlessSession::Open(const QString& file)
{
    const QString failure = Load(file);
    if (failure.isEmpty())
        return true;
    Error(file, failure);
    return false;
}

void CHeadlessSession::PrintScreen(QPrinter& printer, int screenId)
{
    if (screenId == kNerveReportScreen)
        SelectBestTrial(m_document->m_nervePlot);
    else if (screenId == kMuscleReportScreen)
        SelectBestTrial(m_document->m_musclePlot);
    m_view->SwitchToScreen(screenId);
    m_view->PrintPage(&printer);
}
