#pragma once
// Fundamental arguments of the precise Sun and Moon series and the mean
// obliquity of the ecliptic.
//
// Every function takes t, the J2000 day count (days since JD 2451545.0, the
// clock instant used directly: no universal-to-dynamical time correction) and
// returns degrees in [0, 360). The polynomials are in Julian centuries from
// J2000.0 and evaluated in arcseconds.

#include "constants/Constants.h"

namespace astro {

inline constexpr double kDaysJ1900ToJ2000 = 36525.0;                   // days
inline constexpr double kDegreesPerArcsecond = 0.0002777777777777778;  // 1/3600
using constants::kDegToRad;                                            // radians per degree
using constants::kRadToDeg;                                            // degrees per radian

// Julian centuries from J2000.0 of a J2000 day count.
double CenturiesJ2000(double t);
// Julian centuries from J1900.0 of a J2000 day count.
double CenturiesJ1900(double t);

// Degrees reduced to [0, 360): floating remainder by 360, plus 360 if negative.
double ReduceDegrees(double degrees);

double MoonMeanAnomaly(double t);         // l
double SunMeanAnomaly(double t);          // l'
double MoonArgumentOfLatitude(double t);  // F
double MoonMeanElongation(double t);      // D
double MoonMeanLongitude(double t);       // the Moon's mean longitude (F + node)
double SunMeanLongitude(double t);        // the Sun's mean longitude
double VenusMeanLongitude(double t);
double VenusPerihelionLongitude(double t);
double MarsMeanLongitude(double t);
double MarsPerihelionLongitude(double t);
double JupiterMeanLongitude(double t);
double JupiterPerihelionLongitude(double t);
double SaturnMeanLongitude(double t);
double SaturnPerihelionLongitude(double t);

// Mean obliquity of the ecliptic (IAU 1980), degrees in [0, 360).
double MeanObliquity(double t);

}  // namespace astro
