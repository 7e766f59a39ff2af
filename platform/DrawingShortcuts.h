#pragma once
// Shortcuts in the drawing that give the same pixels with less work: a screen's background left out
// under the panes that cover it, text widths remembered between paints. They are on; switched off,
// the drawing does all the work again, so the two can be measured side by side.
namespace DrawingShortcuts {

bool Enabled();
void SetEnabled(bool on);

} // namespace DrawingShortcuts
