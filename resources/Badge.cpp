// "IF": white letters on a red plate shaped like an arrow pointing right,
// with a grey shadow below and to the right, on the window's black.

#include <array>

#include "resources/Images.h"
#include "resources/PictureData.h"
#include "resources/Raster.h"

namespace resources {
namespace {

using raster::Colour;

struct Point {
  double x, y;  // pixel edges from the top-left corner
};

// The plate, clockwise: a rectangle with a pointed right end.
inline constexpr std::array<Point, 5> kPlate{
    {{0.0, 0.0}, {11.5, 0.0}, {16.25, 6.75}, {11.5, 13.5}, {0.0, 13.5}}};
inline constexpr Point kShadowOffset{1.5, 2.0};
inline constexpr int kSamples = 4;  // sub-samples per pixel along each axis

inline constexpr Colour kBackground{0.0, 0.0, 0.0};
inline constexpr Colour kShadow{128.0, 128.0, 128.0};
inline constexpr Colour kRed{208.0, 20.0, 24.0};
inline constexpr std::uint32_t kWhite = 0xffffff;

// The letters, one string per row from row 3: 'X' is a white pixel.
inline constexpr std::array<const char*, 8> kLetters{{
    "  XX XXXXXX",
    "  XX XXXXXX",
    "  XX XX    ",
    "  XX XXXXX ",
    "  XX XXXXX ",
    "  XX XX    ",
    "  XX XX    ",
    "  XX XX    ",
}};
inline constexpr int kLettersTop = 3;

// Inside the convex polygon shifted by (ox, oy)?
bool InPlate(double x, double y, double ox, double oy) {
  for (std::size_t i = 0; i < kPlate.size(); ++i) {
    const Point a = kPlate[i], b = kPlate[(i + 1) % kPlate.size()];
    const double cross = (b.x - a.x) * (y - (a.y + oy)) - (b.y - a.y) * (x - (a.x + ox));
    if (cross < 0.0) return false;
  }
  return true;
}

}  // namespace

platform::Bitmap DrawBadge(int scale) {
  platform::Bitmap b{kBadgeWidth * scale, kBadgeHeight * scale, {}, scale};
  b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, 0);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      Colour sum;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = (x + (sx + 0.5) / kSamples) / scale;
          const double py = (y + (sy + 0.5) / kSamples) / scale;
          if (InPlate(px, py, 0.0, 0.0)) sum = sum + kRed;
          else if (InPlate(px, py, kShadowOffset.x, kShadowOffset.y)) sum = sum + kShadow;
          else sum = sum + kBackground;
        }
      b.At(x, y) = raster::PackRgb(sum * (1.0 / (kSamples * kSamples)));
    }
  for (std::size_t row = 0; row < kLetters.size(); ++row)
    for (int x = 0; kLetters[row][x] != '\0'; ++x)
      if (kLetters[row][x] == 'X')
        for (int j = 0; j < scale; ++j)
          for (int i = 0; i < scale; ++i)
            b.At(x * scale + i, (kLettersTop + static_cast<int>(row)) * scale + j) = kWhite;
  return b;
}

const platform::Bitmap& BadgeBitmap(int scale) {
  if (scale >= 2) {
    static const platform::Bitmap badge2 = StoredPicture(StoredPictureId::kBadge2x);
    return badge2;
  }
  static const platform::Bitmap badge = StoredPicture(StoredPictureId::kBadge1x);
  return badge;
}

}  // namespace resources
