#pragma once
// The observer's place kept between runs: the values under the settings key
// and the moments they are read and written.
//
//   "locindex"  8 bytes: cityIndex (int32 LE, 0..389, or -1 for a defined
//               place), then zoneIndex (int32 LE)
//   "CITY"      the defined place's name and its terminating NUL
//   "LAT", "LON", "HEIGHT", "MAGDECL"
//               8 bytes each: IEEE double LE (degrees north, degrees west,
//               feet, degrees east)
//   "tzindex"   8 bytes: zoneIndex (int32 LE, 0..32), then four zero bytes
//
// A value that is absent, too short, out of range (cityIndex outside
// -1..389, zoneIndex outside 0..32, latitude outside -90..90, longitude and
// declination outside -180..180, height outside 0..30,000 feet) or not
// finite counts as missing: its field keeps what it held. A "CITY" longer than 49
// characters is cut to 49.

#include <string>
#include <string_view>

#include "location/ObserverLocation.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"

namespace location {

inline constexpr std::string_view kValueCityIndex = "locindex";
inline constexpr std::string_view kValueCity = "CITY";
inline constexpr std::string_view kValueLatitude = "LAT";
inline constexpr std::string_view kValueLongitude = "LON";
inline constexpr std::string_view kValueHeight = "HEIGHT";
inline constexpr std::string_view kValueDeclination = "MAGDECL";
inline constexpr std::string_view kValueZoneIndex = "tzindex";

// At start-up: cityIndex = 364; open the key; read "locindex" (a defined
// place, -1, also reads the six defined values); write "locindex" back so a
// first run creates it; close; then LoadCity for a city row, and in every
// case ComputeObserverTerms. A store that cannot be opened gives the default
// city and no writes.
void ReadStartupSettings(ObserverLocation& place, platform::SettingsStore& store,
                         platform::SystemZone& zone);

// Reads "CITY", "LON", "LAT", "HEIGHT", "MAGDECL", "tzindex" in this order
// into the place (a missing value leaves its field; a name left empty or
// blank becomes kUnnamedPlaceName), then zoneHours =
// ZoneFromTable(hours of zone row zoneIndex). `keyOpen` false: opens the key
// itself and closes it again; when it cannot be opened nothing changes.
void ReadDefinedPlace(ObserverLocation& place, platform::SettingsStore& store,
                      platform::SystemZone& zone, bool keyOpen);

// Writes "CITY", "LON", "LAT", "HEIGHT", "MAGDECL", "tzindex" in this order
// (key open); true when every one of them was taken.
bool WriteDefinedPlace(const ObserverLocation& place, platform::SettingsStore& store);

// Writes "locindex": cityIndex then zoneIndex (key open).
bool WriteCityIndex(const ObserverLocation& place, platform::SettingsStore& store);

// The dialog's OK (key open): one batch of WriteDefinedPlace (when
// `defined`) then WriteCityIndex, stored all or nothing. False when it could
// not be stored; the store then holds exactly what it held before and its
// LastError() says why.
bool StorePlace(const ObserverLocation& place, platform::SettingsStore& store, bool defined);

// How a place commit went.
enum class PlaceCommit {
  kStored,     // the place is stored whole
  kNotStored,  // the commit failed: the store holds what it held; LastError() says why
  kNoStore,    // the store cannot be opened at all: nothing written
};

// The place commit of the dialog's OK and of quillet-report --save-place:
// opens the key, stores the place as StorePlace does and closes the key.
// The user commits a place here, so settings that cannot be read (garbage,
// a FIFO, a file too large) give way to it: the key is opened with
// OpenKey(true), and store.ReplacedUnreadable() then says whether they did.
PlaceCommit CommitPlace(const ObserverLocation& place, platform::SettingsStore& store, bool defined);

// "The place could not be stored in `where`: `reason`." (either left out
// when empty).
std::string StoreFailureReason(std::string_view where, std::string_view reason);
// The window's warning: that, and on a second line that the place in use
// is left as it was (which need not be a stored one: an unreadable or empty
// store has none).
std::string StoreFailureText(std::string_view where, std::string_view reason);

}  // namespace location
