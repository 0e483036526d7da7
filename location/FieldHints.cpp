#include "location/FieldHints.h"

#include "location/Place.h"

namespace location {
namespace {

std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::string FieldHint(DialogField field) {
  switch (field) {
    case DialogField::Name: return "any text";
    case DialogField::Latitude:
      return "degrees from 0 to " + Whole(kMaxLatitudeDegrees) + ", the side in the list beside";
    case DialogField::Longitude:
      return "degrees from 0 to " + Whole(kMaxLongitudeDegrees) + ", the side in the list beside";
    case DialogField::Declination:
      return "degrees from 0 to " + Whole(kMaxDeclinationDegrees) + ", the side in the list beside";
    case DialogField::Height: return "feet from 0 to " + Whole(kMaxHeightFeet);
  }
  return {};
}

}  // namespace location
