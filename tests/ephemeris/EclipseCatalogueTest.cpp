// Eclipses against the published canon (Espenak and Meeus, Five Millennium
// Canons of Solar and Lunar Eclipses, NASA/TP-2006-214141 and 2009-214172;
// greatest eclipse in UT, place, magnitudes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ephemeris/Events.h"

namespace ephemeris {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

double Jd(int y, int m, int d, double hours) {
  // Gregorian calendar (all cases here are after 1582).
  const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
  const long jdn = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  return static_cast<double>(jdn) - 0.5 + hours / 24.0;
}

std::optional<PhaseInstant> PhaseNear(double jd, int quarter) {
  for (const PhaseInstant& p : MoonPhasesBetween(jd - 2.0, jd + 2.0))
    if (p.quarter == quarter) return p;
  return std::nullopt;
}

struct SolarCase {
  int y, m, d;
  double greatestHours;  // UT
  SolarEclipseType type;
  double latitude, longitude;  // east positive
};

TEST(EclipseCatalogue, SolarGlobal) {
  const SolarCase cases[] = {
      {2024, 4, 8, 18 + 17 / 60.0, SolarEclipseType::Total, 25.3, -104.1},
      {2026, 8, 12, 17 + 46 / 60.0, SolarEclipseType::Total, 65.2, -25.2},
      {2027, 8, 2, 10 + 7 / 60.0, SolarEclipseType::Total, 25.5, 33.2},
      {2024, 10, 2, 18 + 45 / 60.0, SolarEclipseType::Annular, -22.0, -114.5},
      {2023, 4, 20, 4 + 17 / 60.0, SolarEclipseType::Hybrid, -9.6, 125.8},
      {1999, 8, 11, 11 + 3 / 60.0, SolarEclipseType::Total, 45.1, 24.3},
      {1919, 5, 29, 13 + 8 / 60.0, SolarEclipseType::Total, 4.4, -16.7},
  };
  const Observer nowhere{0.0, 0.0, 0.0};
  for (const SolarCase& c : cases) {
    const double greatest = Jd(c.y, c.m, c.d, c.greatestHours);
    const std::optional<PhaseInstant> nm = PhaseNear(greatest, 0);
    ASSERT_TRUE(nm) << c.y;
    const std::optional<SolarEclipse> e = SolarEclipseAt(nm->jdUT, nowhere);
    ASSERT_TRUE(e) << c.y << "-" << c.m;
    EXPECT_EQ(e->type, c.type) << c.y << "-" << c.m;
    EXPECT_NEAR(e->greatestUT, greatest, 1.5 * kMinute) << c.y << "-" << c.m;
    EXPECT_NEAR(e->latitude, c.latitude, 0.4) << c.y << "-" << c.m;
    EXPECT_NEAR(e->longitude, c.longitude, 0.6) << c.y << "-" << c.m;
  }
}

struct LunarCase {
  int y, m, d;
  double greatestHours;
  LunarEclipseType type;
  double umbral, penumbral;
};

TEST(EclipseCatalogue, Lunar) {
  const LunarCase cases[] = {
      {2022, 11, 8, 10 + 59 / 60.0, LunarEclipseType::Total, 1.359, 2.416},
      {2025, 9, 7, 18 + 12 / 60.0, LunarEclipseType::Total, 1.362, 2.346},
      {2026, 3, 3, 11 + 34 / 60.0, LunarEclipseType::Total, 1.151, 2.184},
      {2000, 7, 16, 13 + 56 / 60.0, LunarEclipseType::Total, 1.768, 2.838},
      {2024, 9, 18, 2 + 44 / 60.0, LunarEclipseType::Partial, 0.085, 1.037},
      {2024, 3, 25, 7 + 13 / 60.0, LunarEclipseType::Penumbral, -0.132, 0.956},
  };
  const Observer nowhere{0.0, 0.0, 0.0};
  for (const LunarCase& c : cases) {
    const double greatest = Jd(c.y, c.m, c.d, c.greatestHours);
    const std::optional<PhaseInstant> fm = PhaseNear(greatest, 2);
    ASSERT_TRUE(fm) << c.y;
    const std::optional<LunarEclipse> e = LunarEclipseAt(fm->jdUT, nowhere);
    ASSERT_TRUE(e) << c.y << "-" << c.m;
    EXPECT_EQ(e->type, c.type) << c.y << "-" << c.m;
    EXPECT_NEAR(e->greatest.jdUT, greatest, 1.5 * kMinute) << c.y << "-" << c.m;
    EXPECT_NEAR(e->umbralMagnitude, c.umbral, 0.012) << c.y << "-" << c.m;
    EXPECT_NEAR(e->penumbralMagnitude, c.penumbral, 0.02) << c.y << "-" << c.m;
    // Contacts in order.
    EXPECT_LT(e->p1.jdUT, e->greatest.jdUT);
    EXPECT_GT(e->p4.jdUT, e->greatest.jdUT);
    if (e->u1) {
      EXPECT_LT(e->p1.jdUT, e->u1->jdUT);
    }
    if (e->u2) {
      EXPECT_LT(e->u1->jdUT, e->u2->jdUT);
    }
  }
}

TEST(EclipseCatalogue, TheTwentyFirstCentury) {
  // NASA's catalogues of 2001-2100: 224 solar eclipses, 77 partial, 72
  // annular, 68 total and 7 hybrid (among them 2005-04-08, 2013-11-03,
  // the century's longest, 2023-04-20 and 2031-11-14); 228 lunar ones,
  // 86 penumbral, 57 partial and 85 total.
  const Observer nowhere{0.0, 0.0, 0.0};
  int solar[4] = {0, 0, 0, 0}, lunar[3] = {0, 0, 0};
  std::vector<double> hybrids;
  for (const PhaseInstant& p : MoonPhasesBetween(Jd(2001, 1, 1, 0.0), Jd(2101, 1, 1, 0.0))) {
    if (p.quarter == 0) {
      if (const std::optional<SolarEclipse> e = SolarEclipseAt(p.jdUT, nowhere)) {
        ++solar[static_cast<int>(e->type)];
        if (e->type == SolarEclipseType::Hybrid) hybrids.push_back(e->greatestUT);
      }
    } else if (p.quarter == 2) {
      if (const std::optional<LunarEclipse> e = LunarEclipseAt(p.jdUT, nowhere))
        ++lunar[static_cast<int>(e->type)];
    }
  }
  EXPECT_EQ(solar[static_cast<int>(SolarEclipseType::Partial)], 77);
  EXPECT_EQ(solar[static_cast<int>(SolarEclipseType::Annular)], 72);
  EXPECT_EQ(solar[static_cast<int>(SolarEclipseType::Total)], 68);
  EXPECT_EQ(solar[static_cast<int>(SolarEclipseType::Hybrid)], 7);
  EXPECT_EQ(lunar[static_cast<int>(LunarEclipseType::Penumbral)], 86);
  EXPECT_EQ(lunar[static_cast<int>(LunarEclipseType::Partial)], 57);
  EXPECT_EQ(lunar[static_cast<int>(LunarEclipseType::Total)], 85);
  for (const double day :
       {Jd(2005, 4, 8, 21.0), Jd(2013, 11, 3, 12.8), Jd(2023, 4, 20, 4.3), Jd(2031, 11, 14, 21.1)}) {
    EXPECT_TRUE(std::any_of(hybrids.begin(), hybrids.end(), [&](double t) {
      return std::fabs(t - day) < 0.1;
    })) << day;
  }
}

TEST(EclipseCatalogue, Hybrid2013) {
  // 3 November 2013: annular where the path begins at sunrise in the
  // Atlantic, total over Africa; greatest eclipse at 3.5N 11.7W with
  // totality of 1 min 40 s there (its instant: BesselianContacts).
  const Observer nowhere{0.0, 0.0, 0.0};
  const std::optional<SolarEclipse> e =
      SolarEclipseAt(PhaseNear(Jd(2013, 11, 3, 12.8), 0)->jdUT, nowhere);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, SolarEclipseType::Hybrid);
  EXPECT_NEAR(e->latitude, 3.5, 0.1);
  EXPECT_NEAR(e->longitude, -11.7, 0.1);
  const Observer there{e->latitude, e->longitude, 0.0};
  const std::optional<SolarEclipse> local =
      SolarEclipseAt(PhaseNear(Jd(2013, 11, 3, 12.8), 0)->jdUT, there);
  ASSERT_TRUE(local && local->here && local->here->centralStart && local->here->centralEnd);
  EXPECT_EQ(local->here->type, SolarEclipseType::Total);
  EXPECT_NEAR((local->here->centralEnd->jdUT - local->here->centralStart->jdUT) * 86400.0, 100.0, 2.0);
}

TEST(EclipseCatalogue, CenturiesAway) {
  const Observer nowhere{0.0, 0.0, 0.0};
  // Halley's eclipse over England, 3 May 1715, and the one of 16 June 1806
  // over New England: total (their instants rest on Delta T of the time).
  for (const double jd : {Jd(1715, 5, 3, 9.5), Jd(1806, 6, 16, 16.5)}) {
    const std::optional<SolarEclipse> e = SolarEclipseAt(PhaseNear(jd, 0)->jdUT, nowhere);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, SolarEclipseType::Total);
    EXPECT_LT(std::fabs(e->greatestUT - jd), 0.25);
  }
  // 16 July 2186: the longest totality of the canon, 7 min 29 s at
  // greatest eclipse (about 8N 46W).
  const std::optional<SolarEclipse> e =
      SolarEclipseAt(PhaseNear(Jd(2186, 7, 16, 15.0), 0)->jdUT, nowhere);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, SolarEclipseType::Total);
  EXPECT_NEAR(e->latitude, 8.0, 1.0);
  EXPECT_NEAR(e->longitude, -46.0, 1.0);
  const Observer there{e->latitude, e->longitude, 0.0};
  const std::optional<SolarEclipse> local =
      SolarEclipseAt(PhaseNear(Jd(2186, 7, 16, 15.0), 0)->jdUT, there);
  ASSERT_TRUE(local && local->here && local->here->centralStart);
  EXPECT_NEAR((local->here->centralEnd->jdUT - local->here->centralStart->jdUT) * 86400.0, 449.0, 10.0);
}

TEST(EclipseCatalogue, PolarGrazes) {
  // Partial eclipses whose penumbra only just touches the Earth beside a
  // pole (magnitude about 0.001): the flattened Earth has to be met by the
  // penumbra as it is, not as a circle of the equatorial radius.
  struct Graze {
    int y, m, d;
    double gamma;  // canon, equatorial radii (negative: south of the centre)
  };
  const Graze cases[] = {
      {1935, 1, 5, -1.538},
  };
  const Observer nowhere{0.0, 0.0, 0.0};
  for (const Graze& c : cases) {
    const std::optional<PhaseInstant> nm = PhaseNear(Jd(c.y, c.m, c.d, 12.0), 0);
    ASSERT_TRUE(nm) << c.y;
    const std::optional<SolarEclipse> e = SolarEclipseAt(nm->jdUT, nowhere);
    ASSERT_TRUE(e) << c.y << "-" << c.m;
    EXPECT_EQ(e->type, SolarEclipseType::Partial) << c.y << "-" << c.m;
    EXPECT_NEAR(std::fabs(e->gamma), std::fabs(c.gamma), 0.01) << c.y << "-" << c.m;
    EXPECT_GT(e->latitude * c.gamma, 0.0) << c.y << "-" << c.m;  // on gamma's side
    EXPECT_GT(std::fabs(e->latitude), 60.0) << c.y << "-" << c.m;
  }
}

TEST(EclipseCatalogue, NoEclipseAwayFromTheNodes) {
  // The full moon of 2026-06-29 and the new moon of 2026-06-15 are far from a node.
  const Observer nowhere{0.0, 0.0, 0.0};
  EXPECT_FALSE(LunarEclipseAt(PhaseNear(Jd(2026, 6, 29, 23.0), 2)->jdUT, nowhere));
  EXPECT_FALSE(SolarEclipseAt(PhaseNear(Jd(2026, 6, 15, 2.0), 0)->jdUT, nowhere));
}

TEST(EclipseCatalogue, LocalCircumstancesDallas2024) {
  // Dallas, Texas, 8 April 2024: partial from 17:23 UT, totality 18:40:43
  // to 18:44:35 UT, partial to 20:02 UT.
  const Observer dallas{32.7767, -96.7970, 139.0};
  const std::optional<SolarEclipse> e = SolarEclipseAt(PhaseNear(Jd(2024, 4, 8, 18.3), 0)->jdUT, dallas);
  ASSERT_TRUE(e && e->here);
  const LocalSolarEclipse& h = *e->here;
  EXPECT_EQ(h.type, SolarEclipseType::Total);
  EXPECT_NEAR(h.start.jdUT, Jd(2024, 4, 8, 17 + 23 / 60.0), 1.5 * kMinute);
  ASSERT_TRUE(h.centralStart && h.centralEnd);
  EXPECT_NEAR(h.centralStart->jdUT, Jd(2024, 4, 8, 18 + 40 / 60.0 + 43 / 3600.0), 2.0 / 86400.0);
  EXPECT_NEAR(h.centralEnd->jdUT, Jd(2024, 4, 8, 18 + 44 / 60.0 + 35 / 3600.0), 2.0 / 86400.0);
  EXPECT_NEAR(h.end.jdUT, Jd(2024, 4, 8, 20 + 2 / 60.0), 1.5 * kMinute);
  EXPECT_GE(h.magnitude, 1.0);
  EXPECT_DOUBLE_EQ(h.obscuration, 1.0);
  EXPECT_GT(h.maximum.altitude, 60.0);
}

TEST(EclipseCatalogue, NotSeenWhereTheSunIsDown) {
  // 8 April 2024 in Sydney: the Sun is below the horizon (local night).
  const Observer sydney{-33.87, 151.21, 0.0};
  const std::optional<SolarEclipse> e = SolarEclipseAt(PhaseNear(Jd(2024, 4, 8, 18.3), 0)->jdUT, sydney);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->here);
  // The lunar eclipse of 2026-03-03 from Berlin: the Moon below the horizon throughout.
  const Observer berlin{52.52, 13.405, 40.0};
  const std::optional<LunarEclipse> l = LunarEclipseAt(PhaseNear(Jd(2026, 3, 3, 11.5), 2)->jdUT, berlin);
  ASSERT_TRUE(l);
  EXPECT_FALSE(l->seenHere);
  EXPECT_LT(l->greatest.altitude, 0.0);
}

TEST(EclipseCatalogue, SupermoonMarks) {
  // The full moon of 2026-12-24 (about 356,700 km) is a supermoon, the one
  // of 2026-05-31 (about 406,100 km) a micromoon.
  const PhaseInstant super = *PhaseNear(Jd(2026, 12, 24, 1.5), 2);
  EXPECT_TRUE(super.supermoon);
  EXPECT_FALSE(super.micromoon);
  const PhaseInstant micro = *PhaseNear(Jd(2026, 5, 31, 8.75), 2);
  EXPECT_TRUE(micro.micromoon);
  EXPECT_FALSE(micro.supermoon);
}

}  // namespace
}  // namespace ephemeris
