#pragma once
// First page of the general introduction: what the program is for.
#include "tutorials/TutorialPage.h"

class CIntroPage1 : public CTutorialPage {
public:
    CIntroPage1();

protected:
    void DrawContent(CDC& dc) override;
};
