#pragma once
// The plain reference loops of the cable response, one per instruction set (PlainCableLoop.h);
// the arguments are those of CableTraceSse2 and the others in models/CableTerms.h.
struct CableTerms;

void PlainCableLoopSse2(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v);
void PlainCableLoopAvx2(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v);
void PlainCableLoopAvx512(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v);
