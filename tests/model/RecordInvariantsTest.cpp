// Every kind of record the program itself makes holds the record's invariants, so its file is
// always accepted, and it comes back from that file unchanged: saving the loaded record gives the
// same bytes again.
#include "RecordFiles.h"
#include "support/CaseNames.h"

#include "analysis/model/CurveFit.h"
#include "models/ParameterSets.h"
#include "record/RecordInvariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The maker takes the base record type, so it can change only what the record itself holds, not
// the extras the test class adds such as the electrode positions.
struct RecordKind {
    const char* name;
    std::function<void(CVellamonDoc&)> make;
};

// Shares 0 and 1 are the ends that InjectEverywhere is used with here: the nerve gets a current of
// 10 at position 0, or 250 at position -2.5.
const RecordKind kKinds[] = {
    { "new experiment", [](CVellamonDoc&) {} },
    { "smallest currents at the current electrode", [](CVellamonDoc& d) { InjectEverywhere(d, 0); } },
    { "largest currents far along the fibres", [](CVellamonDoc& d) { InjectEverywhere(d, 1); } },
    { "each preparation injected twice",
        [](CVellamonDoc& d) {
            // The second run starts from a preparation that already holds results: the nerve
            // current goes from 58 to 226, and what is saved must fit the second run alone.
            InjectEverywhere(d, 0.2);
            InjectEverywhere(d, 0.9);
        } },
    { "only the muscle fibre injected",
        [](CVellamonDoc& d) { ComputeFibreResponse(d.m_muscle, 55, 0.05, kMuscleTimeBase); } },
    { "points without trials",
        [](CVellamonDoc& d) {
            EnterPoints(d.m_nervePlot, 3);
            EnterPoints(d.m_musclePlot, FibrePlotData::kMaxPoints);
        } },
    { "trials on both fibres", FitBothFibres },
    { "a trial of slope 0, which has no model",
        [](CVellamonDoc& d) {
            // Points come before the trial because TryTrial reads V(0) through FindZeroPoint
            // without a null check; EnterPoints puts its first point at x = 0.
            EnterPoints(d.m_nervePlot, 4);
            TryTrial(d.m_nervePlot, 0, kNerveCurveEnd);
        } },
    { "trials only on the muscle fibre",
        [](CVellamonDoc& d) {
            EnterPoints(d.m_musclePlot, 6);
            TryTrial(d.m_musclePlot, -0.4, kMuscleCurveEnd);
        } },
    { "trials cleared",
        [](CVellamonDoc& d) {
            FitBothFibres(d);
            ClearTrials(d, d.m_nervePlot);
            ClearTrials(d, d.m_musclePlot);
        } },
    { "the longest curve",
        [](CVellamonDoc& d) {
            EnterPoints(d.m_nervePlot, FibrePlotData::kMaxPoints);
            // The reference is to the trial held by the plot, so it stays usable only while that
            // trial is kept.
            const CCurveFitTrial& trial = TryTrial(d.m_nervePlot, -0.1, kNerveCurveEnd);
            ComputeFit(d.m_nervePlot, trial, 0, 100, kCurveStep);
        } },
    { "everything", FillAsTheProgramDoes },
    { "everything, then File > New",
        [](CVellamonDoc& d) {
            FillAsTheProgramDoes(d);
            d.OnNewDocument();
        } },
};

class ProgramRecords : public ::testing::TestWithParam<RecordKind> { };

// Opened as the program opens it: the trials of a record the program made always describe its
// points, so nothing is refitted and the record is not modified.
void ExpectHoldsAndRoundTrips(TestRecord& doc)
{
    // Checked before saving, so a failure here points at how the record was made rather than at
    // the file.
    EXPECT_TRUE(HoldsRecordInvariants(doc));
    const QByteArray file = SaveToBytes(doc);
    TestRecord loaded;
    // Must be set before loading: while it is false, OnLoaded returns at once and the base class's
    // check of the trials never runs.
    loaded.refitOnLoad = true;
    // A failed load leaves only this helper, so in the loop over parameter sets the next set is
    // still tested.
    ASSERT_EQ(LoadFromBytes(loaded, file), DocumentFileResult::Ok);
    EXPECT_TRUE(HoldsRecordInvariants(loaded));
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_FALSE(loaded.m_nervePlot.trialsRefitOnLoad);
    EXPECT_FALSE(loaded.m_musclePlot.trialsRefitOnLoad);
    EXPECT_TRUE(SaveToBytes(loaded) == file);
}

} // namespace

TEST_P(ProgramRecords, HoldTheInvariantsAndComeBackUnchanged)
{
    // The constructor has already started a new experiment, so an empty maker still yields a
    // complete record.
    TestRecord doc;
    GetParam().make(doc);
    ExpectHoldsAndRoundTrips(doc);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramRecords, ::testing::ValuesIn(kKinds), NameOfCase());

// A new experiment draws its sets at random, so the cases above may miss some; here each set
// number from 1 to kParameterSetCount is used for all three preparations.
TEST(ProgramRecordsOfEachParameterSet, HoldTheInvariantsAndComeBackUnchanged)
{
    for (int set = 1; set <= kParameterSetCount; ++set) {
        TestRecord doc;
        doc.UseSphereSet(set);
        doc.UseNerveSet(set);
        doc.UseMuscleSet(set);
        // Injected only after the sets are chosen, so that the results belong to the parameters
        // saved with them.
        InjectEverywhere(doc, 0.75);
        FitBothFibres(doc);
        SCOPED_TRACE(set);
        ExpectHoldsAndRoundTrips(doc);
    }
}
