#include "report/PlaceClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "location/CityTable.h"
#include "location/Place.h"
#include "report/CityZoneOffsets.h"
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
      {kBerlin, {2026, 3, 29}, 23.0, "CEST", 120},  {kBerlin, {2026, 10, 25}, 25.0, "CET", 60},
      {kBerlin, {2026, 6, 21}, 24.0, "CEST", 120},  {kSydney, {2026, 4, 5}, 25.0, "AEST", 600},
      {kSydney, {2026, 10, 4}, 23.0, "AEDT", 660},  {kSydney, {2026, 1, 15}, 24.0, "AEDT", 660},
      {kCalcutta, {2026, 3, 29}, 24.0, "IST", 330}, {kKathmandu, {2026, 6, 21}, 24.0, "+0545", 345},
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

// Where a city's built-in rule first gives another offset than its zone's
// history at the instants compared, as a line of the test's output.
std::string RuleDifference(int row, std::int64_t at, std::int32_t rule, std::int32_t history) {
  const location::CityRecord& city = location::kCityTable[static_cast<std::size_t>(row)];
  return std::string(city.name) + " (" + city.zoneName + ", \"" + city.zoneRule + "\"): built-in " +
         std::to_string(rule) + " s, database " + std::to_string(history) + " s at " +
         report::IsoUniversalTime(report::UnixSecondsToJulian(at));
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

constexpr std::int64_t kSixHours = 6 * 3600;

// The built-in rules against the tzdata release they were made from, on any
// machine: CityZoneOffsets.h keeps that release's offsets of every zone of
// the table over 2026 and 2027, and the instant from which each zone keeps
// to the rule that closes its compiled file. From then on every city's rule
// gives its zone's offset, every six hours and at each change and the
// second before it; and every zone keeps to its rule at least over the last
// half year (before it a zone such as Havana's lists changes no rule string
// can say). Every differing city is listed. To move the table to a newer
// release: tools/cities/generate.py --zoneinfo DIR (that release's unpacked
// usr/share/zoneinfo) writes both files.
TEST(PlaceClock, BuiltInRulesAgreeWithTheirTzdataRelease) {
  EXPECT_STREQ(testdata::kZoneOffsetsTzdataVersion, location::kCityTableTzdataVersion)
      << "run tools/cities/generate.py: it writes the table and the offsets together";
  constexpr std::int64_t kLastHalfYear = testdata::kZoneOffsetsEnd - 183 * 86400;
  platform::NoZoneDatabase none;
  std::vector<std::string> differences;
  for (int row = 0; row < location::kCityCount; ++row) {
    const location::CityRecord& city = location::kCityTable[static_cast<std::size_t>(row)];
    std::vector<testdata::ZoneOffsetEntry> zone;
    for (const testdata::ZoneOffsetEntry& e : testdata::kZoneOffsets)
      if (std::string_view(e.zoneName) == city.zoneName) zone.push_back(e);
    if (zone.empty()) {
      differences.push_back(std::string(city.name) + ": " + city.zoneName + " has no offsets");
      continue;
    }
    const std::int64_t from = zone.front().followsRuleFrom;
    if (from > kLastHalfYear)
      differences.push_back(std::string(city.name) + ": " + city.zoneName +
                            " keeps to its rule only from " +
                            report::IsoUniversalTime(report::UnixSecondsToJulian(from)));
    auto databaseAt = [&zone](std::int64_t t) {
      std::int32_t offset = zone.front().utcOffsetSeconds;
      for (const testdata::ZoneOffsetEntry& e : zone)
        if (e.from <= t) offset = e.utcOffsetSeconds;
      return offset;
    };
    std::vector<std::int64_t> instants;
    for (std::int64_t t = from; t < testdata::kZoneOffsetsEnd; t += kSixHours) instants.push_back(t);
    for (const testdata::ZoneOffsetEntry& e : zone)
      for (const std::int64_t t : {e.from - 1, e.from})
        if (t >= from) instants.push_back(t);
    const PlaceClock rule = report::CityClock(row, none);
    for (const std::int64_t t : instants) {
      const std::int32_t built = rule.history.At(t).utcOffsetSeconds;
      if (built != databaseAt(t)) {
        differences.push_back(RuleDifference(row, t, built, databaseAt(t)));
        break;
      }
    }
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " cities differ from tzdata "
                                   << location::kCityTableTzdataVersion << ":\n"
                                   << Lines(differences);
}

#ifndef _WIN32
// The rule closing a compiled zone file (version 2 and later), if any.
std::optional<platform::PosixZoneRule> ClosingRule(std::string_view file) {
  if (file.size() < 2 || file.back() != '\n') return std::nullopt;
  const std::size_t open = file.rfind('\n', file.size() - 2);
  if (open == std::string_view::npos) return std::nullopt;
  return platform::ReadPosixZoneRule(file.substr(open + 1, file.size() - open - 2));
}

// The built-in rules against the system's zone database, over 2026 and 2027
// wherever a zone keeps to the rule closing its file. The two are held to
// agree only when the system has the tzdata release the table was made from;
// an older or newer release may have changed zones (a tzdata update must
// never break the tests), so then the differing cities and their zones are
// listed in the output and the test's record, not failed on.
TEST(PlaceClock, BuiltInRulesAgreeWithTheSystemDatabaseOfTheirRelease) {
  const std::string folder = platform::ZoneFileDirectory();
  const std::optional<std::string> release = platform::ZoneDatabaseVersion(folder);
  const bool sameRelease = release && *release == location::kCityTableTzdataVersion;
  platform::PosixZoneDatabase system;
  platform::NoZoneDatabase none;
  std::vector<std::string> differences;
  std::set<std::string> zones;
  for (int row = 0; row < location::kCityCount; ++row) {
    const location::CityRecord& city = location::kCityTable[static_cast<std::size_t>(row)];
    const std::optional<std::string> file = system.ReadZoneFile(city.zoneName);
    const std::optional<platform::ZoneHistory> history =
        file ? platform::ZoneHistory::FromZoneFile(*file) : std::nullopt;
    if (!history) {
      differences.push_back(std::string(city.name) + ": no zone file " + city.zoneName);
      zones.insert(city.zoneName);
      continue;
    }
    const std::optional<platform::PosixZoneRule> closing = ClosingRule(*file);
    const PlaceClock rule = report::CityClock(row, none);
    for (std::int64_t t = testdata::kZoneOffsetsStart; t < testdata::kZoneOffsetsEnd; t += kSixHours) {
      const std::int32_t database = history->At(t).utcOffsetSeconds;
      if (closing && platform::RuleOffsetAt(*closing, t).utcOffsetSeconds != database) continue;
      const std::int32_t built = rule.history.At(t).utcOffsetSeconds;
      if (built != database) {
        differences.push_back(RuleDifference(row, t, built, database));
        zones.insert(city.zoneName);
        break;
      }
    }
  }
  std::string zoneList;
  for (const std::string& z : zones) zoneList += (zoneList.empty() ? "" : " ") + z;
  const std::string summary = "tzdata " + release.value_or("of unknown release") + " in " + folder +
                              ", the built-in rules are from tzdata " +
                              location::kCityTableTzdataVersion + ": ";
  RecordProperty("system_tzdata", release.value_or("unknown"));
  RecordProperty("differing_zones", zoneList);
  if (differences.empty()) {
    std::printf("%severy city's built-in rule agrees\n", summary.c_str());
  } else {
    std::printf("%s%zu cities differ (zones %s)%s\n%s", summary.c_str(), differences.size(),
                zoneList.c_str(), sameRelease ? "" : "; another release, not a failure",
                Lines(differences).c_str());
  }
  EXPECT_FALSE(sameRelease && !differences.empty())
      << "the same release, yet " << differences.size() << " cities differ:\n"
      << Lines(differences);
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
  const std::pair<int, const char*> years[] = {{2026, "2026"}, {1, "0001"},      {0, "0000"},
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
                        {3600, "+01:00", "UTC+1"},      {-12600, "-03:30", "UTC-3:30"}};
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
