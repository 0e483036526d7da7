#include "report/EventGroups.h"

namespace report {

void RunLunationGroup(Pass&) {}

}  // namespace report
