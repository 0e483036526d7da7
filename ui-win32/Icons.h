#pragma once
// Icons made at run time from the program's own pictures (resources/):
// the thirty phase icons and the window icon, each at the size the
// monitor's DPI asks for, through CreateIconIndirect.

#include "resources/Images.h"

struct HICON__;
struct HWND__;

namespace win32ui {

// An icon with the picture's alpha; null on failure. The caller destroys it.
HICON__* MakeIcon(const resources::IconImage& image);

// Phase icon 134 + index (0 ... 29) at size x size pixels, turned by 180
// degrees when `turned` (the Moon as seen from a southern place), made once
// per size and kept until DestroyPhaseIcons.
HICON__* PhaseIcon(int index, int size, bool turned = false);
void DestroyPhaseIcons();

// The window's own icons (title bar, taskbar, Alt+Tab) at a DPI's sizes.
class WindowIcons {
 public:
  WindowIcons() = default;
  WindowIcons(const WindowIcons&) = delete;
  WindowIcons& operator=(const WindowIcons&) = delete;
  ~WindowIcons() { Destroy(); }
  // Made at `dpi`'s sizes and given to the window (WM_SETICON).
  void Set(HWND__* hwnd, int dpi);

 private:
  void Destroy();
  HICON__* big_ = nullptr;
  HICON__* small_ = nullptr;
};

}  // namespace win32ui
