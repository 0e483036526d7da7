#pragma once
// What the steps of one pass share. Made afresh by every pass.

#include <ctime>
#include <string_view>

#include "astro/Calendar.h"
#include "report/ReportEngine.h"

namespace report {

namespace colour {
inline constexpr platform::Rgb kWhite{255, 255, 255};
inline constexpr platform::Rgb kYellow{255, 255, 0};
inline constexpr platform::Rgb kBlue{0, 0, 255};
inline constexpr platform::Rgb kSteelBlue{10, 122, 205};
inline constexpr platform::Rgb kOrange{255, 153, 0};
inline constexpr platform::Rgb kGreen{0, 255, 0};
}  // namespace colour

// Local minus universal time in hours, exact to the minute, plus 24 when the
// local date is later than the universal date and minus 24 when earlier.
double LocalOffsetHours(int localYear, int localMonth, int localDay, int localSecondsOfDay,
                        int utYear, int utMonth, int utDay, int utSecondsOfDay);

struct Pass {
  Pass(ReportEngine& e, platform::Canvas& c) : engine(e), canvas(c) {}

  ReportEngine& engine;
  platform::Canvas& canvas;
  bool forceAll = false;
  bool live = true;
  int lineHeight = 0;
  int charW = 0;
  std::tm localClock{};        // local clock reading of step 2
  std::tm localClockRow{};     // the reading shown in row 2 (live mode, step 9)
  double localJulian = 0.0;    // localClock read as if it were UT
  astro::CalendarDate utDate;  // universal date of the display instant
  astro::TimeOfDay utTime;     // universal clock time of the display instant
  bool sunGroupRan = false;    // the Sun group ran in this pass

  int column1X() const { return 10 * charW; }
  int column2X() const { return 26 * charW; }
  int secondSeasonX() const { return 26 * charW - 50; }
  int rowY(int row) const { return (row - 1) * lineHeight; }

  // Paints a column-1 value, repainting when forced or changed.
  void Value(int row, std::string_view text, bool force = false) {
    DrawLine(engine.column1, row, lineHeight, column1X(), force || forceAll, canvas, text);
  }
  // Paints a column-2 value at x.
  void Value2(int row, int x, std::string_view text, bool force = false) {
    DrawLine(engine.column2, row, lineHeight, x, force || forceAll, canvas, text);
  }
};

}  // namespace report
