#pragma once
// The start that the tests of the view, its screens and the main window share: a new record and
// the view on it as a student first sees it.
#include "app/VellamonView.h"

#include <QSize>

class CMainFrame;

// Finishes every wizard at once, as a student pressing Finish would.
inline bool FinishEveryWizard(int)
{
    return true;
}

// The record emptied, the view put into frame (where there is one), the wizards answered by runner,
// the view laid out at size and given its first initial update, which makes the main menu current.
void StartView(CVellamonDoc& doc, CVellamonView& view, QSize size, CMainFrame* frame = nullptr,
    CVellamonView::WizardRunner runner = FinishEveryWizard);
