#pragma once
// The colours a window draws a picture's items in (almanac/Drawing.h): each
// item's own, or, with "High Contrast Colours" on, the system's three
// colours by the item's role: the paper and the Moon's dark side in the
// window colour, the ink, every mark, the grid and the Moon's lit side and
// rim in the window text colour, today's frame and the accent (the place,
// the chosen day) in the highlight. Both desktop canvases ask this, so the
// two programs recolour alike.

#include "almanac/Drawing.h"

namespace shell {

struct SystemColours {
  report::drawing::Colour window;     // Qt: QPalette::Window; Win32: COLOR_WINDOW
  report::drawing::Colour text;       // QPalette::WindowText; COLOR_WINDOWTEXT
  report::drawing::Colour highlight;  // QPalette::Highlight; COLOR_HIGHLIGHT
};

// What an item of `role` is drawn in: `own` when `contrast` is null, else
// the system colour of its role.
report::drawing::Colour ShownColour(report::drawing::Role role, report::drawing::Colour own,
                                    const SystemColours* contrast);

// A Moon's three colours as drawn (lit, dark, rim).
struct DiscColours {
  report::drawing::Colour lit, dark, rim;
};
DiscColours ShownColours(const report::drawing::Disc& disc, const SystemColours* contrast);

}  // namespace shell
