#include "astro/RiseSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "astro/LowPrecision.h"
#include "astro/MoonPhase.h"

namespace {

using astro::BodyEvents;
using astro::ObserverTerms;

// The observer terms of a place at sea level or `heightFeet` above it:
// geocentric rho sin phi', rho cos phi' and rho for the Earth's flattening.
ObserverTerms Place(double latitude, double longitudeWest, double zoneHours,
                    double magneticDeclination = 0.0, double heightFeet = 0.0) {
  ObserverTerms o;
  o.latitude = latitude;
  o.longitude = longitudeWest;
  o.zoneHours = zoneHours;
  o.magneticDeclination = magneticDeclination;
  o.heightFeet = heightFeet;
  const double h = heightFeet * 0.3048 / 6378137.0;
  const double phi = latitude * astro::kDegToRad;
  const double u = std::atan(0.99664719 * std::tan(phi));
  o.rhoSinPhi = 0.99664719 * std::sin(u) + h * std::sin(phi);
  o.rhoCosPhi = std::cos(u) + h * std::cos(phi);
  o.rho = std::sqrt(o.rhoCosPhi * o.rhoCosPhi + o.rhoSinPhi * o.rhoSinPhi);
  return o;
}

// 35:05:04 N, 106:39:04 W, on daylight time (zone 7 - 1).
ObserverTerms Albuquerque() {
  return Place(35.0 + 5.0 / 60 + 4.0 / 3600, 106.0 + 39.0 / 60 + 4.0 / 3600, 6.0, 9.9);
}

constexpr double kJune21_2007 = 2454272.5;  // 0h UT

TEST(IsEventTime, OutcomeCodesAreNotTimes) {
  struct Case {
    double x;
    int expected;
  } cases[] = {{99.0, 1},  {99.5, 0}, {-20.0, 1}, {-9999.0, 0}, {9999.0, 0},
               {999.0, 0}, {36.0, 1}, {-14.0, 1}, {0.0, 1}};
  for (const Case& c : cases) EXPECT_EQ(astro::IsEventTime(c.x), c.expected) << c.x;
}

TEST(DayLength, FromRiseAndSet) {
  struct Case {
    double rise, set, dayStart, expected;
  } cases[] = {
      {6.5, 18.25, 0.0, 11.75},
      {20.0, 4.0, 0.0, 8.0},
      {10.0, 999.0, 0.0, 14.0},
      {999.0, 3.0, 0.0, 3.0},
      {9999.0, 9999.0, 0.0, 24.0},
      {-9999.0, -9999.0, 0.0, 0.0},
      {999.0, 999.0, 0.0, 0.0},
      {9999.0, -9999.0, 0.0, 24.0},
      // Times of days whose windows start at 9, 12 and -9 UT hours: the
      // daylight of a rise without a set lasts to the window's end, of a set
      // alone from its start; never a negative length for a window past 24.
      {10.0, 999.0, 9.0, 23.0},
      {999.0, 12.0, 9.0, 3.0},
      {30.0, 999.0, 12.0, 6.0},
      {999.0, -3.0, -9.0, 6.0},
      {11.88, 26.40, 6.0, 14.52},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(astro::DayLength(c.rise, c.set, c.dayStart), c.expected, 1e-12)
        << c.rise << " " << c.set << " " << c.dayStart;
  }
}

TEST(EventAzimuth, OnTheEquator) {
  BodyEvents body;
  body.declination = 0.0;  // degrees, as a search leaves it
  body.altitude = 0.0;
  const ObserverTerms equator = Place(0.0, 0.0, 0.0);
  EXPECT_NEAR(astro::EventAzimuth('R', body, equator), 90.0, 1e-12);
  EXPECT_NEAR(astro::EventAzimuth('S', body, equator), 270.0, 1e-12);
  // A body that never comes down to the altitude has no azimuth there.
  body.declination = 80.0;
  EXPECT_EQ(astro::EventAzimuth('R', body, Place(70.0, 0.0, 0.0)), 0.0);
}

TEST(SearchWindow, StartsAtTheZoneTruncatedTowardZero) {
  struct Case {
    double zone, start, end;
  } cases[] = {{-5.75, -5.0, 19.0}, {-9.5, -9.0, 15.0},   {6.0, 6.0, 30.0},
               {3.5, 3.0, 27.0},    {-13.0, -13.0, 11.0}, {12.0, 12.0, 36.0}};
  for (const Case& c : cases) {
    const astro::EventWindow w = astro::SearchWindow(c.zone);
    EXPECT_EQ(w.start, c.start) << c.zone;
    EXPECT_EQ(w.end, c.end) << c.zone;
  }
}

TEST(HourAngleLongitude, ShiftedAcrossThe180thMeridian) {
  const double navyTown = 173.0 + 10.0 / 60 + 32.0 / 3600;  // 173:10:32 E
  EXPECT_NEAR(astro::HourAngleLongitude(-navyTown, 10.0), 186.8244, 1e-4);
  EXPECT_NEAR(astro::HourAngleLongitude(170.0, -12.0), -190.0, 1e-12);
  EXPECT_EQ(astro::HourAngleLongitude(106.65, 7.0), 106.65);
  EXPECT_EQ(astro::HourAngleLongitude(-107.44, -8.0), -107.44);
  EXPECT_EQ(astro::HourAngleLongitude(-6.0, 0.0), -6.0);
}

TEST(FillDayEvents, WorkedExampleAlbuquerqueJune21_2007) {
  BodyEvents sun, moon;
  const ObserverTerms obs = Albuquerque();
  astro::FillDayEvents(kJune21_2007, obs, sun, moon);
  // The window runs from 6 to 30 UT hours: times past 24 are valid.
  EXPECT_NEAR(sun.morningTwilight, 11.38, 0.006);
  EXPECT_NEAR(sun.riseTime, 11.88, 0.006);
  EXPECT_NEAR(sun.transitTime, 19.14, 0.006);
  EXPECT_NEAR(sun.setTime, 26.40, 0.006);
  EXPECT_NEAR(sun.eveningTwilight, 26.90, 0.006);
  EXPECT_NEAR(sun.dayLength, 14.52, 0.01);
  EXPECT_NEAR(moon.riseTime, 18.47, 0.006);
  EXPECT_NEAR(moon.transitTime, 24.75, 0.006);
  EXPECT_NEAR(moon.setTime, 6.50, 0.006);
  // A search ends with the declination in degrees.
  EXPECT_NEAR(sun.declination, 23.44, 0.02);
  // The solstice Sun at 35 N rises 30 degrees north of east, transits at 78.4 degrees;
  // azimuths are magnetic (9.9 degrees east subtracted).
  EXPECT_NEAR(sun.riseAzimuth, 60.4 - 9.9, 0.5);
  EXPECT_NEAR(sun.setAzimuth, 299.6 - 9.9, 0.5);
  EXPECT_NEAR(sun.transitAltitude, 90.0 - (35.0845 - 23.44), 0.05);
  // Near first quarter, waxing, with a semi-diameter of about a quarter degree.
  EXPECT_EQ(moon.riseWaxing, 1.0);
  EXPECT_NEAR(moon.transitIllumination, 0.45, 0.1);
  EXPECT_GT(moon.transitSemiDiameter, 0.24);
  EXPECT_LT(moon.transitSemiDiameter, 0.28);
  EXPECT_GT(moon.transitSemiDiameter, moon.riseSemiDiameter);  // higher is nearer
}

TEST(FillDayEvents, PolarDayAndPolarNight) {
  struct Case {
    double jd0, expectedCode, dayLength;
  } cases[] = {{kJune21_2007, 9999.0, 24.0}, {kJune21_2007 + 183.0, -9999.0, 0.0}};
  for (double declination : {0.0, 12.0}) {
    for (const Case& c : cases) {
      BodyEvents sun, moon;
      const ObserverTerms obs = Place(70.0, -20.0, -1.0, declination);
      astro::FillDayEvents(c.jd0, obs, sun, moon);
      EXPECT_EQ(sun.riseTime, c.expectedCode);
      EXPECT_EQ(sun.setTime, c.expectedCode);
      EXPECT_EQ(sun.dayLength, c.dayLength);
      // No rise or set: azimuth 0, then shifted by the magnetic declination.
      EXPECT_DOUBLE_EQ(sun.riseAzimuth, astro::Mod(-declination, 360.0));
      EXPECT_DOUBLE_EQ(sun.setAzimuth, astro::Mod(-declination, 360.0));
      EXPECT_TRUE(astro::IsEventTime(sun.transitTime));
    }
  }
}

TEST(FillDayEvents, NavyTownTimesInsideItsLocalDay) {
  // 52:50:27 N, 173:10:32 E, zone +10: local midnight is 10 UT hours.
  const ObserverTerms obs =
      Place(52.0 + 50.0 / 60 + 27.0 / 3600, -(173.0 + 10.0 / 60 + 32.0 / 3600), 10.0, 1.13);
  EXPECT_NEAR(12.0 + obs.longitude / 15.0, 0.4550, 1e-4);  // the first guess
  BodyEvents sun, moon;
  astro::FillDayEvents(kJune21_2007, obs, sun, moon);
  for (double t : {sun.morningTwilight, sun.riseTime, sun.transitTime, sun.setTime, sun.eveningTwilight,
                   moon.riseTime, moon.transitTime, moon.setTime}) {
    if (t == astro::kDidNotSettle) continue;
    EXPECT_GE(t, 10.0);
    EXPECT_LE(t, 34.0);
  }
  // The Sun transits near local mean noon, 12 - 11.545 + 24 UT hours (14:27 on
  // the zone's clock, 37 degrees west of its meridian), rises and sets about
  // 8.4 hours either side of it.
  EXPECT_NEAR(sun.transitTime, 24.455, 0.05);
  EXPECT_NEAR(sun.riseTime, sun.transitTime - 8.4, 0.2);
  EXPECT_NEAR(sun.setTime, sun.transitTime + 8.4, 0.2);
}

TEST(ComputeDayEvents, DayFromTheBrokenDownDatePositionsAtTheShownInstant) {
  std::tm t{};
  t.tm_year = 2007 - 1900;
  t.tm_mon = 5;
  t.tm_mday = 21;
  t.tm_hour = 23;
  t.tm_min = 59;
  const ObserverTerms obs = Albuquerque();
  const double shown = kJune21_2007 + 0.8125;  // 19:30 UT, shortly after the Sun's transit
  BodyEvents sun, moon;
  astro::ComputeDayEvents(t, shown, obs, sun, moon);
  EXPECT_NEAR(sun.riseTime, 11.88, 0.006);
  EXPECT_NEAR(moon.setTime, 6.50, 0.006);
  // 0.36 hours past transit (hour angle 5.4 degrees) the Sun stands west of
  // south at about 77.4 degrees; the azimuth is magnetic (9.9 east subtracted).
  EXPECT_NEAR(sun.azimuth + 9.9, 203.4, 0.5);
  EXPECT_NEAR(sun.altitude, 77.45, 0.05);
  EXPECT_LT(sun.altitude, sun.transitAltitude);

  BodyEvents sun2, moon2;
  astro::FillDayEvents(kJune21_2007, obs, sun2, moon2);
  astro::CurrentPositions(kJune21_2007, 19.5, obs, sun2, moon2);
  EXPECT_DOUBLE_EQ(sun.azimuth, sun2.azimuth);
  EXPECT_DOUBLE_EQ(moon.altitude, moon2.altitude);
  EXPECT_DOUBLE_EQ(moon.topoSemiDiameter, moon2.topoSemiDiameter);
  EXPECT_GT(moon.topoSemiDiameter, moon.semiDiameter);  // the Moon is above the horizon
}

// Every result of the search over latitudes -80 ... 80, zones of the whole
// range and a year of days is a time inside its window or one of the three
// codes, and nothing the report reads is NaN.
TEST(FillDayEvents, SweepOfLatitudesAndDaysGivesTimesOrCodes) {
  const double zones[] = {-13.0, -9.5, -5.75, 0.0, 3.5, 7.0, 10.0, 12.0};
  int valid = 0, codes = 0;
  for (int latitude = -80; latitude <= 80; latitude += 10) {
    for (int z = 0; z < 8; ++z) {
      const double zone = zones[z];
      // A longitude that fits the zone, and a few that disagree with it.
      const double longitude = z % 3 == 0 ? -zone * 15.0 + 7.0 : (z % 3 == 1 ? -173.0 : 171.0);
      const ObserverTerms obs = Place(latitude, longitude, zone, z % 2 ? 0.0 : -11.86, z * 300.0);
      const astro::EventWindow w = astro::SearchWindow(zone);
      BodyEvents sun, moon;
      for (int day = 0; day < 365; ++day) {
        const double jd0 = 2454101.5 + day;
        astro::FillDayEvents(jd0, obs, sun, moon);
        astro::CurrentPositions(jd0, 5.5, obs, sun, moon);
        for (double t : {sun.morningTwilight, sun.riseTime, sun.transitTime, sun.setTime,
                         sun.eveningTwilight, moon.riseTime, moon.transitTime, moon.setTime}) {
          if (astro::IsEventTime(t)) {
            ++valid;
            ASSERT_GE(t, w.start) << latitude << " " << zone << " " << day;
            ASSERT_LE(t, w.end) << latitude << " " << zone << " " << day;
          } else {
            ++codes;
            ASSERT_TRUE(t == -9999.0 || t == 9999.0 || t == 999.0) << t;
          }
        }
        for (double v : {sun.dayLength, sun.azimuth, sun.altitude, moon.azimuth, moon.altitude,
                         moon.topoSemiDiameter, sun.riseAzimuth, sun.setAzimuth, moon.riseAzimuth,
                         moon.setAzimuth, moon.transitAltitude, moon.illumination}) {
          ASSERT_TRUE(std::isfinite(v)) << latitude << " " << zone << " " << day;
        }
        ASSERT_GE(sun.dayLength, 0.0);
        ASSERT_LE(sun.dayLength, 24.0);
        ASSERT_GE(sun.azimuth, 0.0);
        ASSERT_LT(sun.azimuth, 360.0);
      }
    }
  }
  EXPECT_GT(valid, 0);
  EXPECT_GT(codes, 0);
}

}  // namespace
