#pragma once
// A small display list of every item kind at known places, for the
// canvases' pixel tests (the Qt painter, GDI): 100 x 60 units, a red
// square at (5, 5) of 20, a half Moon lit on the right at (45, 15), a full
// one at (80, 15), both of radius 10, a ring of radius 10 at (15, 45), the
// word "Moon" on the baseline 55 from x 40, a red line 2 wide down x 95
// from y 45 to 58, and a red curve 3 wide along y 38 from x 50 to 95
// clipped to the plot (60, 30) 40 x 11, so only x 60 ... 95 of it shows.

#include "drawing/Drawing.h"

namespace testing_support {

inline constexpr drawing::Colour kSmallPaper{0, 0, 80}, kSmallRed{220, 0, 0}, kSmallLit{250, 250, 250},
    kSmallDark{40, 40, 40};

inline drawing::Drawing SmallDrawing() {
  namespace d = drawing;
  d::Drawing pic;
  pic.width = 100;
  pic.height = 60;
  pic.plot = {60, 30, 40, 11};
  pic.items.push_back(d::Rect{0, 0, 100, 60, true, kSmallPaper, 0, {}, d::Role::Paper, {}});
  pic.items.push_back(d::Rect{5, 5, 20, 20, true, kSmallRed, 0, {}, d::Role::Eclipse, {}});
  d::Disc half;
  half.cx = 45, half.cy = 15, half.r = 10, half.litFraction = 0.5;
  half.litAngleDeg = d::LitAngleOf(true, 0.0);
  half.lit = kSmallLit, half.dark = kSmallDark;
  pic.items.push_back(half);
  d::Disc full = half;
  full.cx = 80, full.litFraction = 1.0;
  pic.items.push_back(full);
  pic.items.push_back(d::Circle{15, 45, 10, false, {}, 2.0, kSmallRed, false, d::Role::Super, {}});
  pic.items.push_back(d::Text{
      40, 55, "Moon", 14, d::Anchor::Start, true, kSmallLit, d::Role::Ink, d::VAnchor::Baseline, {}});
  pic.items.push_back(d::Line{{95, 45}, {95, 58}, 2.0, false, kSmallRed, d::Role::Eclipse, {}});
  d::Polyline curve;
  curve.points = {{50, 38}, {72, 38}, {95, 38}};
  curve.width = 3.0;
  curve.clipToPlot = true;
  curve.colour = kSmallRed;
  curve.role = d::Role::Eclipse;
  pic.items.push_back(curve);
  return pic;
}

}  // namespace testing_support
