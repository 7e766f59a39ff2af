/*
 * Checks the table rows made from experiment records, and the guard that keeps a spreadsheet from
 * taking file names for formulas. The row tests build a record in memory, pass it to MarksRow and
 * look the cells up by their header text through Column, while MarksFailureRow gives the row for
 * an unreadable file. Both kinds of row must be as long as the header, which the tests of whole
 * rows assert before they read cells. SpreadsheetText is tested alone over a list of names, then
 * through the file cell of both kinds of row.
 */
#include "record/MarksTable.h"
#include "RecordFiles.h"
#include "models/ParameterSets.h"
#include "record/PointSources.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QLocale>

#include <cmath>

namespace {

// ASSERT cannot be used in a function that returns a value, so an unknown header is reported by
// EXPECT with its name and -1 is returned.
int Column(const QString& name)
{
    const int index = static_cast<int>(MarksHeader().indexOf(name));
    EXPECT_GE(index, 0) << name.toStdString();
    return index;
}

// Leaves the plot's bestTrial alone, so the best trial in the row has to be found from the mean
// squares.
void AddTrialWithLambda(FibrePlotData& plot, double lambda, double meanSquare)
{
    auto trial = std::make_unique<CCurveFitTrial>();
    trial->lambda = lambda;
    trial->meanSquare = meanSquare;
    plot.trials.push_back(std::move(trial));
}

} // namespace

TEST(MarksTable, RowOfAReadFile)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    doc.m_options.computerId = 17;
    doc.UseSphereSet(4);
    doc.UseNerveSet(2);
    doc.UseMuscleSet(5);
    doc.m_nervePlot.pointCount = 6;
    AddTrialWithLambda(doc.m_nervePlot, 2.5, 4.0);
    AddTrialWithLambda(doc.m_nervePlot, 2.1, 1.0);
    AddTrialWithLambda(doc.m_nervePlot, 1.0, 1.0);

    const QStringList row = MarksRow(QStringLiteral("class/anna.vlm"), doc);
    ASSERT_EQ(row.size(), MarksHeader().size());
    EXPECT_EQ(row[Column("file")], QStringLiteral("class/anna.vlm"));
    EXPECT_EQ(row[Column("computer id")], QStringLiteral("17"));
    EXPECT_EQ(row[Column("status")], QStringLiteral("ok"));

    // 7 significant digits of values worked out separately (sphere set 4, nerve set 2, muscle set 5).
    const auto expect = [&](const char* column, double value) {
        // The quotient makes the tolerance relative, so one limit serves 0.01574803 and 3060000
        // alike. 5e-7 is the largest relative error that rounding to 7 significant digits can
        // cause.
        EXPECT_NEAR(CellNumber(row[Column(column)]) / value, 1.0, 5e-7) << column;
    };
    expect("sphere input resistance (MOhm)", 2.228169);
    expect("sphere tau (ms)", 2.8);
    expect("sphere Rm (ohm cm^2)", 2800);
    expect("sphere Cm (uF/cm^2)", 1);
    // The root is in cm and the factor 10 turns it into mm: 127000 / 3060000 = 0.0415033, root
    // 0.203724, lambda 2.03724 mm.
    const double nerveLambda = std::sqrt(127000.0 / 3060000.0) * 10;
    expect("nerve input resistance (MOhm)", 0.311697);
    expect("nerve lambda (mm)", nerveLambda);
    expect("nerve tau (ms)", 2.0);
    expect("nerve rm (ohm cm)", 127000);
    expect("nerve ri (ohm/cm)", 3060000);
    // Tau over rm: 0.002 s / 127000 ohm cm = 1.574803e-8 F/cm.
    expect("nerve cm (uF/cm)", 0.01574803);
    expect("nerve Rm (ohm cm^2)", 1994.911);
    expect("nerve Ri (ohm cm)", 60.08296);
    expect("nerve Cm (uF/cm^2)", 1.002551);
    expect("muscle input resistance (MOhm)", 0.5860034);
    expect("muscle lambda (mm)", 1.723539);
    expect("muscle tau (ms)", 24);
    expect("muscle rm (ohm cm)", 202000);
    expect("muscle ri (ohm/cm)", 6800000);
    expect("muscle cm (uF/cm)", 0.1188119);
    expect("muscle Rm (ohm cm^2)", 3807.61);
    expect("muscle Ri (ohm cm)", 192.2655);
    expect("muscle Cm (uF/cm^2)", 6.303166); // what tau and rm imply, not the stored 1
    // No binary noise: the parameter set's 202000 is written as such.
    EXPECT_EQ(row[Column("muscle rm (ohm cm)")], QStringLiteral("202000"));

    EXPECT_EQ(row[Column("nerve points")], QStringLiteral("6"));
    EXPECT_EQ(row[Column("nerve trials")], QStringLiteral("3"));
    EXPECT_EQ(CellNumber(row[Column("nerve best lambda (mm)")]), 2.1); // the first of the two best
    // Relative to the lambda of the parameter set: (2.1 - 2.03724) / 2.03724 * 100, about 3.08 %.
    EXPECT_NEAR(CellNumber(row[Column("nerve lambda error (%)")]) / ((2.1 - nerveLambda) / nerveLambda * 100),
        1.0, 5e-7);
    EXPECT_EQ(row[Column("muscle points")], QStringLiteral("0"));
    EXPECT_EQ(row[Column("muscle trials")], QStringLiteral("0"));
    // Without trials the cells stay blank; a 0 would read as a result.
    EXPECT_EQ(row[Column("muscle best lambda (mm)")], QString());
    EXPECT_EQ(row[Column("muscle lambda error (%)")], QString());
}

// Per fibre: points added from the experiment screen, typed ones, and whether the measured ones mix
// currents (points beyond the count are not counted).
TEST(MarksTable, SourcesOfThePoints)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    doc.m_nervePlot.pointCount = 5;
    doc.m_nervePlot.sources[0] = MeasuredSource(20);
    doc.m_nervePlot.sources[3] = MeasuredSource(50);
    doc.m_musclePlot.pointCount = 3;
    doc.m_musclePlot.sources[1] = MeasuredSource(100);
    doc.m_musclePlot.sources[2] = MeasuredSource(100);
    // Lies beyond the count of 3. Were it counted, the measured points would be 3 and the
    // differing current of 10 would set the mixed mark.
    doc.m_musclePlot.sources[3] = MeasuredSource(10);

    const QStringList row = MarksRow(QStringLiteral("anna.vlm"), doc);
    ASSERT_EQ(row.size(), MarksHeader().size());
    const std::pair<const char*, const char*> cells[] = { { "nerve measured points", "2" },
        { "nerve typed points", "3" }, { "nerve mixed currents", "1" }, { "muscle measured points", "2" },
        { "muscle typed points", "1" }, { "muscle mixed currents", "0" } };
    for (const auto& [column, value] : cells)
        EXPECT_EQ(row[Column(column)], QLatin1String(value)) << column;
    EXPECT_EQ(MarksHeader().last(), QStringLiteral("note"));
}

TEST(MarksTable, RowOfAFileThatCouldNotBeRead)
{
    const QStringList row
        = MarksFailureRow(QStringLiteral("bob.vlm"), QStringLiteral("Unexpected file format."));
    ASSERT_EQ(row.size(), MarksHeader().size());
    EXPECT_EQ(row[0], QStringLiteral("bob.vlm"));
    EXPECT_EQ(row[1], QString());
    EXPECT_EQ(row[2], QStringLiteral("Unexpected file format."));
    for (int k = 3; k < row.size(); ++k)
        EXPECT_EQ(row[k], QString()) << k;
}

namespace {

struct CellCase {
    // Also becomes part of the test's name, where Google Test allows only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    bool neutralised; // an apostrophe is put in front
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// CellCase.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpreadsheetCell : public ::testing::TestWithParam<CellCase> { };

} // namespace

// A spreadsheet skips blanks and line breaks before it looks for a formula.
TEST_P(SpreadsheetCell, FileNamesNeverBecomeFormulas)
{
    const QString text = QString::fromLatin1(GetParam().text);
    EXPECT_EQ(SpreadsheetText(text), GetParam().neutralised ? QLatin1Char('\'') + text : text);
}

// An equals, plus, minus or at sign counts when it is the first character after blanks and line
// breaks. A leading tab or carriage return is enough by itself, unlike a leading space or line
// feed.
INSTANTIATE_TEST_SUITE_P(Names, SpreadsheetCell,
    ::testing::Values(CellCase { "equals", "=HYPERLINK(\"x\").vlm", true },
        CellCase { "plus", "+1.vlm", true }, CellCase { "minus", "-draft.vlm", true },
        CellCase { "at", "@sum.vlm", true }, CellCase { "space_then_equals", " =1+1.vlm", true },
        CellCase { "spaces_then_minus", "   -2.vlm", true },
        CellCase { "line_break_then_equals", "\n=cmd.vlm", true },
        CellCase { "crlf_then_at", "\r\n@sum.vlm", true }, CellCase { "tab_then_plus", "\t+1.vlm", true },
        CellCase { "tab", "\tanna.vlm", true }, CellCase { "carriage_return", "\ranna.vlm", true },
        CellCase { "plain", "anna.vlm", false }, CellCase { "space_then_plain", " anna.vlm", false },
        CellCase { "line_break_then_plain", "\nanna.vlm", false },
        CellCase { "formula_later", "anna=1.vlm", false }, CellCase { "empty", "", false },
        CellCase { "only_blanks", "  \n", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarksTable, TheFileCellIsNeutralised)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(MarksRow(QStringLiteral("=1+1.vlm"), doc)[0], QStringLiteral("'=1+1.vlm"));
    // The apostrophe goes before the blank, at the very start of the cell.
    EXPECT_EQ(MarksFailureRow(QStringLiteral(" @x.vlm"), QStringLiteral("Unexpected file format."))[0],
        QStringLiteral("' @x.vlm"));
}
