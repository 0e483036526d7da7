#include "shell/Options.h"

#include "shell/SettingsValues.h"

namespace shell {

platform::SettingsBytes EncodeOptions(const Options& o) {
  const unsigned bits = (o.otherBits & ~(kOptionPlaceClock | kOptionMoonAsSeen)) |
                        (o.placeClock ? kOptionPlaceClock : 0u) | (o.moonAsSeen ? kOptionMoonAsSeen : 0u);
  platform::SettingsBytes b;
  PutUint32(b, bits);
  return b;
}

std::optional<Options> DecodeOptions(const platform::SettingsBytes& bytes) {
  if (bytes.size() != 4) return std::nullopt;
  const std::uint32_t bits = GetUint32(bytes, 0);
  Options o;
  o.placeClock = (bits & kOptionPlaceClock) != 0;
  o.moonAsSeen = (bits & kOptionMoonAsSeen) != 0;
  o.otherBits = bits & ~(kOptionPlaceClock | kOptionMoonAsSeen);
  return o;
}

Options ReadOptions(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return {};
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueOptions, 16);
  store.CloseKey();
  if (!b) return {};
  return DecodeOptions(*b).value_or(Options{});
}

bool WriteOptions(platform::SettingsStore& store, const Options& o) {
  return CommitValues(store, {{std::string(kValueOptions), EncodeOptions(o)}});
}

}  // namespace shell
