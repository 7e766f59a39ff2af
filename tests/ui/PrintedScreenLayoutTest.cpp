// Printed screens laid out as the window lays them out: the text of a printed experiment screen
// keeps inside its panes and clear of its neighbours, and a printed plotting screen's results
// panel keeps its best estimates (read back from the PDF with pdftotext).
#include "PdfTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "support/CaseNames.h"

#include "analysis/model/CurveFit.h"
#include "experiments/MeasurementScreen.h"
#include "models/CurveFitTrial.h"
#include "record/VellamonDoc.h"

#include <cmath>
#include <optional>

namespace {

// Prints one screen of a view to a PDF and checks the words that pdftotext reads back: by their
// position on the experiment screens, by their text on the plotting screen. Print chooses the
// screen, paints it and prints it; the experiment tests then take the screen's own rectangles and
// turn them into page points, so that they compare with the word boxes. Without pdftotext SetUp
// skips before the view is started, and no test body runs.
class PrintedScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HavePdfToText())
            GTEST_SKIP() << "poppler-utils is not installed";
        StartView(m_doc, m_view, { 1280, 800 });
    }

    PrintedPdf Print(int screen, QPageLayout::Orientation orientation)
    {
        m_view.SwitchToScreen(screen);
        m_view.grab();
        return PrintToPdf(m_view, orientation, m_dir);
    }

    // Declared first and so destroyed last: QTemporaryDir deletes its folder when it goes.
    QTemporaryDir m_dir;
    ScopedDialogAnswers m_answers;
    // Must come before the view, which is built with its address.
    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
};

// Words of a printed page inside a box (points).
QList<PdfWord> WordsIn(const QList<PdfWord>& words, const QRectF& box)
{
    QList<PdfWord> inside;
    // Overlap is enough: a word running over the box's edge is kept, so the tests can measure how
    // far it sticks out.
    for (const PdfWord& word : words)
        if (box.intersects(word.box))
            inside.append(word);
    return inside;
}

std::optional<PdfWord> RightMost(const QList<PdfWord>& words, const QString& text)
{
    std::optional<PdfWord> found;
    // Only a whole-word match counts, and the result is empty when there is none. Of two "mm"
    // ending at 150 and 290 pt, the one at 290 is returned.
    for (const PdfWord& word : words)
        if (word.text == text && (!found || word.box.right() > found->box.right()))
            found = word;
    return found;
}

struct ExperimentCase {
    const char* name;
    int screen;
    QPageLayout::Orientation orientation;
    const char* timeStart; // the time axis's start label
};

// The base is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test.
class PrintedExperimentTest : public PrintedScreenTest,
                              public ::testing::WithParamInterface<ExperimentCase> { };
// The fibres' screens, which have a distance scale.
class PrintedFibreTest : public PrintedExperimentTest { };

TEST_P(PrintedFibreTest, TheScaleEndsInsideThePreparation)
{
    const PrintedPdf pdf = Print(GetParam().screen, GetParam().orientation);
    const auto& screen = *static_cast<CMeasurementScreen*>(m_view.m_current);
    // Read after Print and before any repaint of the window, which would lay the screen out again
    // at the window's size.
    const QRectF prep = pdf.ToPoints(screen.m_prepRect);
    // The distance label "x = ... mm" and the scale's unit: the scale's is the right-most.
    const std::optional<PdfWord> unit = RightMost(WordsIn(PdfWords(pdf), prep), QStringLiteral("mm"));
    ASSERT_TRUE(unit);
    // Half the unit's own width must stay free: with "mm" 12 pt wide and the pane ending at 300
    // pt, it has to end before 294.
    EXPECT_LT(unit->box.right(), prep.right() - unit->box.width() / 2)
        << "the scale's \"mm\" ends at " << unit->box.right() << " pt, the pane at " << prep.right();
}

TEST_P(PrintedExperimentTest, ResultLabelsKeepClearOfTheTablesEdge)
{
    const PrintedPdf pdf = Print(GetParam().screen, GetParam().orientation);
    const auto& screen = *static_cast<CMeasurementScreen*>(m_view.m_current);
    const QRectF table = pdf.ToPoints(screen.m_tableRect);
    // Starts at the far edge and shrinks to the left-most word. A label crossing the frame's left
    // edge makes the gap below negative, which fails.
    double left = table.right();
    double charWidth = 0;
    for (const PdfWord& word : WordsIn(PdfWords(pdf), table)) {
        if (word.text == QStringLiteral("="))
            charWidth = word.box.width();
        left = std::min(left, word.box.left());
    }
    // Still zero if no "=" was printed; the comparison below would then accept any gap, even that
    // of an empty table.
    ASSERT_GT(charWidth, 0);
    // "V ( x, ∞ )", the widest label, starts a character's width inside the frame.
    EXPECT_GT(left - table.left(), charWidth) << "the labels start " << left - table.left() << " pt inside";
}

TEST_P(PrintedExperimentTest, TimeLabelsStandApart)
{
    const ExperimentCase& c = GetParam();
    const QList<PdfWord> words = PdfWords(Print(c.screen, c.orientation));
    int pairs = 0;
    for (const PdfWord& start : words) {
        if (start.text != QLatin1String(c.timeStart))
            continue;
        // A pair is a "0" on the same line, its top within 1 pt, to the right of the start label
        // and at most ten digit widths away. For a digit 5 pt wide, gaps above 50 pt are passed
        // over and the rest must be at least 3.75 pt.
        for (const PdfWord& zero : words) {
            if (zero.text != QStringLiteral("0") || std::abs(zero.box.top() - start.box.top()) > 1
                || zero.box.left() < start.box.right())
                continue;
            if (zero.box.left() - start.box.right() > 10 * zero.box.width())
                continue; // not the axis's "0"
            ++pairs;
            EXPECT_GE(zero.box.left() - start.box.right(), 0.75 * zero.box.width())
                << "\"" << c.timeStart << "\" and \"0\" would read as one number";
        }
    }
    // Labels that overlap, or that pdftotext joins into one word, form no pair above, so the count
    // is what catches them.
    EXPECT_EQ(pairs, 2) << "the voltage and the current graph";
}

// PrintedFibreTest takes the whole array, but PrintedExperimentTest lists its entries by index: a
// new case has to be added there too.
const ExperimentCase kFibreCases[] = {
    { "nerve portrait", kNerveScreen, QPageLayout::Portrait, "-1" },
    { "muscle portrait", kMuscleScreen, QPageLayout::Portrait, "-10" },
    { "nerve landscape", kNerveScreen, QPageLayout::Landscape, "-1" },
    { "muscle landscape", kMuscleScreen, QPageLayout::Landscape, "-10" },
};

INSTANTIATE_TEST_SUITE_P(Screens, PrintedExperimentTest,
    ::testing::Values(ExperimentCase { "sphere portrait", kSphereScreen, QPageLayout::Portrait, "-1" },
        kFibreCases[0], kFibreCases[1], kFibreCases[2], kFibreCases[3]),
    NameOfCase {});
// Runs the scale test alone: a TEST_P belongs to the suite it names, and deriving from
// PrintedExperimentTest does not bring its tests along.
INSTANTIATE_TEST_SUITE_P(Screens, PrintedFibreTest, ::testing::ValuesIn(kFibreCases), NameOfCase {});

struct PlotCase {
    const char* name;
    int trials;
    QPageLayout::Orientation orientation;
};

class PrintedPlotResultsTest : public PrintedScreenTest, public ::testing::WithParamInterface<PlotCase> { };

TEST_P(PrintedPlotResultsTest, ShowTheBestEstimatesAndTheNewestTrials)
{
    const PlotCase& c = GetParam();
    FibrePlotData& plot = m_doc.m_nervePlot;
    // Six points, x from 0 to 2.5, exactly on a decay from 80. They go straight into the array, so
    // pointCount and vAtZero have to be set by hand.
    for (int i = 0; i < 6; ++i) {
        const double x = 0.5 * i;
        plot.points[i] = { x, 80 * std::exp(-x / 1.1), 0 };
    }
    plot.pointCount = 6;
    plot.vAtZero = 80;
    for (int t = 0; t < c.trials; ++t)
        AddTrial(plot, -0.2 - 0.1 * t, kNerveCurveEnd);
    // Has to follow the last AddTrial and come before bestTrial is dereferenced.
    SelectBestTrial(plot);
    const CCurveFitTrial& best = *plot.bestTrial;

    const QString text = PdfText(Print(kNerveGraphScreen, c.orientation));
    for (const QString& expected : { QStringLiteral("Best Estimates So Far"),
             QStringLiteral("Average Sum of Squares"), QString::asprintf("= %1.4f", best.meanSquare),
             QStringLiteral("Standard Error"), QString::asprintf("= %1.5f", best.standardError) })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in: " << text.toStdString();
    // The trials, the newest at least, by their mean squares.
    const int shown = std::min(c.trials, 4);
    // With 14 trials this looks for numbers 11 to 14, with one trial just for that one.
    for (int t = c.trials - shown; t < c.trials; ++t) {
        const QString meanSquare = QString::asprintf("%1.3f", plot.trials[t]->meanSquare);
        EXPECT_TRUE(text.contains(meanSquare)) << "trial " << t + 1 << ": " << meanSquare.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Trials, PrintedPlotResultsTest,
    ::testing::Values(PlotCase { "one trial", 1, QPageLayout::Portrait },
        PlotCase { "four trials", 4, QPageLayout::Portrait },
        PlotCase { "fourteen trials", 14, QPageLayout::Portrait },
        PlotCase { "fourteen trials landscape", 14, QPageLayout::Landscape }),
    NameOfCase {});

} // namespace
