#include "astro/PreciseSunMoon.h"

#include <cmath>

#include "astro/FundamentalArguments.h"
#include "astro/PreciseMoonLatitudeTerms.h"
#include "astro/PreciseMoonLongitudeTerms.h"
#include "astro/PreciseSunMoonPerturbationTerms.h"
#include "astro/PreciseSunTerms.h"

namespace astro {
namespace {

// Long-period solar term 13 l' - 8 g2 + rate (t + 36525) + phase, radians.
inline constexpr double kSunLongPeriodRate = 2.1503025325119783e-06;  // radians per day
inline constexpr double kSunLongPeriodPhase = 3.8990655;              // radians
inline constexpr double kSunLongPeriodSine = 7e-06;                   // radians
inline constexpr double kSunLongPeriodCosine = 6e-06;                 // radians

inline constexpr double kMoonMeanParallax = 3422.451;  // arcseconds
inline constexpr double kArcsecondsPerDegree = 3600.0;

// Sidereal time, IAU 1982: seconds of sidereal time and its rate.
inline constexpr double kSiderealC0 = 24110.54841;     // seconds
inline constexpr double kSiderealC1 = 8640184.812866;  // seconds per century
inline constexpr double kSiderealC2 = 0.093104;        // seconds per century^2
inline constexpr double kSiderealC3 = -6.2e-06;        // seconds per century^3
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kSiderealPerSolar = 1.0027379093;  // sidereal hours per solar hour

struct MoonArguments {
  double l, lp, F, D;  // radians
};

MoonArguments MoonArgumentsAt(double t) {
  return {MoonMeanAnomaly(t) * kRadiansPerDegree, SunMeanAnomaly(t) * kRadiansPerDegree,
          MoonArgumentOfLatitude(t) * kRadiansPerDegree,
          MoonMeanElongation(t) * kRadiansPerDegree};
}

template <typename Term>
double MoonArgument(const Term& row, const MoonArguments& a) {
  return row.ml * a.l + row.mlp * a.lp + row.mF * a.F + row.mD * a.D;
}

}  // namespace

double SunLongitude(double t) {
  const double lp = SunMeanAnomaly(t) * kRadiansPerDegree;
  const double g2 = (VenusMeanLongitude(t) - VenusPerihelionLongitude(t)) * kRadiansPerDegree;
  const double g4 = (MarsMeanLongitude(t) - MarsPerihelionLongitude(t)) * kRadiansPerDegree;
  const double g5 = (JupiterMeanLongitude(t) - JupiterPerihelionLongitude(t)) * kRadiansPerDegree;
  const double g6 = (SaturnMeanLongitude(t) - SaturnPerihelionLongitude(t)) * kRadiansPerDegree;
  const double l = MoonMeanAnomaly(t) * kRadiansPerDegree;
  const double T1900 = CenturiesJ1900(t);

  double S = 0.0;
  for (const PreciseSunTerm& row : kPreciseSunTerms) {
    const double a = row.mlp * lp + row.mg2 * g2 + row.mg4 * g4 + row.mg5 * g5 + row.mg6 * g6;
    const double s = row.s0 + row.s1 * T1900 + row.s2 * T1900 * T1900;
    S += s * std::sin(a) + row.c * std::cos(a);
  }
  const double a = 13.0 * lp - 8.0 * g2 + kSunLongPeriodRate * (t + kDaysJ1900ToJ2000) +
                   kSunLongPeriodPhase;
  S += kSunLongPeriodSine * std::sin(a) + kSunLongPeriodCosine * std::cos(a);

  const MoonArguments m{l, lp, MoonArgumentOfLatitude(t) * kRadiansPerDegree,
                        MoonMeanElongation(t) * kRadiansPerDegree};
  for (const PreciseSunMoonPerturbationTerm& row : kPreciseSunMoonPerturbationTerms)
    S += row.sine * std::sin(MoonArgument(row, m));

  return ReduceDegrees(SunMeanLongitude(t) + S * kDegreesPerRadian);
}

double MoonLongitude(double t) {
  const MoonArguments a = MoonArgumentsAt(t);
  double sum = 0.0;
  for (const PreciseMoonLongitudeTerm& row : kPreciseMoonLongitudeTerms)
    sum += row.longitude * std::sin(MoonArgument(row, a));
  return ReduceDegrees(MoonMeanLongitude(t) + sum / kArcsecondsPerDegree);
}

double MoonLatitude(double t) {
  const MoonArguments a = MoonArgumentsAt(t);
  double sum = 0.0;
  for (const PreciseMoonLatitudeTerm& row : kPreciseMoonLatitudeTerms)
    sum += row.latitude * std::sin(MoonArgument(row, a));
  return ReduceDegrees(sum / kArcsecondsPerDegree);
}

double MoonParallax(double t) {
  const MoonArguments a = MoonArgumentsAt(t);
  double sum = 0.0;
  for (const PreciseMoonLongitudeTerm& row : kPreciseMoonLongitudeTerms)
    sum += row.parallax * std::cos(MoonArgument(row, a));
  return std::fmod((sum + kMoonMeanParallax) / kArcsecondsPerDegree, 360.0);
}

double SiderealTime(double t) {
  // Split t at the preceding 0h UT (days of the J2000 count begin at x.5).
  const double n = std::trunc(t);
  const double f = t - n;
  double t0 = 0.0;
  double u = 0.0;
  if (f >= 0.5) {
    t0 = n + 0.5;
    u = f - 0.5;
  } else {
    t0 = n - 0.5;
    u = f + 0.5;
  }
  const double T0 = t0 * kInvDaysPerJulianCentury;
  const double theta0 =
      (kSiderealC0 + kSiderealC1 * T0 + kSiderealC2 * T0 * T0 + kSiderealC3 * T0 * T0 * T0) /
      kSecondsPerHour;
  double theta = std::fmod(theta0 + u * 24.0 * kSiderealPerSolar, 24.0);
  if (theta < 0.0) theta += 24.0;
  return theta;
}

EquatorialPosition EclipticToEquatorial(double beta, double lambda, double epsilon) {
  const double b = beta * kRadiansPerDegree;
  const double l = lambda * kRadiansPerDegree;
  const double e = epsilon * kRadiansPerDegree;
  const double delta =
      90.0 - std::acos(std::cos(e) * std::sin(b) + std::sin(e) * std::cos(b) * std::sin(l)) *
                 kDegreesPerRadian;
  const double alpha =
      90.0 - std::atan2(std::cos(l) * std::cos(b),
                        std::cos(e) * std::sin(l) * std::cos(b) - std::sin(e) * std::sin(b)) *
                 kDegreesPerRadian;
  return {std::fmod(alpha, 360.0), std::fmod(delta, 360.0)};
}

}  // namespace astro
