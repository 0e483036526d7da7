#include "report/EventGroups.h"

namespace report {

void RunLocalTimeGroup(Pass&) {}

}  // namespace report
