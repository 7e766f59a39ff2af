#pragma once
// Screen 7: the nerve fibre's curve-fitting report.
#include "reports/CurveFitReportScreen.h"

class CNerveFibreReportScreen : public CCurveFitReportScreen {
public:
    explicit CNerveFibreReportScreen(CScreenHost* view);
    ~CNerveFibreReportScreen() override;
};
