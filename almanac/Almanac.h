#pragma once
// The almanac beside the report: days at a glance, the next event, and the
// phase and season events of a range, all for the place's own clock. The
// same series, refraction and phase routines as the report; the day search
// is the bracketing one (astro/DaySearch.h), over the place's local day.
//
// Instants are Julian dates in universal time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "almanac/SunHours.h"
#include "astro/DaySearch.h"
#include "location/ObserverLocation.h"
#include "report/PlaceClock.h"

namespace report {

enum class AlmanacEventKind {
  NewMoon,
  FirstQuarter,
  FullMoon,
  LastQuarter,
  MarchEquinox,
  JuneSolstice,
  SeptemberEquinox,
  DecemberSolstice,
  Sunrise,
  Sunset,
  Moonrise,
  Moonset,
};

// "New moon", "First quarter", "Full moon", "Last quarter", "March equinox",
// "June solstice", "September equinox", "December solstice", "Sunrise",
// "Sunset", "Moonrise", "Moonset".
const char* EventName(AlmanacEventKind kind);
// "new-moon", "first-quarter", ... "moonset": the event's name in UIDs and JSON.
const char* EventKey(AlmanacEventKind kind);
bool IsPhase(AlmanacEventKind kind);
bool IsSeason(AlmanacEventKind kind);

struct AlmanacEvent {
  AlmanacEventKind kind = AlmanacEventKind::NewMoon;
  double jd = 0.0;   // JD (UT)
  int lunation = 0;  // phases: the number of the lunation (LunationNumber of its new moon)
  int year = 0;      // seasons: the year
};

// The new moons, quarters and full moons (TRUEPHASE, as the report's phase
// table) in [fromJd, toJd), in order.
std::vector<AlmanacEvent> PhaseEvents(double fromJd, double toJd);
// The equinoxes and solstices (SeasonInstant, shift 0, as the report's
// simulated mode) in [fromJd, toJd), in order.
std::vector<AlmanacEvent> SeasonEvents(double fromJd, double toJd);
// Both, merged in order.
std::vector<AlmanacEvent> PhaseAndSeasonEvents(double fromJd, double toJd);

// One local date of the place.
struct AlmanacDay {
  astro::CalendarDate date;
  int weekday = 0;       // 0 = Sunday
  double startJd = 0.0;  // first instant of the local date
  double endJd = 0.0;    // first instant of the next
  platform::ZoneOffset offsetAtStart;
  platform::ZoneOffset offsetAtEnd;  // differs from offsetAtStart on a day the clocks change
  double changeJd = 0.0;             // that day: the instant of the change
  astro::SunSpanEvents sun;
  astro::MoonSpanEvents moon;
  double moonIlluminatedFraction = 0.0;  // at local noon (MOONPHASE)
  int moonAgeDays = 0;                   // whole days of the age at local noon
  std::string moonPhaseName;             // by those days, as the report names them
  std::vector<AlmanacEvent> events;      // phases and seasons of this date
  // The twilights and the blue and golden hours, when asked for (from the
  // same search as `sun`, whose altitudes then hold SunHoursAltitudes()).
  std::optional<SunHoursDay> sunHours;
  bool OffsetChanges() const { return offsetAtEnd.utcOffsetSeconds != offsetAtStart.utcOffsetSeconds; }
};

// `count` local dates from `from` on the place's clock; with `sunHours`
// each with its twilights and blue and golden hours too (the Sun's day
// searched once for all of them, and one day more for the hours that end
// after the last date).
std::vector<AlmanacDay> ComputeAlmanacDays(const PlaceClock& clock,
                                           const location::ObserverLocation& place,
                                           const astro::CalendarDate& from, int count,
                                           bool sunHours = false);

// The next event of `kind` strictly after `afterJd`; nullopt when there is
// none within `maxDays` (a rise or set at a polar place).
std::optional<AlmanacEvent> NextEvent(AlmanacEventKind kind, double afterJd, const PlaceClock& clock,
                                      const location::ObserverLocation& place, int maxDays = 400);

// The span of a calendar year on the place's clock, and of the twelve
// months from a local date (to the same date a year later).
struct AlmanacRange {
  double fromJd = 0.0;
  double toJd = 0.0;
  astro::CalendarDate firstDate;
  int days = 0;  // local dates in the range
};
AlmanacRange YearRange(const PlaceClock& clock, int year);
AlmanacRange DaysRange(const PlaceClock& clock, const astro::CalendarDate& from, int days);
AlmanacRange TwelveMonthsRange(const PlaceClock& clock, const astro::CalendarDate& from);

// "3 days 4 hours 12 minutes" (leading zero units left out; "0 minutes"
// for less than a minute) of a span in whole seconds, the minutes cut
// toward zero; a negative span reads "0 minutes". Take the seconds of the
// two instants (JulianToUnixSeconds), not of a difference of Julian dates,
// whose rounding error reads an exact 16 hours as "15 hours 59 minutes".
std::string DurationText(std::int64_t seconds);
std::string DurationText(double) = delete;  // a span in days: pass whole seconds

}  // namespace report
