#pragma once
// The muscle fibre: 4 mm of fibre drawn, ticks every 1 mm, radius 30 µm.
#include "preparation/FibrePane.h"

class CMuscleFibrePane : public CFibrePane {
public:
    CMuscleFibrePane(CScreenHost* view, CMeasurementScreen* owner);
};
