#pragma once
// The Options menu's checked states, kept as our own values in the settings
// store beside the place's: "Place's Own Clock" and "Moon as Seen from Here".
// Both off by default (and when the value is absent or not 4 bytes).

#include <optional>
#include <string_view>

#include "platform/SettingsStore.h"

namespace shell {

// "options": 4 bytes, a uint32 little-endian bit set: bit 0 "Place's Own
// Clock", bit 1 "Moon as Seen from Here"; other bits are kept as read.
inline constexpr std::string_view kValueOptions = "options";
inline constexpr unsigned kOptionPlaceClock = 1u << 0;
inline constexpr unsigned kOptionMoonAsSeen = 1u << 1;

struct Options {
  bool placeClock = false;  // "Place's Own Clock"
  bool moonAsSeen = false;  // "Moon as Seen from Here"
  unsigned otherBits = 0;   // bits this version does not know, written back unchanged
  friend bool operator==(const Options&, const Options&) = default;
};

platform::SettingsBytes EncodeOptions(const Options& o);
// nullopt for anything but 4 bytes.
std::optional<Options> DecodeOptions(const platform::SettingsBytes& bytes);

// Reads the options (the defaults when the store or the value is missing
// or malformed) and writes them in one all-or-nothing commit (false when
// nothing was kept).
Options ReadOptions(platform::SettingsStore& store);
bool WriteOptions(platform::SettingsStore& store, const Options& o);

}  // namespace shell
