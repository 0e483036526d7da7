#pragma once
// A small display list of every item kind at known places, for the
// canvases' pixel tests (the Qt painter, GDI): 100 x 60 units, a red
// square at (5, 5) of 20, a half Moon lit on the right at (45, 15), a full
// one at (80, 15), both of radius 10, a ring of radius 10 at (15, 45), and
// the word "Moon" on the baseline 55 from x 40.

#include "almanac/Drawing.h"

namespace testing_support {

inline constexpr report::drawing::Colour kSmallPaper{0, 0, 80}, kSmallRed{220, 0, 0},
    kSmallLit{250, 250, 250}, kSmallDark{40, 40, 40};

inline report::drawing::Drawing SmallDrawing() {
  namespace d = report::drawing;
  d::Drawing pic;
  pic.width = 100;
  pic.height = 60;
  pic.items.push_back(d::Rect{0, 0, 100, 60, true, kSmallPaper, 0, {}, d::Role::Paper});
  pic.items.push_back(d::Rect{5, 5, 20, 20, true, kSmallRed, 0, {}, d::Role::Eclipse});
  d::Disc half;
  half.cx = 45, half.cy = 15, half.r = 10, half.litFraction = 0.5, half.waxing = true;
  half.lit = kSmallLit, half.dark = kSmallDark;
  pic.items.push_back(half);
  d::Disc full = half;
  full.cx = 80, full.litFraction = 1.0;
  pic.items.push_back(full);
  pic.items.push_back(d::Circle{15, 45, 10, false, {}, 2.0, kSmallRed, false, d::Role::Super});
  pic.items.push_back(d::Text{40, 55, "Moon", 14, d::Anchor::Start, true, kSmallLit, d::Role::Ink});
  return pic;
}

}  // namespace testing_support
