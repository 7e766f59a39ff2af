// The cable-response sample loop for any x86-64 processor (and any other target).
#include "models/CableKernel.h"

void CableTraceSse2(const CableTerms& terms, double t0, double dt, int first, int count, double* i, double* v)
{
    CableKernel(terms, t0, dt, first, count, i, v);
}
