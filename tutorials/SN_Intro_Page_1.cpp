/*
 * Builds an opening wizard page with a circuit picture and a formula text beneath it. The
 * constructor enables Next alone, as no page comes before this one. DrawContent starts the text
 * half a line under the picture's bottom edge, which it finds through the shared kPictureId.
 */
#include "tutorials/SN_Intro_Page_1.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

constexpr int kPictureId = 1000;

const QByteArray& PageText()
{
    // The newline starts a second paragraph, which the base class's measuring counts as an extra
    // half line of space.
    static const QByteArray text
        = QByteArray("The above diagram displays the equivalent circuit of a small spherical neuron. R")
        + FormulaSub('o') + " and C" + FormulaSub('o')
        + " represent the total input resistance and capacitance of the cell.\nThe input resistance can be "
          "measured from the steady-state response to a rectangular current pulse and the capacitance from "
          "it and the time constant, "
        + FormulaSym('t') + ". These measurements can now be made for this small neuron.";
    return text;
}

} // namespace

CSN_Intro_Page_1::CSN_Intro_Page_1()
    : CTutorialPage({ 107, QStringLiteral("Spherical Neuron Introduction - Page 1 of 2"), 452, 241,
        QStringLiteral("Spherical Neuron Introduction - Page 1 of 2"), CTutorialSheet::PSWIZB_NEXT })
{
    AddPicture(kPictureId, 137, 135, 35);
}

void CSN_Intro_Page_1::DrawContent(CDC& dc)
{
    DrawText(dc, PageText(), TextRect(1, ControlBottom(kPictureId) + m_tmHeight / 2), true);
}
