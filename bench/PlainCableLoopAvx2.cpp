// The plain reference loop (PlainCableLoop.h) for the instruction set of CableTraceAvx2.cpp.
#include "PlainCableLoop.h"
#include "PlainCableLoops.h"

void PlainCableLoopAvx2(const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v)
{
    PlainCableLoop(c, t0, dt, first, count, i, v);
}
