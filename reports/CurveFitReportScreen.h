#pragma once
// The curve-fitting report of one fibre: the best-fit slope and its standard error, the entered points
// with the potentials that best-fit slope gives, a note when the measured points mix currents, what
// the two potential columns mean, and how to finish the analysis by hand. It reads the fibre's plot
// data in the record at every draw, and builds its items again when they differ from what the items
// were built from.
#include "reports/ReportScreen.h"

#include <QByteArray>

class CCurveFitTrial;
struct FibrePlotData;
struct PlotPoint;

class CCurveFitReportScreen : public CReportScreen {
public:
    CCurveFitReportScreen(CScreenHost* view, const char* title, const char* heading, FibrePlotData& plot);

    QString GetTitle() const override;
    void BuildItems() override;
    QByteArray ItemSource() const override;

    // The lines of the report's body as they are built (exposed for the formats they use).
    static QByteArray SlopeLine(double slope);
    static QByteArray StandardErrorLine(double standardError);

private:
    // The trial whose slope the report prints: the best one, while the data are fitted; else null.
    const CCurveFitTrial* ReportedTrial() const;
    void AppendBestFit();
    void AppendTable();
    void AppendExplanation();

    const char* m_title;
    const char* m_heading;
    const int* m_fitted;
    CCurveFitTrial* const* m_bestTrial;
    const PlotPoint* m_points;
    const int* m_pointCount;
    const double* m_vAtZero;
    const FibrePlotData* m_plot; // for the note on points measured with different currents
};
