#include "report/EventGroups.h"

namespace report {

void RunRiseTransitSetGroup(Pass&) {}

}  // namespace report
