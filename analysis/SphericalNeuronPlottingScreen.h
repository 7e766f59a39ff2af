#pragma once
// Graph plotting screen 4: the spherical neuron has nothing to plot or fit. The screen says where its
// results come from instead, and only "Menu" acts.
#include "analysis/GraphPlottingScreen.h"
#include "framework/ScreenAccessibility.h"

#include <QByteArray>

class CSphericalNeuronPlottingScreen : public CGraphPlottingScreen {
public:
    explicit CSphericalNeuronPlottingScreen(CScreenHost* view);
    QString GetScreenTitle() const override;
    // In the plot's place, a white box with what the spherical neuron's results are worked out from.
    void DrawPlotArea(CDC& dc) override;
    // No curve, so no cursor position to show.
    void DrawCursorArea(CDC& dc) override { }
    // The box's text, for screen readers.
    std::vector<AccessiblePane> AccessiblePanes() const override;

    // The text of the box (formula text).
    static QByteArray Explanation();
};
