#pragma once
// The factors of one cable-response trace that stay the same along it, and the sample loops that
// fill a trace from them, one per instruction set.

// Recording at distance X (space constants) from the current electrode of a fibre with time
// constant tau (ms); voltages in mV.
struct CableTerms {
    double inverseTau; // 1 / tau
    double halfX; // X / 2
    bool near; // the recording electrode sits at the current electrode
    double expMinusX; // e^-X
    double halfAtInjection; // half the steady state at the current electrode
    double atX; // the steady state at the recording electrode
    double current; // nA
};

// Fills v[first] .. v[count - 1] with the voltage at the times k dt + t0, all of which must lie
// above 0, and i[first] .. i[count - 1] with the current.
using CableTrace
    = void(const CableTerms& terms, double t0, double dt, int first, int count, double* i, double* v);

// The sample loop of each instruction set: the SSE2 one runs on every x86-64 processor, the AVX2
// one needs AVX2 and FMA, the AVX-512 one AVX-512 F and DQ (and a system that keeps the wide
// registers).
CableTrace CableTraceSse2, CableTraceAvx2, CableTraceAvx512;
