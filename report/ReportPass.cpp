#include <cmath>
#include <cstdio>

#include "astro/Calendar.h"
#include "astro/MoonPhase.h"
#include "report/BlueMoon.h"
#include "report/EventGroups.h"
#include "report/Formats.h"
#include "report/Pass.h"

namespace report {
namespace {

int SecondsOfDay(const std::tm& t) { return (t.tm_hour * 60 + t.tm_min) * 60 + t.tm_sec; }

// A reading of the place's clock as the local clock's broken-down time.
std::tm TmOf(const LocalReading& r) {
  std::tm t{};
  t.tm_sec = r.second;
  t.tm_min = r.minute;
  t.tm_hour = r.hour;
  t.tm_mday = r.date.day;
  t.tm_mon = r.date.month - 1;
  t.tm_year = r.date.year - 1900;
  t.tm_wday = r.weekday;
  return t;
}

// -1, 0 or 1 as the date of a is before, equal to or after the date of b.
int CompareDates(int ya, int ma, int da, int yb, int mb, int db) {
  if (ya != yb) return ya < yb ? -1 : 1;
  if (ma != mb) return ma < mb ? -1 : 1;
  if (da != db) return da < db ? -1 : 1;
  return 0;
}

}  // namespace

double LocalOffsetHours(int localYear, int localMonth, int localDay, int localSecondsOfDay, int utYear,
                        int utMonth, int utDay, int utSecondsOfDay) {
  // Exact to the minute (zones such as UTC+5:30 and UTC+5:45 exist); the
  // seconds only absorb a clock tick between two readings.
  const double minutes = std::round((localSecondsOfDay - utSecondsOfDay) / 60.0);
  double offset = minutes / 60.0;
  const int order = CompareDates(localYear, localMonth, localDay, utYear, utMonth, utDay);
  if (order > 0) offset += 24.0;
  if (order < 0) offset -= 24.0;
  return offset;
}

void DrawReport(ReportEngine& engine, platform::Canvas& canvas, bool forceAllIn) {
  DisplayState& ds = engine.display;
  Pass pass(engine, canvas);
  pass.forceAll = forceAllIn;

  const platform::FontMetrics fm = canvas.GetFontMetrics();
  pass.lineHeight = fm.height + fm.externalLeading;
  pass.charW = fm.maxCharWidth;
  // The value column the front end measured for this font, else the grid's.
  const bool measured = engine.layout.charW == fm.maxCharWidth;
  pass.valueX = measured && engine.layout.valueX > 0 ? engine.layout.valueX
                                                     : kValueColumnChars * pass.charW;
  pass.pictureX = measured && engine.layout.pictureX > 0 ? engine.layout.pictureX
                                                         : kReportPictureColumn * pass.charW;

  // 1. A new place repaints everything.
  if (ds.locationChanged) {
    ds.locationChanged = false;
    pass.forceAll = true;
  }

  // 2. The local clock and the local Julian date (on the place's own
  // clock: read at the display instant, below).
  pass.placeClock = engine.placeClock;
  if (pass.placeClock == nullptr) {
    platform::ReadClock(engine.services.clock, pass.localClock, 1);
    pass.localJulian = astro::TmToJulian(pass.localClock);
  }

  // 3. The display instant and its universal date.
  std::tm utClock{};
  if (ds.fastForward) {
    if (ds.running && !pass.forceAll) {
      ds.displayInstant += kFastForwardStepDays;
      if (ds.superFast) ds.displayInstant += kSuperFastExtraDays;
    }
    pass.utDate = astro::JulianToCalendar(ds.displayInstant);
    pass.utTime = astro::JulianToTimeOfDay(ds.displayInstant);
  } else if (ds.running) {
    platform::ReadClock(engine.services.clock, utClock, 0);
    ds.displayInstant = astro::TmToJulian(utClock);
    pass.utDate = {utClock.tm_year + 1900, utClock.tm_mon + 1, utClock.tm_mday};
    pass.utTime = {utClock.tm_hour, utClock.tm_min, utClock.tm_sec};
  } else {
    pass.utDate = astro::JulianToCalendar(ds.displayInstant);
    pass.utTime = astro::JulianToTimeOfDay(ds.displayInstant);
  }
  pass.live = ds.live();
  engine.values.live = pass.live;

  // The place's own clock: its reading of the display instant is the local
  // clock of this pass in both modes, and its offset the local offset.
  if (pass.placeClock != nullptr) {
    pass.placeNow = ReadClockAt(*pass.placeClock, ds.displayInstant);
    pass.clockLabel = ClockLabel(pass.placeNow.offset);
    pass.localClock = TmOf(pass.placeNow);
    pass.localClockRow = pass.localClock;
    pass.localJulian = astro::TmToJulian(pass.localClock);
    ds.localOffsetHours = WholeMinuteOffset(pass.placeNow.offset.utcOffsetSeconds) / 60.0;
  }

  // 4. Live mode: local minus universal time.
  if (pass.live && pass.placeClock == nullptr) {
    ds.localOffsetHours = LocalOffsetHours(pass.localClock.tm_year, pass.localClock.tm_mon,
                                           pass.localClock.tm_mday, SecondsOfDay(pass.localClock),
                                           utClock.tm_year, utClock.tm_mon, utClock.tm_mday,
                                           SecondsOfDay(utClock));
  }

  // 5. The phase model and the age split.
  const astro::PhaseReport phase = astro::MOONPHASE(ds.displayInstant);
  const AgeSplit age = SplitAge(phase.age);
  engine.values.phase = phase;
  engine.values.age = age;

  // 6. Title, tip and icon.
  if (engine.shell != nullptr) {
    engine.shell->SetWindowTitle(FormatTitle(engine.text, age));
    engine.shell->SetTrayIcon(TrayIconIndex(age),
                              pass.placeClock == nullptr
                                  ? FormatTip(engine.text, age, engine.observer.name)
                                  : FormatTip(engine.text, age, engine.observer.name, pass.clockLabel));
  }

  // 7. The moon picture and the badge: painted at the end of the pass, over
  // the lines (see DrawMoonPictureStep).
  PlaceMoonPicture(pass);

  // 8. Row 1, universal time.
  pass.Value(1, FormatClockRow(engine.text, pass.utTime.hour, pass.utTime.minute, pass.utTime.second,
                               pass.utDate.day, pass.utDate.month, pass.utDate.year));

  // 9. Row 2, local time.
  if (pass.placeClock != nullptr) {
    const LocalReading& r = pass.placeNow;
    pass.Value(2, FormatClockRow(engine.text, r.hour, r.minute, r.second, r.date.day, r.date.month,
                                 r.date.year, pass.clockLabel));
    ds.eventYear = r.date.year;
  } else if (pass.live) {
    platform::ReadClock(engine.services.clock, pass.localClockRow, 1);
    const std::tm& t = pass.localClockRow;
    pass.Value(2, FormatClockRow(engine.text, t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1,
                                 t.tm_year + 1900));
    ds.eventYear = t.tm_year + 1900;
  } else {
    RunLocalTimeGroup(pass);
  }

  // 10. Age, phase with the blue-moon bookkeeping, distance, solunar angle.
  pass.Value(4, FormatAgeRow(engine.text, age.days, age.hours, age.minutes));
  // The full-moon day: the blue moon when the previous full moon fell in the
  // same month (the local clock's in live mode, the universal in simulated
  // mode); a plain full-moon day repaints every line of its passes.
  bool blueMoon = false;
  if (age.days == 14) {
    blueMoon = IsBlueMoon(ds.displayInstant, pass.live ? pass.localJulian - ds.displayInstant : 0.0);
    if (!blueMoon) pass.forceAll = true;
  }
  pass.canvas.SetTextColor(blueMoon ? colour::kBlue : colour::kYellow);
  pass.Value(5, FormatPhaseRow(phase.illuminatedFraction, age.days, blueMoon));
  pass.canvas.SetTextColor(colour::kWhite);
  pass.Value(8, FormatDistanceRow(phase.distance));
  pass.canvas.SetTextColor(colour::kSteelBlue);
  pass.Value(7, FormatSolunarRow(phase.phaseFraction));
  pass.canvas.SetTextColor(colour::kWhite);

  // 11. Rise, transit and set, every pass.
  RunRiseTransitSetGroup(pass);

  // 12, 13. Lunar day and the Sun's rows: not on the very first pass; then
  // on a full repaint, a new local date, or in simulated mode.
  const bool dayGroups = ds.lastLocalDay != 0 &&
                         (pass.forceAll || pass.localClock.tm_mday != ds.lastLocalDay || !pass.live);
  if (dayGroups) {
    RunDayGroup(pass);
    RunSunGroup(pass);
  }

  // 14. The Sun's position, every pass.
  RunSunPositionGroup(pass);

  // 15. A change of month repaints everything.
  const int monthNow = pass.live ? pass.localClock.tm_mon + 1 : pass.utDate.month;
  if (!(pass.forceAll && ds.lastLocalDay == 0)) {
    if (monthNow != ds.reportMonth) pass.forceAll = true;
  }
  ds.reportMonth = monthNow;

  // 16. The local day seen by this pass.
  ds.lastLocalDay = pass.localClock.tm_mday;

  // 17. Phase table, lunations, seasons.
  if (pass.forceAll || ds.displayInstant > ds.nextNewMoon) RunLunationGroup(pass);

  // The picture square last.
  DrawMoonPictureStep(pass);
}

void DrawLabels(ReportEngine& engine, platform::Canvas& canvas) {
  const platform::FontMetrics fm = canvas.GetFontMetrics();
  const int lineHeight = fm.height + fm.externalLeading;
  for (int i = 0; i <= 30; ++i) {
    const char* label = engine.text.LoadText(text::kFirstLabel + i, 38);
    if (label[0] != '\0') canvas.TextOut(kLabelX, i * lineHeight, label);
  }
}

void PaintMainWindow(ReportEngine& engine, platform::Canvas& canvas, bool forceAll, bool windowShown) {
  canvas.SetTextColor(colour::kWhite);
  if (forceAll && windowShown) {
    if (engine.shell != nullptr) engine.shell->SetWindowTitle(engine.text.LoadText(text::kProgramName));
    DrawLabels(engine, canvas);
  }
  const bool firstPass = engine.display.lastLocalDay == 0;
  DrawReport(engine, canvas, forceAll);
  // The first pass leaves the lunar-day, day-length, Sun and place rows
  // empty; a window that is shown gets its full repaint at once, so it
  // never shows them empty (without a notification area nothing else would).
  if (firstPass && windowShown) DrawReport(engine, canvas, true);
}

}  // namespace report
