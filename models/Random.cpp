/*
 * Advances one shared state per call, modulo 2^32, returning bits 16 to 30.
 */
#include "models/Random.h"

namespace {
unsigned int g_state = 1;
}

void SeedRandom(unsigned int seed)
{
    g_state = seed;
}

int NextRandom()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7fffu);
}
