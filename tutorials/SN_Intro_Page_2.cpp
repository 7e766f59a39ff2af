/*
 * Paints a closing wizard page made of one long formula text, starting half a line below the top
 * of the white box because there is no picture to clear. Indents and the equation columns are runs
 * of spaces inside the text, so their alignment depends on the font's space width.
 */
#include "tutorials/SN_Intro_Page_2.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QByteArray& PageText()
{
    // A worked case of the equations: a time constant of 10 ms and Ro = 100 megohm give Co = 100
    // pF, or 0.0001 uF. With Cm = 1.0 the area A is 0.0001 square cm, Rm is 10000 ohm square cm,
    // and a is about 28 um. Each formula helper takes one character, so the exponent -2 needs two
    // FormulaSup calls.
    static const QByteArray text = QByteArray("Having measured ") + FormulaSym('t') + " and R"
        + FormulaSub('o') + ", one of two approaches can be used to determine R" + FormulaSub('m') + " and C"
        + FormulaSub('m') + ", the specific membrane resistance and capacitance, for a 1 cm" + FormulaSup('2')
        + " area of the cell's membrane surface:\n(1) If the radius of the neuron is known, the area of the "
          "cell can be calculated, so that R"
        + FormulaSub('m') + " and C" + FormulaSub('m')
        + " can be determined.\n                                              or\n(2) If the neuron membrane "
          "is considered to have a typical specific capacitance value of 1.0 "
        + FormulaSym('m') + "F.cm" + FormulaSup('-') + FormulaSup('2') + ", the input capacitance C"
        + FormulaSub('o')
        + " can be calculated and hence the area (A) and radius (a) of the cell can be determined.\nYou "
          "should use the second option - assuming that C"
        + FormulaSub('m') + " = 1.0 " + FormulaSym('m') + "F.cm" + FormulaSup('-') + FormulaSup('2')
        + ".\nSome useful equations are as follows:\n         C" + FormulaSub('m') + " = C" + FormulaSub('o')
        + " / A        R" + FormulaSub('m') + " = R" + FormulaSub('o') + " x A        A = 4 "
        + FormulaSym('p') + " a" + FormulaSup('2') + "\nNote that C" + FormulaSub('m') + " is in "
        + FormulaSym('m') + "F.cm" + FormulaSup('-') + FormulaSup('2') + " and that R" + FormulaSub('m')
        + " is in " + FormulaSym('W') + ".cm" + FormulaSup('2') + ".";
    return text;
}

} // namespace

CSN_Intro_Page_2::CSN_Intro_Page_2()
    : CTutorialPage({ 137, QStringLiteral("Spherical Neuron Introduction - Page 2 of 2"), 452, 241,
        QStringLiteral("Spherical Neuron Introduction - Page 2 of 2"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_FINISH })
{
}

void CSN_Intro_Page_2::DrawContent(CDC& dc)
{
    DrawText(dc, PageText(), TextRect(1, m_box.top + m_tmHeight / 2), true);
}
