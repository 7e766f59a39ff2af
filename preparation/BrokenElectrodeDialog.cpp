/*
 * Lays out a fixed message of three texts and an OK button from a table of controls, and moves
 * itself into place when it is initialised.
 */
#include "preparation/BrokenElectrodeDialog.h"

using Kind = DialogControl::Kind;

CBrokenElectrodeDialog::CBrokenElectrodeDialog(QWidget* parent)
    : CDialog(parent, QStringLiteral("Oops..."), kWidthDu, kHeightDu,
        {
            { Kind::DefaultButton, IDOK, QStringLiteral("OK"), 95, 50, 50, 14 },
            { Kind::Static, -1, QStringLiteral("Oops... the Electrode has broken!"), 15, 5, 165, 10 },
            { Kind::Static, -1, QStringLiteral("The Solutions have become contaminated!"), 15, 15, 170, 10 },
            { Kind::Static, -1,
                QStringLiteral(
                    "Click OK to select a new Electrode and Solution, then start a new Experimental "
                    "cycle by clicking the 'Select a New Solution' button."),
                15, 25, 210, 20 },
        })
{
    SetCloseBox(false);
}

void CBrokenElectrodeDialog::OnInitDialog()
{
    // The position is read only now, so the opener can set both fields after construction; left
    // alone, they give row 0 and column 100.
    PlaceBelow(m_top, m_centreX);
}
