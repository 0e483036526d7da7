#include <cstdio>

#include "report/EventGroups.h"
#include "report/EventRows.h"

namespace report {

void RunSunGroup(Pass& pass) {
  pass.sunGroupRan = true;
  const astro::BodyEvents& sun = pass.engine.sun;
  pass.canvas.SetTextColor(colour::kOrange);
  pass.Value(13, FormatDayLengthRow(sun.dayLength), true);
  pass.Value(14, pass.placeClock != nullptr
                     ? FormatEventTimesRow(sun, pass.searchJd0, pass.searchDay, *pass.placeClock)
                     : FormatEventTimesRow(sun, pass.engine.observer.zoneHours),
             true);

  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "* %s *", pass.engine.observer.name.c_str());
  pass.canvas.SetTextColor(colour::kGreen);
  pass.Value(16, buffer, true);
  pass.canvas.SetTextColor(colour::kWhite);
}

void RunSunPositionGroup(Pass& pass) {
  // White after the Sun group's rows; the orange of rows 13 and 14 when it was skipped.
  if (!pass.sunGroupRan) pass.canvas.SetTextColor(colour::kOrange);
  pass.Value(15, FormatSunPositionRow(pass.engine.sun), true);
  pass.canvas.SetTextColor(colour::kWhite);
}

}  // namespace report
