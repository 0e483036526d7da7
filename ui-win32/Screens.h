#pragma once
// The monitors' work areas (the screen less the taskbar), for the rules of
// platform/WindowPosition.h and shell::WindowPlace.

#include <vector>

#include "platform/WindowPosition.h"

struct HWND__;

namespace win32ui {

std::vector<platform::ScreenRect> WorkAreas();
// A shown window moved wholly inside the work area of its monitor (see
// platform::PlaceInside); a minimised or hidden one is left alone.
void KeepInsideWorkArea(HWND__* hwnd);

}  // namespace win32ui
