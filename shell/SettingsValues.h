#pragma once
// Little-endian fields of the shell's own settings values, and one
// all-or-nothing commit of several values.

#include <cstdint>
#include <cstring>

#include "platform/SettingsStore.h"

namespace shell {

inline void PutUint32(platform::SettingsBytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline std::uint32_t GetUint32(const platform::SettingsBytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}
// IEEE 754 binary64, little-endian.
inline void PutDouble(platform::SettingsBytes& b, double d) {
  std::uint64_t v;
  std::memcpy(&v, &d, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline double GetDouble(const platform::SettingsBytes& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

// Opens the key and writes every value in one batch: all kept, or none.
inline bool CommitValues(platform::SettingsStore& store, const platform::SettingsBatch& values) {
  if (!store.OpenKey(false)) return false;
  store.BeginBatch();
  bool ok = true;
  for (const auto& [name, bytes] : values) ok = ok && store.SetValue(name, bytes);
  ok = ok ? store.CommitBatch() : (store.CancelBatch(), false);
  store.CloseKey();
  return ok;
}

}  // namespace shell
