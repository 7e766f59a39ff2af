#pragma once
// The nerve fibre: 8 mm of fibre drawn, ticks every 2 mm, radius 25 µm.
#include "preparation/FibrePane.h"

class CNerveFibrePane : public CFibrePane {
public:
    CNerveFibrePane(CScreenHost* view, CMeasurementScreen* owner);
};
