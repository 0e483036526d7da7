// The place's own clock and the almanac of the terminal report, run as a
// child process.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/ChildProcess.h"

namespace {

std::string RunWith(const std::string& tz, const std::string& args, int* status = nullptr) {
  const testing_support::ChildResult r = testing_support::RunReport("TZ=" + tz, args);
  if (status != nullptr) *status = r.status;
  return r.out;
}

std::string RowField(const std::string& json, int row, const std::string& key) {
  const std::size_t at = json.find("{\"row\":" + std::to_string(row) + ",");
  if (at == std::string::npos) return "(no row)";
  const std::string open = "\"" + key + "\":\"";
  const std::size_t start = json.find(open, at);
  if (start == std::string::npos) return "(no field)";
  const std::size_t from = start + open.size();
  return json.substr(from, json.find('"', from) - from);
}

TEST(AlmanacCli, TzSetsTheComputersZoneAndTzPlaceThePlacesClock) {
  struct Case {
    const char* tz;    // the computer's zone outside
    const char* args;  // after --json --at
    const char* row2;
  };
  const Case cases[] = {
      {"Australia/Sydney", "--city tokyo --tz place", "21:00:00 21 June 2026"},
      {"UTC", "--city berlin --tz place", "14:00:00 21 June 2026"},
      {"UTC", "--city berlin --tz America/New_York", "08:00:00 21 June 2026"},
      {"UTC", "--city kathmandu --tz place", "17:45:00 21 June 2026"},
      // A defined place: its zone row, or the zone given.
      {"UTC", "--place-name X --lat 10 --lon 80W --zone 11 --tz place", "17:30:00 21 June 2026"},
      {"UTC", "--place-name X --lat 10 --lon 80W --zone 11 --tz EST5EDT", "08:00:00 21 June 2026"},
  };
  for (const Case& c : cases) {
    const std::string json = RunWith(c.tz, std::string("--json --at 2026-06-21T12:00:00Z ") + c.args);
    EXPECT_EQ(RowField(json, 2, "value"), c.row2) << c.args;
  }
  int status = 0;
  RunWith("UTC", "--tz Nowhere/Atlantis", &status);
  EXPECT_EQ(status, 2);
}

// Tokyo's rise and set rows no longer move with the computer's summer time
// once the place's clock is the computer's zone.
TEST(AlmanacCli, TzPlaceKeepsTheRiseSetRowsOfThePlace) {
  for (int row : {10, 14}) {
    const std::string home = RunWith("Asia/Tokyo", "--json --at 2026-01-15T00:00:00Z --city tokyo");
    const std::string away =
        RunWith("Australia/Sydney", "--json --at 2026-01-15T00:00:00Z --city tokyo --tz place");
    const std::string plain = RunWith("Australia/Sydney", "--json --at 2026-01-15T00:00:00Z --city tokyo");
    EXPECT_EQ(RowField(away, row, "value"), RowField(home, row, "value")) << row;
    EXPECT_NE(RowField(plain, row, "value"), RowField(home, row, "value")) << row;
  }
}

}  // namespace
