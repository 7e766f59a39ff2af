/*
 * Shows one block of plain text on moving and stopping the electrodes by mouse or keyboard. The
 * constructor supplies the page data, with Finish in place of Next because the sequence ends here,
 * and DrawContent draws the text.
 */
#include "tutorials/IntroPage3.h"

#include "drawing/FormulaText.h"
#include "tutorials/TutorialSheet.h"

namespace {

// The string is built on the first call and lives until the program ends, so the returned
// reference stays valid between repaints.
const QByteArray& PageText()
{
    static const QByteArray text = QByteArray(
        "Movement Control: The direction and initiation of electrode movement is controlled by clicking the "
        "mouse on the Up, Down, Left and Right buttons. Movement is stopped by clicking on the Stop button. "
        "On the Keyboard, you can use the arrow Cursor keys to start movement, and use the 'End' key to "
        "stop.\nN.B. Just briefly click on the Movement Buttons, don't hold them on.\nFor further details, "
        "refer to the Student's Notes.");
    return text;
}

} // namespace

CIntroPage3::CIntroPage3()
    : CTutorialPage({ 134, QStringLiteral("Introduction - page 3 of 5"), 332, 215,
        QStringLiteral("Introduction - Page 3 of 3"),
        CTutorialSheet::PSWIZB_BACK | CTutorialSheet::PSWIZB_FINISH })
{
}

void CIntroPage3::DrawContent(CDC& dc)
{
    DrawText(dc, PageText(), TextRect(1, m_box.top + m_tmHeight / 2), false);
}
