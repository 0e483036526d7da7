#pragma once
// A small display list: what a picture is made of, in paint order, in the
// canvas's own pixels (x to the right, y down, (0, 0) the top-left corner of
// the picture). Built by the core (DayChartDrawing.h), rendered by each
// canvas: an SVG writer, the terminal's cells, QPainter, GDI. Nothing here
// names a toolkit, and every item maps onto one call of each:
//
//   item       QPainter                          GDI
//   Rect       fillRect                          FillRect
//   Line       drawLine (QPen width, dash)       MoveToEx/LineTo (ExtCreatePen)
//   Polyline   drawPolyline                      Polyline
//   Polygon    drawPolygon (no pen)              Polygon (NULL_PEN)
//   Text       drawText at the anchored point    SetTextAlign + TextOut
//   Disc       two drawPolygon (LitOutline)      two Polygon (LitOutline)
//
// Coordinates are doubles; a canvas rounds them as it likes (a pixel's
// centre is at +0.5). Colours are resolved already (ChartPalette.h); each
// item also keeps its role, for a canvas that styles by role and for the
// tests. Polylines marked `clipToPlot` are drawn clipped to the drawing's
// plot rectangle (the curves, which leave it below the axis's floor):
// Render() brackets them with SetClip(plot) and ClearClip().
//
// What every canvas does alike, so the pictures agree:
//   - lines and polylines `width` pixels wide, polylines with round joins,
//     lines with flat ends; a dashed one is 3 x width on, 3 x width off;
//   - polygons and rects: filled, no outline, no antialiasing needed;
//   - text: a sans-serif font (DejaVu Sans where there is one) whose em
//     height is `size` pixels, bold when asked; the anchor point is the
//     text's left end, centre or right end (HAnchor) at its top, middle
//     (half way between the ascent's top and the descent's bottom),
//     baseline or bottom (VAnchor): with GDI, SetTextAlign(TA_LEFT |
//     TA_CENTER | TA_RIGHT with TA_TOP | TA_BASELINE | TA_BOTTOM), the
//     middle as TA_TOP less half the font's height; with QPainter the
//     text's QFontMetrics rectangle placed at the point;
//   - discs: DrawDisc's default (two polygons) is enough; a canvas may draw
//     the dark disc as an ellipse instead.
// The drawing's `scale` is already in every size: a canvas draws at 1:1.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Canvas.h"

namespace chart {

using Rgb = platform::Rgb;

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

// What an item shows: the palette's key, and a name for the SVG's class.
enum class Role : std::uint8_t {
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
  MoonLit,
  MoonDark,
};
inline constexpr int kRoleCount = 21;
// "background", "night", ..., "moon-dark".
const char* RoleKey(Role role);

// Where a text's anchor point lies on the text.
enum class HAnchor : std::uint8_t { Start, Middle, End };
enum class VAnchor : std::uint8_t { Top, Middle, Baseline, Bottom };

// What a test or the SVG reads back of an item: a name for its kind
// ("sun-curve", "sunrise", "band-night", ...) and, for curves, the instant
// and the altitude of each of its points.
struct ItemData {
  std::string key;
  std::optional<double> jd;    // JD (UT) of a mark, a band's start, an edge
  std::optional<double> toJd;  // a band's end
  std::vector<double> jds;     // a curve: JD (UT) of each point
  std::vector<double> values;  // a curve: altitude (degrees) of each point
};

struct RectItem {
  Box box;
  Rgb fill;
  Role role = Role::Background;
  ItemData data;
};

struct LineItem {
  Point from, to;
  double width = 1.0;  // pixels
  bool dashed = false;
  Rgb colour;
  Role role = Role::Grid;
  ItemData data;
};

struct PolylineItem {
  std::vector<Point> points;
  double width = 1.0;  // pixels
  bool dashed = false;
  bool clipToPlot = false;
  Rgb colour;
  Role role = Role::SunCurve;
  ItemData data;
};

// A filled polygon, no outline.
struct PolygonItem {
  std::vector<Point> points;
  Rgb fill;
  Role role = Role::SunMark;
  ItemData data;
};

struct TextItem {
  Point at;  // the anchor point
  HAnchor hAnchor = HAnchor::Start;
  VAnchor vAnchor = VAnchor::Baseline;
  double size = 12.0;  // pixels: the font's em height
  bool bold = false;
  std::string text;  // UTF-8
  Rgb colour;
  Role role = Role::Text;
  ItemData data;
};

// A Moon: a dark disc with its lit part, the lit side's midpoint at
// `litAngleDeg` from "up", counterclockwise on the screen (90: the left).
struct DiscItem {
  Point centre;
  double radius = 8.0;               // pixels
  double illuminatedFraction = 0.0;  // 0 (new) ... 1 (full)
  double litAngleDeg = 0.0;
  Rgb lit, dark;
  ItemData data;
};

using Item = std::variant<RectItem, LineItem, PolylineItem, PolygonItem, TextItem, DiscItem>;

struct Drawing {
  int width = 0, height = 0;  // pixels
  double scale = 1.0;  // device pixels per layout pixel (1 or 2): line widths and fonts grow with it
  Box plot;            // the plot rectangle, clipping the items that ask for it
  Rgb background;
  std::vector<Item> items;  // in paint order
  std::string title;        // a one-line name of the picture
  std::string description;  // its text alternative (the events as lines of text)
  // The picture's own data, name and value ("start-jd", "2461409.458333"):
  // what a reader needs to read the picture back (the axis mapping).
  std::vector<std::pair<std::string, std::string>> data;
};

// The outline of a disc's lit part, as one polygon of about 2 * segments
// points (the limb's half, then the terminator back): empty when nothing
// is lit, the whole disc's outline when all is.
std::vector<Point> LitOutline(const DiscItem& disc, int segments = 24);
// The whole disc's outline.
std::vector<Point> DiscOutline(const DiscItem& disc, int segments = 48);

// The calls a canvas implements to render a Drawing. Render() walks the
// items in order; a canvas implements the five drawing calls and may
// override the others (Begin and End around everything, DrawDisc, the
// clip).
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Begin(const Drawing& /*drawing*/) {}
  virtual void End() {}
  virtual void FillRect(const RectItem& item) = 0;
  virtual void DrawLine(const LineItem& item) = 0;
  virtual void DrawPolyline(const PolylineItem& item) = 0;
  virtual void FillPolygon(const PolygonItem& item) = 0;
  virtual void DrawText(const TextItem& item) = 0;
  // By default two polygons: DiscOutline in `dark`, LitOutline in `lit`.
  virtual void DrawDisc(const DiscItem& item);
  // Clipping for the items that ask for it (clipToPlot); nothing by default.
  virtual void SetClip(const Box& /*box*/) {}
  virtual void ClearClip() {}
};

// Paints every item on `painter`, in order, between Begin and End.
void Render(const Drawing& drawing, Painter& painter);

}  // namespace chart
