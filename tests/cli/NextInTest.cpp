// How long until the next event (--next): "in" and "inSeconds" of --json and
// the text's "in" count the same whole seconds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "cli/Almanac.h"

namespace {

TEST(NextIn, CountsTheWholeSecondsOfTheTwoInstants) {
  const report::PlaceClock utc{"UTC", "", "UTC0", platform::ZoneHistory()};
  location::ObserverLocation place;
  place.name = "Here";
  const double after = astro::CalendarToJulian(2026, 5, 21, 0, 0, 0);
  // Events a few tenths of a second either side of 16 hours later: each
  // instant counts to its nearest second, so the span is 16 hours whole.
  for (const double offsetSeconds : {-0.4, -0.1, 0.0, 0.3}) {
    cli::NextAnswer a;
    a.asked = "sunrise";
    a.event = report::AlmanacEvent{report::AlmanacEventKind::Sunrise,
                                   after + (16.0 * 3600.0 + offsetSeconds) / 86400.0};
    const std::vector<cli::NextAnswer> answers{a};
    const std::string json = cli::NextJson(place, utc, after, answers);
    EXPECT_NE(json.find("\"inSeconds\":57600,\"in\":\"16 hours 0 minutes\""), std::string::npos)
        << offsetSeconds << " " << json;
    const std::string text = cli::NextText(place, utc, after, answers);
    EXPECT_NE(text.find("; in 16 hours 0 minutes"), std::string::npos) << offsetSeconds << " " << text;
  }
}

}  // namespace

// A twilight or an hour the search does not find is said so, in the text and
// in the JSON; one found counts its "in" as the others.
namespace {

TEST(NextIn, ATwilightOrHourNotFoundIsSaidSo) {
  const report::PlaceClock utc{"UTC", "", "UTC0", platform::ZoneHistory()};
  location::ObserverLocation place;
  place.name = "Here";
  const double after = astro::CalendarToJulian(2026, 5, 21, 0, 0, 0);
  cli::NextAnswer none;
  none.asked = "astronomical-dawn";
  none.sunHours = true;
  cli::NextAnswer found = none;
  found.asked = "golden-hour";
  found.sunHoursEvent = report::SunHoursEvent{report::SunHoursEventKind::GoldenHour, after + 2.0 / 24.0,
                                              after + 3.5 / 24.0, false};
  const std::vector<cli::NextAnswer> answers{none, found};
  const std::string text = cli::NextText(place, utc, after, answers);
  EXPECT_NE(text.find("  next astronomical-dawn: none within 400 days"), std::string::npos) << text;
  EXPECT_NE(text.find("  Evening golden hour Sun 2026-06-21  2:00 UTC, UTC+0; 2026-06-21  2:00 UT; in "
                      "2 hours 0 minutes; until 3:30 UTC, UTC+0 (1 hour 30 minutes)"),
            std::string::npos)
      << text;
  const std::string json = cli::NextJson(place, utc, after, answers);
  EXPECT_NE(json.find("{\"asked\":\"astronomical-dawn\",\"event\":\"\"}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"event\":\"evening-golden-hour\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"durationSeconds\":5400"), std::string::npos) << json;
}

}  // namespace
