#include "astro/LowPrecision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "astro/MoonPhase.h"

namespace {

using astro::BodyEvents;
using astro::ObserverTerms;

ObserverTerms SeaLevelEquator() { return ObserverTerms{}; }

TEST(Mod, BringsTheRemainderIntoRange) {
  struct Case {
    double x, m, expected;
  } cases[] = {{-1.0, 24.0, 23.0},
               {24.0, 24.0, 0.0},
               {25.5, 24.0, 1.5},
               {-0.25, 1.0, 0.75},
               {-720.0, 360.0, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(astro::Mod(c.x, c.m), c.expected) << c.x;
}

TEST(GreenwichSiderealTime, AtTheDayBeforeJ2000) {
  EXPECT_NEAR(astro::GreenwichSiderealTime(2451544.5, 0.0), 6.664520, 1e-6);
  // One solar hour is 1.0027379 sidereal hours; the result stays in [0, 24).
  EXPECT_NEAR(astro::GreenwichSiderealTime(2451544.5, 1.0), 6.664520 + 1.0027379093800388, 1e-6);
  const double late = astro::GreenwichSiderealTime(2451544.5, 20.0);
  EXPECT_GE(late, 0.0);
  EXPECT_LT(late, 24.0);
  EXPECT_NEAR(late, 6.664520 + 20.054758 - 24.0, 1e-6);
}

TEST(Refraction, FormulasAndTheirLimits) {
  EXPECT_NEAR(astro::RefractionApparent(0.0), 0.57724, 1e-5);
  EXPECT_EQ(astro::RefractionApparent(89.95), 0.0);
  EXPECT_EQ(astro::RefractionApparent(-5.0), 0.0);
  EXPECT_EQ(astro::RefractionTrue(-6.0), 0.0);
  EXPECT_EQ(astro::RefractionTrue(89.95), 0.0);
  // Both fall to nearly nothing at their limits, where tan reaches 90 degrees.
  EXPECT_NEAR(astro::RefractionApparent(-4.3425), 0.0, 1e-3);
  EXPECT_NEAR(astro::RefractionTrue(-5.0016), 0.0, 1e-3);
  EXPECT_NEAR(astro::RefractionApparent(89.9225), 0.0, 1e-3);
  EXPECT_NEAR(astro::RefractionTrue(89.891), 0.0, 1e-3);
}

TEST(ApparentAltitude, SunRefractionOnlyWhenTheSumIsNotNegative) {
  BodyEvents sun;  // start values: no parallax
  const ObserverTerms obs = SeaLevelEquator();
  sun.altitude = -0.3;
  EXPECT_NEAR(astro::ApparentAltitude(sun, obs), 0.22879, 1e-4);
  sun.altitude = -3.0;
  EXPECT_EQ(astro::ApparentAltitude(sun, obs), -3.0);
}

TEST(StandardAltitude, SunAndNegativeAltitudes) {
  BodyEvents sun;
  ObserverTerms obs = SeaLevelEquator();
  EXPECT_NEAR(astro::StandardAltitude(0.0, sun, obs), -0.57724, 1e-5);
  obs.heightFeet = 100.0;
  EXPECT_NEAR(astro::StandardAltitude(0.0, sun, obs), -0.57724 - 0.1951, 1e-5);
  // No refraction below the horizon: only the dip, and the parallax of a body that has one.
  EXPECT_DOUBLE_EQ(astro::StandardAltitude(-99.0, sun, obs), -99.0 - 0.1951);
  BodyEvents moon;
  moon.sinParallax = 0.0166;
  const double parallax = std::asin(std::cos(-99.0 * astro::kDegToRad) * 0.0166) * astro::kRadToDeg;
  EXPECT_NEAR(astro::StandardAltitude(-99.0, moon, obs), -99.0 - 0.1951 + parallax, 1e-12);
}

TEST(Parallax, GeocentricAndTopocentricAgree) {
  const double p = 0.0166;
  // A body seen at topocentric altitude h stands at geocentric h + ParallaxFromTopocentric(h).
  for (double h : {-1.0, 0.0, 10.0, 45.0, 80.0}) {
    const double geocentric = h + astro::ParallaxFromTopocentric(h, p, 1.0);
    EXPECT_NEAR(geocentric - astro::ParallaxFromGeocentric(geocentric, p, 1.0), h, 1e-9) << h;
  }
  EXPECT_NEAR(astro::ParallaxFromTopocentric(0.0, p, 1.0), std::asin(p) * astro::kRadToDeg, 1e-12);
  EXPECT_NEAR(astro::ParallaxFromGeocentric(90.0, p, 1.0), 0.0, 1e-12);
}

TEST(SunPosition, NearTheJuneSolstice2007) {
  BodyEvents sun;
  astro::SunPosition(2454272.5, 18.0, sun);  // 2007 June 21, 18h UT: solstice
  EXPECT_NEAR(sun.eclLongitude * astro::kRadToDeg, 90.0, 0.05);
  EXPECT_NEAR(sun.declination * astro::kRadToDeg, 23.44, 0.01);
  EXPECT_NEAR(sun.rightAscension * astro::kRadToDeg, 90.0, 0.05);
  EXPECT_EQ(sun.eclLatitude, 0.0);
  EXPECT_EQ(sun.sinParallax, 0.0);
  EXPECT_EQ(sun.semiDiameter, 0.2667);
  EXPECT_GE(sun.greenwichHourAngle, 0.0);
  EXPECT_LT(sun.greenwichHourAngle, 360.0);
}

TEST(MoonPosition, ParallaxStaysInItsRangeOverAYear) {
  BodyEvents moon;
  const ObserverTerms obs = SeaLevelEquator();
  for (int day = 0; day < 366; ++day) {
    for (double hours : {0.0, 7.0, 13.5, 19.25}) {
      astro::MoonPosition(2454101.5 + day, hours, moon);
      ASSERT_GE(moon.sinParallax, 1.0 / (60.36298 + 4.32097));
      ASSERT_LE(moon.sinParallax, 1.0 / (60.36298 - 4.32097));
      ASSERT_GE(moon.parallaxDeg, 0.8858);
      ASSERT_LE(moon.parallaxDeg, 1.0224);
      ASSERT_NEAR(moon.semiDiameter, std::asin(moon.sinParallax * 1738.0 / 6378.137) * astro::kRadToDeg,
                  1e-12);
      ASSERT_LE(std::fabs(moon.eclLatitude * astro::kRadToDeg), 5.4);
      astro::MoonIllumination(moon, obs);
      ASSERT_GE(moon.illumination, 0.0);
      ASSERT_LE(moon.illumination, 1.0);
    }
  }
}

TEST(MoonIllumination, FollowsTheLunation) {
  BodyEvents moon;
  const ObserverTerms obs = SeaLevelEquator();
  // 2007 June 15 03:13 UT new moon, June 30 13:49 UT full moon, June 22 first quarter.
  astro::MoonPosition(2454266.5, 3.2, moon);
  astro::MoonIllumination(moon, obs);
  EXPECT_LT(moon.illumination, 0.01);
  astro::MoonPosition(2454281.5, 13.8, moon);
  astro::MoonIllumination(moon, obs);
  EXPECT_GT(moon.illumination, 0.99);
  astro::MoonPosition(2454273.5, 13.0, moon);
  astro::MoonIllumination(moon, obs);
  EXPECT_NEAR(moon.illumination, 0.5, 0.05);
  EXPECT_EQ(moon.waxing, 1);
}

TEST(HorizontalPosition, BodyOnTheMeridianAndOnTheHorizon) {
  BodyEvents body;
  ObserverTerms obs;
  obs.latitude = 40.0;
  obs.longitude = 0.0;
  body.declination = 10.0 * astro::kDegToRad;
  body.greenwichHourAngle = 0.0;  // on the meridian, south of the zenith
  astro::HorizontalPosition(body, obs);
  EXPECT_NEAR(body.altitude, 60.0, 1e-9);
  EXPECT_NEAR(body.azimuth, 180.0, 1e-9);
  // On the equator a body at declination 0 rises due east, six hours before transit.
  obs.latitude = 0.0;
  obs.longitude = -30.0;  // 30 degrees east
  body.declination = 0.0;
  body.greenwichHourAngle = 360.0 - 90.0 - 30.0;  // local hour angle -90
  astro::HorizontalPosition(body, obs);
  EXPECT_NEAR(body.altitude, 0.0, 1e-9);
  EXPECT_NEAR(body.azimuth, 90.0, 1e-9);
}

TEST(TopocentricSemiDiameter, GrowsWithAltitude) {
  BodyEvents moon;
  moon.sinParallax = 0.0166;
  moon.semiDiameter = 0.26;
  moon.altitude = 0.0;
  EXPECT_DOUBLE_EQ(astro::TopocentricSemiDiameter(moon), 0.26);
  moon.altitude = 90.0;
  EXPECT_DOUBLE_EQ(astro::TopocentricSemiDiameter(moon), 1.0166 * 0.26);
}

}  // namespace

namespace {

// The same double, bit for bit (so -0 differs from +0).
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Mod, TheFastRemaindersAreModToTheBit) {
  // Every boundary: exact multiples, both zeros, a quotient the division
  // rounds up to a whole number, values either side of the fast ranges.
  const double m1 = std::nextafter(1.0, 0.0);
  const double xs[] = {0.0,
                       -0.0,
                       1.0,
                       -1.0,
                       5.0,
                       -5.0,
                       0.3,
                       -0.3,
                       m1,
                       -m1,
                       23.999999999999996,
                       24.0,
                       -24.0,
                       47.99999999999999,
                       48.0,
                       -48.0,
                       359.99999999999994,
                       360.0,
                       719.9999999999999,
                       720.0,
                       -359.99999999999994,
                       -360.0,
                       -1e-300,
                       1e-300,
                       6.283185307179586,
                       12.566370614359172,
                       -6.283185307179586,
                       1e15 + 0.5,
                       -1e15 - 0.5,
                       4503599627370497.0,
                       1e300,
                       -1e300,
                       2400.051336 * 80.0,
                       360.0 * 3.0000000000000004,
                       -360.0 * 3.0000000000000004};
  const double ms[] = {1.0, 24.0, 360.0, 6.283185307179586};
  std::uint64_t state = 88172645463325252ull;  // and a spread of random values
  std::vector<double> values(std::begin(xs), std::end(xs));
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double u = static_cast<double>(state >> 11) * 0x1p-53;
    values.push_back((u - 0.5) * std::ldexp(1.0, i % 40 - 10));
  }
  for (double m : ms)
    for (double x : values) {
      EXPECT_TRUE(SameBits(astro::ModNearZero(x, m), astro::Mod(x, m))) << x << " mod " << m;
      if (m != ms[3]) {
        EXPECT_TRUE(SameBits(astro::ModWholeDivisor(x, m), astro::Mod(x, m))) << x << " mod " << m;
      }
    }
}

// The day search's positions are the report's, to the bit, over the years
// the series serve and at every hour of the day.
TEST(SunPosition, TheSearchPositionIsTheReportsToTheBit) {
  for (double jd0 = 260423.5; jd0 < 5373484.5; jd0 += 997.0)
    for (double hours = -14.0; hours <= 38.0; hours += 0.37) {
      BodyEvents sun;
      astro::SunPosition(jd0, hours, sun);
      const astro::SearchPosition p = astro::SunSearchPosition(jd0, hours);
      ASSERT_TRUE(SameBits(p.declination, sun.declination)) << jd0 << " " << hours;
      ASSERT_TRUE(SameBits(p.greenwichHourAngle, sun.greenwichHourAngle)) << jd0 << " " << hours;
    }
}

TEST(MoonPosition, TheSearchPositionIsTheReportsToTheBit) {
  for (double jd0 = 260423.5; jd0 < 5373484.5; jd0 += 997.0)
    for (double hours = -14.0; hours <= 38.0; hours += 0.37) {
      BodyEvents moon;
      astro::MoonPosition(jd0, hours, moon);
      const astro::SearchPosition p = astro::MoonSearchPosition(jd0, hours, moon.radiusKm);
      ASSERT_TRUE(SameBits(p.declination, moon.declination)) << jd0 << " " << hours;
      ASSERT_TRUE(SameBits(p.greenwichHourAngle, moon.greenwichHourAngle)) << jd0 << " " << hours;
      ASSERT_TRUE(SameBits(p.sinParallax, moon.sinParallax)) << jd0 << " " << hours;
      ASSERT_TRUE(SameBits(p.semiDiameter, moon.semiDiameter)) << jd0 << " " << hours;
    }
}

}  // namespace

namespace {

// The cheaper altitude and hour angle are the search position's within rounding:
// far inside the error the day search allows it, at every latitude.
TEST(MoonPosition, TheCheapAltitudeIsTheSearchPositionsWithinItsError) {
  double worst = 0.0;
  for (double latitude = -90.0; latitude <= 90.0; latitude += 7.5) {
    const double phi = latitude * astro::kDegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    for (double jd0 = 260423.5; jd0 < 5373484.5; jd0 += 4999.0)
      for (double hours = -14.0; hours <= 38.0; hours += 1.37) {
        const double longitude = std::fmod(jd0 * 0.37, 360.0) - 180.0;
        const astro::SearchPosition p = astro::MoonSearchPosition(jd0, hours, astro::kMoonRadiusKm);
        const double altitude =
            astro::GeocentricAltitude(p.greenwichHourAngle, p.declination, sinPhi, cosPhi, longitude);
        const astro::CheapAltitude c =
            astro::MoonCheapAltitude(jd0, hours, astro::kMoonRadiusKm, sinPhi, cosPhi, longitude);
        worst = std::max(worst, std::fabs(c.altitude - altitude));
        const double turn = std::remainder(c.greenwichHourAngle - p.greenwichHourAngle, 360.0);
        worst = std::max(worst, std::fabs(turn));
        EXPECT_GE(c.greenwichHourAngle, 0.0);
        EXPECT_LT(c.greenwichHourAngle, 360.0);
        EXPECT_NEAR(c.sinParallax, p.sinParallax, 1e-15);
        EXPECT_NEAR(c.semiDiameter, p.semiDiameter, 1e-12);
      }
  }
  EXPECT_LT(worst, astro::kCheapAltitudeErrorDeg / 100.0);
}

}  // namespace

namespace {

// The Sun's straight path strays from its positions by a tenth of the error
// the day search allows it at most, over spans of up to 26 hours at every
// latitude and over the years the series serve.
TEST(SunPosition, TheStraightPathStaysWithinItsError) {
  double worst = 0.0;
  for (double jd0 = 260423.5; jd0 < 5373484.5; jd0 += 1999.0)
    for (double from : {-14.3, -1.0, 5.7}) {
      const double to = from + 24.0 + std::fmod(jd0, 2.0);  // 24 ... 26 hours
      const astro::SunPath path(jd0, from, to);
      for (double latitude : {-89.0, -60.0, -23.0, 0.0, 41.0, 66.5, 80.0}) {
        const double phi = latitude * astro::kDegToRad;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        for (double hours = from; hours <= to; hours += 0.4) {
          const astro::SearchPosition p = astro::SunSearchPosition(jd0, hours);
          const astro::CheapAltitude c = path.At(hours, sinPhi, cosPhi, 13.4);
          const double altitude =
              astro::GeocentricAltitude(p.greenwichHourAngle, p.declination, sinPhi, cosPhi, 13.4);
          worst = std::max(worst, std::fabs(c.altitude - altitude));
          worst = std::max(worst, std::fabs(std::remainder(c.greenwichHourAngle - p.greenwichHourAngle,
                                                           360.0)));
        }
      }
    }
  EXPECT_LT(worst, astro::kSunPathErrorDeg / 10.0);
}

}  // namespace
