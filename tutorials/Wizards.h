#pragma once
// The tutorial wizards and the welcome box, each run modally. The experiment introductions return
// true when they ended with Finish (the experiment screen follows only then).
class QWidget;

bool RunSphericalNeuronIntroduction(QWidget* owner);
bool RunFibreIntroduction(QWidget* owner, bool muscle);
void RunIntroductionWizard(QWidget* owner);
void RunCompletingTheExperiments(QWidget* owner);
void ShowWelcomeBox(QWidget* owner);
