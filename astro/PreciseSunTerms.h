#pragma once
// Periodic terms of the Sun's ecliptic longitude. Argument of a row:
// l'.mlp + g2.mg2 + g4.mg4 + g5.mg5 + g6.mg6 (mean anomalies of the Sun,
// Venus, Mars, Jupiter and Saturn, radians); a row adds s x sin(argument) +
// c x cos(argument), where s = s0 + s1 T1900 + s2 T1900^2 with T1900 the
// Julian centuries from J1900.0. Rows in summation order; rows with all
// coefficients zero add nothing and keep their place.

#include <array>

namespace astro {

struct PreciseSunTerm {
  double mlp;  // multiplier of l', the Sun's mean anomaly
  double mg2;  // multiplier of g2, Venus's mean anomaly
  double mg4;  // multiplier of g4, Mars's mean anomaly
  double mg5;  // multiplier of g5, Jupiter's mean anomaly
  double mg6;  // multiplier of g6, Saturn's mean anomaly
  double s0;   // radians, sine coefficient
  double s1;   // radians per century (T1900), sine coefficient
  double s2;   // radians per century^2 (T1900), sine coefficient
  double c;    // radians, cosine coefficient
};

inline constexpr std::array<PreciseSunTerm, 49> kPreciseSunTerms{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0.033502, -8.358e-05, -2.5e-07, 0},
    {2, 0, 0, 0, 0, 0.000351, -1.75e-06, 0, 0},
    {3, 0, 0, 0, 0, 5e-06, 0, 0, 0},
    {0, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, -1, 0, 0, 0, -2e-05, 0, 0, 1.1e-05},
    {1, -2, 0, 0, 0, 0, 0, 0, 0},
    {2, -2, 0, 0, 0, 1.4e-05, 0, 0, 9e-06},
    {3, -2, 0, 0, 0, -8e-06, 0, 0, -3e-06},
    {3, -3, 0, 0, 0, 0, 0, 0, 0},
    {4, -3, 0, 0, 0, -2e-06, 0, 0, 7e-06},
    {5, -3, 0, 0, 0, -3e-06, 0, 0, 4e-06},
    {4, -4, 0, 0, 0, 0, 0, 0, -1e-06},
    {5, -4, 0, 0, 0, 0, 0, 0, 0},
    {6, -4, 0, 0, 0, 0, 0, 0, 1e-06},
    {5, -5, 0, 0, 0, 0, 0, 0, 0},
    {6, -6, 0, 0, 0, 0, 0, 0, 0},
    {7, -5, 0, 0, 0, 0, 0, 0, 0},
    {8, -5, 0, 0, 0, 0, 0, 0, 1e-06},
    {1, 0, -1, 0, 0, 1e-06, 0, 0, -1e-06},
    {2, 0, -2, 0, 0, 3e-06, 0, 0, 1e-05},
    {1, 0, -2, 0, 0, 3e-06, 0, 0, -8e-06},
    {2, 0, -3, 0, 0, 1e-06, 0, 0, 2e-06},
    {2, 0, -4, 0, 0, 1e-06, 0, 0, 3e-06},
    {3, 0, -4, 0, 0, -2e-06, 0, 0, 0},
    {3, 0, -5, 0, 0, -1e-06, 0, 0, 0},
    {3, 0, -3, 0, 0, 0, 0, 0, 0},
    {4, 0, -3, 0, 0, 0, 0, 0, 0},
    {4, 0, -5, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, -1.3e-05, 0, 0, -1e-06},
    {1, 0, 0, -3, 0, -1e-06, 0, 0, 0},
    {1, 0, 0, -2, 0, -7e-06, 0, 0, -3e-06},
    {1, 0, 0, -1, 0, 0, 0, 0, -3.5e-05},
    {1, 0, 0, 1, 0, 0, 0, 0, 0},
    {2, 0, 0, -4, 0, 0, 0, 0, 0},
    {2, 0, 0, -3, 0, -3e-06, 0, 0, 0},
    {2, 0, 0, -2, 0, -1.3e-05, 0, 0, 0},
    {2, 0, 0, -1, 0, 0, 0, 0, -1e-06},
    {3, 0, 0, -4, 0, 0, 0, 0, 0},
    {3, 0, 0, -3, 0, 0, 0, 0, -1e-06},
    {3, 0, 0, -2, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, -2e-06, 0, 0, 0},
    {1, 0, 0, 0, -2, 0, 0, 0, 0},
    {1, 0, 0, 0, -1, -2e-06, 0, 0, 0},
    {2, 0, 0, 0, -2, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {1, 0, 0, 0, -2, 2.5e-05, 0, 0, 1.8e-05},
    {1, 0, 0, 0, -1, 0, 0, 0, 0},
    {2, 0, 0, 0, -2, 0, 0, 0, -1e-06},
}};

}  // namespace astro
