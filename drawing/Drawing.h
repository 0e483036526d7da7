#pragma once
// A small display list: what a picture is made of, in paint order. Built by
// the core (the day chart, chart/DayChartDrawing.h; the Moon's month and
// year poster, almanac/MonthDrawing.h), rendered by each canvas: the SVG
// writer (SvgWriter.h), the terminal's cells (cli/ChartCells.h), QPainter
// (ui-qt/DrawingPainter.h) and GDI (ui-win32/DrawingGdi.h). Nothing here
// names a toolkit, and every item maps onto a call or two of each:
//
//   item      QPainter                          GDI
//   Rect      fillRect, drawRect (the outline)  FillRect, Rectangle (PS_INSIDEFRAME)
//   Line      drawLine (QPen width, dash)       MoveToEx/LineTo (ExtCreatePen)
//   Polyline  drawPolyline                      Polyline
//   Polygon   drawPolygon (no pen)              Polygon (NULL_PEN)
//   Circle    drawEllipse                       Ellipse
//   Text      drawText at the anchored point    SetTextAlign + ExtTextOut
//   Disc      drawEllipse, drawPolygon          Ellipse, Polygon (LitOutline)
//             (LitOutline), the rim's ellipse   and the rim's Ellipse
//
// Coordinates: x to the right, y DOWN, from the picture's top left corner,
// in the list's units (Drawing::units: "px" at 96 per inch for a window or
// an image, "mm" for paper); a canvas maps them by one factor for both
// axes (a chart built for a canvas is in its pixels already: factor 1).
// Colours are resolved already; each item keeps its role, for a canvas
// that recolours by role (high contrast, shell/DrawingColours.h) and for
// tests and readers of the SVG, and its data (ItemData). Polylines marked
// `clipToPlot` are drawn clipped to the drawing's plot rectangle: Render()
// brackets them with SetClip(plot) and ClearClip().
//
// What every canvas does alike, so the pictures agree:
//   - lines and polylines `width` wide, polylines with round joins, lines
//     with flat ends; a dashed one is 3 x width on, 3 x width off;
//   - polygons filled, no outline; a rect filled when `filled`, then its
//     outline `strokeWidth` wide inside the box when that is above 0;
//   - a circle filled when `filled`, its outline centred on the circle; a
//     dashed ring (an eclipse's) in dashes of about r / 2;
//   - text: the canvas's sans-serif (DejaVu Sans, Segoe UI) whose em height
//     is `size`, bold when asked; the anchor point is the text's left end,
//     centre or right end (Anchor) at its top, middle (half way between the
//     ascent's top and the descent's bottom), baseline or bottom (VAnchor);
//   - discs: the whole disc in `dark`, the polygon LitOutline in `lit`,
//     then the rim (a circle's outline of `rimWidth`, none at 0).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Canvas.h"

namespace drawing {

using Colour = platform::Rgb;

struct Point {
  double x = 0.0, y = 0.0;
  friend bool operator==(Point, Point) = default;
};

struct Box {
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  bool Contains(Point p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Bottom(); }
};

// What an item shows: the palette's key, the SVG's class, and what high
// contrast draws it in. The day chart's roles first, then the calendar's.
enum class Role : std::uint8_t {
  // The day chart.
  Background,
  Night,
  Astronomical,
  Nautical,
  Civil,
  Daylight,
  BlueHour,
  GoldenHour,
  Grid,
  Horizon,
  Frame,
  Text,
  DimText,
  SunCurve,
  MoonCurve,
  SunMark,
  MoonMark,
  Now,
  LunarDayEdge,
  // Both: the Moon's lit and dark parts.
  MoonLit,
  MoonDark,
  // The Moon's calendar.
  Moon,     // a day's Moon (a Disc)
  Paper,    // the background
  Ink,      // titles, day numbers, legend text
  Muted,    // the weekday heads, the grid lines, the other months' cells
  Today,    // the frame of today's cell
  Accent,   // the place and clock line, the chosen day
  Phase,    // a new moon, quarter or full moon mark with its time
  Season,   // an equinox or solstice
  Apsis,    // perigee, apogee
  Super,    // supermoon, micromoon
  Blue,     // the blue moon
  Eclipse,  // an eclipse seen from the place
};
inline constexpr int kRoleCount = 33;
// "background", "night", ..., "moon-dark", "moon", "paper", ..., "eclipse".
const char* RoleKey(Role role);

// Where a text's anchor point lies on the text.
enum class Anchor : std::uint8_t { Start, Middle, End };
enum class VAnchor : std::uint8_t { Top, Middle, Baseline, Bottom };

// What a test or a reader of the SVG reads back of an item: a name for its
// kind ("sun-curve", "sunrise", "band-night", ...) and, for curves, the
// instant and the value of each of its points.
struct ItemData {
  std::string key;
  std::optional<double> jd;    // JD (UT) of a mark, a band's start, an edge
  std::optional<double> toJd;  // a band's end
  std::vector<double> jds;     // a curve: JD (UT) of each point
  std::vector<double> values;  // a curve: altitude (degrees) of each point
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool filled = true;
  Colour fill;
  double strokeWidth = 0;  // 0: no outline
  Colour stroke;
  Role role = Role::Background;
  ItemData data;
};

struct Line {
  Point from, to;
  double width = 1.0;
  bool dashed = false;
  Colour colour;
  Role role = Role::Grid;
  ItemData data;
};

struct Polyline {
  std::vector<Point> points;
  double width = 1.0;
  bool dashed = false;
  bool clipToPlot = false;
  Colour colour;
  Role role = Role::SunCurve;
  ItemData data;
};

// A filled polygon, no outline.
struct Polygon {
  std::vector<Point> points;
  Colour fill;
  Role role = Role::SunMark;
  ItemData data;
};

struct Circle {
  double cx = 0, cy = 0, r = 0;
  bool filled = false;
  Colour fill;
  double strokeWidth = 0;
  Colour stroke;
  bool dashed = false;  // an eclipse's ring: dashes of about r / 2
  Role role = Role::Ink;
  ItemData data;
};

struct Text {
  double x = 0, y = 0;  // the anchor point
  std::string text;     // UTF-8, safe to show (no control characters)
  double size = 12.0;   // the font's em height
  Anchor anchor = Anchor::Start;
  bool bold = false;
  Colour colour;
  Role role = Role::Ink;
  VAnchor vAnchor = VAnchor::Baseline;
  ItemData data;
};

// A Moon (or the Sun, all lit): a dark disc with its lit part, the lit
// side's midpoint at `litAngleDeg` from "up", counterclockwise on the page
// (90: the left; -90: the right, a waxing Moon seen from the north).
struct Disc {
  double cx = 0, cy = 0, r = 8.0;
  double litFraction = 0;  // 0 (new) ... 1 (full)
  double litAngleDeg = -90.0;
  Colour lit, dark, rim;
  double rimWidth = 0;
  Role role = Role::Moon;
  // What a reader keeps beside the shape (the SVG writer writes them as
  // data-date, data-phase): the ISO date "2027-01-22" and the phase key
  // "full-moon" (almanac/MoonMonth.h DayPhaseKey); empty on the chart.
  std::string date;
  std::string phase;
  ItemData data;
};

// The lit angle of a Moon lit on the right when `waxing` (on the left when
// waning), the whole disc then turned clockwise on the page by `turnDeg`
// (180 south of the equator, where the Moon is seen the other way up).
double LitAngleOf(bool waxing, double turnDeg);

using Item = std::variant<Rect, Line, Polyline, Polygon, Circle, Text, Disc>;

struct Drawing {
  double width = 0, height = 0;  // the picture's size in `units`
  std::string units = "px";      // "px" (96 per inch) or "mm"
  double scale = 1.0;            // device pixels per layout pixel the list was laid out for (1, 1.5, 2)
  Box plot;                      // the plot rectangle, clipping the items that ask for it
  std::vector<Item> items;       // in paint order
  std::string title;             // a one-line name of the picture
  std::string description;       // its text alternative (the events as lines of text)
  // The picture's own data, name and value ("start-jd", "2461409.458333"):
  // what a reader needs to read the picture back (the axis mapping).
  std::vector<std::pair<std::string, std::string>> data;
};

// The outline of a disc's lit part, as one closed polygon (no repeated
// first point): `segments` + 1 points along the lit limb, then back along
// the terminator (half an ellipse of semi-axis r * |1 - 2k|); empty when
// nothing is lit, the whole disc's outline when all is.
std::vector<Point> LitOutline(const Disc& disc, int segments = 24);
// A circle's outline of `segments` points.
std::vector<Point> CircleOutline(double cx, double cy, double r, int segments = 48);

// The calls a canvas implements to render a Drawing. Render() walks the
// items in order; a canvas implements the five drawing calls and may
// override the others (Begin and End around everything, DrawCircle and
// DrawDisc, whose defaults are polygons and polylines, the clip).
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Begin(const Drawing& /*drawing*/) {}
  virtual void End() {}
  virtual void DrawRect(const Rect& item) = 0;
  virtual void DrawLine(const Line& item) = 0;
  virtual void DrawPolyline(const Polyline& item) = 0;
  virtual void FillPolygon(const Polygon& item) = 0;
  // (Not "DrawText": windows.h takes that name for a macro.)
  virtual void PutText(const Text& item) = 0;
  // By default the fill as a polygon, the outline as a closed polyline.
  virtual void DrawCircle(const Circle& item);
  // By default two polygons (the disc in `dark`, LitOutline in `lit`) and
  // the rim as DrawCircle's outline.
  virtual void DrawDisc(const Disc& item);
  // Clipping for the items that ask for it (clipToPlot); nothing by default.
  virtual void SetClip(const Box& /*box*/) {}
  virtual void ClearClip() {}
};

// Paints every item on `painter`, in order, between Begin and End.
void Render(const Drawing& drawing, Painter& painter);

}  // namespace drawing
