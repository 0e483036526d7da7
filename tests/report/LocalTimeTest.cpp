#include "report/LocalTime.h"

#include <gtest/gtest.h>

#include "tests/support/TimeRecords.h"

#include "astro/Calendar.h"

namespace {

using platform::SYSTEMTIME;
using platform::TIME_ZONE_INFORMATION;

using testing_support::SystemTimeAt;

// A yearly rule: the week-th (5 = last) weekday of month at hour:00.
SYSTEMTIME Rule(int month, int week, int weekday, int hour) {
  SYSTEMTIME st;
  st.wMonth = static_cast<std::uint16_t>(month);
  st.wDay = static_cast<std::uint16_t>(week);
  st.wDayOfWeek = static_cast<std::uint16_t>(weekday);
  st.wHour = static_cast<std::uint16_t>(hour);
  return st;
}

TIME_ZONE_INFORMATION Zone(int bias, int daylightBias, SYSTEMTIME daylight, SYSTEMTIME standard) {
  TIME_ZONE_INFORMATION z;
  z.Bias = bias;
  z.StandardBias = 0;
  z.DaylightBias = daylightBias;
  z.DaylightDate = daylight;
  z.StandardDate = standard;
  return z;
}

// Second Sunday of March 2:00 to first Sunday of November 2:00, UTC-5.
const TIME_ZONE_INFORMATION kNorthern = Zone(300, -60, Rule(3, 2, 0, 2), Rule(11, 1, 0, 2));
// First Sunday of October 2:00 to first Sunday of April 3:00, UTC+10.
const TIME_ZONE_INFORMATION kSouthern = Zone(-600, -60, Rule(10, 1, 0, 2), Rule(4, 1, 0, 3));
// Last Sunday of March 2:00 to last Sunday of October 3:00, UTC+1.
const TIME_ZONE_INFORMATION kLastSunday = Zone(-60, -60, Rule(3, 5, 0, 2), Rule(10, 5, 0, 3));
// UTC+5:30 without daylight saving (the rules are there, wMonth is 0).
const TIME_ZONE_INFORMATION kNoDaylight = Zone(-330, -60, Rule(0, 2, 0, 2), Rule(11, 1, 0, 2));

struct Case {
  const char* what;
  const TIME_ZONE_INFORMATION* zone;
  SYSTEMTIME universal;
  SYSTEMTIME local;  // expected
  int weekday;       // expected wDayOfWeek of the local time
};

TEST(UtcToZoneLocal, ZoneExamples) {
  const Case cases[] = {
      {"northern summer", &kNorthern, SystemTimeAt(2007, 7, 1, 12), SystemTimeAt(2007, 7, 1, 8), 0},
      {"northern winter", &kNorthern, SystemTimeAt(2007, 12, 1, 12), SystemTimeAt(2007, 12, 1, 7), 6},
      // Transitions resolve to 11 March and 4 November 2007, at 2:00 read as UT.
      {"at the daylight transition", &kNorthern, SystemTimeAt(2007, 3, 11, 2),
       SystemTimeAt(2007, 3, 10, 21), 6},
      {"after the daylight transition", &kNorthern, SystemTimeAt(2007, 3, 11, 2, 30),
       SystemTimeAt(2007, 3, 10, 22, 30), 6},
      {"at the standard transition", &kNorthern, SystemTimeAt(2007, 11, 4, 2),
       SystemTimeAt(2007, 11, 3, 22), 6},
      {"after the standard transition", &kNorthern, SystemTimeAt(2007, 11, 4, 2, 0, 1),
       SystemTimeAt(2007, 11, 3, 21, 0, 1), 6},
      {"a week early", &kNorthern, SystemTimeAt(2007, 3, 4, 12), SystemTimeAt(2007, 3, 4, 7), 0},
      {"southern summer", &kSouthern, SystemTimeAt(2007, 1, 15, 0), SystemTimeAt(2007, 1, 15, 11), 1},
      {"southern winter", &kSouthern, SystemTimeAt(2007, 6, 15, 0), SystemTimeAt(2007, 6, 15, 10), 5},
      {"southern July", &kSouthern, SystemTimeAt(2007, 7, 1, 12), SystemTimeAt(2007, 7, 1, 22), 0},
      {"southern, April transition", &kSouthern, SystemTimeAt(2007, 4, 1, 3, 0, 1),
       SystemTimeAt(2007, 4, 1, 13, 0, 1), 0},
      {"southern, October transition", &kSouthern, SystemTimeAt(2007, 10, 7, 2, 0, 1),
       SystemTimeAt(2007, 10, 7, 13, 0, 1), 0},
      // March 2007 has four Sundays: week 5 is the 25th, not 1 April.
      {"last Sunday, before", &kLastSunday, SystemTimeAt(2007, 3, 25, 2), SystemTimeAt(2007, 3, 25, 3),
       0},
      {"last Sunday, after", &kLastSunday, SystemTimeAt(2007, 3, 25, 2, 0, 1),
       SystemTimeAt(2007, 3, 25, 4, 0, 1), 0},
      {"last Sunday, end of March", &kLastSunday, SystemTimeAt(2007, 3, 31, 12),
       SystemTimeAt(2007, 3, 31, 14), 6},
      {"last Sunday of October", &kLastSunday, SystemTimeAt(2007, 10, 28, 3, 0, 1),
       SystemTimeAt(2007, 10, 28, 4, 0, 1), 0},
      {"no daylight saving", &kNoDaylight, SystemTimeAt(2007, 7, 1, 12),
       SystemTimeAt(2007, 7, 1, 17, 30), 0},
      {"no daylight saving, new year", &kNoDaylight, SystemTimeAt(2007, 12, 31, 20),
       SystemTimeAt(2008, 1, 1, 1, 30), 2},
      {"first instant of 1601, eastern zone", &kLastSunday, SystemTimeAt(1601, 1, 1, 0),
       SystemTimeAt(1601, 1, 1, 1), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SYSTEMTIME local;
    ASSERT_NE(report::UtcToZoneLocal(*c.zone, c.universal, local), 0);
    EXPECT_EQ(local.wYear, c.local.wYear);
    EXPECT_EQ(local.wMonth, c.local.wMonth);
    EXPECT_EQ(local.wDay, c.local.wDay);
    EXPECT_EQ(local.wHour, c.local.wHour);
    EXPECT_EQ(local.wMinute, c.local.wMinute);
    EXPECT_EQ(local.wSecond, c.local.wSecond);
    EXPECT_EQ(local.wDayOfWeek, c.weekday);
  }
}

TEST(UtcToZoneLocal, AbsoluteDatesAreUsedAsTheyStand) {
  // Daylight from 2007-03-11 to 2007-11-04: in 2008 both lie in the past.
  TIME_ZONE_INFORMATION z = kNorthern;
  z.DaylightDate = SystemTimeAt(2007, 3, 11, 2);
  z.StandardDate = SystemTimeAt(2007, 11, 4, 2);
  SYSTEMTIME local;
  ASSERT_NE(report::UtcToZoneLocal(z, SystemTimeAt(2007, 7, 1, 12), local), 0);
  EXPECT_EQ(local.wHour, 8);
  ASSERT_NE(report::UtcToZoneLocal(z, SystemTimeAt(2008, 7, 1, 12), local), 0);
  EXPECT_EQ(local.wHour, 7);
}

TEST(UtcToZoneLocal, Failures) {
  SYSTEMTIME local = SystemTimeAt(1999, 9, 9, 9);
  // Universal year 1600 or earlier.
  EXPECT_EQ(report::UtcToZoneLocal(kNoDaylight, SystemTimeAt(1600, 12, 31, 23), local), 0);
  // A local time before 1601.
  EXPECT_EQ(report::UtcToZoneLocal(kNorthern, SystemTimeAt(1601, 1, 1, 4, 59, 59), local), 0);
  // A weekday no week has would never be found.
  TIME_ZONE_INFORMATION z = kNorthern;
  z.DaylightDate.wDayOfWeek = 7;
  EXPECT_EQ(report::UtcToZoneLocal(z, SystemTimeAt(2007, 7, 1, 12), local), 0);
  EXPECT_EQ(local.wYear, 1999);  // untouched on failure
  // One minute later than the failing instant above works.
  ASSERT_NE(report::UtcToZoneLocal(kNorthern, SystemTimeAt(1601, 1, 1, 5), local), 0);
  EXPECT_EQ(local.wYear, 1601);
  EXPECT_EQ(local.wHour, 0);
}

TEST(UtcToZoneLocal, LeavesTheCallersRecord) {
  const TIME_ZONE_INFORMATION before = kNorthern;
  TIME_ZONE_INFORMATION z = kNorthern;
  SYSTEMTIME local;
  ASSERT_NE(report::UtcToZoneLocal(z, SystemTimeAt(2007, 7, 1, 12), local), 0);
  EXPECT_EQ(z.DaylightDate.wYear, before.DaylightDate.wYear);
  EXPECT_EQ(z.DaylightDate.wDay, before.DaylightDate.wDay);
  EXPECT_EQ(z.StandardDate.wDay, before.StandardDate.wDay);
}

// A system conversion that answers with a fixed time, counting its calls.
class AnsweringZone final : public platform::SystemZone {
 public:
  std::uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION&) override { return 0; }
  bool SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION&, const SYSTEMTIME& universal,
                                       SYSTEMTIME& local) override {
    ++calls;
    lastUniversal = universal;
    local = answer;
    return succeed;
  }
  bool succeed = true;
  SYSTEMTIME answer = SystemTimeAt(2001, 2, 3, 4, 5, 6);
  SYSTEMTIME lastUniversal;
  int calls = 0;
};

TEST(LocalTimeOfInstant, SystemFirstThenRules) {
  const double jd = astro::CalendarToJulian(2007, 6, 1, 12, 0, 0);
  AnsweringZone system;
  std::optional<SYSTEMTIME> local = report::LocalTimeOfInstant(jd, kNorthern, system);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->wYear, 2001);  // the system's answer
  EXPECT_EQ(system.lastUniversal.wYear, 2007);
  EXPECT_EQ(system.lastUniversal.wMonth, 7);
  EXPECT_EQ(system.lastUniversal.wDay, 1);
  EXPECT_EQ(system.lastUniversal.wHour, 12);
  EXPECT_EQ(system.lastUniversal.wDayOfWeek, 0);

  system.succeed = false;
  local = report::LocalTimeOfInstant(jd, kNorthern, system);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->wYear, 2007);
  EXPECT_EQ(local->wHour, 8);  // the rules
}

TEST(LocalTimeOfInstant, NoLocalTimeBefore1601) {
  platform::FakeZone system;  // its conversion always fails
  for (double jd : {astro::CalendarToJulian(1600, 11, 31, 23, 0, 0),
                    astro::CalendarToJulian(-500, 0, 1, 0, 0, 0),  // would wrap into a 16-bit year
                    astro::CalendarToJulian(-4712, 0, 1, 12, 0, 0)})
    EXPECT_FALSE(report::LocalTimeOfInstant(jd, kNoDaylight, system)) << jd;
}

TEST(EventTimeTexts, Formats) {
  report::TextRing ring;
  // 2000-01-06 18:14:57: the seconds are dropped, not rounded into the minute.
  EXPECT_EQ(report::FormatUtcEventTime(ring, 2451550.260386), "18:14 UTC  6 January 2000");
  EXPECT_EQ(report::FormatLocalEventTime(ring, 2451550.260386), "18:14   6 January 2000");
  // Within half a second of midnight: hour 24 of the same day.
  EXPECT_EQ(report::FormatUtcEventTime(ring, 2451545.4999999), "24:00 UTC  1 January 2000");
  EXPECT_EQ(report::FormatLocalEventTime(ring, astro::CalendarToJulian(2007, 11, 25, 9, 5, 0)),
            "09:05  25 December 2007");
}

}  // namespace
