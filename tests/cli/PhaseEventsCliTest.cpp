// The terminal report's --json under other zones, run as a child process.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/ChildProcess.h"

namespace {

// Standard output of the report run with TZ set to `tz`.
std::string RunReport(const std::string& tz, const std::string& args) {
  return testing_support::RunReport("TZ=" + tz, args).out;
}

using testing_support::RowField;

TEST(ReportCli, LocalTimeRowUnderOtherZones) {
  struct Case {
    const char* tz;
    const char* at;
    const char* row2;
  };
  const Case cases[] = {
      {"America/New_York", "2007-07-01T12:00:00Z", "08:00:00  1 July 2007"},
      {"America/New_York", "2007-12-01T12:00:00Z", "07:00:00  1 December 2007"},
      {"Australia/Sydney", "2007-01-15T00:00:00Z", "11:00:00 15 January 2007"},
      {"Australia/Sydney", "2007-06-15T00:00:00Z", "10:00:00 15 June 2007"},
      {"Australia/Sydney", "2007-07-01T12:00:00Z", "22:00:00  1 July 2007"},
      {"Asia/Kolkata", "2007-07-01T12:00:00Z", "17:30:00  1 July 2007"},
      {"UTC", "2007-07-01T12:00:00Z", "12:00:00  1 July 2007"},
      {"America/New_York", "1500-07-01T12:00:00Z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.at);
    const std::string json = RunReport(c.tz, std::string("--json --at ") + c.at);
    EXPECT_EQ(RowField(json, 2, "value"), c.row2);
  }
}

TEST(ReportCli, PhaseAndSeasonRowsAtJ2000) {
  const std::string json = RunReport("Asia/Kolkata", "--json --jd 2451545.0");
  EXPECT_EQ(RowField(json, 18, "value"), "22:33 UTC  7 December 1999");
  EXPECT_EQ(RowField(json, 25, "value"), "07:58 UTC 28 January 2000");
  EXPECT_EQ(RowField(json, 18, "value2"), "Lunation: 952");
  EXPECT_EQ(RowField(json, 22, "value2"), "Lunation: 953");
  EXPECT_EQ(RowField(json, 27, "value"), "07:36 UTC 20 March 2000");
  EXPECT_EQ(RowField(json, 27, "value2"), "17:28 UTC 22 September 2000");
  EXPECT_EQ(RowField(json, 28, "value"), "01:48 UTC 21 June 2000");
  EXPECT_EQ(RowField(json, 28, "value2"), "13:38 UTC 21 December 2000");
  EXPECT_NE(json.find("\"lunation\":952"), std::string::npos);
  EXPECT_NE(json.find("\"localOffsetHours\":5.5"), std::string::npos);
  EXPECT_NE(json.find("\"phaseTable\":[2451520.4396"), std::string::npos);
  EXPECT_NE(json.find("\"seasons\":[2451623.8169"), std::string::npos);
}

// One question on the day of the second full moon of August 2023 gets the
// blue-moon text: nothing has to have watched the first one.
TEST(ReportCli, OneShotReportShowsTheBlueMoon) {
  const std::string json = RunReport("UTC", "--json --at 2023-08-31T02:00:00Z");
  EXPECT_EQ(RowField(json, 5, "value"), "100.000%  : : Full moon : : BLUE MOON!!!");
  const std::string july = RunReport("UTC", "--json --at 2023-07-03T12:00:00Z");
  EXPECT_EQ(RowField(july, 5, "value").find("BLUE"), std::string::npos);
  EXPECT_NE(RowField(july, 5, "value").find("Full moon"), std::string::npos);
}

}  // namespace
