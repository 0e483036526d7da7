#include "almanac/Drawing.h"

#include <cmath>

#include "constants/Constants.h"

namespace report::drawing {

std::vector<Point> LitOutline(const Disc& d, int segments) {
  std::vector<Point> out;
  if (d.litFraction <= 0.0 || segments < 2) return out;
  const double k = d.litFraction >= 1.0 ? 1.0 : d.litFraction;
  const double side = d.waxing ? 1.0 : -1.0;
  const double turn = d.turnDeg * constants::kDegToRad;
  const double c = std::cos(turn), s = std::sin(turn);
  auto put = [&](double x, double y) {
    // Clockwise on the page (y down) by the turn, about the centre.
    out.push_back({d.cx + x * c - y * s, d.cy + x * s + y * c});
  };
  out.reserve(static_cast<std::size_t>(2 * segments));
  // The lit limb from the top (theta -90 degrees) to the bottom (+90).
  for (int i = 0; i <= segments; ++i) {
    const double theta = (-90.0 + 180.0 * i / segments) * constants::kDegToRad;
    put(side * d.r * std::cos(theta), d.r * std::sin(theta));
  }
  // The terminator back from the bottom to the top.
  for (int i = segments - 1; i >= 1; --i) {
    const double theta = (-90.0 + 180.0 * i / segments) * constants::kDegToRad;
    put(side * (1.0 - 2.0 * k) * d.r * std::cos(theta), d.r * std::sin(theta));
  }
  return out;
}

}  // namespace report::drawing
