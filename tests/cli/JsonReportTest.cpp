// The terminal report's JSON at the two worked instants of the phase model.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/JsonReport.h"
#include "tests/cli/ChildProcess.h"

namespace {

using testing_support::RunReport;

bool Has(const std::string& json, const std::string& fragment) {
  return json.find(fragment) != std::string::npos;
}

TEST(JsonReport, TheWorkedInstants) {
  const struct {
    const char* jd;
    const char* age;
    const char* phase;
    const char* solunar;
    const char* distance;
    const char* title;
    int icon;
  } cases[] = {
      {"2451545.0", "24 days, 19 hours, 57 minutes", "22.9777%  : : Waning Crescent : :", "302.71",
       "400216 kilometers, 62.7 Earth radii.", "Moon: 24 days 19 hours", 158},
      {"2444238.5", "12 days, 09 hours, 33 minutes", "93.7924%  : : Waxing Gibbous : :", "151.14",
       "379955 kilometers, 59.6 Earth radii.", "Moon: 12 days 9 hours", 146},
  };
  for (const auto& c : cases) {
    const auto r = RunReport("TZ=UTC XDG_CONFIG_HOME=/nonexistent", std::string("--json --jd ") + c.jd);
    ASSERT_EQ(r.status, 0) << c.jd;
    const std::string& j = r.out;
    EXPECT_TRUE(Has(j, "\"mode\":\"simulated\"")) << j;
    EXPECT_TRUE(
        Has(j, std::string("\"row\":4,\"label\":\"         Age of moon:\",\"value\":\"") + c.age))
        << j;
    EXPECT_TRUE(Has(j, std::string("\"row\":5,\"label\":\"          Moon phase:\",\"value\":\"") +
                           c.phase + "\",\"value2\":\"\",\"colour\":\"yellow\""))
        << j;
    EXPECT_TRUE(
        Has(j, std::string("\"row\":7,\"label\":\"       Solunar angle:\",\"value\":\"") + c.solunar))
        << j;
    EXPECT_TRUE(Has(j, std::string("\"colour\":\"steel blue\""))) << j;
    EXPECT_TRUE(Has(j, std::string("\"value\":\"") + c.distance)) << j;
    EXPECT_TRUE(Has(j, std::string("\"title\":\"") + c.title + "\"")) << j;
    EXPECT_TRUE(Has(j, std::string("\"tip\":\"") + c.title + ". \\nLocation: ")) << j;
    EXPECT_TRUE(Has(j, "\"icon\":" + std::to_string(c.icon))) << j;
    EXPECT_TRUE(
        Has(j, std::string("\"displayInstant\":") + std::to_string(static_cast<long>(std::stod(c.jd)))))
        << j;
  }
}

TEST(JsonReport, ValuesCarryThePhaseModel) {
  const auto r = RunReport("TZ=UTC XDG_CONFIG_HOME=/nonexistent", "--json --jd 2451545.0");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.out, "\"illuminatedFraction\":0.2297")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"age\":24.831")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"phaseFraction\":0.8408")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"ageDays\":24,\"ageHours\":19,\"ageMinutes\":57")) << r.out;
}

TEST(JsonWriter, EscapesControlCharactersAndRefusesNonFinite) {
  cli::JsonWriter w;
  w.BeginObject();
  w.Key("t");
  w.String("a\"b\\c\nd\x01");
  w.Key("n");
  w.Number(1.0 / 0.0);
  w.EndObject();
  EXPECT_EQ(w.str(), "{\"t\":\"a\\\"b\\\\c\\nd\\u0001\",\"n\":null}");
}

// Numbers in the shortest form that reads back as the same double, as on
// every platform: not printf's 17 digits ("0.10000000000000001").
TEST(JsonWriter, NumbersAreTheShortestRoundTripForm) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{0.1, "0.1"},         {2451545.25, "2451545.25"}, {1.0 / 3.0, "0.3333333333333333"},
               {-74.006, "-74.006"}, {2451545.0, "2451545"},     {1e21, "1e+21"},
               {5e-324, "5e-324"}};
  for (const auto& c : cases) {
    cli::JsonWriter w;
    w.Number(c.v);
    EXPECT_EQ(w.str(), c.text);
    EXPECT_EQ(std::strtod(w.str().c_str(), nullptr), c.v);
  }
}

TEST(TerminalReport, PlainTextHasAlignedLabelsAndNoColourWhenPiped) {
  const auto r = RunReport("TZ=UTC XDG_CONFIG_HOME=/nonexistent", "--jd 2451545.0");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.out, "     Universal time: 12:00:00  1 January 2000\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "        Age of moon: 24 days")) << r.out;
  EXPECT_FALSE(Has(r.out, "\x1b[")) << r.out;
  const auto coloured =
      RunReport("TZ=UTC XDG_CONFIG_HOME=/nonexistent", "--color=always --jd 2451545.0");
  EXPECT_TRUE(Has(coloured.out, "\x1b[38;2;255;255;0m22.9777%")) << coloured.out;
  const auto noColour = RunReport("TZ=UTC NO_COLOR=1 XDG_CONFIG_HOME=/nonexistent", "--jd 2451545.0");
  EXPECT_FALSE(Has(noColour.out, "\x1b["));
}

}  // namespace
