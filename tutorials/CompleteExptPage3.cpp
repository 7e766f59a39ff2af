/*
 * Draws the closing page: a blue heading, a black summary of the work done, and a blue end line.
 * The three texts are built on first use and kept for the life of the program. DrawContent fixes
 * the top of the summary and of the end line first, because each serves both as the start of one
 * block and as the final argument of the block above. The page offers Back and Finish, being the
 * last of its sequence.
 */
#include "tutorials/CompleteExptPage3.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QColor kBlue(0, 0, 255);

const QByteArray& EndText()
{
    static const QByteArray text = QByteArray("End of Neuron and Cable Simulation");
    return text;
}

const QByteArray& PageText()
{
    static const QByteArray text = QByteArray(
        "So far you have measured a simulated series of electrical measurements of a spherical neuron, a "
        "nerve fibre and a muscle fibre. You then should have been able to calculate the input resistance "
        "and time constant of each cell and, in the case of the long cylindrical ones, their space "
        "constants.\nYou should now plot the voltage response of the latter cells as a function of distance "
        "on the semi-logarithmic graph paper provided.");
    return text;
}

const QByteArray& TheEndText()
{
    static const QByteArray text = QByteArray("---   The End   ---");
    return text;
}

} // namespace

CCompleteExptPage3::CCompleteExptPage3()
    : CTutorialPage({ 153, QStringLiteral("Completing the Experiments - Page 3 of 3"), 367, 215,
        QStringLiteral("Completing Nerve & Muscle Experiments - Page 3 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_FINISH, 0.93 })
{
}

void CCompleteExptPage3::DrawContent(CDC& dc)
{
    const CRect text = TextRect(1, m_box.top + 2 * m_tmHeight);
    const int cx = m_box.left + (m_box.right - m_box.left) / 2;
    // The end line sits twelve text lines below the top of the box, whatever the length of the
    // summary.
    const int theEnd = m_box.top + RoundHalfUp(12 * m_tmHeight);
    // Both blue lines are centred by their estimated widths (34 and 19 bytes).
    dc.SetTextColor(kBlue);
    // The start is 17 average widths left of the middle of the text rectangle, whereas the end
    // line below is centred on the whole box. The 34 must follow a change of the wording.
    DrawText(dc, EndText(),
        CRect { text.left + (text.right - text.left) / 2 - (34 * m_avgW) / 2, m_box.top + m_tmHeight / 2,
            text.right, text.bottom },
        true, text.top);
    dc.SetTextColor(Qt::black);
    DrawText(dc, PageText(), text, true, theEnd);
    dc.SetTextColor(kBlue);
    DrawText(dc, TheEndText(), CRect { cx - (19 * m_avgW) / 2, theEnd, m_box.right, m_box.bottom }, true);
    dc.SetTextColor(Qt::black);
}
