#include "location/Settings.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "location/Place.h"
#include "location/ZoneTable.h"

namespace location {
namespace {

inline constexpr std::size_t kNumberBytes = 8;       // each binary value
inline constexpr std::size_t kIndexBytes = 4;        // one int32 of a binary value
inline constexpr std::size_t kNameBufferBytes = 50;  // "CITY": 49 bytes and the NUL

std::int32_t Int32At(const platform::SettingsBytes& b, std::size_t at) {
  const std::uint32_t u =
      static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
      static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  return static_cast<std::int32_t>(u);
}

void PutInt32(platform::SettingsBytes& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

platform::SettingsBytes DoubleBytes(double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, sizeof u);
  platform::SettingsBytes b;
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  return b;
}

// A stored double, or nullopt when missing, short or not finite.
std::optional<double> ReadDouble(platform::SettingsStore& store, std::string_view name) {
  const auto b = store.QueryValue(name, kNumberBytes);
  if (!b || b->size() < kNumberBytes) return std::nullopt;
  std::uint64_t u = 0;
  for (std::size_t i = 0; i < kNumberBytes; ++i) u |= static_cast<std::uint64_t>((*b)[i]) << (8 * i);
  double v = 0.0;
  std::memcpy(&v, &u, sizeof v);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

bool IsZoneRow(std::int32_t row) { return row >= 0 && row < kZoneCount; }

}  // namespace

void ReadDefinedPlace(ObserverLocation& place, platform::SettingsStore& store,
                      platform::SystemZone& zone, bool keyOpen) {
  if (!keyOpen && !store.OpenKey(false)) return;
  if (const auto name = store.QueryValue(kValueCity, kNameBufferBytes)) {
    place.name =
        CutPlaceName(std::string_view(reinterpret_cast<const char*>(name->data()), name->size()));
  }
  place.name = DefinedPlaceName(place.name);  // a blank one is "Defined place", as OK makes it
  // A value outside the range a typed one must keep counts as missing.
  auto within = [](const std::optional<double>& v, double low, double high) {
    return v && *v >= low && *v <= high;
  };
  if (const auto lon = ReadDouble(store, kValueLongitude);
      within(lon, -kMaxLongitudeDegrees, kMaxLongitudeDegrees))
    place.longitude = *lon;
  if (const auto lat = ReadDouble(store, kValueLatitude);
      within(lat, -kMaxLatitudeDegrees, kMaxLatitudeDegrees))
    place.latitude = *lat;
  if (const auto h = ReadDouble(store, kValueHeight); within(h, 0.0, kMaxHeightFeet))
    place.heightFeet = *h;
  if (const auto d = ReadDouble(store, kValueDeclination);
      within(d, -kMaxDeclinationDegrees, kMaxDeclinationDegrees))
    place.magneticDeclination = *d;
  if (const auto tz = store.QueryValue(kValueZoneIndex, kNumberBytes); tz && tz->size() >= kIndexBytes)
    place.zoneIndex = IsZoneRow(Int32At(*tz, 0)) ? Int32At(*tz, 0) : 0;
  if (!IsZoneRow(place.zoneIndex)) place.zoneIndex = 0;
  place.zoneHours = ZoneFromTable(kTimeZoneTable[static_cast<std::size_t>(place.zoneIndex)].hours, zone);
  if (!keyOpen) store.CloseKey();
}

void ReadStartupSettings(ObserverLocation& place, platform::SettingsStore& store,
                         platform::SystemZone& zone) {
  place.cityIndex = kDefaultCityIndex;
  if (store.OpenKey(false)) {
    const auto b = store.QueryValue(kValueCityIndex, kNumberBytes);
    const bool read = b && b->size() >= kIndexBytes;
    if (read) {
      const std::int32_t city = Int32At(*b, 0);
      place.cityIndex = city >= -1 && city < kCityCount ? city : kDefaultCityIndex;
      if (b->size() >= 2 * kIndexBytes) {
        const std::int32_t row = Int32At(*b, kIndexBytes);
        place.zoneIndex = IsZoneRow(row) ? row : 0;
      }
    }
    if (read && place.cityIndex == -1) ReadDefinedPlace(place, store, zone, true);
    WriteCityIndex(place, store);
    store.CloseKey();
  }
  if (place.cityIndex != -1) LoadCity(place, place.cityIndex, zone);
  ComputeObserverTerms(place);
}

bool WriteDefinedPlace(const ObserverLocation& place, platform::SettingsStore& store) {
  const std::string name = CutPlaceName(place.name);
  platform::SettingsBytes city(name.begin(), name.end());
  city.push_back(0);
  bool all = store.SetValue(kValueCity, city);
  all = store.SetValue(kValueLongitude, DoubleBytes(place.longitude)) && all;
  all = store.SetValue(kValueLatitude, DoubleBytes(place.latitude)) && all;
  all = store.SetValue(kValueHeight, DoubleBytes(place.heightFeet)) && all;
  all = store.SetValue(kValueDeclination, DoubleBytes(place.magneticDeclination)) && all;
  platform::SettingsBytes tz;
  PutInt32(tz, place.zoneIndex);
  PutInt32(tz, 0);
  return store.SetValue(kValueZoneIndex, tz) && all;
}

bool WriteCityIndex(const ObserverLocation& place, platform::SettingsStore& store) {
  platform::SettingsBytes b;
  PutInt32(b, place.cityIndex);
  PutInt32(b, place.zoneIndex);
  return store.SetValue(kValueCityIndex, b);
}

bool StorePlace(const ObserverLocation& place, platform::SettingsStore& store, bool defined) {
  store.BeginBatch();
  const bool gathered = (!defined || WriteDefinedPlace(place, store)) && WriteCityIndex(place, store);
  if (!gathered) {
    store.CancelBatch();
    return false;
  }
  return store.CommitBatch();
}

PlaceCommit CommitPlace(const ObserverLocation& place, platform::SettingsStore& store, bool defined) {
  if (!store.OpenKey(true)) return PlaceCommit::kNoStore;
  const bool stored = StorePlace(place, store, defined);
  store.CloseKey();
  return stored ? PlaceCommit::kStored : PlaceCommit::kNotStored;
}

std::string StoreFailureReason(std::string_view where, std::string_view reason) {
  std::string text = "The place could not be stored";
  if (!where.empty()) text += " in " + std::string(where);
  if (!reason.empty()) text += ": " + std::string(reason);
  return text + ".";
}

std::string StoreFailureText(std::string_view where, std::string_view reason) {
  return StoreFailureReason(where, reason) + "\nThe place in use is left as it was.";
}

}  // namespace location
