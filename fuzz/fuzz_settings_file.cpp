// Any settings file text: parsing never crashes; what parses formats back to
// text that parses to the same values; the place read from it stays finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "location/Settings.h"
#include "platform/FileSettingsStore.h"

namespace {

// The parsed values behind the store interface.
class ParsedStore final : public platform::SettingsStore {
 public:
  explicit ParsedStore(platform::SettingsValues v) : values_(std::move(v)) {}
  bool OpenKey(bool) override { return true; }
  std::optional<platform::SettingsBytes> QueryValue(std::string_view name, std::size_t max) override {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    platform::SettingsBytes b = it->second;
    if (b.size() > max) b.resize(max);
    return b;
  }
  bool SetValue(std::string_view, const platform::SettingsBytes&) override { return false; }
  void CloseKey() override {}
  void BeginBatch() override {}
  bool CommitBatch() override { return false; }
  void CancelBatch() override {}

 private:
  platform::SettingsValues values_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = platform::ParseSettingsText(text);
  if (!values) return 0;
  const auto again = platform::ParseSettingsText(platform::FormatSettingsText(*values));
  if (!again || *again != *values) std::abort();
  ParsedStore store(*values);
  platform::FakeZone zone;
  location::ObserverLocation place;
  location::ReadStartupSettings(place, store, zone);
  const double numbers[] = {place.latitude,   place.longitude,
                            place.zoneHours,  place.magneticDeclination,
                            place.heightFeet, place.rho};
  for (double n : numbers)
    if (!std::isfinite(n)) std::abort();
  if (place.heightFeet < 0.0 || place.name.size() > 49) std::abort();
  if (place.cityIndex < -1 || place.cityIndex > 389 || place.zoneIndex < 0 || place.zoneIndex > 32)
    std::abort();
  return 0;
}
