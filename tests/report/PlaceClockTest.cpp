#include "report/PlaceClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "location/CityTable.h"
#include "location/Place.h"
#ifndef _WIN32
#include "platform/PosixZoneDatabase.h"
#endif

namespace {

using report::PlaceClock;

constexpr int kBerlin = 31, kCalcutta = 57, kKathmandu = 179, kSydney = 347, kTokyo = 357;

// The databases a clock can come from: none (the built-in rules, as on
// Windows) and, where there is one, the system's.
std::vector<std::unique_ptr<platform::ZoneDatabase>> Databases() {
  std::vector<std::unique_ptr<platform::ZoneDatabase>> out;
  out.push_back(std::make_unique<platform::NoZoneDatabase>());
#ifndef _WIN32
  out.push_back(std::make_unique<platform::PosixZoneDatabase>());
#endif
  return out;
}

TEST(PlaceClock, LocalDaysAcrossSummerTimeChangesInBothHemispheres) {
  struct Case {
    int row;
    astro::CalendarDate date;
    double hours;  // length of that local day
    const char* abbreviationAtNoon;
    int offsetMinutesAtNoon;
  };
  const Case cases[] = {
      {kBerlin, {2026, 3, 29}, 23.0, "CEST", 120},
      {kBerlin, {2026, 10, 25}, 25.0, "CET", 60},
      {kBerlin, {2026, 6, 21}, 24.0, "CEST", 120},
      {kSydney, {2026, 4, 5}, 25.0, "AEST", 600},
      {kSydney, {2026, 10, 4}, 23.0, "AEDT", 660},
      {kSydney, {2026, 1, 15}, 24.0, "AEDT", 660},
      {kCalcutta, {2026, 3, 29}, 24.0, "IST", 330},
      {kKathmandu, {2026, 6, 21}, 24.0, "+0545", 345},
  };
  for (const auto& database : Databases()) {
    for (const Case& c : cases) {
      const PlaceClock clock = report::CityClock(c.row, *database);
      SCOPED_TRACE(clock.zoneName + " " + clock.source + " " + std::to_string(c.date.month) + "-" +
                   std::to_string(c.date.day));
      const double start = report::LocalDayStart(clock, c.date);
      const double end = report::LocalDayStart(clock, report::NextDate(c.date));
      EXPECT_NEAR((end - start) * 24.0, c.hours, 1e-6);
      const report::LocalReading first = report::ReadClockAt(clock, start);
      EXPECT_EQ(first.date.day, c.date.day);
      EXPECT_EQ(first.hour * 60 + first.minute, 0);
      const report::LocalReading before = report::ReadClockAt(clock, start - 1.0 / 86400.0);
      EXPECT_NE(before.date.day, c.date.day);
      const report::LocalReading noon = report::ReadClockAt(clock, (start + end) / 2.0 + 0.01);
      EXPECT_EQ(noon.offset.abbreviation, c.abbreviationAtNoon);
      EXPECT_EQ(noon.offset.utcOffsetSeconds, c.offsetMinutesAtNoon * 60);
    }
  }
}

#ifndef _WIN32
// The built-in rule of every city gives the clock the database gives, all
// through the year the table was made for; except Morocco's, whose changes
// around Ramadan no rule string can say (the database lists them one by one).
// After a tzdata update that changes a zone's rules, run
// tools/cities/generate.py so the table carries the new rule.
TEST(PlaceClock, BuiltInRulesAgreeWithTheDatabaseIn2026) {
  platform::NoZoneDatabase none;
  platform::PosixZoneDatabase system;
  const double from = astro::CalendarToJulian(2026, 0, 1, 0, 0, 0);
  for (int row = 0; row < location::kCityCount; ++row) {
    const PlaceClock rule = report::CityClock(row, none);
    const PlaceClock history = report::CityClock(row, system);
    ASSERT_EQ(history.source, "the system's zone database") << row;
    if (history.zoneName == "Africa/Casablanca") continue;
    for (double jd = from; jd < from + 365.0; jd += 0.25) {
      const std::int64_t t = report::JulianToUnixSeconds(jd);
      ASSERT_EQ(rule.history.At(t).utcOffsetSeconds, history.history.At(t).utcOffsetSeconds)
          << location::kCityTable[static_cast<std::size_t>(row)].name << " " << jd;
    }
  }
}
#endif

TEST(PlaceClock, ReadingsAndLabels) {
  platform::NoZoneDatabase none;
  const PlaceClock berlin = report::CityClock(kBerlin, none);
  // 2026-06-21 02:43:31 UT is 04:44 CEST to the nearest minute, 04:43:31 read.
  const double jd = astro::CalendarToJulian(2026, 5, 21, 2, 43, 31);
  const report::LocalReading r = report::ReadClockAt(berlin, jd);
  EXPECT_EQ(r.hour * 10000 + r.minute * 100 + r.second, 44331);
  EXPECT_EQ(r.weekday, 0);  // a Sunday
  const report::LocalReading rounded = report::ReadClockAt(berlin, jd, true);
  EXPECT_EQ(rounded.hour * 100 + rounded.minute, 444);
  EXPECT_EQ(report::ZoneLabel(r.offset), "CEST, UTC+2");
  EXPECT_EQ(report::IsoLocalTime(berlin, jd), "2026-06-21T04:43:31+02:00");
  EXPECT_EQ(report::IsoUniversalTime(jd), "2026-06-21T02:43:31Z");

  const PlaceClock kathmandu = report::CityClock(kKathmandu, none);
  EXPECT_EQ(report::ZoneLabel(report::ReadClockAt(kathmandu, jd).offset), "UTC+5:45");
  EXPECT_EQ(report::OffsetLabel(-12600), "UTC-3:30");
  EXPECT_EQ(report::IsoOffset(-12600), "-03:30");
  // Berlin's local mean time (+0:53:28) has no ISO form: the text keeps the
  // instant with the offset rounded up to the minute, so local midnight
  // (23:06:32 UT) keeps its date (rounded to the nearest minute it read
  // 23:59:32 of the day before).
  const PlaceClock lmt{"", "", "", platform::ZoneHistory::Fixed(3208, "LMT")};
  EXPECT_EQ(report::IsoLocalTime(lmt, astro::CalendarToJulian(1850, 5, 20, 23, 6, 32)),
            "1850-06-21T00:00:32+00:54");
}

TEST(PlaceClock, DefinedPlacesTakeTheGivenZoneElseTheirRow) {
  platform::NoZoneDatabase none;
  location::ObserverLocation place;
  place.cityIndex = -1;
  place.zoneIndex = 11;  // UTC+5:30
  const PlaceClock fixed = report::ClockOfPlace(place, nullptr, none);
  EXPECT_EQ(fixed.zoneName, "UTC+5:30");
  EXPECT_EQ(fixed.environment, "<+0530>-5:30");
  // The TZ text it hands the computer reads back as the same clock.
  const std::optional<PlaceClock> back = report::ZoneClock(fixed.environment, none);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->history.At(0).utcOffsetSeconds, 19800);

  const std::optional<PlaceClock> given = report::ZoneClock("NZST-12NZDT,M9.5.0,M4.1.0/3", none);
  ASSERT_TRUE(given);
  EXPECT_EQ(report::ClockOfPlace(place, &*given, none).zoneName, "NZST-12NZDT,M9.5.0,M4.1.0/3");
  EXPECT_FALSE(report::ZoneClock("Nowhere/Atlantis", none));
  // Without a database a zone the city table names keeps its rule of today.
  const std::optional<PlaceClock> newYork = report::ZoneClock("America/New_York", none);
  ASSERT_TRUE(newYork);
  EXPECT_EQ(newYork->environment, "EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(newYork->history.At(1782864000).utcOffsetSeconds, -4 * 3600);  // 2026-07-01
  EXPECT_EQ(newYork->history.At(1767225600).utcOffsetSeconds, -5 * 3600);  // 2026-01-01

  place.cityIndex = kTokyo;  // a city keeps its own clock
  EXPECT_EQ(report::ClockOfPlace(place, &*given, none).zoneName, "Asia/Tokyo");
}

// Years as ISO 8601 writes them, and offsets with seconds rounded one way
// (up, toward the east) in every text: the label, the ISO offset and the
// reading of a local time.
TEST(PlaceClock, ExpandedYearsAndOffsetsWithSeconds) {
  const std::pair<int, const char*> years[] = {{2026, "2026"}, {1, "0001"},     {0, "0000"},
                                               {-1, "-0001"},  {-4000, "-4000"}, {10000, "+10000"}};
  for (const auto& [y, text] : years) EXPECT_EQ(report::IsoYear(y), text) << y;
  struct Case {
    std::int32_t seconds;
    const char* iso;
    const char* label;
  };
  const Case cases[] = {{1172, "+00:20", "UTC+0:20"},    // Amsterdam +0:19:32
                        {25025, "+06:58", "UTC+6:58"},   // +6:57:05
                        {-75, "-00:01", "UTC-0:01"},     // London -0:01:15
                        {-17762, "-04:56", "UTC-4:56"},  // New York -4:56:02
                        {3600, "+01:00", "UTC+1"},       {-12600, "-03:30", "UTC-3:30"}};
  for (const Case& c : cases) {
    EXPECT_EQ(report::IsoOffset(c.seconds), c.iso) << c.seconds;
    EXPECT_EQ(report::OffsetLabel(c.seconds), c.label) << c.seconds;
    // Local midnight under the true offset keeps its date, a few seconds on.
    const report::PlaceClock clock{"", "", "", platform::ZoneHistory::Fixed(c.seconds, "LMT")};
    const double midnight = report::LocalDayStart(clock, {1900, 1, 1});
    const std::string start = report::IsoLocalTime(clock, midnight);
    EXPECT_EQ(start.substr(0, 16), "1900-01-01T00:00") << start;
    EXPECT_EQ(start.substr(19), c.iso) << start;
  }
}

}  // namespace
