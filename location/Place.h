#pragma once
// Establishing the observer's place: a city row, the zone rule with the
// computer's daylight state, the geocentric observer terms.

#include <string>
#include <string_view>

#include "location/ObserverLocation.h"
#include "platform/SystemZone.h"

namespace location {

inline constexpr int kCityCount = 390;
inline constexpr int kZoneCount = 33;

// The ranges a place's values must keep, wherever they come from (the
// dialog, the command line, the settings file): outside them a typed value
// is refused and a stored one counts as missing.
inline constexpr double kMaxLatitudeDegrees = 90.0;      // -90..90
inline constexpr double kMaxLongitudeDegrees = 180.0;    // -180..180
inline constexpr double kMaxDeclinationDegrees = 180.0;  // -180..180
inline constexpr double kMaxHeightFeet = 30000.0;        // 0..30,000 feet

// `hours` (added to local time to give UT) minus 1 while the computer
// observes daylight time now (its zone answers TIME_ZONE_ID_DAYLIGHT), else
// unchanged. The place's own daylight habit is not consulted.
double ZoneFromTable(double hours, platform::SystemZone& zone);

// Makes city row `index` (0..389) the place: name, latitude, longitude,
// magnetic declination, zoneHours (by ZoneFromTable) and cityIndex. Leaves
// heightFeet, zoneIndex and the observer terms alone. An index outside the
// table leaves the place unchanged and returns false.
bool LoadCity(ObserverLocation& place, int index, platform::SystemZone& zone);

// Recomputes rhoSinPhi, rhoCosPhi and rho (equatorial Earth radii) from
// latitude (degrees) and heightFeet.
void ComputeObserverTerms(ObserverLocation& place);

// `name` cut to at most 49 bytes, never inside a UTF-8 sequence.
std::string CutPlaceName(std::string_view name);

// The name a defined place is shown and stored under when it has none of
// its own: the row would read "*  *" and the tip "Location:  (UTC+10)".
inline constexpr std::string_view kUnnamedPlaceName = "Defined place";

// A defined place's name as it is kept: `name` cut as CutPlaceName cuts it,
// or kUnnamedPlaceName when nothing is left but blanks (spaces, tabs, line
// ends, no-break spaces) or nothing at all.
std::string DefinedPlaceName(std::string_view name);

}  // namespace location
