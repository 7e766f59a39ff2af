#pragma once
// The process-wide palette of brushes and pens that every screen, pane and page selects, the
// rounding helper that turns computed coordinates into pixels, and the program's value of pi.
#include "models/Constants.h"
#include "platform/GdiObjects.h"

// Shared brushes.
extern const CBrush brWhite;
extern const CBrush brBlack;
extern const CBrush brHollow;
extern const CBrush brOlive;
extern const CBrush brPaleCyan;
extern const CBrush brPaleYellow;

// Shared pens.
extern const CPen penBlack;
extern const CPen penWhite;
extern const CPen penGray;
extern const CPen penLightGray;
extern const CPen penGrayDot;
extern const CPen penNull;
extern const CPen penRed;
extern const CPen penRedDot;
extern const CPen penWhiteDot;
extern const CPen penGreen;
extern const CPen penYellow;
extern const CPen penCyan;

// Start-up and exit hooks for the shared objects. They are constant values that live for the whole
// process, so there is nothing to do; the text font is checked once at start-up (StartupChecks.h).
void CreateDrawingResources();
void ReleaseDrawingResources();

// floor(x + 0.5) as a 16-bit value (two's complement wrap-around). A value outside the 32-bit range
// (or not a number) gives 0, as the 32-bit conversion it stands for does.
int RoundHalfUp(double x);
