#pragma once
// The plain reference loops of the cable response, one per instruction set (PlainCableLoop.h).
#include "models/CableTerms.h"

CableTrace PlainCableLoopSse2, PlainCableLoopAvx2, PlainCableLoopAvx512;
