#include <cstdio>

#include "report/EventGroups.h"

namespace report {

void RunSunGroup(Pass& pass) {
  pass.sunGroupRan = true;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "* %s *", pass.engine.observer.name.c_str());
  pass.canvas.SetTextColor(colour::kGreen);
  pass.Value(16, buffer, true);
  pass.canvas.SetTextColor(colour::kWhite);
}

void RunSunPositionGroup(Pass&) {}

}  // namespace report
