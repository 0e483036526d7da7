// The Select location dialog's logic.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "location/LocationDialog.h"
#include "location/Place.h"
#include "location/Settings.h"
#include "location/ZoneTable.h"

namespace {

using location::DialogField;
using location::LocationDialog;

struct Dialog : ::testing::Test {
  platform::MemorySettingsStore store;
  platform::FakeZone zone;
  location::ObserverLocation place;
  void StartUp() { location::ReadStartupSettings(place, store, zone); }
  void Define(LocationDialog& d, const char* name, const char* lat, const char* lon, const char* decl,
              const char* height) {
    d.DefineClicked(true);
    d.SetField(DialogField::Name, name);
    d.SetField(DialogField::Latitude, lat);
    d.SetField(DialogField::Longitude, lon);
    d.SetField(DialogField::Declination, decl);
    d.SetField(DialogField::Height, height);
  }
};

TEST_F(Dialog, FirstRunOpensInSelectModeOnTheDefaultCity) {
  StartUp();
  LocationDialog d(place, store, zone);
  const auto& s = d.state();
  EXPECT_TRUE(s.selectChecked);
  EXPECT_FALSE(s.defineChecked);
  EXPECT_TRUE(d.cityListEnabled());
  EXPECT_FALSE(d.definedControlsEnabled());
  EXPECT_EQ(s.cityRow, 364);
  EXPECT_EQ(s.zoneRow, 0);
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.latitude, "");
  EXPECT_EQ(s.height, "");
}

TEST_F(Dialog, DefinedPlaceOpensFilledWithMagnitudesAndTheirSides) {
  place.cityIndex = -1;
  place.name = "Camp";
  place.latitude = -33.5;
  place.longitude = -151.25;
  place.magneticDeclination = 12.5;
  place.heightFeet = 10.0;
  place.zoneIndex = 3;
  LocationDialog d(place, store, zone);
  const auto& s = d.state();
  EXPECT_TRUE(s.defineChecked);
  EXPECT_TRUE(d.definedControlsEnabled());
  EXPECT_FALSE(d.cityListEnabled());
  EXPECT_EQ(s.name, "Camp");
  EXPECT_EQ(s.latitude, "33.500000");
  EXPECT_EQ(s.longitude, "151.250000");
  EXPECT_EQ(s.declination, "12.500000");
  EXPECT_EQ(s.height, "10.000000");
  EXPECT_EQ(s.latitudeHemisphere, location::kSouth);
  EXPECT_EQ(s.longitudeHemisphere, location::kLongitudeEast);
  EXPECT_EQ(s.declinationHemisphere, location::kEast);
  EXPECT_EQ(s.zoneRow, 3);
}

// The lists give the sides of the typed magnitudes; the stored values keep
// north, west and east positive; filled again they come back as typed and
// survive another OK unchanged.
TEST_F(Dialog, HemisphereListsSetTheSignsBothWaysAndRoundTrip) {
  struct Case {
    const char *lat, *lon, *decl;
    int latSide, lonSide, declSide;
    double latitude, longitude, declination;  // stored
  };
  using location::kDeclinationWest, location::kEast, location::kLongitudeEast, location::kNorth,
      location::kSouth, location::kWest;
  const Case cases[] = {
      {"33.87", "151.21", "12.5", kSouth, kLongitudeEast, kEast, -33.87, -151.21, 12.5},  // Sydney
      {"45.5", "73.6", "14.25", kNorth, kWest, kDeclinationWest, 45.5, 73.6, -14.25},
      {"0", "0", "0", kSouth, kLongitudeEast, kDeclinationWest, 0.0, 0.0, 0.0},
      // A typed minus sign is the other side of the list's.
      {"-10", "-20", "-3", kSouth, kLongitudeEast, kEast, 10.0, 20.0, -3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.lon + " " + c.decl);
    platform::MemorySettingsStore st;
    location::ObserverLocation p;
    location::ReadStartupSettings(p, st, zone);
    LocationDialog d(p, st, zone);
    Define(d, "Typed", c.lat, c.lon, c.decl, "0");
    d.LatitudeHemisphereChosen(c.latSide);
    d.LongitudeHemisphereChosen(c.lonSide);
    d.DeclinationHemisphereChosen(c.declSide);
    ASSERT_TRUE(d.Commit());
    EXPECT_EQ(p.latitude, c.latitude);
    EXPECT_EQ(p.longitude, c.longitude);
    EXPECT_EQ(p.magneticDeclination, c.declination);
    EXPECT_FALSE(std::signbit(p.latitude) && p.latitude == 0.0);  // no -0 stored

    LocationDialog again(p, st, zone);
    const auto& s = again.state();
    EXPECT_EQ(s.latitudeHemisphere, c.latitude > 0.0 ? kNorth : kSouth);
    EXPECT_EQ(s.longitudeHemisphere, c.longitude > 0.0 ? kWest : kLongitudeEast);
    EXPECT_EQ(s.declinationHemisphere, c.declination > 0.0 ? kEast : kDeclinationWest);
    EXPECT_EQ(s.latitude.front() == '-', false);
    EXPECT_EQ(std::stod(s.latitude), std::fabs(c.latitude));
    EXPECT_EQ(std::stod(s.longitude), std::fabs(c.longitude));
    EXPECT_EQ(std::stod(s.declination), std::fabs(c.declination));
    const auto stored = st.values;
    ASSERT_TRUE(again.Commit());
    EXPECT_EQ(p.latitude, c.latitude);
    EXPECT_EQ(p.longitude, c.longitude);
    EXPECT_EQ(p.magneticDeclination, c.declination);
    EXPECT_EQ(st.values, stored);  // the same bytes
  }
}

TEST_F(Dialog, DefineCommitStoresTheFields) {
  StartUp();
  LocationDialog d(place, store, zone);
  Define(d, "Cabin", "45.5", "73.6", "14.25", "850");
  d.LatitudeHemisphereChosen(location::kNorth);
  d.LongitudeHemisphereChosen(location::kWest);
  d.DeclinationHemisphereChosen(location::kDeclinationWest);
  zone.zoneId = platform::TIME_ZONE_ID_DAYLIGHT;
  const double zoneHoursBefore = place.zoneHours;
  d.ZoneChosen(25);
  EXPECT_EQ(d.working().zoneHours, 4.0);
  EXPECT_EQ(place.zoneHours, zoneHoursBefore);  // not before OK
  store.log.clear();
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(place.cityIndex, -1);
  EXPECT_EQ(place.name, "Cabin");
  EXPECT_EQ(place.latitude, 45.5);
  EXPECT_EQ(place.longitude, 73.6);
  EXPECT_EQ(place.magneticDeclination, -14.25);
  EXPECT_EQ(place.heightFeet, 850.0);
  EXPECT_EQ(place.zoneHours, 4.0);
  location::ObserverLocation terms = place;
  location::ComputeObserverTerms(terms);
  EXPECT_EQ(place.rho, terms.rho);  // recomputed at OK
  EXPECT_GT(place.rho, 0.99);
  // One batch, in the order of the values, stored whole.
  EXPECT_EQ(store.log, (std::vector<std::string>{"open", "begin", "write CITY", "write LON", "write LAT",
                                                 "write HEIGHT", "write MAGDECL", "write tzindex",
                                                 "write locindex", "commit", "close"}));
}

// Nothing the dialog does reaches the running place or the settings before
// OK: Cancel (the dialog simply dropped) leaves both as they were.
TEST_F(Dialog, CancelLeavesThePlaceAndTheSettingsAlone) {
  StartUp();
  {  // a defined place stored earlier, then back to a city
    LocationDialog d(place, store, zone);
    Define(d, "Cabin", "45.5", "73.6", "1", "0");
    ASSERT_TRUE(d.Commit());
    LocationDialog city(place, store, zone);
    city.SelectClicked(true);
    city.CityChosen(42);
    ASSERT_TRUE(city.Commit());
  }
  const location::ObserverLocation before = place;
  const auto stored = store.values;
  store.log.clear();
  {
    LocationDialog d(place, store, zone);
    d.DefineClicked(true);                 // loads the stored defined place...
    EXPECT_EQ(d.working().name, "Cabin");  // ...into the dialog only
    d.ZoneChosen(5);
    d.SetField(DialogField::Name, "Elsewhere");
    d.SetField(DialogField::Height, "-5");
    EXPECT_FALSE(d.Commit());  // a failing OK changes nothing either
    d.SelectClicked(true);
    d.CityChosen(7);
  }
  EXPECT_EQ(place.cityIndex, before.cityIndex);
  EXPECT_EQ(place.name, before.name);
  EXPECT_EQ(place.latitude, before.latitude);
  EXPECT_EQ(place.longitude, before.longitude);
  EXPECT_EQ(place.zoneIndex, before.zoneIndex);
  EXPECT_EQ(place.zoneHours, before.zoneHours);
  EXPECT_EQ(place.heightFeet, before.heightFeet);
  EXPECT_EQ(store.values, stored);
  for (const std::string& entry : store.log) EXPECT_EQ(entry.rfind("write", 0), std::string::npos);
}

// Define with no defined place stored starts from the current place, so OK
// without edits gives the same place (and the same sky).
TEST_F(Dialog, DefineAfterACityIsPrefilledFromIt) {
  for (const bool daylight : {false, true}) {
    SCOPED_TRACE(daylight);
    zone.zoneId = daylight ? platform::TIME_ZONE_ID_DAYLIGHT : platform::TIME_ZONE_ID_STANDARD;
    platform::MemorySettingsStore st;
    location::ObserverLocation p;
    location::ReadStartupSettings(p, st, zone);
    for (const int city : {0, 207, 300, 389}) {
      location::LoadCity(p, city, zone);
      location::ComputeObserverTerms(p);
      const location::ObserverLocation before = p;
      LocationDialog d(p, st, zone);
      d.DefineClicked(true);
      const auto& s = d.state();
      EXPECT_EQ(s.name, before.name);
      EXPECT_EQ(std::stod(s.latitude), std::round(std::fabs(before.latitude) * 1e6) / 1e6);
      EXPECT_EQ(location::kTimeZoneTable[static_cast<std::size_t>(s.zoneRow)].hours -
                    (daylight ? 1.0 : 0.0),
                before.zoneHours)
          << city;
      ASSERT_TRUE(d.Commit());
      EXPECT_EQ(p.cityIndex, -1);
      EXPECT_EQ(p.name, before.name);
      EXPECT_NEAR(p.latitude, before.latitude, 1e-6);
      EXPECT_NEAR(p.longitude, before.longitude, 1e-6);
      EXPECT_NEAR(p.magneticDeclination, before.magneticDeclination, 1e-6);
      EXPECT_EQ(p.zoneHours, before.zoneHours);
      EXPECT_EQ(p.heightFeet, before.heightFeet);
      st.values.clear();  // the next city finds no defined place stored again
    }
  }
}

TEST_F(Dialog, NearestZoneRow) {
  for (int row = 0; row < location::kZoneCount; ++row) {
    const double hours =
        location::ZoneFromTable(location::kTimeZoneTable[static_cast<std::size_t>(row)].hours, zone);
    EXPECT_EQ(
        location::ZoneFromTable(
            location::kTimeZoneTable[static_cast<std::size_t>(location::NearestZoneRow(hours, zone))]
                .hours,
            zone),
        hours);
  }
  EXPECT_EQ(
      location::kTimeZoneTable[static_cast<std::size_t>(location::NearestZoneRow(-1.1, zone))].hours,
      -1.0);
}

TEST_F(Dialog, SelectAfterDefineJumpsToRowZeroAndKeepsTheStoredDefinedPlace) {
  StartUp();
  {
    LocationDialog d(place, store, zone);
    Define(d, "Cabin", "45.5", "73.6", "1", "0");
    d.ZoneChosen(26);
    ASSERT_TRUE(d.Commit());
  }
  const auto stored = store.values;
  LocationDialog d(place, store, zone);
  d.CityChosen(0);
  d.SelectClicked(true);
  EXPECT_EQ(d.state().cityRow, 0);
  d.CityChosen(207);
  store.log.clear();
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(place.name, "Lone Pine, CA");
  EXPECT_EQ(store.log, (std::vector<std::string>{"open", "begin", "write locindex", "commit", "close"}));
  for (const char* v : {"CITY", "LAT", "LON", "HEIGHT", "MAGDECL", "tzindex"})
    EXPECT_EQ(store.values.at(v), stored.at(v)) << v;
  // Define brings the stored place back at once.
  LocationDialog back(place, store, zone);
  back.DefineClicked(true);
  EXPECT_EQ(back.working().name, "Cabin");
  EXPECT_EQ(back.state().name, "Cabin");
  EXPECT_EQ(back.state().zoneRow, 26);
  EXPECT_EQ(back.working().cityIndex, -1);
  EXPECT_EQ(place.name, "Lone Pine, CA");  // until OK
}

TEST_F(Dialog, UnopenableStoreStillAppliesThePlace) {
  StartUp();
  store.openable = false;
  LocationDialog d(place, store, zone);
  d.CityChosen(2);
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(place.name, "Albuquerque, NM");
  EXPECT_EQ(store.values.at("locindex")[0], 364 & 0xff);  // unchanged
}

// Any value that cannot be gathered, or a commit that cannot be stored:
// nothing of the new place is stored, OK does not close, the warning names
// the store and the reason, and the place in use goes back to the stored
// one. The next OK, once the store works again, stores the place whole.
TEST_F(Dialog, FailedStoreStoresNothingWarnsAndKeepsTheStoredPlace) {
  for (int failAt = 1; failAt <= 8; ++failAt) {  // 1..7: a write, 8: the commit
    SCOPED_TRACE(failAt);
    store = platform::MemorySettingsStore{};
    place = location::ObserverLocation{};
    StartUp();
    const auto stored = store.values;
    const location::ObserverLocation before = place;
    LocationDialog d(place, store, zone);
    Define(d, "Cabin", "45.5", "73.6", "-14.25", "850");
    d.ZoneChosen(25);
    if (failAt <= 7) store.failWritesFrom = failAt;
    store.failCommit = failAt == 8;
    EXPECT_FALSE(d.Commit());
    EXPECT_EQ(store.values, stored);
    EXPECT_NE(d.storeFailure().find("could not be stored"), std::string::npos);
    // The store held no place: the warning claims none.
    EXPECT_EQ(d.storeFailure().find("stored before"), std::string::npos) << d.storeFailure();
    EXPECT_NE(d.storeFailure().find("\nThe place in use is left as it was."), std::string::npos);
    EXPECT_EQ(place.cityIndex, before.cityIndex);
    EXPECT_EQ(place.name, before.name);
    EXPECT_EQ(place.latitude, before.latitude);
    EXPECT_EQ(place.zoneIndex, before.zoneIndex);
    EXPECT_EQ(place.zoneHours, before.zoneHours);
    EXPECT_EQ(d.state().name, "Cabin");  // the dialog keeps what was typed
    // The store works again: the same dialog's OK stores the place whole.
    store.failWritesFrom = 0;
    store.failCommit = false;
    ASSERT_TRUE(d.Commit());
    EXPECT_TRUE(d.storeFailure().empty());
    EXPECT_EQ(place.cityIndex, -1);
    EXPECT_EQ(place.name, "Cabin");
    EXPECT_EQ(place.zoneIndex, 25);
    EXPECT_EQ(store.values.at("locindex")[0], 0xff);
    EXPECT_EQ(store.values.at("tzindex")[0], 25);
    EXPECT_EQ(store.values.at("CITY").size(), 6u);
  }
}

TEST_F(Dialog, FailedStoreInSelectModeKeepsTheStoredCity) {
  StartUp();
  LocationDialog d(place, store, zone);
  d.CityChosen(2);
  store.failCommit = true;
  EXPECT_FALSE(d.Commit());
  EXPECT_EQ(place.cityIndex, 364);
  EXPECT_EQ(place.name, "Ulan-Ude, Buryatia");
  EXPECT_EQ(store.values.at("locindex")[0], 364 & 0xff);
  store.failCommit = false;
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(place.name, "Albuquerque, NM");
  EXPECT_EQ(store.values.at("locindex")[0], 2);
}

// A failed OK reads nothing into the dialog's place: after it, Select and a
// city give the same place as that city chosen in a fresh dialog.
TEST_F(Dialog, FailedOkChangesNothingForTheNextCommit) {
  constexpr int kSydney = 347;
  StartUp();
  location::ObserverLocation fresh = place;
  {
    LocationDialog clean(fresh, store, zone);
    clean.CityChosen(kSydney);
    ASSERT_TRUE(clean.Commit());
  }
  store = platform::MemorySettingsStore{};
  StartUp();
  LocationDialog d(place, store, zone);
  Define(d, "Hut", "abc", "10", "0", "3000");
  const location::ObserverLocation before = d.working();
  EXPECT_FALSE(d.Commit());
  EXPECT_EQ(d.state().latitude, "(invalid)");
  EXPECT_EQ(d.working().heightFeet, before.heightFeet);
  EXPECT_EQ(d.working().name, before.name);
  d.SelectClicked(true);
  d.CityChosen(kSydney);
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(place.name, "Sydney, Australia");
  EXPECT_EQ(place.heightFeet, fresh.heightFeet);
  EXPECT_EQ(place.rho, fresh.rho);
  EXPECT_EQ(place.rhoSinPhi, fresh.rhoSinPhi);
}

// A city chosen after a defined place with a height has the height a start
// with that city row gives it (0), so the window, the terminal report and a
// restart agree.
TEST_F(Dialog, SelectedCityHasTheHeightOfAStart) {
  constexpr int kOklahomaCity = 254;
  StartUp();
  {
    LocationDialog d(place, store, zone);
    Define(d, "Roof", "35.5", "97.5", "6", "12");
    ASSERT_TRUE(d.Commit());
    ASSERT_EQ(place.heightFeet, 12.0);
  }
  LocationDialog d(place, store, zone);
  d.SelectClicked(true);
  d.CityChosen(kOklahomaCity);
  ASSERT_TRUE(d.Commit());
  location::ObserverLocation restarted;
  location::ReadStartupSettings(restarted, store, zone);
  EXPECT_EQ(restarted.cityIndex, kOklahomaCity);
  EXPECT_EQ(place.heightFeet, 0.0);
  EXPECT_EQ(place.heightFeet, restarted.heightFeet);
  EXPECT_EQ(place.rho, restarted.rho);
  EXPECT_EQ(place.rhoCosPhi, restarted.rhoCosPhi);
}

// A refused OK marks the first failing field in field order "(invalid)",
// and only it, says why, and neither the running place nor the settings
// change; a number followed by anything but blanks is refused; a good OK
// clears the reason.
TEST_F(Dialog, RefusedFieldIsMarkedSaysWhyAndNothingIsWritten) {
  struct Case {
    const char *lat, *lon, *decl, *height;
    DialogField bad;
  };
  const Case cases[] = {
      // Every field bad: the first failing one is marked.
      {"x", "x", "x", "-5", DialogField::Height},
      {"x", "x", "x", "", DialogField::Height},
      {"x", "x", "x", "1e308", DialogField::Height},
      {"x", "x", "x", "30000.5", DialogField::Height},
      {"x", "x", "180.5", "30000", DialogField::Declination},
      {"x", "x", "east", "0", DialogField::Declination},
      {"x", "inf", "1", "0", DialogField::Longitude},
      {"x", "181", "1", "0", DialogField::Longitude},
      {"nan", "1", "1", "0", DialogField::Latitude},
      {"90.5", "1", "1", "0", DialogField::Latitude},
      // One field bad, a number with something after it among them.
      {"10", "10", "0", "12abc", DialogField::Height},
      {"10", "10", "0", "12 3", DialogField::Height},
      {"10", "10", "1,5", "0", DialogField::Declination},
      {"10", "10x", "0", "0", DialogField::Longitude},
      {"95", "10", "0", "0", DialogField::Latitude},
      {"abc", "10", "0", "0", DialogField::Latitude},
      {"45.5N", "10", "0", "0", DialogField::Latitude},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.lon + " " + c.decl + " " + c.height);
    platform::MemorySettingsStore s;
    location::ObserverLocation p;
    location::ReadStartupSettings(p, s, zone);
    p.heightFeet = 7.0;
    const auto stored = s.values;
    s.log.clear();
    LocationDialog d(p, s, zone);
    Define(d, "Typed", c.lat, c.lon, c.decl, c.height);
    EXPECT_FALSE(d.Commit());
    const auto& st = d.state();
    const std::string* texts[] = {&st.name, &st.latitude, &st.longitude, &st.declination, &st.height};
    for (int f = 1; f < 5; ++f) EXPECT_EQ(*texts[f] == "(invalid)", f == static_cast<int>(c.bad)) << f;
    EXPECT_EQ(st.reason, location::FieldReason(c.bad));
    EXPECT_FALSE(st.reason.empty());
    EXPECT_EQ(p.name, "Ulan-Ude, Buryatia");  // the running place is untouched
    EXPECT_EQ(p.heightFeet, 7.0);
    EXPECT_EQ(p.cityIndex, 364);
    EXPECT_EQ(s.values, stored);
    for (const std::string& entry : s.log) EXPECT_EQ(entry.rfind("write", 0), std::string::npos);
  }
  EXPECT_EQ(location::FieldReason(DialogField::Latitude), "latitude must be a number, 0 to 90 degrees");
  StartUp();
  LocationDialog d(place, store, zone);
  Define(d, "Typed", "abc", " +10 ", "-1.5e0", "\t12\t");
  d.LongitudeHemisphereChosen(location::kWest);
  EXPECT_FALSE(d.Commit());
  d.SetField(DialogField::Latitude, "45.25 ");
  ASSERT_TRUE(d.Commit());
  EXPECT_EQ(d.state().reason, "");
  EXPECT_EQ(place.latitude, 45.25);
  EXPECT_EQ(place.longitude, 10.0);
  EXPECT_EQ(place.heightFeet, 12.0);
}

// The name field keeps no more than is stored, cut at a character boundary.
TEST_F(Dialog, LongNameIsCutWhereItIsTyped) {
  StartUp();
  LocationDialog d(place, store, zone);
  d.DefineClicked(true);
  EXPECT_TRUE(d.SetField(DialogField::Name, "Short"));
  EXPECT_EQ(d.state().name, "Short");
  const std::string longName = std::string(48, 'a') + "\xc3\xa9" + "b";  // 51 bytes, é at 48
  EXPECT_FALSE(d.SetField(DialogField::Name, longName));
  EXPECT_EQ(d.state().name, std::string(48, 'a'));
  const std::string exact = std::string(47, 'a') + "\xc3\xa9";  // 49 bytes
  EXPECT_TRUE(d.SetField(DialogField::Name, exact));
  EXPECT_EQ(d.state().name, exact);
}

// A defined place never goes without a name: an empty one, or one of blanks
// only, is "Defined place" in the running place, in the settings and in the
// name field; any other name is kept as typed.
TEST_F(Dialog, BlankNameBecomesDefinedPlace) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const std::string sixtyBlanks(60, ' ');  // cut to 49 at OK, still blank
  for (const Case c :
       {Case{"", "Defined place"}, Case{"   ", "Defined place"}, Case{" \t\xc2\xa0 \n", "Defined place"},
        Case{sixtyBlanks.c_str(), "Defined place"}, Case{"  Hut ", "  Hut "},
        Case{"\xc2\xa0x", "\xc2\xa0x"}}) {
    StartUp();
    LocationDialog d(place, store, zone);
    Define(d, c.typed, "45.5", "73.6", "14.25", "850");
    ASSERT_TRUE(d.Commit()) << '"' << c.typed << '"';
    EXPECT_EQ(place.name, c.kept) << '"' << c.typed << '"';
    EXPECT_EQ(d.state().name, c.kept);
    const std::string stored(store.values.at("CITY").begin(), store.values.at("CITY").end());
    EXPECT_EQ(stored, std::string(c.kept) + '\0');
    // Opened again, the field shows the name the place has.
    LocationDialog again(place, store, zone);
    EXPECT_EQ(again.state().name, c.kept);
  }
}

}  // namespace
