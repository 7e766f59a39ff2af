#pragma once
// First page of completing the experiments: the properties of a 1 cm length of fibre.
#include "tutorials/TutorialPage.h"

class CCompleteExptPage1 : public CTutorialPage {
public:
    CCompleteExptPage1();

protected:
    void DrawContent(CDC& dc) override;
};
