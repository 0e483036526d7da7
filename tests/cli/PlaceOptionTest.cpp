// The place options of the terminal report, in-process and in a child
// process with its own environment.

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/PlaceOption.h"
#include "location/Settings.h"
#include "platform/FileSettingsStore.h"

namespace {

struct ChildRun {
  int status;
  std::string out;
};

// The report binary with only the given environment (never the user's).
ChildRun RunReport(const std::string& env, const std::string& args) {
  const std::string cmd = "env -i " + env + " '" QUILLET_REPORT_BINARY "' " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ChildRun r{-1, {}};
  if (p == nullptr) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

using testing_support::ReadFile;

std::string Scratch(const std::string& name) { return testing_support::ScratchDirectory("cli-" + name); }

TEST(PlaceArguments, AnglesWithHemispheresAndAngleTexts) {
  struct Case {
    const char* text;
    bool latitude;
    double degrees;
    bool ok;
  };
  const Case cases[] = {
      {"40.714N", true, 40.714, true},
      {"40.714s", true, -40.714, true},
      {"74.006W", false, 74.006, true},
      {"74.006E", false, -74.006, true},
      {"-33.9", true, -33.9, true},
      {"35:05:04", true, 35.0 + 5 / 60.0 + 4 / 3600.0, true},
      {"106:39:04W", false, 106.0 + 39 / 60.0 + 4 / 3600.0, true},
      {"-0:30", true, -0.5, true},
      {"180", false, 180.0, true},
      {"90.01", true, 0, false},
      {"181W", false, 0, false},
      {"40N", false, 0, false},
      {"-5E", false, 0, false},
      {"12:60", true, 0, false},
      {"1:2:3:4", true, 0, false},
      {"nan", true, 0, false},
      {"inf", false, 0, false},
      {"", true, 0, false},
      {"N", true, 0, false},
  };
  for (const Case& c : cases) {
    const auto v = cli::ParseAngleArgument(c.text, c.latitude);
    ASSERT_EQ(v.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(*v, c.degrees, 1e-12) << c.text;
    }
  }
}

// Height and declination keep the ranges the dialog and the settings file
// keep: 0..30,000 feet, -180..180 degrees.
TEST(PlaceArguments, HeightAndDeclinationWithinTheirRanges) {
  struct Case {
    const char* height;
    const char* declination;
    bool ok;
  };
  const Case cases[] = {{"0", "0", true},      {"30000", "180", true},  {"12.5", "-180", true},
                        {"1e308", "0", false}, {"30000.5", "0", false}, {"-1", "0", false},
                        {"0", "180.5", false}, {"0", "-1e300", false},  {"0", "720", false}};
  for (const Case& c : cases) {
    cli::PlaceArguments a;
    a.placeName = "X";
    a.latitude = "1";
    a.longitude = "2";
    a.zone = "3";
    a.height = c.height;
    a.declination = c.declination;
    std::optional<cli::PlaceOption> place;
    std::string error;
    EXPECT_EQ(cli::ResolvePlaceArguments(a, place, error), c.ok) << c.height << " " << c.declination;
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

TEST(PlaceArguments, CityByNameRowOrUniquePrefix) {
  std::string error;
  EXPECT_EQ(cli::FindCity("Albuquerque, NM", error), 2);
  EXPECT_EQ(cli::FindCity("244", error), 244);
  EXPECT_EQ(cli::FindCity("ulan", error), 364);
  EXPECT_EQ(cli::FindCity("Cairo", error), 55);    // the duplicate row counts once
  EXPECT_EQ(cli::FindCity("London", error), 206);  // the city Europe/London is named after
  EXPECT_FALSE(cli::FindCity("Portland", error));
  EXPECT_NE(error.find("Portland, OR"), std::string::npos);
  EXPECT_FALSE(cli::FindCity("390", error));
  EXPECT_FALSE(cli::FindCity("", error));
  EXPECT_EQ(cli::FindCity("sao paulo", error), 329);
}

TEST(PlaceArguments, CityMessagesSuggestOrListAtMostTen) {
  std::string error;
  EXPECT_FALSE(cli::FindCity("Berlln", error));
  EXPECT_EQ(error, "no city 'Berlln'; did you mean 'Berlin, Germany'?");
  EXPECT_FALSE(cli::FindCity("Portlend", error));
  EXPECT_EQ(error, "no city 'Portlend'; did you mean 'Portland, ME' or 'Portland, OR'?");
  EXPECT_FALSE(cli::FindCity("xyzzy", error));
  EXPECT_EQ(error, "no city 'xyzzy' (--list-cities shows them all)");
  EXPECT_FALSE(cli::FindCity("san", error));
  EXPECT_EQ(error,
            "'san' fits 12 cities: San Antonio, TX; San Diego, CA; San Francisco, CA; "
            "San Jose, Costa Rica; San Juan, PR; San Lucas, Mexico; San Luis Obispo, CA; "
            "San Salvador, El Salvador; Santa Barbara, CA; Santa Rosa, CA; and 2 more "
            "(give more of the name)");
}

TEST(ReportProcess, CityAndDefinedPlaceInJsonValues) {
  const std::string dir = Scratch("city");
  const std::string env = "TZ=UTC XDG_CONFIG_HOME='" + dir + "'";
  ChildRun r = RunReport(env, "--json --city 'Albuquerque, NM'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Location: Albuquerque, NM"), std::string::npos);
  EXPECT_NE(r.out.find("\"name\":\"Albuquerque, NM\""), std::string::npos);
  EXPECT_NE(r.out.find("\"latitude\":35.0844"), std::string::npos);
  EXPECT_NE(r.out.find("\"longitude\":106.6511"), std::string::npos);
  EXPECT_NE(r.out.find("\"zoneHours\":7,"), std::string::npos);  // UTC keeps no daylight time
  EXPECT_NE(r.out.find("\"magneticDeclination\":9.9"), std::string::npos);
  EXPECT_NE(r.out.find("\"cityIndex\":2,"), std::string::npos);
  r = RunReport(env,
                "--json --place-name 'Lower Manhattan' --lat 40.714N --lon 74.006W --zone 25 "
                "--height 30 --declination -12.5");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"name\":\"Lower Manhattan\""), std::string::npos);
  EXPECT_NE(r.out.find("\"latitude\":40.71"), std::string::npos);
  EXPECT_NE(r.out.find("\"longitude\":74.006"), std::string::npos);
  EXPECT_NE(r.out.find("\"zoneHours\":5,"), std::string::npos);
  EXPECT_NE(r.out.find("\"heightFeet\":30,"), std::string::npos);
  EXPECT_NE(r.out.find("\"magneticDeclination\":-12.5,"), std::string::npos);
  EXPECT_NE(r.out.find("\"cityIndex\":-1,"), std::string::npos);
  // Nothing is written for a run.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir + "')\"").c_str()), 0);
}

TEST(ReportProcess, BadPlaceIsOneLineAndStatusTwo) {
  const std::string env = "TZ=UTC XDG_CONFIG_HOME='" + Scratch("bad") + "'";
  for (const char* args : {"--city Nowhere", "--city 999", "--place-name X --lat 95 --lon 1 --zone 1",
                           "--place-name X --lat 1 --lon 1 --zone 40", "--lat 1"}) {
    const ChildRun r = RunReport(env, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out.rfind("quillet-report: ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  }
}

TEST(ReportProcess, StoredDefinedPlaceComesBackInANewProcessUnwritten) {
  const std::string dir = Scratch("stored");
  const std::string path = dir + "/quillet/settings";
  {
    platform::FileSettingsStore store(path);
    location::ObserverLocation p;
    p.name = "Hilltop";
    p.latitude = -31.25;
    p.longitude = -115.5;
    p.heightFeet = 82.0;
    p.magneticDeclination = -1.75;
    p.zoneIndex = 6;
    p.cityIndex = -1;
    ASSERT_TRUE(store.OpenKey(true));
    ASSERT_TRUE(location::WriteDefinedPlace(p, store));
    ASSERT_TRUE(location::WriteCityIndex(p, store));
    store.CloseKey();
  }
  const std::string before = ReadFile(path);
  const ChildRun r = RunReport("TZ=UTC XDG_CONFIG_HOME='" + dir + "'", "--json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Location: Hilltop"), std::string::npos);
  EXPECT_NE(r.out.find("\"latitude\":-31.25,"), std::string::npos);
  EXPECT_NE(r.out.find("\"longitude\":-115.5,"), std::string::npos);
  EXPECT_NE(r.out.find("\"zoneHours\":-8,"), std::string::npos);
  EXPECT_NE(r.out.find("\"heightFeet\":82,"), std::string::npos);
  EXPECT_NE(r.out.find("\"zoneIndex\":6"), std::string::npos);
  EXPECT_EQ(ReadFile(path), before);
  // Through HOME when XDG_CONFIG_HOME is not set.
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/home/.config' && cp -r '" + dir + "/quillet' '" + dir +
                         "/home/.config/'")
                            .c_str()),
            0);
  const ChildRun viaHome = RunReport("TZ=UTC HOME='" + dir + "/home'", "--json");
  EXPECT_NE(viaHome.out.find("\"name\":\"Hilltop\""), std::string::npos);
}

TEST(ReportProcess, UnreadableSettingsFileShowsTheDefaultAndIsKept) {
  const std::string dir = Scratch("corrupt");
  ASSERT_EQ(std::system(
                ("mkdir -p '" + dir + "/quillet' && printf 'garbage' > '" + dir + "/quillet/settings'")
                    .c_str()),
            0);
  const ChildRun r = RunReport("TZ=UTC XDG_CONFIG_HOME='" + dir + "'", "--json");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"name\":\"Ulan-Ude, Buryatia\""), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/quillet/settings"), "garbage");
}

// A --city run is the same whatever place is stored: the stored defined
// place's zone row (23 here) does not show through as zoneIndex.
TEST(JsonReport, ACityRunDoesNotShowTheStoredPlace) {
  const std::string dir = testing_support::ScratchDirectory("cli-city-over-stored");
  const std::string empty = testing_support::ScratchDirectory("cli-city-none-stored");
  const std::string save =
      "--save-place --place-name Station --lat 61:13N --lon 149:54W --zone 23 --height 120 "
      "--declination 5";
  ASSERT_EQ(RunReport("TZ=UTC XDG_CONFIG_HOME=" + dir, save).status, 0);
  const std::string args = "--json --jd 2460480.25 --city 'new york'";
  const auto stored = RunReport("TZ=America/New_York XDG_CONFIG_HOME=" + dir, args);
  const auto none = RunReport("TZ=America/New_York XDG_CONFIG_HOME=" + empty, args);
  ASSERT_EQ(stored.status, 0) << stored.out;
  EXPECT_TRUE(stored.out.find("\"zoneIndex\":0") != std::string::npos) << stored.out;
  EXPECT_EQ(stored.out, none.out);
  // The stored place itself still reads back with its row.
  EXPECT_NE(
      RunReport("TZ=UTC XDG_CONFIG_HOME=" + dir, "--json --jd 2460480.25").out.find("\"zoneIndex\":23"),
      std::string::npos);
}

}  // namespace
