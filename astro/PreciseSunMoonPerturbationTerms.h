#pragma once
// The Moon's perturbation of the Sun's ecliptic longitude. Argument of a
// row: l.ml + l'.mlp + F.mF + D.mD (fundamental arguments in radians); a row
// adds sine x sin(argument). Rows in summation order.

#include <array>

namespace astro {

struct PreciseSunMoonPerturbationTerm {
  double ml;    // multiplier of l, the Moon's mean anomaly
  double mlp;   // multiplier of l', the Sun's mean anomaly
  double mF;    // multiplier of F, the Moon's argument of latitude
  double mD;    // multiplier of D, the Moon's mean elongation
  double sine;  // radians, multiplies the sine
};

inline constexpr std::array<PreciseSunMoonPerturbationTerm, 4> kPreciseSunMoonPerturbationTerms{{
    {0, 0, 0, 1, 3.1e-05},
    {1, 0, 0, 1, 1e-06},
    {1, 0, 0, -1, 2e-06},
    {0, 1, 0, -1, -1e-06},
}};

}  // namespace astro
