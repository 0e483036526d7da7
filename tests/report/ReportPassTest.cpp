// The report pass: display instant, fast forward, pause, offsets, the
// blue-moon rule and the repaint rules, on a fake clock.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "astro/Calendar.h"
#include "report/Pass.h"
#include "tests/report/EngineFixture.h"

namespace {

using testing_support::EngineFixture;
using testing_support::kCharW;
using testing_support::kLine;

constexpr double kHour = 1.0 / 24.0;
constexpr long long k2000Noon = 946728000;  // 2000-01-01 12:00:00 UTC

TEST(ReportPass, LiveModeFollowsTheClock) {
  EngineFixture f(k2000Noon);
  f.Start();
  EXPECT_DOUBLE_EQ(f.engine.display.displayInstant, 2451545.0);
  EXPECT_EQ(f.Row(1), "12:00:00  1 January 2000");
  EXPECT_EQ(f.Row(4), "24 days, 19 hours, 57 minutes");
  EXPECT_EQ(f.Row(5), "22.9777%  : : Waning Crescent : :");
  EXPECT_EQ(f.Row(8), "400216 kilometers, 62.7 Earth radii.");
  f.clock.Advance(61);
  f.Tick();
  EXPECT_EQ(f.Row(1), "12:01:01  1 January 2000");
  EXPECT_NEAR(f.engine.display.displayInstant, 2451545.0 + 61.0 / 86400.0, 1e-9);
}

TEST(ReportPass, FastForwardStepsOnTicksOnlyAndPauseFreezes) {
  EngineFixture f(k2000Noon);
  f.Start();
  report::DisplayState& ds = f.engine.display;
  report::CommandFastForward(ds);
  f.Repaint();  // a repaint never advances the clock
  EXPECT_DOUBLE_EQ(ds.displayInstant, 2451545.0);
  f.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.0 + kHour, 1e-9);
  report::CommandSuperFast(ds);
  f.Repaint();
  f.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.0 + 2 * kHour + 1.0, 1e-9);

  report::CommandPause(ds);
  f.Repaint();
  f.Tick();
  f.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.0 + 2 * kHour + 1.0, 1e-9);
  EXPECT_FALSE(ds.live());

  // Fast forward off with super fast still set: live again, super fast idle.
  report::CommandFastForward(ds);
  EXPECT_TRUE(ds.superFast);
  EXPECT_TRUE(ds.running);
  f.clock.Advance(10);
  f.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.0 + 10.0 / 86400.0, 1e-9);
  // On again: the large step resumes from the live instant.
  report::CommandFastForward(ds);
  f.Tick();
  EXPECT_NEAR(ds.displayInstant, 2451545.0 + 10.0 / 86400.0 + kHour + 1.0, 1e-9);
}

TEST(ReportPass, SetTimePausesAtTheInstantAndRunReturnsToTheClock) {
  EngineFixture f(k2000Noon);
  f.Start();
  report::CommandSetTime(f.engine.display, 2444238.5);
  f.Repaint();
  EXPECT_EQ(f.Row(1), "00:00:00 31 December 1979");
  EXPECT_EQ(f.Row(4), "12 days, 09 hours, 33 minutes");
  f.clock.Advance(3600);
  f.Tick();
  EXPECT_DOUBLE_EQ(f.engine.display.displayInstant, 2444238.5);
  report::CommandRun(f.engine.display);
  f.Repaint();
  EXPECT_NEAR(f.engine.display.displayInstant, 2451545.0 + kHour, 1e-9);
}

TEST(ReportPass, LocalOffsetKeepsItsSignAcrossTheTurnOfAMonthAndItsMinutes) {
  const struct {
    long long utc;
    int offsetMinutes;
    double hours;
  } cases[] = {
      {949359600, 120, 2.0},    // UT 31 January 23:00, local 1 February 01:00
      {951784200, -90, -1.5},   // UT 1 March 2000 00:30, local 29 February 23:00
      {k2000Noon, 330, 5.5},    // India
      {k2000Noon, -210, -3.5},  // Newfoundland
      {946684799, 345, 5.75},   // Nepal, across midnight of the new year
      {k2000Noon, 0, 0.0},
  };
  for (const auto& c : cases) {
    EngineFixture f(c.utc, c.offsetMinutes);
    f.Start();
    EXPECT_DOUBLE_EQ(f.engine.display.localOffsetHours, c.hours) << c.utc;
  }
}

TEST(ReportPass, TheFirstPassSkipsTheDayAndSunGroups) {
  EngineFixture f(k2000Noon);
  report::PaintMainWindow(f.engine, f.canvas, true, false);  // start-up, minimised
  EXPECT_EQ(f.Row(16), "");
  EXPECT_EQ(f.engine.display.lastLocalDay, 1);
  f.Tick();  // same local date: still skipped
  EXPECT_EQ(f.Row(16), "");
  f.Repaint();
  EXPECT_EQ(f.Row(16), "* Ulan-Ude, Buryatia *");
}

// A window shown from the start (no notification area) never shows the
// skipped rows empty: its first pass is followed by a full one.
TEST(ReportPass, AFirstPassOnAShownWindowFillsEveryRow) {
  EngineFixture f(k2000Noon);
  report::PaintMainWindow(f.engine, f.canvas, true, true);
  EXPECT_EQ(f.Row(16), "* Ulan-Ude, Buryatia *");
  for (const int row : {6, 13, 14}) EXPECT_NE(f.Row(row), "") << row;
}

TEST(ReportPass, UnchangedRowsAreNotRepaintedButAFullMoonDayForcesThemAll) {
  EngineFixture f(k2000Noon);
  f.Start();
  const int row1 = f.canvas.CountTextOutAt(10 * kCharW, 0);
  const int row4 = f.canvas.CountTextOutAt(10 * kCharW, 3 * kLine);
  f.Tick();  // the clock did not move
  EXPECT_EQ(f.canvas.CountTextOutAt(10 * kCharW, 0), row1);
  EXPECT_EQ(f.canvas.CountTextOutAt(10 * kCharW, 3 * kLine), row4);

  report::CommandSetTime(f.engine.display, astro::CalendarToJulian(2023, 7, 1, 12, 0, 0));
  f.Repaint();
  ASSERT_EQ(f.engine.values.age.days, 14);
  // Lines drawn after the full-moon rule raised the force are repainted.
  const int before = f.canvas.CountTextOutAt(10 * kCharW, 7 * kLine);
  f.Tick();
  EXPECT_EQ(f.canvas.CountTextOutAt(10 * kCharW, 7 * kLine), before + 1);
}

TEST(ReportPass, ACommittedPlaceRereadsTheZoneRecordAndRepaintsEveryRow) {
  EngineFixture f(k2000Noon);
  f.Start();
  const int row1 = f.canvas.CountTextOutAt(10 * kCharW, 0);
  f.zone.tzi.Bias = -330;
  report::PlaceCommitted(f.engine);
  EXPECT_EQ(f.engine.systemZone.Bias, -330);
  f.Tick();  // the clock did not move, yet the row is painted again
  EXPECT_EQ(f.canvas.CountTextOutAt(10 * kCharW, 0), row1 + 1);
  EXPECT_FALSE(f.engine.display.locationChanged);
  f.Tick();  // and only once
  EXPECT_EQ(f.canvas.CountTextOutAt(10 * kCharW, 0), row1 + 1);
}

TEST(ReportPass, TheSecondFullMoonOfAMonthIsBlueAndTheNextMonthsIsNot) {
  EngineFixture f(k2000Noon);
  f.Start();
  report::CommandSetTime(f.engine.display, astro::CalendarToJulian(2023, 6, 25, 0, 0, 0));
  f.Repaint();
  report::CommandFastForward(f.engine.display);
  f.Repaint();
  std::set<std::string> blueDays;
  bool septemberFull = false;
  for (int hour = 0; hour < 24 * 72; ++hour) {
    f.Tick();
    const std::string phase = f.Row(5);
    const astro::CalendarDate d = astro::JulianToCalendar(f.engine.display.displayInstant);
    const bool blue = phase.find("BLUE MOON!!!") != std::string::npos;
    if (blue) blueDays.insert(std::to_string(d.month) + "-" + std::to_string(d.day));
    if (d.month == 9 && phase.find("Full moon") != std::string::npos) {
      septemberFull = true;
      EXPECT_FALSE(blue) << d.day;
    }
  }
  // 1 August and 31 August 2023: the second is the blue moon.
  EXPECT_FALSE(blueDays.empty());
  for (const std::string& day : blueDays) EXPECT_TRUE(day == "8-30" || day == "8-31") << day;
  EXPECT_TRUE(septemberFull);
}

// The blue moon is decided from the phase events, so a report that starts
// on the day (or a single pass) shows it; live mode takes the local month,
// simulated mode the universal month.
TEST(ReportPass, BlueMoonFromThePhaseEventsInBothModes) {
  struct Case {
    const char* name;
    long long unixSeconds;  // the instant asked for (UT)
    int localOffsetMinutes;
    bool blueLive, blueSimulated;
  };
  const Case cases[] = {
      // 31 August 2023, 01:35 UT: the second full moon of August (1 August 18:31 UT).
      {"2023-08-31 02:00 UT", 1693447200, 120, true, true},
      // 3 July 2023, 11:39 UT: the only full moon of July (the one before: 4 June).
      {"2023-07-03 12:00 UT", 1688385600, 120, false, false},
      // 31 October 2020, 14:49 UT (1 October 21:05 UT before it): a blue moon
      // in universal months, but at UTC+14 it falls on 1 November.
      {"2020-10-31 15:00 UT at UTC+14", 1604156400, 14 * 60, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture live(c.unixSeconds, c.localOffsetMinutes);
    live.Start();
    ASSERT_EQ(live.engine.values.age.days, 14);
    EXPECT_EQ(live.Row(5).find("BLUE MOON!!!") != std::string::npos, c.blueLive) << live.Row(5);

    // Simulated: one pass at the same instant, as the terminal's --at runs it.
    EngineFixture simulated(k2000Noon, c.localOffsetMinutes);
    report::CommandSetTime(simulated.engine.display, 2440587.5 + c.unixSeconds / 86400.0);
    simulated.Repaint();
    ASSERT_EQ(simulated.engine.values.age.days, 14);
    EXPECT_EQ(simulated.Row(5).find("BLUE MOON!!!") != std::string::npos, c.blueSimulated)
        << simulated.Row(5);
  }
}

TEST(ReportPass, ColoursOfThePhaseAndSolunarRows) {
  EngineFixture f(k2000Noon);
  f.Start();
  const platform::Rgb yellow{255, 255, 0}, steelBlue{10, 122, 205}, white{255, 255, 255};
  for (const auto& v : f.canvas.visible()) {
    if (v.x != 10 * kCharW) continue;
    const int row = v.y / kLine + 1;
    if (row == 5) {
      EXPECT_EQ(v.colour, yellow);
    } else if (row == 7) {
      EXPECT_EQ(v.colour, steelBlue);
    } else if (row == 1 || row == 4 || row == 8) {
      EXPECT_EQ(v.colour, white);
    }
  }
}

TEST(PaintMainWindow, TitleIsTheProgramNameThenTheAgeInTheSamePass) {
  EngineFixture f(k2000Noon);
  f.Start();
  ASSERT_GE(f.shell.titles.size(), 2u);
  EXPECT_EQ(f.shell.titles[f.shell.titles.size() - 2], "Quillet");
  EXPECT_EQ(f.shell.titles.back(), "Moon: 24 days 19 hours");
  EXPECT_EQ(f.shell.tip, "Moon: 24 days 19 hours. \nLocation: Ulan-Ude, Buryatia");
  EXPECT_EQ(f.shell.iconIndex, 24);
  // Labels only on full repaints of a shown window.
  EXPECT_EQ(f.canvas.VisibleAt(3, 0), "      Universal time:");
  f.canvas.ClearCalls();
  f.Tick();
  EXPECT_EQ(f.canvas.CountTextOutAt(3, 0), 0);
}

}  // namespace
