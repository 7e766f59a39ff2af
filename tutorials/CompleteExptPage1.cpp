/*
 * Draws the first closing page: a centred blue line of three equations above the black
 * instructions for using them. The texts are byte strings with formula markup, each built once in
 * a function-local static and handed out by reference. The constructor gives the base class the
 * page's fixed data, with a Next button but no Back. DrawContent then places both blocks from the
 * box and font measures held by the page.
 */
#include "tutorials/CompleteExptPage1.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QColor kBlue(0, 0, 255);

const QByteArray& EquationsText()
{
    static const QByteArray text = QByteArray("r") + FormulaSub('m') + " = 2 R" + FormulaSub('o') + " "
        + FormulaSym('l') + "          c" + FormulaSub('m') + " = " + FormulaSym('t') + " / r"
        + FormulaSub('m') + "          r" + FormulaSub('i') + " = 2 R" + FormulaSub('o') + " / "
        + FormulaSym('l');
    return text;
}

const QByteArray& PageText()
{
    static const QByteArray text = QByteArray("(1) Use the measured values of R") + FormulaSub('o') + " , "
        + FormulaSym('t') + " and " + FormulaSym('l')
        + " in the above equations to calculate the membrane resistance r" + FormulaSub('m')
        + " , capacitance c" + FormulaSub('m') + " and internal resistance r" + FormulaSub('i')
        + " , for a 1 cm length of fibre.\n(2) Now knowing the value of the fibre radius, calculate the "
          "specific membrane resistance and capacitance and the internal resistivity of the fibre's internal "
          "solution. For further details, see the next screen page, and the Student's Notes.\n(3) Then "
          "consider the magnitude and significance of these values.";
    return text;
}

} // namespace

CCompleteExptPage1::CCompleteExptPage1()
    : CTutorialPage({ 151, QStringLiteral("Completing the Experiments - Page 1 of 3"), 367, 215,
        QStringLiteral("Completing Nerve & Muscle Experiments - Page 1 of 3"), CTutorialSheet::PSWIZB_NEXT,
        0.93 })
{
}

void CCompleteExptPage1::DrawContent(CDC& dc)
{
    // The instructions start three text lines down, and this top also serves as the last argument
    // for the equations drawn above them.
    const CRect text = TextRect(1, m_box.top + 3 * m_tmHeight);
    // Centred by its estimated width: 64 bytes, less 12 for the markup and the wide spacing.
    const int left = text.left + (text.right - text.left) / 2 - ((64 - 12) * m_avgW) / 2;
    dc.SetTextColor(kBlue);
    // The left edge lies 26 average widths left of centre, half of 64 - 12; if the equations
    // change, the 64 and 12 must be changed by hand.
    DrawText(
        dc, EquationsText(), CRect { left, m_box.top + m_tmHeight, text.right, text.bottom }, true, text.top);
    dc.SetTextColor(Qt::black);
    DrawText(dc, PageText(), text, true);
}
