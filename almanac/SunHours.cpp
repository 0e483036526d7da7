#include "almanac/SunHours.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "report/ObserverTerms.h"

namespace report {
namespace {

// The indices of SunSpanEvents::altitudes, as kSunHoursAltitudesDeg lists them.
enum AltitudeIndex { kNautical, kAstronomical, kBlueLow, kBlueHigh, kGoldenHigh };
static_assert(kGoldenHourLowDeg == kBlueHourHighDeg, "the golden hour's low end is searched once");

ThresholdDay ThresholdOf(const astro::HorizonCrossings& c) {
  ThresholdDay t;
  if (!c.rises.empty()) t.morning = c.rises.front();
  if (!c.sets.empty()) t.evening = c.sets.back();
  t.state = c.AllAbove()   ? ThresholdState::AboveAllDay
            : c.AllBelow() ? ThresholdState::BelowAllDay
                           : ThresholdState::Crossed;
  return t;
}

// The crossings of one threshold over the day and the next, in order.
std::vector<double> Joined(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::optional<double> FirstAfter(const std::vector<double>& v, double jd) {
  const auto it = std::upper_bound(v.begin(), v.end(), jd);
  if (it == v.end()) return std::nullopt;
  return *it;
}

std::optional<double> Earlier(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The band [low, high]: entered from below at the first rise through `low`
// within the day (morning) or from above at the first set through `high`
// (evening); left at the next crossing out of it, up through `high` or down
// through `low`, within the day or the next.
struct Band {
  const astro::HorizonCrossings *lowDay, *lowNext, *highDay, *highNext;
};

std::optional<SunPeriod> Period(const Band& b, bool morning) {
  const std::vector<double>& starts = morning ? b.lowDay->rises : b.highDay->sets;
  if (starts.empty()) return std::nullopt;
  SunPeriod p;
  p.startJd = starts.front();
  const std::vector<double> upHigh = Joined(b.highDay->rises, b.highNext->rises);
  const std::vector<double> downLow = Joined(b.lowDay->sets, b.lowNext->sets);
  p.endJd = Earlier(FirstAfter(upHigh, p.startJd), FirstAfter(downLow, p.startJd));
  return p;
}

}  // namespace

std::vector<double> SunHoursAltitudes() {
  return {std::begin(kSunHoursAltitudesDeg), std::end(kSunHoursAltitudesDeg)};
}

SunHoursDay SunHoursOf(const astro::SunSpanEvents& day, const astro::SunSpanEvents& next) {
  SunHoursDay d;
  d.civil = ThresholdOf(day.twilight);
  d.nautical = ThresholdOf(day.altitudes[kNautical]);
  d.astronomical = ThresholdOf(day.altitudes[kAstronomical]);
  const auto& a = day.altitudes;
  const auto& n = next.altitudes;
  const Band blue{&a[kBlueLow], &n[kBlueLow], &a[kBlueHigh], &n[kBlueHigh]};
  const Band golden{&a[kBlueHigh], &n[kBlueHigh], &a[kGoldenHigh], &n[kGoldenHigh]};
  d.morningBlue = Period(blue, true);
  d.eveningBlue = Period(blue, false);
  d.morningGolden = Period(golden, true);
  d.eveningGolden = Period(golden, false);
  return d;
}

std::vector<SunHoursDay> ComputeSunHoursDays(const PlaceClock& clock,
                                             const location::ObserverLocation& place,
                                             const astro::CalendarDate& from, int count) {
  std::vector<SunHoursDay> days;
  if (count <= 0) return days;
  const astro::ObserverTerms obs = ObserverTermsOf(place);
  const std::vector<double> altitudes = SunHoursAltitudes();
  astro::CalendarDate date = from;
  double start = LocalDayStart(clock, date);
  double end = LocalDayStart(clock, NextDate(date));
  astro::SunSpanEvents day = astro::SearchSunSpan(start, end, obs, altitudes);
  for (int i = 0; i < count; ++i) {
    const astro::CalendarDate next = NextDate(date);
    const double nextEnd = LocalDayStart(clock, NextDate(next));
    astro::SunSpanEvents following = astro::SearchSunSpan(end, nextEnd, obs, altitudes);
    SunHoursDay d = SunHoursOf(day, following);
    d.date = date;
    d.startJd = start;
    d.endJd = end;
    days.push_back(d);
    date = next;
    start = end;
    end = nextEnd;
    day = std::move(following);
  }
  return days;
}

const char* SunHoursEventKey(SunHoursEventKind kind) {
  switch (kind) {
    case SunHoursEventKind::CivilDawn: return "civil-dawn";
    case SunHoursEventKind::CivilDusk: return "civil-dusk";
    case SunHoursEventKind::NauticalDawn: return "nautical-dawn";
    case SunHoursEventKind::NauticalDusk: return "nautical-dusk";
    case SunHoursEventKind::AstronomicalDawn: return "astronomical-dawn";
    case SunHoursEventKind::AstronomicalDusk: return "astronomical-dusk";
    case SunHoursEventKind::GoldenHour: return "golden-hour";
    case SunHoursEventKind::BlueHour: return "blue-hour";
  }
  return "";
}

std::string SunHoursEventName(const SunHoursEvent& e) {
  switch (e.kind) {
    case SunHoursEventKind::CivilDawn: return "Civil dawn";
    case SunHoursEventKind::CivilDusk: return "Civil dusk";
    case SunHoursEventKind::NauticalDawn: return "Nautical dawn";
    case SunHoursEventKind::NauticalDusk: return "Nautical dusk";
    case SunHoursEventKind::AstronomicalDawn: return "Astronomical dawn";
    case SunHoursEventKind::AstronomicalDusk: return "Astronomical dusk";
    case SunHoursEventKind::GoldenHour: return e.morning ? "Morning golden hour" : "Evening golden hour";
    case SunHoursEventKind::BlueHour: return e.morning ? "Morning blue hour" : "Evening blue hour";
  }
  return "";
}

std::optional<SunHoursEvent> NextSunHoursEvent(SunHoursEventKind kind, double afterJd,
                                               const PlaceClock& clock,
                                               const location::ObserverLocation& place, int maxDays) {
  using K = SunHoursEventKind;
  const astro::ObserverTerms obs = ObserverTermsOf(place);
  const std::vector<double> altitudes = SunHoursAltitudes();
  astro::CalendarDate date = ReadClockAt(clock, afterJd).date;
  double start = LocalDayStart(clock, date);
  double end = LocalDayStart(clock, NextDate(date));
  astro::SunSpanEvents day = astro::SearchSunSpan(start, end, obs, altitudes);
  for (int i = 0; i < maxDays; ++i) {
    const astro::CalendarDate next = NextDate(date);
    const double nextEnd = LocalDayStart(clock, NextDate(next));
    astro::SunSpanEvents following = astro::SearchSunSpan(end, nextEnd, obs, altitudes);
    std::optional<SunHoursEvent> best;
    auto consider = [&](double jd, std::optional<double> endJd, bool morning) {
      if (jd <= afterJd || (best && best->jd <= jd)) return;
      best = SunHoursEvent{kind, jd, endJd, morning};
    };
    auto crossings = [&](const astro::HorizonCrossings& c, bool dawn) {
      for (double jd : dawn ? c.rises : c.sets) consider(jd, std::nullopt, dawn);
    };
    switch (kind) {
      case K::CivilDawn: crossings(day.twilight, true); break;
      case K::CivilDusk: crossings(day.twilight, false); break;
      case K::NauticalDawn: crossings(day.altitudes[kNautical], true); break;
      case K::NauticalDusk: crossings(day.altitudes[kNautical], false); break;
      case K::AstronomicalDawn: crossings(day.altitudes[kAstronomical], true); break;
      case K::AstronomicalDusk: crossings(day.altitudes[kAstronomical], false); break;
      case K::GoldenHour:
      case K::BlueHour: {
        const SunHoursDay h = SunHoursOf(day, following);
        const bool golden = kind == K::GoldenHour;
        for (const auto& [p, morning] : {std::pair{golden ? h.morningGolden : h.morningBlue, true},
                                         std::pair{golden ? h.eveningGolden : h.eveningBlue, false}})
          if (p) consider(p->startJd, p->endJd, morning);
        break;
      }
    }
    if (best) return best;
    date = next;
    start = end;
    end = nextEnd;
    day = std::move(following);
  }
  return std::nullopt;
}

}  // namespace report
