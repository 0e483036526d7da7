#pragma once
<<<<<<< HEAD
// Periodic terms of the Moon's ecliptic longitude and horizontal parallax.
// Argument of a row: l.ml + l'.mlp + F.mF + D.mD (fundamental arguments in
// radians); the longitude sums coefficient x sin(argument), the parallax
// coefficient x cos(argument). Rows in summation order. Rows 20 and 24, 30
// and 33, 27 and 59 share their arguments and are summed separately.
=======
// Periodic terms of the Moon's ecliptic longitude in the low-precision
// series, in summation order. Argument = l x lMul + F x fMul + D x dMul +
// g x gMul (l Moon's mean anomaly, F argument of latitude, D mean elongation,
// g Sun's mean anomaly, all radians).
>>>>>>> main

#include <array>

namespace astro {

<<<<<<< HEAD
struct MoonLongitudeTerm {
  double ml;         // multiplier of l, the Moon's mean anomaly
  double mlp;        // multiplier of l', the Sun's mean anomaly
  double mF;         // multiplier of F, the Moon's argument of latitude
  double mD;         // multiplier of D, the Moon's mean elongation
  double longitude;  // arcseconds, multiplies the sine
  double parallax;   // arcseconds, multiplies the cosine
};

inline constexpr std::array<MoonLongitudeTerm, 60> kMoonLongitudeTerms{{
    {1, 0, 0, 0, 22639.5, 186.5398},
    {1, 0, 0, -2, -4586.426, 34.11169},
    {0, 0, 0, 2, 2369.902, 28.2333},
    {2, 0, 0, 0, 769.016, 10.1657},
    {0, 1, 0, 0, -668.111, -0.3997},
    {0, 0, 2, 0, -441.608, -0.0124},
    {2, 0, 0, -2, -211.656, -0.3039},
    {1, 1, 0, -2, -205.962, 1.4437},
    {1, 0, 0, 2, 191.953, 3.0861},
    {0, 1, 0, -2, -165.145, 1.9178},
    {1, -1, 0, 0, 147.693, 1.1528},
    {0, 0, 0, 1, -125.154, -0.9781},
    {1, 1, 0, 0, -109.667, -0.949},
    {0, 0, 2, -2, -55.173, -0.1052},
    {1, 0, 2, 0, -45.099, -0.001},
    {1, 0, -2, 0, 39.532, -0.7136},
    {1, 0, 0, -4, -38.428, 0.6008},
    {3, 0, 0, 0, 36.124, 0.6215},
    {2, 0, 0, -4, -30.773, 0.3722},
    {1, -1, 0, -2, 28.475, -0.2257},
    {0, 1, 0, 2, -24.42, -0.3},
    {1, 0, 0, -1, 18.609, 0.0118},
    {0, 1, 0, 1, 18.023, 0.1494},
    {1, -1, 0, -2, 14.577, 0.2302},
    {2, 0, 0, 2, 14.387, 0.2833},
    {0, 0, 0, 4, 13.902, 0.2607},
    {3, 0, 0, 2, -13.193, -0.1187},
    {2, -1, 0, 0, 9.703, 0.1268},
    {1, 0, -2, -2, 9.366, 0},
    {2, 1, 0, 0, -8.627, -0.1038},
    {1, 0, 0, 1, -8.466, -0.1093},
    {0, 2, 0, -2, -8.096, 0.0918},
    {2, 1, 0, 0, -7.649, 0},
    {0, 2, 0, 0, -7.486, -0.0086},
    {1, 2, 0, -2, -7.412, 0.0484},
    {1, 0, -2, 2, -6.382, -0.0481},
    {0, 0, 2, 2, -5.741, 0},
    {1, 1, 0, -4, -4.391, 0.0673},
    {2, 0, 2, 0, -3.996, 0},
    {1, 0, 0, -3, 3.125, -0.0386},
    {1, 1, 0, 2, -2.921, -0.0484},
    {2, 1, 0, -4, -2.74, -0.0324},
    {1, -2, 0, 0, 2.58, 0.0196},
    {1, -2, 0, -2, 2.533, -0.0212},
    {2, -1, 0, -2, -2.494, -0.0017},
    {0, 1, 2, -2, -2.152, -0.0066},
    {4, 0, 0, 0, 1.938, 0.0401},
    {1, 0, 0, 4, 1.919, 0.0433},
    {0, 1, 0, -4, -1.877, 0.0339},
    {2, 0, 0, -1, 1.75, 0.0155},
    {0, 1, -2, 2, -1.44, 0.0014},
    {2, 0, -2, 0, 1.298, 0},
    {1, 1, 0, 1, 1.267, 0.0164},
    {2, 0, 0, -3, 1.225, 0.0088},
    {3, 0, 0, -4, 1.187, 0.0074},
    {2, -1, 0, 2, 1.181, 0.0213},
    {1, 2, 0, 0, -1.167, -0.0106},
    {1, -1, 0, -1, -1.089, 0},
    {3, 0, 0, 2, 1.06, 0.0243},
    {1, 0, 2, 2, -0.992, 0},
=======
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
>>>>>>> main
}};

}  // namespace astro
