#pragma once
// A picture as a small display list, for every canvas to render the same
// way: the SVG writer (almanac/SvgWriter.h), the Qt canvas (QPainter) and
// GDI. It names no toolkit; a canvas only maps the units to its device,
// and the roles to its high-contrast colours when the system asks for them.
//
// Coordinates: x to the right, y DOWN, from the picture's top left corner,
// in the list's units (Drawing::units: "px" at 96 per inch for a window,
// "mm" for paper); a canvas scales them by one factor for both axes.
// Items are painted in order, later over earlier. Text is UTF-8.
//
// Rendering each item (QPainter / GDI):
//   Rect   fillRect or drawRect with the pen / FillRect, then FrameRect
//          (strokeWidth 0: no outline; no fill: outline only).
//   Circle drawEllipse(centre, r, r) / Ellipse(); fill and outline as Rect.
//   Text   drawText at (x, baseline y) after moving left by the advance (End)
//          or half of it (Middle) / SetTextAlign(TA_BASELINE | TA_LEFT,
//          TA_CENTER or TA_RIGHT) then TextOutW; `size` is the font's em
//          height in the list's units (QFont::setPixelSize / a LOGFONT
//          lfHeight of -size); `bold` a bold weight; the family is the
//          canvas's own sans-serif.
//   Disc   the Moon: fill the whole circle with `dark`, then fill the
//          polygon LitOutline(disc) with `lit` (drawPolygon / Polygon), then
//          the rim as a Circle outline of `rim` (rimWidth 0: none). The SVG
//          writer draws the same shape with two elliptical arcs.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace report::drawing {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Colour, Colour) = default;
};

// What an item is, for a canvas that recolours (high contrast: Paper to the
// window colour, Ink and every mark to the window text colour, Today and
// Accent to the highlight, the Moon's lit side to the window text colour
// and its dark side to the window colour) and for tests that read a
// picture back.
enum class Role {
  Paper,     // the background
  Ink,       // titles, day numbers, legend text
  Muted,     // the weekday heads, the grid lines, the other months' cells
  Today,     // the frame of today's cell
  Accent,    // the place and clock line
  MoonLit,   // the Moon's lit part
  MoonDark,  // its dark part
  Phase,     // a new moon, quarter or full moon mark with its time
  Season,    // an equinox or solstice
  Apsis,     // perigee, apogee
  Super,     // supermoon, micromoon
  Blue,      // the blue moon
  Eclipse,   // an eclipse seen from the place
};

enum class Anchor { Start, Middle, End };

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool filled = true;
  Colour fill;
  double strokeWidth = 0;  // 0: no outline
  Colour stroke;
  Role role = Role::Paper;
};

struct Circle {
  double cx = 0, cy = 0, r = 0;
  bool filled = false;
  Colour fill;
  double strokeWidth = 0;
  Colour stroke;
  bool dashed = false;  // an eclipse's ring: dashes of about r / 2
  Role role = Role::Ink;
};

struct Text {
  double x = 0, y = 0;  // the anchor point on the baseline
  std::string text;     // UTF-8, already safe to show (no control characters)
  double size = 0;      // em height
  Anchor anchor = Anchor::Start;
  bool bold = false;
  Colour colour;
  Role role = Role::Ink;
};

// The Moon as seen from the place: lit by `litFraction` (0 new ... 1 full)
// on the side `waxing` says, before the turn: waxing lights the right-hand
// limb, waning the left, as seen from the northern hemisphere. `turnDeg`
// turns the whole disc clockwise on the page (180 south of the equator,
// where the Moon is seen the other way up).
struct Disc {
  double cx = 0, cy = 0, r = 0;
  double litFraction = 0;
  bool waxing = true;
  double turnDeg = 0;
  Colour lit, dark, rim;
  double rimWidth = 0;
  // The data a canvas may keep beside the shape (the SVG writer writes
  // them as data-date, data-lit and data-phase): the ISO date "2027-01-22"
  // and the phase key "full-moon" (MoonMonth.h DayPhaseKey).
  std::string date;
  std::string phase;
};

using Item = std::variant<Rect, Circle, Text, Disc>;

struct Drawing {
  double width = 0, height = 0;  // the picture's size in `units`
  std::string units = "px";      // "px" (96 per inch) or "mm"
  std::string title;             // a title for the document ("The Moon in January 2027")
  std::vector<Item> items;
};

struct Point {
  double x = 0, y = 0;
};

// The lit part of a disc as a closed polygon (no repeated first point) in
// the list's coordinates: `segments` points along the lit limb and as many
// back along the terminator (an ellipse of half-width r * |1 - 2k|), so a
// canvas that has no arcs fills it as one polygon. Empty for a new moon
// (litFraction 0).
std::vector<Point> LitOutline(const Disc& d, int segments = 24);

}  // namespace report::drawing
