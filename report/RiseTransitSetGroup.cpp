#include <cmath>
#include <cstdint>
#include <ctime>

#include "astro/RiseSet.h"
#include "report/EventGroups.h"
#include "report/EventRows.h"
#include "report/ObserverTerms.h"

namespace report {
namespace {

// The day to search: the local clock reading in live mode, the universal
// date and time of the display instant in simulated mode; on the place's
// own clock its reading of the display instant in both modes.
std::tm DayOfSearch(const Pass& pass) {
  std::tm t{};
  if (pass.live || pass.placeClock != nullptr) {
    const std::tm& c = pass.localClockRow;
    t.tm_sec = c.tm_sec;
    t.tm_min = c.tm_min;
    t.tm_hour = c.tm_hour;
    t.tm_mday = c.tm_mday;
    t.tm_mon = c.tm_mon;
    t.tm_year = c.tm_year;
    t.tm_wday = c.tm_wday;
    t.tm_isdst = 0;
  } else {
    t.tm_sec = pass.utTime.second;
    t.tm_min = pass.utTime.minute;
    t.tm_hour = pass.utTime.hour;
    t.tm_mday = pass.utDate.day;
    t.tm_mon = pass.utDate.month - 1;
    t.tm_year = pass.utDate.year - 1900;
  }
  return t;
}

}  // namespace

void RunRiseTransitSetGroup(Pass& pass) {
  ReportEngine& e = pass.engine;
  const std::tm day = DayOfSearch(pass);
  astro::ObserverTerms terms = ObserverTermsOf(e.observer);
  if (pass.placeClock != nullptr) {
    pass.searchDay = {day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
    pass.searchJd0 = std::floor(astro::TmToJulian(day) - 0.5) + 0.5;
    // The search's day is the place's date on its own clock: its window
    // starts at the offset the clock keeps when that date begins.
    const double start = LocalDayStart(*pass.placeClock, pass.searchDay);
    const std::int32_t offset = pass.placeClock->history.At(JulianToUnixSeconds(start)).utcOffsetSeconds;
    terms.zoneHours = -WholeMinuteOffset(offset) / 60.0;
  }
  e.dayEventsCache.ComputeDayEvents(day, e.display.displayInstant, terms, e.sun, e.moon);

  pass.Value(10, pass.placeClock != nullptr
                     ? FormatEventTimesRow(e.moon, pass.searchJd0, pass.searchDay, *pass.placeClock)
                     : FormatEventTimesRow(e.moon, e.observer.zoneHours));
  pass.Value(11, FormatMoonPositionRow(e.moon));
}

}  // namespace report
