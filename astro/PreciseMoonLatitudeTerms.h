#pragma once
// Periodic terms of the Moon's ecliptic latitude. Argument of a row:
// l.ml + l'.mlp + F.mF + D.mD (fundamental arguments in radians); the
// latitude sums coefficient x sin(argument). Rows in summation order.

#include <array>

namespace astro {

struct PreciseMoonLatitudeTerm {
  double ml;        // multiplier of l, the Moon's mean anomaly
  double mlp;       // multiplier of l', the Sun's mean anomaly
  double mF;        // multiplier of F, the Moon's argument of latitude
  double mD;        // multiplier of D, the Moon's mean elongation
  double latitude;  // arcseconds, multiplies the sine
};

inline constexpr std::array<PreciseMoonLatitudeTerm, 45> kPreciseMoonLatitudeTerms{{
    {0, 0, 1, 0, 18461.48},
    {1, 0, 1, 0, 1010.18},
    {-1, 0, 1, 0, -999.6948},
    {0, 0, 1, -2, -623.658},
    {-1, 0, 1, 2, 199.485},
    {1, 0, 1, -2, -166.577},
    {0, 0, 1, 2, 117.262},
    {2, 0, 1, 0, 61.91299},
    {-1, 0, 1, -2, -33.35899},
    {-2, 0, 1, 0, -31.76299},
    {0, 1, 1, -2, -29.689},
    {2, 0, 1, -2, -15.565},
    {1, 0, 1, 2, 15.122},
    {0, -1, 1, -2, 12.14},
    {0, -1, 1, 2, 8.000999},
    {-1, -1, 1, 2, 8.901999},
    {1, 1, 1, -2, -7.462999},
    {1, -1, 1, 0, 6.756},
    {1, 0, 1, -4, -6.58},
    {0, 0, 3, 0, -6.299},
    {0, 1, 1, 0, -6.492},
    {-1, 1, 1, 0, -5.655},
    {0, 0, 1, 1, -5.356999},
    {1, 1, 1, 0, -5.330999},
    {-1, -1, 1, 0, 5.096},
    {0, -1, 1, 0, 4.863},
    {0, 0, 1, -1, 4.794999},
    {3, 0, 1, 0, 3.983999},
    {0, 0, 1, -4, -3.674999},
    {-1, 0, 1, 4, 3},
    {-1, 0, 3, 0, -2.813999},
    {-2, 0, 1, 4, 2.412999},
    {0, 0, 3, -2, -2.184999},
    {-2, 0, 1, -2, -2.146},
    {-1, 1, 1, -2, -1.773},
    {-2, 0, 1, 2, -1.624},
    {-3, 0, 1, 0, -1.584999},
    {2, 0, 1, 2, 1.523},
    {3, 0, 1, -2, -1.516},
    {-1, 1, 1, 2, -1.323},
    {0, 1, 1, 2, -1.268999},
    {0, 0, 1, 4, 1.191999},
    {1, -1, 1, 2, 1.141},
    {0, 2, 1, -2, -1.096},
    {1, 0, 3, 0, -1.021},
}};

}  // namespace astro
