#pragma once
// The place's own clock: its zone with the summer time it keeps, as the
// almanac shows every time (the report itself keeps its zone rules). A city
// reads its IANA zone's history from the system's database where one is
// installed, else its rule from the city table; a defined place takes the
// zone given for the run, or the fixed offset of its zone row.
//
// Instants are Julian dates in universal time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/Calendar.h"
#include "location/ObserverLocation.h"
#include "platform/ZoneDatabase.h"
#include "platform/ZoneHistory.h"

namespace report {

struct PlaceClock {
  std::string zoneName;  // "Europe/Berlin", a rule text, or "UTC+5:30"
  std::string source;    // where the clock comes from, for a header: "the system's zone database", ...
  std::string environment;  // the value of TZ that gives the computer this clock
  platform::ZoneHistory history;
};

// The clock of city row `row` (0..389).
PlaceClock CityClock(int row, platform::ZoneDatabase& database);

// The clock a zone text names: an IANA name found in the database, else an
// IANA name of the city table (its rule of today, without history), else a
// POSIX rule string; nullopt when it is none of these.
std::optional<PlaceClock> ZoneClock(std::string_view text, platform::ZoneDatabase& database);

// A fixed clock `zoneHours` behind universal time (hours added to local time
// to give UT, as the zone table writes it).
PlaceClock FixedClock(double zoneHours);

// The clock of the observer's place: a city's own clock; for a defined
// place the clock `given` for the run (--tz), else the fixed offset of its
// zone row.
PlaceClock ClockOfPlace(const location::ObserverLocation& place, const PlaceClock* given,
                        platform::ZoneDatabase& database);

// A reading of the place's clock.
struct LocalReading {
  astro::CalendarDate date;
  int hour = 0, minute = 0, second = 0;  // seconds truncated, never 60
  int weekday = 0;                       // 0 = Sunday
  platform::ZoneOffset offset;
};

// The clock's reading at `jd`. Minutes are those of the instant rounded to
// the nearest minute when `roundToMinute`, so "4:43" is the minute nearest
// the event.
LocalReading ReadClockAt(const PlaceClock& clock, double jd, bool roundToMinute = false);

// The first instant (JD, UT) of local date `date` on the clock.
double LocalDayStart(const PlaceClock& clock, const astro::CalendarDate& date);

// The calendar date after `date`.
astro::CalendarDate NextDate(const astro::CalendarDate& date);

// "UTC+2", "UTC+5:30", "UTC-3:30", "UTC" of an offset in seconds.
std::string OffsetLabel(std::int32_t utcOffsetSeconds);
// ISO 8601 "+02:00", "-03:30", "+00:00".
// An offset (seconds) as a number of whole minutes, as every text of ours
// writes it: an offset
// with seconds (a local mean time, Amsterdam's +0:19:32 before 1937) is
// rounded up (toward the east) to the next whole minute, so that a clock
// reading written with it is never earlier than the true one: local
// midnight reads 00:00:28 of the same date, not 23:59:32 of the day before.
std::int32_t WholeMinuteOffset(std::int32_t utcOffsetSeconds);

// "2026", "0001", "-0001", "+10000": an ISO 8601 year, four digits at
// least, a sign before years outside 0 to 9999.
std::string IsoYear(int year);

std::string IsoOffset(std::int32_t utcOffsetSeconds);
// "2026-06-21T04:43:12+02:00" (seconds truncated) of an instant on the clock;
// an offset with seconds (local mean time) is rounded up to the minute
// (WholeMinuteOffset), and the reading with it; the year as IsoYear.
std::string IsoLocalTime(const PlaceClock& clock, double jd);
// "2026-06-21T02:43:12Z".
std::string IsoUniversalTime(double jd);
// "CEST, UTC+2" of an offset (the abbreviation left out when it is empty or
// only repeats the offset).
std::string ZoneLabel(const platform::ZoneOffset& offset);

// The name the window gives the clock beside its times: the zone's
// abbreviation in force ("AEDT", "CEST"; "+11", "+0545" for a zone whose
// abbreviations have no letters), else, when it has none or an unusual one
// (other than 2 to kMaxClockLabelAbbreviation letters, digits, "+" or "-"),
// the offset "UTC+5:30" (OffsetLabel).
inline constexpr std::size_t kMaxClockLabelAbbreviation = 6;
std::string ClockLabel(const platform::ZoneOffset& offset);

// Seconds since 1970 (UT) of a JD, rounded to the nearest second, and back.
std::int64_t JulianToUnixSeconds(double jd);
double UnixSecondsToJulian(std::int64_t seconds);

}  // namespace report
