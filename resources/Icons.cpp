// The phase icons 134 ... 163 and the program's own icon (131 and 171), drawn
// at any size with sub-pixel sampling so they stay sharp at any scale.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/Images.h"
#include "resources/MoonSurface.h"
#include "resources/Raster.h"

namespace resources {
namespace {

using raster::Colour;

inline constexpr double kSynodicMonthDays = 29.530588853;
inline constexpr int kFullMoonIndex = 14;           // icon 148, the full-moon day
inline constexpr int kDarkIndex = 29;               // icon 163
inline constexpr double kFirstIconAgeDays = 0.875;  // icon 134 stands for 18 ... 24 hours

inline constexpr Colour kLit{250.0, 246.0, 232.0};      // albedo 1
inline constexpr Colour kUnlit{36.0, 40.0, 50.0};       // the dark part of the disc
inline constexpr Colour kOutline{104.0, 110.0, 124.0};  // the rim of the dark part
inline constexpr double kUnlitAlpha = 0.9;
inline constexpr double kIconLimbDarkening = 0.18;
inline constexpr double kIconAlbedoContrast = 0.55;  // maria paler than in the photograph
// A crescent near new moon is widened by up to this many pixels per 16 of the
// icon's side at its middle, fading out towards the quarters, so the first
// and last day's slivers show instead of vanishing under a pixel.
inline constexpr double kCrescentWidening = 1.2;

// Sub-samples per pixel along each axis: more for the small sizes.
int SamplesFor(int size) { return std::clamp(96 / std::max(size, 1), 3, 8); }

IconImage Empty(int size) {
  IconImage image;
  image.size = std::max(size, 0);
  image.argb.assign(static_cast<std::size_t>(image.size) * image.size, 0);
  return image;
}

// Colour plus coverage gathered from the sub-samples of one pixel.
struct Accumulator {
  Colour premultiplied;
  double alpha = 0.0;
  void Add(Colour c, double a) {
    premultiplied = premultiplied + c * a;
    alpha += a;
  }
  std::uint32_t Pack(int samples) const {
    const double n = static_cast<double>(samples) * samples;
    if (alpha <= 0.0) return 0;
    return raster::PackArgb(premultiplied * (1.0 / alpha), alpha / n);
  }
};

// Is disc point (x, y) (disc radii, y up) lit at phase fraction p? Waxing:
// from the terminator at x = w k to the right limb; waning: from the left
// limb to x = -w k; w is the half-width at height y and k = cos(2 pi p),
// less `widen` so that thin crescents stay visible at small sizes.
bool Lit(double x, double y, double p, double widen) {
  const double k = std::cos(2.0 * std::numbers::pi * p);
  const double kDrawn = k - widen * std::max(0.0, k);  // unchanged from the quarters to full
  const double w = std::sqrt(std::max(0.0, 1.0 - y * y));
  return p < 0.5 ? x >= w * kDrawn : x <= -w * kDrawn;
}

// The surface colour at disc point (x, y), softened for small pictures.
Colour SurfaceColour(double x, double y) {
  const double albedo = 1.0 - kIconAlbedoContrast * (1.0 - MoonAlbedo(x, y));
  return kLit * (albedo * LimbDarkening(x, y, kIconLimbDarkening));
}

// A Moon disc of radius r pixels around (cx, cy) at phase p drawn into one
// pixel's accumulator; anyLight false draws no lit part at all.
void MoonSample(Accumulator& acc, double sx, double sy, double cx, double cy, double r, double p,
                double widen, bool anyLight, Colour surface, double outlineWidth) {
  const double x = (sx - cx) / r, y = (cy - sy) / r;
  const double rr = x * x + y * y;
  if (rr > 1.0) return;
  if (anyLight && Lit(x, y, p, widen)) {
    acc.Add(surface, 1.0);
  } else if (std::sqrt(rr) * r >= r - outlineWidth) {
    acc.Add(kOutline, 1.0);
  } else {
    acc.Add(kUnlit, kUnlitAlpha);
  }
}

}  // namespace

double PhaseIconFraction(int index) {
  if (index == kDarkIndex) return 0.0;
  if (index == kFullMoonIndex) return 0.5;
  const double age = index == 0 ? kFirstIconAgeDays : index + 0.5;
  return age / kSynodicMonthDays;
}

IconImage PhaseIcon(int index, int size) {
  IconImage image = Empty(size);
  if (size <= 0) return image;
  const double p = PhaseIconFraction(index);
  const bool anyLight = index != kDarkIndex;
  const int n = SamplesFor(size);
  const double c = size / 2.0;
  const double r = size * 15.0 / 32.0;  // half a pixel of margin at 16 x 16
  const double outline = std::max(1.0, size / 16.0);
  const double widen = kCrescentWidening * (size / 16.0) / r;  // disc radii
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const double x = (px + 0.5 - c) / r, y = (c - py - 0.5) / r;
      const Colour surface = SurfaceColour(std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0));
      Accumulator acc;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
          MoonSample(acc, px + (i + 0.5) / n, py + (j + 0.5) / n, c, c, r, p, widen, anyLight, surface,
                     outline);
      image.argb[static_cast<std::size_t>(py) * size + px] = acc.Pack(n);
    }
  return image;
}

IconImage PhaseIcon(int index, int size, bool turned) {
  IconImage image = PhaseIcon(index, size);
  // The disc is centred on the square and sampled symmetrically, so the
  // turn is the pixels in reverse order.
  if (turned) std::reverse(image.argb.begin(), image.argb.end());
  return image;
}

}  // namespace resources
