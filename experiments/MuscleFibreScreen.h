#pragma once
// Screen 3: the simulated experiment on a muscle fibre, with currents of 10 to 100 nA recorded at a
// distance from the current electrode.
#include "experiments/MeasurementScreen.h"

class CMuscleFibreScreen : public CMeasurementScreen {
public:
    explicit CMuscleFibreScreen(CScreenHost* view);

    QString GetTitle() const override;
    void GetCurrentRange(double& minimum, double& maximum) const override;
    // Asks for a current and computes the fibre's response at the electrode distance into the record.
    void OnInjectCurrent() override;
    // The readings go to the muscle fibre's graph.
    ReadingGraph GraphForReadings() const override;
};
