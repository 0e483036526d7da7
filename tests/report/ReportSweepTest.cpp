// A sweep of the whole report engine over its range: display instants from
// 1601 to 3000 in live and simulated mode, and across all the supported
// years (kFirstSupportedYear to kLastSupportedYear, the ends included) in
// simulated mode; latitudes from pole to pole, places on both sides of the
// 180th meridian with zones from -12 to +14 hours; paused, fast forward,
// super fast. Every pass must end, no text it paints may show "nan" or
// "inf", and the numbers behind the rows stay sane: the lunar day 1 to 30
// (or the polar text, never below 60 degrees of latitude), the age within a
// lunation, the illuminated fraction 0 to 1, the shown year the instant's.
//
// The normal test run sweeps a coarse subset; the whole sweep runs with
// QUILLET_SWEEP=full (ctest -C Sweep -L sweep), in slices
// (tests/support/SweepSlice.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "platform/ZoneHistory.h"
#include "report/Commands.h"
#include "report/PlaceClock.h"
#include "tests/report/EngineFixture.h"
#include "tests/support/SweepSlice.h"

namespace {

using testing_support::EngineFixture;

struct Place {
  double longitudeWest;  // degrees, west positive
  int zoneMinutes;       // local minus universal time, minutes
};

// Zones paired with meridians, some matching and some not, on both sides of 180.
const Place kPlaces[] = {
    {180.0, -720}, {-180.0, 720}, {179.99, 840}, {-179.99, -660}, {74.006, -300},
    {0.0, 0},      {-82.5, 330},  {-85.3, 345},  {-172.5, 780},   {120.0, 600},
};

struct Grid {
  std::vector<double> instants;   // JD (UT)
  std::vector<double> latitudes;  // degrees
  std::size_t placeStride;        // every n-th place of kPlaces
};

bool InLiveRange(double jd) {
  return jd >= astro::CalendarToJulian(1601, 0, 2, 0, 0, 0) &&
         jd < astro::CalendarToJulian(3000, 11, 31, 0, 0, 0);
}

Grid MakeGrid(bool full) {
  Grid g;
  const double first = astro::CalendarToJulian(1601, 0, 1, 7, 13, 0);
  const double last = astro::CalendarToJulian(3000, 11, 31, 23, 0, 0);
  // Steps that are not whole days or months, so hours and phases vary.
  const double step = full ? 5000.37 : 13001.7;
  for (double jd = first; jd <= last; jd += step) g.instants.push_back(jd);
  g.instants.push_back(last);
  // Across all the supported years, with their first and last seconds.
  const double rangeFirst = astro::CalendarToJulian(astro::kFirstSupportedYear, 0, 1, 0, 0, 0);
  const double rangeLast = astro::CalendarToJulian(astro::kLastSupportedYear, 11, 31, 23, 59, 59);
  const double wideStep = full ? 36524.37 : 365242.7;  // about 100 or 1000 years
  for (double jd = rangeFirst + 0.3; jd < rangeLast; jd += wideStep) g.instants.push_back(jd);
  for (double jd : {rangeFirst, rangeLast}) g.instants.push_back(jd);
  for (int year : {-4000, 1000, 4000, 10000})
    g.instants.push_back(astro::CalendarToJulian(year, 5, 15, 18, 30, 0));
  const double latStep = full ? 10.0 : 22.5;
  for (double lat = -90.0; lat <= 90.0; lat += latStep) g.latitudes.push_back(lat);
  if (!full) {
    g.latitudes.push_back(80.0);
    g.latitudes.push_back(-66.56);
  }
  g.placeStride = full ? 1 : 2;
  return g;
}

struct Stats {
  long passes = 0;
  double slowestSeconds = 0.0;
  std::string slowest;
};

bool ShowsNonNumber(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

void CheckTexts(EngineFixture& f, const std::string& where) {
  for (const platform::RecordingCanvas::Call& c : f.canvas.calls()) {
    if (c.kind == platform::RecordingCanvas::Kind::TextOut) {
      ASSERT_FALSE(ShowsNonNumber(c.text)) << where << ": \"" << c.text << "\"";
    }
  }
  ASSERT_FALSE(ShowsNonNumber(f.shell.tip)) << where;
  for (const std::string& t : f.shell.titles) ASSERT_FALSE(ShowsNonNumber(t)) << where;
  f.canvas.ClearCalls();
  f.shell.titles.clear();
}

// The numbers behind the rows of a simulated pass at `jd`.
void CheckValues(EngineFixture& f, double jd, double latitude, const std::string& where) {
  const report::PassValues& v = f.engine.values;
  const int lunarDay = v.lunarDay.number;
  if (lunarDay == -1) {
    ASSERT_GT(std::fabs(latitude), 60.0) << where << ": polar lunar day at this latitude";
  } else {
    ASSERT_GE(lunarDay, 1) << where;
    ASSERT_LE(lunarDay, 30) << where;
  }
  ASSERT_GE(v.age.days, 0) << where;
  ASSERT_LE(v.age.days, 29) << where;
  ASSERT_GE(v.phase.illuminatedFraction, 0.0) << where;
  ASSERT_LE(v.phase.illuminatedFraction, 1.0) << where;
  // The universal time row names the instant's year.
  const std::string year = " " + std::to_string(astro::JulianToCalendar(jd).year);
  bool shown = false;
  for (const platform::RecordingCanvas::Call& c : f.canvas.calls())
    if (c.kind == platform::RecordingCanvas::Kind::TextOut && c.text.size() > year.size() &&
        c.text.compare(c.text.size() - year.size(), year.size(), year) == 0)
      shown = true;
  ASSERT_TRUE(shown) << where << ": no row ends in the year" << year;
}

template <typename Step>
void TimedPass(Stats& stats, const std::string& where, Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++stats.passes;
  if (s > stats.slowestSeconds) {
    stats.slowestSeconds = s;
    stats.slowest = where;
  }
}

long long UnixSeconds(double jd) {
  return static_cast<long long>(std::floor((jd - 2440587.5) * 86400.0 + 0.5));
}

// The place's own clock of a sweep place: its zone with an hour of summer
// time from the last Sunday of March to the last Sunday of October.
report::PlaceClock SummerTimeClock(const Place& place) {
  const int west = -place.zoneMinutes, summerWest = west - 60;
  char rule[96];
  std::snprintf(rule, sizeof rule, "<STD>%s%d:%02d<DST>%s%d:%02d,M3.5.0,M10.5.0/3", west < 0 ? "-" : "",
                std::abs(west) / 60, std::abs(west) % 60, summerWest < 0 ? "-" : "",
                std::abs(summerWest) / 60, std::abs(summerWest) % 60);
  report::PlaceClock clock;
  clock.zoneName = rule;
  clock.history = platform::ZoneHistory::FromRule(*platform::ReadPosixZoneRule(rule));
  return clock;
}

void SweepOne(double jd, double latitude, const Place& place, Stats& stats, bool placeClock) {
  const std::string where = "JD " + std::to_string(jd) + " lat " + std::to_string(latitude) + " lon " +
                            std::to_string(place.longitudeWest) + " zone " +
                            std::to_string(place.zoneMinutes) + (placeClock ? " own clock" : "");
  const bool live = InLiveRange(jd);
  EngineFixture f(live ? UnixSeconds(jd) : 946728000, place.zoneMinutes);
  const report::PlaceClock clock = SummerTimeClock(place);
  if (placeClock) f.engine.placeClock = &clock;
  f.zone.tzi.Bias = -place.zoneMinutes;
  f.engine.systemZone = f.zone.tzi;  // as read at start-up
  location::ObserverLocation& p = f.engine.observer;
  p.name = "Sweep";
  p.latitude = latitude;
  p.longitude = place.longitudeWest;
  p.zoneHours = -place.zoneMinutes / 60.0;
  // Geocentric terms of a place at sea level on the reference ellipsoid.
  const double phi = latitude * 0.017453292519943295;
  const double u = std::atan(0.99664719 * std::tan(phi));
  p.rhoSinPhi = 0.99664719 * std::sin(u);
  p.rhoCosPhi = std::cos(u);
  p.rho = std::sqrt(p.rhoSinPhi * p.rhoSinPhi + p.rhoCosPhi * p.rhoCosPhi);
  report::DisplayState& ds = f.engine.display;

  // Live mode: the start-up passes, a tick, a new local day.
  if (live) {
    TimedPass(stats, where + " live start", [&] { f.Start(); });
    CheckTexts(f, where + " live start");
    TimedPass(stats, where + " live tick", [&] {
      f.clock.Advance(1);
      f.Tick();
    });
    CheckTexts(f, where + " live tick");
    TimedPass(stats, where + " live next day", [&] {
      f.clock.Advance(86400);
      f.Tick();
    });
    CheckTexts(f, where + " live next day");
  } else {
    f.Start();
    f.canvas.ClearCalls();
  }

  // Simulated mode: paused at the instant, then fast and super fast forward.
  report::CommandSetTime(ds, jd);
  TimedPass(stats, where + " set time", [&] { f.Repaint(); });
  CheckValues(f, jd, latitude, where + " set time");
  CheckTexts(f, where + " set time");
  report::CommandFastForward(ds);
  TimedPass(stats, where + " fast forward", [&] { f.Tick(); });
  CheckTexts(f, where + " fast forward");
  report::CommandSuperFast(ds);
  TimedPass(stats, where + " super fast", [&] {
    f.Tick();
    f.Tick();
  });
  CheckTexts(f, where + " super fast");
}

struct Item {
  double jd;
  double latitude;
  std::size_t place;  // of kPlaces
};

void Sweep(bool full, bool placeClock = false, testing_support::SweepSlice slice = {}) {
  const Grid g = MakeGrid(full);
  std::vector<Item> items;
  for (double jd : g.instants)
    for (double lat : g.latitudes)
      for (std::size_t i = 0; i < std::size(kPlaces); i += g.placeStride) items.push_back({jd, lat, i});
  Stats stats;
  slice.ForEach("ReportSweep", items.size(), [&](std::size_t k) {
    SweepOne(items[k].jd, items[k].latitude, kPlaces[items[k].place], stats, placeClock);
  });
  if (::testing::Test::HasFatalFailure() || slice.listOnly) return;
  std::printf("sweep: %ld passes; slowest %.1f ms (%s)\n", stats.passes, stats.slowestSeconds * 1e3,
              stats.slowest.c_str());
  ::testing::Test::RecordProperty("passes", std::to_string(stats.passes));
  ::testing::Test::RecordProperty("slowestPassMs", std::to_string(stats.slowestSeconds * 1e3));
}

TEST(ReportSweep, Subset) { Sweep(false); }

// The same on the place's own clock ("Place's Own Clock"), with summer time.
TEST(ReportSweep, SubsetOnThePlacesClock) { Sweep(false, true); }

TEST(ReportSweep, Full) {
  const testing_support::FullSweepRun run = testing_support::FullSweepFromEnvironment();
  if (!run.wanted)
    GTEST_SKIP() << "the whole sweep runs with QUILLET_SWEEP=full (ctest -C Sweep -L sweep)";
  ASSERT_TRUE(run.slice) << run.error;
  Sweep(true, false, *run.slice);
}

}  // namespace

namespace {

// The slice of the full sweeps a ctest test takes (QUILLET_SWEEP_SLICE).
TEST(SweepSlice, ReadsIOfNAndRefusesTheRest) {
  const struct {
    const char* text;
    bool valid;
    std::size_t index, count;
  } cases[] = {
      {"0/1", true, 0, 1},           {"3/8", true, 3, 8},     {"14/15", true, 14, 15},
      {"999/1000", true, 999, 1000}, {"8/8", false, 0, 0},    {"1/0", false, 0, 0},
      {"0/0", false, 0, 0},          {"0/1001", false, 0, 0}, {"-1/4", false, 0, 0},
      {"1/-4", false, 0, 0},         {"a/4", false, 0, 0},    {"1/", false, 0, 0},
      {"/4", false, 0, 0},           {"", false, 0, 0},       {"3", false, 0, 0},
      {"1/4x", false, 0, 0},         {" 1/4", false, 0, 0},   {"1/2/4", false, 0, 0},
      {"+1/4", false, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<testing_support::SweepSlice> s = testing_support::ParseSweepSlice(c.text);
    ASSERT_EQ(s.has_value(), c.valid) << '"' << c.text << '"';
    if (s) {
      EXPECT_EQ(s->index, c.index) << c.text;
      EXPECT_EQ(s->count, c.count) << c.text;
    }
  }
}

// The N slices of a list of items take each item exactly once, however many
// items there are against N (fewer, as many, more), and their sizes differ
// by one at most.
TEST(SweepSlice, TheSlicesOfNTakeEachItemOnce) {
  for (std::size_t items : {0u, 1u, 5u, 15u, 16u, 2801u}) {
    for (std::size_t n : {1u, 2u, 3u, 4u, 7u, 8u, 15u, 16u, 17u}) {
      std::vector<int> taken(items, 0);
      std::size_t smallest = items, largest = 0;
      for (std::size_t i = 0; i < n; ++i) {
        testing_support::SweepSlice slice;
        slice.index = i;
        slice.count = n;
        std::size_t visited = 0;
        const std::size_t count = slice.ForEach("test", items, [&](std::size_t k) {
          ASSERT_LT(k, items);
          ++taken[k];
          ++visited;
        });
        EXPECT_EQ(count, visited);
        smallest = std::min(smallest, count);
        largest = std::max(largest, count);
      }
      for (std::size_t k = 0; k < items; ++k)
        ASSERT_EQ(taken[k], 1) << "item " << k << " of " << items << " in " << n << " slices";
      EXPECT_LE(largest - smallest, 1u) << items << " items in " << n << " slices";
    }
  }
}

}  // namespace
