#pragma once
// The "Moon Calendar" window without its toolkit: the month shown, the day
// chosen in it and how the keys move them, "Go to this day", the text Copy
// puts on the clipboard, and what the settings keep of the window (the week
// start, its frame). Both desktop programs draw DrawMoonMonth of `month()`
// and forward their keys, clicks and buttons here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/MonthDrawing.h"
#include "almanac/MoonMonth.h"
#include "astro/Calendar.h"
#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "report/PlaceClock.h"

namespace shell {

inline constexpr std::string_view kMoonCalendarTitle = "Moon Calendar";
// The buttons and choices of the window, with their access keys.
inline constexpr std::string_view kCalendarPrevious = "< &Previous";
inline constexpr std::string_view kCalendarNext = "&Next >";
inline constexpr std::string_view kCalendarToday = "T&oday";
inline constexpr std::string_view kCalendarGoTo = "&Go to This Day";
inline constexpr std::string_view kCalendarCopy = "&Copy";
inline constexpr std::string_view kCalendarPrint = "P&rint...";
inline constexpr std::string_view kCalendarPoster = "Save &Year Poster...";
inline constexpr std::string_view kCalendarClose = "Close";
inline constexpr std::string_view kCalendarWeekStartLabel = "&Week starts on";
inline constexpr std::string_view kCalendarMonthLabel = "&Month";
inline constexpr std::string_view kCalendarYearLabel = "&Year";
// The grid's name for a screen reader.
inline constexpr std::string_view kCalendarGridName = "Days of the month";
// The year poster's suggested file name: "moon-2027.svg".
std::string PosterFileName(int year);

// "weekstart": one byte, 0 Monday, 1 Sunday; anything else counts as absent
// (Monday).
inline constexpr std::string_view kValueWeekStart = "weekstart";
// "calendarframe": 16 bytes, x, y, width and height of the window's frame
// (int32 LE; the program's layout units, as "comingupsize").
inline constexpr std::string_view kValueCalendarFrame = "calendarframe";

report::WeekStart ReadWeekStart(platform::SettingsStore& store);
bool WriteWeekStart(platform::SettingsStore& store, report::WeekStart w);

struct WindowFrame {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};
// nullopt when absent, not 16 bytes, or a side not between 1 and 100000.
std::optional<WindowFrame> ReadCalendarFrame(platform::SettingsStore& store);
bool WriteCalendarFrame(platform::SettingsStore& store, const WindowFrame& f);

// The calendar's keys (the window's own; the menus' stay the main window's).
enum class CalendarKey {
  PreviousMonth,  // Page Up
  NextMonth,      // Page Down
  PreviousDay,    // Left
  NextDay,        // Right
  PreviousWeek,   // Up
  NextWeek,       // Down
  Today,          // Home: today's month, today chosen
  GoToDay,        // Enter (and a double click on a day)
};
struct CalendarKeyName {
  std::string key;  // as accelerators are written: "PgUp", "Left", "Enter"
  CalendarKey what;
};
// Every key of the grid: PgUp, PgDown, Left, Right, Up, Down, Home, Enter.
std::vector<CalendarKeyName> CalendarKeys();

class MoonCalendar {
 public:
  // The month of `shownJd` (UT) at the place on its clock, that date
  // chosen; `todayJd` marks today.
  MoonCalendar(report::PlaceClock clock, location::ObserverLocation place, report::WeekStart weekStart,
               double shownJd, double todayJd);

  // Another place (or its clock): the same month and date there.
  void SetPlace(report::PlaceClock clock, location::ObserverLocation place);
  void SetWeekStart(report::WeekStart w);
  // Today moved (the window opened again, a new day).
  void SetToday(double todayJd);

  const report::MoonMonth& month() const { return month_; }
  const astro::CalendarDate& chosen() const { return chosen_; }
  const report::MonthDay& chosenDay() const;
  report::WeekStart weekStart() const { return month_.weekStart; }
  const report::PlaceClock& clock() const { return clock_; }
  const location::ObserverLocation& place() const { return place_; }

  // A key's move; false when it leaves everything as it was (GoToDay moves
  // nothing: its caller asks GoToJd).
  bool Press(CalendarKey key);
  // `delta` months on (the chosen day kept, the month's last at most).
  void StepMonths(int delta);
  // Month `month` (1 ... 12) of `year` (1 ... 9999 kept), the chosen day kept
  // as far as the month has it.
  void ShowMonth(int year, int month);
  // Day `day` of the month shown (clamped to it).
  void Choose(int day);

  // "Go to this day": the chosen date's local noon (JD, UT), the instant
  // its Moon is drawn as.
  double GoToJd() const { return chosenDay().lightingJd; }

  // What Copy puts on the clipboard: the month with its place and clock,
  // the grid of day numbers from the week start, then each date with its
  // phase and marks (DayDescription). "\n" line ends.
  std::string Text() const;

 private:
  void Build(const astro::CalendarDate& want);

  report::PlaceClock clock_;
  location::ObserverLocation place_;
  double todayJd_;
  astro::CalendarDate chosen_;
  report::MoonMonth month_;
};

// A drawn month's cells: each date's box in the drawing's units (the grid
// cell its Moon lies in), for the clicks and the screen reader's items.
struct DayCell {
  int day = 0;  // 1 ... 31
  double x = 0, y = 0, width = 0, height = 0;
};
std::vector<DayCell> DayCells(const report::drawing::Drawing& drawing, const report::MoonMonth& month);
// The date at (x, y) of the drawing, 0 for none.
int DayAt(const std::vector<DayCell>& cells, double x, double y);

// The month as the window shows it: DrawMoonMonth at width x height with
// the chosen day framed in the accent colour.
report::drawing::Drawing DrawCalendarWindow(const MoonCalendar& calendar, double width, double height,
                                            const report::drawing::Palette& palette);

}  // namespace shell
