// The sky events' join of the two models: the almanac's phases and seasons,
// the precise model's distances, marks and eclipses only within an hour of
// them and only in the years the two agree; the distance as printed.

#include "almanac/SkyEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "ephemeris/Events.h"
#include "location/CityTable.h"
#include "location/Place.h"

namespace {

using Kind = report::SkyEntry::Kind;

double YearStart(int year) { return astro::CalendarToJulian(year, 0, 1, 0, 0, 0); }

// The largest distance (days) from an almanac new or full moon of `year` to
// the precise model's same phase.
double WorstNewOrFullMoonGap(int year) {
  const std::vector<ephemeris::PhaseInstant> precise =
      ephemeris::MoonPhasesBetween(YearStart(year) - 3.0, YearStart(year + 1) + 3.0);
  double worst = 0.0;
  for (const report::AlmanacEvent& a : report::PhaseEvents(YearStart(year), YearStart(year + 1))) {
    const int quarter = static_cast<int>(a.kind) - static_cast<int>(report::AlmanacEventKind::NewMoon);
    if (quarter != 0 && quarter != 2) continue;
    double best = 1e9;
    for (const ephemeris::PhaseInstant& p : precise)
      if (p.quarter == quarter) best = std::min(best, std::fabs(p.jdUT - a.jd));
    worst = std::max(worst, best);
  }
  return worst;
}

// The span is measured: over every year of it each new and full moon of the
// almanac has the precise model's within an hour; a few years beyond either
// end some have not (the gap grows with Delta T, which the almanac leaves
// out; measured year by year, every gap is within the hour from 667 to
// 2905, with a few years of flicker beyond).
TEST(SkyEvents, TheModelsAgreeWithinAnHourOverTheirSpanOnly) {
  double worst = 0.0;
  for (int year = report::kModelsAgreeFirstYear; year <= report::kModelsAgreeLastYear; ++year)
    worst = std::max(worst, WorstNewOrFullMoonGap(year));
  EXPECT_LE(worst, report::kModelsJoinDays);
  EXPECT_GT(worst, 0.9 * report::kModelsJoinDays);  // the span is not much narrower than it could be
  EXPECT_GT(WorstNewOrFullMoonGap(640), report::kModelsJoinDays);
  EXPECT_GT(WorstNewOrFullMoonGap(2930), report::kModelsJoinDays);
}

location::ObserverLocation Berlin() {
  location::ObserverLocation place;
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (location::kCityTable[i].name == "Berlin, Germany") {
      platform::FakeZone zone;
      location::LoadCity(place, static_cast<int>(i), zone);
    }
  return place;
}

// Inside the span every full moon has its distance from a precise full moon
// within an hour and each eclipse comes with an almanac phase within an
// hour of its precise one; beyond it no full moon has a distance or a mark
// and no eclipse is listed, while the phases, seasons and apsides remain.
TEST(SkyEvents, ThePreciseModelJoinsOnlyWithinAnHourInsideTheSpan) {
  const location::ObserverLocation place = Berlin();
  struct Case {
    int year;
    bool joined;
  };
  const Case cases[] = {{-3999, false}, {600, false}, {700, true},   {1750, true},  {2026, true},
                        {2537, true},   {2900, true}, {2950, false}, {7300, false}, {9999, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<report::SkyEntry> events =
        report::SkyEventsBetween(YearStart(c.year), YearStart(c.year + 1), place);
    const std::vector<report::AlmanacEvent> almanac =
        report::PhaseAndSeasonEvents(YearStart(c.year), YearStart(c.year + 1));
    int phases = 0, seasons = 0, fullMoons = 0, apsides = 0, eclipses = 0;
    std::size_t next = 0;
    for (const report::SkyEntry& e : events) {
      if (e.kind == Kind::Phase || e.kind == Kind::Season) {
        // The almanac's own instants, in its order.
        ASSERT_LT(next, almanac.size());
        EXPECT_EQ(e.jd, almanac[next++].jd);
        (e.kind == Kind::Phase ? phases : seasons)++;
      }
      if (e.kind == Kind::Phase && e.index == 2) {
        ++fullMoons;
        EXPECT_EQ(e.distanceKm > 0.0, c.joined) << report::IsoUniversalTime(e.jd);
        const std::optional<ephemeris::PhaseInstant> p = report::PreciseFullMoonNear(e.jd);
        EXPECT_EQ(p.has_value(), c.joined);
        if (p) {
          EXPECT_LE(std::fabs(p->jdUT - e.jd), report::kModelsJoinDays);
          EXPECT_NEAR(p->distanceKm, e.distanceKm, 1.0);
          EXPECT_EQ(p->supermoon, e.supermoon);
        }
        if (!c.joined) {
          EXPECT_FALSE(e.supermoon || e.micromoon);
        }
      }
      if (e.kind == Kind::Perigee || e.kind == Kind::Apogee) ++apsides;
      if (e.kind == Kind::LunarEclipse || e.kind == Kind::SolarEclipse) ++eclipses;
    }
    EXPECT_EQ(next, almanac.size());
    EXPECT_GE(phases, 49);
    EXPECT_EQ(seasons, 4);
    EXPECT_GE(fullMoons, 12);
    EXPECT_GE(apsides, 26);
    // Two to five solar and up to four lunar eclipses a year, seen or not.
    if (c.joined) EXPECT_GE(eclipses, 2);
    else EXPECT_EQ(eclipses, 0);
    EXPECT_EQ(report::ModelsPartNote(YearStart(c.year), YearStart(c.year + 1)).empty(), c.joined);
  }
}

// The mark is decided on the unrounded distance and the printed number never
// contradicts it.
TEST(SkyEvents, ShownDistanceNeverContradictsTheMark) {
  struct Case {
    double km;
    long long shown;
  };
  const Case cases[] = {{359999.6, 359999}, {359999.4, 359999}, {360000.0, 360000}, {360000.4, 360000},
                        {357000.5, 357001}, {405000.3, 405001}, {405000.0, 405000}, {404999.7, 405000},
                        {405000.6, 405001}, {384400.2, 384400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km);
    const bool supermoon = c.km<ephemeris::kSupermoonKm, micromoon = c.km> ephemeris::kMicromoonKm;
    const long long shown = report::ShownDistanceKm(c.km, supermoon, micromoon);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(shown < 360000, supermoon);
    EXPECT_EQ(shown > 405000, micromoon);
  }
}

}  // namespace
