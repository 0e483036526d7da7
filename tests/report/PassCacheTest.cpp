// The day group keeps the lunar day's searches of the last local day
// (astro::LunarDayCache), the rise/transit/set group the last day's events
// (astro::DayEventsCache). Side by side, an engine that keeps them and one
// that searches afresh on every pass paint the same rows, and end with the
// same Sun and Moon records to the last bit, at every
// fast-forward tick, across the supported years, at a spread of places
// (polar ones among them), and at the instants where the lunar day changes.
// The normal run takes a subset; QUILLET_SWEEP=full (ctest -C Sweep -L
// sweep) the whole, in slices (tests/support/SweepSlice.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "astro/RiseSet.h"
#include "report/Commands.h"
#include "tests/report/EngineFixture.h"
#include "tests/support/SweepSlice.h"

namespace {

using testing_support::EngineFixture;

struct Place {
  double latitude, longitudeWest;
  int zoneMinutes;  // local minus universal time
};

const Place kPlaces[] = {
    {52.52, -13.40, 60}, {0.0, 78.5, -300},     {-33.87, -151.21, 600}, {64.15, 21.94, 0},
    {69.65, -18.96, 60}, {78.22, -15.65, 60},   {-77.85, -166.67, 720}, {89.5, 179.99, 840},
    {-66.56, 0.0, 0},    {35.68, -139.69, 540}, {21.3, 157.86, -600},   {-54.8, 68.3, -180},
};

void Configure(EngineFixture& f, const Place& p) {
  f.zone.tzi.Bias = -p.zoneMinutes;
  f.engine.systemZone = f.zone.tzi;
  location::ObserverLocation& o = f.engine.observer;
  o.name = "Cache";
  o.latitude = p.latitude;
  o.longitude = p.longitudeWest;
  o.zoneHours = p.zoneMinutes / 60.0;
}

#define QUILLET_BODY_FIELDS(X)                                                                       \
  X(parallaxDeg)                                                                                     \
  X(sinParallax) X(semiDiameter) X(topoSemiDiameter) X(radiusKm) X(altitude) X(eclLongitude)         \
      X(sunLongitude) X(topoLongitude) X(eclLatitude) X(topoLatitude) X(obliquity)                   \
          X(greenwichHourAngle) X(rightAscension) X(declination) X(morningTwilight) X(riseTime)      \
              X(setTime) X(riseAzimuth) X(setAzimuth) X(eveningTwilight) X(dayLength) X(transitTime) \
                  X(transitAltitude) X(riseIllumination) X(transitIllumination) X(setIllumination)   \
                      X(riseWaxing) X(transitWaxing) X(setWaxing) X(riseSemiDiameter)                \
                          X(transitSemiDiameter) X(setSemiDiameter) X(siderealTime) X(waxing)        \
                              X(illumination) X(azimuth)

// Every field of two records, exactly (NaN equal to NaN).
void ExpectSameRecord(const astro::BodyEvents& a, const astro::BodyEvents& b, const std::string& where) {
#define QUILLET_SAME(f) \
  ASSERT_TRUE(a.f == b.f || (a.f != a.f && b.f != b.f)) << where << " " #f ": " << a.f << " " << b.f;
  QUILLET_BODY_FIELDS(QUILLET_SAME)
#undef QUILLET_SAME
}

// Every row's text, the records and the lunar day's numbers to the last bit.
void ExpectSameRows(EngineFixture& kept, EngineFixture& fresh, const std::string& where) {
  ExpectSameRecord(kept.engine.sun, fresh.engine.sun, where + " sun");
  ExpectSameRecord(kept.engine.moon, fresh.engine.moon, where + " moon");
  for (int row = 1; row <= 31; ++row)
    ASSERT_EQ(kept.Row(row), fresh.Row(row)) << where << " row " << row;
  const astro::LunarDay& a = kept.engine.values.lunarDay;
  const astro::LunarDay& b = fresh.engine.values.lunarDay;
  ASSERT_EQ(a.number, b.number) << where;
  if (a.number >= 0) {
    ASSERT_EQ(a.from, b.from) << where;
    ASSERT_EQ(a.to, b.to) << where;
  }
}

// Both engines one pass on: `kept` keeps its cache, `fresh` starts each
// pass with an empty one.
template <typename Step>
void Both(EngineFixture& kept, EngineFixture& fresh, Step step) {
  step(kept);
  fresh.engine.lunarDayCache = astro::LunarDayCache{};
  fresh.engine.dayEventsCache = astro::DayEventsCache{};
  step(fresh);
}

struct Counts {
  long ticks = 0, searches = 0, daySearches = 0, boundaries = 0;
};

void Run(double jd, const Place& p, int ticks, Counts& counts) {
  EngineFixture kept(946728000, p.zoneMinutes), fresh(946728000, p.zoneMinutes);
  Configure(kept, p);
  Configure(fresh, p);
  const std::string where = "JD " + std::to_string(jd) + " lat " + std::to_string(p.latitude);
  Both(kept, fresh, [](EngineFixture& f) { f.Start(); });
  Both(kept, fresh, [&](EngineFixture& f) {
    report::CommandSetTime(f.engine.display, jd);
    f.Repaint();
  });
  ExpectSameRows(kept, fresh, where + " set time");
  // Fast forward: an hour a tick.
  const long before = kept.engine.lunarDayCache.computed();
  const long dayBefore = kept.engine.dayEventsCache.computed();
  Both(kept, fresh, [](EngineFixture& f) { report::CommandFastForward(f.engine.display); });
  std::vector<double> changes;
  for (int i = 0; i < ticks; ++i) {
    Both(kept, fresh, [](EngineFixture& f) { f.Tick(); });
    ExpectSameRows(kept, fresh, where + " tick " + std::to_string(i));
    const astro::LunarDay& d = fresh.engine.values.lunarDay;
    if (d.number >= 0 && (changes.empty() || changes.back() != d.to)) changes.push_back(d.to);
  }
  counts.ticks += ticks;
  counts.searches += kept.engine.lunarDayCache.computed() - before;
  counts.daySearches += kept.engine.dayEventsCache.computed() - dayBefore;
  // Paused a second before, at and a second after each change of the
  // lunar day (its "to", on the local clock: the display instant read as
  // the local clock in simulated mode).
  Both(kept, fresh, [](EngineFixture& f) { report::CommandFastForward(f.engine.display); });
  for (double to : changes)
    for (double s : {-1.0, 0.0, 1.0}) {
      const double at = to + astro::kJ2000 + s / 86400.0;
      Both(kept, fresh, [&](EngineFixture& f) {
        report::CommandSetTime(f.engine.display, at);
        f.Repaint();
      });
      ExpectSameRows(kept, fresh, where + " change " + std::to_string(at));
      ++counts.boundaries;
    }
}

void Sweep(bool full, testing_support::SweepSlice slice = {}) {
  const double first = astro::CalendarToJulian(astro::kFirstSupportedYear, 0, 1, 0, 0, 0);
  const double last = astro::CalendarToJulian(astro::kLastSupportedYear, 11, 29, 0, 0, 0);
  // Starts about 500 or 1500 years apart; four or three simulated days from each.
  const double step = full ? 182621.9 : 547865.3;
  std::vector<double> starts;
  for (double jd = first + 0.3; jd < last; jd += step) starts.push_back(jd);
  starts.push_back(last);
  starts.push_back(astro::CalendarToJulian(2026, 2, 18, 21, 17, 0));  // near a new moon
  struct Item {
    double jd;
    std::size_t place;  // of kPlaces
  };
  std::vector<Item> items;
  for (double jd : starts)
    for (std::size_t i = 0; i < std::size(kPlaces); i += full ? 1 : 2) items.push_back({jd, i});
  Counts counts;
  slice.ForEach("LunarDayCacheSweep", items.size(), [&](std::size_t k) {
    Run(items[k].jd, kPlaces[items[k].place], full ? 24 * 4 : 24 * 3, counts);
  });
  if (::testing::Test::HasFatalFailure() || slice.listOnly) return;
  // The cache was used: about one search per simulated day, not per tick.
  EXPECT_LT(counts.searches * 12, counts.ticks);
  EXPECT_LT(counts.daySearches * 12, counts.ticks);
  EXPECT_GT(counts.boundaries, 100);
}

// What the day events' key leaves out FillDayEvents does not read: from
// records holding anything else, the kept event fields and the current
// positions give the records a fresh search does.
// What the day events' key leaves out, FillDayEvents does not read: a cache
// filled from one pass's records, asked with records whose every field but
// the key's is scrambled, leaves them as a fresh search of those records
// does.
TEST(DayEventsCache, RecordsAsAFreshSearchWhateverTheyHeldBefore) {
  astro::ObserverTerms obs;
  obs.latitude = 52.52;
  obs.longitude = -13.4;
  obs.zoneHours = -1.0;
  obs.rhoSinPhi = 0.79;
  obs.rhoCosPhi = 0.61;
  obs.rho = 0.9986;
  long pairs = 0, searches = 0;
  for (double jd = 2460000.3; jd < 2460400.0; jd += 0.37) {
    std::tm t{};
    astro::J2000DaysToTm(jd - astro::kJ2000, t);
    astro::BodyEvents sun, moon;
    astro::ComputeDayEvents(t, jd - 0.37, obs, sun, moon);  // a previous pass
    astro::DayEventsCache cache;
    astro::BodyEvents sunC = sun, moonC = moon;
    cache.ComputeDayEvents(t, jd - 0.2, obs, sunC, moonC);
    astro::BodyEvents sunB = sun, moonB = moon;
    double scramble = 1e6 + jd;
#define QUILLET_SCRAMBLE(f)                                 \
  sunB.f = static_cast<decltype(sunB.f)>(scramble += 0.37); \
  moonB.f = static_cast<decltype(moonB.f)>(-(scramble += 0.37));
    QUILLET_BODY_FIELDS(QUILLET_SCRAMBLE)
#undef QUILLET_SCRAMBLE
    sunB.semiDiameter = sun.semiDiameter;
    sunB.sinParallax = sun.sinParallax;
    moonB.radiusKm = moon.radiusKm;
    moonB.riseWaxing = moon.riseWaxing;
    moonB.transitWaxing = moon.transitWaxing;
    moonB.setWaxing = moon.setWaxing;
    astro::BodyEvents sunA = sunB, moonA = moonB;
    astro::ComputeDayEvents(t, jd, obs, sunA, moonA);
    cache.ComputeDayEvents(t, jd, obs, sunB, moonB);
    ++pairs;
    searches += cache.computed();
    ExpectSameRecord(sunB, sunA, "sun " + std::to_string(jd));
    ExpectSameRecord(moonB, moonA, "moon " + std::to_string(jd));
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(searches, pairs);  // the second of each pair came from the cache
}

TEST(LunarDayCacheSweep, Subset) { Sweep(false); }

TEST(LunarDayCacheSweep, Full) {
  const testing_support::FullSweepRun run = testing_support::FullSweepFromEnvironment();
  if (!run.wanted)
    GTEST_SKIP() << "the whole sweep runs with QUILLET_SWEEP=full (ctest -C Sweep -L sweep)";
  ASSERT_TRUE(run.slice) << run.error;
  Sweep(true, *run.slice);
}

}  // namespace
