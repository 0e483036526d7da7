#pragma once
// The main window's remembered position: our own value in the settings
// store (none of the place's values), and whether a stored position still
// lies on a screen.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

// "windowpos": 8 bytes, x then y of the window's top-left corner (int32 LE,
// pixels of the virtual desktop).
inline constexpr std::string_view kValueWindowPosition = "windowpos";
inline constexpr int kMinVisiblePixels = 48;  // of the window that must lie on one screen, each way

// "comingupsize": 8 bytes, width then height of the Coming Up window's
// frame (int32 LE, the program's layout units: logical pixels in Qt, pixels
// at 96 DPI on Windows).
inline constexpr std::string_view kValueComingUpSize = "comingupsize";

struct WindowPosition {
  int x = 0, y = 0;
  friend bool operator==(WindowPosition, WindowPosition) = default;
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

SettingsBytes EncodeWindowPosition(WindowPosition p);
// nullopt for anything but 8 bytes.
std::optional<WindowPosition> DecodeWindowPosition(const SettingsBytes& bytes);

// True when a window of width x height at `p` shows at least
// kMinVisiblePixels by kMinVisiblePixels (or all of itself, if smaller) on
// one of the screens: a position off every screen is not used.
bool OnSomeScreen(WindowPosition p, int width, int height, const std::vector<ScreenRect>& screens);

// Where a window (frame) of width x height at `p` goes to lie wholly inside
// `area` (a screen's work area): moved the least; on a side where it is
// larger than the area, at that side's left or top edge.
WindowPosition PlaceInside(WindowPosition p, int width, int height, ScreenRect area);

// Reads and writes the value through the store (the write in one batch);
// false / nullopt when the store cannot be used.
std::optional<WindowPosition> ReadWindowPosition(SettingsStore& store);
bool WriteWindowPosition(SettingsStore& store, WindowPosition p);

// The Coming Up window's size in the same 8 bytes (x the width, y the
// height); nullopt as above, and for a side not between 1 and 100000.
std::optional<WindowPosition> ReadComingUpSize(SettingsStore& store);
bool WriteComingUpSize(SettingsStore& store, WindowPosition size);

}  // namespace platform
