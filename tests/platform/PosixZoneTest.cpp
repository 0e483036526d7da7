#include "platform/PosixZone.h"

#include <gtest/gtest.h>

#include "tests/support/TimeRecords.h"
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::SYSTEMTIME;
using platform::TIME_ZONE_INFORMATION;

// Sets TZ for one test and puts the old value back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    if (value != nullptr) {
      setenv("TZ", value, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ~ScopedTz() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::optional<std::string> old_;
};

struct RuleExpect {
  int month, week, weekday, hour, minute;
};

struct ZoneCase {
  const char* tz;
  int bias, daylightBias;
  RuleExpect daylight, standard;  // month 0: no daylight saving
};

void ExpectRule(const SYSTEMTIME& got, const RuleExpect& want) {
  EXPECT_EQ(got.wMonth, want.month);
  if (want.month == 0) return;
  EXPECT_EQ(got.wYear, 0);
  EXPECT_EQ(got.wDay, want.week);
  EXPECT_EQ(got.wDayOfWeek, want.weekday);
  EXPECT_EQ(got.wHour, want.hour);
  EXPECT_EQ(got.wMinute, want.minute);
  EXPECT_EQ(got.wSecond, 0);
}

TEST(PosixZone, RulesFromTheZoneDatabase) {
  const ZoneCase cases[] = {
      {"America/New_York", 300, -60, {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}},
      {":America/New_York", 300, -60, {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}},
      {"/usr/share/zoneinfo/America/New_York", 300, -60, {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}},
      {"Australia/Sydney", -600, -60, {10, 1, 0, 2, 0}, {4, 1, 0, 3, 0}},
      {"Europe/Berlin", -60, -60, {3, 5, 0, 2, 0}, {10, 5, 0, 3, 0}},
      {"Asia/Kolkata", -330, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"Asia/Kathmandu", -345, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"UTC", 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      // Rule strings in TZ itself.
      {"EST5EDT,M3.2.0,M11.1.0", 300, -60, {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}},
      {"EST5", 300, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"<+0530>-5:30", -330, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"AAA3BBB2,M10.1.0/0:30,M3.3.0/1", 180, -60, {10, 1, 0, 0, 30}, {3, 3, 0, 1, 0}},
      // A transition time beyond a day moves to the weekday it falls on:
      // Thursday 26:00 is Friday 02:00; Saturday -1:00 is Saturday 23:00.
      {"IST-2IDT,M3.4.4/26,M10.5.0", -120, -60, {3, 4, 5, 2, 0}, {10, 5, 0, 2, 0}},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 120, -60, {3, 5, 6, 23, 0}, {10, 5, 0, 0, 0}},
  };
  platform::PosixZone zone;
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTz tz(c.tz);
    TIME_ZONE_INFORMATION tzi;
    tzi.Bias = 12345;
    const std::uint32_t id = zone.GetTimeZoneInformation(tzi);
    EXPECT_EQ(tzi.Bias, c.bias);
    EXPECT_EQ(tzi.StandardBias, 0);
    ExpectRule(tzi.DaylightDate, c.daylight);
    ExpectRule(tzi.StandardDate, c.standard);
    if (c.daylight.month == 0) {
      EXPECT_EQ(id, platform::TIME_ZONE_ID_UNKNOWN);
    } else {
      EXPECT_EQ(tzi.DaylightBias, c.daylightBias);
      // Whether daylight time is in force now, as the C library sees it.
      const time_t now = time(nullptr);
      std::tm t{};
      localtime_r(&now, &t);
      EXPECT_EQ(id, t.tm_isdst > 0 ? platform::TIME_ZONE_ID_DAYLIGHT : platform::TIME_ZONE_ID_STANDARD);
    }
  }
}

TEST(PosixZone, TzUnsetReadsTheLocalZoneFile) {
  platform::PosixZone zone;
  TIME_ZONE_INFORMATION unset, named;
  std::uint32_t idUnset = 0, idNamed = 0;
  {
    ScopedTz tz(nullptr);
    idUnset = zone.GetTimeZoneInformation(unset);
  }
  {
    ScopedTz tz(":/etc/localtime");
    idNamed = zone.GetTimeZoneInformation(named);
  }
  EXPECT_EQ(idUnset, idNamed);
  EXPECT_EQ(unset.Bias, named.Bias);
  EXPECT_EQ(unset.DaylightBias, named.DaylightBias);
  EXPECT_EQ(unset.DaylightDate.wMonth, named.DaylightDate.wMonth);
  EXPECT_EQ(unset.StandardDate.wDay, named.StandardDate.wDay);
}

TEST(PosixZone, DayOfYearRulesBecomeDatesOfTheYear) {
  // J60 is 1 March in every year; zero-based 59 is 29 February in a leap year.
  const std::optional<TIME_ZONE_INFORMATION> leap =
      platform::ParsePosixZoneRule("AAA3BBB,J60,59/25", 2024);
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->DaylightDate.wYear, 2024);
  EXPECT_EQ(leap->DaylightDate.wMonth, 3);
  EXPECT_EQ(leap->DaylightDate.wDay, 1);
  EXPECT_EQ(leap->DaylightDate.wHour, 2);
  EXPECT_EQ(leap->StandardDate.wMonth, 3);  // 29 February at 25:00
  EXPECT_EQ(leap->StandardDate.wDay, 1);
  EXPECT_EQ(leap->StandardDate.wHour, 1);
  for (const char* bad : {"", "E5", "EST", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0",
                          "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "<EST5"})
    EXPECT_FALSE(platform::ParsePosixZoneRule(bad, 2024)) << bad;
}

using testing_support::SystemTimeAt;

TEST(PosixZone, ConversionFollowsTheZonesHistory) {
  struct Case {
    const char* tz;
    SYSTEMTIME universal;
    int localDay, localHour, localMinute;
  };
  const Case cases[] = {
      {"America/New_York", SystemTimeAt(2007, 7, 1, 12), 1, 8, 0},
      {"America/New_York", SystemTimeAt(2007, 12, 1, 12), 1, 7, 0},
      // Daylight time all winter in 1974, which the yearly rules do not know.
      {"America/New_York", SystemTimeAt(1974, 1, 15, 12), 15, 8, 0},
      {"Australia/Sydney", SystemTimeAt(2007, 1, 15, 0), 15, 11, 0},
      {"Asia/Kolkata", SystemTimeAt(2007, 7, 1, 12), 1, 17, 30},
      {"Europe/Berlin", SystemTimeAt(2007, 7, 1, 23), 2, 1, 0},
  };
  platform::PosixZone zone;
  const TIME_ZONE_INFORMATION unused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTz tz(c.tz);
    SYSTEMTIME local;
    ASSERT_TRUE(zone.SystemTimeToTzSpecificLocalTime(unused, c.universal, local));
    EXPECT_EQ(local.wDay, c.localDay);
    EXPECT_EQ(local.wHour, c.localHour);
    EXPECT_EQ(local.wMinute, c.localMinute);
  }
  ScopedTz tz("Asia/Kolkata");
  SYSTEMTIME local;
  EXPECT_FALSE(zone.SystemTimeToTzSpecificLocalTime(unused, SystemTimeAt(1600, 12, 31, 23), local));
  EXPECT_TRUE(zone.SystemTimeToTzSpecificLocalTime(unused, SystemTimeAt(1601, 1, 1, 0), local));
}

}  // namespace
