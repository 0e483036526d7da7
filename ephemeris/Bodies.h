#pragma once
// Apparent geocentric places of the Sun and the Moon (precise model), and
// the observer on the WGS 84 ellipsoid.
//
// Time scale: every jdTT is a Julian date in terrestrial time, every jdUT in
// universal time. Valid range: over 1900-2100, against JPL's DE431, the
// Sun is within 0.1" and the Moon within 0.25" and 0.35 km (the abridged
// series below: 0.9", 13" and 50 km); outside it they stay finite and
// smooth over the supported years -4000 ... 10000 but lose accuracy with
// the square of the time.

#include "ephemeris/Angles.h"
#include "ephemeris/Nutation.h"

namespace ephemeris {

inline constexpr double kAstronomicalUnitKm = 149597870.7;
inline constexpr double kEarthEquatorialRadiusKm = 6378.137;     // WGS 84
inline constexpr double kEarthFlattening = 1.0 / 298.257223563;  // WGS 84
inline constexpr double kMoonRadiusKm = 1737.4;
inline constexpr double kSunRadiusKm = 695700.0;  // IAU 2015 nominal

struct EclipticPlace {
  double longitude = 0.0;  // degrees in [0, 360), apparent (of date)
  double latitude = 0.0;   // degrees in [-90, 90]
  double distanceKm = 0.0;
};

// The apparent Sun: VSOP87D (EarthVsopTerms.h), FK5 frame correction,
// nutation in longitude and the annual aberration (-20.4898" / R).
EclipticPlace ApparentSun(double jdTT, const Nutation& nutation);
// The same from the abridged VSOP87D of SunTerms.h (a fifth of the cost),
// for the searches: within 0.9" of DE431 over 1900-2100.
EclipticPlace AbridgedApparentSun(double jdTT, const Nutation& nutation);

// The apparent Moon: ELP/MPP02 (ElpMppTerms.h) at the instant one light
// time earlier, precession to the mean equinox of date, nutation in
// longitude.
EclipticPlace ApparentMoon(double jdTT, const Nutation& nutation);

// The Moon's distance of ApparentMoon (its centre from the Earth's), km:
// the distance series alone.
double MoonDistanceKm(double jdTT);

// The abridged lunar series (MoonTerms.h, a tenth of the cost), for the
// searches that the full one then refines: the Moon's longitude of the
// mean equinox of date (apparent but for nutation), degrees in [0, 360);
// its latitude, degrees; its distance, km.
double MoonLongitude(double jdTT);
double MoonLatitude(double jdTT);
double AbridgedMoonDistanceKm(double jdTT);
// The three of them as an apparent place, with nutation in longitude.
EclipticPlace AbridgedApparentMoon(double jdTT, const Nutation& nutation);

// Equatorial rectangular coordinates of the true equator and equinox of
// date, km, of an ecliptic place; trueObliquity in degrees.
Vector3 EquatorialVector(const EclipticPlace& place, double trueObliquity);

// Everything a geometry step needs at one instant.
struct SkyState {
  double jdUT = 0.0;
  double jdTT = 0.0;
  Nutation nutation;
  double trueObliquity = 0.0;  // degrees
  double siderealTime = 0.0;   // Greenwich apparent, degrees
  EclipticPlace sun, moon;
  Vector3 sunVector, moonVector;  // geocentric equatorial of date, km
};
SkyState SkyAt(double jdUT);

// An observer: geodetic latitude (north positive) and longitude (east
// positive), degrees, height above the ellipsoid, metres.
struct Observer {
  double latitude = 0.0;
  double longitude = 0.0;
  double heightM = 0.0;
};

// The observer's geocentric position, equatorial of date, km, at Greenwich
// apparent sidereal time siderealTime (degrees).
Vector3 ObserverVector(const Observer& observer, double siderealTime);

struct Horizontal {
  double altitude = 0.0;  // degrees, geometric (no refraction), topocentric
  double azimuth = 0.0;   // degrees from north through east
};

// Topocentric altitude and azimuth of a body at the geocentric vector body
// (equatorial of date, km), seen by observer.
Horizontal TopocentricHorizontal(const Observer& observer, double siderealTime, Vector3 body);

}  // namespace ephemeris
