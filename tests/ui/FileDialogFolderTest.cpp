// Where the file dialogs start: the folder of the last file saved or opened, kept across runs,
// else the Documents folder, else the home folder; tried on a fresh account (a home of its own,
// without a Documents folder).
#include "app/FileDialogFolder.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/DataCommands.h"
#include "app/DocumentManager.h"
#include "app/MainFrame.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "models/Response.h"
#include "record/VellamonDoc.h"
#include "support/SystemForTests.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The members are built in the order they are declared, and that order matters: the temporary
// folder, then the two paths in it, then the environment variables that take those paths, and only
// then the record, frame and view, which therefore start with the new home already in place.
class FreshAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::HomeFromEnvironment));
        ASSERT_TRUE(QDir().mkpath(home));
        // Native per-user settings go to this test's own folder, so a folder remembered by one
        // test is not found by the next.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        StartView(doc, *view, { 1000, 600 }, &frame);
    }

    // Makes a folder beside the home, not in it. It checks with EXPECT because the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    QString Folder(const char* name) const
    {
        const QString folder = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config = dir.filePath(QStringLiteral("config"));
    ScopedEnvironmentVariable homeVariable { "HOME", home };
    ScopedEnvironmentVariable configVariable { "XDG_CONFIG_HOME", config };
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
};

} // namespace

TEST_F(FreshAccountTest, TheFolderIsTheLastOneUsedElseDocumentsElseHome)
{
    EXPECT_EQ(FileDialogFolder(), home) << "no Documents folder yet";
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(FileDialogFolder(), home + QStringLiteral("/Documents"));

    const QString lab = Folder("lab");
    // Takes the path of a file but keeps its folder; anna.vlm itself is never created here.
    RememberFileDialogFolder(lab + QStringLiteral("/anna.vlm"));
    EXPECT_EQ(FileDialogFolder(), lab);
    EXPECT_EQ(FileDialogPath(QStringLiteral("Vellam.vlm")), lab + QStringLiteral("/Vellam.vlm"));
    // Kept in the per-user settings for the next run.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
        CVellamonApp::kSettingsOrganisation, CVellamonApp::kSettingsApplication);
    EXPECT_EQ(settings.value(QStringLiteral("Settings/LastFolder")).toString(), lab);

    // The setting still names the removed folder, so the choice falls through to Documents, which
    // exists since the step above.
    ASSERT_TRUE(QDir(lab).removeRecursively());
    EXPECT_EQ(FileDialogFolder(), home + QStringLiteral("/Documents"))
        << "a folder that is gone is not offered";
}

TEST_F(FreshAccountTest, ExportDataProposesAFileThatCanBeWritten)
{
    CDataCommands commands(&doc, &frame, view, true);
    QString suggested;
    // Stands in for the dialog. The path is returned unchanged, so the file checked below is
    // written exactly where it was proposed.
    commands.askExportPath = [&](const QString& path) {
        suggested = path;
        return path; // the student presses Save
    };
    frame.Command(ID_MODE_NERVE);
    ComputeFibreResponse(doc.m_nerve, 200, -1.25, kNerveTimeBase);
    view->Invalidate();
    ASSERT_TRUE(commands.OnExportData());
    EXPECT_EQ(suggested, home + QStringLiteral("/Vellam nerve fibre samples.csv"));
    EXPECT_TRUE(QFileInfo(suggested).isFile());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('\n').toStdString();
    // This test makes no Documents folder, so home is expected both as the proposal and after the
    // export.
    EXPECT_EQ(FileDialogFolder(), home);
}

TEST_F(FreshAccountTest, OpenAndSaveAsStartWhereTheLastFileWent)
{
    CDocumentManager documents(&doc, &frame, view);
    QString suggested;
    const QString lab = Folder("lab");
    // Serves both Save As calls: it records each proposal and always answers with anna.vlm in lab.
    documents.askSavePath = [&](const QString& path) {
        suggested = path;
        return lab + QStringLiteral("/anna.vlm");
    };
    ASSERT_TRUE(documents.OnFileSaveAs());
    EXPECT_EQ(suggested, home + QStringLiteral("/Vellam.vlm"));

    // The real Open dialog, looked at and closed.
    QString openedIn;
    // OnFileOpen does not return while its modal dialog is open, so the timer has to be started
    // before the call and fires inside the dialog's event loop. Ticks that find no active file
    // dialog do nothing; the first that does notes the folder and rejects the dialog, which makes
    // OnFileOpen return false.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            openedIn = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    poll.start(20);
    EXPECT_FALSE(documents.OnFileOpen());
    EXPECT_EQ(openedIn, lab);

    // Data exported elsewhere: Save As follows it.
    const QString exports = Folder("exports");
    RememberFileDialogFolder(exports + QStringLiteral("/samples.csv"));
    ASSERT_TRUE(documents.OnFileSaveAs());
    // The folder comes from the export, the file name from the first Save As.
    EXPECT_EQ(suggested, exports + QStringLiteral("/anna.vlm"));
}
