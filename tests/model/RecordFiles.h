#pragma once
// Helpers of the experiment file tests: a record with the screens' hook installed, records filled
// with distinct values or as the program fills them, and saving and loading through memory.
#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "models/Response.h"
#include "platform/core/Archive.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

// The record as the program uses it: its view hook stores three electrode positions (x, y) as the
// preparation panes do, and it counts how often it is emptied.
class TestRecord : public CVellamonDoc {
public:
    TestRecord()
    {
        serializeViewHook = [this](CArchive& ar) {
            for (double& value : positions)
                ar.Exchange(value);
        };
        OnNewDocument();
    }
    void DeleteContents() override
    {
        ++deleteCount;
        CVellamonDoc::DeleteContents();
    }
    // The format tests compare each field as written with what is read: trials that do not
    // describe their points are then kept as read, unless a test asks for the program's refit.
    bool OnLoaded() override { return refitOnLoad && CVellamonDoc::OnLoaded(); }

    std::array<double, 6> positions { 0.572f, 0.436f, 0.6, 0.5, 0.7, 0.8 };
    int deleteCount = 0;
    bool refitOnLoad = false;
};

inline QByteArray SaveToBytes(CVellamonDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(doc.StoreDocument(buffer), DocumentFileResult::Ok);
    return buffer.data();
}

inline DocumentFileResult LoadFromBytes(CVellamonDoc& doc, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return doc.LoadDocument(buffer);
}

// Appends a trial whose four values all differ and derive from seed.
inline CCurveFitTrial& AddTrial(FibrePlotData& plot, double seed)
{
    auto trial = std::make_unique<CCurveFitTrial>();
    trial->slope = -seed;
    trial->lambda = seed + 0.25;
    trial->meanSquare = seed * 3.5;
    trial->standardError = seed / 7;
    plot.trials.push_back(std::move(trial));
    return *plot.trials.back();
}

// Stands in for an injection: n samples of V and I (the response model fills them in the program;
// a loaded record must have the preparation's full sample count, 1100 or 11000).
template <class Experiment> void FillSamples(Experiment& e, int n, double base)
{
    e.measured = 1;
    e.current = base;
    e.v.resize(n);
    e.i.resize(n);
    for (int k = 0; k < n; ++k) {
        e.v[k] = base + k * 0.001;
        e.i[k] = -base - k * 0.002;
    }
}

inline void FillPoints(PlotPoint* points, int32_t& count, int n, double base)
{
    count = n;
    for (int k = 0; k < n; ++k)
        points[k] = { base + k, -base * k, base / (k + 1) };
}

// Every stored field of the record gets a value of its own; the fixed tables are filled to their
// limits on one fibre and partly on the other.
inline void FillEverything(TestRecord& doc)
{
    doc.m_options.computerId = 37;
    doc.m_options.defaultSpeed = 8;
    doc.m_options.padding = 0xBEEF;
    for (size_t k = 0; k < sizeof doc.m_options.reserved; ++k)
        doc.m_options.reserved[k] = static_cast<uint8_t>(k * 7 + 1);
    doc.m_temperature = 300.5;
    FillSamples(doc.m_sphere, 1100, 2.5);
    doc.m_sphere.vSteady = -11.25;
    FillSamples(doc.m_nerve, 1100, 3.5);
    doc.m_nerve.vSteadyAtInjection = 4.125;
    doc.m_nerve.vSteadyAtX = 1.0625;
    FillSamples(doc.m_muscle, 11000, 5.5);
    doc.m_muscle.vSteadyAtInjection = 6.125;
    doc.m_muscle.vSteadyAtX = 2.0625;
    FillPoints(doc.m_nervePlot.points, doc.m_nervePlot.pointCount, FibrePlotData::kMaxPoints, 0.5);
    FillPoints(doc.m_musclePlot.points, doc.m_musclePlot.pointCount, 7, 1.5);
    FillPoints(doc.m_nervePlot.curve, doc.m_nervePlot.curveCount, 12, 2.5);
    FillPoints(doc.m_musclePlot.curve, doc.m_musclePlot.curveCount, FibrePlotData::kMaxCurve, 3.5);
    doc.m_nervePlot.vAtZero = 9.5;
    doc.m_musclePlot.vAtZero = 10.5;
    for (double seed : { 1.0, 2.0, 3.0 })
        AddTrial(doc.m_nervePlot, seed);
    for (double seed : { 4.0, 5.0 })
        AddTrial(doc.m_musclePlot, seed);
    doc.m_nervePlot.fitted = 1;
    doc.m_musclePlot.fitted = 1;
    doc.m_nervePlot.bestTrial = doc.m_nervePlot.trials[1].get();
    doc.m_musclePlot.bestTrial = doc.m_musclePlot.trials[0].get();
    doc.positions = { 0.31, 0.41, 0.59, 0.26, 0.53, 0.58 };
}

// Points as the data-entry editor leaves them: x from 0 in steps of 0.25 mm, V decaying from 12 mV.
inline void EnterPoints(FibrePlotData& plot, int count)
{
    plot.pointCount = count;
    for (int k = 0; k < count; ++k)
        plot.points[k] = { 0.25 * k, 12 * std::exp(-0.25 * k / 1.3), 0 };
}

inline void InjectEverywhere(CVellamonDoc& doc, double share)
{
    ComputeSphereResponse(doc.m_sphere, 10 + 40 * share);
    ComputeFibreResponse(doc.m_nerve, 10 + 240 * share, -2.5 * share, kNerveTimeBase);
    ComputeFibreResponse(doc.m_muscle, 10 + 90 * share, 1.5 * share, kMuscleTimeBase);
}

// A trial as "Try Curve Fit..." makes it: V(0) from the point at x = 0, then the trial.
inline const CCurveFitTrial& TryTrial(FibrePlotData& plot, double slope, double curveEnd)
{
    plot.vAtZero = FindZeroPoint(plot)->v;
    return AddTrial(plot, slope, curveEnd);
}

inline void FitBothFibres(CVellamonDoc& doc)
{
    EnterPoints(doc.m_nervePlot, 9);
    EnterPoints(doc.m_musclePlot, 5);
    for (double slope : { -0.3, -0.45, -0.2 })
        TryTrial(doc.m_nervePlot, slope, kNerveCurveEnd);
    for (double slope : { -0.6, -0.35 })
        TryTrial(doc.m_musclePlot, slope, kMuscleCurveEnd);
    SelectBestTrial(doc.m_nervePlot);
    SelectBestTrial(doc.m_musclePlot);
}

// A record with everything the program can put in it, made as the program makes it: options from
// another computer, every preparation injected, 100 points and trials on both fibres.
inline void FillAsTheProgramDoes(CVellamonDoc& doc)
{
    doc.m_options.computerId = -7;
    doc.m_options.defaultSpeed = 9;
    InjectEverywhere(doc, 0.5);
    FitBothFibres(doc);
    // More points entered: closing the editor refits the trials made so far.
    EnterPoints(doc.m_nervePlot, FibrePlotData::kMaxPoints);
    EnterPoints(doc.m_musclePlot, FibrePlotData::kMaxPoints);
    RefitTrials(doc.m_nervePlot, kNerveCurveEnd);
    RefitTrials(doc.m_musclePlot, kMuscleCurveEnd);
    TryTrial(doc.m_nervePlot, -0.25, kNerveCurveEnd);
    TryTrial(doc.m_musclePlot, -0.5, kMuscleCurveEnd);
}

// A record as a new experiment leaves it: no results, no analysis.
inline void ExpectNewExperiment(const CVellamonDoc& doc)
{
    EXPECT_EQ(doc.m_temperature, CVellamonDoc::kRoomTemperature);
    EXPECT_EQ(doc.m_sphere.measured, 0);
    EXPECT_TRUE(doc.m_sphere.v.empty() && doc.m_sphere.i.empty());
    for (const FibreExperiment* e : { &doc.m_nerve, &doc.m_muscle }) {
        EXPECT_EQ(e->measured, 0);
        EXPECT_EQ(e->current, 0);
        EXPECT_TRUE(e->v.empty() && e->i.empty());
        EXPECT_EQ(e->params.reserved0, 0);
        EXPECT_EQ(e->params.reserved3, 0);
    }
    for (const FibrePlotData* plot : { &doc.m_nervePlot, &doc.m_musclePlot }) {
        EXPECT_EQ(plot->pointCount, 0);
        EXPECT_EQ(plot->curveCount, 0);
        EXPECT_EQ(plot->fitted, 0);
        EXPECT_TRUE(plot->trials.empty());
        EXPECT_EQ(plot->bestTrial, nullptr);
    }
}

inline bool SameOptions(const ProgramOptions& a, const ProgramOptions& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
