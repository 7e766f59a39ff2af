#pragma once
// Last page of the fibre introduction: the measurements to make.
#include "tutorials/TutorialPage.h"

class CNF_Intro_Page_3 : public CTutorialPage {
public:
    CNF_Intro_Page_3();

protected:
    void DrawContent(CDC& dc) override;
};
