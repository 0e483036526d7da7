#pragma once
// The built-in city and zone tables as a person or a script reads them:
// --list-cities and --list-zones, as aligned text or JSON.

#include <string>

#include "cli/Options.h"

namespace cli {

// The "version" of the --list-cities and --list-zones JSON documents.
inline constexpr int kListingJsonVersion = 1;

// One line per city: row, name, latitude and longitude with N/S and E/W,
// the IANA zone and the standard offset ("UTC+1"), under a header line.
std::string CityListText();
// An array of {row, name, latitude, longitude, latitudeText, longitudeText,
// zone, zoneHours, utcOffset, daylight}.
std::string CityListJson();
// The names only, one a line, each name once (for shell completion).
std::string CityNamesText();

// One line per zone row: row and label.
std::string ZoneListText();
// An array of {row, label, hours, utcOffset}.
std::string ZoneListJson();

// What --list-cities, --list-cities=names and --list-zones print (JSON
// with --json, except the names).
std::string ListingText(Options::Listing listing, bool json);

}  // namespace cli
