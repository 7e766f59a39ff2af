#pragma once
// Screen 2: the simulated experiment on a nerve fibre, with currents of 10 to 250 nA recorded at a
// distance from the current electrode.
#include "experiments/MeasurementScreen.h"

class CNerveFibreScreen : public CMeasurementScreen {
public:
    explicit CNerveFibreScreen(CScreenHost* view);

    QString GetTitle() const override;
    void GetCurrentRange(double& minimum, double& maximum) const override;
    // Asks for a current and computes the fibre's response at the electrode distance into the record.
    void OnInjectCurrent() override;
    // The readings go to the nerve fibre's graph.
    ReadingGraph GraphForReadings() const override;
};
