#include <ctime>

#include "astro/RiseSet.h"
#include "report/EventGroups.h"
#include "report/EventRows.h"
#include "report/ObserverTerms.h"

namespace report {
namespace {

// The day to search: the local clock reading in live mode, the universal
// date and time of the display instant in simulated mode.
std::tm DayOfSearch(const Pass& pass) {
  std::tm t{};
  if (pass.live) {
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
  e.dayEventsCache.ComputeDayEvents(DayOfSearch(pass), e.display.displayInstant,
                                    ObserverTermsOf(e.observer), e.sun, e.moon);

  pass.Value(10, FormatEventTimesRow(e.moon, e.observer.zoneHours));
  pass.Value(11, FormatMoonPositionRow(e.moon));
}

}  // namespace report
