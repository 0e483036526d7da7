#pragma once
// The "Day Chart" window without its toolkit: the day shown (the main
// window's local day at the place, stepped by Left and Right, back by
// Home), the picture at the window's size, its text alternative (what Copy
// Text gives), the SVG Save writes, and the window's kept frame. Both
// desktop programs draw Draw() at their size through their canvas
// (ui-qt/DrawingPainter.h, ui-win32/DrawingGdi.h) and forward their keys
// here; the main window tells it its place, clock and instant (each
// minute in live mode, Desktop::Tick), so the window needs no timer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/DayChart.h"
#include "drawing/Drawing.h"
#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "report/PlaceClock.h"
#include "shell/MoonCalendar.h"

namespace shell {

inline constexpr std::string_view kDayChartTitle = "Day Chart";
// The buttons of the window, with their access keys.
inline constexpr std::string_view kChartPrevious = "< &Previous Day";
inline constexpr std::string_view kChartToday = "&Today";
inline constexpr std::string_view kChartNext = "&Next Day >";
inline constexpr std::string_view kChartCopy = "&Copy";
inline constexpr std::string_view kChartCopyText = "Copy T&ext";
inline constexpr std::string_view kChartSave = "&Save...";
inline constexpr std::string_view kChartClose = "Close";
// What Home says in simulated mode: the main window's day, not today.
inline constexpr std::string_view kChartShownDay = "&Shown Day";

// "chartframe": 16 bytes, x, y, width and height of the window's frame
// (int32 LE; the program's layout units, as "calendarframe").
inline constexpr std::string_view kValueChartFrame = "chartframe";
// nullopt when absent, not 16 bytes, or a side not between 1 and 100000.
std::optional<WindowFrame> ReadChartFrame(platform::SettingsStore& store);
bool WriteChartFrame(platform::SettingsStore& store, const WindowFrame& f);

enum class ChartKey {
  PreviousDay,  // Left
  NextDay,      // Right
  Home,         // Home: the main window's day (today in live mode)
};
struct ChartKeyName {
  std::string key;  // as accelerators are written: "Left", "Right", "Home"
  ChartKey what;
};
std::vector<ChartKeyName> ChartKeys();

// What Save writes, by the name's ending (".png", ".svg", any case).
enum class ChartFileKind { Png, Svg };
std::optional<ChartFileKind> ChartFileKindOf(std::string_view path);
// The suggested name: "day-chart-2027-01-03.png".
std::string ChartFileName(const astro::CalendarDate& date);

class DayChartView {
 public:
  // The day of `mainJd` (UT, the main window's instant) at the place on
  // its clock; `live`: the main window follows the real clock.
  DayChartView(report::PlaceClock clock, location::ObserverLocation place, double mainJd, bool live);

  // The main window moved on (its instant, live or simulated) or to another
  // place or clock: the same number of days away from its day as before.
  void Follow(report::PlaceClock clock, location::ObserverLocation place, double mainJd, bool live);
  // A key's move; false when it leaves the day as it was.
  bool Press(ChartKey key);

  const chart::DayChartData& day() const { return day_; }
  int daysAway() const { return daysAway_; }  // from the main window's day
  bool live() const { return live_; }
  double mainJd() const { return mainJd_; }

  // The picture `width` x `height` device pixels, the layout's sizes times
  // `scale` (device pixels per layout pixel), in the report's colours or
  // the high-contrast ones.
  drawing::Drawing Draw(int width, int height, double scale, bool highContrast) const;
  // The SVG Save writes: the picture at `width` x `height` layout pixels.
  std::string Svg(int width, int height, bool highContrast) const;
  // The text alternative, what Copy Text gives: the day's title, then its
  // events as lines (chart::DayChartText). "\n" line ends.
  std::string Text() const;
  // The window's name for a screen reader: "Day chart: Berlin, Sunday 3 January 2027".
  std::string Name() const;
  // The day's events, one a line of Text() after the title: the picture's
  // items for assistive technology.
  std::vector<std::string> Events() const;

 private:
  void Build();

  report::PlaceClock clock_;
  location::ObserverLocation place_;
  double mainJd_;
  bool live_;
  int daysAway_ = 0;
  chart::DayChartData day_;
};

}  // namespace shell
