#pragma once
// Legible colours: the contrast of a text colour against the report's black
// background (relative luminance as the accessibility guidelines define
// it), the colours lifted for the "High Contrast Colours" option, and the
// user's choice of it as the settings keep it.

#include <optional>

#include "platform/Canvas.h"
#include "platform/SettingsStore.h"

namespace report {

inline constexpr platform::Rgb kReportBackground{0, 0, 0};
inline constexpr double kLegibleContrast = 4.5;  // the least for normal text
inline constexpr double kLiftedContrast = 7.0;   // what a lifted colour reaches

// 0 (black) ... 1 (white), from gamma-encoded sRGB.
double RelativeLuminance(platform::Rgb c);
// 1 ... 21: (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(platform::Rgb a, platform::Rgb b);
// The colour itself when it has 7:1 against black already; else mixed with
// white in steps of 1/64 until it does (the hue kept as far as it can be).
platform::Rgb HighContrastColour(platform::Rgb c);

// The user's choice ("highcontrast", one byte 0 or 1); nullopt when never made
// or when the value is not exactly that one byte.
std::optional<bool> ReadHighContrastChoice(platform::SettingsStore& store);
bool WriteHighContrastChoice(platform::SettingsStore& store, bool on);

}  // namespace report
