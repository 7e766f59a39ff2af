#pragma once
// Second page of the fibre introduction: the cable's equivalent circuit.
#include "tutorials/TutorialPage.h"

class CNF_Intro_Page_2 : public CTutorialPage {
public:
    CNF_Intro_Page_2();

protected:
    void DrawContent(CDC& dc) override;
};
