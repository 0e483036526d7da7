#pragma once
// A picture's display list (drawing/Drawing.h) painted with GDI: on a
// window's memory bitmap, a DIB or a printer's page. The list's units are
// mapped by one factor to the device context's pixels (a window's: its
// DPI / 96; a page's: printer pixels per unit); with `contrast` the roles
// take the system's colours (shell/DrawingColours.h). Every item kind of
// the list is drawn here, so any picture the core describes shows the same
// on every Windows surface.

#include "drawing/Drawing.h"
#include "shell/DrawingColours.h"

struct HDC__;

namespace win32ui {

// Paints `drawing` with its top left corner at device pixel (originX,
// originY), `scale` device pixels per unit of the list. The DC's selected
// objects, text alignment and background mode are left as they were.
void PaintDrawing(HDC__* dc, const drawing::Drawing& drawing, double scale, int originX = 0,
                  int originY = 0, const shell::SystemColours* contrast = nullptr);

// The colours high contrast draws in: the system's COLOR_WINDOW,
// COLOR_WINDOWTEXT and COLOR_HIGHLIGHT under a high-contrast theme; with
// the option chosen without one, on black as the report, white ink, the
// highlight lifted to 7:1 (report::HighContrastColour).
shell::SystemColours SystemColoursNow();

}  // namespace win32ui
