#include "almanac/Almanac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "astro/MoonPhase.h"
#include "astro/PhaseEvents.h"
#include "astro/RiseSet.h"
#include "astro/Seasons.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "report/ObserverTerms.h"

namespace {

using report::AlmanacDay;
using report::PlaceClock;

constexpr int kAdelaide = 1, kBerlin = 31, kCalcutta = 57, kKathmandu = 179, kLondon = 206,
              kLongyearbyen = 208, kSydney = 347, kTokyo = 357;

int Row(const char* name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (std::string(location::kCityTable[i].name) == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

// A city as a run with --city places it (the zone as the report reads it
// when the computer keeps no summer time).
location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  p.heightFeet = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}

// The built-in rules: the same clock with or without a database.
PlaceClock Clock(int row) {
  platform::NoZoneDatabase none;
  return report::CityClock(row, none);
}

int Minutes(const PlaceClock& c, double jd) {
  const report::LocalReading r = report::ReadClockAt(c, jd);
  return r.hour * 60 + r.minute;
}

double Seconds(const PlaceClock& c, double jd) {
  const report::LocalReading r = report::ReadClockAt(c, jd);
  return r.hour * 3600.0 + r.minute * 60.0 + r.second;
}

TEST(Almanac, CityRowsUsedHereAreTheOnesNamed) {
  EXPECT_STREQ(location::kCityTable[kLongyearbyen].name, "Longyearbyen, Svalbard");
  EXPECT_STREQ(location::kCityTable[kAdelaide].name, "Adelaide, Australia");
  EXPECT_STREQ(location::kCityTable[kLondon].name, "London, UK");
}

// Sunrise and sunset of 21 June 2026 on the place's own clock, against an
// independent ephemeris (PyEphem 4.1, upper limb at apparent altitude 0,
// 1010 hPa), within a minute: a northern place in summer time, a southern
// one in winter, half- and quarter-hour zones.
TEST(Almanac, SunOnThePlacesClockAgreesWithAnIndependentEphemeris) {
  struct Case {
    int row;
    double rise, set;  // local seconds after midnight
    const char* zone;
    int offsetMinutes;
  };
  auto hms = [](int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; };
  const Case cases[] = {
      {kBerlin, hms(4, 42, 42), hms(21, 33, 42), "CEST", 120},
      {kSydney, hms(6, 59, 42), hms(16, 54, 0), "AEST", 600},
      {kAdelaide, hms(7, 22, 58), hms(17, 11, 49), "ACST", 570},
      {kCalcutta, hms(4, 52, 28), hms(18, 24, 5), "IST", 330},
      {kKathmandu, hms(5, 8, 18), hms(19, 2, 40), "+0545", 345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(location::kCityTable[static_cast<std::size_t>(c.row)].name);
    const PlaceClock clock = Clock(c.row);
    const AlmanacDay d = report::ComputeAlmanacDays(clock, City(c.row), {2026, 6, 21}, 1).at(0);
    ASSERT_EQ(d.sun.horizon.rises.size(), 1u);
    ASSERT_EQ(d.sun.horizon.sets.size(), 1u);
    EXPECT_NEAR(Seconds(clock, d.sun.horizon.rises[0]), c.rise, 60.0);
    EXPECT_NEAR(Seconds(clock, d.sun.horizon.sets[0]), c.set, 60.0);
    EXPECT_EQ(d.offsetAtStart.abbreviation, c.zone);
    EXPECT_EQ(d.offsetAtStart.utcOffsetSeconds, c.offsetMinutes * 60);
    EXPECT_NEAR(d.sun.horizon.daysAbove, d.sun.horizon.sets[0] - d.sun.horizon.rises[0], 1e-9);
  }
  // The minute shown for Berlin is the one people read off their clocks.
  const PlaceClock berlin = Clock(kBerlin);
  const AlmanacDay d = report::ComputeAlmanacDays(berlin, City(kBerlin), {2026, 6, 21}, 1).at(0);
  const report::LocalReading rise = report::ReadClockAt(berlin, d.sun.horizon.rises[0], true);
  const report::LocalReading set = report::ReadClockAt(berlin, d.sun.horizon.sets[0], true);
  EXPECT_EQ(rise.hour * 100 + rise.minute, 443);
  EXPECT_EQ(set.hour * 100 + set.minute, 2133);
}

// Where the report's iteration and the bracketing search both settle on an
// event, they agree to the minute: every event the report settles on within
// its window is one the bracketing search finds there. And the bracketing
// search settles where the report gives up.
TEST(Almanac, DaySearchAgreesWithTheReportsSearchWhereBothSettle) {
  int compared = 0, reportGaveUp = 0;
  for (int row : {kBerlin, kSydney, kTokyo, kKathmandu, kCalcutta, kLondon, kLongyearbyen,
                  Row("Albuquerque, NM"), Row("Auckland, New Zealand"), Row("Barrow, AK"),
                  Row("Nuuk, Greenland"), Row("Reykjavik, Iceland"), Row("Punta Arenas, Chile")}) {
    location::ObserverLocation place = City(row);
    const astro::ObserverTerms obs = report::ObserverTermsOf(place);
    for (double jd0 = 2447892.5; jd0 < 2462502.5; jd0 += 173.0) {  // 1990 ... 2030
      astro::BodyEvents sun, moon;
      astro::FillDayEvents(jd0, obs, sun, moon);
      const astro::EventWindow w = astro::SearchWindow(obs.zoneHours);
      const double from = jd0 + w.start / 24.0, to = jd0 + w.end / 24.0;
      const astro::SunSpanEvents s = astro::SearchSunSpan(from, to, obs);
      const astro::MoonSpanEvents m = astro::SearchMoonSpan(from, to, obs);
      struct Pair {
        double reportHours;
        const std::vector<double>* found;
        const char* what;
      };
      const Pair pairs[] = {
          {sun.riseTime, &s.horizon.rises, "sunrise"},
          {sun.setTime, &s.horizon.sets, "sunset"},
          {sun.morningTwilight, &s.twilight.rises, "dawn"},
          {sun.eveningTwilight, &s.twilight.sets, "dusk"},
          {sun.transitTime, &s.transits, "sun transit"},
          {moon.riseTime, &m.horizon.rises, "moonrise"},
          {moon.setTime, &m.horizon.sets, "moonset"},
          {moon.transitTime, &m.transits, "moon transit"},
      };
      for (const Pair& p : pairs) {
        if (p.reportHours == astro::kDidNotSettle) {
          ++reportGaveUp;
          continue;
        }
        if (!astro::IsEventTime(p.reportHours)) continue;
        const double jd = jd0 + p.reportHours / 24.0;
        double nearest = 1e9;
        for (double f : *p.found) nearest = std::min(nearest, std::fabs(f - jd));
        EXPECT_LT(nearest * 1440.0, 1.0)
            << location::kCityTable[static_cast<std::size_t>(row)].name << " " << jd0 << " " << p.what;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(reportGaveUp, 0);
}

// The report shows "-" for the Moon's transit at Kathmandu on 3 April 2026
// though the Moon does cross the meridian that day.
TEST(Almanac, DaySearchFindsWhatTheReportsIterationMisses) {
  const location::ObserverLocation place = City(kKathmandu);
  const astro::ObserverTerms obs = report::ObserverTermsOf(place);
  astro::BodyEvents sun, moon;
  const double jd0 = astro::CalendarToJulian(2026, 3, 3, 0, 0, 0);
  astro::FillDayEvents(jd0, obs, sun, moon);
  EXPECT_EQ(moon.transitTime, astro::kDidNotSettle);
  const AlmanacDay d = report::ComputeAlmanacDays(Clock(kKathmandu), place, {2026, 4, 3}, 1).at(0);
  ASSERT_EQ(d.moon.transits.size(), 1u);
  EXPECT_GE(d.moon.transits[0], d.startJd);
  EXPECT_LT(d.moon.transits[0], d.endJd);
}

// Longyearbyen: midnight sun and polar night, with civil twilight all night
// in May and none at midwinter; the Moon's own polar days and nights.
TEST(Almanac, PolarPlaceInTheDaysTable) {
  const PlaceClock clock = Clock(kLongyearbyen);
  const location::ObserverLocation place = City(kLongyearbyen);
  const AlmanacDay june = report::ComputeAlmanacDays(clock, place, {2026, 6, 21}, 1).at(0);
  EXPECT_TRUE(june.sun.horizon.AllAbove());
  EXPECT_NEAR(june.sun.horizon.daysAbove, 1.0, 1e-9);
  const AlmanacDay december = report::ComputeAlmanacDays(clock, place, {2026, 12, 21}, 1).at(0);
  EXPECT_TRUE(december.sun.horizon.AllBelow());
  EXPECT_EQ(december.sun.horizon.daysAbove, 0.0);
  EXPECT_FALSE(december.sun.twilight.AllAbove());
  // Over a year: rises and sets stay paired, each on its own local date,
  // and the Moon is above all day and below all day on some dates.
  int moonAbove = 0, moonBelow = 0, sunRises = 0;
  for (const AlmanacDay& d : report::ComputeAlmanacDays(clock, place, {2026, 1, 1}, 365)) {
    for (const auto* list : {&d.sun.horizon.rises, &d.sun.horizon.sets, &d.moon.horizon.rises,
                             &d.moon.horizon.sets, &d.moon.transits})
      for (double jd : *list) {
        ASSERT_GE(jd, d.startJd);
        ASSERT_LT(jd, d.endJd);
        ASSERT_EQ(report::ReadClockAt(clock, jd).date.day, d.date.day);
      }
    moonAbove += d.moon.horizon.AllAbove();
    moonBelow += d.moon.horizon.AllBelow();
    sunRises += static_cast<int>(d.sun.horizon.rises.size());
  }
  EXPECT_GT(moonAbove, 20);
  EXPECT_GT(moonBelow, 20);
  EXPECT_GT(sunRises, 100);
  EXPECT_LT(sunRises, 200);
}

// An event on the date the clocks change is listed under that date, on the
// clock in force at its instant: the full moon of 28 March 2021 in Berlin
// (a 23-hour day) and the last quarter of 4 April 2021 in Sydney (25 hours).
TEST(Almanac, EventOnTheDayTheOffsetChanges) {
  struct Case {
    int row;
    astro::CalendarDate date;
    report::AlmanacEventKind kind;
    double hours;
    int offsetBefore, offsetAfter;  // minutes
  };
  const Case cases[] = {
      {kBerlin, {2021, 3, 28}, report::AlmanacEventKind::FullMoon, 23.0, 60, 120},
      {kSydney, {2021, 4, 4}, report::AlmanacEventKind::LastQuarter, 25.0, 660, 600},
  };
  for (const Case& c : cases) {
    const PlaceClock clock = Clock(c.row);
    const auto days = report::ComputeAlmanacDays(clock, City(c.row), c.date, 1);
    const AlmanacDay& d = days.at(0);
    EXPECT_TRUE(d.OffsetChanges());
    EXPECT_NEAR((d.endJd - d.startJd) * 24.0, c.hours, 1e-6);
    EXPECT_EQ(d.offsetAtStart.utcOffsetSeconds, c.offsetBefore * 60);
    EXPECT_EQ(d.offsetAtEnd.utcOffsetSeconds, c.offsetAfter * 60);
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_EQ(d.events[0].kind, c.kind);
    const report::LocalReading r = report::ReadClockAt(clock, d.events[0].jd);
    EXPECT_EQ(r.date.day, c.date.day);
    EXPECT_EQ(r.offset.utcOffsetSeconds,
              d.events[0].jd < d.changeJd ? c.offsetBefore * 60 : c.offsetAfter * 60);
  }
}

// The phase and season events are the report's own: every instant of the
// report's phase table over 2027 is one of them, and the year holds 49 or
// 50 phases and exactly four seasons.
TEST(Almanac, PhaseAndSeasonEventsAreTheReportsOwn) {
  const PlaceClock london = Clock(kLondon);
  const report::AlmanacRange year = report::YearRange(london, 2027);
  EXPECT_EQ(year.days, 365);
  const auto phases = report::PhaseEvents(year.fromJd, year.toJd);
  const auto seasons = report::SeasonEvents(year.fromJd, year.toJd);
  EXPECT_GE(phases.size(), 49u);
  EXPECT_LE(phases.size(), 50u);
  ASSERT_EQ(seasons.size(), 4u);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(seasons[s].jd, astro::SeasonInstant(s + 1, 2027, 0.0));
  int matched = 0;
  for (double jd = year.fromJd; jd < year.toJd; jd += 7.0) {
    const astro::PhaseTable table = astro::PHASEHUNT(jd + 0.5, 0.0);
    for (int i = 0; i < 8; ++i) {
      const double t = table.instants[static_cast<std::size_t>(i)];
      if (t < year.fromJd || t >= year.toJd) continue;
      bool found = false;
      for (const report::AlmanacEvent& e : phases)
        if (std::fabs(e.jd - t) < 1.0 / 1440.0 && static_cast<int>(e.kind) == i % 4) found = true;
      EXPECT_TRUE(found) << t;
      ++matched;
    }
  }
  EXPECT_GT(matched, 100);
  // Lunation numbers as the report's Last new moon row gives them.
  for (const report::AlmanacEvent& e : phases)
    if (e.kind == report::AlmanacEventKind::NewMoon) {
      EXPECT_EQ(e.lunation, astro::LunationNumber(e.jd));
    }
}

TEST(Almanac, NextEventAndHowLongUntilIt) {
  const PlaceClock tokyo = Clock(kTokyo);
  const location::ObserverLocation place = City(kTokyo);
  const double at = astro::CalendarToJulian(2026, 5, 21, 0, 0, 0);
  const auto full = report::NextEvent(report::AlmanacEventKind::FullMoon, at, tokyo, place);
  ASSERT_TRUE(full);
  EXPECT_GT(full->jd, at);
  EXPECT_LT(full->jd, at + astro::kSynodicMonthDays);
  const auto rise = report::NextEvent(report::AlmanacEventKind::Sunrise, at, tokyo, place);
  ASSERT_TRUE(rise);
  EXPECT_EQ(Minutes(tokyo, rise->jd) / 60, 4);  // about 4:25 JST
  // No sunrise at Longyearbyen from midsummer until mid-August... and none
  // at all within a short horizon in polar night.
  const auto polar = report::NextEvent(report::AlmanacEventKind::Sunrise,
                                       astro::CalendarToJulian(2026, 11, 1, 0, 0, 0),
                                       Clock(kLongyearbyen), City(kLongyearbyen), 20);
  EXPECT_FALSE(polar);
}

// Spans counted in whole seconds, the minutes cut toward zero.
TEST(Almanac, DurationTextOfWholeSeconds) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {3 * 86400 + 4 * 3600 + 12 * 60 + 30, "3 days 4 hours 12 minutes"},
      {3600, "1 hour 0 minutes"},
      {16 * 3600, "16 hours 0 minutes"},
      {16 * 3600 - 1, "15 hours 59 minutes"},
      {86400, "1 day 0 hours 0 minutes"},
      {2 * 86400 + 60, "2 days 0 hours 1 minute"},
      {59, "0 minutes"},
      {0, "0 minutes"},
      {-90, "0 minutes"},
  };
  for (const auto& c : cases) EXPECT_EQ(report::DurationText(c.seconds), c.text) << c.seconds;
  // Exact hours between two instants, whichever way the rounding of JDs near
  // 2.46 million falls.
  for (int k = 0; k < 200; ++k) {
    const double from = 2461400.5 + k * 0.013;
    const double to = from + 16.0 / 24.0;
    EXPECT_EQ(report::DurationText(report::JulianToUnixSeconds(to) - report::JulianToUnixSeconds(from)),
              "16 hours 0 minutes")
        << k;
  }
}

}  // namespace
