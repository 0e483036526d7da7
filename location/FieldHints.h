#pragma once
// What a Select location field accepts, as assistive technology reads it
// beside the field's name and value, so that "(invalid)" comes with its
// reason ("degrees from 0 to 90").

#include <string>

#include "location/LocationDialog.h"

namespace location {

std::string FieldHint(DialogField field);

}  // namespace location
