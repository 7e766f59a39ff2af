#pragma once
// Accessible names and descriptions of the main window's own controls (toolbars, the speed
// control, the status bar), and the accessible view of the screens.
class CMainFrame;
class QStatusBar;

void DescribeFrameControls(CMainFrame* frame);
// The speed control's description begins with its value ("Speed 5 of 9."), which a screen reader
// reads with its label as the focus reaches it.
void DescribeSpeed(CMainFrame* frame);
// The status bar named and described by the message it shows ("Status bar" while it shows none).
void DescribeStatusMessage(QStatusBar* bar);
