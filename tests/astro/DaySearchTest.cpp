// The almanac's day search computes only the grid instants its rate bounds
// leave unproven; it must find exactly the events of the search over every
// grid instant (tests/astro/DenseDaySearch.h), at polar and equatorial
// places over ten years, on days of 23, 24 and 25 hours.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

void ExpectSame(const astro::HorizonCrossings& got, const astro::HorizonCrossings& want,
                const std::string& where) {
  EXPECT_EQ(got.rises, want.rises) << where;
  EXPECT_EQ(got.sets, want.sets) << where;
  EXPECT_EQ(got.aboveAtStart, want.aboveAtStart) << where;
  EXPECT_EQ(got.daysAbove, want.daysAbove) << where;
}

struct Place {
  double latitude, longitudeWest, heightFeet;
};

TEST(DaySearch, SameEventsAsTheSearchOverEveryGridInstant) {
  const Place places[] = {
      {0.0, -103.8, 0.0},  {-1.3, -36.8, 5500.0}, {12.5, 70.0, 0.0},   {-33.9, -151.2, 100.0},
      {52.5, -13.4, 100.0}, {64.1, 21.9, 0.0},    {66.6, -25.7, 0.0},  {-66.6, -140.0, 0.0},
      {69.6, -18.9, 0.0},  {71.3, 156.8, 0.0},    {78.2, -15.6, 0.0},  {-77.8, -166.7, 0.0},
      {82.5, 62.3, 0.0},   {89.9, 0.0, 0.0},      {-89.9, 0.0, 9300.0},
  };
  // Local days of 24 hours, and of 23 and 25 around the clocks' changes.
  const double lengths[] = {1.0, 23.0 / 24.0, 25.0 / 24.0};
  const double first = 2461041.5;  // 2026 January 1, 0h UT
  long events = 0, grazing = 0;
  for (const Place& p : places) {
    const astro::ObserverTerms obs = Observer(p.latitude, p.longitudeWest, p.heightFeet);
    const double zone = -p.longitudeWest / 360.0;  // the place's mean midnight
    for (int day = 0; day < 3653; ++day) {
      const double start = first + day - std::round(zone * 24.0) / 24.0;
      const double end = start + lengths[day % 3];
      const std::string where = "latitude " + std::to_string(p.latitude) + " day " + std::to_string(day);
      const astro::SunSpanEvents sun = astro::SearchSunSpan(start, end, obs);
      const astro::SunSpanEvents sunRef = asttest::DenseSearchSunSpan(start, end, obs);
      ExpectSame(sun.horizon, sunRef.horizon, where + " sun");
      ExpectSame(sun.twilight, sunRef.twilight, where + " twilight");
      EXPECT_EQ(sun.transits, sunRef.transits) << where;
      const astro::MoonSpanEvents moon = astro::SearchMoonSpan(start, end, obs);
      const astro::MoonSpanEvents moonRef = asttest::DenseSearchMoonSpan(start, end, obs);
      ExpectSame(moon.horizon, moonRef.horizon, where + " moon");
      EXPECT_EQ(moon.transits, moonRef.transits) << where;
      if (::testing::Test::HasFailure()) return;
      for (const astro::HorizonCrossings* h : {&sunRef.horizon, &sunRef.twilight, &moonRef.horizon}) {
        events += static_cast<long>(h->rises.size() + h->sets.size());
        // Two crossings within one step's pair: the grazing case.
        for (double r : h->rises)
          for (double s : h->sets)
            if (std::fabs(r - s) < 2.0 * astro::kDaySearchStepDays) ++grazing;
      }
    }
  }
  // The places do put the search through its hard cases.
  EXPECT_GT(events, 200000);
  EXPECT_GT(grazing, 10);
}

}  // namespace
