#include "report/BlueMoon.h"

#include <cmath>

#include "astro/Calendar.h"
#include "astro/MoonPhase.h"
#include "astro/PhaseEvents.h"

namespace report {

bool IsBlueMoon(double instant, double offsetDays) {
  // The lunation index k of the full moon nearest the instant: the mean
  // estimate, then the true times of its neighbours decide.
  const double estimate =
      std::round((instant - astro::kLunationZeroMeanJd) * astro::kInvSynodicMonthDays - 0.5);
  double k = estimate;
  double full = astro::TRUEPHASE(k, astro::kFullMoon).jd;
  for (const double candidate : {estimate - 1.0, estimate + 1.0}) {
    const double jd = astro::TRUEPHASE(candidate, astro::kFullMoon).jd;
    if (std::fabs(jd - instant) < std::fabs(full - instant)) {
      k = candidate;
      full = jd;
    }
  }
  const double previous = astro::TRUEPHASE(k - 1.0, astro::kFullMoon).jd;
  const astro::CalendarDate now = astro::JulianToCalendar(full + offsetDays);
  const astro::CalendarDate before = astro::JulianToCalendar(previous + offsetDays);
  return now.year == before.year && now.month == before.month;
}

}  // namespace report
