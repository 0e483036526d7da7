// The two view options of the report: the place's own clock (every local
// time read on the place's zone with its summer time, at the event's own
// instant, and the clock named in row 2 and the tip) and the Moon as seen
// from the place (the picture and the tray icon turned south of the
// equator). Both off, the report is the one the other tests check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "astro/PhaseEvents.h"
#include "astro/Seasons.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "report/Commands.h"
#include "report/Layout.h"
#include "report/LocalTime.h"
#include "report/PlaceClock.h"
#include "report/Presentation.h"
#include "resources/Images.h"
#include "tests/report/EngineFixture.h"
#ifndef _WIN32
#include "platform/PosixZoneDatabase.h"
#endif

namespace {

using report::PlaceClock;
using testing_support::EngineFixture;
using testing_support::kLine;

constexpr int kAuckland = 15, kBerlin = 31, kCalcutta = 57, kKathmandu = 179, kNewYork = 249,
              kSantiago = 327, kSydney = 347;

constexpr long long kChristmas2026 = 1798156800;  // 2026-12-25 00:00 UT

// A city as the program loads it on a computer that keeps no summer time.
location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

// The databases a clock can come from: none (the built-in rules, as on
// Windows) and, where there is one, the system's.
std::vector<std::unique_ptr<platform::ZoneDatabase>> Databases() {
  std::vector<std::unique_ptr<platform::ZoneDatabase>> out;
  out.push_back(std::make_unique<platform::NoZoneDatabase>());
#ifndef _WIN32
  out.push_back(std::make_unique<platform::PosixZoneDatabase>());
#endif
  return out;
}

// A report at a city, on a computer whose clock runs `computerOffsetMinutes`
// ahead of UT (no summer time), with the place's own clock or without.
struct CityReport {
  CityReport(int row, long long unixSeconds, const PlaceClock* clock, int computerOffsetMinutes = 0)
      : f(unixSeconds, computerOffsetMinutes) {
    f.engine.observer = City(row);
    f.engine.placeClock = clock;
    f.Start();
  }
  // Every text visible in a row, left to right.
  std::vector<std::string> Texts(int row) const {
    std::vector<platform::RecordingCanvas::Visible> in;
    for (const auto& v : f.canvas.visible())
      if (v.y == (row - 1) * kLine && v.x != report::kLabelX) in.push_back(v);
    std::sort(in.begin(), in.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::string> out;
    for (const auto& v : in) out.push_back(v.text);
    return out;
  }
  EngineFixture f;
};

// The three times of "Rises %s, Transit %s, Sets %s".
std::vector<std::string> EventTimes(const std::string& row) {
  char a[16], b[16], c[16];
  if (std::sscanf(row.c_str(), "Rises %15[^,], Transit %15[^,], Sets %15s", a, b, c) != 3) {
    ADD_FAILURE() << row;
    return {};
  }
  return {a, b, c};
}

std::string MonthName(int month) {
  return std::string(report::StringTableEntry(report::text::kMonthBase + month));
}

// "%02d:%02d  %2d %s %d" of the clock's reading at jd.
std::string EventText(const PlaceClock& clock, double jd) {
  const report::LocalReading r = report::ReadClockAt(clock, jd);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d  %2d %s %d", r.hour, r.minute, r.date.day,
                MonthName(r.date.month).c_str(), r.date.year);
  return text;
}

TEST(OwnClock, SydneyFromAComputerInUtcRisesAtItsOwnClocksTime) {
  platform::NoZoneDatabase none;
  const PlaceClock sydney = report::CityClock(kSydney, none);
  CityReport own(kSydney, kChristmas2026, &sydney);
  CityReport computer(kSydney, kChristmas2026, nullptr);

  EXPECT_EQ(own.f.Row(2), "11:00:00 AEDT 25 December 2026");
  EXPECT_EQ(EventTimes(own.f.Row(14)).at(0), "5:43");
  EXPECT_EQ(own.f.shell.tip.substr(own.f.shell.tip.size() - 7), " (AEDT)");
  EXPECT_NE(own.f.shell.tip.find("Sydney"), std::string::npos);

  // Off: the computer's clock and the zone row's standard time.
  EXPECT_EQ(computer.f.Row(2), "00:00:00 25 December 2026");
  EXPECT_EQ(EventTimes(computer.f.Row(14)).at(0), "4:43");
  EXPECT_EQ(computer.f.shell.tip.find("AEDT"), std::string::npos);
}

TEST(OwnClock, RiseTransitAndSetAreTheClocksReadingsAtEachEvent) {
  struct Case {
    int row;
    long long unixSeconds;
    bool simulated;  // Set Time to the instant
    const char* why;
  };
  const Case cases[] = {
      {kSydney, kChristmas2026, false, "summer time"},
      {kSydney, 1775311200, false, "01:00 AEDT on 5 April: AEST from 03:00"},
      {kBerlin, 1774744200, false, "01:30 CET on 29 March: CEST from 02:00"},
      {kBerlin, 1774744200, true, "the same, simulated"},
      {kNewYork, 1782907200, false, "EDT, west of Greenwich"},
      {kSantiago, 1768046400, false, "a zone named by its offset, -03"},
      {kCalcutta, 1782021600, true, "UTC+5:30"},
      {kKathmandu, 1782021600, false, "UTC+5:45"},
      {kAuckland, 1790503200, false, "the day summer time began"},
  };
  for (const auto& database : Databases())
    for (const Case& c : cases) {
      const PlaceClock clock = report::CityClock(c.row, *database);
      SCOPED_TRACE(clock.zoneName + ", " + clock.source + ": " + c.why);
      CityReport r(c.row, c.unixSeconds, &clock);
      if (c.simulated) {
        report::CommandSetTime(r.f.engine.display, report::UnixSecondsToJulian(c.unixSeconds));
        r.f.Repaint();
      }
      // The day searched is the place's date of the instant.
      const double now = r.f.engine.display.displayInstant;
      const astro::CalendarDate date = report::ReadClockAt(clock, now).date;
      const double jd0 = astro::CalendarToJulian(date.year, date.month - 1, date.day, 0, 0, 0);
      const double dayStart = report::LocalDayStart(clock, date);
      const double dayEnd = report::LocalDayStart(clock, report::NextDate(date));
      const bool wholeHours =
          clock.history.At(report::JulianToUnixSeconds(now)).utcOffsetSeconds % 3600 == 0;
      for (const auto& [rowNumber, body] :
           {std::pair{10, &r.f.engine.moon}, std::pair{14, &r.f.engine.sun}}) {
        const std::vector<std::string> shown = EventTimes(r.f.Row(rowNumber));
        const double times[] = {body->riseTime, body->transitTime, body->setTime};
        for (std::size_t i = 0; i < 3 && i < shown.size(); ++i) {
          if (!astro::IsEventTime(times[i])) continue;
          const double instant = jd0 + times[i] / 24.0;
          const report::LocalReading reading = report::ReadClockAt(clock, instant, true);
          // A time of the date before or after counts on from the day's
          // midnights, as the zone row's times do ("-0:01", "24:50").
          const double days = astro::CalendarToJulian(reading.date.year, reading.date.month - 1,
                                                      reading.date.day, 0, 0, 0) -
                              jd0;
          const long minutes = reading.hour * 60 + reading.minute + std::lround(days) * 1440;
          char expected[32];
          std::snprintf(expected, sizeof expected, "%s%ld:%02ld", minutes < 0 ? "-" : "",
                        std::labs(minutes) / 60, std::labs(minutes) % 60);
          EXPECT_EQ(shown[i], expected) << "row " << rowNumber << ", event " << i;
          // A zone of whole hours: the search covers the place's own day
          // (the Moon's day of 24.8 hours may have no transit or rise).
          if (wholeHours && rowNumber == 14) {
            EXPECT_GE(instant, dayStart - 1e-9) << "row " << rowNumber << ", event " << i;
            EXPECT_LT(instant, dayEnd) << "row " << rowNumber << ", event " << i;
          }
        }
      }
    }
}

TEST(OwnClock, ASummerTimeChangeBeforeAnEventIsTheEventsOwn) {
  // Instant, the offsets the day's Sun events and now are read with.
  struct Case {
    int row;
    long long unixSeconds;
    int sunriseOffset, nowOffset;
  };
  const Case cases[] = {
      {kBerlin, 1774744200, 7200, 3600},    // 29 March, 01:30 CET; the Sun rises in CEST
      {kSydney, 1775311200, 36000, 39600},  // 5 April, 01:00 AEDT; the Sun rises in AEST
  };
  platform::NoZoneDatabase none;
  for (const Case& c : cases) {
    const PlaceClock clock = report::CityClock(c.row, none);
    SCOPED_TRACE(clock.zoneName);
    CityReport r(c.row, c.unixSeconds, &clock);
    const double now = r.f.engine.display.displayInstant;
    EXPECT_EQ(clock.history.At(report::JulianToUnixSeconds(now)).utcOffsetSeconds, c.nowOffset);
    const astro::CalendarDate date = report::ReadClockAt(clock, now).date;
    const double rise = astro::CalendarToJulian(date.year, date.month - 1, date.day, 0, 0, 0) +
                        r.f.engine.sun.riseTime / 24.0;
    EXPECT_EQ(clock.history.At(report::JulianToUnixSeconds(rise)).utcOffsetSeconds, c.sunriseOffset);
    // Read with the offset of now, the rise would be an hour off.
    const report::LocalReading own = report::ReadClockAt(clock, rise, true);
    const PlaceClock fixedNow = report::FixedClock(-c.nowOffset / 3600.0);
    const report::LocalReading single = report::ReadClockAt(fixedNow, rise, true);
    char ownText[16], singleText[16];
    std::snprintf(ownText, sizeof ownText, "%d:%02d", own.hour, own.minute);
    std::snprintf(singleText, sizeof singleText, "%d:%02d", single.hour, single.minute);
    const std::string shown = EventTimes(r.f.Row(14)).at(0);
    EXPECT_EQ(shown, ownText);
    EXPECT_NE(shown, singleText);
  }
}

TEST(OwnClock, PhaseAndSeasonRowsInLiveModeAreOnTheClockAtEachEvent) {
  struct Case {
    int row;
    long long unixSeconds;
    int computerOffsetMinutes;
  };
  const Case cases[] = {
      {kBerlin, 1774612800, 60},  // 27 March: the full moon of 2 April is in CEST
      {kSydney, 1775001600, 0},   // 1 April: the last quarter of 10 April is in AEST
  };
  for (const auto& database : Databases())
    for (const Case& c : cases) {
      const PlaceClock clock = report::CityClock(c.row, *database);
      SCOPED_TRACE(clock.zoneName + ", " + clock.source);
      CityReport r(c.row, c.unixSeconds, &clock, c.computerOffsetMinutes);
      const double now = r.f.engine.display.displayInstant;
      const astro::PhaseTable table = astro::PHASEHUNT(now + 0.5, 0.0);
      std::set<int> offsets;
      for (std::size_t i = 0; i < table.instants.size(); ++i) {
        EXPECT_EQ(r.f.Row(18 + static_cast<int>(i)), EventText(clock, table.instants[i])) << i;
        offsets.insert(
            clock.history.At(report::JulianToUnixSeconds(table.instants[i])).utcOffsetSeconds);
      }
      EXPECT_EQ(offsets.size(), 2u) << "the table spans the change";
      const int year = report::ReadClockAt(clock, now).date.year;
      std::vector<std::string> seasons;
      for (int selector = astro::kMarchEquinox; selector <= astro::kDecemberSolstice; ++selector)
        seasons.push_back(EventText(clock, astro::SeasonInstant(selector, year, 0.0)));
      EXPECT_EQ(r.Texts(27), (std::vector<std::string>{seasons[0], seasons[2]}));
      EXPECT_EQ(r.Texts(28), (std::vector<std::string>{seasons[1], seasons[3]}));
      // The gate of the lunation group waits for the universal next new moon.
      EXPECT_DOUBLE_EQ(r.f.engine.display.nextNewMoon, table.instants[astro::kPhaseTableNextNewMoon]);
    }
}

TEST(OwnClock, SimulatedPhaseRowsStayUniversal) {
  platform::NoZoneDatabase none;
  const PlaceClock berlin = report::CityClock(kBerlin, none);
  CityReport own(kBerlin, 1774612800, &berlin);
  CityReport computer(kBerlin, 1774612800, nullptr);
  for (CityReport* r : {&own, &computer}) {
    report::CommandSetTime(r->f.engine.display, 2461127.0);
    r->f.Repaint();
  }
  for (int row = 18; row <= 28; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(own.Texts(row), computer.Texts(row));
  }
  EXPECT_NE(own.f.Row(18).find(" UTC "), std::string::npos);
  // Row 2 is the place's, in simulated mode too: 2026-03-27 12:00 UT.
  EXPECT_EQ(own.f.Row(2), "13:00:00 CET 27 March 2026");
}

TEST(OwnClock, TheLabelIsTheAbbreviationOrTheOffset) {
  struct Case {
    platform::ZoneOffset offset;
    const char* label;
  };
  const Case cases[] = {
      {{39600, true, "AEDT"}, "AEDT"},        {{-10800, false, "-03"}, "-03"},
      {{20700, false, "+0545"}, "+0545"},     {{36000, false, "ChST"}, "ChST"},
      {{19800, false, ""}, "UTC+5:30"},       {{-12600, false, "X"}, "UTC-3:30"},
      {{3600, false, "CET\x1b[2J"}, "UTC+1"}, {{3600, false, "LONGNAME"}, "UTC+1"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::ClockLabel(c.offset), c.label) << c.offset.abbreviation;

  // A defined place without a zone of its own keeps its row's fixed offset.
  const PlaceClock fixed = report::FixedClock(-5.5);
  EngineFixture f(kChristmas2026);
  f.engine.placeClock = &fixed;
  f.Start();
  EXPECT_EQ(f.Row(2), "05:30:00 UTC+5:30 25 December 2026");
}

TEST(OwnClock, TheTipKeepsTheLabelWholeBehindALongName) {
  report::TextRing ring;
  const report::AgeSplit age{14, 18, 25};
  const std::string name(49, 'N');
  const std::string tip = report::FormatTip(ring, age, name, "UTC+10:30");
  EXPECT_LE(tip.size(), static_cast<std::size_t>(report::kMaxTipLength));
  EXPECT_EQ(tip.substr(tip.size() - 12), " (UTC+10:30)");
  EXPECT_EQ(tip.substr(0, 35), report::FormatTip(ring, age, name).substr(0, 35));
  EXPECT_EQ(report::FormatTip(ring, age, "Sydney, Australia", "AEDT"),
            report::FormatTip(ring, age, "Sydney, Australia") + " (AEDT)");
}

TEST(OwnClock, RowTwoWithItsLabelFitsTheLayout) {
  struct Case {
    int charW, advance;
  };
  // A proportional font, where the row fits the grid, and fixed-pitch ones,
  // where the report widens for it.
  for (const Case& c : {Case{8, 3}, Case{8, 8}, Case{12, 12}}) {
    SCOPED_TRACE(c.advance);
    platform::RecordingCanvas canvas(c.charW, kLine, c.advance);
    const report::ReportLayout plain = report::MeasureLayout(canvas);
    const report::ReportLayout labelled = report::MeasureLayout(canvas, true);
    EXPECT_EQ(labelled.valueX, plain.valueX);
    EXPECT_GE(labelled.width, plain.width);
    const int blank = canvas.GetTextExtent(" ").width;
    for (const char* row : {"23:59:59 UTC+10:30 30 September 2026", "23:59:59 CHADT 30 September 2026",
                            "23:59:59 AEDT 25 December 2026"})
      EXPECT_LE(labelled.valueX + canvas.GetTextExtent(row).width + blank, labelled.width) << row;
    if (c.advance < c.charW) {
      EXPECT_EQ(labelled.width, plain.width);
    }
  }
}

TEST(OwnClock, OffAgainTheReportIsOnTheComputersClockOnceMore) {
  platform::NoZoneDatabase none;
  const PlaceClock sydney = report::CityClock(kSydney, none);
  CityReport toggled(kSydney, kChristmas2026, &sydney);
  CityReport computer(kSydney, kChristmas2026, nullptr);
  toggled.f.engine.placeClock = nullptr;
  toggled.f.Repaint();
  computer.f.Repaint();
  for (int row = 1; row <= report::kReportRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(toggled.Texts(row), computer.Texts(row));
  }
  EXPECT_EQ(toggled.f.shell.tip, computer.f.shell.tip);
  EXPECT_EQ(toggled.f.engine.display.localOffsetHours, computer.f.engine.display.localOffsetHours);
}

// ---- The Moon as seen from here ----

constexpr long long kLandingDay2026 = 1784527200;  // 2026-07-20 06:00 UT: a waxing crescent

struct PictureReport {
  PictureReport(int row, bool moonAsSeen) : f(kLandingDay2026) {
    f.engine.observer = City(row);
    f.engine.moonPhoto = &resources::MoonPhotograph();
    f.engine.moonAsSeen = moonAsSeen;
    f.Start();
  }
  int Copies() const {
    int n = 0;
    for (const auto& call : f.canvas.calls())
      if (call.kind == platform::RecordingCanvas::Kind::CopyBitmap &&
          call.width == report::kMoonPictureSide)
        ++n;
    return n;
  }
  EngineFixture f;
};

TEST(MoonAsSeen, SouthOfTheEquatorThePictureIsTurnedAboutTheDiscsCentre) {
  PictureReport upright(kSydney, false), turned(kSydney, true);
  EXPECT_FALSE(report::PictureTurned(upright.f.engine));
  EXPECT_TRUE(report::PictureTurned(turned.f.engine));
  const platform::Bitmap& a = upright.f.engine.picture.last;
  const platform::Bitmap& b = turned.f.engine.picture.last;
  ASSERT_EQ(a.width, resources::kMoonPhotoWidth);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  // The disc spans columns 5 ... 58 and rows 2 ... 54: it stays on them.
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int sx = 63 - x, sy = 56 - y;
      const std::uint32_t expected = sx >= 0 && sx < a.width && sy >= 0 && sy < a.height ? a.At(sx, sy)
                                                                                         : 0;
      ASSERT_EQ(b.At(x, y), expected) << x << ", " << y;
    }
  // The lit crescent (waxing: on the right) is on the left now, and the
  // 20 July mark turned with the surface.
  EXPECT_EQ(a.At(report::kLandingColumn, report::kLandingRow), report::kLandingColour);
  EXPECT_EQ(b.At(63 - report::kLandingColumn, 56 - report::kLandingRow), report::kLandingColour);
  EXPECT_EQ(a.At(10, 28), 0u);
  EXPECT_NE(b.At(10, 28), 0u);
}

TEST(MoonAsSeen, NorthOfTheEquatorOrWithTheOptionOffNothingTurns) {
  PictureReport off(kBerlin, false), on(kBerlin, true), southOff(kSydney, false);
  EXPECT_FALSE(report::PictureTurned(on.f.engine));
  EXPECT_FALSE(report::PictureTurned(southOff.f.engine));
  EXPECT_EQ(on.f.engine.picture.last.pixels, off.f.engine.picture.last.pixels);
  EXPECT_EQ(on.Copies(), off.Copies());
}

TEST(MoonAsSeen, ThePictureIsDrawnAgainWhenTheOptionOrTheHemisphereChanges) {
  PictureReport r(kSydney, false);
  const std::vector<std::uint32_t> upright = r.f.engine.picture.last.pixels;
  r.f.canvas.ClearCalls();
  r.f.Tick();
  EXPECT_EQ(r.Copies(), 0) << "nothing changed: the square keeps its picture";

  r.f.engine.moonAsSeen = true;
  r.f.Tick();
  EXPECT_EQ(r.Copies(), 1);
  EXPECT_TRUE(r.f.engine.picture.turned);
  EXPECT_NE(r.f.engine.picture.last.pixels, upright);

  r.f.canvas.ClearCalls();
  r.f.Tick();
  EXPECT_EQ(r.Copies(), 0);

  r.f.engine.observer.latitude = 33.9;  // the hemisphere, without a full repaint
  r.f.Tick();
  EXPECT_EQ(r.Copies(), 1);
  EXPECT_FALSE(r.f.engine.picture.turned);
  EXPECT_EQ(r.f.engine.picture.last.pixels, upright);
}

TEST(MoonAsSeen, AsInTheSkyThePictureTurnsByTheGivenAngleAndAgainOnlyPastThreeDegrees) {
  PictureReport upright(kSydney, false), r(kSydney, true);
  double angle = 37.0;
  double askedJd = 0.0;
  r.f.engine.moonTurnDeg = [&](double jd) {
    askedJd = jd;
    return angle;
  };
  r.f.Repaint();
  // The pass's own instant, and the turn instead of the half turn.
  EXPECT_NEAR(askedJd, 2440587.5 + kLandingDay2026 / 86400.0, 1.0 / 86400.0);
  EXPECT_FALSE(r.f.engine.picture.turned);
  const platform::Bitmap& a = upright.f.engine.picture.last;
  EXPECT_EQ(r.f.engine.picture.last.pixels, report::RotatePicture(a, 63, 56, 37.0).pixels);
  EXPECT_NE(r.f.engine.picture.last.pixels, report::TurnPicture(a, 63, 56).pixels);

  struct Step {
    double angle;
    int copies;
    double drawnDeg;
  };
  // Each measured from the angle last drawn, not the last asked.
  const Step steps[] = {
      {39.5, 0, 37.0}, {34.5, 0, 37.0}, {40.5, 1, 40.5}, {38.0, 0, 40.5}, {37.0, 1, 37.0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.angle);
    angle = step.angle;
    r.f.canvas.ClearCalls();
    r.f.Tick();
    EXPECT_EQ(r.Copies(), step.copies);
    EXPECT_EQ(r.f.engine.picture.turnDeg, step.drawnDeg);
  }
  EXPECT_EQ(r.f.engine.picture.last.pixels, report::RotatePicture(a, 63, 56, 37.0).pixels);

  // Without "as seen" the angle is not asked for and the picture is upright.
  r.f.engine.moonAsSeen = false;
  askedJd = 0.0;
  r.f.Tick();
  EXPECT_EQ(askedJd, 0.0);
  EXPECT_EQ(r.f.engine.picture.last.pixels, a.pixels);
}

TEST(MoonAsSeen, RotatingASmallPicture) {
  // 3 x 3 about its centre pixel (sums 2, 2): a quarter turn
  // counterclockwise takes the top row to the left column, bottom to top.
  platform::Bitmap b;
  b.width = b.height = 3;
  b.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(report::RotatePicture(b, 2, 2, 90.0).pixels,
            (std::vector<std::uint32_t>{3, 6, 9, 2, 5, 8, 1, 4, 7}));
  EXPECT_EQ(report::RotatePicture(b, 2, 2, -90.0).pixels,
            (std::vector<std::uint32_t>{7, 4, 1, 8, 5, 2, 9, 6, 3}));
  EXPECT_EQ(report::RotatePicture(b, 2, 2, 0.0).pixels, b.pixels);
  // About a point off the centre the pixels turned out of the picture are black.
  EXPECT_EQ(report::RotatePicture(b, 0, 0, 90.0).pixels,
            (std::vector<std::uint32_t>{1, 4, 7, 0, 0, 0, 0, 0, 0}));
  // A half turn of the photograph is TurnPicture's.
  const platform::Bitmap photo = resources::MoonPhotograph();
  EXPECT_EQ(report::RotatePicture(photo, 63, 56, 180.0).pixels,
            report::TurnPicture(photo, 63, 56).pixels);
}

TEST(MoonAsSeen, TiltMovedPastThreeDegreesTheShorterWayRound) {
  struct Case {
    double last, now;
    bool moved;
  };
  const Case cases[] = {{10, 13, false},    {10, 13.01, true}, {10, 7, false},     {10, 6.9, true},
                        {179, -179, false}, {179, -177, true}, {-180, 180, false}, {0, 360, false}};
  for (const Case& c : cases)
    EXPECT_EQ(report::TiltMoved(c.last, c.now), c.moved) << c.last << " " << c.now;
}

TEST(MoonAsSeen, AtTwiceTheResolutionTheDiscStaysOnItsPixels) {
  platform::Bitmap full = resources::MoonPhotograph(2);
  ASSERT_TRUE(report::ShadeMoonPicture(full, "COLOR", 128, 64, 55, 56, 0.5, 1, 1, 2));
  const platform::Bitmap turned = report::TurnPicture(full, 127, 113);
  auto box = [](const platform::Bitmap& b) {
    int left = b.width, right = -1, top = b.height, bottom = -1;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (const std::uint32_t v = b.At(x, y);
            (v >> 16 & 0xff) > 0x40 && (v >> 8 & 0xff) > 0x40 && (v & 0xff) > 0x40) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::vector<int>{left, right, top, bottom};
  };
  EXPECT_EQ(box(turned), box(full));
}

TEST(MoonAsSeen, TurnedPhaseIconsAreTheUprightOnesTurned) {
  for (const int size : {16, 20, 32})
    for (int index = 0; index < resources::kPhaseIconCount; ++index) {
      SCOPED_TRACE(testing::Message() << size << " px, icon " << index);
      const resources::IconImage upright = resources::PhaseIcon(index, size);
      const resources::IconImage turned = resources::PhaseIcon(index, size, true);
      EXPECT_EQ(resources::PhaseIcon(index, size, false).argb, upright.argb);
      ASSERT_EQ(turned.size, size);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          ASSERT_EQ(turned.argb[static_cast<std::size_t>(y * size + x)],
                    upright.argb[static_cast<std::size_t>((size - 1 - y) * size + (size - 1 - x))]);
    }
  // The waxing crescent of day 3 is lit on the left when turned.
  auto litColumns = [](const resources::IconImage& icon, bool left) {
    int lit = 0;
    for (int y = 0; y < icon.size; ++y)
      for (int x = 0; x < icon.size / 2; ++x) {
        const std::uint32_t v =
            icon.argb[static_cast<std::size_t>(y * icon.size + (left ? x : icon.size - 1 - x))];
        if ((v >> 24) > 200 && (v & 0xff) > 150) ++lit;
      }
    return lit;
  };
  const resources::IconImage turned = resources::PhaseIcon(3, 32, true);
  EXPECT_GT(litColumns(turned, true), 0);
  EXPECT_EQ(litColumns(turned, false), 0);
}

}  // namespace

// Rows 1 and 2 stand beside the moon picture: with the clock's label at the
// widest dates (the longest month, a five-digit year) they end a blank
// before the picture, wherever the layout puts it, and every row (the
// seasons of the year 10000 too) ends a blank before the right edge. The
// labels and dates of the faults seen: UTC-3:30 at 2026-09-30 23:59:59 UT,
// Kathmandu's 30 September, UTC+10 on 24 December, and 30 December 10000.
TEST(OwnClock, RowsBesideThePictureAndFiveDigitYearsKeepClearOfItAndTheEdge) {
  struct Font {
    int charW, advance;
  };
  struct When {
    long long unixSeconds;  // live mode at this instant, or
    double setTimeJd;       // (when not 0) Set Time to this one
    double zoneHours;       // west positive, as the zone rows
    const char* label;
    const char* year;  // in row 28's second season
  };
  const When whens[] = {
      {1790812799, 0, 3.5, "UTC-3:30", "2026"},    // 20:29:59 UTC-3:30 30 September 2026
      {1790792099, 0, -5.75, "UTC+5:45", "2026"},  // 23:59:59 UTC+5:45 30 September 2026
      {1798120799, 0, -10, "UTC+10", "2026"},      // 23:59:59 UTC+10 24 December 2026
      {kChristmas2026, astro::CalendarToJulian(10000, 11, 30, 12, 59, 59), -10, "UTC+10", "10000"},
  };
  for (const Font font : {Font{8, 3}, Font{8, 5}, Font{9, 7}, Font{8, 8}, Font{12, 12}}) {
    for (const When& when : whens) {
      SCOPED_TRACE(testing::Message() << "charW " << font.charW << ", advance " << font.advance << ", "
                                      << when.label << " " << when.year);
      EngineFixture f(when.unixSeconds);
      f.canvas = platform::RecordingCanvas(font.charW, kLine, font.advance);
      const report::ReportLayout layout = report::MeasureLayout(f.canvas, true);
      f.engine.layout = layout;
      const PlaceClock clock = report::FixedClock(when.zoneHours);
      f.engine.placeClock = &clock;
      f.Start();
      if (when.setTimeJd != 0) {
        report::CommandSetTime(f.engine.display, when.setTimeJd);
        f.canvas.ClearCalls();
        f.Repaint();
      }
      int pictureX = -1;
      for (const auto& call : f.canvas.calls())
        if (call.kind == platform::RecordingCanvas::Kind::SetClip && call.y == report::kReportPictureY &&
            call.width == report::kMoonPictureSide)
          pictureX = call.x;
      EXPECT_EQ(pictureX, layout.pictureX);
      const int blank = f.canvas.GetTextExtent(" ").width;
      const int room = blank - report::kBlankSlack;
      bool labelled = false, year = false;
      for (const auto& v : f.canvas.visible()) {
        const int end = v.x + f.canvas.GetTextExtent(v.text).width;
        EXPECT_LE(end + room, layout.width) << v.text;
        if (v.y < kLine * 2) {
          EXPECT_LE(end + blank, layout.pictureX) << v.text;
        }
        labelled = labelled || (v.y == kLine && v.text.find(when.label) != std::string::npos);
        year = year ||
               (v.y == 27 * kLine && v.text.find(std::string(" ") + when.year) != std::string::npos);
      }
      EXPECT_TRUE(labelled) << f.canvas.VisibleAt(layout.valueX, kLine);
      EXPECT_TRUE(year) << f.canvas.VisibleAt(layout.valueX, 27 * kLine);
    }
  }
}
