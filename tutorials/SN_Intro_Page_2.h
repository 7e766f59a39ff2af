#pragma once
// Second page of the spherical neuron introduction: from R and C of the cell to the specific membrane
// properties.
#include "tutorials/TutorialPage.h"

class CSN_Intro_Page_2 : public CTutorialPage {
public:
    CSN_Intro_Page_2();

protected:
    void DrawContent(CDC& dc) override;
};
