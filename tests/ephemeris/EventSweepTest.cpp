// The sky events over the whole supported range, -4000 ... 10000: one year
// in every 5 (in the full sweep; one in every 500 in the normal run), at
// places from pole to pole. No NaN anywhere; the phases follow each other
// in order and the apsides alternate; every lunation has at most the
// eclipses it can have (one of the Moon at its full moon, one of the Sun at
// its new moon), two to five solar eclipses a year; every eclipse's
// contacts come in order. The full sweep runs with QUILLET_SWEEP=full
// (ctest -C Sweep -L sweep), in slices (tests/support/SweepSlice.h).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ephemeris/Events.h"
#include "tests/support/SweepSlice.h"

namespace ephemeris {
namespace {

bool Finite(const Contact& c) { return std::isfinite(c.jdUT) && std::isfinite(c.altitude); }

void SweepYears(int step, testing_support::SweepSlice slice = {}) {
  const Observer places[] = {{52.5, 13.4, 40},   {-33.9, 151.2, 0}, {89.5, -40.0, 3000},
                             {-77.8, 166.7, 10}, {0.0, -179.9, 0},  {19.8, -155.5, 4200}};
  // Item k: the year -4000 + k * step, at place k % 6.
  const std::size_t years = static_cast<std::size_t>((10000 - -4000) / step + 1);
  slice.ForEach("EventSweep", years, [&](std::size_t k) {
    const int year = -4000 + static_cast<int>(k) * step;
    SCOPED_TRACE(std::to_string(year));
    const Observer& o = places[k % 6];
    // A year of 365.25 days from 1 January (proleptic Julian day count).
    const double from = 1721057.5 + (year - 1) * 365.2425 + (year >= 10000 ? -1.0 : 0.0);
    const double to = from + 365.25;
    const auto phases = MoonPhasesBetween(from, to);
    ASSERT_GE(phases.size(), 48u);
    ASSERT_LE(phases.size(), 51u);
    int solar = 0, lunar = 0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
      const PhaseInstant& p = phases[i];
      ASSERT_TRUE(std::isfinite(p.jdUT) && std::isfinite(p.distanceKm));
      ASSERT_GT(p.distanceKm, 350000.0);
      ASSERT_LT(p.distanceKm, 410000.0);
      if (i > 0) {
        ASSERT_EQ(p.quarter, (phases[i - 1].quarter + 1) % 4);
        ASSERT_GT(p.jdUT - phases[i - 1].jdUT, 5.0);
        ASSERT_LT(p.jdUT - phases[i - 1].jdUT, 9.5);
      }
      if (p.quarter == 2) {
        if (const auto e = LunarEclipseAt(p.jdUT, o)) {
          ++lunar;
          ASSERT_TRUE(Finite(e->greatest) && Finite(e->p1) && Finite(e->p4));
          ASSERT_TRUE(std::isfinite(e->umbralMagnitude) && e->penumbralMagnitude > 0.0);
          ASSERT_LT(std::fabs(e->greatest.jdUT - p.jdUT), 0.2);
          std::vector<double> t{e->p1.jdUT};
          if (e->u1) t.push_back(e->u1->jdUT);
          if (e->u2) t.push_back(e->u2->jdUT);
          t.push_back(e->greatest.jdUT);
          if (e->u3) t.push_back(e->u3->jdUT);
          if (e->u4) t.push_back(e->u4->jdUT);
          t.push_back(e->p4.jdUT);
          ASSERT_EQ(t.size(), e->type == LunarEclipseType::Total     ? 7u
                              : e->type == LunarEclipseType::Partial ? 5u
                                                                     : 3u);
          for (std::size_t k = 1; k < t.size(); ++k) ASSERT_LT(t[k - 1], t[k]);
          ASSERT_LT(e->p4.jdUT - e->p1.jdUT, 0.3);
        }
      }
      if (p.quarter == 0) {
        if (const auto e = SolarEclipseAt(p.jdUT, o)) {
          ++solar;
          ASSERT_TRUE(std::isfinite(e->greatestUT) && std::isfinite(e->gamma));
          ASSERT_LT(std::fabs(e->greatestUT - p.jdUT), 0.2);
          ASSERT_LE(std::fabs(e->latitude), 90.0);
          ASSERT_LE(std::fabs(e->longitude), 180.0);
          if (e->here) {
            const LocalSolarEclipse& h = *e->here;
            ASSERT_TRUE(Finite(h.start) && Finite(h.maximum) && Finite(h.end));
            ASSERT_LT(h.start.jdUT, h.maximum.jdUT);
            ASSERT_LT(h.maximum.jdUT, h.end.jdUT);
            ASSERT_GT(h.magnitude, 0.0);
            ASSERT_GT(h.obscuration, 0.0);
            ASSERT_LE(h.obscuration, 1.0);
            ASSERT_EQ(h.centralStart.has_value(), h.type != SolarEclipseType::Partial);
            if (h.centralStart) {
              ASSERT_LT(h.start.jdUT, h.centralStart->jdUT);
              ASSERT_LE(h.centralStart->jdUT, h.maximum.jdUT);
              ASSERT_LE(h.maximum.jdUT, h.centralEnd->jdUT);
              ASSERT_LT(h.centralEnd->jdUT, h.end.jdUT);
            }
          }
        }
      }
    }
    ASSERT_GE(solar, 2);
    ASSERT_LE(solar, 5);
    ASSERT_LE(lunar, 5);
    const auto apsides = ApsidesBetween(from, to);
    ASSERT_GE(apsides.size(), 25u);
    for (std::size_t i = 0; i < apsides.size(); ++i) {
      ASSERT_TRUE(std::isfinite(apsides[i].distanceKm));
      if (i > 0) {
        ASSERT_NE(apsides[i].perigee, apsides[i - 1].perigee);
      }
    }
    const auto seasons = SeasonsBetween(from, to);
    ASSERT_GE(seasons.size(), 3u);
    ASSERT_LE(seasons.size(), 5u);
  });
}

TEST(EventSweep, Coarse) { SweepYears(500); }

TEST(EventSweep, Full) {
  const testing_support::FullSweepRun run = testing_support::FullSweepFromEnvironment();
  if (!run.wanted) GTEST_SKIP() << "QUILLET_SWEEP=full runs it";
  ASSERT_TRUE(run.slice) << run.error;
  SweepYears(5, *run.slice);
}

}  // namespace
}  // namespace ephemeris
