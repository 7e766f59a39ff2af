/*
 * Shows one block of plain text on how the experiments are carried out and in which order the
 * cells are measured. The constructor supplies the fixed page data, and DrawContent fetches the
 * text and draws it. Being a middle page, it offers both Back and Next.
 */
#include "tutorials/IntroPage2.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

const QByteArray& PageText()
{
    // Each \n begins a new paragraph; the adjacent literals are joined by the compiler, so the
    // space between two words must stand inside one of them.
    static const QByteArray text
        = QByteArray("The experimental approach is essentially the same as would be used in a real "
                     "experiment. Movement of the microelectrodes is achieved by means of a microdrive type "
                     "of mechanism. Students control movement as described on the next page.\nStudents "
                     "should note down all the values of their 'experimental results' as they get them, into "
                     "their Student's Notes.\nStudents should start by doing the measurements on the "
                     "spherical neuron, followed by the unmyelinated nerve fibre and then the muscle fibre.");
    return text;
}

} // namespace

CIntroPage2::CIntroPage2()
    : CTutorialPage({ 133, QStringLiteral("Introduction - page 2 of 5"), 332, 215,
        QStringLiteral("Introduction - Page 2 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_NEXT })
{
}

void CIntroPage2::DrawContent(CDC& dc)
{
    DrawText(dc, PageText(), TextRect(1, m_box.top + m_tmHeight / 2), false);
}
