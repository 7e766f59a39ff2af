#pragma once
// The data point under the mouse on a trace or plot, and the exclusive-or cross-hair that marks it.
#include <QString>

class CScreenHost;

// One reading of a recorded trace: which sample, its time and value, and where it is drawn.
struct TraceReading {
    int index = 0; // sample index
    float time = 0; // ms
    float value = 0; // in the unit below
    QString unit; // "mV" or "nA" (up to 30 characters)
    int x = 0; // pixel position of the sample
    int y = 0;
};

// Draws a red cross-hair of half-size size at view coordinates (x, y) on the view's surface with the
// exclusive-or raster operation; drawing the same cross-hair again removes it exactly.
void DrawCrossHair(CScreenHost* view, int x, int y, int size);
