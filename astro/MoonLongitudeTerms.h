#pragma once
// Periodic terms of the Moon's ecliptic longitude in the low-precision
// series, in summation order. Argument = l x lMul + F x fMul + D x dMul +
// g x gMul (l Moon's mean anomaly, F argument of latitude, D mean elongation,
// g Sun's mean anomaly, all radians).

#include <array>

namespace astro {

struct LowPrecisionMoonTerm {
  double arcSeconds;  // amplitude, arc seconds
  double lMul;        // multiple of l
  double fMul;        // multiple of F
  double dMul;        // multiple of D
  double gMul;        // multiple of g
};

inline constexpr std::array<LowPrecisionMoonTerm, 13> kMoonLongitudeTerms{{
    {22640.0, 1, 0, 0, 0},
    {-4586.0, 1, 0, -2, 0},
    {769.0, 2, 0, 0, 0},
    {2370.0, 0, 0, 2, 0},
    {-668.0, 0, 0, 0, 1},
    {-412.0, 0, 2, 0, 0},
    {-212.0, 2, 0, -2, 0},
    {-206.0, 1, 0, -2, 1},
    {165.0, 0, 0, 2, -1},
    {192.0, 1, 0, 2, 0},
    {148.0, 1, 0, 0, -1},
    {-125.0, 0, 0, 1, 0},
    {-110.0, 1, 0, 0, 1},
}};

}  // namespace astro
