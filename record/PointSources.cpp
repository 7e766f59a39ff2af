/*
 * Turns the source stored with each plot point into texts, counts and a warning about mixed
 * currents. The counts and the warning both rest on the same list of distinct measured currents,
 * so they agree on when currents are mixed. Currents are compared by the text the user sees, not
 * by their exact value.
 */
#include "record/PointSources.h"

#include <QStringList>

#include <algorithm>

namespace {

int EnteredPoints(const FibrePlotData& plot)
{
    // Keeps the loops below within 0..kMaxPoints whatever pointCount holds; -1 gives 0.
    return std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints);
}

QString CurrentText(double current)
{
    return QString::asprintf("%.1f", current);
}

// "a", "a and b", "a, b and c".
QString ListOf(const QStringList& items)
{
    // Also catches the empty list, for which first(-1) and last() below would be invalid.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace

PointSource MeasuredSource(double current)
{
    return { 1, 0, current };
}

QString PointSourceText(const PointSource& source)
{
    if (!source.measured)
        return QStringLiteral("typed");
    return QStringLiteral("measured, %1 nA").arg(CurrentText(source.current));
}

PointSourceCounts CountPointSources(const FibrePlotData& plot)
{
    PointSourceCounts counts;
    const int n = EnteredPoints(plot);
    for (int k = 0; k < n; ++k)
        ++(plot.sources[k].measured ? counts.measured : counts.typed);
    counts.mixedCurrents = MeasuredCurrents(plot).size() > 1;
    return counts;
}

QList<double> MeasuredCurrents(const FibrePlotData& plot)
{
    QList<double> currents;
    const int n = EnteredPoints(plot);
    for (int k = 0; k < n; ++k) {
        if (plot.sources[k].measured)
            currents.append(plot.sources[k].current);
    }
    // std::unique drops only neighbours, so the list must be sorted first. 20.04, 50 and 19.96
    // become 19.96 and 50, since 19.96 and 20.04 both read 20.0.
    std::sort(currents.begin(), currents.end());
    const auto sameText = [](double a, double b) { return CurrentText(a) == CurrentText(b); };
    currents.erase(std::unique(currents.begin(), currents.end(), sameText), currents.end());
    return currents;
}

QString MixedCurrentNote(const FibrePlotData& plot)
{
    const QList<double> currents = MeasuredCurrents(plot);
    if (currents.size() < 2)
        return {};
    QStringList texts;
    for (double current : currents)
        texts.append(CurrentText(current));
    return QStringLiteral("Points measured at %1 nA: V is proportional to the current, so use one current "
                          "for every point")
        .arg(ListOf(texts));
}

void ForgetPointSources(FibrePlotData& plot)
{
    // Resets the whole table, not just the first pointCount entries, so no old source waits for a
    // point added later.
    std::fill(std::begin(plot.sources), std::end(plot.sources), PointSource {});
}
