#pragma once
// A tour of every screen that the program runs by itself for the memory benchmark. With
// VELLAMON_TOUR_EVERY_SCREEN=<file> in the environment, after its first paint the program shows the
// welcome box, the two tutorial wizards page by page and every screen as a student would reach them,
// each painted in full; in each experiment it lowers the electrode into contact and injects a
// current, and it opens the reports from the plotting screens. Back at the main menu it writes its
// resident size into the file (platform/ForBenchmarks.h) and quits. Nothing of it exists unless
// the variable is set.
class CVellamonView;

// Starts the tour after the first paint when it is asked for; true when it was started just now,
// so the view shows no welcome box of its own.
bool StartScreenTourIfAsked(CVellamonView* view);

// The tour itself on a view that has had its initial update; it ends on the main menu. Every dialog
// and message box on the way is answered as a student would (OK, Next, Finish).
void TourEveryScreen(CVellamonView& view);
