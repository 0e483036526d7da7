// Reading and writing the stored place: order, layouts, failure rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "location/Settings.h"

namespace {

using platform::SettingsBytes;

SettingsBytes Int32s(std::vector<std::int32_t> v) {
  SettingsBytes b;
  for (std::int32_t x : v)
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (8 * i)));
  return b;
}

SettingsBytes Double(double v) {
  SettingsBytes b(8);
  std::memcpy(b.data(), &v, 8);  // the test machine is little-endian
  return b;
}

SettingsBytes Text(const std::string& s) {
  SettingsBytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

struct Fixture : ::testing::Test {
  platform::MemorySettingsStore store;
  platform::FakeZone zone;
  location::ObserverLocation place;
  void DefinedPlaceStored() {
    store.values["locindex"] = Int32s({-1, 0});
    store.values["CITY"] = Text("Home");
    store.values["LAT"] = Double(45.5);
    store.values["LON"] = Double(73.6);
    store.values["HEIGHT"] = Double(300.0);
    store.values["MAGDECL"] = Double(-14.2);
    store.values["tzindex"] = Int32s({25, 0});
  }
};

using StartupSettings = Fixture;

// A defined place stored with an empty or blank name (or none) is shown as
// "Defined place", never as "*  *".
TEST_F(StartupSettings, DefinedPlaceWithABlankNameIsDefinedPlace) {
  for (const char* stored : std::initializer_list<const char*>{"", "  ", "\t", nullptr}) {
    store.values.clear();
    DefinedPlaceStored();
    if (stored != nullptr) store.values["CITY"] = Text(stored);
    else store.values.erase("CITY");
    place = location::ObserverLocation{};
    location::ReadStartupSettings(place, store, zone);
    EXPECT_EQ(place.cityIndex, -1);
    EXPECT_EQ(place.name, "Defined place") << (stored != nullptr ? stored : "(none)");
  }
  store.values.clear();
  DefinedPlaceStored();
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(place.name, "Home");
}

TEST_F(StartupSettings, FirstRunLoadsTheDefaultCityAndCreatesLocindex) {
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(place.cityIndex, 364);
  EXPECT_EQ(place.name, "Ulan-Ude, Buryatia");
  EXPECT_EQ(place.heightFeet, 0.0);
  EXPECT_GT(place.rho, 0.99);
  EXPECT_EQ(store.values.at("locindex"), Int32s({364, 0}));
  EXPECT_EQ(store.log, (std::vector<std::string>{"open", "read locindex", "write locindex", "close"}));
}

TEST_F(StartupSettings, DefinedPlaceIsReadInOrderAndZoneTakesTheComputersDaylight) {
  DefinedPlaceStored();
  zone.zoneId = platform::TIME_ZONE_ID_DAYLIGHT;
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(store.log, (std::vector<std::string>{"open", "read locindex", "read CITY", "read LON",
                                                 "read LAT", "read HEIGHT", "read MAGDECL",
                                                 "read tzindex", "write locindex", "close"}));
  EXPECT_EQ(place.cityIndex, -1);
  EXPECT_EQ(place.name, "Home");
  EXPECT_EQ(place.latitude, 45.5);
  EXPECT_EQ(place.longitude, 73.6);
  EXPECT_EQ(place.heightFeet, 300.0);
  EXPECT_EQ(place.magneticDeclination, -14.2);
  EXPECT_EQ(place.zoneIndex, 25);
  EXPECT_EQ(place.zoneHours, 4.0);
}

TEST_F(StartupSettings, DefinedPlaceWithNoValuesIsEmptyOnZoneRowOfLocindex) {
  store.values["locindex"] = Int32s({-1, 0});
  zone.zoneId = platform::TIME_ZONE_ID_DAYLIGHT;
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(place.name, "Defined place");  // no name of its own
  EXPECT_EQ(place.latitude, 0.0);
  EXPECT_EQ(place.longitude, 0.0);
  EXPECT_EQ(place.zoneHours, -14.0);
}

TEST_F(StartupSettings, CityIndexReadsOnlyLocindexAndLeavesHeightZero) {
  DefinedPlaceStored();
  store.values["locindex"] = Int32s({2, 11});
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(place.name, "Albuquerque, NM");
  EXPECT_EQ(place.heightFeet, 0.0);
  EXPECT_EQ(place.zoneIndex, 11);
  EXPECT_EQ(place.zoneHours, 7.0);
}

TEST_F(StartupSettings, ShortAndOutOfRangeValuesFallBack) {
  struct Case {
    SettingsBytes locindex;
    int city;
    int zoneRow;
  };
  const Case cases[] = {
      {Int32s({12}), 12, 9},          // index only: zoneIndex keeps its value
      {SettingsBytes{1, 0}, 364, 9},  // too short to hold an index: missing
      {Int32s({390, 3}), 364, 3},    {Int32s({-2, 3}), 364, 3},
      {Int32s({5, 33}), 5, 0},       {Int32s({5, -1}), 5, 0},
  };
  for (const Case& c : cases) {
    platform::MemorySettingsStore s;
    s.values["locindex"] = c.locindex;
    location::ObserverLocation p;
    p.zoneIndex = 9;
    location::ReadStartupSettings(p, s, zone);
    EXPECT_EQ(p.cityIndex, c.city);
    EXPECT_EQ(p.zoneIndex, c.zoneRow);
    EXPECT_FALSE(p.name.empty());
  }
}

TEST_F(StartupSettings, UnopenableStoreGivesTheDefaultAndWritesNothing) {
  store.openable = false;
  location::ReadStartupSettings(place, store, zone);
  EXPECT_EQ(place.cityIndex, 364);
  EXPECT_EQ(place.name, "Ulan-Ude, Buryatia");
  EXPECT_TRUE(store.values.empty());
}

using DefinedPlace = Fixture;

TEST_F(DefinedPlace, CorruptNumbersAndLongNamesCountAsMissingOrAreCut) {
  DefinedPlaceStored();
  store.values["CITY"] = SettingsBytes(70, 'x');  // no terminator, too long
  store.values["LAT"] = Double(std::numeric_limits<double>::quiet_NaN());
  store.values["LON"] = Double(std::numeric_limits<double>::infinity());
  store.values["HEIGHT"] = Double(-5.0);
  store.values["MAGDECL"] = SettingsBytes{1, 2, 3};
  store.values["tzindex"] = Int32s({40, 0});
  place.latitude = 1.0;
  place.longitude = 2.0;
  place.heightFeet = 3.0;
  place.magneticDeclination = 4.0;
  place.zoneIndex = 12;
  location::ReadDefinedPlace(place, store, zone, false);
  EXPECT_EQ(place.name, std::string(49, 'x'));
  EXPECT_EQ(place.latitude, 1.0);
  EXPECT_EQ(place.longitude, 2.0);
  EXPECT_EQ(place.heightFeet, 3.0);
  EXPECT_EQ(place.magneticDeclination, 4.0);
  EXPECT_EQ(place.zoneIndex, 0);
  EXPECT_EQ(place.zoneHours, -13.0);
  EXPECT_EQ(store.log.front(), "open");
  EXPECT_EQ(store.log.back(), "close");
}

// Stored numbers outside the ranges a typed value must keep count as
// missing, as a corrupt one does; the bounds themselves are taken.
TEST_F(DefinedPlace, StoredNumbersOutsideTheirRangesCountAsMissing) {
  struct Case {
    const char* value;
    double stored;
    bool taken;
  };
  const Case cases[] = {
      {"LAT", 1000.0, false},    {"LAT", -91.0, false},      {"LAT", 1e308, false},
      {"LAT", 90.0, true},       {"LAT", -90.0, true},       {"LON", 720.0, false},
      {"LON", -180.5, false},    {"LON", 180.0, true},       {"LON", -180.0, true},
      {"HEIGHT", 1e308, false},  {"HEIGHT", 30000.5, false}, {"HEIGHT", 30000.0, true},
      {"HEIGHT", 0.0, true},     {"MAGDECL", 181.0, false},  {"MAGDECL", -1e300, false},
      {"MAGDECL", -180.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.stored));
    DefinedPlaceStored();
    store.values[c.value] = Double(c.stored);
    location::ObserverLocation p;
    p.latitude = 1.0;
    p.longitude = 2.0;
    p.heightFeet = 3.0;
    p.magneticDeclination = 4.0;
    location::ReadDefinedPlace(p, store, zone, false);
    const std::string name = c.value;
    const double got = name == "LAT"      ? p.latitude
                       : name == "LON"    ? p.longitude
                       : name == "HEIGHT" ? p.heightFeet
                                          : p.magneticDeclination;
    const double kept = name == "LAT" ? 1.0 : name == "LON" ? 2.0 : name == "HEIGHT" ? 3.0 : 4.0;
    EXPECT_EQ(got, c.taken ? c.stored : kept);
    EXPECT_EQ(p.name, "Home");  // the other values are read as usual
  }
}

TEST_F(DefinedPlace, WritesInOrderWithTheLayoutsAndReadsBack) {
  place.name = "Observatory";
  place.latitude = -31.25;
  place.longitude = -115.5;
  place.heightFeet = 82.0;
  place.magneticDeclination = -1.75;
  place.zoneIndex = 6;
  place.cityIndex = -1;
  ASSERT_TRUE(store.OpenKey(true));
  EXPECT_TRUE(location::WriteDefinedPlace(place, store));
  EXPECT_TRUE(location::WriteCityIndex(place, store));
  store.CloseKey();
  EXPECT_EQ(store.log,
            (std::vector<std::string>{"open", "write CITY", "write LON", "write LAT", "write HEIGHT",
                                      "write MAGDECL", "write tzindex", "write locindex", "close"}));
  EXPECT_EQ(store.values.at("CITY"), Text("Observatory"));
  EXPECT_EQ(store.values.at("LAT"), Double(-31.25));
  EXPECT_EQ(store.values.at("tzindex"), Int32s({6, 0}));
  EXPECT_EQ(store.values.at("locindex"), (SettingsBytes{0xff, 0xff, 0xff, 0xff, 6, 0, 0, 0}));
  location::ObserverLocation back;
  location::ReadStartupSettings(back, store, zone);
  EXPECT_EQ(back.name, place.name);
  EXPECT_EQ(back.latitude, place.latitude);
  EXPECT_EQ(back.longitude, place.longitude);
  EXPECT_EQ(back.heightFeet, place.heightFeet);
  EXPECT_EQ(back.magneticDeclination, place.magneticDeclination);
  EXPECT_EQ(back.zoneHours, -8.0);
}

TEST_F(DefinedPlace, ResultOfTheZoneWriteIsReported) {
  ASSERT_TRUE(store.OpenKey(true));
  store.failWritesFrom = 6;  // "tzindex" is the sixth write
  EXPECT_FALSE(location::WriteDefinedPlace(place, store));
  EXPECT_EQ(store.values.count("MAGDECL"), 1u);
  EXPECT_EQ(store.values.count("tzindex"), 0u);
}

}  // namespace
