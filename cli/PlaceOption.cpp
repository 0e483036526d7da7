#include "cli/PlaceOption.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "location/Angle.h"
#include "location/CityMatch.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "location/ZoneTable.h"
#include "report/SafeText.h"

namespace cli {
namespace {

using location::kMaxDeclinationDegrees;
using location::kMaxHeightFeet;
using location::kMaxLatitudeDegrees;
using location::kMaxLongitudeDegrees;
inline constexpr std::size_t kMaxCandidatesShown = 10;  // names an ambiguous --city lists

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseRow(std::string_view text, int count) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v >= count) return std::nullopt;
  return v;
}

// [-]d{1,3}:mm[:ss], minutes and seconds below 60.
bool IsAngleText(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= t.size(); ++i)
    if (i == t.size() || t[i] == ':') {
      parts.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string_view f = parts[k];
    if (f.empty() || f.size() > (k == 0 ? 3u : 2u)) return false;
    for (char c : f)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (k > 0 && std::stoi(std::string(f)) >= 60) return false;
  }
  return true;
}

}  // namespace

std::optional<int> FindCity(std::string_view text, std::string& error) {
  if (const std::optional<int> row = ParseRow(text, location::kCityCount)) return row;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
    error = "there is no city row " + std::string(text) + " (rows are 0..389)";
    return std::nullopt;
  }
  const location::CityMatch m = location::MatchCity(text);
  const auto name = [](int row) -> std::string {
    return location::kCityTable[static_cast<std::size_t>(row)].name;
  };
  switch (m.kind) {
    case location::CityMatch::Kind::Found: return m.row;
    case location::CityMatch::Kind::Ambiguous: {
      const std::size_t shown = std::min(m.candidates.size(), kMaxCandidatesShown);
      error = "'" + report::EchoedValue(text) + "' fits " + std::to_string(m.candidates.size()) +
              " cities: ";
      for (std::size_t k = 0; k < shown; ++k) error += (k > 0 ? "; " : "") + name(m.candidates[k]);
      if (m.candidates.size() > shown)
        error += "; and " + std::to_string(m.candidates.size() - shown) + " more";
      error += " (give more of the name)";
      return std::nullopt;
    }
    case location::CityMatch::Kind::NoMatch: break;
  }
  error = "no city '" + report::EchoedValue(text) + "'";
  if (m.suggestions.empty()) {
    error += " (--list-cities shows them all)";
    return std::nullopt;
  }
  error += "; did you mean ";
  for (std::size_t k = 0; k < m.suggestions.size(); ++k) {
    if (k > 0) error += k + 1 == m.suggestions.size() ? " or " : ", ";
    error += "'" + name(m.suggestions[k]) + "'";
  }
  error += "?";
  return std::nullopt;
}

std::optional<double> ParseAngleArgument(std::string_view text, bool latitude, bool* outOfRange) {
  if (outOfRange != nullptr) *outOfRange = false;
  double sign = 1.0;
  bool hemisphere = false;
  if (!text.empty()) {
    const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if ((latitude && (h == 'N' || h == 'S')) || (!latitude && (h == 'E' || h == 'W'))) {
      hemisphere = true;
      sign = h == 'S' || h == 'E' ? -1.0 : 1.0;
      text.remove_suffix(1);
    }
  }
  if (text.empty() || (hemisphere && (text.front() == '-' || text.front() == '+'))) return std::nullopt;
  std::optional<double> v;
  if (text.find(':') != std::string_view::npos) {
    if (IsAngleText(text)) v = location::ParseAngle(text);
  } else {
    v = ParseDecimal(text);
  }
  if (!v) return std::nullopt;
  const double degrees = sign * *v;
  if (std::fabs(degrees) > (latitude ? kMaxLatitudeDegrees : kMaxLongitudeDegrees)) {
    if (outOfRange != nullptr) *outOfRange = true;
    return std::nullopt;
  }
  return degrees;
}

bool ResolvePlaceArguments(const PlaceArguments& a, std::optional<PlaceOption>& place,
                           std::string& error) {
  place.reset();
  const bool anyDefined = a.placeName || a.latitude || a.longitude || a.zone || a.height ||
                          a.declination;
  if (a.city) {
    if (anyDefined) {
      error = "--city cannot be used with --place-name, --lat, --lon, --zone, --height or --declination";
      return false;
    }
    const std::optional<int> row = FindCity(*a.city, error);
    if (!row) return false;
    PlaceOption o;
    o.cityRow = row;
    place = o;
    return true;
  }
  if (!anyDefined) return true;
  if (!a.placeName || !a.latitude || !a.longitude || !a.zone) {
    error = "a defined place needs --place-name, --lat, --lon and --zone";
    return false;
  }
  PlaceOption o;
  const std::string cut = location::CutPlaceName(*a.placeName);
  o.name = location::DefinedPlaceName(cut);  // a blank name is "Defined place", as in the window
  if (o.name == cut && cut.size() < a.placeName->size())
    o.note = "the place name is cut to its first " + std::to_string(o.name.size()) +
             " bytes, as it is stored: '" + report::EchoedValue(o.name) + "'";
  bool outOfRange = false;
  const std::optional<double> lat = ParseAngleArgument(*a.latitude, true, &outOfRange);
  if (!lat) {
    error = outOfRange ? "latitude " + report::EchoedValue(*a.latitude) +
                             " is outside -90 to 90 (or 90S to 90N)"
                       : "cannot read the latitude '" + report::EchoedValue(*a.latitude) +
                             "' (use 40.714N, -33.9 or 35:05:04)";
    return false;
  }
  const std::optional<double> lon = ParseAngleArgument(*a.longitude, false, &outOfRange);
  if (!lon) {
    error = outOfRange ? "longitude " + report::EchoedValue(*a.longitude) +
                             " is outside -180 to 180 (or 180E to 180W)"
                       : "cannot read the longitude '" + report::EchoedValue(*a.longitude) +
                             "' (use 74.006W, -151.2 or 106:39:04)";
    return false;
  }
  const std::optional<int> zoneRow = ParseRow(*a.zone, location::kZoneCount);
  if (!zoneRow) {
    error = "--zone takes a row of the zone table, 0..32, not '" + report::EchoedValue(*a.zone) + "'";
    return false;
  }
  o.latitude = *lat;
  o.longitude = *lon;
  o.zoneRow = *zoneRow;
  if (a.height) {
    const std::optional<double> h = ParseDecimal(*a.height);
    if (!h || *h < 0.0 || *h > kMaxHeightFeet) {
      error =
          "--height takes a height in feet, 0 to 30000, not '" + report::EchoedValue(*a.height) + "'";
      return false;
    }
    o.heightFeet = *h;
  }
  if (a.declination) {
    const std::optional<double> d = ParseDecimal(*a.declination);
    if (!d || std::fabs(*d) > kMaxDeclinationDegrees) {
      error = "--declination takes degrees, east positive, not '" + report::EchoedValue(*a.declination) +
              "'";
      return false;
    }
    o.magneticDeclination = *d;
  }
  place = o;
  return true;
}

void ApplyPlaceOption(const PlaceOption& o, location::ObserverLocation& place,
                      platform::SystemZone& zone) {
  if (o.cityRow) {
    location::LoadCity(place, *o.cityRow, zone);
    place.heightFeet = 0.0;  // as at start-up with a city row
    // A city has no zone row: the stored defined place's must not show
    // through (--json's zoneIndex), so the run depends on its arguments only.
    place.zoneIndex = 0;
  } else {
    place.name = o.name;
    place.latitude = o.latitude;
    place.longitude = o.longitude;
    place.heightFeet = o.heightFeet;
    place.magneticDeclination = o.magneticDeclination;
    place.zoneIndex = o.zoneRow;
    place.cityIndex = -1;
    place.zoneHours =
        location::ZoneFromTable(location::kTimeZoneTable[static_cast<std::size_t>(o.zoneRow)].hours,
                                zone);
  }
  location::ComputeObserverTerms(place);
}

}  // namespace cli
