#pragma once
// The muscle fibre's plot: x from 0 to 2.0 mm.
#include "analysis/FibrePlotPane.h"

class CMuscleFibrePlotPane : public CFibrePlotPane {
public:
    CMuscleFibrePlotPane(CScreenHost* view, CGraphPlottingScreen* owner);
};
