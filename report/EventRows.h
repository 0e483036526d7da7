#pragma once
// Row texts of the rise/transit/set group, the Sun group and the Sun's position.

#include <string>

#include "astro/BodyEvents.h"
#include "astro/Calendar.h"
#include "report/PlaceClock.h"

namespace report {

// Rows 10 and 14: "Rises %s, Transit %s, Sets %s" of the body's times on the
// zone's clock (or their marker texts).
std::string FormatEventTimesRow(const astro::BodyEvents& body, double zoneHours);

// Rows 10 and 14 on the place's own clock: each time (universal hours after
// jd0, the 0h UT of local date `day`) read on `clock` at its own instant,
// to the nearest minute, as "%d:%02d"; hours beyond the day's midnights
// count on (a time of the next local date reads 24:10, of the date before
// -0:30), and the marker texts stay, as FormatClockHours writes them.
std::string FormatPlaceClockHours(double hours, double jd0, const astro::CalendarDate& day,
                                  const PlaceClock& clock);
std::string FormatEventTimesRow(const astro::BodyEvents& body, double jd0,
                                const astro::CalendarDate& day, const PlaceClock& clock);

// Row 11: "Azimuth %s, Altitude %s, SD %s": the Moon's azimuth and altitude
// "%.4lf", its topocentric semi-diameter "%.8lf", degrees.
std::string FormatMoonPositionRow(const astro::BodyEvents& moon);

// Row 13: "%2d hours %2d minutes": whole hours of the day length and the
// fraction in minutes, truncated.
std::string FormatDayLengthRow(double dayLengthHours);

// Row 15: "Azimuth %s, Altitude %s", each "%.4lf" degrees.
std::string FormatSunPositionRow(const astro::BodyEvents& sun);

}  // namespace report
