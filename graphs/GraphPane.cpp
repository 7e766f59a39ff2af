/*
 * Draws a graph of voltage on a logarithmic scale against x, with its frame, grid, title, model
 * line, labels and data. A paint first checks the axis settings, then lays out the plot from the
 * text size and copies the settings into the ranges in use; the pixel conversions and later
 * drawing steps depend on both. Layout and ranges remain after the paint, so a mouse position can
 * be tested against the plot and turned back into x. If an axis marked logarithmic has too small a
 * minimum, the plot is left out and a message is queued.
 */
#include "graphs/GraphPane.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "framework/ScreenHost.h"
#include "graphs/PaneDrawing.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBox.h"
#include "platform/SelectedObject.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

const QColor kCaptionBlue(0, 0, 255);

// Truncates toward zero, kept inside the 16-bit coordinate range (a value far off the plot, or not
// a number, lands on the edge of that range instead of overflowing).
int TruncateToPixel(long double value)
{
    // Every comparison with a value that is not a number is false, so the negated test catches it
    // too; value <= -32768 would let it through to the cast.
    if (!(value > -32768.0L))
        return -32768;
    if (value > 32767.0L)
        return 32767;
    return static_cast<int>(value);
}

QString Label(double value)
{
    return QString::asprintf("%1.1f", value);
}

} // namespace

const QByteArray CGraphPane::kModelLine
    = QByteArray("V ( x ) = V ( 0 ) exp ( -x / ") + FormulaSym('l') + " )";
const QByteArray CGraphPane::kYCaption = QByteArray("V") + FormulaSub('m') + " , mV";
const QByteArray CGraphPane::kXCaption = QByteArrayLiteral("x, mm");

// Each byte counts as one character in the font now selected, so Symbol letters and subscripts are
// measured as plain text and the width is an estimate.
int MeasureFormula(const CDC& dc, const QByteArray& text)
{
    QString plain;
    plain.reserve(text.size());
    for (const char c : text)
        plain += Cp1252ToUnicode(static_cast<unsigned char>(c));
    return dc.GetTextExtent(plain).cx;
}

CGraphPane::CGraphPane(CScreenHost* view, CScreen* owner)
    : CPane(view)
    , m_owner(owner)
{
}

bool CGraphPane::HitTestPlot(int x, int y) const
{
    return m_plot.frame.Contains(x, y);
}

double CGraphPane::PixelToX(int px) const
{
    return m_plot.ValueAtColumn(px, m_xMin, m_xMax);
}

void CGraphPane::SelectBackground(CDC& dc)
{
    dc.SelectObject(&brWhite);
}

// Linear, and needs m_xMax to differ from m_xMin. With the plot from 80 to 480 and a range of 0 to
// 4, x = 1 gives 180.
int CGraphPane::XToPixel(double x) const
{
    return TruncateToPixel(m_plot.left
        + (static_cast<long double>(x) - m_xMin) * (m_plot.right - m_plot.left) / (m_xMax - m_xMin));
}

int CGraphPane::YToPixel(double v) const
{
    // The logarithm needs a positive value, so anything below a hundredth of the minimum is raised
    // to that. For a range of 1 to 100 between bottom 250 and top 50, 10 lands at 150, while 0 is
    // taken as 0.01 and lands at 450, well below the plot.
    const long double floor = 0.01L * m_yMin;
    const long double value = v < floor ? floor : static_cast<long double>(v);
    const long double lo = std::log10(static_cast<long double>(m_yMin));
    const long double hi = std::log10(static_cast<long double>(m_yMax));
    return TruncateToPixel(
        m_plot.bottom - (m_plot.bottom - m_plot.top) * (std::log10(value) - lo) / (hi - lo));
}

void CGraphPane::DrawIn(CDC& dc, const CRect& rect)
{
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penBlack);
    CreateFonts(dc);
    const int oldBkMode = dc.SetBkMode(CDC::TRANSPARENT);
    const QColor oldText = dc.SetTextColor(Qt::black);
    const unsigned oldAlign = dc.GetTextAlign();
    SetRect(rect);
    // One less than m_width and m_height from SetRect, which count both edges.
    m_paneWidth = rect.right - rect.left;
    m_paneHeight = rect.bottom - rect.top;
    // Printing leaves m_hitRect as the last window paint set it, so HitTest goes on matching the
    // window.
    if (!dc.IsPrinting())
        m_hitRect = rect;
    {
        // The inner block ends this object's life before the text settings are restored and before
        // DeleteFonts deletes the font it was given.
        CPaneDrawing frame(dc, m_textFont, rect, m_paneWidth, m_paneHeight);
        if (!AxisSettingsInvalid()) {
            // The order matters: the frame needs the plot area, and the decade grid and DrawData
            // need the ranges in use.
            LayoutPlotArea(dc);
            SetAxisRanges();
            ApplyAxisSettings();
            DrawFrameAndGrid(dc);
            DrawHeadingAndYLabels(dc);
            DrawData(dc);
            DrawXLabels(dc);
        }
    }
    dc.SetTextAlign(oldAlign);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldBkMode);
    DeleteFonts();
}

CRect CGraphPane::CoveredArea(const CDC&, const CRect& rect) const
{
    // Uses the same width and height that DrawIn passes to CPaneDrawing, so the two describe the
    // same area.
    return CPaneDrawing::Face(rect, rect.right - rect.left, rect.bottom - rect.top);
}

bool CGraphPane::AxisSettingsInvalid()
{
    const bool invalid = (m_xLog && m_xMinSetting < 0.0001f) || (m_yLog && m_yMinSetting < 0.0001f);
    if (!invalid) {
        // Valid settings arm the message again, so the next invalid ones are reported once more.
        m_guardReported = false;
        return false;
    }
    if (!m_guardReported) {
        // Told once, after the paint: a modal box inside a paint would paint again behind it.
        m_guardReported = true;
        // The box opens from the event loop, when the view may already be gone; the guarded
        // pointer then reads as null.
        QPointer<QWidget> view = m_view->Widget();
        QTimer::singleShot(0, m_view->Widget(), [view] {
            if (view)
                ShowMessageBox(view,
                    QStringLiteral("Can't draw graph -\nLogarithmic Axis with zero or negative limit!"),
                    QStringLiteral("Graph Axis Scaling Error"));
        });
    }
    return true;
}

void CGraphPane::LayoutPlotArea(CDC& dc)
{
    const TextMetrics tm = dc.GetTextMetrics();
    m_charHeight = tm.tmHeight;
    const double h = tm.tmHeight;
    const double w = tm.tmAveCharWidth;
    // Margins follow the font. With characters 16 high and 7 wide on average, a pane of 500 x 300
    // gets a plot from 70 to 465 across and from 48 to 268 down.
    m_plot.left = RoundHalfUp(10 * w);
    m_plot.right = RoundHalfUp(m_paneWidth - 5 * w);
    m_plot.top = RoundHalfUp(3 * h);
    m_plot.bottom = RoundHalfUp(m_paneHeight - 2 * h);
}

void CGraphPane::SetAxisRanges()
{
    // Runs before ApplyAxisSettings, when m_xMax still holds the limit of the previous drawing, so
    // the setting is read instead.
    m_xLabelMax = m_xMaxSetting;
}

void CGraphPane::ApplyAxisSettings()
{
    m_xMin = m_xMinSetting;
    m_xMax = m_xMaxSetting;
    m_yMin = m_yMinSetting;
    m_yMax = m_yMaxSetting;
}

void CGraphPane::DrawFrameAndGrid(CDC& dc)
{
    const int h = m_charHeight;
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    m_plot.frame = m_plot.Edges();
    dc.SelectObject(&penLightGray);
    {
        const CSelectedObject hollow(dc, &brHollow);
        dc.Rectangle(m_plot.left, m_plot.top, m_plot.right + 1, m_plot.bottom + 1);
    }

    const float step = static_cast<float>(m_plot.right - m_plot.left) * 0.25f;
    int k = 1;
    // Draws the three inner quarter lines. For a plot from 70 to 465 they fall at 168.75, 267.5
    // and 366.25; the next, at 465, fails the test. The 5 pixels absorb rounding in the repeated
    // sum, and DrawXLabels labels both ends.
    for (float x = m_plot.left + step; x < m_plot.right - 5; x += step, ++k) {
        const int px = RoundHalfUp(x);
        dc.MoveTo(px, m_plot.top + 1);
        dc.LineTo(px, m_plot.bottom);
        const double label = m_xMinSetting + k * (m_xMaxSetting - m_xMinSetting) / 4;
        dc.TextOut(px, m_plot.bottom + h / 2, Label(static_cast<float>(label)));
    }
    if (m_yLog)
        DrawDecadeGrid(dc);
    // DrawData starts with the black pen, not the grid's grey one.
    dc.SelectObject(&penBlack);
}

void CGraphPane::DrawDecadeGrid(CDC& dc)
{
    const int h = m_charHeight;
    const long double lo = std::log10(static_cast<long double>(m_yMin));
    const long double hi = std::log10(static_cast<long double>(m_yMax));
    const float span = static_cast<float>(m_plot.bottom - m_plot.top);
    // The 0.001 keeps a minimum such as 1.0 in its own decade when its logarithm comes out low.
    float d = static_cast<float>(std::pow(10.0L, std::floor(lo + 0.001L)));
    // A few hundred decades at most fit in a float; the bound only stops a runaway loop.
    for (int decade = 0; decade < 100; ++decade) {
        // Lines stand at 2 to 10 times the decade's start: a range of 1 to 100 gives 2, 3 .. 10,
        // then 20, 30 .. 90. The line for 100 would fall on the frame and is left out.
        for (int k = 2; k <= 10; ++k) {
            const float v = k * d;
            const float pos = static_cast<float>(
                m_plot.bottom - span * (std::log10(static_cast<long double>(v)) - lo) / (hi - lo));
            if (m_plot.top < pos && pos < m_plot.bottom) {
                const int py = static_cast<int>(pos);
                dc.MoveTo(m_plot.left + 1, py);
                dc.LineTo(m_plot.right, py);
            }
            // Only full decades get a label, and the 0.99 leaves out one at the maximum, which
            // DrawHeadingAndYLabels writes. In a range of 1 to 100, only 10 is labelled here.
            if (k == 10 && v < 0.99f * m_yMax)
                dc.TextOut(RoundHalfUp(0.5 * m_plot.left), RoundHalfUp(pos - h / 2), Label(v));
        }
        d = 10 * d;
        if (!(0.99f * m_yMax > d))
            break;
    }
}

void CGraphPane::DrawFormula(
    CDC& dc, const QByteArray& text, int left, int top, int bottom, const CFont* symbolFont)
{
    DrawFormulaText(dc, text, CRect { left, top, m_plot.right, bottom }, 0, symbolFont);
}

void CGraphPane::DrawHeadingAndYLabels(CDC& dc)
{
    const int h = m_charHeight;
    const double centre = 0.5 * (m_plot.left + m_plot.right);
    const QByteArray title = GetPlotTitle();
    // Starts slightly right of exact centring: a title measured as 200 around 267.5 begins at 174,
    // where half its width would give 168.
    DrawFormula(dc, title, RoundHalfUp(centre - 0.47 * MeasureFormula(dc, title)), h / 2, m_plot.bottom,
        &m_greekFont);
    DrawFormula(dc, kModelLine, RoundHalfUp(centre - 0.47 * MeasureFormula(dc, kModelLine)), 3 * h / 2,
        m_plot.bottom, &m_greekFont);

    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int labelX = RoundHalfUp(0.5 * m_plot.left);
    // Text hangs from its top, so half a character height up centres the label on the edge.
    dc.TextOut(labelX, m_plot.top - h / 2, Label(m_yMax));
    dc.TextOut(labelX, m_plot.bottom - h / 2, Label(m_yMin));

    dc.SetTextColor(kCaptionBlue);
    DrawFormula(dc, kYCaption, RoundHalfUp(0.5 * m_plot.left - 0.4 * MeasureFormula(dc, kYCaption)), h / 2,
        m_plot.bottom, nullptr);
    dc.SetTextColor(Qt::black);
}

void CGraphPane::DrawXLabels(CDC& dc)
{
    const int h = m_charHeight;
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(m_plot.right, m_plot.bottom + h / 2, Label(m_xLabelMax));
    dc.TextOut(m_plot.left, m_plot.bottom + h / 2, Label(m_xMinSetting));
    dc.SetTextColor(kCaptionBlue);
    // Five eighths of the way across lies midway between the labels at one half and three
    // quarters, so the caption fits between them. For a plot from 70 to 465 that is 316.875,
    // before the shift for the caption's width.
    const int left
        = RoundHalfUp(0.625 * m_plot.right + 0.375 * m_plot.left - 0.4 * MeasureFormula(dc, kXCaption));
    DrawFormula(dc, kXCaption, left, m_plot.bottom + h / 2, m_paneHeight, nullptr);
    dc.SetTextColor(Qt::black);
}
