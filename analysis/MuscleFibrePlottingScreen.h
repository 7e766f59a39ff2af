#pragma once
// Graph plotting screen 6: the muscle fibre's points, trials and best estimate.
#include "analysis/GraphPlottingScreen.h"

class CMuscleFibrePlottingScreen : public CGraphPlottingScreen {
public:
    explicit CMuscleFibrePlottingScreen(CScreenHost* view);
    QString GetScreenTitle() const override;
};
