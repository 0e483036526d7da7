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
