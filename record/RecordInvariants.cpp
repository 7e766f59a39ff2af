#include "record/RecordInvariants.h"

#include "models/Response.h"
#include "record/VellamonDoc.h"

#include <cmath>
#include <initializer_list>

namespace {

bool AllFinite(std::initializer_list<double> values)
{
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

bool IsFlag(int32_t value)
{
    return value == 0 || value == 1;
}

// The traces of one injection: both empty, or both the full sampling of the preparation.
bool TracesMatch(const std::vector<double>& v, const std::vector<double>& i, const TimeBase& base)
{
    return v.size() == i.size() && (v.empty() || v.size() == static_cast<size_t>(SampleCount(base)));
}

bool SphereHolds(const SphereExperiment& e)
{
    const SphereParams& p = e.params;
    return IsFlag(e.measured) && TracesMatch(e.v, e.i, kSphereTimeBase)
        && AllFinite({ p.Ro, p.tau, p.radius, p.Rm, p.area, p.Cm, p.C, e.current, e.vSteady });
}

bool FibreHolds(const FibreExperiment& e, const TimeBase& base)
{
    const FibreParams& p = e.params;
    return IsFlag(e.measured) && TracesMatch(e.v, e.i, base)
        && AllFinite({ p.reserved0, p.tau, p.lambda, p.radius, p.rm, p.reserved1, p.ri, p.reserved2, p.Cm,
            p.reserved3, e.current, e.vSteadyAtInjection, e.vSteadyAtX });
}

// Points, curve and trials are not checked for finite values: a trial with slope 0 has no model
// and leaves NaN in the fitted values, the curve and its statistics.
bool PlotHolds(const FibrePlotData& plot)
{
    return IsFlag(plot.fitted) && plot.pointCount >= 0 && plot.pointCount <= FibrePlotData::kMaxPoints
        && plot.curveCount >= 0 && plot.curveCount <= FibrePlotData::kMaxCurve;
}

} // namespace

bool HoldsRecordInvariants(const CVellamonDoc& doc)
{
    return std::isfinite(doc.m_temperature) && SphereHolds(doc.m_sphere)
        && FibreHolds(doc.m_nerve, kNerveTimeBase) && FibreHolds(doc.m_muscle, kMuscleTimeBase)
        && PlotHolds(doc.m_nervePlot) && PlotHolds(doc.m_musclePlot);
}
