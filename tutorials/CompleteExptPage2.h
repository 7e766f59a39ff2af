#pragma once
// Second page of completing the experiments: from a 1 cm length to the specific properties.
#include "tutorials/TutorialPage.h"

class CCompleteExptPage2 : public CTutorialPage {
public:
    CCompleteExptPage2();

protected:
    void DrawContent(CDC& dc) override;
};
