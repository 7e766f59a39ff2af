#pragma once
// Last page of the general introduction: moving the electrodes.
#include "tutorials/TutorialPage.h"

class CIntroPage3 : public CTutorialPage {
public:
    CIntroPage3();

protected:
    void DrawContent(CDC& dc) override;
};
