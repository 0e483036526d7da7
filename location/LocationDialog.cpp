#include "location/LocationDialog.h"

#include <cmath>
#include <charconv>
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

// Whether any of the defined place's values is stored (read only).
bool DefinedPlaceStored(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return false;
  bool any = false;
  for (const std::string_view name :
       {kValueCity, kValueLongitude, kValueLatitude, kValueHeight, kValueDeclination, kValueZoneIndex})
    any = any || store.QueryValue(name, 1).has_value();
  store.CloseKey();
  return any;
}

// A typed magnitude with the side its list shows: `negate` for the side that
// counts negative. Never -0.0, so a zero keeps its stored bytes.
double WithSide(double typed, bool negate) {
  const double v = negate ? -typed : typed;
  return v == 0.0 ? 0.0 : v;
}

}  // namespace

std::optional<double> ReadFieldNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double v = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view FieldReason(DialogField field) {
  switch (field) {
    case DialogField::Latitude: return "latitude must be a number, 0 to 90 degrees";
    case DialogField::Longitude: return "longitude must be a number, 0 to 180 degrees";
    case DialogField::Declination: return "declination must be a number, 0 to 180 degrees";
    case DialogField::Height: return "height must be a number, 0 to 30000 feet";
    case DialogField::Name: break;
  }
  return "";
}

int NearestZoneRow(double zoneHours, platform::SystemZone& zone) {
  int best = 0;
  double bestDistance = 0.0;
  for (int row = 0; row < kZoneCount; ++row) {
    const double hours = ZoneFromTable(kTimeZoneTable[static_cast<std::size_t>(row)].hours, zone);
    const double distance = std::fabs(hours - zoneHours);
    if (row == 0 || distance < bestDistance) {
      best = row;
      bestDistance = distance;
    }
  }
  return best;
}

LocationDialog::LocationDialog(ObserverLocation& place, platform::SettingsStore& store,
                               platform::SystemZone& zone)
    : place_(place), working_(place), store_(store), zone_(zone) {
  if (working_.cityIndex == -1) {
    FillDefinedFields();
    state_.defineChecked = true;
    state_.selectChecked = false;
    SetMode(false);
  } else {
    state_.cityRow = working_.cityIndex >= 0 && working_.cityIndex < kCityCount ? working_.cityIndex : 0;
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
  // Magnitudes in the fields, the sides in the lists.
  state_.name = working_.name;
  state_.height = working_.heightFeet >= 0.0 ? NumberText(working_.heightFeet)
                                             : std::string(kInvalidFieldText);
  state_.declination = NumberText(std::fabs(working_.magneticDeclination));
  state_.longitude = NumberText(std::fabs(working_.longitude));
  state_.latitude = NumberText(std::fabs(working_.latitude));
  state_.declinationHemisphere = working_.magneticDeclination > 0.0 ? kEast : kDeclinationWest;
  state_.zoneRow = working_.zoneIndex >= 0 && working_.zoneIndex < kZoneCount ? working_.zoneIndex : 0;
  state_.longitudeHemisphere = working_.longitude > 0.0 ? kWest : kLongitudeEast;
  state_.latitudeHemisphere = working_.latitude > 0.0 ? kNorth : kSouth;
}

void LocationDialog::SelectClicked(bool checked) {
  state_.selectChecked = checked;
  if (checked) {
    state_.defineChecked = false;
    SetMode(true);
    state_.cityRow = 0;
    working_.cityIndex = 0;
  } else {
    working_.cityIndex = -1;
    state_.defineMode = true;
  }
}

void LocationDialog::DefineClicked(bool checked) {
  state_.defineChecked = checked;
  if (checked) {
    state_.selectChecked = false;
    SetMode(false);
    working_.cityIndex = -1;
    if (DefinedPlaceStored(store_)) {
      ReadDefinedPlace(working_, store_, zone_, false);
    } else {
      // Nothing stored yet: start from the place the report shows, on the
      // zone row that gives its zone hours, so OK without edits keeps the sky.
      const std::int32_t cityIndex = working_.cityIndex;
      working_ = place_;
      working_.cityIndex = cityIndex;
      working_.zoneIndex = NearestZoneRow(place_.zoneHours, zone_);
      working_.zoneHours =
          ZoneFromTable(kTimeZoneTable[static_cast<std::size_t>(working_.zoneIndex)].hours, zone_);
    }
    FillDefinedFields();
  } else {
    state_.defineMode = false;
    working_.cityIndex = 0;
  }
}

void LocationDialog::CityChosen(int row) {
  if (row < 0 || row >= kCityCount) return;
  state_.cityRow = row;
  working_.cityIndex = row;
}

void LocationDialog::ZoneChosen(int row) {
  if (row < 0 || row >= kZoneCount) return;
  state_.zoneRow = row;
  working_.zoneIndex = row;
  working_.zoneHours = ZoneFromTable(kTimeZoneTable[static_cast<std::size_t>(row)].hours, zone_);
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

bool LocationDialog::SetField(DialogField field, std::string_view text) {
  switch (field) {
    case DialogField::Name: state_.name = CutPlaceName(text); return state_.name == text;
    case DialogField::Latitude: state_.latitude.assign(text); break;
    case DialogField::Longitude: state_.longitude.assign(text); break;
    case DialogField::Declination: state_.declination.assign(text); break;
    case DialogField::Height: state_.height.assign(text); break;
  }
  return true;
}

bool LocationDialog::Commit() {
  storeFailure_.clear();
  state_.reason.clear();
  // What this OK reads goes to a copy: only a place that is read whole and
  // stored becomes the dialog's working place and the running one.
  ObserverLocation next = working_;
  if (state_.defineMode) {
    auto fail = [&](DialogField field, std::string& text) {
      text = kInvalidFieldText;
      state_.reason = FieldReason(field);
      return false;
    };
    next.name = DefinedPlaceName(state_.name);  // a blank name is "Defined place"
    const std::optional<double> height =
        ReadFieldNumber(std::string_view(state_.height).substr(0, kHeightFieldCharacters));
    if (!height || *height < 0.0 || *height > kMaxHeightFeet)
      return fail(DialogField::Height, state_.height);
    next.heightFeet = *height;
    // The lists give the sides: W of the declination, E of the longitude and
    // S of the latitude negate the typed number (east, west and north positive).
    const std::optional<double> declination = ReadFieldNumber(state_.declination);
    if (!declination || std::fabs(*declination) > kMaxDeclinationDegrees)
      return fail(DialogField::Declination, state_.declination);
    next.magneticDeclination = WithSide(*declination, state_.declinationHemisphere == kDeclinationWest);
    const std::optional<double> longitude = ReadFieldNumber(state_.longitude);
    if (!longitude || std::fabs(*longitude) > kMaxLongitudeDegrees)
      return fail(DialogField::Longitude, state_.longitude);
    next.longitude = WithSide(*longitude, state_.longitudeHemisphere == kLongitudeEast);
    const std::optional<double> latitude = ReadFieldNumber(state_.latitude);
    if (!latitude || std::fabs(*latitude) > kMaxLatitudeDegrees)
      return fail(DialogField::Latitude, state_.latitude);
    next.latitude = WithSide(*latitude, state_.latitudeHemisphere == kSouth);
    next.cityIndex = -1;
  } else {
    LoadCity(next, next.cityIndex, zone_);
    next.heightFeet = 0.0;  // as a start gives a city row
  }
  ComputeObserverTerms(next);
  // Every value of the place in one batch, in the order CITY, LON, LAT,
  // HEIGHT, MAGDECL, tzindex, locindex: stored whole or not at all, an
  // unreadable settings file replaced (the user commits). When that fails
  // the running place stays as it is (the one stored) and the dialog keeps
  // the user's choices for another OK or Cancel; a store that cannot be
  // opened at all keeps nothing, and the place is used for this run.
  if (CommitPlace(next, store_, state_.defineMode) == PlaceCommit::kNotStored) {
    storeFailure_ = StoreFailureText(store_.Where(), store_.LastError());
    return false;
  }
  working_ = next;
  if (state_.defineMode) state_.name = working_.name;
  place_ = working_;  // only now does the running report see the new place
  return true;
}

}  // namespace location
