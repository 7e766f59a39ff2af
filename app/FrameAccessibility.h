#pragma once
// Accessible names and descriptions of the main window's own controls (toolbars, the speed
// control, the status bar), and the accessible view of the screens.
class CMainFrame;

void DescribeFrameControls(CMainFrame* frame);
