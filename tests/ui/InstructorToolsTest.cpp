// The instructor's command-line tools: the marking table over good, damaged and missing student
// files, and the one-page answer key.
#include "app/InstructorTools.h"
#include "analysis/model/CurveFit.h"
#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "models/CurveFitTrial.h"
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/MarksTable.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"
#include "support/SpecialFiles.h"
#include "support/TableText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace {

// Reads the whole table back as rows of cells, header row first. A file that can't be opened gives
// an empty list, so the callers compare the row count before they index a row.
QList<QStringList> CsvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitTable(QString::fromUtf8(file.readAll()), QLatin1Char(','));
}

// Fixture for both tools. A test writes student files through the session's document, runs a tool
// in-process with the same session, then compares exit status, collected error lines and the
// written file. Each test gets a new session, folder and error list, but within one test they are
// shared: writing another student overwrites the document, and error lines add up until the list
// is cleared.
class InstructorToolsTest : public ::testing::Test {
protected:
    // A student's file with the given parameter sets, a sphere injection and one nerve trial, saved
    // as the program saves it (with the electrode positions of its screens).
    QString WriteStudent(
        const QString& name, int computerId, int sphere, int nerve, int muscle, double nerveLambda)
    {
        // A reference to the session's document, not a copy. It serves for one student after
        // another, so it is started anew before the values of this one are set.
        CVellamonDoc& doc = session.document();
        doc.OnNewDocument();
        doc.m_options.computerId = computerId;
        doc.UseSphereSet(sphere);
        doc.UseNerveSet(nerve);
        doc.UseMuscleSet(muscle);
        ComputeSphereResponse(doc.m_sphere, 20);
        // Position, then voltage, of each point. pointCount has to agree with the entries filled
        // in, and vAtZero repeats the voltage at position 0.
        doc.m_nervePlot.points[0] = { 0, 50, 0 };
        doc.m_nervePlot.points[1] = { 1, 30, 0 };
        doc.m_nervePlot.pointCount = 2;
        doc.m_nervePlot.vAtZero = 50;
        // A trial is given as a slope of log10(V) against distance, so the wanted lambda is
        // converted first: 2.0 mm becomes -1 / (2.0 * 2.302585) = -0.2171. The two points
        // themselves fall by log10(30/50) = -0.2218 per mm, close to that. As the single trial it
        // is also the best one, which is why the table is expected to give the lambda back.
        AddTrial(doc.m_nervePlot, SlopeOf(nerveLambda), kNerveCurveEnd);
        return Save(doc, name);
    }

    // Saves under the test's folder and returns the full path. A failed save is recorded as a test
    // failure but the path is still returned, since gtest's ASSERT macros can't be used in a
    // function that returns a value.
    QString Save(CVellamonDoc& doc, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
        return path;
    }

    // The slope whose space constant is lambda (mm).
    static double SlopeOf(double lambda) { return -1 / (lambda * std::log(10.0)); }

    // Creates or overwrites a file with exactly these bytes and returns its full path. The data
    // reaches the disk when the QFile is destroyed on return, so callers can read the path at
    // once.
    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // An unreadable file gives an empty array, which makes comparisons with known text or the %PDF
    // prefix fail instead of stopping the test.
    QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The sink appends to the fixture's list through the captured this, so it must not outlive the
    // test. Nothing empties the list between runs: a test that runs a tool twice clears it, or
    // counts the lines of both runs.
    ToolErrorSink Sink()
    {
        return [this](const QString& line) { errors.append(line); };
    }

    // Text of a PDF as pdftotext prints it: -layout keeps labels and values in their places on the
    // line, and the final "-" sends the text to standard output. If the program is not installed
    // the result is empty, so the caller looks for it first.
    static QString PdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // One session for writing the students' files and for running the tools on them.
    CHeadlessSession session;
    // Deleted with its contents when the test ends, so its permissions have to allow that by then.
    QTemporaryDir dir;
    // One entry per reported line, in the order reported.
    QStringList errors;
};

} // namespace

TEST_F(InstructorToolsTest, MarksGoodDamagedAndMissingFiles)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QString ben = WriteStudent(QStringLiteral("ben.vlm"), 4, 5, 3, 4, 2.5);
    const QByteArray whole = Bytes(ben);
    // Half of a real file: it begins properly and ends too early, unlike the garbage file, which
    // is wrong from its first byte.
    const QString damaged = WriteBytes(QStringLiteral("damaged.vlm"), whole.left(whole.size() / 2));
    const QString empty = WriteBytes(QStringLiteral("empty.vlm"), {});
    const QString garbage = WriteBytes(QStringLiteral("garbage.vlm"), "not an experiment at all");
    const QString missing = dir.filePath(QStringLiteral("missing.vlm"));
    const QString out = dir.filePath(QStringLiteral("marks.csv"));

    // The order fixes the row numbers used below: anna is row 1, damaged 2, missing 3, ben 4,
    // empty 5, garbage 6 and the folder 7. Ben stands after two failures, so his row shows that a
    // bad file doesn't end the run. One bad file is enough for the failure status.
    const QStringList files { anna, damaged, missing, ben, empty, garbage, dir.path() };
    EXPECT_EQ(RunMarks(session, files, out, Sink()), kExitFailure);

    // One line per failure, naming the file.
    ASSERT_EQ(errors.size(), 5) << errors.join(QLatin1Char('\n')).toStdString();
    // Errors follow the order of the arguments with the good files left out, so errors 0 to 4
    // belong to rows 2, 3, 5, 6 and 7.
    EXPECT_EQ(errors[0], QStringLiteral("vellamon: %1: Unexpected file format.").arg(damaged));
    EXPECT_EQ(errors[1], QStringLiteral("vellamon: %1: No such file or directory").arg(missing));
    EXPECT_EQ(errors[2], QStringLiteral("vellamon: %1: The file is empty.").arg(empty));
    EXPECT_EQ(errors[3], QStringLiteral("vellamon: %1: Unexpected file format.").arg(garbage));
    EXPECT_EQ(errors[4], QStringLiteral("vellamon: %1: Is a directory").arg(dir.path()));

    const QList<QStringList> rows = CsvRows(out);
    // A header and one row per argument, failed ones included: 1 + 7 = 8.
    ASSERT_EQ(rows.size(), 1 + files.size());
    const QStringList header = rows[0];
    EXPECT_EQ(header, MarksHeader());
    // Finds a cell by its column title, so the checks don't depend on the column order. The title
    // has to match the header exactly, because an unknown one gives index -1.
    auto cell = [&](int row, const char* column) { return rows[row][header.indexOf(QLatin1String(column))]; };
    // Rows of failed files are padded to full width, which keeps the columns aligned.
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].size(), header.size()) << r;

    // The good files, against values worked out from the parameter tables.
    EXPECT_EQ(cell(1, "file"), anna);
    EXPECT_EQ(cell(1, "computer id"), QStringLiteral("3"));
    EXPECT_EQ(cell(1, "status"), QStringLiteral("ok"));
    // Numbers to 7 significant digits.
    EXPECT_EQ(cell(1, "sphere input resistance (MOhm)"), QStringLiteral("2.923254"));
    EXPECT_EQ(cell(1, "sphere tau (ms)"), QStringLiteral("1.8"));
    // Lambda is the square root of membrane over internal resistance: sqrt(114000 / 3100000) =
    // 0.191766 cm, and the factor 10 makes it 1.91766 mm. It is kept unrounded because the error
    // percentage below is worked out from it too.
    const double annaLambda = std::sqrt(114000.0 / 3100000.0) * 10;
    EXPECT_EQ(cell(1, "nerve lambda (mm)"), QString::number(annaLambda, 'g', 7));
    EXPECT_EQ(cell(1, "muscle rm (ohm cm)"), QStringLiteral("186000"));
    EXPECT_EQ(cell(1, "muscle Cm (uF/cm^2)"), QStringLiteral("5.989702"));
    EXPECT_EQ(cell(1, "nerve points"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "nerve trials"), QStringLiteral("1"));
    EXPECT_EQ(cell(1, "nerve best lambda (mm)"), QStringLiteral("2"));
    // Signed, relative to the true value: (2.0 - 1.91766) / 1.91766 * 100 is about 4.29, positive
    // because the student's lambda is too long.
    EXPECT_EQ(
        cell(1, "nerve lambda error (%)"), QString::number((2.0 - annaLambda) / annaLambda * 100, 'g', 7));
    EXPECT_EQ(cell(1, "note"), QString());
    EXPECT_EQ(cell(4, "file"), ben);
    EXPECT_EQ(cell(4, "computer id"), QStringLiteral("4"));
    // Compared as a number, so the way the cell is written doesn't matter.
    EXPECT_EQ(CellNumber(cell(4, "muscle tau (ms)")), 23);

    // The others say why and carry no values.
    EXPECT_EQ(cell(2, "status"), QStringLiteral("Unexpected file format."));
    EXPECT_EQ(cell(3, "status"), QStringLiteral("No such file or directory"));
    EXPECT_EQ(cell(5, "status"), QStringLiteral("The file is empty."));
    // Values of an unread file are left blank, not written as 0, which could be taken for a
    // result.
    EXPECT_EQ(cell(2, "sphere tau (ms)"), QString());
    EXPECT_EQ(cell(3, "computer id"), QString());

    // Only good files: status 0.
    errors.clear();
    // Written to the same path as before: three rows afterwards, the header and two students, show
    // that the new table replaces the old one and isn't appended to it.
    EXPECT_EQ(RunMarks(session, { anna, ben }, out, Sink()), kExitOk);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(CsvRows(out).size(), 3);
}

// Points edited after the trials, in a file saved before editing refitted them: the row gives the
// best trial on the points the file holds, and a note says the saved trials did not match them.
TEST_F(InstructorToolsTest, MarksTrialsThatNoLongerMatchThePoints)
{
    CVellamonDoc& doc = session.document();
    doc.OnNewDocument();
    // Refers into the session's document, so this file has to be saved before WriteStudent starts
    // a new document below.
    FibrePlotData& plot = doc.m_nervePlot;
    // Eight points of a decay of slope -0.45, fitted with -0.3 and -0.45 (the best) ...
    plot.pointCount = 8;
    // Positions 0 to 3.5 in steps of 0.5. At k = 2 the position is 1 and the voltage 60 * 10^-0.45
    // = 21.29, which the later loop changes to 60 * 10^-0.3 = 30.07.
    for (int k = 0; k < 8; ++k)
        plot.points[k] = { 0.5 * k, 60 * std::pow(10.0, -0.45 * 0.5 * k), 0 };
    plot.vAtZero = 60;
    // Both trials have to be added while the first set of points is in place. The voltages are
    // then assigned directly, which leaves the trials as they are.
    AddTrial(plot, -0.3, kNerveCurveEnd);
    AddTrial(plot, -0.45, kNerveCurveEnd);
    // ... then the points of a decay of slope -0.3 in their place, the trials left as they were.
    for (int k = 0; k < 8; ++k)
        plot.points[k].v = 60 * std::pow(10.0, -0.3 * 0.5 * k);
    const QString stale = Save(doc, QStringLiteral("stale.vlm"));
    const QString good = WriteStudent(QStringLiteral("good.vlm"), 3, 1, 1, 2, 2.0);
    const QString out = dir.filePath(QStringLiteral("marks.csv"));

    // A mismatch is a remark about the student's work, not a failure to read the file, so the
    // status stays 0.
    EXPECT_EQ(RunMarks(session, { stale, good }, out, Sink()), kExitOk);
    const QList<QStringList> rows = CsvRows(out);
    ASSERT_EQ(rows.size(), 3);
    auto cell
        = [&](int row, const char* column) { return rows[row][rows[0].indexOf(QLatin1String(column))]; };
    EXPECT_EQ(cell(1, "status"), QStringLiteral("ok"));
    EXPECT_EQ(cell(1, "nerve trials"), QStringLiteral("2"));
    // Slope -0.3 now fits best and gives 1.44765 mm. Relying on the trial that was best when the
    // file was saved, -0.45, would give 0.9651 mm.
    EXPECT_EQ(cell(1, "nerve best lambda (mm)"), QString::number(-1 / (-0.3 * std::log(10.0)), 'g', 7));
    EXPECT_EQ(cell(1, "note"), QStringLiteral("nerve fibre: trials do not match the points"));
    EXPECT_EQ(cell(2, "note"), QString());
}

// The marking table reads files as every other command does: a file cut short anywhere in its
// last 48 bytes (the electrode positions of the three experiment screens) is damaged.
TEST_F(InstructorToolsTest, AFileCutShortInItsElectrodePositionsIsDamaged)
{
    // A student's file that reads well when whole; the last check of this test confirms that, so
    // the failures before it come from the cuts alone.
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QByteArray whole = Bytes(anna);
    QStringList files;
    // File number n lacks its last n bytes. Starting at 1 makes the number equal to the file's row
    // in the table, as row 0 is the header.
    for (int cut = 1; cut <= 48; ++cut)
        files.append(WriteBytes(QStringLiteral("cut%1.vlm").arg(cut), whole.left(whole.size() - cut)));
    const QString out = dir.filePath(QStringLiteral("marks.csv"));
    EXPECT_EQ(RunMarks(session, files, out, Sink()), kExitFailure);
    EXPECT_EQ(errors.size(), files.size());
    const QList<QStringList> rows = CsvRows(out);
    ASSERT_EQ(rows.size(), 1 + files.size());
    const qsizetype status = MarksHeader().indexOf(QStringLiteral("status"));
    for (int cut = 1; cut <= 48; ++cut)
        EXPECT_EQ(rows[cut][status], QStringLiteral("Unexpected file format.")) << cut << " bytes cut";

    // The answer key is tried with the two ends of the range, 1 byte and 48 bytes missing. Both
    // must fail and leave no PDF behind.
    errors.clear();
    for (const QString& file : { files.first(), files.last() })
        EXPECT_EQ(RunAnswerKey(session, file, dir.filePath(QStringLiteral("key.pdf")), Sink()), kExitFailure);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("key.pdf"))));
    EXPECT_EQ(RunMarks(session, { anna }, out, Sink()), kExitOk) << "the whole file is read";
}

// Names that differ only in bytes that are not UTF-8 stay different in the table.
TEST_F(InstructorToolsTest, MarksTellApartNamesThatAreNotUtf8)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::ByteNames));
    const QString saved = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QByteArray whole = Bytes(saved);
    QStringList files;
    // The bytes FF and FE occur in no UTF-8 text. Ordinary decoding would turn both into the same
    // replacement character and the two students would share one name.
    for (const QByteArray& name : { QByteArray("bad\xff.vlm"), QByteArray("bad\xfe.vlm") }) {
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        QFile file;
        // Opened by its raw bytes through fopen, because a QString path can't carry them.
        // AutoCloseHandle lets file.close() close the FILE as well, so the data is written out
        // before the tool reads it.
        ASSERT_TRUE(file.open(
            std::fopen(path.constData(), "wb"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(whole);
        file.close();
        // The same decoding as for a command-line argument, giving a name that can be encoded back
        // to the original bytes.
        files.append(DecodeArgument(path));
    }
    const QString out = dir.filePath(QStringLiteral("marks.csv"));
    EXPECT_EQ(RunMarks(session, files, out, Sink()), kExitOk) << errors.join(QLatin1Char('\n')).toStdString();
    const QList<QStringList> rows = CsvRows(out);
    ASSERT_EQ(rows.size(), 3);
    // The odd byte appears as a backslash, x and two hex digits, four visible characters in the
    // cell.
    EXPECT_EQ(rows[1][0], dir.path() + QStringLiteral("/bad\\xFF.vlm"));
    EXPECT_EQ(rows[2][0], dir.path() + QStringLiteral("/bad\\xFE.vlm"));
    for (const QString& file : files)
        ::unlink(EncodeArgument(file).constData()); // the temporary directory cannot name them
}

TEST_F(InstructorToolsTest, AnUnwritableTableIsReportedAndNothingIsLeft)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QString out = dir.filePath(QStringLiteral("no/such/folder/marks.csv"));
    // The missing student is reported first and the unwritable table second, so the error about
    // the output is errors[1].
    EXPECT_EQ(
        RunMarks(session, { anna, dir.filePath(QStringLiteral("missing.vlm")) }, out, Sink()), kExitFailure);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[1],
        QStringLiteral("vellamon: %1: cannot be written (no such folder, or no permission)").arg(out));
    EXPECT_FALSE(QFile::exists(out));

    // A disk that fills up: said so, and an earlier table stays as it was.
    const QString earlier = WriteBytes(QStringLiteral("earlier.csv"), "old table\n");
    errors.clear();
    {
        // The device fails only within this block, so the file is read back under normal
        // conditions.
        FailingDevice device({ .room = 100 });
        EXPECT_EQ(RunMarks(session, { anna }, earlier, Sink()), kExitFailure);
    }
    EXPECT_EQ(
        errors, QStringList { QStringLiteral("vellamon: %1: Destination disk drive is full.").arg(earlier) });
    EXPECT_EQ(Bytes(earlier), QByteArray("old table\n"));

    // An existing table stays as it was when the new one cannot be written over it.
    const QString kept = WriteBytes(QStringLiteral("kept.csv"), "old table\n");
    // Only the folder becomes read-only; kept.csv keeps its own permissions. The refusal expected
    // below therefore rests on the folder's permission, not on the file's.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Has to be asked while the folder is still locked, as afterwards the answer would say nothing
    // about the run.
    const bool writable = QFileInfo(dir.path()).isWritable(); // root may write anyway
    errors.clear();
    const int status = RunMarks(session, { anna }, kept, Sink());
    // Restored before the checks, so that the temporary folder can be removed whatever they find.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!writable) {
        EXPECT_EQ(status, kExitFailure);
        EXPECT_EQ(Bytes(kept), QByteArray("old table\n"));
        EXPECT_EQ(errors.size(), 1);
    }
}

TEST_F(InstructorToolsTest, NeitherToolReplacesWhatIsNoRegularFile)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    // Both tools behind one signature, with the output path as the only argument, so that each
    // case below runs for the table and for the answer key.
    const std::pair<const char*, std::function<int(const QString& out)>> tools[] = {
        { "--marks", [&](const QString& out) { return RunMarks(session, { anna }, out, Sink()); } },
        { "--key", [&](const QString& out) { return RunAnswerKey(session, anna, out, Sink()); } },
    };
    for (const auto& [tool, run] : tools) {
        for (const SpecialFileCase& special : kSpecialFiles) {
            if (LackedHere(special.kind))
                continue;
            // tool + 2 skips the two dashes, so names begin with "marks" or "key" and the second
            // tool doesn't meet the files made for the first.
            const QString out = dir.filePath(QStringLiteral("%1 %2").arg(tool + 2, special.name));
            ASSERT_TRUE(MakeSpecialFile(special.kind, out));
            errors.clear();
            EXPECT_EQ(run(out), kExitFailure) << tool << " " << special.name;
            EXPECT_EQ(errors,
                QStringList { QStringLiteral("vellamon: %1: is not a regular file; not replaced").arg(out) });
            // The error alone isn't enough: the special file must still be there and still be of
            // its kind after the refusal.
            EXPECT_TRUE(IsStillSpecialFile(special.kind, out)) << tool << " " << special.name;
        }
        // A name longer than a file name may be.
        const QString tooLong = dir.filePath(QString(256, QLatin1Char('k')));
        errors.clear();
        // 256 characters is one more than the 255 bytes that common file systems allow for a name.
        // The reason reported is the length, not a missing folder or permission.
        EXPECT_EQ(run(tooLong), kExitFailure) << tool;
        EXPECT_EQ(
            errors, QStringList { QStringLiteral("vellamon: %1: the file name is too long").arg(tooLong) });
    }
}

TEST_F(InstructorToolsTest, AnswerKeyIsOnePageOfTrueValues)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 7, 3, 1, 5, 2.0);
    const QString key = dir.filePath(QStringLiteral("anna-key.pdf"));
    // A fatal check, since everything after it reads the PDF.
    ASSERT_EQ(RunAnswerKey(session, anna, key, Sink()), kExitOk);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(Bytes(key).startsWith("%PDF"));
    // The checks above need no outside program and have already run; only those on the page's text
    // are skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const QString text = PdfText(key);
    // pdftotext ends each page with a form feed, so one form feed means one page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << text.toStdString(); // one page
    // Each string is looked for on its own, so the order and layout of the page may change.
    // 1.91766 is the same true nerve lambda that the marking table gives for nerve set 1, so the
    // two tools agree on it.
    for (const QString& expected : { QStringLiteral("Vellamon answer key"), QStringLiteral("anna.vlm"),
             QStringLiteral("Computer ID: 7"), QStringLiteral("Spherical neuron"), QStringLiteral("2.357851"),
             QStringLiteral("2400"), QStringLiteral("Nerve fibre"), QStringLiteral("1.91766"),
             QStringLiteral("Muscle fibre"), QStringLiteral("1.723539"), QStringLiteral("points 2, trials 1"),
             // every quantity the student is asked for, with its unit; nerve set 1, muscle set 5
             QStringLiteral("Input resistance, Ro"), QStringLiteral("0.2972373"),
             QStringLiteral("0.01578947"), QStringLiteral("60.86836"), QStringLiteral("1.005189"),
             QStringLiteral("Internal resistivity, Ri"), QStringLiteral("0.5860034"),
             QStringLiteral("3807.61"), QStringLiteral("µF/cm²"), QStringLiteral("Ω·cm²"),
             // the muscle's Cm as the recordings imply it, and why it is not the stored one
             QStringLiteral("6.303166"), QStringLiteral("Cm is the value that τ and rm imply") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The nerve's Cm agrees with its parameter set: the note is the muscle's only.
    EXPECT_EQ(text.count(QStringLiteral("Cm is the value")), 1);
}

TEST_F(InstructorToolsTest, AnswerKeyOfADamagedFileWritesNothing)
{
    // Four bytes, too short to be an experiment.
    const QString damaged = WriteBytes(QStringLiteral("damaged.vlm"), "VLM?");
    const QString key = dir.filePath(QStringLiteral("key.pdf"));
    EXPECT_EQ(RunAnswerKey(session, damaged, key, Sink()), kExitFailure);
    EXPECT_EQ(errors, QStringList { QStringLiteral("vellamon: %1: Unexpected file format.").arg(damaged) });
    EXPECT_FALSE(QFile::exists(key));

    // A good file and an answer key that cannot be written.
    errors.clear();
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 7, 3, 1, 5, 2.0);
    const QString nowhere = dir.filePath(QStringLiteral("no/key.pdf"));
    // The input is good here, so the one error must name the output path, not the student's file.
    EXPECT_EQ(RunAnswerKey(session, anna, nowhere, Sink()), kExitFailure);
    EXPECT_EQ(errors,
        QStringList { QStringLiteral("vellamon: %1: cannot be written (no such folder, or no permission)")
                          .arg(nowhere) });
}

TEST_F(InstructorToolsTest, CommandLines)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QString out = dir.filePath(QStringLiteral("m.csv"));
    const QString program = QStringLiteral("vellamon");
    using Action = CommandLineRequest::Action;
    // The same student given twice to --marks is accepted. Parsing produces a task to run later;
    // these checks stop at the task being there and don't run it.
    for (const QStringList& arguments :
        { QStringList { "--marks", out, anna, anna }, QStringList { "--key", out, anna } }) {
        // The program's name goes first, as in a real argument list.
        const CommandLineRequest request = ParseCommandLine(QStringList { program } + arguments);
        EXPECT_EQ(request.action, Action::Headless) << request.error.toStdString();
        EXPECT_TRUE(static_cast<bool>(request.task));
    }

    struct Case {
        QStringList arguments;
        const char* error;
    } cases[] = {
        { { "--marks", out }, "--marks needs at least one experiment FILE" },
        { { "--key", out, anna, anna }, "--key needs exactly one experiment FILE" },
        { { "--key", out }, "--key needs exactly one experiment FILE" },
        { { "--marks", out, "--key", out, anna }, "only one of /p, /pt and the options that write files" },
        { { "--marks" }, "Missing value after '--marks'." },
    };
    // A mistake in the arguments has a usage status of its own, apart from the failure status of a
    // tool that ran. The message is searched for the expected text, so more text may stand around
    // it.
    for (const Case& c : cases) {
        const CommandLineRequest request = ParseCommandLine(QStringList { program } + c.arguments);
        EXPECT_EQ(request.action, Action::Answer) << c.error;
        EXPECT_EQ(request.exitStatus, kExitUsage) << c.error;
        EXPECT_TRUE(request.error.contains(QLatin1String(c.error))) << request.error.toStdString();
    }
    const QString help = ParseCommandLine({ program, QStringLiteral("--help") }).output;
    for (const char* part : { "--marks <OUT>", "--key <OUT>", "Check My Results", "AllowResultChecking" })
        EXPECT_TRUE(help.contains(QLatin1String(part))) << part;
}

TEST_F(InstructorToolsTest, NeverWritesOverAStudentsFile)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QByteArray before = Bytes(anna);
    // The student's file is readable and its folder writable, so nothing but the comparison of
    // output with inputs can refuse the run. The bytes are compared at the end because an error
    // report alone wouldn't prove the file untouched.
    EXPECT_EQ(RunMarks(session, { anna }, anna, Sink()), kExitFailure);
    EXPECT_EQ(RunAnswerKey(session, anna, anna, Sink()), kExitFailure);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(
        errors[0], QStringLiteral("vellamon: %1: is one of the experiment files; not replaced").arg(anna));
    EXPECT_EQ(Bytes(anna), before);
}

// The program itself, with no display at all: one error line per failure, the exit status, and the
// table written all the same.
TEST_F(InstructorToolsTest, TheProgramRunsTheToolsWithoutADisplay)
{
    const QString anna = WriteStudent(QStringLiteral("anna.vlm"), 3, 1, 1, 2, 2.0);
    const QString damaged = WriteBytes(QStringLiteral("damaged.vlm"), "VLM?");
    const QString out = dir.filePath(QStringLiteral("marks.csv"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables Qt finds neither an X11 nor a Wayland display, nor a platform plugin
    // chosen by the caller's environment that would hide a need for one.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    // Runs the built program and returns its exit code. Unlike the sink, it replaces the error
    // list on each call, so the runs below need no clearing in between.
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELLAMON_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        // Splitting after the last newline would leave an empty piece; it is dropped so that the
        // size is the number of error lines.
        errors = QString::fromLocal8Bit(process.readAllStandardError())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return process.exitCode();
    };

    EXPECT_EQ(
        run({ QStringLiteral("--marks"), out, anna, damaged, dir.filePath(QStringLiteral("nobody.vlm")) }),
        kExitFailure);
    EXPECT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    // The header and three students, two of whom have rows with a reason in place of values.
    EXPECT_EQ(CsvRows(out).size(), 4);

    const QString key = dir.filePath(QStringLiteral("key.pdf"));
    EXPECT_EQ(run({ QStringLiteral("--key"), key, anna }), kExitOk);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Bytes(key).startsWith("%PDF"));

    EXPECT_EQ(run({ QStringLiteral("--help") }), kExitOk);
    EXPECT_TRUE(errors.isEmpty());
}
