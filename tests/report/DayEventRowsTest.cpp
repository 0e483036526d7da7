// The rise/transit/set rows, the Sun's rows and the day events in --json,
// through whole report passes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/MoonPhase.h"
#include "cli/JsonReport.h"
#include "cli/Session.h"
#include "platform/Clock.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemZone.h"
#include "report/EventRows.h"
#include "report/Pass.h"
#include "report/StartUp.h"

namespace {

// A place with its geocentric observer terms at sea level.
location::ObserverLocation Place(const char* name, double latitude, double longitudeWest,
                                 double zoneHours, double magneticDeclination) {
  location::ObserverLocation p;
  p.name = name;
  p.latitude = latitude;
  p.longitude = longitudeWest;
  p.zoneHours = zoneHours;
  p.magneticDeclination = magneticDeclination;
  const double phi = latitude * astro::kDegToRad;
  const double u = std::atan(0.99664719 * std::tan(phi));
  p.rhoSinPhi = 0.99664719 * std::sin(u);
  p.rhoCosPhi = std::cos(u);
  p.rho = std::sqrt(p.rhoCosPhi * p.rhoCosPhi + p.rhoSinPhi * p.rhoSinPhi);
  return p;
}

// 35:05:04 N, 106:39:04 W, the Mountain zone on daylight time.
location::ObserverLocation Albuquerque() {
  return Place("Albuquerque, NM", 35.0 + 5.0 / 60 + 4.0 / 3600, 106.0 + 39.0 / 60 + 4.0 / 3600, 6.0,
               9.9);
}

constexpr double kJune21_2007Noon = 2454273.0;  // 12h UT

struct Report {
  platform::FakeClock clock{1182427200 /* 2007-06-21 12:00 UT */, -360};
  platform::FakeZone zone;
  cli::Session session{clock, zone};

  // Started, then the place, then Set Time at jd (simulated mode, paused).
  void ShowAt(const location::ObserverLocation& place, double jd) {
    session.Start();
    session.engine.observer = place;
    session.SetTime(jd);
  }
  const cli::TextCell& Cell(int row) const { return session.canvas.rows()[row].value; }
};

TEST(DayEventRows, WorkedExampleAlbuquerque) {
  Report r;
  r.ShowAt(Albuquerque(), kJune21_2007Noon);
  EXPECT_EQ(r.Cell(14).text, "Rises 5:53, Transit 13:08, Sets 20:24");
  EXPECT_EQ(r.Cell(13).text, "14 hours 31 minutes");
  EXPECT_EQ(r.Cell(10).text, "Rises 12:28, Transit 18:45, Sets 0:30");
  EXPECT_EQ(r.Cell(16).text, "* Albuquerque, NM *");

  // Row 11: azimuth and altitude with four decimals, the semi-diameter with eight.
  double azimuth = 0, altitude = 0, sd = 0;
  char tail = 0;
  ASSERT_EQ(std::sscanf(r.Cell(11).text.c_str(), "Azimuth %lf, Altitude %lf, SD %lf%c", &azimuth,
                        &altitude, &sd, &tail),
            3)
      << r.Cell(11).text;
  EXPECT_EQ(r.Cell(11).text.find('.', r.Cell(11).text.find("SD ")) + 9, r.Cell(11).text.size());
  // At 6:00 local the first-quarter Moon has not risen yet (it rises 12:28).
  EXPECT_LT(altitude, 0.0);
  EXPECT_GT(sd, 0.24);
  EXPECT_LT(sd, 0.28);
  // Row 15: the Sun 0.12 hours after its rise, low in the east-northeast (magnetic).
  double sunAz = 0, sunAlt = 0;
  ASSERT_EQ(std::sscanf(r.Cell(15).text.c_str(), "Azimuth %lf, Altitude %lf", &sunAz, &sunAlt), 2);
  EXPECT_NEAR(sunAz + 9.9, 61.0, 2.0);
  EXPECT_GT(sunAlt, 0.0);
  EXPECT_LT(sunAlt, 2.0);

  const platform::Rgb orange = report::colour::kOrange;
  EXPECT_EQ(r.Cell(13).colour, orange);
  EXPECT_EQ(r.Cell(14).colour, orange);
  EXPECT_EQ(r.Cell(15).colour, report::colour::kWhite);  // the Sun group ran in this pass
  EXPECT_EQ(r.Cell(16).colour, report::colour::kGreen);
  EXPECT_EQ(r.Cell(10).colour, report::colour::kWhite);
  EXPECT_EQ(r.Cell(11).colour, report::colour::kWhite);
}

TEST(DayEventRows, PolarDayAndNightAtLatitude70) {
  struct Case {
    double jd;
    const char* times;
    const char* dayLength;
  } cases[] = {
      {kJune21_2007Noon, "Rises ****, Transit ", "24 hours  0 minutes"},
      {kJune21_2007Noon + 183.0, "Rises -----, Transit ", " 0 hours  0 minutes"},
  };
  for (const Case& c : cases) {
    Report r;
    r.ShowAt(Place("Polar", 70.0, -25.0, -2.0, 0.0), c.jd);
    EXPECT_EQ(r.Cell(14).text.rfind(c.times, 0), 0u) << r.Cell(14).text;
    const std::string sets = r.Cell(14).text.substr(r.Cell(14).text.rfind(", Sets "));
    EXPECT_EQ(sets, std::string(", Sets ") + (c.times[6] == '*' ? "****" : "-----"));
    EXPECT_EQ(r.Cell(13).text, c.dayLength);
  }
}

TEST(DayEventRows, NavyTownTimesInsideItsLocalDay) {
  Report r;
  // 52:50:27 N, 173:10:32 E, zone +10.
  r.ShowAt(Place("Navy Town, AK", 52.0 + 50.0 / 60 + 27.0 / 3600, -(173.0 + 10.0 / 60 + 32.0 / 3600),
                 10.0, 1.13),
           kJune21_2007Noon);
  for (int row : {10, 14}) {
    const std::string& text = r.Cell(row).text;
    int h[3], m[3];
    const int read = std::sscanf(text.c_str(), "Rises %d:%d, Transit %d:%d, Sets %d:%d", &h[0], &m[0],
                                 &h[1], &m[1], &h[2], &m[2]);
    // A "-" of a search that did not settle ends the scan early; read what is there.
    ASSERT_GE(read, 2) << text;
    for (int i = 0; i < read / 2; ++i) {
      EXPECT_GE(h[i], 0) << text;
      EXPECT_LE(h[i] * 60 + m[i], 24 * 60) << text;
    }
  }
  // The Sun transits near 14:27 on the zone's clock, 37 degrees west of its meridian.
  EXPECT_NE(r.Cell(14).text.find("Transit 14:2"), std::string::npos) << r.Cell(14).text;
}

TEST(DayEventRows, Row15OrangeWhenTheSunGroupIsSkipped) {
  platform::FakeClock clock{1182427200, -360};
  platform::FakeZone zone;
  cli::Session session{clock, zone};
  session.Start();  // live mode; the second pass is a full repaint and runs the Sun group
  EXPECT_EQ(session.canvas.rows()[15].value.colour, report::colour::kWhite);
  EXPECT_FALSE(session.canvas.rows()[14].value.text.empty());
  clock.Advance(1);
  session.Tick();  // same local date, live, no repaint: the Sun group is skipped
  EXPECT_EQ(session.canvas.rows()[15].value.colour, report::colour::kOrange);
  session.Repaint();
  EXPECT_EQ(session.canvas.rows()[15].value.colour, report::colour::kWhite);
  // What follows row 15 is white again.
  EXPECT_EQ(session.canvas.rows()[18].value.colour, report::colour::kWhite);
}

TEST(DayEventRows, Rows13To16PaintedWheneverTheirStepRuns) {
  platform::FakeClock clock{1182427200, -360};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  platform::RecordingCanvas canvas;
  report::ReportEngine engine(report::ReportServices{clock, zone, alerts});
  report::InitialiseEngine(engine);
  engine.observer = Albuquerque();
  report::PaintMainWindow(engine, canvas, true, true);
  report::PaintMainWindow(engine, canvas, true, true);
  const platform::FontMetrics fm = canvas.GetFontMetrics();
  const int lineHeight = fm.height + fm.externalLeading;
  const int x = 10 * fm.maxCharWidth;
  auto drawn = [&](int row) { return canvas.CountTextOutAt(x, (row - 1) * lineHeight); };

  // A live tick on the same date: nothing changed; only row 15 is drawn again.
  canvas.ClearCalls();
  report::PaintMainWindow(engine, canvas, false, true);
  EXPECT_EQ(drawn(15), 1);
  for (int row : {10, 11, 13, 14, 16}) EXPECT_EQ(drawn(row), 0) << row;

  // Paused at an instant (simulated mode) the Sun group runs on every pass:
  // rows 13 to 16 are drawn on every tick, the unchanged rows 10 and 11 are not.
  engine.display.displayInstant = kJune21_2007Noon;
  engine.display.running = false;
  report::PaintMainWindow(engine, canvas, true, true);
  canvas.ClearCalls();
  report::PaintMainWindow(engine, canvas, false, true);
  for (int row : {13, 14, 15, 16}) EXPECT_EQ(drawn(row), 1) << row;
  for (int row : {10, 11}) EXPECT_EQ(drawn(row), 0) << row;
}

TEST(DayEventJson, ValuesOfBothBodies) {
  Report r;
  r.ShowAt(Albuquerque(), kJune21_2007Noon);
  const std::string json = cli::ReportToJson(r.session);
  for (const char* key : {"\"sun\":{\"riseTime\":", "\"transitTime\":", "\"setTime\":", "\"azimuth\":",
                          "\"altitude\":", "\"morningTwilight\":", "\"eveningTwilight\":",
                          "\"dayLength\":", "\"moon\":{\"riseTime\":", "\"topoSemiDiameter\":"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(json.find("null"), std::string::npos);
  // UT hours after the day's 0h: the Sun sets past 24 in Albuquerque's window of 6 to 30.
  const std::size_t set = json.find("\"setTime\":", json.find("\"sun\":"));
  EXPECT_NEAR(std::stod(json.substr(set + 10)), 26.40, 0.006);
}

TEST(EventRows, Formats) {
  EXPECT_EQ(report::FormatDayLengthRow(12.9999), "12 hours 59 minutes");
  EXPECT_EQ(report::FormatDayLengthRow(24.0), "24 hours  0 minutes");
  EXPECT_EQ(report::FormatDayLengthRow(0.0), " 0 hours  0 minutes");
  astro::BodyEvents body;
  body.riseTime = 9999.0;
  body.transitTime = 12.5;
  body.setTime = -9999.0;
  EXPECT_EQ(report::FormatEventTimesRow(body, 0.0), "Rises ****, Transit 12:30, Sets -----");
  body.riseTime = 999.0;
  body.transitTime = 30.25;
  body.setTime = 5.0;
  EXPECT_EQ(report::FormatEventTimesRow(body, 6.0), "Rises -, Transit 24:15, Sets -1:00");
  body.azimuth = 123.456789;
  body.altitude = -0.5;
  body.topoSemiDiameter = 0.25;
  EXPECT_EQ(report::FormatSunPositionRow(body), "Azimuth 123.4568, Altitude -0.5000");
  EXPECT_EQ(report::FormatMoonPositionRow(body), "Azimuth 123.4568, Altitude -0.5000, SD 0.25000000");
}

}  // namespace
