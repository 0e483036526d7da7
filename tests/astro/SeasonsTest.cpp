#include "astro/Seasons.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/Calendar.h"

namespace {

TEST(Seasons, Year2000) {
  struct Expect {
    double jd;
    int month, day, hour, minute;
  };
  const Expect e[4] = {{2451623.81699, 3, 20, 7, 36},
                       {2451716.57555, 6, 21, 1, 48},
                       {2451810.22841, 9, 22, 17, 28},
                       {2451900.06857, 12, 21, 13, 38}};
  EXPECT_DOUBLE_EQ(astro::SeasonMeanInstant(0, 2000), 2451623.80984);
  for (int selector = 1; selector <= 4; ++selector) {
    SCOPED_TRACE(selector);
    const Expect& x = e[selector - 1];
    const double jd = astro::SeasonInstant(selector, 2000, 0.0);
    EXPECT_NEAR(jd, x.jd, 5e-6);
    const astro::CalendarDate d = astro::JulianToCalendar(jd);
    const astro::TimeOfDay t = astro::JulianToTimeOfDay(jd);
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, x.month);
    EXPECT_EQ(d.day, x.day);
    EXPECT_EQ(t.hour, x.hour);
    EXPECT_EQ(t.minute, x.minute);
  }
}

TEST(Seasons, SelectorsOutsideTheTableAndFarYears) {
  EXPECT_EQ(astro::SeasonMeanInstant(-1, 2000), 0.0);
  EXPECT_EQ(astro::SeasonMeanInstant(4, 2000), 0.0);
  EXPECT_LT(std::fabs(astro::SeasonInstant(5, 2000, 0.0)), 1.0);
  // The same polynomials a long way out: still one year apart, near 20 March.
  for (int year : {-3000, 500, 5000}) {
    const double a = astro::SeasonInstant(1, year, 0.0);
    const double b = astro::SeasonInstant(1, year + 1, 0.0);
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_NEAR(b - a, 365.24, 0.1) << year;
  }
}

TEST(Seasons, ShiftMovesTheInstantByAlmostItsValue) {
  for (int selector = 1; selector <= 4; ++selector) {
    const double base = astro::SeasonInstant(selector, 2000, 0.0);
    for (double shift : {0.5, -0.5, 5.5 / 24.0}) {
      const double moved = astro::SeasonInstant(selector, 2000, shift);
      EXPECT_NEAR(moved, base - shift, 30.0 / 86400.0) << selector << " " << shift;
      EXPECT_NE(moved, base - shift);  // the correction is evaluated at the shifted instant
    }
  }
}

}  // namespace
