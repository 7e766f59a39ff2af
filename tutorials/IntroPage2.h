#pragma once
// Second page of the general introduction: how the experiments are done.
#include "tutorials/TutorialPage.h"

class CIntroPage2 : public CTutorialPage {
public:
    CIntroPage2();

protected:
    void DrawContent(CDC& dc) override;
};
