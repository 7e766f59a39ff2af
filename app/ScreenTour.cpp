#include "app/ScreenTour.h"

#include "app/VellamonView.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "preparation/PreparationPane.h"
#include "tutorials/TutorialSheet.h"
#include "tutorials/Wizards.h"

#include "platform/Dialog.h"
#include "platform/ForBenchmarks.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>

namespace {

// The size the tour paints at when the screen is smaller (the offscreen platform's default screen).
constexpr QSize kTourWindowSize(1920, 1080);

// Lets pending events run, then paints the whole window at once.
void PaintNow(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
}

// A wizard page by page to Finish; another dialog with OK, an inject dialog with the smallest
// current allowed.
int AnswerDialog(CDialog& dialog)
{
    dialog.show();
    PaintNow(dialog);
    if (auto* sheet = qobject_cast<CTutorialSheet*>(&dialog)) {
        while (sheet->PressNext())
            PaintNow(*sheet);
        return sheet->PressFinish() ? IDOK : IDCANCEL;
    }
    if (auto* inject = qobject_cast<CInjectCurrentDlg*>(&dialog))
        inject->SetDlgItemText(CInjectCurrentDlg::IDC_CURRENT, FormatDialogNumber(inject->m_minimum));
    if (dialog.PressOK())
        return IDOK;
    dialog.reject();
    return IDCANCEL;
}

// The electrode of the current experiment screen lowered tick by tick until its tip is in contact.
void LowerIntoContact(CVellamonView& view)
{
    auto* screen = dynamic_cast<CMeasurementScreen*>(view.m_current);
    if (!screen || !screen->m_preparationPane)
        return;
    const CPreparationPane& pane = *screen->m_preparationPane;
    view.OnCommand(ID_BUTTON_DOWN);
    for (int tick = 0; tick < 5000 && !pane.m_inContact && !pane.m_broken; ++tick)
        view.m_current->OnTimer(CVellamonView::kTimerId);
    view.OnCommand(ID_BUTTON_STOP);
}

// The commands of the tour in order; 0 stands for lowering the electrode into contact.
constexpr int kLowerElectrode = 0;
constexpr int kTour[] = {
    ID_BUTTON_INTRODUCTION,
    ID_BUTTON_COMPLETING,
    ID_BUTTON_SPHERE,
    kLowerElectrode,
    ID_BUTTON_INJECT,
    ID_BUTTON_EXPAND,
    ID_BUTTON_EXPAND,
    ID_BUTTON_MENU,
    ID_BUTTON_NERVE,
    kLowerElectrode,
    ID_BUTTON_INJECT,
    ID_BUTTON_EXPAND,
    ID_BUTTON_EXPAND,
    ID_BUTTON_MENU,
    ID_BUTTON_MUSCLE,
    kLowerElectrode,
    ID_BUTTON_INJECT,
    ID_BUTTON_EXPAND,
    ID_BUTTON_EXPAND,
    ID_BUTTON_MENU,
    ID_BUTTON_GRAPH_SPHERE,
    ID_BUTTON_MENU,
    ID_BUTTON_GRAPH_NERVE,
    ID_BUTTON_SHOW_REPORT,
    ID_BUTTON_RETURN_FROM_REPORT,
    ID_BUTTON_MENU,
    ID_BUTTON_GRAPH_MUSCLE,
    ID_BUTTON_SHOW_REPORT,
    ID_BUTTON_RETURN_FROM_REPORT,
    ID_BUTTON_MENU,
};

} // namespace

void TourEveryScreen(CVellamonView& view)
{
    CDialog::SetModalHook(AnswerDialog);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return MbResult::Ok; });
    QWidget& window = *view.window();
    ShowWelcomeBox(&window);
    for (const int command : kTour) {
        if (command == kLowerElectrode)
            LowerIntoContact(view);
        else
            view.OnCommand(command);
        PaintNow(window);
    }
    SetMessageBoxHandler(nullptr);
    CDialog::SetModalHook(nullptr);
}

bool StartScreenTourIfAsked(CVellamonView* view)
{
    static bool pending = !ForBenchmarks::ScreenTourReportFile().isEmpty();
    if (!pending)
        return false;
    pending = false;
    QTimer::singleShot(0, view, [view] {
        QWidget* window = view->window();
        if (window->width() < kTourWindowSize.width() || window->height() < kTourWindowSize.height()) {
            window->showNormal();
            window->resize(kTourWindowSize);
        }
        TourEveryScreen(*view);
        ForBenchmarks::WriteResidentReport(ForBenchmarks::ScreenTourReportFile());
        QCoreApplication::exit(0); // without closing the window, which would ask to save the record
    });
    return true;
}
