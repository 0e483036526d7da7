// The program's icon (window icon 131, About-box icon 171, the installed
// icon): a waxing gibbous Moon lit from a small Sun at the upper right, on a
// night-blue rounded square. resources/icons/hicolor/scalable/apps/quillet.svg
// draws the same picture.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/Images.h"
#include "resources/MoonSurface.h"
#include "resources/Raster.h"

namespace resources {
namespace {

using raster::Colour;

// Geometry in units of the icon's side.
inline constexpr double kInset = 0.04;
inline constexpr double kCorner = 0.20;
inline constexpr double kSunX = 0.765, kSunY = 0.245, kSunR = 0.115;
inline constexpr double kGlow = 0.07;  // width of the Sun's glow
inline constexpr double kMoonX = 0.43, kMoonY = 0.585, kMoonR = 0.33;
inline constexpr double kMoonPhase = 0.36;  // fraction of the synodic cycle

inline constexpr Colour kSkyTop{36.0, 62.0, 118.0};
inline constexpr Colour kSkyBottom{10.0, 18.0, 42.0};
inline constexpr Colour kSun{255.0, 204.0, 72.0};
inline constexpr Colour kGlowColour{255.0, 170.0, 60.0};
inline constexpr Colour kMoonLit{252.0, 248.0, 234.0};
inline constexpr Colour kMoonDark{58.0, 66.0, 88.0};

// Inside the rounded square (coordinates in units of the side)?
bool InBackground(double x, double y) {
  const double lo = kInset + kCorner, hi = 1.0 - kInset - kCorner;
  const double dx = std::max({lo - x, 0.0, x - hi}), dy = std::max({lo - y, 0.0, y - hi});
  return x >= kInset && x <= 1.0 - kInset && y >= kInset && y <= 1.0 - kInset &&
         dx * dx + dy * dy <= kCorner * kCorner;
}

IconImage DrawProgramIcon(int size) {
  IconImage image;
  image.size = std::max(size, 0);
  image.argb.assign(static_cast<std::size_t>(image.size) * image.size, 0);
  const int n = std::clamp(96 / std::max(size, 1), 3, 8);
  const double k = std::cos(2.0 * std::numbers::pi * kMoonPhase);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // The Moon's surface colour once per pixel, its outline per sub-sample.
      const double mx = std::clamp(((px + 0.5) / size - kMoonX) / kMoonR, -1.0, 1.0);
      const double my = std::clamp((kMoonY - (py + 0.5) / size) / kMoonR, -1.0, 1.0);
      const Colour surface =
          kMoonLit * ((1.0 - 0.5 * (1.0 - MoonAlbedo(mx, my))) * LimbDarkening(mx, my, 0.35));
      Colour sum;
      int covered = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const double x = (px + (i + 0.5) / n) / size, y = (py + (j + 0.5) / n) / size;
          if (!InBackground(x, y)) continue;
          ++covered;
          Colour c = raster::Mix(kSkyTop, kSkyBottom, y);
          const double sunD = std::hypot(x - kSunX, y - kSunY);
          if (sunD <= kSunR) {
            c = kSun;
          } else {
            const double g = std::exp(-((sunD - kSunR) * (sunD - kSunR)) / (kGlow * kGlow));
            c = raster::Mix(c, kGlowColour, 0.55 * g);
          }
          const double u = (x - kMoonX) / kMoonR, v = (kMoonY - y) / kMoonR;
          if (u * u + v * v <= 1.0) {
            const double w = std::sqrt(1.0 - v * v);
            c = u >= w * k ? surface : kMoonDark;  // waxing: lit on the right
          }
          sum = sum + c;
        }
      if (covered > 0)
        image.argb[static_cast<std::size_t>(py) * size + px] =
            raster::PackArgb(sum * (1.0 / covered), static_cast<double>(covered) / (n * n));
    }
  return image;
}

}  // namespace

IconImage WindowIcon(int size) { return DrawProgramIcon(size); }
IconImage ProgramIcon(int size) { return DrawProgramIcon(size); }

}  // namespace resources
