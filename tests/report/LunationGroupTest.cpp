// The local-time group (row 2 in simulated mode) and the lunation group
// (rows 18 to 25, 27 and 28) in whole report passes on a recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "report/LunationGroup.h"
#include "tests/report/EngineFixture.h"

namespace {

using testing_support::kCharW;
using testing_support::kLine;

constexpr long long kUnix2000Jan1Noon = 946728000;  // 2000-01-01 12:00:00 UT
constexpr long long kHour = 3600;                   // seconds

platform::SYSTEMTIME Rule(int month, int week, int hour) {
  platform::SYSTEMTIME st;
  st.wMonth = static_cast<std::uint16_t>(month);
  st.wDay = static_cast<std::uint16_t>(week);
  st.wDayOfWeek = 0;  // Sunday
  st.wHour = static_cast<std::uint16_t>(hour);
  return st;
}

// The engine started as the window starts it, on the computer's zone `tzi`
// (FakeZone's own conversion fails, so the rules answer).
struct Rig : testing_support::EngineFixture {
  explicit Rig(long long unixSeconds = kUnix2000Jan1Noon, int localOffsetMinutes = 0,
               const platform::TIME_ZONE_INFORMATION& tzi = {})
      : EngineFixture(unixSeconds, localOffsetMinutes) {
    engine.systemZone = tzi;
    Start();
  }
  void SetTime(double jd) {
    report::CommandSetTime(engine.display, jd);
    Repaint();
  }
  std::string Column2(int row) const { return canvas.VisibleAt(26 * kCharW, (row - 1) * kLine); }
  std::string Season2(int row) const { return canvas.VisibleAt(26 * kCharW - 50, (row - 1) * kLine); }
};

platform::TIME_ZONE_INFORMATION NewYork() {
  platform::TIME_ZONE_INFORMATION z;
  z.Bias = 300;
  z.DaylightBias = -60;
  z.DaylightDate = Rule(3, 2, 2);
  z.StandardDate = Rule(11, 1, 2);
  return z;
}

// Simulated mode at 2000-01-01 12:00 UT shows universal times marked "UTC";
// live mode at the same instant the computer's clock, one hour ahead.
TEST(LunationGroup, SimulatedModeShowsUniversalTimesLiveModeLocalTimes) {
  struct Case {
    bool simulated;
    const char* phases[8];   // rows 18 to 25
    const char* seasons[4];  // row 27, its second value, row 28, its second value
  };
  const Case cases[] = {
      {true,
       {"22:33 UTC  7 December 1999", "00:50 UTC 16 December 1999", "17:33 UTC 22 December 1999",
        "14:05 UTC 29 December 1999", "18:14 UTC  6 January 2000", "13:34 UTC 14 January 2000",
        "04:41 UTC 21 January 2000", "07:58 UTC 28 January 2000"},
       {"07:36 UTC 20 March 2000", "17:28 UTC 22 September 2000", "01:48 UTC 21 June 2000",
        "13:38 UTC 21 December 2000"}},
      {false,
       {"23:33   7 December 1999", "01:50  16 December 1999", "18:33  22 December 1999",
        "15:05  29 December 1999", "19:14   6 January 2000", "14:34  14 January 2000",
        "05:41  21 January 2000", "08:58  28 January 2000"},
       {"08:36  20 March 2000", "18:28  22 September 2000", "02:48  21 June 2000",
        "14:38  21 December 2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.simulated ? "simulated" : "live");
    Rig rig(kUnix2000Jan1Noon, c.simulated ? 0 : 60);
    if (c.simulated) rig.SetTime(2451545.0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.Row(18 + i), c.phases[i]) << "row " << 18 + i;
    EXPECT_EQ(rig.Column2(18), "Lunation: 952");
    EXPECT_EQ(rig.Column2(22), "Lunation: 953");
    EXPECT_EQ(rig.Row(27), c.seasons[0]);
    EXPECT_EQ(rig.Season2(27), c.seasons[1]);
    EXPECT_EQ(rig.Row(28), c.seasons[2]);
    EXPECT_EQ(rig.Season2(28), c.seasons[3]);
    EXPECT_EQ(rig.engine.values.lunation, 952);
    EXPECT_EQ(rig.alerts.warnings, 0);
    if (c.simulated) {
      EXPECT_NEAR(rig.engine.display.nextNewMoon, 2451550.2604, 5e-5);
    }
  }
}

TEST(LunationGroup, RerunsOnceTheDisplayInstantPassesTheNextNewMoon) {
  // Local clock two hours ahead; the next new moon is 2000-01-06 18:14:57 UT,
  // 20:14:57 on the local clock, which is what the universal display instant
  // is compared with.
  const long long jan5Noon = kUnix2000Jan1Noon + 4 * 24 * kHour;
  Rig rig(jan5Noon, 120);
  EXPECT_EQ(rig.Row(18), "00:33   8 December 1999");
  EXPECT_EQ(rig.Row(22), "20:14   6 January 2000");
  const double firstNextNewMoon = rig.engine.display.nextNewMoon;

  rig.clock.Set(jan5Noon + 31 * kHour);  // 6 January 19:00 UT: past the new moon in UT only
  rig.Tick();
  EXPECT_EQ(rig.Row(18), "00:33   8 December 1999");
  EXPECT_EQ(rig.engine.display.nextNewMoon, firstNextNewMoon);

  rig.clock.Set(jan5Noon + 32 * kHour + 16 * 60);  // 20:16 UT
  rig.Tick();
  EXPECT_EQ(rig.Row(18), "20:14   6 January 2000");
  EXPECT_EQ(rig.Column2(18), "Lunation: 953");
  EXPECT_EQ(rig.Column2(22), "Lunation: 954");
  EXPECT_GT(rig.engine.display.nextNewMoon, rig.engine.display.displayInstant + 29.0);
}

TEST(LunationGroup, InvalidSelectorAlertsAndCarriesOnWithTheMeanTime) {
  Rig rig;
  const double jd = report::TruePhaseWithAlert(rig.engine, 0.0, 0.3);
  EXPECT_EQ(rig.alerts.warnings, 1);
  EXPECT_EQ(rig.alerts.lastCaption, "Quillet: Internal Error");
  EXPECT_EQ(rig.alerts.lastText, "TRUEPHASE called with invalid phase selector.");
  EXPECT_TRUE(rig.alerts.quitRequested);
  EXPECT_EQ(rig.alerts.quitCode, 1);
  EXPECT_NEAR(jd, 2415020.75933 + 29.53058868 * 0.3, 5e-4);

  report::TruePhaseWithAlert(rig.engine, 0.0, 0.5);
  EXPECT_EQ(rig.alerts.warnings, 1);
}

TEST(LocalTimeGroup, ConvertsTheDisplayInstantInSimulatedMode) {
  struct Case {
    int y, mo, d, h, mi;
    const char* row2;
    double offsetHours;
    int eventYear;
  };
  const Case cases[] = {
      {2007, 7, 1, 12, 0, "08:00:00  1 July 2007", -4.0, 2007},
      {2007, 12, 1, 12, 0, "07:00:00  1 December 2007", -5.0, 2007},
      {2007, 12, 1, 3, 30, "22:30:00 30 November 2007", -5.0, 2007},
      // The local date is still in 2007: so are the seasons.
      {2008, 1, 1, 2, 0, "21:00:00 31 December 2007", -5.0, 2007},
  };
  Rig rig(kUnix2000Jan1Noon, 0, NewYork());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row2);
    rig.SetTime(astro::CalendarToJulian(c.y, c.mo - 1, c.d, c.h, c.mi, 0));
    EXPECT_EQ(rig.Row(2), c.row2);
    EXPECT_DOUBLE_EQ(rig.engine.display.localOffsetHours, c.offsetHours);
    EXPECT_EQ(rig.engine.display.eventYear, c.eventYear);
    EXPECT_EQ(rig.Row(27).substr(rig.Row(27).size() - 4), std::to_string(c.eventYear));
    EXPECT_NE(rig.Row(27).find(" UTC "), std::string::npos);
  }
}

TEST(LocalTimeGroup, BeforeSixteenOOneTheRowIsEmptyAndTheYearStays) {
  platform::TIME_ZONE_INFORMATION kolkata;
  kolkata.Bias = -330;
  Rig rig(kUnix2000Jan1Noon, 0, kolkata);
  rig.SetTime(astro::CalendarToJulian(2007, 6, 1, 12, 0, 0));
  EXPECT_EQ(rig.Row(2), "17:30:00  1 July 2007");
  EXPECT_DOUBLE_EQ(rig.engine.display.localOffsetHours, 5.5);

  rig.SetTime(astro::CalendarToJulian(1500, 0, 1, 12, 0, 0));
  EXPECT_EQ(rig.Row(2), "");
  EXPECT_DOUBLE_EQ(rig.engine.display.localOffsetHours, 5.5);
  EXPECT_EQ(rig.engine.display.eventYear, 2007);
  EXPECT_EQ(rig.Row(27), "00:08 UTC 21 March 2007");
  EXPECT_EQ(rig.Row(22).substr(rig.Row(22).size() - 4), "1500");  // the phases follow the instant
}

}  // namespace

// A font whose texts are as wide as its widest character: the universal
// texts of simulated mode reach past the second season value's place. The
// second value then follows the first with a blank, both stay whole, and a
// return to live mode (shorter texts) leaves nothing of the old ones behind.
TEST(LunationGroup, SecondSeasonValuesNeverCoverTheFirst) {
  struct WideRig : testing_support::EngineFixture {
    WideRig() {
      canvas = platform::RecordingCanvas{kCharW, kLine, kCharW};
      Start();
    }
    std::vector<platform::RecordingCanvas::Visible> RowTexts(int row) const {
      std::vector<platform::RecordingCanvas::Visible> texts;
      for (const auto& v : canvas.visible())
        if (v.y == (row - 1) * kLine && v.x >= 10 * kCharW) texts.push_back(v);
      std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
      return texts;
    }
  } rig;
  auto expectApart = [&](int row, const std::string& first, const std::string& second) {
    const auto texts = rig.RowTexts(row);
    ASSERT_EQ(texts.size(), 2u) << row;
    EXPECT_EQ(texts[0].text, first);
    EXPECT_EQ(texts[1].text, second);
    EXPECT_GE(texts[1].x, texts[0].x + static_cast<int>(texts[0].text.size() + 1) * kCharW) << row;
  };
  report::CommandSetTime(rig.engine.display, 2460187.5 + 2.0 / 24);  // 2023-08-31 02:00 UT
  rig.Repaint();
  expectApart(27, "21:25 UTC 20 March 2023", "06:51 UTC 23 September 2023");
  expectApart(28, "14:58 UTC 21 June 2023", "03:28 UTC 22 December 2023");
  report::CommandRun(rig.engine.display);  // live again, at the fake clock's 2000-01-01
  rig.Repaint();
  expectApart(27, "07:36  20 March 2000", "17:28  22 September 2000");
  expectApart(28, "01:48  21 June 2000", "13:38  21 December 2000");
}
