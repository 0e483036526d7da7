// The precise model against the worked examples of Meeus, Astronomical
// Algorithms (2nd ed.), which use the same theories.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Bodies.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

constexpr double kArcsec = 1.0 / 3600.0;

TEST(EphemerisModel, NutationAndObliquity) {
  // 1987-04-10 0h TT (example 22.a).
  const double jd = 2446895.5;
  const Nutation n = NutationAt(jd);
  EXPECT_NEAR(n.longitude / kArcsec, -3.788, 0.01);
  EXPECT_NEAR(n.obliquity / kArcsec, 9.443, 0.01);
  EXPECT_NEAR(MeanObliquity(jd), 23.0 + 26.0 / 60.0 + 27.407 / 3600.0, 0.001 * kArcsec);
}

TEST(EphemerisModel, SiderealTime) {
  // 1987-04-10 0h UT (example 12.a): mean 13h10m46.3668s, apparent 13h10m46.1351s.
  const double jd = 2446895.5;
  EXPECT_NEAR(MeanSiderealTime(jd), (13 + 10 / 60.0 + 46.3668 / 3600.0) * 15.0, 0.0001 * 15 / 3600.0);
  const Nutation n = NutationAt(TerrestrialTime(jd));
  const double eps = MeanObliquity(TerrestrialTime(jd)) + n.obliquity;
  EXPECT_NEAR(ApparentSiderealTime(jd, n, eps), (13 + 10 / 60.0 + 46.1351 / 3600.0) * 15.0,
              0.002 * 15 / 3600.0);
}

TEST(EphemerisModel, AbridgedSun) {
  // 1992-10-13 0h TT (example 25.b: apparent longitude 199 deg 54' 21.818",
  // R 0.99760775 au).
  const double jd = 2448908.5;
  const EclipticPlace sun = AbridgedApparentSun(jd, NutationAt(jd));
  EXPECT_NEAR(sun.longitude, 199.0 + 54.0 / 60.0 + 21.818 / 3600.0, 0.1 * kArcsec);
  EXPECT_NEAR(sun.latitude, 0.62 * kArcsec, 1.0 * kArcsec);
  EXPECT_NEAR(sun.distanceKm / kAstronomicalUnitKm, 0.99760775, 2e-7);
}

TEST(EphemerisModel, Sun) {
  // The same instant from VSOP87D (EarthVsopTerms.h); DE431 (swe-basic-data)
  // gives 199.9059975 and 0.746" (apparent), 149240109.3 km (geometric):
  // 0.23" from the abridged series.
  const double jd = 2448908.5;
  const EclipticPlace sun = ApparentSun(jd, NutationAt(jd));
  EXPECT_NEAR(sun.longitude, 199.9059975, 0.1 * kArcsec);
  EXPECT_NEAR(sun.latitude, 0.746 * kArcsec, 0.1 * kArcsec);
  EXPECT_NEAR(sun.distanceKm, 149240109.3, 50.0);
}

TEST(EphemerisModel, AbridgedMoon) {
  // 1992-04-12 0h TT (example 47.a).
  const double jd = 2448724.5;
  const EclipticPlace moon = AbridgedApparentMoon(jd, NutationAt(jd));
  EXPECT_NEAR(moon.longitude, 133.167265, 0.5 * kArcsec);
  EXPECT_NEAR(moon.latitude, -3.229126, 0.5 * kArcsec);
  EXPECT_NEAR(moon.distanceKm, 368409.7, 0.2);
  EXPECT_NEAR(AbridgedMoonDistanceKm(jd), moon.distanceKm, 1e-6);
}

TEST(EphemerisModel, Moon) {
  // The same instant from ELP/MPP02; DE431 (swe-basic-data) gives
  // 133.1667231 and -3.2291897 (apparent), 368405.54 km (geometric): 2"
  // and 4 km from the abridged series.
  const double jd = 2448724.5;
  const EclipticPlace moon = ApparentMoon(jd, NutationAt(jd));
  EXPECT_NEAR(moon.longitude, 133.1667231, 0.3 * kArcsec);
  EXPECT_NEAR(moon.latitude, -3.2291897, 0.3 * kArcsec);
  EXPECT_NEAR(moon.distanceKm, 368405.54, 0.3);
  EXPECT_NEAR(MoonDistanceKm(jd), moon.distanceKm, 1e-6);
}

TEST(EphemerisModel, DeltaTAcrossTheRange) {
  struct Case {
    double year, seconds, tolerance;
  };
  // Observed values and the long-term parabola at its own ends.
  const Case cases[] = {{1900.0, -2.79, 0.2},
                        {1950.0, 29.07, 0.2},
                        {1990.0, 56.86, 0.2},
                        {2000.0, 63.83, 0.2},
                        {2020.0, 69.36, 0.05},
                        {-1000.0, 25400.0, 300.0},
                        {3000.0, -20.0 + 32.0 * 11.8 * 11.8, 0.5},
                        {-4000.0, -20.0 + 32.0 * 58.2 * 58.2, 0.5}};
  for (const Case& c : cases) {
    const double jd = 2451544.5 + (c.year - 2000.0) * 365.2425;
    EXPECT_NEAR(DeltaT(jd), c.seconds, c.tolerance) << c.year;
  }
  // The parts meet to within half a second (one day either side of a join).
  for (double year : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0,
                      1986.0, 2005.0, 2026.0, 2200.0}) {
    const double jd = 2451544.5 + (year - 2000.0) * 365.2425;
    EXPECT_NEAR(DeltaT(jd - 1), DeltaT(jd + 1), 0.5) << year;
  }
  EXPECT_NEAR(UniversalTime(TerrestrialTime(2460000.0)), 2460000.0, 1e-9);
}

TEST(EphemerisModel, TopocentricMoonAltitude) {
  // A body at the zenith of a place on the equator at height 0 is at
  // altitude 90; one in the plane of the horizon near 0.
  const Observer o{0.0, 0.0, 0.0};
  const Vector3 zenith{400000.0, 0.0, 0.0};
  EXPECT_NEAR(TopocentricHorizontal(o, 0.0, zenith).altitude, 90.0, 1e-9);
  const Vector3 east{kEarthEquatorialRadiusKm, 400000.0, 0.0};
  const Horizontal h = TopocentricHorizontal(o, 0.0, east);
  EXPECT_NEAR(h.altitude, 0.0, 1e-9);
  EXPECT_NEAR(h.azimuth, 90.0, 1e-9);
}

}  // namespace
}  // namespace ephemeris
