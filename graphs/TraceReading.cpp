#include "graphs/TraceReading.h"

#include "drawing/DrawingResources.h"
#include "framework/ClientDC.h"
#include "framework/ScreenHost.h"
#include "platform/SelectedObject.h"

void DrawCrossHair(CScreenHost* view, int x, int y, int size)
{
    CClientDC dc(view);
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penRed);
    // Each pixel becomes ~(pen ^ screen): red on the white plot, undone by drawing it again.
    dc.SetROP2(CDC::R2_NOTXORPEN);
    dc.MoveTo(x - size, y);
    dc.LineTo(x + size, y);
    dc.MoveTo(x, y - size);
    dc.LineTo(x, y + size);
    dc.SetROP2(CDC::R2_COPYPEN);
}
