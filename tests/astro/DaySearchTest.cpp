// The almanac's day search at polar and equatorial places over ten years,
// on days of 23, 24 and 25 hours: its events to the bit as stored (the
// search computes only the grid instants its rate bounds leave unproven,
// and its events were shown to be those of the search over every grid
// instant, bit for bit, before the digests below were stored), and within
// a second of those of a plainly different search (tests/astro/DenseDaySearch.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "astro/DaySearch.h"
#include "tests/astro/DenseDaySearch.h"

namespace {

astro::ObserverTerms Observer(double latitude, double longitudeWest, double heightFeet) {
  astro::ObserverTerms obs;
  obs.latitude = latitude;
  obs.longitude = longitudeWest;
  obs.heightFeet = heightFeet;
  // Geocentric terms of a place on the reference ellipsoid.
  const double phi = latitude * 0.017453292519943295;
  const double u = std::atan(0.99664719 * std::tan(phi));
  obs.rhoSinPhi = 0.99664719 * std::sin(u);
  obs.rhoCosPhi = std::cos(u);
  obs.rho = std::sqrt(obs.rhoSinPhi * obs.rhoSinPhi + obs.rhoCosPhi * obs.rhoCosPhi);
  return obs;
}

struct Place {
  double latitude, longitudeWest, heightFeet;
};
void PrintTo(const Place& p, std::ostream* os) {
  *os << "latitude " << p.latitude << ", longitude " << p.longitudeWest << " W, " << p.heightFeet
      << " ft";
}

const Place kPlaces[] = {
    {0.0, -103.8, 0.0},   {-1.3, -36.8, 5500.0}, {12.5, 70.0, 0.0},    {-33.9, -151.2, 100.0},
    {52.5, -13.4, 100.0}, {64.1, 21.9, 0.0},     {66.6, -25.7, 0.0},   {-66.6, -140.0, 0.0},
    {69.6, -18.9, 0.0},   {71.3, 156.8, 0.0},    {78.2, -15.6, 0.0},   {-77.8, -166.7, 0.0},
    {82.5, 62.3, 0.0},    {89.9, 0.0, 0.0},      {-89.9, 0.0, 9300.0},
};

// Every local day of ten years at the place: fn(start, end, day).
template <typename Fn>
void ForEachDay(const Place& p, const Fn& fn) {
  // Local days of 24 hours, and of 23 and 25 around the clocks' changes.
  const double lengths[] = {1.0, 23.0 / 24.0, 25.0 / 24.0};
  const double first = 2461041.5;                // 2026 January 1, 0h UT
  const double zone = -p.longitudeWest / 360.0;  // the place's mean midnight
  for (int day = 0; day < 3653; ++day) {
    const double start = first + day - std::round(zone * 24.0) / 24.0;
    if (!fn(start, start + lengths[day % 3], day)) return;
  }
}

// FNV-1a over the bits of every event, in order.
class Digest {
 public:
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (word >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3u;
    }
  }
  void Add(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    Add(bits);
  }
  void Add(const std::vector<double>& xs) {
    Add(static_cast<std::uint64_t>(xs.size()));
    for (double x : xs) Add(x);
  }
  void Add(const astro::HorizonCrossings& h) {
    Add(h.rises);
    Add(h.sets);
    Add(static_cast<std::uint64_t>(h.aboveAtStart));
    Add(h.daysAbove);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// The digests of every event of the Sun (rises, sets, twilight, transits)
// and the Moon at each place, in the order of kPlaces. The last bits of a
// sine or a cosine are the math library's: one set for the GNU C library,
// one for the Windows build (mingw-w64's, under Wine), each stored from
// the search when it was held to the search over every grid instant.
struct Stored {
  long events;
  std::uint64_t digest;
};
#if defined(__GLIBC__)
#define QUILLET_DAY_SEARCH_DIGESTS 1
const Stored kStored[] = {
    {28846, 0xe3710e901f1e1f95u}, {28842, 0x6be3fdecfa3eef33u}, {28839, 0x453055bbc91f2efeu},
    {28834, 0xca0e9d008a500cefu}, {28856, 0x867b6fe1368f5a5bu}, {27146, 0x9404d2271d83169bu},
    {25653, 0x5edc84a947184466u}, {25886, 0xed32f2c9d4ad8fd0u}, {22933, 0x7ca022e200820d7eu},
    {21502, 0xf6245135535801deu}, {14926, 0xa0caccd926a44d16u}, {15317, 0x5d6391befe33822bu},
    {11949, 0x1b875c8631e1e3fdu}, {7496, 0x022ead14c809ab9eu},  {7498, 0x10fb094b9d706d34u},
};
#elif defined(_WIN32)
#define QUILLET_DAY_SEARCH_DIGESTS 1
const Stored kStored[] = {
    {28846, 0x7d3bc93fffa0bf27u}, {28842, 0x37227956da2db604u}, {28839, 0xf8a57220a5593f02u},
    {28834, 0x19bce98f935120b0u}, {28856, 0xd2dde069d10b08bau}, {27146, 0xe5ec3efd01c8c314u},
    {25653, 0xe67a1efc19bea5cbu}, {25886, 0x89b926213fd41866u}, {22933, 0xcf11d93464b8a46du},
    {21502, 0xb7aad7fde1d10374u}, {14926, 0x1c857c6edeb0a63du}, {15317, 0x92931ff5fd9696a8u},
    {11949, 0x26a4e3107d0b0aeeu}, {7496, 0x74c24cd21d95dbe5u},  {7498, 0x85159b8b27a7ea9du},
};
#else
const Stored kStored[std::size(kPlaces)] = {};
#endif
static_assert(std::size(kStored) == std::size(kPlaces));

TEST(DaySearch, EventsToTheBitAsStored) {
#if !defined(QUILLET_DAY_SEARCH_DIGESTS)
  GTEST_SKIP() << "no digests stored for this math library";
#endif
  long grazing = 0;
  for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
    const Place& p = kPlaces[i];
    const astro::ObserverTerms obs = Observer(p.latitude, p.longitudeWest, p.heightFeet);
    Digest digest;
    long events = 0;
    ForEachDay(p, [&](double start, double end, int) {
      const astro::SunSpanEvents sun = astro::SearchSunSpan(start, end, obs);
      const astro::MoonSpanEvents moon = astro::SearchMoonSpan(start, end, obs);
      digest.Add(sun.horizon);
      digest.Add(sun.twilight);
      digest.Add(sun.transits);
      digest.Add(moon.horizon);
      digest.Add(moon.transits);
      for (const astro::HorizonCrossings* h : {&sun.horizon, &sun.twilight, &moon.horizon}) {
        events += static_cast<long>(h->rises.size() + h->sets.size());
        // Two crossings within one step's pair: the grazing case.
        for (double r : h->rises)
          for (double s : h->sets)
            if (std::fabs(r - s) < 2.0 * astro::kDaySearchStepDays) ++grazing;
      }
      events += static_cast<long>(sun.transits.size() + moon.transits.size());
      return true;
    });
    char got[64];
    std::snprintf(got, sizeof got, "{%ld, 0x%016llxu}", events,
                  static_cast<unsigned long long>(digest.Value()));
    EXPECT_EQ(events, kStored[i].events) << "latitude " << p.latitude << ": " << got;
    EXPECT_EQ(digest.Value(), kStored[i].digest) << "latitude " << p.latitude << ": " << got;
  }
  // The places do put the search through its hard cases.
  EXPECT_GT(grazing, 10);
}

// The events of the search and of the reference, matched within a second:
// the search's are within half its tolerance of the crossing, the
// reference's within half its own.
constexpr double kMatchDays = 0.5 * astro::kDaySearchToleranceDays + asttest::kDenseToleranceDays;

struct Event {
  double jd;
  bool up;
};

std::vector<Event> Events(const astro::HorizonCrossings& h) {
  std::vector<Event> out;
  for (double r : h.rises) out.push_back({r, true});
  for (double s : h.sets) out.push_back({s, false});
  std::sort(out.begin(), out.end(), [](const Event& a, const Event& b) { return a.jd < b.jd; });
  return out;
}

struct Tally {
  long matched = 0;
  long finerThanTheReference = 0;  // pairs closer than its grid step, found by the search alone
  double worstDays = 0.0;
};

// The same crossings, each within kMatchDays, save only what the methods
// may differ in: a pair of crossings closer than the reference's grid step
// (which the reference can miss), and a crossing within kMatchDays of an end
// of the span (which either may put on the other side of it).
void ExpectNear(const astro::HorizonCrossings& got, const astro::HorizonCrossings& want, double start,
                double end, const std::string& where, Tally& tally) {
  const std::vector<Event> g = Events(got), w = Events(want);
  const auto nearEnd = [&](double jd) {
    return std::fabs(jd - start) <= kMatchDays || std::fabs(jd - end) <= kMatchDays;
  };
  double allowance = 1e-8;  // sums of differences of Julian dates: their rounding
  bool startInDoubt = false;
  std::size_t i = 0, j = 0;
  while (i < g.size() || j < w.size()) {
    if (i < g.size() && j < w.size() && g[i].up == w[j].up &&
        std::fabs(g[i].jd - w[j].jd) <= kMatchDays) {
      const double d = std::fabs(g[i].jd - w[j].jd);
      tally.worstDays = std::max(tally.worstDays, d);
      allowance += d;
      ++tally.matched;
      ++i, ++j;
    } else if (i < g.size() && (j == w.size() || g[i].jd < w[j].jd)) {
      if (i + 1 < g.size() && g[i + 1].up != g[i].up &&
          g[i + 1].jd - g[i].jd < asttest::kDenseStepDays) {
        ++tally.finerThanTheReference;
        allowance += g[i + 1].jd - g[i].jd;
        i += 2;
        continue;
      }
      if (nearEnd(g[i].jd)) {
        startInDoubt |= std::fabs(g[i].jd - start) <= kMatchDays;
        allowance += kMatchDays;
      } else {
        ADD_FAILURE() << where << ": the search alone has a crossing at JD " << std::to_string(g[i].jd)
                      << (g[i].up ? " (up)" : " (down)");
      }
      ++i;
    } else {
      if (nearEnd(w[j].jd)) {
        startInDoubt |= std::fabs(w[j].jd - start) <= kMatchDays;
        allowance += kMatchDays;
      } else {
        ADD_FAILURE() << where << ": the reference alone has a crossing at JD "
                      << std::to_string(w[j].jd) << (w[j].up ? " (up)" : " (down)");
      }
      ++j;
    }
  }
  if (!startInDoubt) {
    EXPECT_EQ(got.aboveAtStart, want.aboveAtStart) << where;
  }
  EXPECT_NEAR(got.daysAbove, want.daysAbove, allowance) << where;
}

void ExpectNearTransits(const std::vector<double>& got, const std::vector<double>& want, double start,
                        double end, const std::string& where, Tally& tally) {
  const auto inside = [&](const std::vector<double>& v) {
    std::vector<double> out;
    for (double jd : v)
      if (jd - start > kMatchDays && end - jd > kMatchDays) out.push_back(jd);
    return out;
  };
  const std::vector<double> g = inside(got), w = inside(want);
  ASSERT_EQ(g.size(), w.size()) << where;
  for (std::size_t k = 0; k < g.size(); ++k) {
    EXPECT_NEAR(g[k], w[k], kMatchDays) << where;
    tally.worstDays = std::max(tally.worstDays, std::fabs(g[k] - w[k]));
    ++tally.matched;
  }
}

// An altitude's crossings are the same to the bit whether it is asked for
// alone or beside the others (which compute exact positions at other grid
// instants): what the search reads of the grid does not depend on what it
// read before, as searching every grid instant would not.
TEST(DaySearch, AnAltitudesCrossingsDoNotDependOnTheOthersAsked) {
  const std::vector<double> altitudes{-18.0, -12.0, -8.0, -4.0, 6.0};
  long crossings = 0;
  for (const Place& p : kPlaces) {
    const astro::ObserverTerms obs = Observer(p.latitude, p.longitudeWest, p.heightFeet);
    ForEachDay(p, [&](double start, double end, int day) {
      if (day % 7 != 0) return day < 730;
      const astro::SunSpanEvents all = astro::SearchSunSpan(start, end, obs, altitudes);
      for (std::size_t k = 0; k < altitudes.size(); ++k) {
        const astro::SunSpanEvents one = astro::SearchSunSpan(start, end, obs, {altitudes[k]});
        EXPECT_EQ(one.altitudes.at(0).rises, all.altitudes[k].rises) << p.latitude << " " << day;
        EXPECT_EQ(one.altitudes.at(0).sets, all.altitudes[k].sets) << p.latitude << " " << day;
        EXPECT_EQ(one.altitudes.at(0).aboveAtStart, all.altitudes[k].aboveAtStart);
        EXPECT_EQ(one.altitudes.at(0).daysAbove, all.altitudes[k].daysAbove);
        crossings += static_cast<long>(all.altitudes[k].rises.size() + all.altitudes[k].sets.size());
      }
      return day < 730 && !::testing::Test::HasFailure();
    });
  }
  EXPECT_GT(crossings, 9000);
}

class DaySearchAgainstReference : public ::testing::TestWithParam<Place> {};

TEST_P(DaySearchAgainstReference, SameEventsWithinASecond) {
  const Place& p = GetParam();
  const astro::ObserverTerms obs = Observer(p.latitude, p.longitudeWest, p.heightFeet);
  Tally tally;
  ForEachDay(p, [&](double start, double end, int day) {
    const std::string where = "latitude " + std::to_string(p.latitude) + " day " + std::to_string(day);
    // The Sun's altitudes the almanac asks for besides (the twilights, the
    // blue and golden hours' ends): the rate bound is the altitude's.
    const std::vector<double> altitudes{-18.0, -12.0, -8.0, -4.0, 6.0};
    const astro::SunSpanEvents sun = astro::SearchSunSpan(start, end, obs, altitudes);
    const astro::SunSpanEvents sunRef = asttest::DenseSearchSunSpan(start, end, obs, altitudes);
    ExpectNear(sun.horizon, sunRef.horizon, start, end, where + " sun", tally);
    ExpectNear(sun.twilight, sunRef.twilight, start, end, where + " twilight", tally);
    for (std::size_t k = 0; k < altitudes.size(); ++k)
      ExpectNear(sun.altitudes[k], sunRef.altitudes[k], start, end,
                 where + " sun at " + std::to_string(altitudes[k]), tally);
    ExpectNearTransits(sun.transits, sunRef.transits, start, end, where + " sun transit", tally);
    const astro::MoonSpanEvents moon = astro::SearchMoonSpan(start, end, obs);
    const astro::MoonSpanEvents moonRef = asttest::DenseSearchMoonSpan(start, end, obs);
    ExpectNear(moon.horizon, moonRef.horizon, start, end, where + " moon", tally);
    ExpectNearTransits(moon.transits, moonRef.transits, start, end, where + " moon transit", tally);
    return !::testing::Test::HasFailure();
  });
  std::printf("latitude %.1f: %ld events matched, worst %.3f s; %ld pairs finer than the reference\n",
              p.latitude, tally.matched, tally.worstDays * 86400.0, tally.finerThanTheReference);
  // Ten years of the Sun's and the Moon's transits at the least.
  EXPECT_GT(tally.matched, 7000);
}

std::string PlaceName(const ::testing::TestParamInfo<Place>& info) {
  const double lat = info.param.latitude;
  return (lat < 0.0 ? "South" : "North") +
         std::to_string(static_cast<int>(std::lround(std::fabs(lat) * 10.0)));
}

INSTANTIATE_TEST_SUITE_P(Places, DaySearchAgainstReference, ::testing::ValuesIn(kPlaces), PlaceName);

}  // namespace
