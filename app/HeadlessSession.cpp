#include "app/HeadlessSession.h"

#include "analysis/model/CurveFit.h"
#include "app/CommandLine.h"
#include "app/VellamonView.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "record/VellamonDoc.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size of the view the screens lay themselves out in (only their printed size reaches the paper).
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens the file with exactly the bytes given on the command line. Returns an error text, or an
// empty one when file is open for reading.
QString OpenForReading(QFile& file, const QString& argument)
{
    const QByteArray bytes = EncodeArgument(argument);
    const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemError(errno);
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool directory = S_ISDIR(info.st_mode);
        ::close(fd);
        return directory ? SystemError(EISDIR) : QStringLiteral("Not a regular file");
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

} // namespace

CHeadlessSession::CHeadlessSession()
    : m_document(std::make_unique<CVellamonDoc>())
    , m_view(std::make_unique<CVellamonView>(m_document.get()))
{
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
}

bool CHeadlessSession::Open(const QString& file)
{
    QFile device;
    const QString failure = OpenForReading(device, file);
    if (!failure.isEmpty()) {
        Error(file, failure);
        return false;
    }
    const DocumentFileResult result = m_document->LoadDocument(device);
    if (result != DocumentFileResult::Ok) {
        Error(file, DocumentFileMessage(result));
        return false;
    }
    return true;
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
