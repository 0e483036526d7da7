#pragma once
// The report's state carried from one pass to the next.

namespace report {

struct DisplayState {
  double displayInstant = 0.0;    // JD (UT) of the instant being displayed
  bool running = true;            // the clock runs (false = paused)
  bool fastForward = false;       // the clock advances by steps
  bool superFast = false;         // the larger step while fastForward is on
  double nextNewMoon = 0.0;       // JD of the last phase table's next new moon
  double localOffsetHours = 0.0;  // local clock minus universal time, hours (exact to the minute)
  int lastLocalDay = 0;           // local day of month seen by the previous pass; 0 before the first
  int reportMonth = 0;            // month seen by the previous pass: a new month repaints all
  int eventYear = 0;              // year whose equinoxes and solstices are shown
  bool locationChanged = false;   // the place changed: the next pass repaints everything
  bool highContrast = false;      // text colours lifted to 7:1 against black (the picture as it is)

  // Live mode: the display instant follows the system clock.
  bool live() const { return running && !fastForward; }
};

// One fast-forward step, days.
inline constexpr double kFastForwardStepDays = 0.041666666666666664;  // one hour
inline constexpr double kSuperFastExtraDays = 1.0;                    // a further day

}  // namespace report
