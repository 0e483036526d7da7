#pragma once
// Texts that show a place to a person: angles with their hemisphere letter
// and zone offsets as on a map or a clock.

#include <string>

namespace location {

// `degrees` in the program's signs (latitude north positive, longitude WEST
// positive) as unsigned decimal degrees, 4 decimals, and the hemisphere:
// "52.5167N", "33.8688S", "13.4050E", "74.0060W". Zero is "0.0000N" and
// "0.0000E"; a value that rounds to zero keeps its hemisphere.
std::string FormatHemisphereAngle(double degrees, bool latitude);

// Zone hours in the program's sign (hours added to local time to give UT)
// as the offset of local time from UT: -1 is "UTC+1", 5 "UTC-5", -5.75
// "UTC+5:45", 3.5 "UTC-3:30", 0 "UTC+0". Rounded to the minute.
std::string FormatUtcOffset(double zoneHours);

}  // namespace location
