#pragma once
// Row 6, the lunar day: its text from the day count and its two instants.

#include <ctime>
#include <string>

#include "astro/LunarDay.h"

namespace report {

inline constexpr std::size_t kMaxInstantTextLength = 50;  // characters of one instant

// The "%c" text of the C locale of the program's home platform:
// month/day/two-digit year, then hours:minutes:seconds ("08/17/24 17:58:41").
// A tm_hour of 24 is carried into the next day first.
std::string FormatInstantText(std::tm t);

// "%d: from %s to %s" of the day number and its two instants (J2000 days,
// each through J2000DaysToTm), or "-- (polar latitudes)" for a negative number.
std::string FormatLunarDayRow(const astro::LunarDay& day);

}  // namespace report
