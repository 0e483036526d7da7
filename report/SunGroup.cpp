#include "report/EventGroups.h"
#include "report/EventRows.h"
#include "report/RowBuilder.h"

namespace report {

void RunSunGroup(Pass& pass) {
  pass.sunGroupRan = true;
  const astro::BodyEvents& sun = pass.engine.sun;
  pass.canvas.SetTextColor(colour::kOrange);
  pass.Value(13, FormatDayLengthRow(sun.dayLength), true);
  pass.Value(14,
             pass.placeClock != nullptr
                 ? FormatEventTimesRow(sun, pass.searchJd0, pass.searchDay, *pass.placeClock)
                 : FormatEventTimesRow(sun, pass.engine.observer.zoneHours),
             true);

  // "* %s *" into 64 bytes; the name ends at its first NUL, as "%s" reads it.
  const RowBuilder<64> nameRow =
      RowBuilder<64>().Put("* ").Put(pass.engine.observer.name.c_str()).Put(" *");
  pass.canvas.SetTextColor(colour::kGreen);
  pass.Value(16, nameRow.View(), true);
  pass.canvas.SetTextColor(colour::kWhite);
}

void RunSunPositionGroup(Pass& pass) {
  // White after the Sun group's rows; the orange of rows 13 and 14 when it was skipped.
  if (!pass.sunGroupRan) pass.canvas.SetTextColor(colour::kOrange);
  pass.Value(15, FormatSunPositionRow(pass.engine.sun), true);
  pass.canvas.SetTextColor(colour::kWhite);
}

}  // namespace report
