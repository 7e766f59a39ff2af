#pragma once
// Last page of completing the experiments: the end of the exercise.
#include "tutorials/TutorialPage.h"

class CCompleteExptPage3 : public CTutorialPage {
public:
    CCompleteExptPage3();

protected:
    void DrawContent(CDC& dc) override;
};
