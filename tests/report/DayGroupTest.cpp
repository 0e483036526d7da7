// Row 6, the lunar day: the instant texts, the polar text, and the row as
// a pass paints it for New York and at latitude 80.

#include <gtest/gtest.h>

#include <string>

#include "astro/Calendar.h"
#include "report/DayGroup.h"
#include "tests/report/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

TEST(DayGroup, InstantTextIsMonthDayYearAndTime) {
  struct Case {
    double j2000Days;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "01/01/00 12:00:00"},
      {0.4999999, "01/02/00 00:00:00"},                    // 24:00:00 carried into the next day
      {-0.5 - 0.5 / 86400.0 + 1e-9, "01/01/00 00:00:00"},  // across the year's end
      {8995.24917, "08/17/24 17:58:48"},
      {astro::CalendarToJ2000Days(10000, 1, 1, 0, 0, 0), "01/01/00 00:00:00"},  // two-digit year
  };
  for (const Case& c : cases) {
    std::tm t{};
    astro::J2000DaysToTm(c.j2000Days, t);
    EXPECT_EQ(report::FormatInstantText(t), c.text) << c.j2000Days;
  }
}

TEST(DayGroup, RowText) {
  EXPECT_EQ(report::FormatLunarDayRow({-1, 0.0, 0.0}), "-- (polar latitudes)");
  EXPECT_EQ(report::FormatLunarDayRow({14, 8995.24917, 8996.27515}),
            "14: from 08/17/24 17:58:48 to 08/18/24 18:36:13");
}

// A paused engine at a universal instant, with the New York place and the
// report's offset of -5 hours (the zone record says so too).
struct NewYork : EngineFixture {
  explicit NewYork(double jd, double latitude = 40.714) {
    location::ObserverLocation& p = engine.observer;
    p.name = "New York, New York";
    p.latitude = latitude;
    p.longitude = 74.006;
    p.zoneHours = 5.0;
    zone.tzi.Bias = 300;
    engine.systemZone = zone.tzi;  // as read at start-up
    Start();
    engine.display.running = false;
    engine.display.displayInstant = jd;
    engine.display.localOffsetHours = -5.0;
    Repaint();
  }
};

TEST(DayGroup, SimulatedPassShowsTheLunarDay) {
  NewYork f(astro::kJ2000 + 8995.2);
  EXPECT_EQ(f.engine.display.localOffsetHours, -5.0);
  EXPECT_EQ(f.Row(6).rfind("14: from 08/17/24 17:58:4", 0), 0u) << f.Row(6);
  EXPECT_NE(f.Row(6).find(" to 08/18/24 18:36:1"), std::string::npos) << f.Row(6);
  EXPECT_EQ(f.engine.values.lunarDay.number, 14);
  EXPECT_NEAR(f.engine.values.lunarDayInput, 8995.2, 1e-6);  // whole seconds
}

TEST(DayGroup, PolarLatitudesText) {
  // At latitude 80 in early September 2024 the Moon stays below the horizon
  // for days around the new moon of the 3rd.
  NewYork f(astro::kJ2000 + 9008.3, 80.0);
  ASSERT_LT(astro::MoonDayNumber(9008.3, 80.0, 74.006, -5.0).number, 0);
  EXPECT_EQ(f.Row(6), "-- (polar latitudes)");
}

TEST(DayGroup, FirstLivePassLeavesTheRowEmpty) {
  EngineFixture f(1723917600 /* 2024-08-17 18:00 UTC */, -300);
  report::PaintMainWindow(f.engine, f.canvas, true, false);
  EXPECT_EQ(f.Row(6), "");
  f.Repaint();
  EXPECT_NE(f.Row(6), "");
}

}  // namespace
