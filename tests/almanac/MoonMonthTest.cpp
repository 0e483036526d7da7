// The Moon's calendar: its grid, and its marks and Moons against the
// almanac's own answers (--days: ComputeAlmanacDays; --events:
// SkyEventsBetween over a wider range), at several places, both week
// starts, a blue-moon month and eclipse months among them.

#include "almanac/MoonMonth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "almanac/Almanac.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "report/BlueMoon.h"

namespace {

using report::MonthMarkKind;
using report::WeekStart;
using Kind = report::SkyEntry::Kind;

int Row(const char* name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (std::string(location::kCityTable[i].name) == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

report::PlaceClock Clock(int row) {
  platform::NoZoneDatabase none;
  return report::CityClock(row, none);
}

using Marks = std::vector<std::pair<MonthMarkKind, double>>;

// What --events gives a date: the entries of its local date, as marks.
Marks ExpectedSkyMarks(const std::vector<report::SkyEntry>& sky, double fromJd, double toJd) {
  Marks out;
  for (const report::SkyEntry& e : sky) {
    if (e.jd < fromJd || e.jd >= toJd) continue;
    switch (e.kind) {
      case Kind::Phase:
        out.emplace_back(static_cast<MonthMarkKind>(e.index), e.jd);
        if (e.supermoon) out.emplace_back(MonthMarkKind::Supermoon, e.jd);
        if (e.micromoon) out.emplace_back(MonthMarkKind::Micromoon, e.jd);
        break;
      case Kind::Season:
        out.emplace_back(static_cast<MonthMarkKind>(static_cast<int>(MonthMarkKind::MarchEquinox) +
                                                    e.index),
                         e.jd);
        break;
      case Kind::Perigee: out.emplace_back(MonthMarkKind::Perigee, e.jd); break;
      case Kind::Apogee: out.emplace_back(MonthMarkKind::Apogee, e.jd); break;
      case Kind::LunarEclipse:
        if (report::SeenHere(e)) out.emplace_back(MonthMarkKind::LunarEclipse, e.jd);
        break;
      case Kind::SolarEclipse:
        if (report::SeenHere(e)) out.emplace_back(MonthMarkKind::SolarEclipse, e.jd);
        break;
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Case {
  const char* city;
  int year, month;
  WeekStart weekStart;
  bool blueMoon;                                        // the month holds a blue moon
  std::optional<MonthMarkKind> eclipse = std::nullopt;  // an eclipse seen here
};

// 2026-05: full moons on the 1st and the 31st (the blue moon); 2026-03-03 a
// total lunar eclipse seen from Asia and Australia; 2026-08-12 the solar
// eclipse over Spain (partial at Berlin); 2027-08-02 the one over North
// Africa; clock changes in March and April.
const Case kCases[] = {
    {"Berlin, Germany", 2026, 5, WeekStart::Monday, true},
    {"New York, NY", 2026, 5, WeekStart::Sunday, true},
    {"Berlin, Germany", 2026, 3, WeekStart::Sunday, false},
    {"Sydney, Australia", 2026, 3, WeekStart::Monday, false, MonthMarkKind::LunarEclipse},
    {"Calcutta, India", 2026, 3, WeekStart::Sunday, false, MonthMarkKind::LunarEclipse},
    {"Madrid, Spain", 2026, 8, WeekStart::Monday, false, MonthMarkKind::SolarEclipse},
    {"Berlin, Germany", 2026, 8, WeekStart::Sunday, false, MonthMarkKind::SolarEclipse},
    {"Sydney, Australia", 2026, 4, WeekStart::Sunday, false},
    {"Tokyo, Japan", 2027, 1, WeekStart::Monday, false},
    {"Madrid, Spain", 2027, 8, WeekStart::Sunday, false, MonthMarkKind::SolarEclipse},
    {"Santiago, Chile", 2027, 2, WeekStart::Monday, false, MonthMarkKind::LunarEclipse},
};

TEST(MoonMonth, MarksAndMoonsAreTheAlmanacsAtSeveralPlacesAndBothWeekStarts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) +
                 " " + report::WeekStartKey(c.weekStart));
    const int row = Row(c.city);
    const location::ObserverLocation place = City(row);
    const report::PlaceClock clock = Clock(row);
    const report::MoonMonth m = report::BuildMoonMonth(clock, place, c.year, c.month, c.weekStart);
    const int n = static_cast<int>(m.days.size());
    const std::vector<report::AlmanacDay> almanac =
        report::ComputeAlmanacDays(clock, place, {c.year, c.month, 1}, n + 1);
    ASSERT_NE(almanac.back().date.month, c.month);  // the month has exactly n dates
    const std::vector<report::SkyEntry> sky =
        report::SkyEventsBetween(m.fromJd - 40.0, m.toJd + 40.0, place);
    bool blue = false, eclipse = false;
    for (int i = 0; i < n; ++i) {
      const report::MonthDay& d = m.days[i];
      const report::AlmanacDay& a = almanac[i];
      SCOPED_TRACE(d.date.day);
      // The grid: the first week starts on the week start, dates run on.
      EXPECT_EQ(d.weekday, a.weekday);
      EXPECT_EQ(report::WeekdayOfColumn(c.weekStart, d.column), d.weekday);
      EXPECT_EQ(d.row * 7 + d.column, m.days[0].column + i);
      EXPECT_EQ(d.date.day, a.date.day);
      EXPECT_EQ(d.startJd, a.startJd);
      EXPECT_EQ(d.endJd, a.endJd);
      // The Moon of --days, lit as at local noon.
      EXPECT_EQ(d.illuminatedFraction, a.moonIlluminatedFraction);
      EXPECT_EQ(static_cast<int>(d.ageDays), a.moonAgeDays);
      // The phases and seasons of --days on the same dates.
      Marks fromDays, phasesAndSeasons;
      for (const report::AlmanacEvent& e : a.events)
        fromDays.emplace_back(report::IsPhase(e.kind)
                                  ? static_cast<MonthMarkKind>(static_cast<int>(e.kind))
                                  : static_cast<MonthMarkKind>(
                                        static_cast<int>(MonthMarkKind::MarchEquinox) +
                                        static_cast<int>(e.kind) -
                                        static_cast<int>(report::AlmanacEventKind::MarchEquinox)),
                              e.jd);
      Marks all;
      for (const report::MonthMark& mk : d.marks) {
        if (mk.kind == MonthMarkKind::BlueMoon) {
          // The report's own blue-moon rule, in the place's local months.
          const double offsetDays = report::ReadClockAt(clock, mk.jd).offset.utcOffsetSeconds / 86400.0;
          EXPECT_TRUE(report::IsBlueMoon(mk.jd, offsetDays));
          EXPECT_TRUE(d.Has(MonthMarkKind::FullMoon));
          blue = true;
          continue;
        }
        if (mk.kind == MonthMarkKind::FullMoon) {
          const double offsetDays = report::ReadClockAt(clock, mk.jd).offset.utcOffsetSeconds / 86400.0;
          EXPECT_EQ(d.Has(MonthMarkKind::BlueMoon), report::IsBlueMoon(mk.jd, offsetDays));
        }
        eclipse = eclipse || (c.eclipse && mk.kind == *c.eclipse);
        all.emplace_back(mk.kind, mk.jd);
        const int k = static_cast<int>(mk.kind);
        if (k <= static_cast<int>(MonthMarkKind::LastQuarter) ||
            k >= static_cast<int>(MonthMarkKind::MarchEquinox))
          phasesAndSeasons.emplace_back(mk.kind, mk.jd);
        // The time the event lists print.
        const report::LocalReading r = report::ReadClockAt(clock, mk.jd, false);
        EXPECT_EQ(mk.reading.date.day, d.date.day);
        if (k <= static_cast<int>(MonthMarkKind::LastQuarter)) {
          EXPECT_EQ(mk.reading.minute, r.minute);  // seconds dropped, as the report's rows
        }
      }
      std::sort(fromDays.begin(), fromDays.end());
      std::sort(phasesAndSeasons.begin(), phasesAndSeasons.end());
      std::sort(all.begin(), all.end());
      EXPECT_EQ(phasesAndSeasons, fromDays);
      // The same events; the precise model's instants (an eclipse's, an
      // apsis'), searched from another range, differ by a fraction of a second.
      const Marks expected = ExpectedSkyMarks(sky, d.startJd, d.endJd);
      ASSERT_EQ(all.size(), expected.size());
      for (std::size_t j = 0; j < all.size(); ++j) {
        EXPECT_EQ(all[j].first, expected[j].first);
        EXPECT_NEAR(all[j].second, expected[j].second, 1.0 / 86400.0);
      }
    }
    EXPECT_EQ(blue, c.blueMoon);
    EXPECT_EQ(eclipse, c.eclipse.has_value());
    EXPECT_EQ(m.weeks, (m.days[0].column + n + 6) / 7);
  }
}

// A date's name and value as a screen reader reads them, the marks with
// the times the event lists give (--events: 22 January 2027, the full moon
// at 13:18 in Berlin, a supermoon), and today marked on its date only.
TEST(MoonMonth, DayNamesAndDescriptionsReadAsAScreenReaderSpeaksThem) {
  const int row = Row("Berlin, Germany");
  const location::ObserverLocation place = City(row);
  const report::PlaceClock clock = Clock(row);
  const double today = report::LocalDayStart(clock, {2027, 1, 22}) + 0.3;
  const report::MoonMonth m = report::BuildMoonMonth(clock, place, 2027, 1, WeekStart::Monday, today);
  const report::MonthDay& d = m.days[21];
  for (const report::SkyEntry& e : m.events)
    if (e.kind == Kind::Phase && e.index == 2) {
      EXPECT_NE(report::SkyEntryText(clock, e).find("2027-01-22 13:18"), std::string::npos);
    }
  EXPECT_EQ(report::DayName(d), "Friday 22 January 2027");
  EXPECT_EQ(report::DayDescription(d).rfind("full moon 13:18, ", 0), 0u) << report::DayDescription(d);
  EXPECT_EQ(std::count_if(m.days.begin(), m.days.end(),
                          [](const report::MonthDay& x) { return x.today; }),
            1);
  EXPECT_TRUE(d.today);
  EXPECT_EQ(m.clockText, "CET, UTC+1");
  EXPECT_EQ(m.days[0].column, 4);  // 1 January 2027 is a Friday
  EXPECT_EQ(report::BuildMoonMonth(clock, place, 2027, 1, WeekStart::Sunday).days[0].column, 5);
}

// The eight phases follow the marks and, between them, the lit fraction:
// crescents below half, gibbous above, waxing before the full moon.
TEST(MoonMonth, TheDayPhaseFollowsTheMarksAndTheLitFraction) {
  const int row = Row("Tokyo, Japan");
  const location::ObserverLocation place = City(row);
  const report::PlaceClock clock = Clock(row);
  for (const report::MoonMonth& m : report::BuildMoonYear(clock, place, 2027))
    for (const report::MonthDay& d : m.days) {
      SCOPED_TRACE(report::DayName(d));
      const int p = static_cast<int>(d.phase);
      if (p % 2 == 0) {
        EXPECT_TRUE(d.Has(static_cast<MonthMarkKind>(p / 2)));
        continue;
      }
      EXPECT_EQ(d.waxing, p < 4);
      EXPECT_EQ(d.illuminatedFraction > 0.5, p == 3 || p == 5);
      EXPECT_NEAR(d.phaseAngleDeg, p == 3 || p == 5 ? 45.0 : 135.0, 45.0);
    }
}

}  // namespace
