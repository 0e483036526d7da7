#pragma once
// Time scales of the precise ephemeris.
//
// Every instant here is a Julian date. "UT" is universal time (UT1, taken as
// UTC: the difference, under a second, is ignored); "TT" is terrestrial
// (dynamical) time. TT - UT is Delta T.

#include "constants/Constants.h"

namespace ephemeris {

// Delta T = TT - UT, seconds, for the Julian date jd (either scale: Delta T
// changes by far less than a second in the difference). Valid for the whole
// supported range, years -4000 ... 10000; the parts meet to within half a second:
//  - before -500 and after 2200: the long-term parabola of Morrison and
//    Stephenson (2004), -20 + 32 u^2 s with u = (year - 1820) / 100;
//  - -500 ... 2005: the polynomial fits of Espenak and Meeus (Five Millennium
//    Canon of Solar Eclipses, NASA/TP-2006-214141), which follow Morrison and
//    Stephenson's historical values and the observed values from 1620 on;
//  - 2005 ... 2026: the observed yearly values (IERS, Bulletins A and B),
//    interpolated;
//  - 2026 ... 2200: a cubic that leaves the last observed value with its
//    slope and meets the parabola with its own.
double DeltaT(double jd);

// TT of a UT instant, and UT of a TT instant (Julian dates).
double TerrestrialTime(double jdUT);
double UniversalTime(double jdTT);

// Julian centuries of 36525 days from J2000.0 (JD 2451545.0), same scale.
inline double JulianCenturies(double jd) { return (jd - constants::kJ2000) / 36525.0; }

}  // namespace ephemeris
