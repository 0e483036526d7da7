// The precise model against a JPL ephemeris: the Swiss Ephemeris files of
// Debian's swe-basic-data (DE431), read by tools/reference/jpl_sun_moon.py
// into tests/ephemeris/data/. The Sun's and the Moon's apparent places at
// 2000 pseudo-random instants of 1900-2100, the Moon's apsides, and the
// lunar eclipses of 2025-2029 under this program's shadow
// (tools/reference/lunar_contacts.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Bodies.h"
#include "ephemeris/Events.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

constexpr double kArcsec = 1.0 / 3600.0;

std::vector<std::vector<std::string>> ReadCsv(const std::string& name) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/tests/ephemeris/data/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, ',')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// Angle between two directions given as longitude and latitude, arcseconds.
double SeparationArcsec(double lon1, double lat1, double lon2, double lat2) {
  const double dl = Radians(Normalize180(lon1 - lon2));
  const double b1 = Radians(lat1), b2 = Radians(lat2);
  const double x = std::cos(b2) * std::sin(dl);
  const double y = std::cos(b1) * std::sin(b2) - std::sin(b1) * std::cos(b2) * std::cos(dl);
  const double z = std::sin(b1) * std::sin(b2) + std::cos(b1) * std::cos(b2) * std::cos(dl);
  return Degrees(std::atan2(std::hypot(x, y), z)) / kArcsec;
}

struct Worst {
  double angle = 0.0, distanceKm = 0.0;
};

TEST(JplOracle, ApparentSunAndMoon) {
  const auto rows = ReadCsv("jpl_sun_moon.csv");
  ASSERT_EQ(rows.size(), 2000u);
  Worst sun, moon;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 7u);
    const double jd = std::stod(r[0]);
    const Nutation n = NutationAt(jd);
    const EclipticPlace s = ApparentSun(jd, n);
    const EclipticPlace m = ApparentMoon(jd, n);
    sun.angle =
        std::max(sun.angle, SeparationArcsec(s.longitude, s.latitude, std::stod(r[1]), std::stod(r[2])));
    sun.distanceKm = std::max(sun.distanceKm, std::fabs(s.distanceKm - std::stod(r[3])));
    moon.angle = std::max(moon.angle,
                          SeparationArcsec(m.longitude, m.latitude, std::stod(r[4]), std::stod(r[5])));
    moon.distanceKm = std::max(moon.distanceKm, std::fabs(m.distanceKm - std::stod(r[6])));
  }
  std::cout << "Sun: " << sun.angle << "\" " << sun.distanceKm << " km; Moon: " << moon.angle << "\" "
            << moon.distanceKm << " km\n";
  // Largest differences over the 2000 instants, arcseconds and km.
  // (The abridged series: the Sun 0.86" and 339 km, the Moon 12.3" and 46 km.)
  EXPECT_LT(sun.angle, 0.1);
  EXPECT_LT(sun.distanceKm, 50.0);
  EXPECT_LT(moon.angle, 0.25);
  EXPECT_LT(moon.distanceKm, 0.35);
}

TEST(JplOracle, Apsides) {
  const auto rows = ReadCsv("jpl_apsides.csv");
  ASSERT_GT(rows.size(), 1000u);
  double worstSeconds = 0.0, worstKm = 0.0;
  for (const auto& r : rows) {
    const double jdTT = std::stod(r[0]);
    const double jdUT = UniversalTime(jdTT);
    const std::vector<Apsis> found = ApsidesBetween(jdUT - 2.0, jdUT + 2.0);
    const Apsis* near = nullptr;
    for (const Apsis& a : found)
      if (a.perigee == (r[1] == "P") &&
          (!near || std::fabs(a.jdUT - jdUT) < std::fabs(near->jdUT - jdUT)))
        near = &a;
    ASSERT_NE(near, nullptr) << r[0];
    worstSeconds = std::max(worstSeconds, std::fabs(near->jdUT - jdUT) * 86400.0);
    worstKm = std::max(worstKm, std::fabs(near->distanceKm - std::stod(r[2])));
  }
  std::cout << "apsides: " << worstSeconds << " s " << worstKm << " km\n";
  // (Found with the abridged series alone: 592 s and 9.2 km.)
  EXPECT_LT(worstSeconds, 25.0);
  EXPECT_LT(worstKm, 0.3);
}

TEST(JplOracle, LunarEclipses2025To2029) {
  const auto rows = ReadCsv("lunar_contacts.csv");
  ASSERT_EQ(rows.size(), 12u);
  const Observer nowhere{0.0, 0.0, 0.0};
  std::vector<LunarEclipse> ours;
  for (const PhaseInstant& p : MoonPhasesBetween(2460676.5, 2462502.5))  // 2025 ... 2029
    if (p.quarter == 2)
      if (const std::optional<LunarEclipse> e = LunarEclipseAt(p.jdUT, nowhere)) ours.push_back(*e);
  ASSERT_EQ(ours.size(), rows.size());
  const char* names[] = {"penumbral", "partial", "total"};
  double worstGreatest = 0.0, worstContact = 0.0, worstGrazing = 0.0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const LunarEclipse& e = ours[i];
    SCOPED_TRACE(r[1]);
    EXPECT_EQ(names[static_cast<int>(e.type)], r[0]);
    worstGreatest =
        std::max(worstGreatest, std::fabs(TerrestrialTime(e.greatest.jdUT) - std::stod(r[1])) * 86400.0);
    const std::optional<Contact> contacts[6] = {e.p1, e.u1, e.u2, e.u3, e.u4, e.p4};
    // A contact grazes when the magnitude in its shadow is under 0.3
    // beyond its threshold: there the limb meets the shadow's edge at a
    // glancing angle and the instant moves seconds for metres.
    const double beyond[6] = {e.penumbralMagnitude,    e.umbralMagnitude, e.umbralMagnitude - 1.0,
                              e.umbralMagnitude - 1.0, e.umbralMagnitude, e.penumbralMagnitude};
    for (int c = 0; c < 6; ++c) {
      const std::string& want = r.size() > 2 + static_cast<std::size_t>(c) ? r[2 + c] : std::string();
      ASSERT_EQ(contacts[c].has_value(), !want.empty()) << c;
      if (want.empty()) continue;
      const double seconds = std::fabs(TerrestrialTime(contacts[c]->jdUT) - std::stod(want)) * 86400.0;
      double& worst = beyond[c] < 0.3 ? worstGrazing : worstContact;
      worst = std::max(worst, seconds);
    }
  }
  std::cout << "lunar eclipses 2025-2029: greatest " << worstGreatest << " s, contacts " << worstContact
            << " s, grazing contacts " << worstGrazing << " s\n";
  EXPECT_LT(worstGreatest, 1.0);
  EXPECT_LT(worstContact, 1.0);
  EXPECT_LT(worstGrazing, 5.0);
}

}  // namespace
}  // namespace ephemeris
