#pragma once
// Screen 1: the simulated experiment on a small spherical neuron, with currents of 10 to 50 nA.
#include "experiments/MeasurementScreen.h"

class CSphericalNeuronScreen : public CMeasurementScreen {
public:
    explicit CSphericalNeuronScreen(CScreenHost* view);

    QString GetTitle() const override;
    void GetCurrentRange(double& minimum, double& maximum) const override;
    // Asks for a current and computes the cell's response into the record.
    void OnInjectCurrent() override;
};
