#pragma once
// Row texts of the rise/transit/set group, the Sun group and the Sun's position.

#include <string>

#include "astro/BodyEvents.h"

namespace report {

// Rows 10 and 14: "Rises %s, Transit %s, Sets %s" of the body's times on the
// zone's clock (or their marker texts).
std::string FormatEventTimesRow(const astro::BodyEvents& body, double zoneHours);

// Row 11: "Azimuth %s, Altitude %s, SD %s": the Moon's azimuth and altitude
// "%.4lf", its topocentric semi-diameter "%.8lf", degrees.
std::string FormatMoonPositionRow(const astro::BodyEvents& moon);

// Row 13: "%2d hours %2d minutes": whole hours of the day length and the
// fraction in minutes, truncated.
std::string FormatDayLengthRow(double dayLengthHours);

// Row 15: "Azimuth %s, Altitude %s", each "%.4lf" degrees.
std::string FormatSunPositionRow(const astro::BodyEvents& sun);

}  // namespace report
