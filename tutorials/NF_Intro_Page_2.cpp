/*
 * Builds a circuit page from two parts: the constructor gives the base class a dialog template and
 * a child picture, and DrawContent paints one formula paragraph beneath that picture. The
 * paragraph joins plain bytes with FormulaSub and FormulaSym pieces, so it is drawn with the
 * Symbol font switched on. kPictureId links the two steps, since DrawContent looks the picture up
 * by it.
 */
#include "tutorials/NF_Intro_Page_2.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

constexpr int kPictureId = 1002;

const QByteArray& PageText()
{
    static const QByteArray text
        = QByteArray("The above diagram displays a section of the equivalent circuit of a myelinated nerve "
                     "or a muscle fibre. The electrical parameters shown represent the values for a 1 cm "
                     "length of fibre. r")
        + FormulaSub('m') + " and c" + FormulaSub('m')
        + " represent the resistance and capacitance across the membrane for such a 1 cm length. r"
        + FormulaSub('i')
        + " represents the resistance along a 1 cm length of the core of the fibre. It can be reasonably "
          "assumed that the resistance in the external solution is negligible. These parameters can be "
          "readily measured by determing the input resistance of the fibre, R"
        + FormulaSub('o') + ", the time constant, " + FormulaSym('t') + ", and the space constant, "
        + FormulaSym('l') + ". These measurements can be made now for this fibre.";
    return text;
}

} // namespace

CNF_Intro_Page_2::CNF_Intro_Page_2()
    : CTutorialPage({ 141, QStringLiteral("Nerve & Muscle Fibre Introduction - Page 2 of 3"), 452, 241,
        QStringLiteral("Nerve & Muscle Fibre Introduction - Page 2 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_NEXT })
{
    AddPicture(kPictureId, 142, 75, 30);
}

void CNF_Intro_Page_2::DrawContent(CDC& dc)
{
    // ControlBottom reads the picture's present position, so SetSheet must have placed the picture
    // before this runs; an id that matches no control would give 0 and put the text at the page's
    // top.
    DrawText(dc, PageText(), TextRect(2, ControlBottom(kPictureId) + m_tmHeight / 2), true);
}
