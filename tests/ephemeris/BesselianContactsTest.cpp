// Solar eclipses against local circumstances computed from Besselian
// elements of a JPL ephemeris with NASA's conventions (DE431 from Debian's
// swe-basic-data, the Moon's radius k = 0.2725076 for the penumbra and
// 0.2722810 for the central phases; tools/reference/besselian_contacts.py
// writes tests/ephemeris/data/besselian_contacts.csv): ten eclipses of
// 2013-2028, the greatest eclipse of each and 85 places, 48 of them near a
// limit of the central path (1 km either side of it, or 6 km inside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Events.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

struct Row {
  std::string eclipse, place, type;
  double latitude = 0.0, longitude = 0.0, heightM = 0.0, deltaT = 0.0;
  std::optional<double> c[4];
};

std::vector<Row> ReadRows() {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/tests/ephemeris/data/besselian_contacts.csv");
  std::vector<Row> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, ',')) f.push_back(field);
    while (f.size() < 11) f.emplace_back();
    if (f.size() == 12) {  // a place's name with a comma in it
      f[1] += "," + f[2];
      f.erase(f.begin() + 2);
    }
    Row r;
    r.eclipse = f[0];
    r.place = f[1];
    r.latitude = std::stod(f[2]);
    r.longitude = std::stod(f[3]);
    r.heightM = std::stod(f[4]);
    r.deltaT = std::stod(f[5]);
    r.type = f[6];
    for (int i = 0; i < 4; ++i)
      if (!f[7 + i].empty()) r.c[i] = std::stod(f[7 + i]);
    rows.push_back(r);
  }
  return rows;
}

double NewMoonNear(double jd) {
  for (const PhaseInstant& p : MoonPhasesBetween(jd - 1.0, jd + 1.0))
    if (p.quarter == 0) return p.jdUT;
  return jd;
}

const char* Name(SolarEclipseType t) {
  switch (t) {
    case SolarEclipseType::Partial: return "partial";
    case SolarEclipseType::Annular: return "annular";
    case SolarEclipseType::Total: return "total";
    case SolarEclipseType::Hybrid: return "hybrid";
  }
  return "";
}

// Distance between two places on the Earth's mean sphere, km.
double Km(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = Radians(lat1), p2 = Radians(lat2), dl = Radians(lon1 - lon2);
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  return 6371.0 * std::acos(std::clamp(c, -1.0, 1.0));
}

TEST(BesselianContacts, GreatestEclipseAndLocalContacts) {
  const std::vector<Row> rows = ReadRows();
  ASSERT_GE(rows.size(), 90u);
  double worstGreatestS = 0.0, worstGreatestKm = 0.0, worstContactS = 0.0, worstCentralS = 0.0,
         worstDurationS = 0.0;
  int places = 0, nearLimits = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.eclipse + " " + r.place);
    ASSERT_TRUE(r.c[0]);
    // The reference was made with this program's Delta T.
    EXPECT_NEAR(DeltaT(*r.c[0]), r.deltaT, 0.01);
    const Observer o{r.latitude, r.longitude, r.heightM};
    const std::optional<SolarEclipse> e = SolarEclipseAt(NewMoonNear(*r.c[0]), o);
    ASSERT_TRUE(e);
    if (r.place == "greatest") {
      worstGreatestS = std::max(worstGreatestS, std::fabs(e->greatestUT - *r.c[0]) / kSecond);
      worstGreatestKm =
          std::max(worstGreatestKm, Km(e->latitude, e->longitude, r.latitude, r.longitude));
      continue;
    }
    ++places;
    const bool limit = r.place.rfind("limit", 0) == 0;
    if (limit && r.place.find("6 km") == std::string::npos) ++nearLimits;
    ASSERT_TRUE(e->here);
    const LocalSolarEclipse& h = *e->here;
    EXPECT_EQ(Name(h.type), r.type);
    worstContactS = std::max({worstContactS, std::fabs(h.start.jdUT - *r.c[0]) / kSecond,
                              std::fabs(h.end.jdUT - *r.c[3]) / kSecond});
    if (r.c[1] && h.centralStart && h.centralEnd) {
      worstCentralS = std::max({worstCentralS, std::fabs(h.centralStart->jdUT - *r.c[1]) / kSecond,
                                std::fabs(h.centralEnd->jdUT - *r.c[2]) / kSecond});
      if (!limit || r.place.find("6 km") != std::string::npos) {
        const double ours = h.centralEnd->jdUT - h.centralStart->jdUT;
        worstDurationS = std::max(worstDurationS, std::fabs(ours - (*r.c[2] - *r.c[1])) / kSecond);
      }
    }
  }
  std::cout << places << " places (" << nearLimits << " 1 km from a limit); greatest " << worstGreatestS
            << " s " << worstGreatestKm << " km; first and last contacts " << worstContactS
            << " s; central contacts " << worstCentralS << " s; central durations 5 km or more inside "
            << worstDurationS << " s\n";
  // Measured: greatest 0.31 s and 0.33 km; first and last contacts 0.32 s;
  // second and third 1.7 s (the largest 1 km inside a limit, where a
  // contact moves by seconds for a few metres); central durations 1.3 s.
  // The type here agrees at every place, so each limit is within 1 km
  // (on the meridian; less on the central line's perpendicular).
  EXPECT_GE(places, 30);
  EXPECT_GE(nearLimits, 24);
  EXPECT_LT(worstGreatestS, 1.0);
  EXPECT_LT(worstGreatestKm, 1.0);
  EXPECT_LT(worstContactS, 1.0);
  EXPECT_LT(worstCentralS, 3.0);
  EXPECT_LT(worstDurationS, 2.0);
}

}  // namespace
}  // namespace ephemeris
