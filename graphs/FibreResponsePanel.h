#pragma once
// Results panel of the fibre screens: the response panel for one fibre, V at the recording electrode.
#include "graphs/ResponsePanel.h"

struct FibreExperiment;

class CFibreResponsePanel : public CResponsePanel {
public:
    CFibreResponsePanel(CScreenHost* view, CMeasurementScreen* owner, FibreExperiment* fibre);
};
