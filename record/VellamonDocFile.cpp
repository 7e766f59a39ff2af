// Saving and loading of the experiment record: the fields in file order, the trial objects through
// the archive's class tags, and at the end whatever the screens store through the view hook.
#include "models/CurveFitTrial.h"
#include "platform/core/Archive.h"
#include "record/PointSourceBlock.h"
#include "record/PointSources.h"
#include "record/RecordInvariants.h"
#include "record/VellamonDoc.h"

#include <QByteArray>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int32_t kFileVersion = 1;

void ExchangeDoubles(CArchive& ar, std::initializer_list<double*> values)
{
    for (double* value : values)
        ar.Exchange(*value);
}

// The options block field by field, so that its integers are little-endian on any machine.
void ExchangeOptions(CArchive& ar, ProgramOptions& options)
{
    ar.Exchange(options.reserved0).Exchange(options.padding);
    ar.Exchange(options.computerId).Exchange(options.defaultSpeed);
    if (ar.IsStoring())
        ar.Write(options.reserved, sizeof options.reserved);
    else
        ar.Read(options.reserved, sizeof options.reserved);
}

void ExchangeSphere(CArchive& ar, SphereExperiment& e)
{
    SphereParams& p = e.params;
    ExchangeDoubles(ar, { &p.Ro, &p.tau, &p.radius, &p.Rm, &p.area, &p.Cm, &p.C, &e.current, &e.vSteady });
    ar.Exchange(e.measured);
    ar.ExchangeDoubleArray(e.v);
    ar.ExchangeDoubleArray(e.i);
}

// The reserved doubles (null below) are stored as 0 and dropped when read, so they stay 0 in memory.
void ExchangeFibreParams(CArchive& ar, FibreParams& p)
{
    const std::initializer_list<double*> fields
        = { nullptr, &p.tau, &p.lambda, &p.radius, &p.rm, nullptr, &p.ri, nullptr, &p.Cm, nullptr };
    for (double* field : fields) {
        double value = field ? *field : 0;
        ar.Exchange(value);
        if (field)
            *field = value;
    }
    if (ar.IsLoading())
        p.reserved0 = p.reserved1 = p.reserved2 = p.reserved3 = 0;
}

void ExchangeFibre(CArchive& ar, FibreExperiment& e)
{
    ExchangeFibreParams(ar, e.params);
    ExchangeDoubles(ar, { &e.current, &e.vSteadyAtInjection, &e.vSteadyAtX });
    ar.Exchange(e.measured);
    ar.ExchangeDoubleArray(e.v);
    ar.ExchangeDoubleArray(e.i);
}

// A point count and its points; a count outside 0..capacity, or more points than the file
// holds, is a format error.
void ExchangePoints(CArchive& ar, PlotPoint* points, int32_t& count, int32_t capacity)
{
    ar.Exchange(count);
    if (count < 0 || count > capacity)
        throw CArchiveException("point count out of range");
    if (ar.IsLoading())
        ar.RequireBytes(static_cast<uint64_t>(count), sizeof(PlotPoint));
    for (int32_t n = 0; n < count; ++n)
        ExchangeDoubles(ar, { &points[n].x, &points[n].v, &points[n].vFit });
}

void StoreTrials(CArchive& ar, const FibrePlotData& plot)
{
    ar.WriteCount(static_cast<uint32_t>(plot.trials.size()));
    for (const auto& trial : plot.trials)
        ar.WriteObject(trial.get());
}

// Null entries carry no data and are left out, so the list never holds a null trial.
void LoadTrials(CArchive& ar, FibrePlotData& plot)
{
    const uint32_t count = ar.ReadCount();
    ar.RequireBytes(count, sizeof(uint16_t));
    for (uint32_t n = 0; n < count; ++n) {
        std::unique_ptr<CObject> object = ar.ReadObject(&CCurveFitTrial::classCCurveFitTrial);
        if (object)
            plot.trials.emplace_back(static_cast<CCurveFitTrial*>(object.release()));
    }
}

void ExchangePlot(CArchive& ar, FibrePlotData& plot)
{
    ExchangePoints(ar, plot.points, plot.pointCount, FibrePlotData::kMaxPoints);
    if (ar.IsLoading())
        ForgetPointSources(plot); // until the block at the end of the file says otherwise
    ar.Exchange(plot.vAtZero);
    if (ar.IsStoring())
        StoreTrials(ar, plot);
    else
        LoadTrials(ar, plot);
    ar.Exchange(plot.fitted);
    ExchangePoints(ar, plot.curve, plot.curveCount, FibrePlotData::kMaxCurve);
}

// The points' sources after everything else (see PointSourceBlock.h). A block that cannot be read
// is passed over: the points load as typed.
void ExchangeSourceBlock(CArchive& ar, FibrePlotData& nerve, FibrePlotData& muscle)
{
    if (ar.IsStoring()) {
        const QByteArray block = PointSourceBlock(nerve, muscle);
        ar.Write(block.constData(), block.size());
        return;
    }
    QByteArray rest(std::min(ar.BytesRemaining(), qint64 { kMaxPointSourceBlock }), '\0');
    ar.Read(rest.data(), rest.size());
    ApplyPointSourceBlock(rest, nerve, muscle);
}

} // namespace

const CRuntimeClass CCurveFitTrial::classCCurveFitTrial = { "CCurveFitTrial", 1,
    []() -> std::unique_ptr<CObject> { return std::make_unique<CCurveFitTrial>(); } };

void CCurveFitTrial::Serialize(CArchive& ar)
{
    ExchangeDoubles(ar, { &slope, &lambda, &meanSquare, &standardError });
}

// Loading reads into the record directly (it has just been emptied); the options are taken only
// once the whole file has been read, so a damaged file leaves the options as they were. A record
// that could be read but breaks what the program's own records hold (V and I of different lengths,
// say) is as damaged as a short file. After the electrode positions comes the block of the points'
// sources, when a point was measured; bytes after it, or bytes that are no such block, are left
// unread, so a later version may append to the file; they are not kept and never written back.
void CVellamonDoc::Serialize(CArchive& ar)
{
    int32_t version = kFileVersion;
    ar.Exchange(version);
    ProgramOptions options = m_options;
    ExchangeOptions(ar, options);
    ar.Exchange(m_temperature);
    ExchangeSphere(ar, m_sphere);
    ExchangeFibre(ar, m_nerve);
    ExchangeFibre(ar, m_muscle);
    ExchangePlot(ar, m_nervePlot);
    ExchangePlot(ar, m_musclePlot);
    if (ar.IsLoading() && !HoldsRecordInvariants(*this))
        throw CArchiveException("record breaks its invariants");
    if (serializeViewHook)
        serializeViewHook(ar);
    ExchangeSourceBlock(ar, m_nervePlot, m_musclePlot);
    m_options = options;
}
