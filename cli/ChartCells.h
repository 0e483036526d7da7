#pragma once
// The terminal's canvas for the pictures (drawing/Drawing.h): a grid of
// character cells, each two dots wide and four high as a braille character
// has them. In colour, the bands are the cells' background (24-bit
// colour escapes), the curves and lines braille dots in their colour over
// it, the marks and the Moon a glyph (triangles, a diamond, a half-lit
// circle turned toward the lit side), the texts characters. Plain (no
// colours: not a terminal, --color=never), the same layout in ASCII:
// '*' the Sun, 'o' the Moon, '-' the horizon, '|' the displayed instant,
// ':' a lunar day's edge, '^' 'v' '+' the rises, sets and transits, and the
// strip under the plot the bands: '#' daylight, '=' civil, '-' nautical,
// '.' astronomical twilight, ' ' night ('_' in the legend), 'B' the blue
// hour, 'G' the golden.

#include <string>

#include "chart/DayChartDrawing.h"
#include "drawing/Drawing.h"

namespace cli {

inline constexpr int kChartDotsAcross = 2;  // dots per cell
inline constexpr int kChartDotsDown = 4;
inline constexpr int kMaxChartLines = 24;
inline constexpr int kMinChartLines = 14;
inline constexpr int kMinChartColumns = 40;
inline constexpr int kMaxChartColumns = 400;

// The layout for `columns` x `lines` cells (each within the limits above):
// the drawing's pixels are the cells' dots, a character one cell.
chart::ChartOptions TerminalChartOptions(int columns, int lines, bool highContrast);

// The lines of the chart for a terminal of `columns` x `rows`: as wide as
// it is, at most kMaxChartLines high (one line left for the prompt).
chart::ChartOptions TerminalChartOptionsFor(int columns, int rows, bool highContrast);

// The drawing's cells as text, one line per row of cells, each ending in a
// newline; escapes only when `colour`.
std::string DrawCells(const drawing::Drawing& drawing, bool colour);

}  // namespace cli
