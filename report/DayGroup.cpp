#include "report/EventGroups.h"

namespace report {

void RunDayGroup(Pass&) {}

}  // namespace report
