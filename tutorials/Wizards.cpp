// Until the tutorial pages are written, the introductions finish at once and the other
// tutorials say that they are not available; the welcome box greets the student.
#include "tutorials/Wizards.h"

#include "platform/Dialog.h"
#include "platform/MessageBox.h"

bool RunSphericalNeuronIntroduction(QWidget*)
{
    return true;
}

bool RunFibreIntroduction(QWidget*, bool)
{
    return true;
}

void RunIntroductionWizard(QWidget* owner)
{
    ShowMessageBox(owner, QStringLiteral("The introduction is not available in this version."),
        QStringLiteral("Introduction"), MbIcon::Information);
}

void RunCompletingTheExperiments(QWidget* owner)
{
    ShowMessageBox(owner, QStringLiteral("This tutorial is not available in this version."),
        QStringLiteral("Completing Nerve & Muscle Experiments"), MbIcon::Information);
}

void ShowWelcomeBox(QWidget* owner)
{
    CDialog dialog(owner, QStringLiteral("Welcome"), 200, 70,
        {
            { DialogControl::Kind::StaticCentred, -1, QStringLiteral("Welcome to VellamonW"), 10, 10, 180,
                10 },
            { DialogControl::Kind::StaticCentred, -1,
                QStringLiteral(
                    "Simulated measurements on a spherical neuron, a nerve fibre and a muscle fibre."),
                10, 22, 180, 20 },
            { DialogControl::Kind::DefaultButton, IDOK, QStringLiteral("OK"), 75, 48, 50, 14 },
        });
    dialog.DoModal();
}
