#pragma once
// "Moon's Tilt as in the Sky": the turn of the main window's picture, whose
// lit side is drawn on the right while the Moon waxes and on the left while
// it wanes, that puts its lit side where the observer sees it.

#include <functional>

#include "chart/DayChart.h"
#include "report/ReportEngine.h"
#include "shell/Options.h"

namespace shell {

// Degrees counterclockwise, in (-180, 180]: the bright limb's angle from
// the observer's vertical (tiltDeg) less the picture's own (-90 waxing,
// +90 waning).
double MoonTurnDeg(const chart::MoonFace& face);

// The engine's moonTurnDeg for these options: the turn at a JD for the
// engine's place, or null unless both "Moon as Seen from Here" and the tilt
// are on.
std::function<double(double jd)> MoonTurnFor(const report::ReportEngine& engine, const Options& o);

}  // namespace shell
