#pragma once
// The Sun's and the Moon's ecliptic positions from the periodic-term series,
// Greenwich mean sidereal time, and ecliptic-to-equatorial conversion.
//
// t is the J2000 day count (days since JD 2451545.0), the clock instant used
// directly: no universal-to-dynamical time correction, and no nutation or
// aberration is applied. Nothing is cached between calls.

namespace astro {

// The instant's arguments the series share: t and the Moon's and Sun's
// mean anomalies, the Moon's argument of latitude and mean elongation
// (radians), computed once for all the series read at one instant. Each
// series gives the same number from them as from t.
struct PreciseArguments {
  double t = 0.0;
  double l = 0.0, lp = 0.0, F = 0.0, D = 0.0;
};
PreciseArguments PreciseArgumentsAt(double t);

double SunLongitude(const PreciseArguments& a);
double MoonLongitude(const PreciseArguments& a);
double MoonLatitude(const PreciseArguments& a);
double MoonParallax(const PreciseArguments& a);

// The Sun's ecliptic longitude, degrees in [0, 360).
double SunLongitude(double t);

// The Moon's ecliptic longitude, degrees in [0, 360).
double MoonLongitude(double t);

// The Moon's ecliptic latitude, degrees in [0, 360): a southern latitude -x
// comes back as 360 - x, so use it only through its sine and cosine.
double MoonLatitude(double t);

// The Moon's equatorial horizontal parallax, degrees (about 0.9 to 1.0).
double MoonParallax(double t);

// Greenwich mean sidereal time (IAU 1982) of a universal-time instant t,
// hours in [0, 24).
double SiderealTime(double t);

struct EquatorialPosition {
  double rightAscension = 0.0;  // degrees in (-90, 270]
  double declination = 0.0;     // degrees in [-90, 90]
};

// Right ascension and declination of ecliptic latitude beta and longitude
// lambda for the obliquity epsilon (all degrees). The results are floating
// remainders by 360 with their sign kept: a longitude of 300 degrees gives a
// right ascension near -57.8, not 302.2.
EquatorialPosition EclipticToEquatorial(double beta, double lambda, double epsilon);

}  // namespace astro
