#pragma once
// Short analytic Sun and Moon series for the rise/transit/set search, the
// Greenwich sidereal time, ecliptic -> equatorial -> horizontal coordinates,
// the Moon's topocentric ecliptic place and illuminated fraction,
// refraction, parallax in altitude and the horizon dip.
//
// Time argument of the position routines: jd0 is the Julian date of a 0h UT
// (ending in .5) and hours the universal time after it, any real value.

#include <cmath>

#include "astro/BodyEvents.h"

namespace astro {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kArcSecondToRad = 4.84813681109536e-06;     // radians per arc second
inline constexpr double kRadToHours = 3.819718634205488;            // 12 / pi
inline constexpr double kHoursToRad = 0.2617993877991494;           // pi / 12
inline constexpr double kSiderealRate = 1.0027379093800388;         // sidereal hours per UT hour
inline constexpr double kInvEarthRadiusKm = 0.0001567855942887398;  // 1 / 6378.137 km
inline constexpr double kDegPerHour = 15.0;                         // degrees of hour angle per hour
inline constexpr double kDipDegPerSqrtFoot = 0.01951;  // horizon dip, degrees per sqrt(feet)

// x modulo m in [0, m): the floating remainder, plus m when it is negative.
double Mod(double x, double m);

// Mod(x, m), the same to the last bit, without the library's remainder when
// x lies within two turns of 0 (m > 0): the remainder is then x, x - m
// (exact: the two are within a factor of 2) or x + m as Mod adds it.
inline double ModNearZero(double x, double m) {
  if (x >= 0.0) {
    if (x < m) return x;
    if (x < 2.0 * m) return x - m;
  } else if (x > -m) {
    return x + m;
  }
  return Mod(x, m);
}

// Mod(x, m), the same to the last bit, for m a whole number (1, 24, 360):
// the whole quotient times m is exact and so is x less it; a quotient off
// by one (x times 1/m rounded across a whole number) leaves one m too many
// or too few, given back exactly (the remainder it gives is representable).
inline double ModWholeDivisor(double x, double m) {
  if (!(std::fabs(x) < 4503599627370496.0)) return Mod(x, m);                   // 2^52
  const double q = static_cast<double>(static_cast<long long>(x * (1.0 / m)));  // toward zero
  double r = x - q * m;
  if (x >= 0.0) {
    if (r < 0.0) r += m;
    else if (r >= m) r -= m;
  } else {
    if (r > 0.0) r -= m;
    else if (r <= -m) r += m;
  }
  if (r == 0.0) r = std::copysign(0.0, x);  // the remainder's zero has x's sign
  return r < 0.0 ? r + m : r;
}

// What the day search reads of a position, computed as SunPosition and
// MoonPosition compute them (the same to the last bit), and nothing else.
struct SearchPosition {
  double declination = 0.0;         // radians
  double greenwichHourAngle = 0.0;  // degrees, [0, 360)
  double sinParallax = 0.0;         // the Moon's; the Sun's 0
  double semiDiameter = 0.0;        // degrees, the Moon's geocentric
  double rightAscension = 0.0;      // radians, [0, 2 pi)
};
SearchPosition SunSearchPosition(double jd0, double hours);
SearchPosition MoonSearchPosition(double jd0, double hours, double radiusKm);

// The geocentric altitude (degrees) of the same series' Moon by a cheaper
// road: the periodic terms from sums of angles (the sines and
// cosines of the fundamental arguments taken once), the ecliptic direction
// turned into the observer's frame instead of through right ascension and
// declination. The same quantity as GeocentricAltitude of
// MoonSearchPosition, differing from it by rounding alone, which stays
// far inside kCheapAltitudeErrorDeg: good for proving a stretch of time free
// of crossings, never for placing one. sinPhi, cosPhi of the latitude;
// longitude west positive, degrees.
inline constexpr double kCheapAltitudeErrorDeg = 1e-4;
struct CheapAltitude {
  double altitude = 0.0;            // degrees
  double greenwichHourAngle = 0.0;  // degrees, [0, 360), within the same error
  double sinParallax = 0.0;         // the Moon's, as MoonSearchPosition's within rounding
  double semiDiameter = 0.0;        // degrees, likewise
};
CheapAltitude MoonCheapAltitude(double jd0, double hours, double radiusKm, double sinPhi, double cosPhi,
                                double longitude);

// The Sun over a span of some 26 hours or less, for the same purpose: its
// right ascension and declination drawn straight between those of
// SunSearchPosition at the span's ends. Their second derivatives stay under
// 0.005 and 0.009 degrees per day squared (the equation of centre's
// curvature and that of the ecliptic's projection, at any obliquity of the
// years the series serve), so the line strays less than 0.002 degrees from
// them and the altitude and hour angle from the exact ones by as little:
// far inside kSunPathErrorDeg.
inline constexpr double kSunPathErrorDeg = 0.02;
class SunPath {
 public:
  SunPath(double jd0, double fromHours, double toHours);
  CheapAltitude At(double hours, double sinPhi, double cosPhi, double longitude) const;

 private:
  double jd0_, fromHours_, spanHours_;
  double ra0_ = 0.0, raGain_ = 0.0, dec0_ = 0.0, decGain_ = 0.0;  // radians
};

// Greenwich mean sidereal time, hours in [0, 24), at `hours` UT after jd0.
double GreenwichSiderealTime(double jd0, double hours);

// The Sun: eclLongitude, eclLatitude (0), obliquity, rightAscension,
// declination (radians) and greenwichHourAngle (degrees).
void SunPosition(double jd0, double hours, BodyEvents& rec);

// The Moon: sinParallax, parallaxDeg, semiDiameter, sunLongitude,
// eclLongitude, eclLatitude, obliquity, rightAscension, declination,
// siderealTime and greenwichHourAngle.
void MoonPosition(double jd0, double hours, BodyEvents& rec);

// rightAscension and declination (radians) from eclLongitude and eclLatitude
// for the obliquity (radians).
void BodyEclipticToEquatorial(double obliquity, BodyEvents& rec);

// Moon, after MoonPosition: topoLongitude and topoLatitude for the observer.
void TopocentricEcliptic(BodyEvents& rec, const ObserverTerms& obs);

// Moon, after MoonPosition: TopocentricEcliptic, then illumination and waxing.
void MoonIllumination(BodyEvents& rec, const ObserverTerms& obs);

// Semi-diameter in degrees seen from the surface at the record's altitude.
double TopocentricSemiDiameter(const BodyEvents& rec);

// Refraction in degrees for an apparent (observed) altitude h in degrees;
// 0 outside -4.3425 ... 89.9225.
double RefractionApparent(double h);

// Refraction in degrees for a true altitude h in degrees; 0 outside
// -5.0016 ... 89.891.
double RefractionTrue(double h);

// Parallax in altitude, degrees, for a geocentric altitude h (degrees), the
// sine of the horizontal parallax and the observer's rho.
double ParallaxFromGeocentric(double h, double sinParallax, double rho);

// Parallax in altitude, degrees, for a topocentric altitude h (degrees).
double ParallaxFromTopocentric(double h, double sinParallax, double rho);

// Geocentric altitude (degrees) of the body's centre at which it is seen at
// apparent altitude h above the observer's sea horizon: refraction removed
// for h >= 0 only, parallax added, horizon dip for heightFeet subtracted.
double StandardAltitude(double h, const BodyEvents& rec, const ObserverTerms& obs);

// The altitude the observer sees (degrees) from the record's geocentric
// altitude: parallax removed, refraction added unless that leaves it negative.
double ApparentAltitude(const BodyEvents& rec, const ObserverTerms& obs);

// azimuth (degrees from north through east, 0 ... 360) and the geocentric
// altitude (degrees) from greenwichHourAngle and declination (radians).
void HorizontalPosition(BodyEvents& rec, const ObserverTerms& obs);
// The geocentric altitude alone, as HorizontalPosition computes it, from the
// sine and cosine of the latitude and the longitude (west positive).
double GeocentricAltitude(const BodyEvents& rec, double sinPhi, double cosPhi, double longitude);
double GeocentricAltitude(double greenwichHourAngle, double declination, double sinPhi, double cosPhi,
                          double longitude);

}  // namespace astro
