#pragma once
// The Options menu's checked states, kept as our own values in the settings
// store beside the place's: "Place's Own Clock" and "Moon as Seen from Here".
// Both off by default (and when a value is absent or malformed). Each is one
// value of its own, as the menu's "High Contrast Colours" is.

#include <optional>
#include <string_view>

#include "platform/SettingsStore.h"

namespace shell {

// One byte each, 0 or 1; anything else counts as absent.
inline constexpr std::string_view kValuePlaceClock = "placeclock";  // "Place's Own Clock"
inline constexpr std::string_view kValueMoonAsSeen = "moonasseen";  // "Moon as Seen from Here"
// "Moon's Tilt as in the Sky": a value of its own beside "moonasseen", so a
// program that knows only that one still reads "as seen" as on (upside down
// south of the equator) when the tilt is chosen.
inline constexpr std::string_view kValueMoonTilt = "moontilt";

struct Options {
  bool placeClock = false;  // "Place's Own Clock"
  bool moonAsSeen = false;  // "Moon as Seen from Here"
  bool moonTilt = false;    // "Moon's Tilt as in the Sky" (takes effect with moonAsSeen)
  friend bool operator==(const Options&, const Options&) = default;
};

platform::SettingsBytes EncodeChoice(bool on);
// nullopt for anything but one byte 0 or 1.
std::optional<bool> DecodeChoice(const platform::SettingsBytes& bytes);

// Reads the options (each off when the store or its value is missing or
// malformed) and writes both in one all-or-nothing commit (false when
// nothing was kept).
Options ReadOptions(platform::SettingsStore& store);
bool WriteOptions(platform::SettingsStore& store, const Options& o);

}  // namespace shell
