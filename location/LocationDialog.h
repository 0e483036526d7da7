#pragma once
// The logic of the Select location dialog, free of any toolkit. A window
// shows the state below (texts, selections, enabled flags), hands user
// actions to the operations and closes when Commit says so. The dialog works
// on a copy of the place: nothing it does reaches the running report or the
// settings before a successful OK, so Cancel leaves both as they were.
//
// Latitude, longitude and magnetic declination: the field holds the
// magnitude and the list beside it the side. The stored values keep their
// conventions (north, west and east positive), so S, E and W (of the
// declination) negate the typed number at OK; the fields are filled with
// the stored value's magnitude and its side selected.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"

namespace location {

inline constexpr std::string_view kInvalidFieldText = "(invalid)";
inline constexpr std::size_t kHeightFieldCharacters = 79;  // characters of the height field read

// The edit fields, in the order of their controls.
enum class DialogField { Name, Latitude, Longitude, Declination, Height };

// Rows of the hemisphere lists.
inline constexpr std::array<const char*, 2> kLatitudeHemispheres{"N", "S"};
inline constexpr std::array<const char*, 2> kLongitudeHemispheres{"W", "E"};
inline constexpr std::array<const char*, 2> kDeclinationHemispheres{"W", "E"};
inline constexpr int kNorth = 0, kSouth = 1;           // kLatitudeHemispheres
inline constexpr int kWest = 0, kLongitudeEast = 1;    // kLongitudeHemispheres
inline constexpr int kDeclinationWest = 0, kEast = 1;  // kDeclinationHemispheres

// The zone-table row whose zone hours (by ZoneFromTable, so daylight time
// counts as it does for the table) come nearest `zoneHours`; the first of
// equally near rows.
int NearestZoneRow(double zoneHours, platform::SystemZone& zone);

struct LocationDialogState {
  bool selectChecked = true;                                   // radio "Select:"
  bool defineChecked = false;                                  // radio "Define:"
  bool defineMode = false;                                     // the mode of the enabled controls
  int cityRow = 0;                                             // selection of the city list
  int zoneRow = 0;                                             // selection of the zone list
  int latitudeHemisphere = 0;                                  // row of kLatitudeHemispheres
  int longitudeHemisphere = 0;                                 // row of kLongitudeHemispheres
  int declinationHemisphere = 0;                               // row of kDeclinationHemispheres
  std::string name, latitude, longitude, declination, height;  // edit texts
  // Why the last OK failed ("latitude must be a number, 0 to 90 degrees"),
  // shown beside the buttons; "" after a good OK or before any.
  std::string reason;
};

// Why a field's text is refused at OK (the field's name and its range).
std::string_view FieldReason(DialogField field);

// A field's text as a number: blanks around it allowed, nothing else; the
// decimal point is always '.'. nullopt when the text is anything else or the
// number is not finite.
std::optional<double> ReadFieldNumber(std::string_view text);

class LocationDialog {
 public:
  // Opens the dialog on `place`, the running report's place, which only a
  // successful Commit changes: a defined place (cityIndex -1) opens in
  // Define mode with its fields filled; otherwise Select mode on row
  // cityIndex, the other lists on row 0 and the fields empty.
  LocationDialog(ObserverLocation& place, platform::SettingsStore& store, platform::SystemZone& zone);

  const LocationDialogState& state() const { return state_; }
  // The city list is enabled in Select mode only; the fields, the zone list
  // and the hemisphere lists in Define mode only.
  bool cityListEnabled() const { return !state_.defineMode; }
  bool definedControlsEnabled() const { return state_.defineMode; }

  // "Select:" or "Define:" clicked; `checked` is the button's state after
  // the click. Define mode brings the stored defined place back; when none
  // is stored, it starts from the current place (name, latitude, longitude,
  // declination, height, and the zone row nearest its zone hours).
  void SelectClicked(bool checked);
  void DefineClicked(bool checked);
  // A new selection in the city list (0..389) or the zone list (0..32); rows
  // outside the lists are ignored.
  void CityChosen(int row);
  void ZoneChosen(int row);
  // Hemisphere lists and typing: kept as shown; read at OK.
  void LatitudeHemisphereChosen(int row);
  void LongitudeHemisphereChosen(int row);
  void DeclinationHemisphereChosen(int row);
  // A typed text. A name longer than what is stored (kMaxPlaceNameLength
  // bytes) is cut at a character boundary; returns false when the text kept
  // differs from `text`, so the window shows state().name again.
  bool SetField(DialogField field, std::string_view text);

  // OK: true when the dialog closes (result 1): the place is written to the
  // settings and becomes the running place; the caller then raises the
  // display's locationChanged. false: the first failing field now reads
  // "(invalid)" and reason() says why; or the place could not be stored (storeFailure() then
  // holds the warning to show). Either way the dialog stays open as the user
  // left it, for another OK or Cancel, and neither the running place, the
  // settings nor the dialog's working place changed (a later OK in the
  // other mode does not see what the failed one read). Select mode gives the
  // city the height a start gives it (0). A defined place whose name is
  // empty or only blanks is named kUnnamedPlaceName ("Defined place"), and
  // the name field then shows it.
  bool Commit();
  // The warning after an OK whose place could not be stored, naming the
  // file and the reason; "" otherwise.
  const std::string& storeFailure() const { return storeFailure_; }

  // Select mode on or off: enables the controls, sets defineMode.
  void SetMode(bool select);
  // The fields and hemisphere lists from the dialog's place.
  void FillDefinedFields();
  // The place the dialog works on (the running place until OK).
  const ObserverLocation& working() const { return working_; }

 private:
  ObserverLocation& place_;   // the running report's place, written by Commit only
  ObserverLocation working_;  // what the clicks and the fields change
  platform::SettingsStore& store_;
  platform::SystemZone& zone_;
  LocationDialogState state_;
  std::string storeFailure_;
};

}  // namespace location
