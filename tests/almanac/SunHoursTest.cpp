#include "almanac/SunHours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "report/ObserverTerms.h"

namespace {

using report::SunHoursDay;
using report::ThresholdState;

constexpr int kBerlin = 31, kEdinburgh = 107, kHelsinki = 152, kLongyearbyen = 208;

location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  p.heightFeet = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}

report::PlaceClock Clock(int row) {
  platform::NoZoneDatabase none;
  return report::CityClock(row, none);
}

// Tromso is no city of the table: 69 39' N, 18 57' E, on Norway's clock.
location::ObserverLocation Tromso() {
  location::ObserverLocation p;
  p.name = "Tromso";
  p.latitude = 69.65;
  p.longitude = -18.95;
  p.heightFeet = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}
report::PlaceClock TromsoClock() {
  platform::NoZoneDatabase none;
  return report::ZoneClock("CET-1CEST,M3.5.0,M10.5.0/3", none).value();
}

TEST(SunHours, CityRowsUsedHereAreTheOnesNamed) {
  EXPECT_EQ(std::string(location::kCityTable[kBerlin].name), "Berlin, Germany");
  EXPECT_EQ(std::string(location::kCityTable[kEdinburgh].name), "Edinburgh, UK");
  EXPECT_EQ(std::string(location::kCityTable[kHelsinki].name), "Helsinki, Finland");
  EXPECT_EQ(std::string(location::kCityTable[kLongyearbyen].name), "Longyearbyen, Svalbard");
}

constexpr auto C = ThresholdState::Crossed, A = ThresholdState::AboveAllDay,
               B = ThresholdState::BelowAllDay;

// Which events a high-latitude day has: the three twilights' states, and
// whether each of the morning and evening blue and golden hours starts that
// day. The Sun's centre's extreme altitudes at the solstices (the latitude
// and 23.44 degrees of declination) say what to expect.
struct HighCase {
  const char* name;
  int row;  // -1: Tromso
  astro::CalendarDate date;
  ThresholdState civil, nautical, astronomical;
  bool allNight, noCivil;
  bool morningBlue, eveningBlue, morningGolden, eveningGolden;
};

const HighCase kHighCases[] = {
    // Midnight sun, the Sun above +11.7 all day: no twilight, no hour.
    {"Longyearbyen June",
     kLongyearbyen,
     {2026, 6, 21},
     A,
     A,
     A,
     true,
     false,
     false,
     false,
     false,
     false},
    // Polar night, the Sun at most -11.7: nautical twilight only.
    {"Longyearbyen December",
     kLongyearbyen,
     {2026, 12, 21},
     B,
     C,
     C,
     false,
     true,
     false,
     false,
     false,
     false},
    // The Sun between +3.1 and +43.8: an evening golden hour lasting to the morning.
    {"Tromso June", -1, {2026, 6, 21}, A, A, A, true, false, false, false, false, true},
    // Polar night with the Sun up to -3.1: the blue hours and one golden hour about noon.
    {"Tromso December", -1, {2026, 12, 21}, C, C, C, false, false, true, true, true, false},
    // Down to -6.4: civil twilight just, the evening blue hour lasting to the morning.
    {"Helsinki June", kHelsinki, {2026, 6, 21}, C, A, A, true, false, false, true, true, true},
    {"Helsinki December", kHelsinki, {2026, 12, 21}, C, C, C, false, false, true, true, true, true},
    // Down to -10.6: twilight all night, every hour.
    {"Edinburgh June", kEdinburgh, {2026, 6, 21}, C, A, A, true, false, true, true, true, true},
    {"Edinburgh December", kEdinburgh, {2026, 12, 21}, C, C, C, false, false, true, true, true, true},
};

void PrintTo(const HighCase& c, std::ostream* os) { *os << c.name; }

class SunHoursHigh : public ::testing::TestWithParam<HighCase> {};

TEST_P(SunHoursHigh, EventsPresentAndAbsent) {
  const HighCase& c = GetParam();
  const location::ObserverLocation place = c.row < 0 ? Tromso() : City(c.row);
  const report::PlaceClock clock = c.row < 0 ? TromsoClock() : Clock(c.row);
  const SunHoursDay d = report::ComputeSunHoursDays(clock, place, c.date, 1).at(0);
  EXPECT_EQ(d.civil.state, c.civil);
  EXPECT_EQ(d.nautical.state, c.nautical);
  EXPECT_EQ(d.astronomical.state, c.astronomical);
  EXPECT_EQ(d.TwilightAllNight(), c.allNight);
  EXPECT_EQ(d.NoCivilTwilight(), c.noCivil);
  for (const report::ThresholdDay* t : {&d.civil, &d.nautical, &d.astronomical}) {
    EXPECT_EQ(t->morning.has_value() || t->evening.has_value(), t->state == C);
    for (const std::optional<double>& jd : {t->morning, t->evening})
      if (jd) {
        EXPECT_TRUE(*jd >= d.startJd && *jd < d.endJd);
      }
  }
  const struct {
    const std::optional<report::SunPeriod>* period;
    bool expected;
    const char* what;
  } periods[] = {{&d.morningBlue, c.morningBlue, "morning blue"},
                 {&d.eveningBlue, c.eveningBlue, "evening blue"},
                 {&d.morningGolden, c.morningGolden, "morning golden"},
                 {&d.eveningGolden, c.eveningGolden, "evening golden"}};
  for (const auto& p : periods) {
    ASSERT_EQ(p.period->has_value(), p.expected) << p.what;
    if (!*p.period) continue;
    const report::SunPeriod& s = **p.period;
    // It starts within the day and ends within the day after at the latest.
    EXPECT_GE(s.startJd, d.startJd) << p.what;
    EXPECT_LT(s.startJd, d.endJd) << p.what;
    ASSERT_TRUE(s.endJd.has_value()) << p.what;
    EXPECT_GT(*s.endJd, s.startJd) << p.what;
    EXPECT_LT(*s.endJd - s.startJd, 1.0) << p.what;
  }
  // Hours that outlast the night end the next local day.
  if (c.row < 0 && c.eveningGolden) {
    EXPECT_GE(*d.eveningGolden->endJd, d.endJd);
  }
  if (c.row == kHelsinki && c.allNight) {
    EXPECT_GE(*d.eveningBlue->endJd, d.endJd);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SunHoursHigh, ::testing::ValuesIn(kHighCases),
                         [](const ::testing::TestParamInfo<HighCase>& caseInfo) {
                           std::string n = caseInfo.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Julian date of a UT reading.
double Ut(int year, int month, int day, int h, int m, int s) {
  return astro::CalendarToJulian(year, month - 1, day, h, m, s);
}

// Berlin (52 31' N, 13 24' E), 15 April 2026, against PyEphem 4.1.4
// (python3-ephem): Observer lat '52:31', lon '13:24', elevation 0,
// pressure 0 (no refraction), horizon at each threshold, next_rising and
// next_setting of the Sun with use_center=True from local midnight
// (2026/4/14 22:00 UT). Within a minute.
TEST(SunHours, BerlinAgreesWithPyEphem) {
  constexpr double kMinute = 1.0 / 1440.0;
  const SunHoursDay d =
      report::ComputeSunHoursDays(Clock(kBerlin), City(kBerlin), {2026, 4, 15}, 1).at(0);
  ASSERT_TRUE(d.astronomical.morning && d.astronomical.evening && d.nautical.morning &&
              d.nautical.evening && d.civil.morning && d.civil.evening);
  ASSERT_TRUE(d.morningBlue && d.eveningBlue && d.morningGolden && d.eveningGolden);
  ASSERT_TRUE(d.morningBlue->endJd && d.eveningBlue->endJd && d.morningGolden->endJd &&
              d.eveningGolden->endJd);
  const struct {
    double got, want;
    const char* what;
  } rows[] = {
      {*d.astronomical.morning, Ut(2026, 4, 15, 1, 56, 5), "astronomical dawn (-18 rising)"},
      {*d.nautical.morning, Ut(2026, 4, 15, 2, 47, 25), "nautical dawn (-12 rising)"},
      {*d.civil.morning, Ut(2026, 4, 15, 3, 32, 38), "civil dawn (-6 rising)"},
      {d.morningBlue->startJd, Ut(2026, 4, 15, 3, 18, 1), "morning blue start (-8 rising)"},
      {*d.morningBlue->endJd, Ut(2026, 4, 15, 3, 46, 55), "morning blue end (-4 rising)"},
      {d.morningGolden->startJd, Ut(2026, 4, 15, 3, 46, 55), "morning golden start (-4 rising)"},
      {*d.morningGolden->endJd, Ut(2026, 4, 15, 4, 55, 0), "morning golden end (+6 rising)"},
      {d.eveningGolden->startJd, Ut(2026, 4, 15, 17, 18, 48), "evening golden start (+6 setting)"},
      {*d.eveningGolden->endJd, Ut(2026, 4, 15, 18, 27, 11), "evening golden end (-4 setting)"},
      {d.eveningBlue->startJd, Ut(2026, 4, 15, 18, 27, 11), "evening blue start (-4 setting)"},
      {*d.eveningBlue->endJd, Ut(2026, 4, 15, 18, 56, 16), "evening blue end (-8 setting)"},
      {*d.civil.evening, Ut(2026, 4, 15, 18, 41, 33), "civil dusk (-6 setting)"},
      {*d.nautical.evening, Ut(2026, 4, 15, 19, 27, 7), "nautical dusk (-12 setting)"},
      {*d.astronomical.evening, Ut(2026, 4, 15, 20, 19, 5), "astronomical dusk (-18 setting)"},
  };
  double worst = 0.0;
  for (const auto& r : rows) {
    EXPECT_NEAR(r.got, r.want, kMinute) << r.what;
    worst = std::max(worst, std::fabs(r.got - r.want));
  }
  std::printf("Berlin against PyEphem: worst %.1f s\n", worst * 86400.0);
}

// The civil dawn and dusk are the days table's own twilight, to the bit, and
// the sunrise and sunset searched beside the new thresholds are unchanged.
TEST(SunHours, CivilTwilightIsTheDaysTablesOwn) {
  for (int row : {kBerlin, kEdinburgh, kHelsinki}) {
    const auto sunHours = report::ComputeSunHoursDays(Clock(row), City(row), {2026, 3, 27}, 5);
    const auto days = report::ComputeAlmanacDays(Clock(row), City(row), {2026, 3, 27}, 5);
    ASSERT_EQ(sunHours.size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
      ASSERT_EQ(days[i].sun.twilight.rises.size(), 1u);
      ASSERT_EQ(days[i].sun.twilight.sets.size(), 1u);
      EXPECT_EQ(sunHours[i].startJd, days[i].startJd);
      EXPECT_EQ(*sunHours[i].civil.morning, days[i].sun.twilight.rises[0]);
      EXPECT_EQ(*sunHours[i].civil.evening, days[i].sun.twilight.sets[0]);
      const astro::SunSpanEvents both = astro::SearchSunSpan(days[i].startJd, days[i].endJd,
                                                             report::ObserverTermsOf(City(row)),
                                                             report::SunHoursAltitudes());
      EXPECT_EQ(both.horizon.rises, days[i].sun.horizon.rises);
      EXPECT_EQ(both.horizon.sets, days[i].sun.horizon.sets);
      EXPECT_EQ(both.transits, days[i].sun.transits);
    }
  }
}

// The days table asked for its Sun hours carries those of
// ComputeSunHoursDays, to the bit, the last day's hours ending the day after
// it, and its other events as without them.
TEST(SunHours, AlmanacDaysCarryTheSameHours) {
  for (int row : {kBerlin, kHelsinki}) {
    const astro::CalendarDate from{2026, 6, 18};
    const auto sunHours = report::ComputeSunHoursDays(Clock(row), City(row), from, 6);
    const auto with = report::ComputeAlmanacDays(Clock(row), City(row), from, 6, true);
    const auto without = report::ComputeAlmanacDays(Clock(row), City(row), from, 6);
    ASSERT_EQ(with.size(), sunHours.size());
    for (std::size_t i = 0; i < with.size(); ++i) {
      ASSERT_TRUE(with[i].sunHours.has_value());
      EXPECT_FALSE(without[i].sunHours.has_value());
      const SunHoursDay& a = *with[i].sunHours;
      const SunHoursDay& b = sunHours[i];
      EXPECT_EQ(a.startJd, b.startJd);
      EXPECT_EQ(a.endJd, b.endJd);
      for (const auto& [x, y] : {std::pair{&a.civil, &b.civil}, std::pair{&a.nautical, &b.nautical},
                                 std::pair{&a.astronomical, &b.astronomical}}) {
        EXPECT_EQ(x->morning, y->morning);
        EXPECT_EQ(x->evening, y->evening);
        EXPECT_EQ(x->state, y->state);
      }
      for (const auto& [x, y] :
           {std::pair{&a.morningBlue, &b.morningBlue}, std::pair{&a.eveningBlue, &b.eveningBlue},
            std::pair{&a.morningGolden, &b.morningGolden},
            std::pair{&a.eveningGolden, &b.eveningGolden}}) {
        ASSERT_EQ(x->has_value(), y->has_value());
        if (*x) {
          EXPECT_EQ((*x)->startJd, (*y)->startJd);
          EXPECT_EQ((*x)->endJd, (*y)->endJd);
        }
      }
      EXPECT_EQ(with[i].sun.horizon.rises, without[i].sun.horizon.rises);
      EXPECT_EQ(with[i].sun.twilight.sets, without[i].sun.twilight.sets);
      EXPECT_EQ(with[i].moon.horizon.rises, without[i].moon.horizon.rises);
    }
    // Helsinki's evening blue hour of the last date ends in the night after it.
    if (row == kHelsinki) {
      ASSERT_TRUE(with.back().sunHours->eveningBlue && with.back().sunHours->eveningBlue->endJd);
      EXPECT_GE(*with.back().sunHours->eveningBlue->endJd, with.back().endJd);
    }
  }
}

// Edinburgh's twilight all night is one stretch about midsummer, its first
// and last nights those whose Sun turns back just above -18.
TEST(SunHours, TwilightAllNightIsOneStretchAboutMidsummer) {
  const auto year = report::ComputeSunHoursDays(Clock(kEdinburgh), City(kEdinburgh), {2026, 1, 1}, 365);
  int first = -1, last = -1, count = 0;
  for (int i = 0; i < static_cast<int>(year.size()); ++i)
    if (year[static_cast<std::size_t>(i)].TwilightAllNight()) {
      if (first < 0) first = i;
      last = i;
      ++count;
    }
  ASSERT_GT(count, 0);
  EXPECT_EQ(count, last - first + 1);
  // Around 172 (21 June) and the same distance either side.
  EXPECT_LT(first, 171);
  EXPECT_GT(last, 172);
  EXPECT_LE(std::abs((first + last) / 2 - 171), 2);
}

// The next dawn, dusk or hour: the first after the instant of the days'
// own, none when the span searched holds none (Helsinki's astronomical
// night is back on 23 August, after the last date of twilight all night).
TEST(SunHours, NextEventIsTheDaysOwnAndNoneBeyondTheSpan) {
  using K = report::SunHoursEventKind;
  const auto clock = Clock(kHelsinki);
  const auto place = City(kHelsinki);
  const double after = Ut(2026, 6, 21, 12, 0, 0);
  const auto days = report::ComputeSunHoursDays(clock, place, {2026, 6, 21}, 2);
  const auto golden = report::NextSunHoursEvent(K::GoldenHour, after, clock, place);
  ASSERT_TRUE(golden && days[0].eveningGolden);
  EXPECT_FALSE(golden->morning);
  EXPECT_EQ(golden->jd, days[0].eveningGolden->startJd);
  EXPECT_EQ(golden->endJd, days[0].eveningGolden->endJd);
  EXPECT_EQ(report::SunHoursEventName(*golden), "Evening golden hour");
  // The morning blue hour does not start at Helsinki in June: the evening's
  // is next, then the next day's evening one.
  const auto blue = report::NextSunHoursEvent(K::BlueHour, golden->jd, clock, place);
  ASSERT_TRUE(blue && days[0].eveningBlue);
  EXPECT_EQ(blue->jd, days[0].eveningBlue->startJd);
  const auto blue2 = report::NextSunHoursEvent(K::BlueHour, blue->jd, clock, place);
  ASSERT_TRUE(blue2 && days[1].eveningBlue);
  EXPECT_EQ(blue2->jd, days[1].eveningBlue->startJd);
  EXPECT_FALSE(report::NextSunHoursEvent(K::AstronomicalDawn, after, clock, place, 60).has_value());
  const auto dawn = report::NextSunHoursEvent(K::AstronomicalDawn, after, clock, place);
  ASSERT_TRUE(dawn.has_value());
  const report::LocalReading r = report::ReadClockAt(clock, dawn->jd);
  EXPECT_EQ(r.date.month, 8);
  EXPECT_EQ(r.date.day, 23);
  EXPECT_STREQ(report::SunHoursEventKey(dawn->kind), "astronomical-dawn");
}

// The first and last local dates of twilight all night in 2026, chosen by
// PyEphem 4.1.4 (the Sun's centre's least geometric altitude over each local
// day, sampled every 2 minutes, pressure 0): at Edinburgh the nights before
// and after turn at -18.14 and -18.15 degrees, the first and last at -17.86
// and -17.86; at Helsinki at -18.06 and -18.30, and -17.72 and -17.96.
// The day before the first and the day after the last have an astronomical
// dawn and dusk; every date from the first to the last has neither.
TEST(SunHours, TwilightAllNightStartsAndEndsOnPyEphemsDates) {
  const struct {
    int row;
    astro::CalendarDate first, last;
  } cases[] = {{kEdinburgh, {2026, 5, 5}, {2026, 8, 8}}, {kHelsinki, {2026, 4, 22}, {2026, 8, 22}}};
  for (const auto& c : cases) {
    const std::string name = location::kCityTable[c.row].name;
    astro::CalendarDate before = c.first;
    before.day -= 1;
    const int span =
        static_cast<int>(std::lround(
            astro::CalendarToJulian(c.last.year, c.last.month - 1, c.last.day, 0, 0, 0) -
            astro::CalendarToJulian(c.first.year, c.first.month - 1, c.first.day, 0, 0, 0))) +
        3;
    const auto days = report::ComputeSunHoursDays(Clock(c.row), City(c.row), before, span);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(span));
    for (const SunHoursDay* outside : {&days.front(), &days.back()}) {
      EXPECT_FALSE(outside->TwilightAllNight()) << name;
      EXPECT_EQ(outside->astronomical.state, C) << name;
      EXPECT_TRUE(outside->astronomical.morning && outside->astronomical.evening) << name;
    }
    EXPECT_EQ(days[1].date.month, c.first.month);
    EXPECT_EQ(days[1].date.day, c.first.day);
    EXPECT_EQ(days[days.size() - 2].date.month, c.last.month);
    EXPECT_EQ(days[days.size() - 2].date.day, c.last.day);
    for (std::size_t i = 1; i + 1 < days.size(); ++i) {
      EXPECT_TRUE(days[i].TwilightAllNight())
          << name << " " << days[i].date.month << "-" << days[i].date.day;
      EXPECT_FALSE(days[i].astronomical.morning || days[i].astronomical.evening) << name;
    }
  }
}

}  // namespace
