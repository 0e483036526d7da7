#include "almanac/Almanac.h"

#include <algorithm>
#include <cmath>

#include "astro/MoonPhase.h"
#include "astro/PhaseEvents.h"
#include "astro/Seasons.h"
#include "report/Formats.h"
#include "report/ObserverTerms.h"

namespace report {
namespace {

constexpr double kDayMarginDays = 40.0;  // more than a lunation

astro::CalendarDate DateOf(double jd) { return astro::JulianToCalendar(jd); }

// "Waxing Crescent" from the report's " : : Waxing Crescent : :".
std::string PlainPhaseName(int wholeDays) {
  std::string s = PhaseName(wholeDays, false);
  const std::size_t a = s.find_first_not_of(" :");
  const std::size_t b = s.find_last_not_of(" :");
  return a == std::string::npos ? s : s.substr(a, b - a + 1);
}

// Whole days between two dates.
int DaysBetween(const astro::CalendarDate& a, const astro::CalendarDate& b) {
  const double ja = astro::CalendarToJulian(a.year, a.month - 1, a.day, 12, 0, 0);
  const double jb = astro::CalendarToJulian(b.year, b.month - 1, b.day, 12, 0, 0);
  return static_cast<int>(std::lround(jb - ja));
}

}  // namespace

const char* EventName(AlmanacEventKind k) {
  switch (k) {
    case AlmanacEventKind::NewMoon: return "New moon";
    case AlmanacEventKind::FirstQuarter: return "First quarter";
    case AlmanacEventKind::FullMoon: return "Full moon";
    case AlmanacEventKind::LastQuarter: return "Last quarter";
    case AlmanacEventKind::MarchEquinox: return "March equinox";
    case AlmanacEventKind::JuneSolstice: return "June solstice";
    case AlmanacEventKind::SeptemberEquinox: return "September equinox";
    case AlmanacEventKind::DecemberSolstice: return "December solstice";
    case AlmanacEventKind::Sunrise: return "Sunrise";
    case AlmanacEventKind::Sunset: return "Sunset";
    case AlmanacEventKind::Moonrise: return "Moonrise";
    case AlmanacEventKind::Moonset: return "Moonset";
  }
  return "";
}

const char* EventKey(AlmanacEventKind k) {
  switch (k) {
    case AlmanacEventKind::NewMoon: return "new-moon";
    case AlmanacEventKind::FirstQuarter: return "first-quarter";
    case AlmanacEventKind::FullMoon: return "full-moon";
    case AlmanacEventKind::LastQuarter: return "last-quarter";
    case AlmanacEventKind::MarchEquinox: return "march-equinox";
    case AlmanacEventKind::JuneSolstice: return "june-solstice";
    case AlmanacEventKind::SeptemberEquinox: return "september-equinox";
    case AlmanacEventKind::DecemberSolstice: return "december-solstice";
    case AlmanacEventKind::Sunrise: return "sunrise";
    case AlmanacEventKind::Sunset: return "sunset";
    case AlmanacEventKind::Moonrise: return "moonrise";
    case AlmanacEventKind::Moonset: return "moonset";
  }
  return "";
}

bool IsPhase(AlmanacEventKind k) {
  return k == AlmanacEventKind::NewMoon || k == AlmanacEventKind::FirstQuarter ||
         k == AlmanacEventKind::FullMoon || k == AlmanacEventKind::LastQuarter;
}

bool IsSeason(AlmanacEventKind k) {
  return k == AlmanacEventKind::MarchEquinox || k == AlmanacEventKind::JuneSolstice ||
         k == AlmanacEventKind::SeptemberEquinox || k == AlmanacEventKind::DecemberSolstice;
}

std::vector<AlmanacEvent> PhaseEvents(double fromJd, double toJd) {
  static constexpr AlmanacEventKind kKinds[4] = {AlmanacEventKind::NewMoon,
                                                 AlmanacEventKind::FirstQuarter,
                                                 AlmanacEventKind::FullMoon,
                                                 AlmanacEventKind::LastQuarter};
  static constexpr double kSelectors[4] = {astro::kNewMoon, astro::kFirstQuarter, astro::kFullMoon,
                                           astro::kLastQuarter};
  std::vector<AlmanacEvent> out;
  // Lunation indices count from the mean new moon of 1900 January 1; start
  // one lunation early, as true times stray some hours from the mean.
  double k = std::floor((fromJd - astro::kLunationZeroMeanJd) * astro::kInvSynodicMonthDays) - 1.0;
  for (;; k += 1.0) {
    const double newMoon = astro::TRUEPHASE(k, astro::kNewMoon).jd;
    if (newMoon >= toJd) break;
    const int lunation = astro::LunationNumber(newMoon);
    for (int i = 0; i < 4; ++i) {
      const double jd = i == 0 ? newMoon : astro::TRUEPHASE(k, kSelectors[i]).jd;
      if (jd >= fromJd && jd < toJd) out.push_back({kKinds[i], jd, lunation, 0});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const AlmanacEvent& a, const AlmanacEvent& b) { return a.jd < b.jd; });
  return out;
}

std::vector<AlmanacEvent> SeasonEvents(double fromJd, double toJd) {
  static constexpr AlmanacEventKind kKinds[4] = {AlmanacEventKind::MarchEquinox,
                                                 AlmanacEventKind::JuneSolstice,
                                                 AlmanacEventKind::SeptemberEquinox,
                                                 AlmanacEventKind::DecemberSolstice};
  std::vector<AlmanacEvent> out;
  for (int y = DateOf(fromJd).year - 1; y <= DateOf(toJd).year + 1; ++y)
    for (int s = astro::kMarchEquinox; s <= astro::kDecemberSolstice; ++s) {
      const double jd = astro::SeasonInstant(s, y, 0.0);
      if (jd >= fromJd && jd < toJd) out.push_back({kKinds[s - 1], jd, 0, y});
    }
  return out;
}

std::vector<AlmanacEvent> PhaseAndSeasonEvents(double fromJd, double toJd) {
  std::vector<AlmanacEvent> out = PhaseEvents(fromJd, toJd);
  const std::vector<AlmanacEvent> seasons = SeasonEvents(fromJd, toJd);
  out.insert(out.end(), seasons.begin(), seasons.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const AlmanacEvent& a, const AlmanacEvent& b) { return a.jd < b.jd; });
  return out;
}

std::vector<AlmanacDay> ComputeAlmanacDays(const PlaceClock& clock,
                                           const location::ObserverLocation& place,
                                           const astro::CalendarDate& from, int count, bool sunHours) {
  std::vector<AlmanacDay> days;
  if (count <= 0) return days;
  days.reserve(static_cast<std::size_t>(count));
  const astro::ObserverTerms obs = ObserverTermsOf(place);
  const std::vector<double> altitudes = sunHours ? SunHoursAltitudes() : std::vector<double>();
  astro::CalendarDate date = from;
  double start = LocalDayStart(clock, date);
  const double first = start;
  for (int i = 0; i < count; ++i) {
    AlmanacDay d;
    d.date = date;
    const astro::CalendarDate next = NextDate(date);
    d.startJd = start;
    d.endJd = LocalDayStart(clock, next);
    const LocalReading r = ReadClockAt(clock, d.startJd);
    d.weekday = r.weekday;
    d.offsetAtStart = r.offset;
    d.offsetAtEnd = clock.history.At(JulianToUnixSeconds(d.endJd) - 1);
    if (d.OffsetChanges()) {
      // The change: the last second with the day's first offset, plus one.
      std::int64_t lo = JulianToUnixSeconds(d.startJd), hi = JulianToUnixSeconds(d.endJd) - 1;
      while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (clock.history.At(mid).utcOffsetSeconds == d.offsetAtStart.utcOffsetSeconds) lo = mid;
        else hi = mid;
      }
      d.changeJd = UnixSecondsToJulian(hi);
    }
    d.sun = astro::SearchSunSpan(d.startJd, d.endJd, obs, altitudes);
    d.moon = astro::SearchMoonSpan(d.startJd, d.endJd, obs);
    // Local noon: the first instant the clock reads 12:00 that day.
    const double localNoon = astro::CalendarToJulian(date.year, date.month - 1, date.day, 12, 0, 0);
    const double noon =
        UnixSecondsToJulian(clock.history.FirstInstantAtOrAfterLocal(JulianToUnixSeconds(localNoon)));
    const astro::PhaseReport phase = astro::MOONPHASE(noon);
    d.moonIlluminatedFraction = phase.illuminatedFraction;
    d.moonAgeDays = static_cast<int>(phase.age);
    d.moonPhaseName = PlainPhaseName(d.moonAgeDays);
    days.push_back(std::move(d));
    date = next;
    start = days.back().endJd;
  }
  if (sunHours) {
    // An hour that starts on a date may end on the next: the day after the
    // last is searched too.
    const double after = LocalDayStart(clock, NextDate(date));
    const astro::SunSpanEvents extra = astro::SearchSunSpan(start, after, obs, altitudes);
    for (std::size_t i = 0; i < days.size(); ++i) {
      AlmanacDay& d = days[i];
      SunHoursDay h = SunHoursOf(d.sun, i + 1 < days.size() ? days[i + 1].sun : extra);
      h.date = d.date;
      h.startJd = d.startJd;
      h.endJd = d.endJd;
      d.sunHours = h;
    }
  }
  const std::vector<AlmanacEvent> events = PhaseAndSeasonEvents(first, start);
  std::size_t di = 0;
  for (const AlmanacEvent& e : events) {
    while (di < days.size() && e.jd >= days[di].endJd) ++di;
    if (di == days.size()) break;
    days[di].events.push_back(e);
  }
  return days;
}

std::optional<AlmanacEvent> NextEvent(AlmanacEventKind kind, double afterJd, const PlaceClock& clock,
                                      const location::ObserverLocation& place, int maxDays) {
  if (IsPhase(kind) || IsSeason(kind)) {
    const double span = IsPhase(kind) ? kDayMarginDays : 370.0;
    for (const AlmanacEvent& e :
         IsPhase(kind) ? PhaseEvents(afterJd, afterJd + span) : SeasonEvents(afterJd, afterJd + span))
      if (e.kind == kind && e.jd > afterJd) return e;
    return std::nullopt;
  }
  const astro::ObserverTerms obs = ObserverTermsOf(place);
  astro::CalendarDate date = ReadClockAt(clock, afterJd).date;
  double start = LocalDayStart(clock, date);
  for (int i = 0; i <= maxDays; ++i) {
    const astro::CalendarDate next = NextDate(date);
    const double end = LocalDayStart(clock, next);
    std::vector<double> found;
    if (kind == AlmanacEventKind::Sunrise || kind == AlmanacEventKind::Sunset) {
      const astro::SunSpanEvents s = astro::SearchSunSpan(start, end, obs);
      found = kind == AlmanacEventKind::Sunrise ? s.horizon.rises : s.horizon.sets;
    } else {
      const astro::MoonSpanEvents m = astro::SearchMoonSpan(start, end, obs);
      found = kind == AlmanacEventKind::Moonrise ? m.horizon.rises : m.horizon.sets;
    }
    for (double jd : found)
      if (jd > afterJd) return AlmanacEvent{kind, jd, 0, 0};
    date = next;
    start = end;
  }
  return std::nullopt;
}

AlmanacRange DaysRange(const PlaceClock& clock, const astro::CalendarDate& from, int days) {
  AlmanacRange r;
  r.firstDate = from;
  r.days = days;
  r.fromJd = LocalDayStart(clock, from);
  const double noon = astro::CalendarToJulian(from.year, from.month - 1, from.day, 12, 0, 0);
  r.toJd = LocalDayStart(clock, astro::JulianToCalendar(noon + days));
  return r;
}

AlmanacRange YearRange(const PlaceClock& clock, int year) {
  const astro::CalendarDate first{year, 1, 1};
  return DaysRange(clock, first, DaysBetween(first, astro::CalendarDate{year + 1, 1, 1}));
}

AlmanacRange TwelveMonthsRange(const PlaceClock& clock, const astro::CalendarDate& from) {
  astro::CalendarDate end{from.year + 1, from.month, from.day};
  if (end.month == 2 && end.day == 29) end.day = 28;  // from 29 February to 28 February
  return DaysRange(clock, from, DaysBetween(from, end));
}

std::string DurationText(std::int64_t seconds) {
  const std::int64_t minutes = std::max<std::int64_t>(seconds, 0) / 60;
  const std::int64_t d = minutes / 1440, h = minutes / 60 % 24, m = minutes % 60;
  auto part = [](std::int64_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
  };
  std::string out;
  if (d > 0) out += part(d, "day");
  if (d > 0 || h > 0) out += (out.empty() ? "" : " ") + part(h, "hour");
  out += (out.empty() ? "" : " ") + part(m, "minute");
  return out;
}

}  // namespace report
