#include "location/Place.h"

#include <cmath>

#include "constants/Constants.h"
#include "location/Angle.h"
#include "location/CityTable.h"

namespace location {
namespace {

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kPerEquatorialRadiusMetres = 1.567855942887398e-07;  // 1 / 6378137 m
inline constexpr double kPolarToEquatorialRadius = 0.99664719;

}  // namespace

double ZoneFromTable(double hours, platform::SystemZone& zone) {
  platform::TIME_ZONE_INFORMATION tzi;
  if (zone.GetTimeZoneInformation(tzi) == platform::TIME_ZONE_ID_DAYLIGHT) return hours - 1.0;
  return hours;
}

bool LoadCity(ObserverLocation& place, int index, platform::SystemZone& zone) {
  if (index < 0 || index >= kCityCount) return false;
  const CityRecord& row = kCityTable[static_cast<std::size_t>(index)];
  place.name = row.name;
  place.latitude = ParseAngle(row.latitudeText);
  place.longitude = ParseAngle(row.longitudeText);
  place.magneticDeclination = row.magneticDeclination;
  place.zoneHours = ZoneFromTable(row.zone, zone);
  place.cityIndex = index;
  return true;
}

void ComputeObserverTerms(ObserverLocation& place) {
  const double h = place.heightFeet * kMetresPerFoot * kPerEquatorialRadiusMetres;
  const double phi = place.latitude * constants::kDegToRad;
  const double u = std::atan(kPolarToEquatorialRadius * std::tan(phi));
  place.rhoSinPhi = kPolarToEquatorialRadius * std::sin(u) + h * std::sin(phi);
  place.rhoCosPhi = std::cos(u) + h * std::cos(phi);
  place.rho = std::sqrt(place.rhoCosPhi * place.rhoCosPhi + place.rhoSinPhi * place.rhoSinPhi);
}

std::string CutPlaceName(std::string_view name) {
  std::size_t n = name.find('\0');
  if (n == std::string_view::npos) n = name.size();
  if (n > static_cast<std::size_t>(kMaxPlaceNameLength)) {
    n = kMaxPlaceNameLength;
    // Back off over continuation bytes so no character is split.
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  }
  return std::string(name.substr(0, n));
}

std::string DefinedPlaceName(std::string_view name) {
  std::string cut = CutPlaceName(name);
  std::string_view rest = cut;
  while (!rest.empty()) {
    if (rest.substr(0, 2) == "\xc2\xa0") {  // U+00A0 NO-BREAK SPACE
      rest.remove_prefix(2);
    } else if (rest.front() == ' ' || (rest.front() >= '\t' && rest.front() <= '\r')) {
      rest.remove_prefix(1);
    } else {
      return cut;
    }
  }
  return std::string(kUnnamedPlaceName);
}

}  // namespace location
