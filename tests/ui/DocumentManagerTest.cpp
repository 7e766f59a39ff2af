/*
 * Runs the document manager's New, Open, Save, Save As and recent-file commands on a document,
 * frame and view, with the files in a temporary folder. The fixture swaps the path dialogs for
 * lambdas: a test sets nextSavePath or nextOpenPath, calls a command, then checks the returned
 * bool, the messages, the window title and the file on disk. Message boxes go to one replaceable
 * handler, so a test that needs an answer other than Cancel installs its own before the command.
 * Commands build on each other within a test, since the document keeps its path and modified state
 * from one to the next.
 */
#include "app/DocumentManager.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"
#include "support/SpecialFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DocumentManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder the file dialogs start in is remembered in settings of the test's own.
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        StartView(doc, *view, { 800, 600 }, &frame);
        manager.askSavePath = [this](const QString& suggested) {
            suggestedPath = suggested;
            return nextSavePath;
        };
        manager.askOpenPath = [this] { return nextOpenPath; };
        manager.onRecentFilesChanged = [this](const QStringList& files) { storedRecent = files; };
        // Gives the window its title before the first command; the Save As test reads it before
        // doing anything else.
        manager.UpdateTitle();
    }

    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Inject() // as an injection would: data that must not be lost
    {
        doc.m_sphere.measured = 1;
        doc.m_sphere.current = 20;
        doc.m_sphere.v.assign(1100, 1.5);
        doc.m_sphere.i.assign(1100, 20.0);
        // New asks about saving only when this flag is set; filling in the data alone would not
        // bring up the question.
        doc.SetModifiedFlag();
    }

    // Declared first and so destroyed last: the folder outlives the document, frame and manager
    // that work with files in it.
    QTemporaryDir dir;
    // With Cancel as the answer, a question that a test did not expect makes the command return
    // false instead of passing unnoticed.
    ScopedDialogAnswers answers { MbResult::Cancel };
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
    CDocumentManager manager { &doc, &frame, view };
    QString nextSavePath;
    QString nextOpenPath;
    QString suggestedPath;
    QStringList storedRecent;
};

} // namespace

TEST_F(DocumentManagerTest, SaveAsAddsTheExtensionAndRenamesTheWindow)
{
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam - Vellamon"));
    nextSavePath = File("student");
    ASSERT_TRUE(manager.OnFileSaveAs());
    EXPECT_TRUE(suggestedPath.endsWith(QStringLiteral("/Vellam.vlm"))) << suggestedPath.toStdString();
    EXPECT_TRUE(QFileInfo(suggestedPath).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(File("student.vlm")));
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("student.vlm - Vellamon"));
    EXPECT_EQ(storedRecent.value(0), File("student.vlm"));
    // No measurement was injected, so this is the length of an empty record. A change of the file
    // format that alters the length fails here.
    EXPECT_EQ(QFileInfo(File("student.vlm")).size(), 816);
}

TEST_F(DocumentManagerTest, OpenRestoresTheContentsAndKeepsTheCurrentScreen)
{
    Inject();
    nextSavePath = File("a.vlm");
    ASSERT_TRUE(manager.OnFileSave()) << "an unnamed record saves through Save As";
    // The switch comes after the save, so the check at the end shows that neither New nor Open
    // moves the view off this screen.
    view->SwitchToScreen(kMuscleScreen);
    // Succeeds without a question because the save cleared the modified flag; otherwise the Cancel
    // answer would make it return false.
    ASSERT_TRUE(manager.OnFileNew());
    EXPECT_EQ(doc.m_sphere.measured, 0);
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam - Vellamon"));

    nextOpenPath = File("a.vlm");
    ASSERT_TRUE(manager.OnFileOpen());
    EXPECT_EQ(doc.m_sphere.measured, 1);
    EXPECT_EQ(doc.m_sphere.v.size(), 1100u);
    EXPECT_EQ(view->m_currentId, kMuscleScreen);
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("a.vlm - Vellamon"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentManagerTest, UnsavedMeasurementsAreNotThrownAwaySilently)
{
    Inject();
    // Cancel keeps everything.
    EXPECT_FALSE(manager.OnFileNew());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0], QStringLiteral("Save changes to Vellam?"));
    EXPECT_EQ(doc.m_sphere.measured, 1);

    // Yes saves first (through Save As for a new record), then carries on.
    SetMessageBoxHandler([](const MessageBoxRequest&) { return MbResult::Yes; });
    nextSavePath = File("kept.vlm");
    EXPECT_TRUE(manager.OnFileNew());
    EXPECT_EQ(doc.m_sphere.measured, 0);
    // New has already emptied the document, so finding the measurement in the file shows that it
    // was written before the data was cleared.
    ASSERT_TRUE(doc.OpenDocumentFile(File("kept.vlm")) == DocumentFileResult::Ok);
    EXPECT_EQ(doc.m_sphere.measured, 1);

    // No discards.
    Inject();
    SetMessageBoxHandler([](const MessageBoxRequest&) { return MbResult::No; });
    EXPECT_TRUE(manager.OnFileNew());
    EXPECT_EQ(doc.m_sphere.measured, 0);
}

TEST_F(DocumentManagerTest, AFailedSaveKeepsTheQuestionOpen)
{
    Inject();
    // Takes the place of the fixture's handler, so it has to record the texts in answers.messages
    // itself.
    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        answers.messages.append(request.text);
        return MbResult::Yes;
    });
    nextSavePath = File("no/such/dir/x.vlm");
    EXPECT_FALSE(manager.SaveModified());
    EXPECT_EQ(doc.m_sphere.measured, 1);
    // The first message is the question whether to save, the second the report of the failed save.
    // SaveModified returns false although the answer was Yes, so a caller knows that the data is
    // still unsaved.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].contains(QStringLiteral("x.vlm"))) << answers.messages[1].toStdString();
}

TEST_F(DocumentManagerTest, AFullDiskIsToldFromOtherSaveFailures)
{
    struct Case {
        FailingDevice::Faults faults;
        const char* message;
    };
    // Both cases run out of room at the same point and differ only in the error and the free space
    // reported. An I/O error with 1 << 30 bytes still free must not be called a full disk.
    for (const Case& c : { Case { { .room = 4000 }, "Destination disk drive is full." },
             Case { { .room = 4000, .writeError = EIO, .reportedFree = 1 << 30 },
                 "Failed to save document." } }) {
        // The samples are needed to hit the limit: an empty record takes 816 bytes and would fit
        // into the 4000.
        Inject();
        answers.messages.clear();
        nextSavePath = File("lab.vlm");
        // Lives for one pass of the loop, so the faults of one case do not carry over into the
        // next.
        FailingDevice device(c.faults);
        EXPECT_FALSE(manager.OnFileSaveAs());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0],
            QDir::toNativeSeparators(File("lab.vlm")) + QStringLiteral("\n\n") + c.message);
        // A save that breaks off midway leaves no partial file under the chosen name.
        EXPECT_FALSE(QFileInfo::exists(File("lab.vlm")));
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(DocumentManagerTest, DamagedFileGivesTheMessageAndANewExperiment)
{
    QFile damaged(File("damaged.vlm"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes: 4 bytes of header and 18 characters
    // make 22. Without it the write would end at the first zero, after one byte.
    damaged.write("\x01\x00\x00\x00 not an experiment", 22);
    damaged.close();
    doc.m_sphere.measured = 1;
    EXPECT_FALSE(manager.OpenFile(File("damaged.vlm")));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0], QStringLiteral("Unexpected file format."));
    // Unlike a missing file, a damaged one costs the current contents: the document ends up new
    // and untitled.
    EXPECT_EQ(doc.m_sphere.measured, 0);
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("Vellam - Vellamon"));
}

TEST_F(DocumentManagerTest, MissingFileNamesItAndChangesNothing)
{
    doc.m_sphere.measured = 1;
    EXPECT_FALSE(manager.OpenFile(File("missing.vlm")));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains(QStringLiteral("missing.vlm")));
    EXPECT_TRUE(answers.messages[0].contains(QStringLiteral("Failed to open document.")));
    EXPECT_EQ(doc.m_sphere.measured, 1);
}

TEST_F(DocumentManagerTest, RecentListKeepsFourNewestFirst)
{
    for (const char* name : { "1.vlm", "2.vlm", "3.vlm", "4.vlm", "5.vlm", "2.vlm" }) {
        nextSavePath = File(name);
        ASSERT_TRUE(manager.OnFileSaveAs());
    }
    // After the fifth save the list is 5, 4, 3, 2, with 1 pushed out. Saving 2 again moves it to
    // the front instead of listing it twice, which gives 2, 5, 4, 3.
    const QStringList expected = { File("2.vlm"), File("5.vlm"), File("4.vlm"), File("3.vlm") };
    EXPECT_EQ(manager.recentFiles(), expected);
    EXPECT_EQ(storedRecent, expected);
    // Indexes count from 0, so 2 means 4.vlm. Opening it can only reorder the entries before
    // 3.vlm, which therefore stays at index 3 for the next step.
    ASSERT_TRUE(manager.OnRecentFile(2));
    EXPECT_EQ(doc.GetPathName(), File("4.vlm"));
    QFile::remove(File("3.vlm"));
    EXPECT_FALSE(manager.OnRecentFile(3));
    EXPECT_FALSE(manager.recentFiles().contains(File("3.vlm")));
}

TEST_F(DocumentManagerTest, AddedExtensionNeverOverwritesSilently)
{
    nextSavePath = File("lab1.vlm");
    Inject();
    ASSERT_TRUE(manager.OnFileSaveAs());
    const qint64 size = QFileInfo(File("lab1.vlm")).size();
    ASSERT_TRUE(manager.OnFileNew());
    SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        answers.messages.append(request.text);
        return MbResult::No;
    });
    nextSavePath = File("lab1"); // typed without the extension
    // The path chosen was lab1, which does not exist, so a check of that name finds nothing to
    // overwrite. The question has to come after the extension is added, for lab1.vlm.
    EXPECT_FALSE(manager.OnFileSaveAs());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().contains(QStringLiteral("already exists")));
    // The document is empty by now while the file holds samples, so overwriting it would change
    // the size.
    EXPECT_EQ(QFileInfo(File("lab1.vlm")).size(), size) << "the earlier file is kept";
}

TEST_F(DocumentManagerTest, AVanishedRecentFileLeavesTheMenuToo)
{
    for (const char* name : { "a.vlm", "b.vlm" }) {
        nextSavePath = File(name);
        ASSERT_TRUE(manager.OnFileSaveAs());
    }
    QFile::remove(File("b.vlm"));
    // The newest file is at index 0, so this is b.vlm. Once it is dropped, a.vlm moves up into the
    // first menu entry and the second is hidden.
    EXPECT_FALSE(manager.OnRecentFile(0));
    EXPECT_EQ(manager.recentFiles(), QStringList { File("a.vlm") });
    EXPECT_TRUE(frame.action(ID_FILE_MRU_FILE1)->text().endsWith(File("a.vlm")));
    EXPECT_FALSE(frame.action(ID_FILE_MRU_FILE1 + 1)->isVisible());
}

TEST_F(DocumentManagerTest, DamagedElectrodePositionsAreUndone)
{
    auto* sphere = static_cast<CMeasurementScreen*>(view->m_screens[kSphereScreen]);
    sphere->m_preparationPane->m_posX = 0.7;
    nextSavePath = File("positions.vlm");
    ASSERT_TRUE(manager.OnFileSaveAs());
    QFile file(File("positions.vlm"));
    ASSERT_TRUE(file.resize(file.size() - 8)); // the muscle electrode's y is cut off
    // The file holds 0.7 and the pane now 0.5, so a position applied before the cut-off end was
    // noticed would show up as 0.7.
    sphere->m_preparationPane->m_posX = 0.5;
    EXPECT_FALSE(manager.OpenFile(File("positions.vlm")));
    EXPECT_DOUBLE_EQ(sphere->m_preparationPane->m_posX, 0.5);
}

TEST_F(DocumentManagerTest, SaveNeverReplacesWhatIsNoRegularFile)
{
    Inject();
    for (const SpecialFileCase& special : kSpecialFiles) {
        // Kinds that this machine lacks are skipped, so the number of cases checked can differ
        // between systems.
        if (LackedHere(special.kind))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(special.name) + QStringLiteral(".vlm"));
        ASSERT_TRUE(MakeSpecialFile(special.kind, path));
        answers.messages.clear();
        nextSavePath = path;
        EXPECT_FALSE(manager.OnFileSaveAs()) << special.name;
        EXPECT_EQ(answers.messages,
            QStringList { QDir::toNativeSeparators(path) + QStringLiteral("\n\n")
                + DocumentFileMessage(DocumentFileResult::NotRegularFile) });
        EXPECT_TRUE(IsStillSpecialFile(special.kind, path)) << special.name;
        EXPECT_TRUE(doc.IsModified());
        // A failed Save As does not give the document the new name, so it stays an unnamed record.
        EXPECT_TRUE(doc.GetPathName().isEmpty());
    }
}

TEST_F(DocumentManagerTest, ANameTooLongIsSaidSo)
{
    // 252 letters and the 4 characters of the extension make 256, one more than the 255 that
    // common file systems allow for a name.
    nextSavePath = dir.filePath(QString(252, QLatin1Char('n')) + QStringLiteral(".vlm"));
    EXPECT_FALSE(manager.OnFileSaveAs());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(
        answers.messages[0].endsWith(QStringLiteral("\n\nThe file name is too long; choose a shorter one.")))
        << answers.messages[0].toStdString();
}

TEST_F(DocumentManagerTest, SaveAsksBeforeReplacingAFileChangedOnDisk)
{
    const QString path = File("lab.vlm");
    nextSavePath = path;
    ASSERT_TRUE(manager.OnFileSaveAs());
    // The same file saved from another window, with other cells.
    CVellamonDoc other;
    other.OnNewDocument();
    // Marks the file as written by the other document, so that later checks can tell whose
    // contents are on disk.
    other.m_options.computerId = 42;
    ASSERT_EQ(other.SaveDocumentFile(path), DocumentFileResult::Ok);
    // Reads into a document of its own, which leaves doc and what it knows about the file
    // untouched.
    const auto fileHoldsComputerId = [&](int id) {
        CVellamonDoc read;
        return read.OpenDocumentFile(path) == DocumentFileResult::Ok && read.m_options.computerId == id;
    };

    Inject();
    QList<MessageBoxRequest> asked;
    MbResult answer = MbResult::No;
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        asked.append(request);
        return answer;
    });
    EXPECT_FALSE(manager.OnFileSave());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral("\n\n")));
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("changed since it was opened or last saved")));
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("Do you want to replace it with this experiment?")));
    EXPECT_EQ(asked[0].buttons, MbButtons::YesNoDefaultNo) << "nothing is lost by pressing Enter";
    EXPECT_TRUE(fileHoldsComputerId(42)) << "No keeps the other window's file";
    EXPECT_TRUE(doc.IsModified());

    // Closing the window asks to save; the same question then keeps the window open.
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        asked.append(request);
        // The list already holds the question from the first save. The second request is therefore
        // the one about saving changes, answered Yes, and the third the one about replacing the
        // file, answered No.
        return asked.size() == 2 ? MbResult::Yes : MbResult::No;
    });
    EXPECT_FALSE(manager.SaveModified());
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].text, QStringLiteral("Save changes to lab.vlm?"));
    EXPECT_EQ(asked[2].text, asked[0].text);
    EXPECT_TRUE(fileHoldsComputerId(42));

    // Yes writes over it; the next save asks nothing, the file being the one saved here.
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        asked.append(request);
        return MbResult::Yes;
    });
    EXPECT_TRUE(manager.OnFileSave());
    EXPECT_EQ(asked.size(), 4);
    EXPECT_FALSE(fileHoldsComputerId(42));
    EXPECT_FALSE(doc.IsModified());
    // Modifies the document again so that the last save has something to write; the count staying
    // at 4 shows that the manager took the file on disk for its own.
    Inject();
    EXPECT_TRUE(manager.OnFileSave());
    EXPECT_EQ(asked.size(), 4);
}
