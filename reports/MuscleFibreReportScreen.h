#pragma once
// Screen 8: the muscle fibre's curve-fitting report.
#include "reports/CurveFitReportScreen.h"

class CMuscleFibreReportScreen : public CCurveFitReportScreen {
public:
    explicit CMuscleFibreReportScreen(CScreenHost* view);
    ~CMuscleFibreReportScreen() override;
};
