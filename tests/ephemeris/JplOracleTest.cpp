// The precise model against a JPL ephemeris: the Swiss Ephemeris files of
// Debian's swe-basic-data (DE431), read by tools/reference/jpl_sun_moon.py
// into tests/ephemeris/data/. The Sun's and the Moon's apparent places at
// 2000 pseudo-random instants of 1900-2100, and the Moon's apsides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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

}  // namespace
}  // namespace ephemeris
