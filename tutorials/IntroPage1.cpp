/*
 * Shows one block of plain text that says what the program teaches and simulates. The constructor
 * passes the page's titles, size and buttons to the base class, and DrawContent draws the text
 * whenever the base class asks for the page's content. As the first page of its sequence it has
 * Next but no Back.
 */
#include "tutorials/IntroPage1.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QByteArray& PageText()
{
    static const QByteArray text = QByteArray(
        "Vellamon is a teaching program for measuring the membrane properties of a simulated neuron, and the "
        "membrane and cable properties of simulated nerve and muscle fibres.\nThe aim of Vellamon is to "
        "simulate an experiment designed to investigate the electrical membrane properties of a simulated "
        "spherical neuron, and the passive cable properties of unmyelinated nerve and muscle fibres. The "
        "exercise simulates virtually every aspect of an actual experiment using microelectrodes to measure "
        "the electrical properties of such cells.\nThe aim of this simulation is to investigate the response "
        "of three types of cells: a spherical neuron, an unmyelinated nerve and a muscle fibre fibre.\n");
    return text;
}

} // namespace

CIntroPage1::CIntroPage1()
    : CTutorialPage({ 132, QStringLiteral("Introduction - page 1 of 5"), 332, 215,
        QStringLiteral("Introduction - Page 1 of 3"), CTutorialSheet::PSWIZB_NEXT })
{
}

void CIntroPage1::DrawContent(CDC& dc)
{
    // The text starts half a line below the top of the box; the division is in integers, so a
    // height of 13 gives 6.
    DrawText(dc, PageText(), TextRect(1, m_box.top + m_tmHeight / 2), false);
}
