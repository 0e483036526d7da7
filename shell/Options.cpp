#include "shell/Options.h"

#include <string>

#include "shell/SettingsValues.h"

namespace shell {

platform::SettingsBytes EncodeChoice(bool on) { return {static_cast<std::uint8_t>(on ? 1 : 0)}; }

std::optional<bool> DecodeChoice(const platform::SettingsBytes& bytes) {
  if (bytes.size() != 1 || bytes[0] > 1) return std::nullopt;
  return bytes[0] == 1;
}

Options ReadOptions(platform::SettingsStore& store) {
  Options o;
  if (!store.OpenKey(false)) return o;
  auto read = [&](std::string_view name) {
    const std::optional<platform::SettingsBytes> b = store.QueryValue(name, 16);
    return b && DecodeChoice(*b).value_or(false);
  };
  o.placeClock = read(kValuePlaceClock);
  o.moonAsSeen = read(kValueMoonAsSeen);
  o.moonTilt = read(kValueMoonTilt);
  store.CloseKey();
  return o;
}

bool WriteOptions(platform::SettingsStore& store, const Options& o) {
  return CommitValues(store, {{std::string(kValuePlaceClock), EncodeChoice(o.placeClock)},
                              {std::string(kValueMoonAsSeen), EncodeChoice(o.moonAsSeen)},
                              {std::string(kValueMoonTilt), EncodeChoice(o.moonTilt)}});
}

}  // namespace shell
