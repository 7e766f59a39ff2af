#pragma once
// The program's values of pi and 2 pi, to nine decimals.

inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185308;
