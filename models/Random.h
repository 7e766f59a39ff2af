#pragma once
// The program's pseudo-random generator: values 0..32767, seeded once at start-up from the time.
// It is the classic linear congruential generator of the C library, so a seed gives one sequence
// on every machine.

void SeedRandom(unsigned int seed);
int NextRandom();

inline constexpr int kRandomMax = 32767;
