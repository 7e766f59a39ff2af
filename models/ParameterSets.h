#pragma once
// The five fixed parameter sets of each preparation and their derived values.
#include "models/Experiments.h"

inline constexpr int kParameterSetCount = 5;

// Index 1..5 for a random value 0..32767: floor(r * 5 / 32768) + 1.
int ParameterIndexFromRandom(int r);

// Fill the parameters of set k (1..5); return false and leave params untouched when k is outside.
bool FillSphereParams(int k, SphereParams& params);
bool FillNerveParams(int k, FibreParams& params);
bool FillMuscleParams(int k, FibreParams& params);
