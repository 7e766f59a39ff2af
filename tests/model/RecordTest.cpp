/*
 * Checks the record in memory, without files: what construction copies, what a new experiment
 * resets or keeps, how the preparations are drawn, and how clearing trials and bad set numbers are
 * handled. The tests use the plain document class and set its fields directly, then call the
 * method under test and compare. The program options, the random generator and the message handler
 * are shared by the whole process. A test that depends on one therefore sets it first, and the
 * options and the handler are put back afterwards.
 */
#include "models/CurveFitTrial.h"
#include "models/ParameterSets.h"
#include "models/Random.h"
#include "platform/core/Messages.h"
#include "record/VellamonDoc.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Records the model's messages while it lives.
class CapturedMessages {
public:
    // The handler holds a pointer to this object, so it must not stay installed after the object
    // is gone; the destructor removes it.
    CapturedMessages()
    {
        SetMessageHandler([this](const QString& text, const QString& caption, MessageIcon) {
            texts.append(text);
            captions.append(caption);
        });
    }
    ~CapturedMessages() { SetMessageHandler(nullptr); }
    QStringList texts;
    QStringList captions;
};

// The count must be at least 1, since front() of an empty vector is undefined. The plot owns the
// trials, and bestTrial only points at the first of them.
void AddTrials(FibrePlotData& plot, int count)
{
    for (int n = 0; n < count; ++n)
        plot.trials.push_back(std::make_unique<CCurveFitTrial>());
    plot.bestTrial = plot.trials.front().get();
}

} // namespace

TEST(Record, ConstructionCopiesTheProgramOptions)
{
    SetDefaultOptions(g_programOptions);
    // Changed before the record is constructed, because the options are copied at that moment.
    g_programOptions.computerId = 12;
    CVellamonDoc doc;
    EXPECT_EQ(doc.m_options.computerId, 12);
    EXPECT_DOUBLE_EQ(doc.m_temperature, 293.16);
    EXPECT_TRUE(doc.m_sphere.v.empty());
    EXPECT_TRUE(doc.m_nervePlot.trials.empty());
    // The checks above do not end the test when they fail, so the shared defaults are restored in
    // that case too.
    SetDefaultOptions(g_programOptions);
}

TEST(Record, NewExperimentClearsResultsAndKeepsOptions)
{
    // The first new experiment gives a normal starting point; the fields are then filled with
    // values unlike the reset ones, so that a field the second call forgot would show.
    CVellamonDoc doc;
    doc.OnNewDocument();
    doc.m_options.computerId = 7;
    doc.m_temperature = 300;
    doc.m_scrollToNewTrial = 1;
    doc.m_sphere.measured = 1;
    doc.m_sphere.current = 20;
    doc.m_sphere.v.assign(1100, 1);
    doc.m_sphere.i.assign(1100, 1);
    doc.m_muscle.vSteadyAtX = 4;
    doc.m_nervePlot.points[0] = { 1, 2, 3 };
    doc.m_nervePlot.pointCount = 1;
    doc.m_nervePlot.fitted = 1;
    doc.m_musclePlot.curveCount = 200;
    AddTrials(doc.m_nervePlot, 3);
    AddTrials(doc.m_musclePlot, 2);
    // Set so that the unmodified state expected below can only come from the reset.
    doc.SetModifiedFlag();

    doc.OnNewDocument();
    EXPECT_EQ(doc.m_options.computerId, 7);
    EXPECT_DOUBLE_EQ(doc.m_temperature, 293.16);
    EXPECT_EQ(doc.m_scrollToNewTrial, 0);
    EXPECT_EQ(doc.m_sphere.measured, 0);
    EXPECT_EQ(doc.m_sphere.current, 0);
    EXPECT_TRUE(doc.m_sphere.v.empty() && doc.m_sphere.i.empty());
    EXPECT_EQ(doc.m_muscle.vSteadyAtX, 0);
    EXPECT_EQ(doc.m_nervePlot.pointCount, 0);
    EXPECT_DOUBLE_EQ(doc.m_nervePlot.points[0].v, 2) << "old points stay in memory, uncounted";
    EXPECT_EQ(doc.m_nervePlot.fitted, 0);
    EXPECT_EQ(doc.m_musclePlot.curveCount, 0);
    EXPECT_TRUE(doc.m_nervePlot.trials.empty() && doc.m_musclePlot.trials.empty());
    // The trials are freed with the list, so a pointer left here would dangle.
    EXPECT_EQ(doc.m_nervePlot.bestTrial, nullptr);
    EXPECT_EQ(doc.m_musclePlot.bestTrial, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Vellam"));
}

TEST(Record, PreparationsAreDrawnInTheOrderSphereNerveMuscle)
{
    // With a known seed, the three draws of a new experiment are the next three random values.
    SeedRandom(4242);
    // Each draw is a statement of its own, which fixes the order: k1 for the sphere, k2 for the
    // nerve, k3 for the muscle.
    const int k1 = ParameterIndexFromRandom(NextRandom());
    const int k2 = ParameterIndexFromRandom(NextRandom());
    const int k3 = ParameterIndexFromRandom(NextRandom());
    // Zeroed first because the comparison below is byte by byte and includes whatever the fill
    // functions leave unset.
    SphereParams sphere {};
    FibreParams nerve {}, muscle {};
    FillSphereParams(k1, sphere);
    FillNerveParams(k2, nerve);
    FillMuscleParams(k3, muscle);

    // Seeded again because the three draws above moved the generator on. A draw added to the
    // constructor, or before the sphere's, would shift the sets and fail the test.
    SeedRandom(4242);
    CVellamonDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(std::memcmp(&doc.m_sphere.params, &sphere, sizeof sphere), 0);
    EXPECT_EQ(std::memcmp(&doc.m_nerve.params, &nerve, sizeof nerve), 0);
    EXPECT_EQ(std::memcmp(&doc.m_muscle.params, &muscle, sizeof muscle), 0);
}

TEST(Record, ClearingOneFibresTrialsLeavesTheOther)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    // Different counts, 3 and 2, so that the check at the end cannot mistake one fibre's list for
    // the other's.
    AddTrials(doc.m_nervePlot, 3);
    AddTrials(doc.m_musclePlot, 2);
    doc.ClearNerveTrials();
    EXPECT_TRUE(doc.m_nervePlot.trials.empty());
    EXPECT_EQ(doc.m_musclePlot.trials.size(), 2u);
}

TEST(Record, IndexOutsideTheTableIsReportedAndUsesTheLastSet)
{
    CapturedMessages messages;
    CVellamonDoc doc;
    // 0 and -1 lie below the first set and 6 above the last; each call must report once and still
    // leave usable parameters.
    doc.UseSphereSet(0);
    doc.UseNerveSet(6);
    doc.UseMuscleSet(-1);
    // Stops the test here if the count differs, since the lines below index all three texts.
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts[0],
        QStringLiteral("Out-of-Bounds Neuron Index in CVellamonDoc::InitSphericalNeuronParams.\n"
                       "Default Neuron Parameters will be used, so you can continue."));
    EXPECT_TRUE(messages.texts[1].contains(QStringLiteral("CVellamonDoc::InitNerveFibreParams.")));
    EXPECT_TRUE(messages.texts[2].contains(QStringLiteral("CVellamonDoc::InitMuscleFibreParams.")));
    EXPECT_EQ(messages.captions[0], QStringLiteral("VellamonW"));
    EXPECT_DOUBLE_EQ(doc.m_sphere.params.tau, 3.2);
    EXPECT_DOUBLE_EQ(doc.m_nerve.params.tau, 2.6);
    EXPECT_DOUBLE_EQ(doc.m_muscle.params.tau, 24);
    doc.UseSphereSet(2);
    EXPECT_EQ(messages.texts.size(), 3) << "a valid index reports nothing";
}
