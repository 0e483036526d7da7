#pragma once
// Nutation, the obliquity of the ecliptic and sidereal time.

namespace ephemeris {

struct Nutation {
  double longitude = 0.0;  // delta psi, degrees
  double obliquity = 0.0;  // delta epsilon, degrees
};

// Nutation in longitude and obliquity at the TT instant jdTT (Julian date):
// the IAU 1980 theory, its 49 largest terms (the rest add under 0.01").
// Valid for some millennia around J2000; finite over the supported range.
Nutation NutationAt(double jdTT);

// Mean obliquity of the ecliptic (Laskar 1986), degrees, at the TT instant
// jdTT: valid within 10000 years of J2000.
double MeanObliquity(double jdTT);

// Greenwich mean sidereal time (IAU 1982) of the UT instant jdUT, degrees in
// [0, 360).
double MeanSiderealTime(double jdUT);

// Greenwich apparent sidereal time, degrees in [0, 360): the mean sidereal
// time plus the equation of the equinoxes, delta psi x cos(epsilon).
double ApparentSiderealTime(double jdUT, const Nutation& nutation, double trueObliquity);

}  // namespace ephemeris
