#pragma once
// The monitors' work areas (the screen less the taskbar), for the rules of
// platform/WindowPosition.h and shell::WindowPlace.

#include <vector>

#include "platform/WindowPosition.h"
#include "shell/WindowPlace.h"

struct HWND__;

namespace win32ui {

std::vector<platform::ScreenRect> WorkAreas();
// The work area of the monitor nearest the window (virtual-desktop pixels).
platform::ScreenRect WorkAreaOf(HWND__* hwnd);
// Tests: every monitor's work area taken to be `area` (a small screen at a
// high DPI), or the monitors' own again (nullptr).
void SetWorkAreaForTests(const platform::ScreenRect* area);
// A shown window moved wholly inside the work area of its monitor (see
// platform::PlaceInside); a minimised or hidden one is left alone.
void KeepInsideWorkArea(HWND__* hwnd);

// The window moved to the corner `place` remembers, unless that is off
// every screen now.
void RestoreCorner(HWND__* hwnd, shell::WindowPlace& place);
// Its corner now (where a restore puts it, when minimised) to `place`.
void KeepCorner(HWND__* hwnd, shell::WindowPlace& place, bool shown);

}  // namespace win32ui
