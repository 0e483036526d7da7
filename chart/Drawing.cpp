#include "chart/Drawing.h"

#include <cmath>

#include "constants/Constants.h"

namespace chart {

const char* RoleKey(Role role) {
  static const char* const keys[kRoleCount] = {"background", "night",     "astronomical", "nautical",
                                               "civil",      "daylight",  "blue-hour",    "golden-hour",
                                               "grid",       "horizon",   "frame",        "text",
                                               "dim-text",   "sun-curve", "moon-curve",   "sun-mark",
                                               "moon-mark",  "now",       "lunar-day",    "moon-lit",
                                               "moon-dark"};
  return keys[static_cast<int>(role)];
}

namespace {

// The screen direction of an angle counterclockwise from "up" (y grows down).
Point Direction(double angleDeg) {
  const double a = angleDeg * constants::kDegToRad;
  return {-std::sin(a), -std::cos(a)};
}

}  // namespace

std::vector<Point> LitOutline(const DiscItem& disc, int segments) {
  std::vector<Point> out;
  const double k = disc.illuminatedFraction;
  if (!(k > 0.0) || segments < 2) return out;
  if (k >= 1.0) return DiscOutline(disc, 2 * segments);
  // In the disc's own frame: u toward the lit limb's midpoint, v across.
  const Point u = Direction(disc.litAngleDeg);
  const Point v{-u.y, u.x};
  const double r = disc.radius;
  auto put = [&](double along, double across) {
    out.push_back({disc.centre.x + r * (along * u.x + across * v.x),
                   disc.centre.y + r * (along * u.y + across * v.y)});
  };
  const double pi = 3.14159265358979323846;
  // The lit limb: from -90 to +90 degrees about u.
  for (int i = 0; i <= segments; ++i) {
    const double t = -pi / 2 + pi * i / segments;
    put(std::cos(t), std::sin(t));
  }
  // The terminator back: the half-ellipse whose semi-axis along u is
  // 1 - 2k (toward the lit side for a crescent, away for a gibbous Moon).
  for (int i = segments - 1; i >= 1; --i) {
    const double t = -pi / 2 + pi * i / segments;
    put((1.0 - 2.0 * k) * std::cos(t), std::sin(t));
  }
  return out;
}

std::vector<Point> DiscOutline(const DiscItem& disc, int segments) {
  std::vector<Point> out;
  out.reserve(static_cast<std::size_t>(segments));
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < segments; ++i) {
    const double t = 2 * pi * i / segments;
    out.push_back(
        {disc.centre.x + disc.radius * std::cos(t), disc.centre.y + disc.radius * std::sin(t)});
  }
  return out;
}

void Painter::DrawDisc(const DiscItem& item) {
  FillPolygon({DiscOutline(item), item.dark, Role::MoonDark, {}});
  std::vector<Point> lit = LitOutline(item);
  if (!lit.empty()) FillPolygon({std::move(lit), item.lit, Role::MoonLit, {}});
}

void Render(const Drawing& drawing, Painter& painter) {
  painter.Begin(drawing);
  bool clipped = false;
  for (const Item& item : drawing.items) {
    const bool wantClip = std::holds_alternative<PolylineItem>(item) &&
                          std::get<PolylineItem>(item).clipToPlot;
    if (wantClip != clipped) {
      if (wantClip) painter.SetClip(drawing.plot);
      else painter.ClearClip();
      clipped = wantClip;
    }
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, RectItem>) painter.FillRect(it);
          else if constexpr (std::is_same_v<T, LineItem>) painter.DrawLine(it);
          else if constexpr (std::is_same_v<T, PolylineItem>) painter.DrawPolyline(it);
          else if constexpr (std::is_same_v<T, PolygonItem>) painter.FillPolygon(it);
          else if constexpr (std::is_same_v<T, TextItem>) painter.DrawText(it);
          else painter.DrawDisc(it);
        },
        item);
  }
  if (clipped) painter.ClearClip();
  painter.End();
}

}  // namespace chart
