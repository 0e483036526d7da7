// The shapes of the two built-in tables that a typo would break.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "location/Angle.h"
#include "location/CityTable.h"
#include "location/ZoneTable.h"

namespace {

using location::kCityTable;
using location::kTimeZoneTable;

// The strict form of an angle text: [-]d{1,3}:mm[:ss], minutes and seconds
// below 60.
bool IsAngleText(const std::string& t) {
  std::size_t p = t.rfind('-', 0) == 0 ? 1 : 0;
  std::vector<std::string> parts;
  std::size_t start = p;
  for (std::size_t i = p; i <= t.size(); ++i) {
    if (i == t.size() || t[i] == ':') {
      parts.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string& f = parts[k];
    if (f.empty() || f.size() > (k == 0 ? 3u : 2u)) return false;
    if (!std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (k > 0 && (f.size() != 2 || std::stoi(f) >= 60)) return false;
  }
  return true;
}

TEST(CityTable, NamesAndOrderMatchTheListKeptWithTheGenerator) {
  std::ifstream in(QUILLET_SOURCE_DIR "/tools/cities/names.txt");
  ASSERT_TRUE(in);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  ASSERT_EQ(names.size(), kCityTable.size());
  ASSERT_EQ(kCityTable.size(), 390u);
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], kCityTable[i].name) << i;
  // Alphabetical as written, the two duplicate pairs side by side.
  for (std::size_t i = 1; i < kCityTable.size(); ++i)
    EXPECT_LE(std::strcmp(kCityTable[i - 1].name, kCityTable[i].name), 0) << i;
  EXPECT_STREQ(kCityTable[55].name, kCityTable[56].name);
  EXPECT_STREQ(kCityTable[263].name, kCityTable[264].name);
  EXPECT_STREQ(kCityTable[364].name, "Ulan-Ude, Buryatia");
}

TEST(CityTable, EveryRowParsesIntoRange) {
  const std::set<double> zones{-12, -10, -9.5, -9, -8, -7,  -6.5, -6, -5.75, -5.5, -5, -4.5, -3.5, -3,
                               -2,  -1,  0,    2,  3,  3.5, 4,    5,  6,     7,    8,  9,    10,   11};
  int minuteRows = 0;
  for (std::size_t i = 0; i < kCityTable.size(); ++i) {
    const auto& r = kCityTable[i];
    SCOPED_TRACE(r.name);
    EXPECT_LE(std::strlen(r.name), 49u);
    EXPECT_TRUE(IsAngleText(r.latitudeText)) << r.latitudeText;
    EXPECT_TRUE(IsAngleText(r.longitudeText)) << r.longitudeText;
    const double lat = location::ParseAngle(r.latitudeText);
    const double lon = location::ParseAngle(r.longitudeText);
    EXPECT_LE(std::fabs(lat), 90.0);
    EXPECT_LE(std::fabs(lon), 180.0);
    EXPECT_TRUE(zones.count(r.zone)) << r.zone;
    EXPECT_TRUE(r.daylight == 0 || r.daylight == 1);
    EXPECT_TRUE(std::isfinite(r.magneticDeclination));
    EXPECT_LE(std::fabs(r.magneticDeclination), 60.0);
    if (std::count(r.latitudeText, r.latitudeText + std::strlen(r.latitudeText), ':') == 1) ++minuteRows;
  }
  // Both forms of angle text occur.
  EXPECT_GT(minuteRows, 0);
  EXPECT_LT(minuteRows, 390);
}

TEST(CityTable, TellingRowsKeepTheirValues) {
  struct Row {
    std::size_t index;
    const char* name;
    const char* lat;
    const char* lon;
    double zone;
    int daylight;
    double declination;
  };
  const Row rows[] = {
      {0, "Addis Ababa, Ethiopia", "9:01", "-38:45", -3.0, 0, 1.65},
      {1, "Adelaide, Australia", "-34:56", "-138:35", -9.5, 1, 8.14},
      {2, "Albuquerque, NM", "35:05:04", "106:39:04", 7.0, 1, 9.9},
      {12, "Asuncion, Paraguay", "-25:18", "57:38", 4.0, 1, -11.86},
      {15, "Auckland, New Zealand", "-36:50", "-174:45", -12.0, 1, 19.36},
      {105, "Dublin, Ireland", "53:21", "6:15", 0.0, 1, -5.14},
      {161, "Irkutsk, Russia", "56:16:05", "-104:23:20", -8.0, 1, 0.0},
      {244, "Navy Town, AK", "52:50:27", "-173:10:32", 10.0, 1, 1.13},
      {268, "Perth, Australia", "-31:57:09", "-115:51:24", -8.0, 0, -1.76},
      {364, "Ulan-Ude, Buryatia", "51:48:28", "-107:26:16", -8.0, 1, 0.0},
      {389, "Zion NP, UT", "37:14:55", "113:01:13", 7.0, 1, 12.55},
  };
  for (const Row& e : rows) {
    const auto& r = kCityTable[e.index];
    EXPECT_STREQ(r.name, e.name);
    EXPECT_STREQ(r.latitudeText, e.lat) << e.name;
    EXPECT_STREQ(r.longitudeText, e.lon) << e.name;
    EXPECT_EQ(r.zone, e.zone) << e.name;
    EXPECT_EQ(r.daylight, e.daylight) << e.name;
    EXPECT_EQ(r.magneticDeclination, e.declination) << e.name;
  }
}

TEST(ZoneTable, RowsRunFromUtcPlus13ToUtcMinus12) {
  ASSERT_EQ(kTimeZoneTable.size(), 33u);
  EXPECT_EQ(kTimeZoneTable[0].hours, -13.0);
  EXPECT_STREQ(kTimeZoneTable[0].label, " UTC+13");
  EXPECT_EQ(kTimeZoneTable[19].hours, 0.0);
  EXPECT_STREQ(kTimeZoneTable[19].label, " UTC (GMT)");
  EXPECT_STREQ(kTimeZoneTable[30].label, " UTC-10(Hawaii-Aleutian)");
  EXPECT_EQ(kTimeZoneTable[32].hours, 12.0);
  for (std::size_t i = 1; i < kTimeZoneTable.size(); ++i) {
    EXPECT_LT(kTimeZoneTable[i - 1].hours, kTimeZoneTable[i].hours) << i;
    EXPECT_EQ(kTimeZoneTable[i].label[0], ' ') << i;
  }
}

}  // namespace
