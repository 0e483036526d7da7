#pragma once
// The per-body record of the rise/transit/set search and the low-precision
// series, and the observer as the astronomy sees it.

#include <cstdint>

namespace astro {

inline constexpr double kSunSemiDiameterDeg = 0.2667;  // degrees, start value of both records
inline constexpr double kMoonRadiusKm = 1738.0;        // km, start value of both records

// One record for the Sun and one for the Moon; their contents persist from
// one report pass to the next. The default values are the start values.
struct BodyEvents {
  double parallaxDeg = 0.0;                   // degrees: Moon asin(sinParallax), Sun 0
  double sinParallax = 0.0;                   // sine of the horizontal parallax; Sun 0
  double semiDiameter = kSunSemiDiameterDeg;  // degrees, geocentric
  double topoSemiDiameter = 0.0;              // degrees: Moon, topocentric, at the displayed instant
  double radiusKm = kMoonRadiusKm;            // km, read by the Moon's series only
  double altitude = 0.0;            // degrees: geocentric, apparent or target altitude (see writers)
  double eclLongitude = 0.0;        // radians, [0, 2 pi)
  double sunLongitude = 0.0;        // radians: Moon only, the Sun's longitude at the same instant
  double topoLongitude = 0.0;       // radians: Moon, topocentric, [0, 2 pi)
  double eclLatitude = 0.0;         // radians; 0 for the Sun
  double topoLatitude = 0.0;        // radians: Moon, topocentric
  double obliquity = 0.0;           // radians
  double greenwichHourAngle = 0.0;  // degrees, [0, 360)
  double rightAscension = 0.0;      // radians, [0, 2 pi)
  double declination = 0.0;         // radians; degrees once a search has ended

  // Event fields: universal hours after the day's 0h, or an outcome code.
  double morningTwilight = 0.0;  // Sun: rising through -6 degrees
  double riseTime = 0.0;
  double setTime = 0.0;
  double riseAzimuth = 0.0;      // degrees (magnetic when a declination is set)
  double setAzimuth = 0.0;       // degrees
  double eveningTwilight = 0.0;  // Sun: setting through -6 degrees
  double dayLength = 0.0;        // hours: Sun, daylight between rise and set
  double transitTime = 0.0;
  double transitAltitude = 0.0;   // degrees, apparent
  double riseIllumination = 0.0;  // Moon: illuminated fraction at the event
  double transitIllumination = 0.0;
  double setIllumination = 0.0;
  double riseWaxing = 0.0;  // Moon: 0.0 or 1.0
  double transitWaxing = 0.0;
  double setWaxing = 0.0;
  double riseSemiDiameter = 0.0;  // degrees: Moon, topocentric, at the event
  double transitSemiDiameter = 0.0;
  double setSemiDiameter = 0.0;

  double siderealTime = 0.0;  // hours: Moon, Greenwich mean sidereal time of its last evaluation
  std::int32_t waxing = 0;    // Moon: 1 when east of the Sun
  double illumination = 0.0;  // Moon: illuminated fraction 0 ... 1
  double azimuth = 0.0;       // degrees from north through east
};

// The observer's place in the terms the series and the search read. All
// angles in degrees; longitude WEST positive; zoneHours is added to local
// time to give UT; the rho terms in equatorial Earth radii.
struct ObserverTerms {
  double latitude = 0.0;
  double longitude = 0.0;
  double zoneHours = 0.0;
  double magneticDeclination = 0.0;  // east positive
  double heightFeet = 0.0;           // never negative
  double rhoSinPhi = 0.0;
  double rhoCosPhi = 1.0;
  double rho = 1.0;
};

}  // namespace astro
