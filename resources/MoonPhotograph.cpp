// "COLOR": the full Moon on a dark sky, rendered from the model of the near
// side (MoonSurface). The disc is the circle of radius 27 pixels around the
// corner point between columns 31 and 32 of row 28's middle, cut to exactly
// the pixels the report's full-moon shading keeps: columns 5-58, rows 2-54.

#include <cmath>

#include "resources/Images.h"
#include "resources/MoonSurface.h"
#include "resources/PictureData.h"
#include "resources/Raster.h"

namespace resources {
namespace {

using raster::Colour;

inline constexpr double kCentreX = 32.0;  // disc centre, pixel edges from the left
inline constexpr double kCentreY = 28.5;  // disc centre, pixel edges from the top (middle of row 28)
inline constexpr double kRadius = 27.0;   // pixels
inline constexpr int kCentreRow = 28;
inline constexpr int kSamples = 4;           // sub-samples per pixel along each axis
inline constexpr double kMinRimCover = 0.3;  // share of the disc in its thinnest rim pixels
inline constexpr double kLimbDarkening = 0.32;
// The sky is the report's own background (black, report::kReportBackground):
// the picture's square shows no edge of another colour above and below the
// rows the shading blackens, nor round the disc where the finer picture's
// shading reaches past it.
inline constexpr Colour kSky{0.0, 0.0, 0.0};
inline constexpr Colour kSurface{246.0, 241.0, 230.0};  // albedo 1, slightly warm grey

// Columns [left, right) of the disc on `row` of the 1x picture, empty off the disc.
void DiscRow(int row, int& left, int& right) {
  const int i = std::abs(row - kCentreRow);
  left = right = 0;
  if (i >= static_cast<int>(kRadius)) return;
  const double w = kRadius * std::cos(std::asin(i / kRadius));
  left = static_cast<int>(kCentreX - w);
  right = static_cast<int>(kCentreX + w);
}

// Whether pixel (x, y) of the picture at `scale` may show the disc: at 1x
// exactly the pixels the full-moon shading keeps; finer pictures follow the
// circle itself (pixels it touches).
bool InDisc(int x, int y, int scale) {
  if (scale == 1) {
    int left = 0, right = 0;
    DiscRow(y, left, right);
    return x >= left && x < right;
  }
  const double r = kRadius * scale + 1.0;
  const double dx = x + 0.5 - kCentreX * scale, dy = y + 0.5 - kCentreY * scale;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace

platform::Bitmap DrawMoonPhotograph(int scale) {
  platform::Bitmap b{kMoonPhotoWidth * scale, kMoonPhotoHeight * scale, {}, scale};
  b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, raster::PackRgb(kSky));
  const double centreX = kCentreX * scale, centreY = kCentreY * scale, radius = kRadius * scale;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (!InDisc(x, y, scale)) continue;
      Colour sum;
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double dx = (x + (sx + 0.5) / kSamples - centreX) / radius;
          const double dy = (centreY - (y + (sy + 0.5) / kSamples)) / radius;
          if (dx * dx + dy * dy > 1.0) continue;
          ++inside;
          sum = sum + kSurface * (MoonAlbedo(dx, dy) * LimbDarkening(dx, dy, kLimbDarkening));
        }
      if (inside == 0 && scale > 1) continue;  // a finer picture's rim is the circle's own
      const double cover =
          std::max(scale == 1 ? kMinRimCover : 0.0, static_cast<double>(inside) / (kSamples * kSamples));
      const Colour disc = inside > 0 ? sum * (1.0 / inside) : kSurface * 0.5;
      b.At(x, y) = raster::PackRgb(raster::Mix(kSky, disc, cover));
    }
  }
  return b;
}

const platform::Bitmap& MoonPhotograph(int scale) {
  // The pixels drawn above, kept in PictureData.cpp (written by quillet-icons
  // --pictures; a test checks that they are still what the drawing gives):
  // the program does not spend its start drawing them.
  if (scale >= 2) {
    static const platform::Bitmap photo2 = StoredPicture(StoredPictureId::kMoonPhotograph2x);
    return photo2;
  }
  static const platform::Bitmap photo = StoredPicture(StoredPictureId::kMoonPhotograph1x);
  return photo;
}

}  // namespace resources
