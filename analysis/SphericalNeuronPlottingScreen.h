#pragma once
// Graph plotting screen 4: the title, the cursor panel and the buttons only; Menu and Show Report are all
// that act.
#include "analysis/GraphPlottingScreen.h"

class CSphericalNeuronPlottingScreen : public CGraphPlottingScreen {
public:
    explicit CSphericalNeuronPlottingScreen(CVellamonView* view);
    QString GetScreenTitle() const override;
};
