#pragma once
// A main window whose view shows the screens at 1000 x 600, on a new record; wizards end with
// Finish and dialogs and message boxes are answered without a person.
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "record/VellamonDoc.h"

#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartView(doc, *view, { 1000, 600 }, &frame);
        view->grab();
    }

    // Carries out the command as the menu would and lays out the screen it shows.
    void ShowScreen(int command)
    {
        frame.Command(command);
        view->grab();
        view->RefreshAccessiblePanes();
    }

    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
};
