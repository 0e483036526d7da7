// Precise moonrise, the new-moon search and the lunar-day count.

#include <gtest/gtest.h>

#include <cmath>

#include "astro/FundamentalArguments.h"
#include "astro/LunarDay.h"
#include "astro/PreciseSunMoon.h"

namespace {

using namespace astro;

// New York, the worked example's place.
constexpr double kNyLatitude = 40.714;
constexpr double kNyLongitudeWest = 74.006;
constexpr double kNyOffsetHours = -5.0;

TEST(LunarDay, DayStartBeginsDaysAtHalf) {
  EXPECT_EQ(DayStart(0.2), -0.5);
  EXPECT_EQ(DayStart(0.5), 0.5);
  EXPECT_EQ(DayStart(-0.5), -0.5);
  EXPECT_EQ(DayStart(8995.2), 8994.5);
}

TEST(LunarDay, NewYorkWorkedExamples) {
  struct Case {
    double t;
    int number;
    double from, to;
  };
  const Case cases[] = {
      {8995.2, 14, 8995.24917, 8996.27515},
      {9000.0, 18, 8999.33254, 9000.34954},
      {8982.3, 1, 8981.96837, 8982.74452},  // the local day of the new moon, after it
  };
  for (const Case& c : cases) {
    const LunarDay d = MoonDayNumber(c.t, kNyLatitude, kNyLongitudeWest, kNyOffsetHours);
    EXPECT_EQ(d.number, c.number) << c.t;
    EXPECT_NEAR(d.from, c.from, 6e-6) << c.t;
    EXPECT_NEAR(d.to, c.to, 6e-6) << c.t;
  }
}

TEST(LunarDay, RisesBoundTheDayAwayFromNewMoon) {
  // 8995.2 lies after the day's rise R = 8995.24917 read as numbers (u =
  // 8995.408 in UT): from = R and to = the next rise. Earlier the same
  // local day, u < R: the count is one less, to = R.
  const LunarDay after = MoonDayNumber(8995.2, kNyLatitude, kNyLongitudeWest, kNyOffsetHours);
  const LunarDay before = MoonDayNumber(8994.75, kNyLatitude, kNyLongitudeWest, kNyOffsetHours);
  EXPECT_EQ(before.number, after.number - 1);
  EXPECT_DOUBLE_EQ(before.to, after.from);
  EXPECT_LT(before.from, before.to);
  EXPECT_NEAR(before.to - before.from, 1.035, 0.06);  // a lunar day is about 24.8 hours
}

TEST(LunarDay, ElongationSearchFindsTheLastNewMoon) {
  const double newMoon = 8981.96837;  // the worked example's, universal time
  const double after = ElongationInstant(newMoon + 0.01, 0.0);
  EXPECT_NEAR(after, newMoon, 2e-5);
  const double before = ElongationInstant(newMoon - 0.01, 0.0);
  EXPECT_NEAR(newMoon - before, 29.53, 0.5);
  // At the found instant the two longitudes agree.
  EXPECT_NEAR(std::remainder(MoonLongitude(after) - SunLongitude(after), 360.0), 0.0, 1e-4);
}

TEST(LunarDay, EveryDayHasARiseAtTheEquator) {
  for (double t0 = 8999.5; t0 < 9030.0; t0 += 1.0) {
    const MoonriseOnDayResult r = MoonriseOnDay(t0, 0.0, kNyLongitudeWest, kNyOffsetHours);
    EXPECT_EQ(r.status, MoonriseStatus::Found) << t0;
    const LunarDay d = MoonDayNumber(t0 + 0.7, 0.0, kNyLongitudeWest, kNyOffsetHours);
    EXPECT_GE(d.number, 1) << t0;
    EXPECT_LE(d.number, 31) << t0;
  }
}

// At latitude 80 the Moon stays below or above the horizon for days: the
// count reaches back two days for the day's rise and gives up (-1) when none
// of the three has one, or when the Moon stays up.
TEST(LunarDay, PolarLatitudesGiveMinusOneWhenNoRiseCanBeFound) {
  constexpr double lat = 80.0;
  int noRise = 0, staysUp = 0, formed = 0;
  for (double day = 8800.0; day < 9165.0; day += 1.0) {
    const double t = day + 0.3;
    const double d0 = DayStart(t) - kNyOffsetHours / 24.0;
    const LunarDay d = MoonDayNumber(t, lat, kNyLongitudeWest, kNyOffsetHours);
    MoonriseStatus s[3];
    for (int k = 0; k < 3; ++k)
      s[k] = MoonriseOnDay(d0 - k, lat, kNyLongitudeWest, kNyOffsetHours).status;
    const bool none = s[0] == MoonriseStatus::StaysBelow && s[1] == MoonriseStatus::StaysBelow &&
                      s[2] == MoonriseStatus::StaysBelow;
    const bool up = s[0] == MoonriseStatus::StaysAbove ||
                    (s[0] == MoonriseStatus::StaysBelow && s[1] == MoonriseStatus::StaysAbove);
    if (none) ++noRise;
    if (up) ++staysUp;
    if (none || up) {
      EXPECT_EQ(d.number, -1) << t;
    }
    if (d.number >= 0) {
      ++formed;
      EXPECT_LT(d.from, d.to) << t;
    } else {
      EXPECT_EQ(d.number, -1) << t;
    }
  }
  EXPECT_GT(noRise, 30);
  EXPECT_GT(staysUp, 30);
  EXPECT_GT(formed, 0);
}

// Near the latitude where the Moon only grazes the horizon, the hour-angle
// iteration cycles for hundreds of passes; it stops at the bound with the
// estimate it has, still near its window.
TEST(LunarDay, MoonriseSearchIsBounded) {
  const double t0 = 1454.84;
  const MoonriseSearchResult r = MoonriseSearch(t0, 70.6, kNyLongitudeWest, -0.14158063725445347);
  EXPECT_EQ(r.passes, kMoonriseMaxPasses);
  ASSERT_TRUE(std::isfinite(r.instant));
  EXPECT_GT(r.instant, t0 - 4.0);
  EXPECT_LT(r.instant, t0 + 5.0);
  // An ordinary case converges in a handful of passes.
  const MoonriseSearchResult ny =
      MoonriseSearch(8994.5 + 5.0 / 24.0, kNyLatitude, kNyLongitudeWest, 0.0);
  EXPECT_LT(ny.passes, 15);
}

}  // namespace
