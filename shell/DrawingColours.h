#pragma once
// The colours a window draws a picture's items in (drawing/Drawing.h):
// each item's own, or, with "High Contrast Colours" on, the system's three
// colours by the item's role: the paper (the chart's background too) and
// the Moon's dark side in the window colour, the ink, every mark, the grid
// and the Moon's lit side and rim in the window text colour, today's frame
// and the accent (the place, the chosen day) in the highlight. Both desktop
// canvases ask this, so the two programs recolour alike. (The day chart
// brings its own high-contrast palette and is drawn without this.)

#include "drawing/Drawing.h"

namespace shell {

struct SystemColours {
  drawing::Colour window;     // Qt: QPalette::Window; Win32: COLOR_WINDOW
  drawing::Colour text;       // QPalette::WindowText; COLOR_WINDOWTEXT
  drawing::Colour highlight;  // QPalette::Highlight; COLOR_HIGHLIGHT
};

// What an item of `role` is drawn in: `own` when `contrast` is null, else
// the system colour of its role.
drawing::Colour ShownColour(drawing::Role role, drawing::Colour own, const SystemColours* contrast);

// A Moon's three colours as drawn (lit, dark, rim).
struct DiscColours {
  drawing::Colour lit, dark, rim;
};
DiscColours ShownColours(const drawing::Disc& disc, const SystemColours* contrast);

}  // namespace shell
