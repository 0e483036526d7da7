#pragma once
// The colours of the pictures, by role: the report's palette (its black
// background; the Sun's rows' orange, the Moon's yellow, the steel blue and
// green of its other rows), and the one for the High Contrast Colours
// option: text and curves lifted to 7:1 against black (HighContrastColour),
// the bands kept dark and apart in lightness so every curve and text keeps
// its contrast over them.

#include "drawing/Drawing.h"

namespace chart {

struct ChartPalette {
  drawing::Colour colours[drawing::kRoleCount];
  double lineGain = 1.0;  // curves and marks drawn this much wider
  drawing::Colour Of(drawing::Role role) const { return colours[static_cast<int>(role)]; }
};

ChartPalette ReportPalette();
ChartPalette HighContrastPalette();
inline ChartPalette PaletteFor(bool highContrast) {
  return highContrast ? HighContrastPalette() : ReportPalette();
}

}  // namespace chart
