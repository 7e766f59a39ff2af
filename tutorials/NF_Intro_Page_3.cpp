/*
 * Paints a text-only page as rows at fixed multiples of the line height below the box's top,
 * alternating blue headings with black instructions. DrawContent passes the next row as the limit
 * of each text that has another row beneath it. While the page is measured, a text that would run
 * into that row marks the page too small, so the sheet enlarges it instead of letting rows
 * overlap.
 */
#include "tutorials/NF_Intro_Page_3.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QColor kBlue(0, 0, 255);

const QString kHeadingInjection
    = QStringLiteral("Measurements at x = 0, the point of injection of the current");

const QString kHeadingGraph = QStringLiteral("Graph and calculate fibre parameters");

const QByteArray& AtInjectionText()
{
    // The factor 0.84 belongs to a long cable: at x = 0 its response to a current step follows
    // erf(sqrt(t / tau)), and erf(1) is about 0.843. The familiar 0.63 holds for a single RC
    // circuit.
    static const QByteArray text = QByteArray("(1)  Measure R") + FormulaSub('o')
        + ", the input resistance of the fibre ( = V(" + FormulaSym('\xA5') + ")/I" + FormulaSub('o')
        + " ).\n(2)  Measure " + FormulaSym('t') + ", the time constant of the fibre ( V(" + FormulaSym('t')
        + ") = 0.84V(" + FormulaSym('\xA5') + ") ).\n";
    return text;
}

const QByteArray& SteadyStateText()
{
    static const QByteArray text
        = QByteArray("Steady-state measurements of V(x) at t = ") + FormulaSym('\xA5');
    return text;
}

const QByteArray& AgainstXText()
{
    static const QByteArray text = QByteArray("(3)  Measure V(x,") + FormulaSym('\xA5')
        + ") against x in mm.  Obtain at least 8 values.";
    return text;
}

const QByteArray& GraphText()
{
    static const QByteArray text
        = QByteArray("(4)  Then leave this measurement section and proceed to the graphing section to plot "
                     "log V(x) against x and thereby determine the space constant of the fibre, ")
        + FormulaSym('l')
        + ". From these three parameters and a knowledge of the fibre radius, all of the passive electrical "
          "properties of the fibre should be determined, using the procedures suggested in the Student's "
          "Notes.";
    return text;
}

} // namespace

// Template id 142 is separate from bitmap id 142, which is the picture on the page before.
CNF_Intro_Page_3::CNF_Intro_Page_3()
    : CTutorialPage({ 142, QStringLiteral("Nerve & Muscle Fibre Introduction - Page 3 of 3"), 452, 241,
        QStringLiteral("Nerve & Muscle Fibre Introduction - Page 3 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_FINISH })
{
}

void CNF_Intro_Page_3::DrawContent(CDC& dc)
{
    const int cx = m_box.left + (m_box.right - m_box.left) / 2;
    // With a line height of 16 the rows lie 88, 112, 144 and 168 pixels below the box's top. They
    // depend on the font alone, so a wider page helps by reducing wrapping, not by moving rows
    // apart.
    const int row3 = m_box.top + RoundHalfUp(5.5 * m_tmHeight);
    const int row4 = m_box.top + 7 * m_tmHeight;
    const int row5 = m_box.top + 9 * m_tmHeight;
    const int row6 = m_box.top + RoundHalfUp(10.5 * m_tmHeight);
    dc.SetTextColor(kBlue);
    DrawCentred(dc, kHeadingInjection, cx, m_box.top + m_tmHeight / 2);
    dc.SetTextColor(Qt::black);
    DrawText(dc, AtInjectionText(), TextRect(1, m_box.top + 2 * m_tmHeight), true, row3);
    // Placed by its estimated width: (bytes - 1) average widths for its 43 bytes.
    dc.SetTextColor(kBlue);
    // With an average width of 6 the text starts 126 pixels left of the centre. The 42 is tied to
    // the wording and has to change with it.
    DrawText(
        dc, SteadyStateText(), CRect { cx - (42 * m_avgW) / 2, row3, m_box.right, m_box.bottom }, true, row4);
    dc.SetTextColor(Qt::black);
    DrawText(dc, AgainstXText(), TextRect(1, row4), true, row5);
    dc.SetTextColor(kBlue);
    DrawCentred(dc, kHeadingGraph, cx, row5);
    dc.SetTextColor(Qt::black);
    DrawText(dc, GraphText(), TextRect(1, row6), true);
}
