#pragma once
// The oscilloscope pane of the fibre screens: the scope pane with the titles V ( x, t ) and I ( x, t ).
#include "graphs/ScopePane.h"

class CFibreScopePane : public CScopePane {
public:
    CFibreScopePane(CScreenHost* view, CMeasurementScreen* owner, double tMin, double tMax, double vMax,
        double iMax, const std::vector<double>* voltage, const std::vector<double>* current);

    QString GetGraphTitle(int index) const override;
};
