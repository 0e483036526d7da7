#include "ephemeris/Nutation.h"

#include <cmath>

#include "ephemeris/Angles.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

// IAU 1980 nutation: multipliers of D, M, M', F, Omega; delta psi
// coefficient and its rate per century; delta epsilon coefficient and its
// rate, all in units of 0.0001".
struct NutationTerm {
  signed char d, m, mp, f, om;
  double psi, psiT, eps, epsT;
};

constexpr NutationTerm kTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
};

}  // namespace

Nutation NutationAt(double jdTT) {
  const double t = JulianCenturies(jdTT);
  const double d = Radians(297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474.0)));
  const double m = Radians(357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000.0)));
  const double mp = Radians(134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250.0)));
  const double f = Radians(93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270.0)));
  const double om = Radians(125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000.0)));
  double psi = 0.0, eps = 0.0;
  for (const NutationTerm& k : kTerms) {
    const double arg = k.d * d + k.m * m + k.mp * mp + k.f * f + k.om * om;
    psi += (k.psi + k.psiT * t) * std::sin(arg);
    eps += (k.eps + k.epsT * t) * std::cos(arg);
  }
  return {psi / 36000000.0, eps / 36000000.0};
}

double MeanObliquity(double jdTT) {
  const double u = JulianCenturies(jdTT) / 100.0;
  const double arcsec =
      u *
      (-4680.93 +
       u * (-1.55 +
            u * (1999.25 +
                 u * (-51.38 + u * (-249.67 +
                                    u * (-39.05 + u * (7.12 + u * (27.87 + u * (5.79 + u * 2.45)))))))));
  return 23.0 + 26.0 / 60.0 + (21.448 + arcsec) / 3600.0;
}

double MeanSiderealTime(double jdUT) {
  const double d = jdUT - constants::kJ2000;
  const double t = d / 36525.0;
  return Normalize360(280.46061837 + 360.98564736629 * d + t * t * (0.000387933 - t / 38710000.0));
}

double ApparentSiderealTime(double jdUT, const Nutation& nutation, double trueObliquity) {
  return Normalize360(MeanSiderealTime(jdUT) + nutation.longitude * std::cos(Radians(trueObliquity)));
}

}  // namespace ephemeris
