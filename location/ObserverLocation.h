#pragma once
// The observer's place. One instance lives in the report engine; everything
// that needs the place is handed a reference.

#include <cstdint>
#include <string>

namespace location {

inline constexpr int kMaxPlaceNameLength = 49;  // bytes of UTF-8, cut on a character boundary
inline constexpr int kDefaultCityIndex = 364;   // "Ulan-Ude, Buryatia"

struct ObserverLocation {
  std::string name;                            // at most 49 bytes (CutPlaceName)
  double latitude = 0.0;                       // degrees, north positive
  double longitude = 0.0;                      // degrees, WEST positive
  double zoneHours = 0.0;                      // hours added to local clock time to give UT
  double magneticDeclination = 0.0;            // degrees, east positive
  double heightFeet = 0.0;                     // feet, never negative
  double rhoSinPhi = 0.0;                      // equatorial Earth radii
  double rhoCosPhi = 0.0;                      // equatorial Earth radii
  double rho = 0.0;                            // equatorial Earth radii
  std::int32_t cityIndex = kDefaultCityIndex;  // -1: a place the user defined
  std::int32_t zoneIndex = 0;                  // row of the zone table for a defined place
};

}  // namespace location
