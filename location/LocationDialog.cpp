#include "location/LocationDialog.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "location/Place.h"
#include "location/Settings.h"
#include "location/ZoneTable.h"

namespace location {
namespace {

// A number as "%lf" shows it; "(invalid)" if that gives nothing.
std::string NumberText(double v) {
  char b[400];
  const int n = std::snprintf(b, sizeof b, "%lf", v);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof b) return std::string(kInvalidFieldText);
  return b;
}

// The field scanned with "%lf" (leading blanks skipped, text after the
// number ignored); nullopt when nothing scans or the number is not finite.
std::optional<double> ScanNumber(const std::string& text) {
  double v = 0.0;
  if (std::sscanf(text.c_str(), "%lf", &v) != 1 || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

LocationDialog::LocationDialog(ObserverLocation& place, platform::SettingsStore& store,
                               platform::SystemZone& zone)
    : place_(place), store_(store), zone_(zone), opened_(place) {
  if (place_.cityIndex == -1) {
    FillDefinedFields();
    state_.defineChecked = true;
    state_.selectChecked = false;
    SetMode(false);
  } else {
    state_.cityRow = place_.cityIndex >= 0 && place_.cityIndex < kCityCount ? place_.cityIndex : 0;
    state_.declinationHemisphere = 0;
    state_.zoneRow = 0;
    state_.longitudeHemisphere = 0;
    state_.latitudeHemisphere = 0;
    state_.selectChecked = true;
    state_.defineChecked = false;
    SetMode(true);
  }
}

void LocationDialog::SetMode(bool select) { state_.defineMode = !select; }

void LocationDialog::FillDefinedFields() {
  state_.name = place_.name;
  state_.height = place_.heightFeet >= 0.0 ? NumberText(place_.heightFeet)
                                           : std::string(kInvalidFieldText);
  state_.declination = NumberText(place_.magneticDeclination);
  state_.longitude = NumberText(place_.longitude);
  state_.latitude = NumberText(place_.latitude);
  state_.declinationHemisphere = place_.magneticDeclination > 0.0 ? 1 : 0;
  state_.zoneRow = place_.zoneIndex >= 0 && place_.zoneIndex < kZoneCount ? place_.zoneIndex : 0;
  state_.longitudeHemisphere = place_.longitude > 0.0 ? 0 : 1;
  state_.latitudeHemisphere = place_.latitude > 0.0 ? 0 : 1;
}

void LocationDialog::SelectClicked(bool checked) {
  state_.selectChecked = checked;
  if (checked) {
    state_.defineChecked = false;
    SetMode(true);
    state_.cityRow = 0;
    place_.cityIndex = 0;
  } else {
    place_.cityIndex = -1;
    state_.defineMode = true;
  }
}

void LocationDialog::DefineClicked(bool checked) {
  state_.defineChecked = checked;
  if (checked) {
    state_.selectChecked = false;
    SetMode(false);
    place_.cityIndex = -1;
    ReadDefinedPlace(place_, store_, zone_, false);
    FillDefinedFields();
  } else {
    state_.defineMode = false;
    place_.cityIndex = 0;
  }
}

void LocationDialog::CityChosen(int row) {
  if (row < 0 || row >= kCityCount) return;
  state_.cityRow = row;
  place_.cityIndex = row;
}

void LocationDialog::ZoneChosen(int row) {
  if (row < 0 || row >= kZoneCount) return;
  state_.zoneRow = row;
  place_.zoneIndex = row;
  place_.zoneHours = ZoneFromTable(kTimeZoneTable[static_cast<std::size_t>(row)].hours, zone_);
}

void LocationDialog::LatitudeHemisphereChosen(int row) {
  if (row == 0 || row == 1) state_.latitudeHemisphere = row;
}
void LocationDialog::LongitudeHemisphereChosen(int row) {
  if (row == 0 || row == 1) state_.longitudeHemisphere = row;
}
void LocationDialog::DeclinationHemisphereChosen(int row) {
  if (row == 0 || row == 1) state_.declinationHemisphere = row;
}

void LocationDialog::SetField(DialogField field, std::string_view text) {
  switch (field) {
    case DialogField::Name: state_.name.assign(text); break;
    case DialogField::Latitude: state_.latitude.assign(text); break;
    case DialogField::Longitude: state_.longitude.assign(text); break;
    case DialogField::Declination: state_.declination.assign(text); break;
    case DialogField::Height: state_.height.assign(text); break;
  }
}

bool LocationDialog::Commit() {
  storeFailure_.clear();
  if (restored_) {
    // A failed store put the opening place back: the choices the dialog
    // still shows apply again, as they did before that OK.
    restored_ = false;
    if (state_.defineMode) {
      ZoneChosen(state_.zoneRow);
    } else {
      place_.cityIndex = state_.cityRow;
    }
  }
  // Replacing an unreadable settings file is allowed now: the user commits.
  const bool keyOpen = store_.OpenKey(true);
  if (state_.defineMode) {
    auto fail = [&](std::string& text) {
      text = kInvalidFieldText;
      if (keyOpen) store_.CloseKey();
      return false;
    };
    place_.name = CutPlaceName(state_.name);
    const std::optional<double> height =
        ScanNumber(state_.height.substr(0, kHeightFieldCharacters));
    if (!height || *height < 0.0 || *height > kMaxHeightFeet) return fail(state_.height);
    place_.heightFeet = *height;
    const std::optional<double> declination = ScanNumber(state_.declination);
    if (!declination || std::fabs(*declination) > kMaxDeclinationDegrees)
      return fail(state_.declination);
    place_.magneticDeclination = *declination;  // east positive, as shown
    const std::optional<double> longitude = ScanNumber(state_.longitude);
    if (!longitude || std::fabs(*longitude) > kMaxLongitudeDegrees) return fail(state_.longitude);
    place_.longitude = *longitude;
    const std::optional<double> latitude = ScanNumber(state_.latitude);
    if (!latitude || std::fabs(*latitude) > kMaxLatitudeDegrees) return fail(state_.latitude);
    place_.latitude = *latitude;
    place_.cityIndex = -1;
  } else {
    LoadCity(place_, place_.cityIndex, zone_);
  }
  ComputeObserverTerms(place_);
  if (keyOpen) {
    // Every value of the place in one batch, in the order CITY, LON, LAT,
    // HEIGHT, MAGDECL, tzindex, locindex: stored whole or not at all.
    const bool stored = StorePlace(place_, store_, state_.defineMode);
    if (!stored) {
      storeFailure_ = StoreFailureText(store_.Where(), store_.LastError());
      place_ = opened_;
      restored_ = true;
    }
    store_.CloseKey();
    if (!stored) return false;
  }
  return true;
}

}  // namespace location
