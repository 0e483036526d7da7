#pragma once
// The Moon's calendar as pictures (drawing/Drawing.h display lists): the
// month grid the windows show and print, and the year poster, one page of
// twelve rows of up to 31 Moons. Both built from MoonMonth records
// (almanac/MoonMonth.h), so every canvas shows what the terminal prints.

#include <cstddef>
#include <optional>
#include <vector>

#include "almanac/MoonMonth.h"
#include "drawing/Drawing.h"
#include "drawing/SvgWriter.h"

namespace report::drawing {

// The calendar's pictures are the display list's, by the names the
// calendar's code knows them by.
using ::drawing::Anchor;
using ::drawing::Circle;
using ::drawing::Colour;
using ::drawing::Disc;
using ::drawing::Drawing;
using ::drawing::Item;
using ::drawing::LitOutline;
using ::drawing::Point;
using ::drawing::Rect;
using ::drawing::Role;
using ::drawing::Text;
using ::drawing::WriteSvg;

// The colours of the roles. Screen: the report's own (black paper, yellow
// and white ink, steel blue accent); Print: white paper and black ink,
// the Moon's dark part a mid grey under a black rim, so it prints on a
// black-and-white printer as well as in colour.
struct Palette {
  Colour paper, ink, muted, today, accent, moonLit, moonDark, moonRim;
  Colour phase, season, apsis, super, blue, eclipse;
};
Palette ScreenPalette();
Palette PrintPalette();
Colour ColourOf(const Palette& p, Role role);
// The role a mark is drawn in.
Role MarkRole(MonthMarkKind kind);

// The month in a picture `width` by `height` px (the grid fills what the
// header and the phase list below leave): the month and year, the place
// and its clock, the weekday heads from the month's week start, one cell
// per date with its number, its Moon (the disc lit as at local noon),
// its percentage and its marks as short words in the mark's colour
// ("Full 13:18", "Super", "Blue", "Perigee", "Eclipse", "Equinox"), today
// framed; below, the month's phases with their local times.
Drawing DrawMoonMonth(const MoonMonth& month, double width, double height, const Palette& palette);

// Where DrawMoonMonth puts the grid in a picture of that size, for a
// window that frames the chosen date or finds the date under the pointer:
// the cell of the date at (row, column) is
// [left + column * cellWidth, top + row * cellHeight] and cellWidth by
// cellHeight, in the picture's px.
struct MonthGrid {
  double left = 0, top = 0, cellWidth = 0, cellHeight = 0;
  double margin = 0, titleSize = 0, smallSize = 0, listHeight = 0;  // the rest of the layout
};
MonthGrid MonthGridOf(const MoonMonth& month, double width, double height);
// The index in month.days of the date whose cell holds (x, y); nullopt
// between the cells' grid and the edges, and on an empty cell.
std::optional<std::size_t> DayAt(const MoonMonth& month, const MonthGrid& grid, double x, double y);

// A page of paper, landscape.
enum class Paper { A4, Letter };  // 297 x 210 mm; 279.4 x 215.9 mm
struct PaperSize {
  double widthMm, heightMm;
};
PaperSize PaperSizeOf(Paper p);

// The year poster (units "mm", the page's size): a title with the year,
// the place and its clock, the day numbers 1 ... 31 across, one row per
// month with one disc per date (each with data-date, data-lit), under a
// new or full moon or quarter its local time, rings for eclipses seen here
// and for supermoons, "B" for a blue moon; a legend at the foot.
// `months`: the twelve months of one year (BuildMoonYear).
Drawing DrawYearPoster(const std::vector<MoonMonth>& months, Paper paper, const Palette& palette);

}  // namespace report::drawing
