#include "tutorials/Wizards.h"

#include "tutorials/CompleteExptPage1.h"
#include "tutorials/CompleteExptPage2.h"
#include "tutorials/CompleteExptPage3.h"
#include "tutorials/IntroPage1.h"
#include "tutorials/IntroPage2.h"
#include "tutorials/IntroPage3.h"
#include "tutorials/NF_Intro_Page_1.h"
#include "tutorials/NF_Intro_Page_2.h"
#include "tutorials/NF_Intro_Page_3.h"
#include "tutorials/SN_Intro_Page_1.h"
#include "tutorials/SN_Intro_Page_2.h"
#include "tutorials/TutorialSheet.h"
#include "tutorials/WelcomeDialog.h"

#include "platform/FreedMemory.h"

#include <initializer_list>

namespace {

// Runs a wizard whose pages are created afresh for this run; the sheet and its pages are gone
// when it returns. Two wizards share the caption "General Settings": a screen reader names the
// window by the wizard (name) as well.
int RunWizard(QWidget* owner, const QString& caption, std::initializer_list<CTutorialPage*> pages,
    const QString& name = {})
{
    int result = IDCANCEL;
    {
        CTutorialSheet sheet(owner, caption);
        if (!name.isEmpty())
            sheet.setAccessibleName(QStringLiteral("%1 - %2").arg(name, caption));
        for (CTutorialPage* page : pages)
            sheet.AddPage(page);
        result = sheet.DoWizard();
    }
    ReturnFreedMemoryToSystem(); // the pages' images and the sheet's window
    return result;
}

} // namespace

bool RunSphericalNeuronIntroduction(QWidget* owner)
{
    return RunWizard(owner, QStringLiteral("General Settings"),
               { new CSN_Intro_Page_1, new CSN_Intro_Page_2 },
               QStringLiteral("Spherical Neuron Introduction"))
        == CTutorialSheet::ID_WIZFINISH;
}

bool RunFibreIntroduction(QWidget* owner, bool)
{
    // The same introduction serves both fibres; only the screen that follows differs.
    return RunWizard(owner, QStringLiteral("Nerve Fibre Introduction"),
               { new CNF_Intro_Page_1, new CNF_Intro_Page_2, new CNF_Intro_Page_3 })
        == CTutorialSheet::ID_WIZFINISH;
}

void RunIntroductionWizard(QWidget* owner)
{
    RunWizard(owner, QStringLiteral("General Settings"),
        { new CIntroPage1, new CIntroPage2, new CIntroPage3 }, QStringLiteral("Introduction"));
}

void RunCompletingTheExperiments(QWidget* owner)
{
    RunWizard(owner, QStringLiteral("Completing the Experiments"),
        { new CCompleteExptPage1, new CCompleteExptPage2, new CCompleteExptPage3 });
}

void ShowWelcomeBox(QWidget* owner)
{
    {
        CWelcomeDialog dialog(owner);
        dialog.DoModal();
    }
    ReturnFreedMemoryToSystem();
}
