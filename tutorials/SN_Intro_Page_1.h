#pragma once
// First page of the spherical neuron introduction: the cell's equivalent circuit.
#include "tutorials/TutorialPage.h"

class CSN_Intro_Page_1 : public CTutorialPage {
public:
    CSN_Intro_Page_1();

protected:
    void DrawContent(CDC& dc) override;
};
