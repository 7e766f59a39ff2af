#pragma once
// The factors of one cable-response trace that stay the same along it, and the sample loops that
// fill a trace from them, one per instruction set.

// Recording at distance X (space constants) from the current electrode of a fibre with time
// constant tau (ms); voltages in mV.
struct CableTerms {
    double tau;
    double X;
    bool near; // the recording electrode sits at the current electrode
    double expMinusX; // e^-X
    double halfAtInjection; // half the steady state at the current electrode
    double atX; // the steady state at the recording electrode
};

// Fill v[first] .. v[count - 1] with the voltage at the times k dt + t0, all of which must lie
// above 0. The SSE2 loop runs on every x86-64 processor, the AVX2 one needs AVX2 and FMA.
void CableTraceSse2(const CableTerms& terms, double t0, double dt, int first, int count, double* v);
void CableTraceAvx2(const CableTerms& terms, double t0, double dt, int first, int count, double* v);
