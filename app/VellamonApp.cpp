#include "app/VellamonApp.h"

#include "app/CommandIds.h"
#include "app/DrawingResources.h"
#include "app/MainFrame.h"
#include "app/PreferencesDlg.h"
#include "app/VellamonView.h"
#include "models/Random.h"
#include "platform/MessageBox.h"
#include "record/ParametersFile.h"
#include "record/VellamonDoc.h"
#include "tutorials/Wizards.h"

#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <ctime>

namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");
const QString kSettingsGroup = QStringLiteral("Settings");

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

QString SettingsDirectory() { return QFileInfo(OpenSettings().fileName()).absolutePath(); }

CVellamonApp::CVellamonApp() = default;

CVellamonApp::~CVellamonApp()
{
    ExitInstance();
    delete m_frame;
    m_document.reset();
    ReleaseDrawingResources();
}

bool CVellamonApp::InitInstance(const QStringList& arguments)
{
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
    CreateDrawingResources();
    m_parametersPath = BuildParametersPath(SettingsDirectory());
    ReadParametersFile();
    CorrectDefaultSpeed(g_programOptions);
    LoadSettings();
    CreateWindows();

    m_document->OnNewDocument();
    (void)arguments;
    m_frame->setWindowTitle(m_document->GetTitle() + QStringLiteral(" - Vellamon"));
    m_frame->showMaximized();
    m_view->setFocus();
    m_view->OnInitialUpdate();
    return true;
}

void CVellamonApp::CreateWindows()
{
    m_document = std::make_unique<CVellamonDoc>();
    m_frame = new CMainFrame;
    m_view = new CVellamonView(m_document.get(), m_frame);
    m_frame->SetView(m_view);
    m_frame->SetCurrentSpeed(g_programOptions.defaultSpeed);
    m_frame->SetCommandHandler([this](int id) { return OnCommand(id); });
    m_frame->UpdateRecentFiles(m_recentFiles);
    InstallModelMessageRouting(m_frame);
    m_view->CreateScreens();
}

void CVellamonApp::ReadParametersFile()
{
    if (!ParametersFileExists(m_parametersPath)) {
        SetDefaultOptions(g_programOptions);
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
    if (m_exited || m_parametersPath.isEmpty())
        return;
    m_exited = true;
    SaveSettings();
    WriteParametersFile();
}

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
    QSettings settings = OpenSettings();
    settings.beginGroup(kRecentGroup);
    for (int i = 1; i <= CMainFrame::kRecentFileCount; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_recentFiles.size())
            settings.setValue(key, m_recentFiles[i - 1]);
        else
            settings.remove(key);
    }
    settings.endGroup();
    settings.setValue(kSettingsGroup + QStringLiteral("/PreviewPages"), m_previewPages);
}

QStringList CVellamonApp::recentFiles() const { return m_recentFiles; }

int CVellamonApp::previewPages() const { return m_previewPages; }

void CVellamonApp::AddRecentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_recentFiles.removeAll(absolute);
    m_recentFiles.prepend(absolute);
    while (m_recentFiles.size() > CMainFrame::kRecentFileCount)
        m_recentFiles.removeLast();
    if (m_frame)
        m_frame->UpdateRecentFiles(m_recentFiles);
    SaveSettings();
}

bool CVellamonApp::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_PREFERENCES:
        OnPreferences();
        return true;
    case ID_APP_ABOUT:
        ShowWelcomeBox(m_frame);
        return true;
    case ID_APP_EXIT:
        m_frame->close();
        return true;
    default:
        return false;
    }
}

void CVellamonApp::OnFileNew()
{
    m_document->OnNewDocument();
    m_frame->setWindowTitle(m_document->GetTitle() + QStringLiteral(" - Vellamon"));
    m_view->OnInitialUpdate();
}

void CVellamonApp::OnPreferences()
{
    ProgramOptions& options = m_document->m_options;
    CPreferencesDlg dialog(m_frame);
    dialog.m_computerId = options.computerId;
    dialog.m_defaultSpeed = options.defaultSpeed;
    if (dialog.DoModal() == IDOK) {
        options.computerId = dialog.m_computerId;
        options.defaultSpeed = dialog.m_defaultSpeed;
        m_frame->SetCurrentSpeed(options.defaultSpeed);
    }
    // The record's options become the program's, OK or Cancel.
    std::memcpy(&g_programOptions, &options, sizeof options);
    m_document->UpdateAllViews();
}
