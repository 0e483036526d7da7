#pragma once
// Sky events from the precise model: the Moon's phases and apsides, the
// equinoxes and solstices, and the eclipses of the Moon and of the Sun.
//
// Every instant in and out is a Julian date in universal time (jdUT);
// Delta T is applied inside. Altitudes are geometric (no refraction) and
// topocentric, of the body's centre, degrees. Valid range: the supported
// years -4000 ... 10000 (accuracy as for Bodies.h: best within a few
// centuries of 2000).

#include <optional>
#include <vector>

#include "ephemeris/Bodies.h"

namespace ephemeris {

// The Sun's upper limb at the horizon with the standard refraction: the
// centre's geometric altitude at which the Sun or the Moon counts as seen.
inline constexpr double kSeenAltitude = -0.833;

// Supermoon and micromoon (timeanddate.com's rule): a full moon whose
// centre is nearer than 360,000 km to the Earth's is a supermoon, one
// farther than 405,000 km a micromoon.
inline constexpr double kSupermoonKm = 360000.0;
inline constexpr double kMicromoonKm = 405000.0;

// The Earth's shadow: a sphere of the mean radius 6371 km enlarged by 1/85
// for the atmosphere (Danjon's rule).
inline constexpr double kShadowEarthRadiusKm = 6371.0 * (1.0 + 1.0 / 85.0);

// The radii of the solar eclipses, as NASA's Besselian elements take them
// (Espenak): the Moon's mean radius, k = 0.2725076 of the Earth's
// equatorial radius, for the penumbra (the partial phase, its first and
// last contacts); a smaller one, k = 0.2722810, for the umbra and the
// antumbra (the central phase, total or annular: the Sun's light shows
// through the valleys of the limb until the mean limb is well past it);
// the Sun's semidiameter 959.63" at one astronomical unit.
inline constexpr double kMoonMeanRadiusKm = 0.2725076 * kEarthEquatorialRadiusKm;
inline constexpr double kMoonUmbralRadiusKm = 0.2722810 * kEarthEquatorialRadiusKm;
inline constexpr double kSunEclipseRadiusKm = 959.63 / 206264.80624709636 * kAstronomicalUnitKm;

struct PhaseInstant {
  double jdUT = 0.0;
  int quarter = 0;          // 0 new, 1 first quarter, 2 full, 3 last quarter
  double distanceKm = 0.0;  // the Moon's, centre to centre
  bool supermoon = false;   // full moons only
  bool micromoon = false;
};
// Every phase with from <= jdUT < to, in time order: the instants when the
// Moon's apparent longitude exceeds the Sun's by 0, 90, 180, 270 degrees.
std::vector<PhaseInstant> MoonPhasesBetween(double fromUT, double toUT);

struct Apsis {
  double jdUT = 0.0;
  bool perigee = true;
  double distanceKm = 0.0;
};
// Every perigee and apogee (extrema of the distance) with from <= jdUT < to.
std::vector<Apsis> ApsidesBetween(double fromUT, double toUT);

struct SeasonInstant {
  double jdUT = 0.0;
  int season = 0;  // 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice
};
// The Sun's apparent longitude reaching 0, 90, 180, 270 degrees.
std::vector<SeasonInstant> SeasonsBetween(double fromUT, double toUT);

struct Contact {
  double jdUT = 0.0;
  double altitude = 0.0;  // of the eclipsed body at the place, degrees
};

enum class LunarEclipseType { Penumbral, Partial, Total };
struct LunarEclipse {
  LunarEclipseType type = LunarEclipseType::Penumbral;
  Contact greatest;
  double umbralMagnitude = 0.0;  // negative when the umbra is missed
  double penumbralMagnitude = 0.0;
  Contact p1, p4;                 // always
  std::optional<Contact> u1, u4;  // partial and total
  std::optional<Contact> u2, u3;  // total
  bool seenHere = false;          // the Moon above kSeenAltitude at some instant from P1 to P4
};
// The lunar eclipse at the full moon near fullMoonUT (within half a day),
// if there is one.
std::optional<LunarEclipse> LunarEclipseAt(double fullMoonUT, const Observer& observer);

enum class SolarEclipseType { Partial, Annular, Total, Hybrid };
// Here total when the Moon of the umbral radius covers the Sun at the
// maximum, annular when the Sun's disc rings it; magnitude and obscuration
// of the Moon of the mean radius.
struct LocalSolarEclipse {
  SolarEclipseType type = SolarEclipseType::Partial;  // never Hybrid
  double magnitude = 0.0;    // fraction of the Sun's diameter covered, at maximum
  double obscuration = 0.0;  // fraction of its disc's area
  Contact start, maximum, end;
  std::optional<Contact> centralStart, centralEnd;  // annular or total here
};
// The type is the central line's along the path (total where the umbra
// reaches the ground, annular where the antumbra does; hybrid when both); for a non-central eclipse the
// type of the umbra or antumbra that grazes the Earth, as the canon counts them.
struct SolarEclipse {
  SolarEclipseType type = SolarEclipseType::Partial;
  double greatestUT = 0.0;  // the shadow's axis nearest the Earth's centre
  double latitude = 0.0;    // place of greatest eclipse, geodetic, north positive
  double longitude = 0.0;   // east positive, (-180, 180]
  double gamma = 0.0;       // the axis's least distance from the centre, Earth radii
  // At the place: nullopt when no part of it happens with the Sun above
  // kSeenAltitude (or the place is outside the penumbra).
  std::optional<LocalSolarEclipse> here;
};
// The solar eclipse at the new moon near newMoonUT (within half a day), if
// there is one.
std::optional<SolarEclipse> SolarEclipseAt(double newMoonUT, const Observer& observer);

}  // namespace ephemeris
