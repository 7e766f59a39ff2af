/*
 * Brings a test's record and view to a known start, with the initial update last, once runner and
 * size are set.
 */
#include "ViewTestSupport.h"

#include "app/MainFrame.h"
#include "record/VellamonDoc.h"

void StartView(
    CVellamonDoc& doc, CVellamonView& view, QSize size, CMainFrame* frame, CVellamonView::WizardRunner runner)
{
    doc.OnNewDocument();
    if (frame)
        frame->SetView(&view);
    view.SetWizardRunner(std::move(runner));
    view.resize(size);
    view.OnInitialUpdate();
}
