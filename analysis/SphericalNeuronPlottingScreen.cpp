/*
 * Shows a fixed explanation in the place where the fibre screens have their graph. Explanation()
 * is the one source of the text: DrawPlotArea draws it as formula text inside a white box, and
 * AccessiblePanes turns the same text into readable words, so a change of wording reaches both.
 * Unlike the fibre screens, the constructor makes no SetUpFibre call.
 */
#include "analysis/SphericalNeuronPlottingScreen.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"

CSphericalNeuronPlottingScreen::CSphericalNeuronPlottingScreen(CScreenHost* view)
    : CGraphPlottingScreen(view)
{
}

QString CSphericalNeuronPlottingScreen::GetScreenTitle() const
{
    return QStringLiteral("Spherical Neuron Graph Plotting");
}

QByteArray CSphericalNeuronPlottingScreen::Explanation()
{
    const QByteArray infinity = FormulaSym('\xA5');
    return "There is nothing to plot for the spherical neuron: its results are worked out by hand from "
           "the readings of its experiment screen.\nInput resistance R"
        + FormulaSub('o') + " = V(" + infinity + ") / I, with V(" + infinity
        + ") the steady-state voltage of the results table and I the current injected.\nTime constant "
        + FormulaSym('t') + ": the time at which V(t) has reached 63 % (1 - 1/e) of V(" + infinity
        + "), read with the cross-hair on the oscilloscope.\nFrom these two follow the specific membrane "
          "resistance R"
        + FormulaSub('m') + " and capacitance C" + FormulaSub('m')
        + ", as the Spherical Neuron Introduction shows.\nGraph plotting and curve fitting are for the "
          "nerve and muscle fibres: choose \"Graph Nerve Fibre Results\" or \"Graph Muscle Fibre "
          "Results\" on the main menu.";
}

void CSphericalNeuronPlottingScreen::DrawPlotArea(CDC& dc)
{
    const CRect& box = m_plotRect;
    {
        // The inner block ends the life of the brush and pen objects before any text is measured
        // or drawn.
        const CSelectedObject brush(dc, &brWhite);
        const CSelectedObject pen(dc, &penBlack);
        dc.Rectangle(box.left, box.top, box.right, box.bottom);
    }
    const TextMetrics tm = dc.GetTextMetrics();
    const int margin = 2 * tm.tmAveCharWidth;
    const QColor oldColour = dc.SetTextColor(Qt::black);
    // The text is inset from the box by the font's own size: with an average character width of 8
    // and a height of 16, it keeps 16 free at the left, right and top, and 8 at the bottom.
    DrawFormulaText(dc, Explanation(),
        CRect { box.left + margin, box.top + tm.tmHeight, box.right - margin, box.bottom - tm.tmHeight / 2 },
        0, &m_greekFont);
    // The earlier text colour goes back so that later drawing on the same dc is unaffected.
    dc.SetTextColor(oldColour);
}

std::vector<AccessiblePane> CSphericalNeuronPlottingScreen::AccessiblePanes() const
{
    return { { QStringLiteral("Spherical neuron results"), ReadableFormulaText(Explanation()), m_plotRect,
        {} } };
}
