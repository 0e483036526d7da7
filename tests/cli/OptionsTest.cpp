#include "cli/Options.h"

#include <gtest/gtest.h>

#include "astro/Calendar.h"
#include "tests/cli/ChildProcess.h"

namespace cli {
namespace {

TEST(ParseUniversalTime, AcceptedAndRefusedForms) {
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01T12:00:00Z"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01 12:00:00"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01T12:00"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("2000-01-01"), 2451544.5);
  EXPECT_DOUBLE_EQ(*ParseUniversalTime("1582-10-04T00:00:00Z"), 2299159.5);
  for (const char* bad : {"", "2000", "2000-13-01", "2001-02-29", "2000-04-31T00:00:00",
                          "2000-01-01T24:00:00", "2000-01-01T12:60", "2000-01-01T12:00:00+01",
                          "tomorrow", "2000-01-01T12:00:00Zjunk", "99999999999-01-01"})
    EXPECT_FALSE(ParseUniversalTime(bad).has_value()) << bad;
}

TEST(ParseJulianDate, PlainFiniteNumbersOnly) {
  EXPECT_DOUBLE_EQ(*ParseJulianDate("2451545.0"), 2451545.0);
  EXPECT_DOUBLE_EQ(*ParseJulianDate("2.4445e6"), 2444500.0);
  for (const char* bad : {"", "nan", "inf", "1e400", "2451545x", " 2451545", "0x10", "1e300"})
    EXPECT_FALSE(ParseJulianDate(bad).has_value()) << bad;
}

TEST(ParseOptions, ErrorsAreOneLineMessages) {
  std::string error;
  EXPECT_FALSE(ParseOptions({"--frobnicate"}, error));
  EXPECT_NE(error.find("--frobnicate"), std::string::npos);
  EXPECT_FALSE(ParseOptions({"--jd"}, error));
  EXPECT_FALSE(ParseOptions({"--color=sometimes"}, error));
  EXPECT_FALSE(ParseOptions({"--json", "--watch"}, error));
  const auto ok = ParseOptions({"--json", "--color=never", "--at", "2000-01-01T12:00:00Z"}, error);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->json);
  EXPECT_EQ(ok->colour, ColourMode::Never);
  EXPECT_DOUBLE_EQ(*ok->jd, 2451545.0);
}

TEST(ParseOptions, ListingsAndPicture) {
  struct Case {
    std::vector<std::string> args;
    Options::Listing listing;
    bool picture;
  };
  const Case cases[] = {
      {{"--list-cities"}, Options::Listing::Cities, false},
      {{"--list-cities=names"}, Options::Listing::CityNames, false},
      {{"--json", "--list-zones"}, Options::Listing::Zones, false},
      {{"--picture", "--watch"}, Options::Listing::None, true},
  };
  std::string error;
  for (const Case& c : cases) {
    const auto o = ParseOptions(c.args, error);
    ASSERT_TRUE(o) << c.args[0];
    EXPECT_EQ(o->listing, c.listing) << c.args[0];
    EXPECT_EQ(o->picture, c.picture) << c.args[0];
  }
  EXPECT_FALSE(ParseOptions({"--list-cities=all"}, error));
  EXPECT_FALSE(ParseOptions({"--picture=yes"}, error));
  // The first words about angles give the rule and the map form.
  const std::string help = UsageText();
  const std::size_t angle = help.find("ANGLE:");
  ASSERT_NE(angle, std::string::npos);
  EXPECT_LT(help.find("WEST positive", angle), help.find("d:mm[:ss]", angle));
  EXPECT_NE(help.find("11.575E", angle), std::string::npos);
}

TEST(TerminalReport, ExitStatusTwoForBadInput) {
  using testing_support::RunReport;
  EXPECT_EQ(RunReport("TZ=UTC", "--bogus").status, 2);
  EXPECT_EQ(RunReport("TZ=UTC", "--at 2000-02-30T00:00:00Z").status, 2);
  EXPECT_EQ(RunReport("TZ=UTC", "--jd banana").status, 2);
  const auto help = RunReport("TZ=UTC", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--watch"), std::string::npos);
}

}  // namespace
}  // namespace cli
