#include "astro/MoonPhase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

TEST(MOONPHASE, TheTwoWorkedInstants) {
  const struct {
    double jd, illuminated, age, distance, phase;
  } cases[] = {
      {2444238.5, 0.93792, 12.3984, 379955, 0.41985},
      {2451545.0, 0.22978, 24.8315, 400216, 0.84087},
  };
  for (const auto& c : cases) {
    const PhaseReport r = MOONPHASE(c.jd);
    EXPECT_NEAR(r.illuminatedFraction, c.illuminated, 5e-6) << c.jd;
    EXPECT_NEAR(r.age, c.age, 5e-5) << c.jd;
    EXPECT_EQ(static_cast<long>(r.distance), static_cast<long>(c.distance)) << c.jd;
    EXPECT_NEAR(r.phaseFraction, c.phase, 5e-6) << c.jd;
  }
}

TEST(MOONPHASE, StaysInsideItsRangesOverCenturies) {
  for (double jd = 2305447.5; jd < 2634166.5; jd += 0.37) {  // 1600 ... 2500
    const PhaseReport r = MOONPHASE(jd);
    ASSERT_GE(r.age, 0.0);
    ASSERT_LT(r.age, kSynodicMonthDays);
    ASSERT_GE(r.phaseFraction, 0.0);
    ASSERT_LT(r.phaseFraction, 1.0);
    ASSERT_GE(r.illuminatedFraction, 0.0);
    ASSERT_LE(r.illuminatedFraction, 1.0);
    ASSERT_GT(r.distance, 363297.0);
    ASSERT_LT(r.distance, 405506.0);
    // The lit fraction follows the elongation.
    ASSERT_NEAR(r.illuminatedFraction, (1.0 - std::cos(r.phaseFraction * 2.0 * 3.141592653589793)) * 0.5,
                1e-9);
  }
}

TEST(KEPLER, ConvergesToTheEquationsRoot) {
  EXPECT_DOUBLE_EQ(KEPLER(57.0, 0.0), 57.0 * kDegToRad);
  for (double m = 0.0; m < 360.0; m += 7.5) {
    const double e = KEPLER(m, 0.016718);
    EXPECT_NEAR(e - 0.016718 * std::sin(e), m * kDegToRad, 1e-9) << m;
  }
}

}  // namespace
}  // namespace astro
