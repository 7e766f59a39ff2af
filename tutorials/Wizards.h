#pragma once
// The tutorial wizards and the welcome box. Each experiment's introduction returns true when it
// ended with Finish.
class QWidget;

bool RunSphericalNeuronIntroduction(QWidget* owner);
bool RunFibreIntroduction(QWidget* owner, bool muscle);
void RunIntroductionWizard(QWidget* owner);
void RunCompletingTheExperiments(QWidget* owner);
void ShowWelcomeBox(QWidget* owner);
