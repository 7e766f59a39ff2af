/*
 * Adapts the general scope pane to fibres by changing its graph titles; the other settings pass
 * through unchanged.
 */
#include "graphs/FibreScopePane.h"

CFibreScopePane::CFibreScopePane(CScreenHost* view, CMeasurementScreen* owner, double tMin, double tMax,
    double vMax, double iMax, const std::vector<double>* voltage, const std::vector<double>* current)
    : CScopePane(view, owner, tMin, tMax, vMax, iMax, voltage, current)
{
}

QString CFibreScopePane::GetGraphTitle(int index) const
{
    // Any index but 0 gets the current title.
    return index == 0 ? QStringLiteral("Voltage V ( x, t )") : QStringLiteral("Current I ( x, t )");
}
