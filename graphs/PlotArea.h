#pragma once
// The plot area of a graph, in the pixels of its pane: the edges laid out for the drawing under way
// and the frame of the last drawing, which the mouse is tested against.
#include "platform/Geometry.h"

struct PlotArea {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    CRect frame; // left, top, right, bottom of the last frame drawn

    // The edges as the frame to draw.
    CRect Edges() const { return { left, top, right, bottom }; }
    // The value at pixel column px where minimum is at the left edge and maximum at the right;
    // minimum when the area has no width.
    double ValueAtColumn(int px, float minimum, float maximum) const
    {
        if (right == left)
            return minimum;
        return minimum + static_cast<double>(px - left) * (maximum - minimum) / (right - left);
    }
};
