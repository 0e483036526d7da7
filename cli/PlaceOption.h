#pragma once
// The observer's place given on the command line for one run: a city row, or
// a defined place. Nothing is written to the settings.

#include <optional>
#include <string>
#include <string_view>

#include "location/ObserverLocation.h"
#include "platform/SystemZone.h"

namespace cli {

// The texts of the place options as given (the option table stores them).
struct PlaceArguments {
  std::optional<std::string> city, placeName, latitude, longitude, zone, height, declination;
};

struct PlaceOption {
  std::optional<int> cityRow;  // --city
  std::string name;            // --place-name (cut to 49 bytes)
  double latitude = 0.0;       // degrees, north positive
  double longitude = 0.0;      // degrees, west positive
  int zoneRow = 0;             // row of the zone table
  double heightFeet = 0.0;
  double magneticDeclination = 0.0;  // degrees, east positive
  std::string note;                  // for standard error: the name was cut
};

// Checks and reads the arguments: nullopt in `place` when none was given;
// false and a one-line `error` when a name, angle, row or number is bad or
// the options do not fit together.
bool ResolvePlaceArguments(const PlaceArguments& args, std::optional<PlaceOption>& place,
                           std::string& error);

// The row of a city: its number (0..389), or a text location::MatchCity
// finds one city for (its name or a beginning of it, ignoring case, accents
// and punctuation). Otherwise a one-line `error`: the nearest names to a
// text that fits none, or up to ten of the names an ambiguous text fits and
// how many more.
std::optional<int> FindCity(std::string_view text, std::string& error);

// Decimal degrees or an angle text (d:mm or d:mm:ss), optionally followed
// by N or S (`latitude`) or by E or W; a bare number is north or west
// positive. nullopt when unreadable or beyond 90 (180) degrees.
// `outOfRange`, when given, is set for an angle that reads but lies beyond
// 90 (latitude) or 180 degrees (longitude).
std::optional<double> ParseAngleArgument(std::string_view text, bool latitude,
                                         bool* outOfRange = nullptr);

// Makes the option the place (zone by the computer's daylight state) and
// recomputes the observer terms.
void ApplyPlaceOption(const PlaceOption& option, location::ObserverLocation& place,
                      platform::SystemZone& zone);

}  // namespace cli
