#pragma once
// Graph plotting screen 5: the nerve fibre's points, trials and best estimate.
#include "analysis/GraphPlottingScreen.h"

class CNerveFibrePlottingScreen : public CGraphPlottingScreen {
public:
    explicit CNerveFibrePlottingScreen(CScreenHost* view);
    QString GetScreenTitle() const override;
};
