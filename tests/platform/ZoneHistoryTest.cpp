#include "platform/ZoneHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::ReadPosixZoneRule;
using platform::ZoneHistory;

// Universal seconds of a date and time.
std::int64_t Utc(int y, int mo, int d, int h, int mi) {
  return platform::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60;
}

TEST(ZoneHistory, RulesGiveOffsetsAbbreviationsAndChangesToTheSecond) {
  struct Case {
    const char* rule;
    std::int64_t utc;
    int offsetMinutes;
    bool daylight;
    const char* abbreviation;
  };
  const Case cases[] = {
      // Berlin: summer time from 01:00 UT on the last Sunday of March 2026 (29th).
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 3, 29, 0, 59) + 59, 60, false, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 3, 29, 1, 0), 120, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 10, 25, 0, 59), 120, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 10, 25, 1, 0), 60, false, "CET"},
      // Sydney (southern): summer time across the new year, ends 5 April 2026 at 03:00 local.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 1, 15, 0, 0), 660, true, "AEDT"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 4, 4, 15, 59), 660, true, "AEDT"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 4, 4, 16, 0), 600, false, "AEST"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 10, 3, 16, 0), 660, true, "AEDT"},
      // Dublin: "summer" is the standard time; winter is the negative daylight time.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", Utc(2026, 7, 1, 12, 0), 60, false, "IST"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", Utc(2026, 1, 1, 12, 0), 0, true, "GMT"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", Utc(2026, 3, 29, 0, 59), 0, true, "GMT"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", Utc(2026, 3, 29, 1, 0), 60, false, "IST"},
      // Quoted names, half and quarter hours, no summer time.
      {"<+0545>-5:45", Utc(2026, 6, 1, 0, 0), 345, false, "+0545"},
      {"IST-5:30", Utc(2040, 1, 1, 0, 0), 330, false, "IST"},
      {"NST3:30NDT,M3.2.0,M11.1.0", Utc(2026, 7, 1, 0, 0), -150, true, "NDT"},
      // Daylight time all year, and Julian-day rules.
      {"EST5EDT,0/0,J365/25", Utc(2026, 7, 1, 0, 0), -240, true, "EDT"},
      {"EST5EDT,0/0,J365/25", Utc(2026, 12, 31, 23, 0), -240, true, "EDT"},
      {"XXX3YYY,J60/0,J300/0", Utc(2028, 3, 1, 2, 59), -180, false, "XXX"},  // leap year: J60 is 1 March
      {"XXX3YYY,J60/0,J300/0", Utc(2028, 3, 1, 3, 0), -120, true, "YYY"},
      // A daylight name alone takes the United States' rules.
      {"EST5EDT", Utc(2026, 3, 8, 7, 0), -240, true, "EDT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " at " + std::to_string(c.utc));
    const auto rule = ReadPosixZoneRule(c.rule);
    ASSERT_TRUE(rule);
    const platform::ZoneOffset o = ZoneHistory::FromRule(*rule).At(c.utc);
    EXPECT_EQ(o.utcOffsetSeconds, c.offsetMinutes * 60);
    EXPECT_EQ(o.daylight, c.daylight);
    EXPECT_EQ(o.abbreviation, c.abbreviation);
  }
}

TEST(ZoneHistory, RefusesTextsThatAreNotRules) {
  for (const char* text :
       {"", "Europe/Berlin", "CE-1", "CET", "CET-25", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0",
        "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.0,M10.5.0/3x", "<+05>-5<", "<+0/5>-5"})
    EXPECT_FALSE(ReadPosixZoneRule(text)) << text;
}

TEST(ZoneHistory, FirstInstantOfALocalTimeInGapsAndFolds) {
  const ZoneHistory berlin = ZoneHistory::FromRule(*ReadPosixZoneRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  const ZoneHistory havana = ZoneHistory::FromRule(*ReadPosixZoneRule("CST5CDT,M3.2.0/0,M11.1.0/1"));
  // Local seconds of a wall-clock reading.
  auto local = [](int y, int mo, int d, int h, int mi) { return Utc(y, mo, d, h, mi); };
  // An ordinary midnight.
  EXPECT_EQ(berlin.FirstInstantAtOrAfterLocal(local(2026, 6, 21, 0, 0)), Utc(2026, 6, 20, 22, 0));
  // 02:30 does not exist on 29 March: the clocks read 03:00 at 01:00 UT.
  EXPECT_EQ(berlin.FirstInstantAtOrAfterLocal(local(2026, 3, 29, 2, 30)), Utc(2026, 3, 29, 1, 0));
  // 02:30 exists twice on 25 October: the first, in summer time.
  EXPECT_EQ(berlin.FirstInstantAtOrAfterLocal(local(2026, 10, 25, 2, 30)), Utc(2026, 10, 25, 0, 30));
  // Havana skips midnight on 8 March 2026: the day begins at 01:00 CDT.
  EXPECT_EQ(havana.FirstInstantAtOrAfterLocal(local(2026, 3, 8, 0, 0)), Utc(2026, 3, 8, 5, 0));
  // A made-up rule whose clocks jump by 36 hours (the fuzzer found it): the
  // answer still reads at or after the wanted time.
  const ZoneHistory wild = ZoneHistory::FromRule(*ReadPosixZoneRule("kzzt-14JRBRL22,14,14"));
  for (std::int64_t t : {-5000000000LL, 0LL, 1800000000LL, 40000000000LL}) {
    const std::int64_t u = wild.FirstInstantAtOrAfterLocal(t);
    EXPECT_GE(u + wild.At(u).utcOffsetSeconds, t) << t;
  }
}

// A hand-made version 2 file: two types, one transition, a rule footer.
std::string SmallZoneFile() {
  auto be32 = [](std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto header = [&](std::string& s, std::uint32_t times) {
    s += "TZif2";
    s.append(15, '\0');
    for (std::uint32_t n : {0u, 0u, 0u, times, 2u, 8u}) be32(s, n);
  };
  std::string s;
  header(s, 0);  // the version 1 block: no transitions, two types
  for (int i = 0; i < 2; ++i) {
    be32(s, static_cast<std::uint32_t>(i == 0 ? 3600 : 7200));
    s.push_back(static_cast<char>(i));
    s.push_back(static_cast<char>(i == 0 ? 0 : 4));
  }
  s.append("AAA\0BBB\0", 8);
  header(s, 1);
  be32(s, 0);
  be32(s, 1000);  // 64-bit time 1000
  s.push_back('\1');
  for (int i = 0; i < 2; ++i) {
    be32(s, static_cast<std::uint32_t>(i == 0 ? 3600 : 7200));
    s.push_back(static_cast<char>(i));
    s.push_back(static_cast<char>(i == 0 ? 0 : 4));
  }
  s.append("AAA\0BBB\0", 8);
  s += "\nCCC-3\n";
  return s;
}

TEST(ZoneHistory, ReadsAFileAndRefusesEveryDamagedCopy) {
  const std::string file = SmallZoneFile();
  const std::optional<ZoneHistory> zone = ZoneHistory::FromZoneFile(file);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->At(999).abbreviation, "AAA");
  EXPECT_EQ(zone->At(1000).abbreviation, "CCC");  // after the last change: the rule
  EXPECT_EQ(zone->At(1000).utcOffsetSeconds, 3 * 3600);
  // Every shortened copy is refused, never read past its end.
  for (std::size_t n = 0; n < file.size(); ++n)
    EXPECT_FALSE(ZoneHistory::FromZoneFile(file.substr(0, n))) << n;
  // A type index beyond the types, and a name index beyond the names.
  const std::size_t secondBlock = file.find("TZif2", 4);
  std::string wrongIndex = file;
  wrongIndex[secondBlock + 44 + 8] = '\2';
  EXPECT_FALSE(ZoneHistory::FromZoneFile(wrongIndex));
  std::string wrongName = file;
  wrongName[secondBlock + 44 + 9 + 5] = '\x20';
  EXPECT_FALSE(ZoneHistory::FromZoneFile(wrongName));
}

TEST(ZoneHistory, CivilDaysRoundTrip) {
  for (std::int64_t d = -4000000; d <= 4000000; d += 997) {
    const platform::CivilDate c = platform::CivilFromDays(d);
    ASSERT_EQ(platform::DaysFromCivil(c.year, c.month, c.day), d);
  }
  EXPECT_EQ(platform::DaysFromCivil(2000, 3, 1), 11017);
}

// The search over every candidate, by bisection on the reading, as the
// first instant was found before it took the short way for a stretch of
// one offset: the answers must be the same.
std::int64_t FirstInstantByBisection(const ZoneHistory& z, std::int64_t local) {
  const std::int64_t day = 86400, span = day * 3 / 2;
  const std::int32_t before = z.At(local - span).utcOffsetSeconds;
  const std::int32_t after = z.At(local + span).utcOffsetSeconds;
  std::int64_t best = INT64_MAX;
  for (std::int32_t o : {before, after})
    if (z.At(local - o).utcOffsetSeconds == o) best = std::min(best, local - o);
  std::int64_t lo = local - std::max(before, after) - day;
  std::int64_t hi = best != INT64_MAX ? best : local - std::min(before, after) + day;
  auto reached = [&](std::int64_t u) { return u + z.At(u).utcOffsetSeconds >= local; };
  if (reached(lo)) return lo;
  if (!reached(hi)) hi = local + 30 * 3600;
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (reached(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

TEST(ZoneHistory, FirstInstantTakesTheShortWayOnlyWhereTheBisectionWouldAgree) {
  std::vector<ZoneHistory> zones;
  for (const char* rule :
       {"CET-1CEST,M3.5.0,M10.5.0/3", "CST5CDT,M3.2.0/0,M11.1.0/1", "AEST-10AEDT,M10.1.0,M4.1.0/3",
        "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", "EST5EDT,0/0,J365/25", "kzzt-14JRBRL22,14,14",
        "JST-9"})
    zones.push_back(ZoneHistory::FromRule(*ReadPosixZoneRule(rule)));
  zones.push_back(*ZoneHistory::FromZoneFile(SmallZoneFile()));
  int shortWays = 0;
  for (const ZoneHistory& z : zones) {
    for (std::int64_t t = Utc(2025, 12, 20, 0, 0); t < Utc(2027, 1, 10, 0, 0); t += 1800) {
      ASSERT_EQ(z.FirstInstantAtOrAfterLocal(t), FirstInstantByBisection(z, t)) << t;
      shortWays += z.ConstantOn(t - 3 * 86400, t + 86400) ? 1 : 0;
    }
    for (std::int64_t t : {-5000000000LL, -1LL, 0LL, 1LL, 1800000000LL, 40000000000LL})
      ASSERT_EQ(z.FirstInstantAtOrAfterLocal(t), FirstInstantByBisection(z, t)) << t;
  }
  EXPECT_GT(shortWays, 1000);  // the short way is taken
}

TEST(ZoneHistory, ConstantOnSeesEveryChange) {
  const ZoneHistory berlin = ZoneHistory::FromRule(*ReadPosixZoneRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  const std::int64_t change = Utc(2026, 3, 29, 1, 0);
  EXPECT_TRUE(berlin.ConstantOn(change - 86400, change - 1));
  EXPECT_FALSE(berlin.ConstantOn(change - 86400, change));
  EXPECT_TRUE(berlin.ConstantOn(change, change + 86400));
  // Across a new year (the rule reads each year's changes) it does not claim.
  EXPECT_FALSE(berlin.ConstantOn(Utc(2026, 12, 31, 12, 0), Utc(2027, 1, 1, 12, 0)));
  const ZoneHistory file = *ZoneHistory::FromZoneFile(SmallZoneFile());
  for (std::int64_t t = -200000; t < 200000; t += 997)
    for (std::int64_t w : {1LL, 3600LL, 86400LL}) {
      bool same = true;
      for (std::int64_t u = t; u <= t + w; u += std::max<std::int64_t>(1, w / 64))
        same = same && file.At(u).utcOffsetSeconds == file.At(t).utcOffsetSeconds;
      if (file.ConstantOn(t, t + w)) {
        EXPECT_TRUE(same) << t << " " << w;
      }
    }
}

}  // namespace
