#include "astro/PhaseEvents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/Calendar.h"

namespace {

TEST(PhaseEvents, HuntAroundJ2000) {
  struct Expect {
    int y, mo, d, h, mi, s;
    double jd;
  };
  const Expect table[8] = {
      {1999, 12, 7, 22, 33, 4, 2451520.4396},  {1999, 12, 16, 0, 50, 57, 2451528.5354},
      {1999, 12, 22, 17, 33, 8, 2451535.2313}, {1999, 12, 29, 14, 5, 58, 2451542.0875},
      {2000, 1, 6, 18, 14, 57, 2451550.2604},  {2000, 1, 14, 13, 34, 40, 2451558.0657},
      {2000, 1, 21, 4, 41, 46, 2451564.6957},  {2000, 1, 28, 7, 58, 42, 2451571.8324},
  };
  const astro::PhaseTable t = astro::PHASEHUNT(2451545.5, 0.0);
  EXPECT_FALSE(t.invalidSelector);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const double jd = t.instants[static_cast<std::size_t>(i)];
    EXPECT_NEAR(jd, table[i].jd, 5e-5);
    const astro::CalendarDate d = astro::JulianToCalendar(jd);
    const astro::TimeOfDay tod = astro::JulianToTimeOfDay(jd);
    EXPECT_EQ(d.year, table[i].y);
    EXPECT_EQ(d.month, table[i].mo);
    EXPECT_EQ(d.day, table[i].d);
    EXPECT_EQ(tod.hour, table[i].h);
    EXPECT_EQ(tod.minute, table[i].mi);
    EXPECT_EQ(tod.second, table[i].s);
  }
  // k1 = 1236 and k2 = 1237.
  EXPECT_DOUBLE_EQ(t.instants[0], astro::TRUEPHASE(1236, astro::kNewMoon).jd);
  EXPECT_DOUBLE_EQ(t.instants[7], astro::TRUEPHASE(1237, astro::kLastQuarter).jd);
  EXPECT_EQ(astro::LunationNumber(t.instants[0]), 952);
  EXPECT_EQ(astro::LunationNumber(t.instants[4]), 953);
}

TEST(PhaseEvents, SingleEvents) {
  EXPECT_NEAR(astro::TRUEPHASE(0, 0.0).jd, 2415021.0767, 5e-5);  // 1900 January 1
  EXPECT_NEAR(astro::MEANPHASE(2451545.0, 1236), 2451520.5668, 5e-5);
  // Lunation 1: the new moon of 1923 January 17, 02:42 UT.
  const double first = astro::TRUEPHASE(285, 0.0).jd;
  EXPECT_NEAR(first, 2423436.6123, 5e-5);
  EXPECT_EQ(astro::LunationNumber(first), 1);
  EXPECT_EQ(astro::LunationNumber(astro::TRUEPHASE(284, 0.0).jd), 0);
  // Selectors within the tolerance and a negative one are accepted.
  for (double selector : {0.0, 0.25, 0.5, 0.75, 0.009, 0.259, 0.741, -0.3})
    EXPECT_FALSE(astro::TRUEPHASE(1236, selector).invalidSelector) << selector;
}

TEST(PhaseEvents, InvalidSelectorGivesTheMeanTime) {
  for (double selector : {0.3, 0.011, 0.6, 1.0}) {
    SCOPED_TRACE(selector);
    const astro::TruePhase p = astro::TRUEPHASE(0, selector);
    EXPECT_TRUE(p.invalidSelector);
    // Uncorrected: the mean lunation plus secular terms of well under a second.
    EXPECT_NEAR(p.jd, 2415020.75933 + 29.53058868 * selector, 5e-4);
  }
  // A corrected event differs from its mean time by hours.
  EXPECT_GT(std::fabs(astro::TRUEPHASE(0, 0.0).jd - 2415020.75933), 0.1);
}

TEST(PhaseEvents, OffsetMovesEveryEntry) {
  const astro::PhaseTable base = astro::PHASEHUNT(2451545.5, 0.0);
  const astro::PhaseTable moved = astro::PHASEHUNT(2451545.5, -0.25);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(moved.instants[i], base.instants[i] - 0.25);
}

TEST(PhaseEvents, HuntBracketsTheInstant) {
  // Across centuries, and far in the past where the mean new moon of the
  // first guess lies after the instant.
  for (double jd : {2451545.5, 2299160.5, 2460000.25, 1721059.5, 0.0, -2.0e7, -1.0e8, 5.0e7}) {
    SCOPED_TRACE(jd);
    const astro::PhaseTable t = astro::PHASEHUNT(jd, 0.0);
    EXPECT_LT(t.instants[0], jd + 1.0);
    EXPECT_GT(t.instants[4], jd - 1.0);
    EXPECT_NEAR(t.instants[4] - t.instants[0], 29.53, 1.0);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(t.instants[i], t.instants[i - 1]);
  }
}

}  // namespace
