#include "cli/Listings.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "cli/JsonReport.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "location/PlaceText.h"
#include "location/ZoneTable.h"
#include "location/Angle.h"

namespace cli {
namespace {

std::string_view ZoneName(const location::CityRecord& c) {
  return c.zoneName != nullptr ? c.zoneName : "";
}

// The longest city name and the longest zone name, characters.
int NameColumn() {
  std::size_t width = 0;
  for (const location::CityRecord& c : location::kCityTable)
    width = std::max(width, std::string_view(c.name).size());
  return static_cast<int>(width);
}
int ZoneColumn() {
  std::size_t width = 4;  // "zone"
  for (const location::CityRecord& c : location::kCityTable) width = std::max(width, ZoneName(c).size());
  return static_cast<int>(width);
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

std::string Padded(std::string_view s, int width) {
  std::string out(s);
  if (static_cast<int>(s.size()) < width) out.append(static_cast<std::size_t>(width) - s.size(), ' ');
  return out;
}

}  // namespace

std::string CityListText() {
  const int nameColumn = NameColumn();
  const int zoneColumn = ZoneColumn();
  char line[256];
  std::snprintf(line, sizeof line, "%3s  %-*s %9s %10s  %-*s  %s\n", "row", nameColumn, "name",
                "latitude", "longitude", zoneColumn, "zone", "standard time");
  std::string out = line;
  for (int i = 0; i < location::kCityCount; ++i) {
    const location::CityRecord& c = location::kCityTable[static_cast<std::size_t>(i)];
    const std::string lat = location::FormatHemisphereAngle(location::ParseAngle(c.latitudeText), true);
    const std::string lon =
        location::FormatHemisphereAngle(location::ParseAngle(c.longitudeText), false);
    std::snprintf(line, sizeof line, "%3d  %s %9s %10s  %s  %s\n", i, Padded(c.name, nameColumn).c_str(),
                  lat.c_str(), lon.c_str(), Padded(ZoneName(c), zoneColumn).c_str(),
                  location::FormatUtcOffset(c.zone).c_str());
    out += line;
  }
  return out;
}

std::string CityListJson() {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kListingJsonVersion);
  w.Key("cities");
  w.BeginArray();
  for (int i = 0; i < location::kCityCount; ++i) {
    const location::CityRecord& c = location::kCityTable[static_cast<std::size_t>(i)];
    const double latitude = location::ParseAngle(c.latitudeText);
    const double longitude = location::ParseAngle(c.longitudeText);
    w.BeginObject();
    w.Key("row");
    w.Integer(i);
    w.Key("name");
    w.String(c.name);
    w.Key("latitude");
    w.Number(latitude);
    w.Key("longitude");
    w.Number(longitude);
    w.Key("latitudeText");
    w.String(location::FormatHemisphereAngle(latitude, true));
    w.Key("longitudeText");
    w.String(location::FormatHemisphereAngle(longitude, false));
    w.Key("zone");
    w.String(ZoneName(c));
    w.Key("zoneHours");
    w.Number(c.zone);
    w.Key("utcOffset");
    w.String(location::FormatUtcOffset(c.zone));
    w.Key("daylight");
    w.Bool(c.daylight != 0);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

std::string CityNamesText() {
  std::string out;
  std::string_view previous;
  for (const location::CityRecord& c : location::kCityTable) {
    if (c.name == previous) continue;  // the duplicate rows stand side by side
    previous = c.name;
    out += c.name;
    out += '\n';
  }
  return out;
}

std::string ZoneListText() {
  std::string out = "row  zone\n";
  char line[64];
  for (int i = 0; i < location::kZoneCount; ++i) {
    std::snprintf(
        line, sizeof line, "%3d  %s\n", i,
        std::string(Trimmed(location::kTimeZoneTable[static_cast<std::size_t>(i)].label)).c_str());
    out += line;
  }
  return out;
}

std::string ZoneListJson() {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kListingJsonVersion);
  w.Key("zones");
  w.BeginArray();
  for (int i = 0; i < location::kZoneCount; ++i) {
    const location::TimeZoneEntry& z = location::kTimeZoneTable[static_cast<std::size_t>(i)];
    w.BeginObject();
    w.Key("row");
    w.Integer(i);
    w.Key("label");
    w.String(Trimmed(z.label));
    w.Key("hours");
    w.Number(z.hours);
    w.Key("utcOffset");
    w.String(location::FormatUtcOffset(z.hours));
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return w.str() + "\n";
}

std::string ListingText(Options::Listing listing, bool json) {
  switch (listing) {
    case Options::Listing::Cities: return json ? CityListJson() : CityListText();
    case Options::Listing::CityNames: return CityNamesText();
    case Options::Listing::Zones: return json ? ZoneListJson() : ZoneListText();
    case Options::Listing::None: break;
  }
  return {};
}

}  // namespace cli
