#pragma once
// The logic of the Select location dialog, free of any toolkit. A window
// shows the state below (texts, selections, enabled flags), hands user
// actions to the operations and closes when Commit says so. The dialog works
// on the live place: the Define click, a zone choice and the fields that
// pass at a failing OK change it at once.
//
// Magnetic declination: the field shows the stored value, east positive,
// and OK takes the typed number unchanged (east positive); the E/W list only
// mirrors the sign of the filled value and is never read.

#include <array>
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

struct LocationDialogState {
  bool selectChecked = true;   // radio "Select:"
  bool defineChecked = false;  // radio "Define:"
  bool defineMode = false;     // the mode of the enabled controls
  int cityRow = 0;             // selection of the city list
  int zoneRow = 0;             // selection of the zone list
  int latitudeHemisphere = 0;  // row of kLatitudeHemispheres
  int longitudeHemisphere = 0; // row of kLongitudeHemispheres
  int declinationHemisphere = 0;  // row of kDeclinationHemispheres
  std::string name, latitude, longitude, declination, height;  // edit texts
};

class LocationDialog {
 public:
  // Opens the dialog on `place`: a defined place (cityIndex -1) opens in
  // Define mode with its fields filled; otherwise Select mode on row
  // cityIndex, the other lists on row 0 and the fields empty.
  LocationDialog(ObserverLocation& place, platform::SettingsStore& store,
                 platform::SystemZone& zone);

  const LocationDialogState& state() const { return state_; }
  // The city list is enabled in Select mode only; the fields, the zone list
  // and the hemisphere lists in Define mode only.
  bool cityListEnabled() const { return !state_.defineMode; }
  bool definedControlsEnabled() const { return state_.defineMode; }

  // "Select:" or "Define:" clicked; `checked` is the button's state after
  // the click.
  void SelectClicked(bool checked);
  void DefineClicked(bool checked);
  // A new selection in the city list (0..389) or the zone list (0..32); rows
  // outside the lists are ignored.
  void CityChosen(int row);
  void ZoneChosen(int row);
  // Hemisphere lists and typing: kept as shown, no effect on the place.
  void LatitudeHemisphereChosen(int row);
  void LongitudeHemisphereChosen(int row);
  void DeclinationHemisphereChosen(int row);
  void SetField(DialogField field, std::string_view text);

  // OK: true when the dialog closes (result 1); the caller then raises the
  // display's locationChanged. false: the first failing field now reads
  // "(invalid)" and the dialog stays open; or the place could not be stored
  // (storeFailure() then holds the warning to show): the place goes back to
  // the one in use when the dialog opened, which is the one stored, and the
  // dialog stays open as the user left it, for another OK or Cancel.
  bool Commit();
  // The warning after an OK whose place could not be stored, naming the
  // file and the reason; "" otherwise.
  const std::string& storeFailure() const { return storeFailure_; }

  // Select mode on or off: enables the controls, sets defineMode.
  void SetMode(bool select);
  // The fields and hemisphere lists from the current place.
  void FillDefinedFields();

 private:
  ObserverLocation& place_;
  platform::SettingsStore& store_;
  platform::SystemZone& zone_;
  LocationDialogState state_;
  ObserverLocation opened_;   // the place when the dialog opened
  bool restored_ = false;     // a failed store put opened_ back
  std::string storeFailure_;
};

}  // namespace location
