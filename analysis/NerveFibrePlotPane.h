#pragma once
// The nerve fibre's plot: x from 0 to 4.0 mm.
#include "analysis/FibrePlotPane.h"

class CNerveFibrePlotPane : public CFibrePlotPane {
public:
    CNerveFibrePlotPane(CScreenHost* view, CGraphPlottingScreen* owner);
};
