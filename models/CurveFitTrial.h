#pragma once
// One curve-fit trial of a fibre: the slope the student tried and how well it fits.
#include "platform/core/Object.h"

class CCurveFitTrial : public CObject {
public:
    double slope = 0; // log units per mm, as entered
    double lambda = 0; // space constant that follows from the slope, mm
    double meanSquare = 0; // average sum of squares, mV^2
    double standardError = 0; // standard error of the estimate, mV

    static const CRuntimeClass classCCurveFitTrial;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCCurveFitTrial; }
    void Serialize(CArchive& ar) override;
};
