#pragma once
// The preparation pane of a long fibre: a length of fibre across the bath whose ends continue out of
// the picture, a distance scale in mm with x = 0 at the current electrode, and a running label with
// the recording electrode's distance. The nerve and muscle panes differ only in their constants.
#include "preparation/PreparationPane.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// What distinguishes one fibre pane from the other.
struct FibrePaneConstants {
    int spanMm; // millimetres represented by the fibre's drawn length
    std::array<int, 5> ticksMm; // scale ticks, increasing
    QString caption; // the fibre's name
    QByteArray radiusCaption; // formula text of the fibre radius
};

class CFibrePane : public CPreparationPane {
public:
    CFibrePane(CScreenHost* view, CMeasurementScreen* owner, FibrePaneConstants constants);
    ~CFibrePane() override;

    // The fibre with its two end pieces; stores the fibre geometry.
    void DrawPreparation(CDC& dc) override;
    // The distance scale under the fibre.
    void DrawScale(CDC& dc) override;
    // "   x = ... mm   " in yellow on black, straight onto the screen (or the printed page).
    void DrawPositionLabel(CDC& dc) override;
    // 1 when the tip's row lies within the fibre's thickness.
    int IsInContact() override;
    // The fibre's name, "V ( x, t )" and the radius caption.
    void DrawLabels(CDC& dc) override;
    // PixelToMm of the tip column last drawn on the screen.
    double GetElectrodeDistance() override;
    bool MeasuresDistance() const override { return true; }
    // Printer painting; the position label shows the distance of the screen.
    void PaintDirect(CDC& dc, const CRect& rect) override;

    // Column of a distance along the fibre.
    virtual int MmToPixel(double mm);
    // Distance along the fibre of a column (0 before the fibre has been drawn).
    virtual double PixelToMm(int px);

    const FibrePaneConstants& constants() const { return m_constants; }

    int m_fibreThickness = 1;
    int m_fibreLength = 1;
    int m_originX = 1; // column of x = 0
    int m_axisY = 1; // row of the fibre's axis
    CRect m_fibreRect; // the solidly drawn fibre, right and bottom inclusive
    CRect m_leftBreakRect; // the pieces beyond the gaps at either end
    CRect m_rightBreakRect;

private:
    // The two end pieces, each with its inner edge and the dotted membrane across its gap.
    void DrawEndPieces(CDC& dc);

    FibrePaneConstants m_constants;
    // The distance a printed label shows: the screen's, once the pane has been painted there.
    std::optional<double> m_printedDistance;
};
