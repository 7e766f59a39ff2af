// The cable-response sample loop for processors with AVX-512 (F and DQ). This file alone is
// compiled for them; the program calls it only after checking the processor and the system.
#include "models/CableKernel.h"

void CableTraceAvx512(
    const CableTerms& terms, double t0, double dt, int first, int count, double* i, double* v)
{
    CableKernel(terms, t0, dt, first, count, i, v);
}
