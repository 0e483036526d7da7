// Angle texts, loading a city, the zone rule and the observer terms.

#include <gtest/gtest.h>

#include <cmath>

#include "location/Angle.h"
#include "location/Place.h"
#include "location/ZoneTable.h"

namespace {

using location::ParseAngle;

platform::FakeZone Zone(bool daylight) {
  platform::FakeZone z;
  z.zoneId = daylight ? platform::TIME_ZONE_ID_DAYLIGHT : platform::TIME_ZONE_ID_STANDARD;
  return z;
}

TEST(ParseAngle, ReadsTheTableFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    double degrees;
  };
  const Case cases[] = {
      {"9:01", 9.0 + 1.0 / 60.0},
      {"-38:45", -38.75},
      {"35:05:04", 35.0 + 5.0 / 60.0 + 4.0 / 3600.0},
      {"-107:26:16", -(107.0 + 26.0 / 60.0 + 16.0 / 3600.0)},
      {" +12:30", 12.5},
      {"-0:30", -0.5},
      {"+-1:30", -1.5},
      {"--1:30", -1.5},  // the sign inside the degree field does not flip twice
      {"1234:56", 0.0},  // four digits: the field stops after three, no ":" follows
      {"12", 0.0},
      {"", 0.0},
      {"abc", 0.0},
      {"N:30", 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(ParseAngle(c.text), c.degrees, 1e-12) << c.text;
}

TEST(LoadCity, DefaultRowUnderBothDaylightStates) {
  for (const bool daylight : {false, true}) {
    platform::FakeZone zone = Zone(daylight);
    location::ObserverLocation p;
    p.heightFeet = 120.0;
    p.zoneIndex = 7;
    ASSERT_TRUE(location::LoadCity(p, 364, zone));
    EXPECT_EQ(p.name, "Ulan-Ude, Buryatia");
    EXPECT_NEAR(p.latitude, 51.807777777, 1e-8);
    EXPECT_NEAR(p.longitude, -107.437777777, 1e-8);
    EXPECT_EQ(p.zoneHours, daylight ? -9.0 : -8.0);
    EXPECT_EQ(p.magneticDeclination, 0.0);
    EXPECT_EQ(p.cityIndex, 364);
    EXPECT_EQ(p.heightFeet, 120.0);  // left as it was
    EXPECT_EQ(p.zoneIndex, 7);
  }
  platform::FakeZone zone = Zone(false);
  location::ObserverLocation p;
  EXPECT_FALSE(location::LoadCity(p, 390, zone));
  EXPECT_FALSE(location::LoadCity(p, -1, zone));
  EXPECT_EQ(p.name, "");
}

TEST(ZoneFromTable, OneHourLessWhileTheComputerKeepsDaylightTime) {
  platform::FakeZone summer = Zone(true);
  platform::FakeZone winter = Zone(false);
  platform::FakeZone none;  // TIME_ZONE_ID_UNKNOWN: no daylight saving
  const double eastern = location::kTimeZoneTable[25].hours;
  EXPECT_EQ(location::ZoneFromTable(eastern, summer), 4.0);
  EXPECT_EQ(location::ZoneFromTable(eastern, winter), 5.0);
  EXPECT_EQ(location::ZoneFromTable(eastern, none), 5.0);
}

TEST(ComputeObserverTerms, EquatorPoleAndHeight) {
  location::ObserverLocation p;
  location::ComputeObserverTerms(p);
  EXPECT_NEAR(p.rhoSinPhi, 0.0, 1e-15);
  EXPECT_NEAR(p.rhoCosPhi, 1.0, 1e-15);
  EXPECT_NEAR(p.rho, 1.0, 1e-15);
  p.latitude = 90.0;
  location::ComputeObserverTerms(p);
  EXPECT_NEAR(p.rhoSinPhi, 0.99664719, 1e-12);
  EXPECT_NEAR(p.rhoCosPhi, 0.0, 1e-8);
  EXPECT_NEAR(p.rho, 0.99664719, 1e-12);
  // 6378137 m of height doubles the distance at the equator.
  p.latitude = 0.0;
  p.heightFeet = 6378137.0 / 0.3048;
  location::ComputeObserverTerms(p);
  EXPECT_NEAR(p.rho, 2.0, 1e-12);
}

TEST(CutPlaceName, AtMost49BytesAndWholeCharacters) {
  EXPECT_EQ(location::CutPlaceName(std::string(60, 'a')), std::string(49, 'a'));
  EXPECT_EQ(location::CutPlaceName("short"), "short");
  // 48 ASCII bytes then a two-byte character: it would straddle byte 49.
  const std::string s = std::string(48, 'a') + "\xC3\xA9" + "z";
  EXPECT_EQ(location::CutPlaceName(s), std::string(48, 'a'));
  EXPECT_EQ(location::CutPlaceName(std::string("ab\0cd", 5)), "ab");
}

}  // namespace
