#include "astro/FundamentalArguments.h"

#include <array>
#include <cmath>

#include "astro/Calendar.h"

namespace astro {
namespace {

// c0 + c1 T + c2 T^2 + c3 T^3, arcseconds, T in Julian centuries from J2000.0.
struct ArgumentPolynomial {
  double c0;  // arcseconds
  double c1;  // arcseconds per century
  double c2;  // arcseconds per century^2
  double c3;  // arcseconds per century^3
};

inline constexpr ArgumentPolynomial kMoonMeanAnomaly{485866.733, 1717915922.633, 31.31, 0.064};
inline constexpr ArgumentPolynomial kSunMeanAnomaly{1287099.804, 129596581.224, -0.577, -0.012};
inline constexpr ArgumentPolynomial kMoonArgumentOfLatitude{335778.877, 1739527263.137, -13.257, 0.011};
inline constexpr ArgumentPolynomial kMoonMeanElongation{1072261.307, 1602961601.328, -6.891, 0.019};
inline constexpr ArgumentPolynomial kMoonMeanLongitude{785939.157, 1732564372.598, -5.802, 0.019};
inline constexpr ArgumentPolynomial kSunMeanLongitude{1009667.85, 129602771.27, 1.089, 0.0};
inline constexpr ArgumentPolynomial kVenusMeanLongitude{655127.283, 210669166.909, 1.1182, 0.0001};
inline constexpr ArgumentPolynomial kVenusPerihelionLongitude{473629.346, 5047.994, -3.8618, -0.0189};
inline constexpr ArgumentPolynomial kMarsMeanLongitude{1279559.789, 68910107.309, 1.1195, 0.0001};
inline constexpr ArgumentPolynomial kMarsPerihelionLongitude{1209816.842, 6627.759, 0.4864, 0.001};
inline constexpr ArgumentPolynomial kJupiterMeanLongitude{123665.342, 10930690.04, 0.8055, 0.0001};
inline constexpr ArgumentPolynomial kJupiterPerihelionLongitude{51592.713, 5805.497, 3.7132, -0.0159};
inline constexpr ArgumentPolynomial kSaturnMeanLongitude{180278.897, 4404639.651, 1.8703, 0.0};
inline constexpr ArgumentPolynomial kSaturnPerihelionLongitude{335004.434, 7069.538, 3.015, 0.0181};
inline constexpr ArgumentPolynomial kMeanObliquity{84381.448, -46.815, -0.00059, 0.001813};

double Evaluate(const ArgumentPolynomial& p, double t) {
  const double T = CenturiesJ2000(t);
  const double arcseconds = p.c0 + p.c1 * T + p.c2 * T * T + p.c3 * T * T * T;
  return ReduceDegrees(arcseconds * kDegreesPerArcsecond);
}

}  // namespace

double CenturiesJ2000(double t) { return t * kInvDaysPerJulianCentury; }
double CenturiesJ1900(double t) { return (t + kDaysJ1900ToJ2000) * kInvDaysPerJulianCentury; }

double ReduceDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  return r;
}

double MoonMeanAnomaly(double t) { return Evaluate(kMoonMeanAnomaly, t); }
double SunMeanAnomaly(double t) { return Evaluate(kSunMeanAnomaly, t); }
double MoonArgumentOfLatitude(double t) { return Evaluate(kMoonArgumentOfLatitude, t); }
double MoonMeanElongation(double t) { return Evaluate(kMoonMeanElongation, t); }
double MoonMeanLongitude(double t) { return Evaluate(kMoonMeanLongitude, t); }
double SunMeanLongitude(double t) { return Evaluate(kSunMeanLongitude, t); }
double VenusMeanLongitude(double t) { return Evaluate(kVenusMeanLongitude, t); }
double VenusPerihelionLongitude(double t) { return Evaluate(kVenusPerihelionLongitude, t); }
double MarsMeanLongitude(double t) { return Evaluate(kMarsMeanLongitude, t); }
double MarsPerihelionLongitude(double t) { return Evaluate(kMarsPerihelionLongitude, t); }
double JupiterMeanLongitude(double t) { return Evaluate(kJupiterMeanLongitude, t); }
double JupiterPerihelionLongitude(double t) { return Evaluate(kJupiterPerihelionLongitude, t); }
double SaturnMeanLongitude(double t) { return Evaluate(kSaturnMeanLongitude, t); }
double SaturnPerihelionLongitude(double t) { return Evaluate(kSaturnPerihelionLongitude, t); }
double MeanObliquity(double t) { return Evaluate(kMeanObliquity, t); }

}  // namespace astro
