#include "astro/MoonPhase.h"

#include <cmath>

namespace astro {
namespace {

constexpr double kEpoch1980 = 2444238.5;               // JD of 1980 January 0.0
constexpr double kSunMeanMotion = 0.9856473320990837;  // degrees per day (360/365.2422)
constexpr double kSunLongitudeAtEpoch = 278.83354;     // degrees
constexpr double kSunLongitudeOfPerigee = 282.596403;  // degrees
constexpr double kEarthEccentricity = 0.016718;
constexpr double kEccentricityRatio = 1.0340044870138985;  // (1 + e) / (1 - e)
constexpr double kMoonMeanLongitudeAtEpoch = 64.975464;    // degrees
constexpr double kMoonMeanMotion = 13.1763966;             // degrees per day
constexpr double kPerigeeDailyMotion = 0.1114041;          // degrees per day
constexpr double kPerigeeLongitudeAtEpoch = 349.383063;    // degrees
constexpr double kEvection = 1.2739;                       // degrees
constexpr double kAnnualEquation = 0.1858;                 // degrees
constexpr double kThirdCorrection = 0.37;                  // degrees
constexpr double kEquationOfCentre = 6.2886;               // degrees
constexpr double kFourthCorrection = 0.214;                // degrees
constexpr double kVariation = 0.6583;                      // degrees
constexpr double kMoonSemiLatusRectum = 383242.41154199;   // km, 384401 x (1 - 0.0549^2)
constexpr double kMoonEccentricity = 0.0549;
constexpr double kKeplerTolerance = 1e-6;         // radians
constexpr double kInv360 = 0.002777777777777778;  // 1/360

// The angle reduced to [0, 360). A tiny negative angle would round to 360
// exactly; it is 0 instead, so an age never reaches a whole synodic month.
double fix(double x) {
  const double r = x - 360.0 * std::floor(x * kInv360);
  return r >= 360.0 ? 0.0 : r;
}
double sind(double deg) { return std::sin(deg * kDegToRad); }
double cosd(double deg) { return std::cos(deg * kDegToRad); }

}  // namespace

double KEPLER(double meanAnomalyDeg, double eccentricity) {
  const double m = meanAnomalyDeg * kDegToRad;
  double e = m;
  double delta = 0.0;
  do {
    delta = e - eccentricity * std::sin(e) - m;
    e = e - delta / (1.0 - eccentricity * std::cos(e));
  } while (std::fabs(delta) > kKeplerTolerance);
  return e;
}

PhaseReport MOONPHASE(double jd) {
  const double day = jd - kEpoch1980;
  const double N = fix(day * kSunMeanMotion);
  const double M = fix(N + kSunLongitudeAtEpoch - kSunLongitudeOfPerigee);
  const double E = KEPLER(M, kEarthEccentricity);
  const double nu = 2.0 * (std::atan(std::sqrt(kEccentricityRatio) * std::tan(E / 2.0)) * kRadToDeg);
  const double lambdaSun = fix(nu + kSunLongitudeOfPerigee);
  const double ml = fix(kMoonMeanMotion * day + kMoonMeanLongitudeAtEpoch);
  const double MM = fix(ml - kPerigeeDailyMotion * day - kPerigeeLongitudeAtEpoch);
  const double Ev = kEvection * sind(2.0 * (ml - lambdaSun) - MM);
  const double Ae = kAnnualEquation * sind(M);
  const double A3 = kThirdCorrection * sind(M);
  const double MmP = MM + Ev - Ae - A3;
  const double mEc = kEquationOfCentre * sind(MmP);
  const double A4 = kFourthCorrection * sind(2.0 * MmP);
  const double lP = ml + Ev + mEc - Ae + A4;
  const double V = kVariation * sind(2.0 * (lP - lambdaSun));
  const double lPP = lP + V;
  const double a = lPP - lambdaSun;

  PhaseReport r;
  r.illuminatedFraction = (1.0 - cosd(a)) * 0.5;
  r.distance = kMoonSemiLatusRectum / (1.0 + kMoonEccentricity * cosd(MmP + mEc));
  r.phaseFraction = fix(a) * kInv360;
  r.age = r.phaseFraction * kSynodicMonthDays;
  return r;
}

}  // namespace astro
