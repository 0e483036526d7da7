#include "drawing/Drawing.h"

#include <cmath>
#include <type_traits>

#include "constants/Constants.h"

namespace drawing {

const char* RoleKey(Role role) {
  static const char* const keys[kRoleCount] = {
      "background",  "night",    "astronomical", "nautical", "civil",     "daylight", "blue-hour",
      "golden-hour", "grid",     "horizon",      "frame",    "text",      "dim-text", "sun-curve",
      "moon-curve",  "sun-mark", "moon-mark",    "now",      "lunar-day", "moon-lit", "moon-dark",
      "moon",        "paper",    "ink",          "muted",    "today",     "accent",   "phase",
      "season",      "apsis",    "super",        "blue",     "eclipse"};
  return keys[static_cast<int>(role)];
}

double LitAngleOf(bool waxing, double turnDeg) { return (waxing ? -90.0 : 90.0) - turnDeg; }

namespace {

constexpr double kPi = 3.14159265358979323846;

// The page's direction of an angle counterclockwise from "up" (y grows down).
Point Direction(double angleDeg) {
  const double a = angleDeg * constants::kDegToRad;
  return {-std::sin(a), -std::cos(a)};
}

}  // namespace

std::vector<Point> LitOutline(const Disc& disc, int segments) {
  std::vector<Point> out;
  const double k = disc.litFraction;
  if (!(k > 0.0) || segments < 2) return out;
  if (k >= 1.0) return CircleOutline(disc.cx, disc.cy, disc.r, 2 * segments);
  out.reserve(static_cast<std::size_t>(2 * segments));
  // In the disc's own frame: u toward the lit limb's midpoint, v across.
  const Point u = Direction(disc.litAngleDeg);
  const Point v{-u.y, u.x};
  const double r = disc.r;
  auto put = [&](double along, double across) {
    out.push_back(
        {disc.cx + r * (along * u.x + across * v.x), disc.cy + r * (along * u.y + across * v.y)});
  };
  // The lit limb: from -90 to +90 degrees about u.
  for (int i = 0; i <= segments; ++i) {
    const double t = -kPi / 2 + kPi * i / segments;
    put(std::cos(t), std::sin(t));
  }
  // The terminator back: the half-ellipse whose semi-axis along u is
  // 1 - 2k (toward the lit side for a crescent, away for a gibbous Moon).
  for (int i = segments - 1; i >= 1; --i) {
    const double t = -kPi / 2 + kPi * i / segments;
    put((1.0 - 2.0 * k) * std::cos(t), std::sin(t));
  }
  return out;
}

std::vector<Point> CircleOutline(double cx, double cy, double r, int segments) {
  std::vector<Point> out;
  out.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const double t = 2 * kPi * i / segments;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

void Painter::DrawCircle(const Circle& item) {
  std::vector<Point> outline = CircleOutline(item.cx, item.cy, item.r);
  if (item.filled) FillPolygon({outline, item.fill, item.role, {}});
  if (item.strokeWidth > 0) {
    outline.push_back(outline.front());
    DrawPolyline({std::move(outline), item.strokeWidth, item.dashed, false, item.stroke, item.role, {}});
  }
}

void Painter::DrawDisc(const Disc& item) {
  FillPolygon({CircleOutline(item.cx, item.cy, item.r), item.dark, Role::MoonDark, {}});
  std::vector<Point> lit = LitOutline(item);
  if (!lit.empty()) FillPolygon({std::move(lit), item.lit, Role::MoonLit, {}});
  if (item.rimWidth > 0)
    DrawCircle({item.cx, item.cy, item.r, false, {}, item.rimWidth, item.rim, false, Role::MoonLit, {}});
}

void Render(const Drawing& drawing, Painter& painter) {
  painter.Begin(drawing);
  bool clipped = false;
  for (const Item& item : drawing.items) {
    const auto* line = std::get_if<Polyline>(&item);
    const bool wantClip = line != nullptr && line->clipToPlot;
    if (wantClip != clipped) {
      if (wantClip) painter.SetClip(drawing.plot);
      else painter.ClearClip();
      clipped = wantClip;
    }
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, Rect>) painter.DrawRect(it);
          else if constexpr (std::is_same_v<T, Line>) painter.DrawLine(it);
          else if constexpr (std::is_same_v<T, Polyline>) painter.DrawPolyline(it);
          else if constexpr (std::is_same_v<T, Polygon>) painter.FillPolygon(it);
          else if constexpr (std::is_same_v<T, Circle>) painter.DrawCircle(it);
          else if constexpr (std::is_same_v<T, Text>) painter.PutText(it);
          else painter.DrawDisc(it);
        },
        item);
  }
  if (clipped) painter.ClearClip();
  painter.End();
}

}  // namespace drawing
