// The plain reference loop (PlainCableLoop.h) for the instruction set of CableTraceAvx512.cpp.
#include "PlainCableLoop.h"
#include "PlainCableLoops.h"

void PlainCableLoopAvx512(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v)
{
    PlainCableLoop(c, t0, dt, first, count, i, v);
}
