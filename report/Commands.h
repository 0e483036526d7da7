#pragma once
// What the menu commands do to the display state. The window adds its menu
// texts and timer; the terminal's keys call the same operations. After each,
// the caller runs a pass with forceAll.

#include "report/DisplayState.h"

namespace report {

inline constexpr int kTimerFastMs = 250;      // fast forward
inline constexpr int kTimerShownMs = 1000;    // window shown
inline constexpr int kTimerHiddenMs = 30000;  // window minimised into the tray

// "&Fast Forward": toggles fastForward; the clock runs.
inline void CommandFastForward(DisplayState& ds) {
  ds.fastForward = !ds.fastForward;
  ds.running = true;
}
// "S&uperFast Forward": fast forward on, toggles superFast; the clock runs.
inline void CommandSuperFast(DisplayState& ds) {
  ds.fastForward = true;
  ds.superFast = !ds.superFast;
  ds.running = true;
}
// "&Pause" / "&Stop".
inline void CommandPause(DisplayState& ds) { ds.running = false; }
// "&Run".
inline void CommandRun(DisplayState& ds) { ds.running = true; }
// OK in Set Universal Time: the clock stops at the set instant.
inline void CommandSetTime(DisplayState& ds, double jd) {
  ds.displayInstant = jd;
  ds.running = false;
}

// The timer period for the current state.
inline int TimerPeriodMs(const DisplayState& ds, bool windowMinimised) {
  if (ds.fastForward) return kTimerFastMs;
  return windowMinimised ? kTimerHiddenMs : kTimerShownMs;
}

}  // namespace report
