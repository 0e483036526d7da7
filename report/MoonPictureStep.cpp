#include "report/EventGroups.h"

namespace report {

void DrawMoonPictureStep(Pass&) {}

}  // namespace report
