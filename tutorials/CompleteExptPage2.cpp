/*
 * Explains how the values for a 1 cm length become specific ones, in text and formulas set beneath
 * a picture of the fibre. The constructor registers the picture, and DrawContent asks for its
 * bottom edge and measures each row from there. Black sentences alternate with blue formula lines,
 * so the text colour is switched before each change. Each block but the last is given the top of
 * the next row as its final argument.
 */
#include "tutorials/CompleteExptPage2.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

constexpr int kPictureId = 1004;

const QColor kBlue(0, 0, 255);

const QByteArray& AreasText()
{
    static const QByteArray text = QByteArray("A") + FormulaSub('s')
        + " in the diagram above represents the surface area of a 1 cm length of fibre and A"
        + FormulaSub('c') + " its cross-sectional area. Hence, the specific membrane resistance, R"
        + FormulaSub('m') + " , and capacitance, C" + FormulaSub('m') + " are related to r" + FormulaSub('m')
        + " and c" + FormulaSub('m') + " the values for a 1 cm length of fibre by:";
    return text;
}

// The side of a 1 cm length of cylinder with radius a has the area 2 pi a. Resistance is
// multiplied by it and capacitance divided by it, so the whole product 2 pi a stands under the
// stroke in the second formula.
const QByteArray& MembraneText()
{
    static const QByteArray text = QByteArray("R") + FormulaSub('m') + " = r" + FormulaSub('m') + " 2"
        + FormulaSym('p') + "a          C" + FormulaSub('m') + " = c" + FormulaSub('m') + " / 2"
        + FormulaSym('p') + "a";
    return text;
}

const QByteArray& SimilarlyText()
{
    static const QByteArray text = QByteArray("Similarly, the internal resistivity R") + FormulaSub('i')
        + " is related to r" + FormulaSub('i') + " by:";
    return text;
}

const QByteArray& InternalText()
{
    // The resistance of a 1 cm length times its cross-sectional area A_c = pi a^2.
    static const QByteArray text = QByteArray("R") + FormulaSub('i') + " = r" + FormulaSub('i') + " "
        + FormulaSym('p') + "a" + FormulaSup('2');
    return text;
}

const QByteArray& DetailsText()
{
    static const QByteArray text = QByteArray("For further details, refer to the Student's Notes.");
    return text;
}

} // namespace

CCompleteExptPage2::CCompleteExptPage2()
    : CTutorialPage({ 152, QStringLiteral("Completing the Experiments - Page 2 of 3"), 367, 215,
        QStringLiteral("Completing Nerve & Muscle Experiments - Page 2 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_NEXT, 0.93 })
{
    // Picture 151 is the 1 cm section of fibre; kPictureId is the handle by which DrawContent
    // finds its position again.
    AddPicture(kPictureId, 151, 45, 30);
}

void CCompleteExptPage2::DrawContent(CDC& dc)
{
    // Rows are counted from the picture's bottom, not from the top of the page, so the text
    // follows the picture if that is moved or resized.
    const int p = ControlBottom(kPictureId);
    const int cx = m_box.left + (m_box.right - m_box.left) / 2;
    const int row2 = p + RoundHalfUp(5 * m_tmHeight);
    // Half lines are rounded up: with m_tmHeight 13, 6.5 lines are 84.5 and row3 lies 85 below p.
    const int row3 = p + RoundHalfUp(6.5 * m_tmHeight);
    const int row4 = p + RoundHalfUp(8 * m_tmHeight);
    const int row5 = p + RoundHalfUp(9.5 * m_tmHeight);
    // The formula lines are centred by their estimated widths: (bytes - 2) average widths.
    DrawText(dc, AreasText(),
        CRect { m_box.left + 2 * m_avgW, p + m_tmHeight / 2, m_box.right - 2 * m_avgW, m_box.bottom }, true,
        row2);
    dc.SetTextColor(kBlue);
    // The 40 is the byte count of MembraneText written out by hand, so it must follow a change of
    // that formula; the line starts 19 average widths left of cx.
    DrawText(dc, MembraneText(), CRect { cx - ((40 - 2) * m_avgW) / 2, row2, m_box.right, m_box.bottom },
        true, row3);
    dc.SetTextColor(Qt::black);
    DrawText(
        dc, SimilarlyText(), CRect { m_box.left + 2 * m_avgW, row3, m_box.right, m_box.bottom }, true, row4);
    dc.SetTextColor(kBlue);
    // Here the length is taken from the text itself, so the centring follows a change of the
    // formula.
    const int internalBytes = static_cast<int>(InternalText().size());
    DrawText(dc, InternalText(),
        CRect { cx - ((internalBytes - 2) * m_avgW) / 2, row4, m_box.right, m_box.bottom }, true, row5);
    dc.SetTextColor(Qt::black);
    DrawText(dc, DetailsText(), CRect { m_box.left + 2 * m_avgW, row5, m_box.right, m_box.bottom }, true);
}
