#pragma once
// The rows of the two built-in tables.

#include <cstdint>

namespace location {

// One row of the city table.
struct CityRecord {
  const char* name;            // city, comma, country; or place, comma, state/province code
  const char* latitudeText;    // angle text, north positive
  const char* longitudeText;   // angle text, WEST positive
  double zone;                 // hours added to standard local time to give UT
  std::int32_t daylight;       // 1 when the place keeps daylight time (informative only)
  double magneticDeclination;  // degrees, east positive
  const char* zoneName;        // IANA zone of the place ("Europe/Berlin")
  const char* zoneRule;        // POSIX TZ rule of that zone now ("CET-1CEST,M3.5.0,M10.5.0/3")
};

// One row of the time-zone table.
struct TimeZoneEntry {
  double hours;       // hours added to local time to give UT
  const char* label;  // shown in the zone list; begins with a blank
};

}  // namespace location
