#include "report/MoonPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "constants/Constants.h"

namespace report {
namespace {

inline constexpr std::uint32_t kBlack = 0x000000;

// Pure black over columns [from, to) of row y, clipped to the bitmap.
void Blacken(platform::Bitmap& b, int y, int from, int to) {
  if (y < 0 || y >= b.height) return;
  from = std::max(from, 0);
  to = std::min(to, b.width);
  for (int x = from; x < to; ++x) b.At(x, y) = kBlack;
}

}  // namespace

bool ShadeMoonPicture(platform::Bitmap& picture, std::string_view bitmapName, int W, int cx, int R,
                      int cy, double p, int month, int day, int scale) {
  if (month == kLandingMonth && day == kLandingDay && bitmapName == "COLOR")
    for (int j = 0; j < scale; ++j)
      for (int i = 0; i < scale; ++i) {
        const int x = kLandingColumn * scale + i, y = kLandingRow * scale + j;
        if (x < picture.width && y < picture.height) picture.At(x, y) = kLandingColour;
      }

  if (p < kMoonPictureNewLimit || p > kMoonPictureOldLimit) return false;

  const std::vector<LitSpan> spans = LitSpans(cx, R, p);
  for (int i = 0; i < R; ++i) {
    const int left = spans[static_cast<std::size_t>(i)].left;
    const int right = spans[static_cast<std::size_t>(i)].right;
    // A row whose lit part starts at column 0 still loses its dark part on
    // the right (the fill left of column 0 is simply empty).
    Blacken(picture, cy + i, 0, left);
    if (right < W) Blacken(picture, cy + i, right, W);
    if (i > 0) {
      Blacken(picture, cy - i, 0, left);
      if (right < W) Blacken(picture, cy - i, right, W);
    }
  }
  return true;
}

std::vector<LitSpan> LitSpans(int cx, int R, double p) {
  std::vector<LitSpan> spans(static_cast<std::size_t>(std::max(R, 0)));
  const double k = std::cos(2.0 * std::numbers::pi * p);  // 1 at new moon, -1 at full moon
  for (int i = 0; i < R; ++i) {
    const double w = R * std::cos(std::asin(static_cast<double>(i) / R));  // half-width of the row
    LitSpan& s = spans[static_cast<std::size_t>(i)];
    if (p < 0.5) {  // waxing: lit from the terminator to the right limb
      s.right = static_cast<int>(cx + w);
      s.left = static_cast<int>(cx + w * k);
    } else {  // waning: lit from the left limb to the terminator
      s.left = static_cast<int>(cx - w);
      s.right = static_cast<int>(cx - w * k);
    }
  }
  return spans;
}

void DrawMoonPicture(platform::Canvas& canvas, const platform::Bitmap& photo,
                     std::string_view bitmapName, int W, int cx, int R, int cy, int destX, int destY,
                     double p, int month, int day) {
  platform::Bitmap picture = photo;  // the shading never touches the photograph itself
  if (!ShadeMoonPicture(picture, bitmapName, W, cx, R, cy, p, month, day)) return;
  if (W == kMoonPhotoCropWidth)
    canvas.CopyBitmap(picture, kMoonPictureSourceX, 0, kMoonPictureSide, kMoonPictureSide, destX, destY);
  else canvas.CopyBitmap(picture, 0, 0, W, W, destX, destY);
}

platform::Bitmap TurnPicture(const platform::Bitmap& picture, int sumX, int sumY) {
  platform::Bitmap turned = picture;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int sx = sumX - x, sy = sumY - y;
      const bool inside = sx >= 0 && sx < picture.width && sy >= 0 && sy < picture.height;
      turned.At(x, y) = inside ? picture.At(sx, sy) : kBlack;
    }
  return turned;
}

platform::Bitmap RotatePicture(const platform::Bitmap& picture, int sumX, int sumY, double degrees) {
  platform::Bitmap turned = picture;
  const double a = degrees * constants::kDegToRad;
  const double c = std::cos(a), s = std::sin(a);
  const double ox = sumX / 2.0, oy = sumY / 2.0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Rows grow downward: a counterclockwise turn on the screen takes the
      // source point (dx c - dy s, dx s + dy c) to (dx, dy).
      const double dx = x - ox, dy = y - oy;
      const int sx = static_cast<int>(std::lround(ox + dx * c - dy * s));
      const int sy = static_cast<int>(std::lround(oy + dx * s + dy * c));
      const bool inside = sx >= 0 && sx < picture.width && sy >= 0 && sy < picture.height;
      turned.At(x, y) = inside ? picture.At(sx, sy) : kBlack;
    }
  return turned;
}

bool TiltMoved(double lastDeg, double nowDeg) {
  const double d = std::remainder(nowDeg - lastDeg, 360.0);
  return std::abs(d) > kTiltRedrawDeg;
}

void DrawBitmap(platform::Canvas& canvas, const platform::Bitmap& bitmap, int width, int height,
                int destX, int destY) {
  canvas.CopyBitmap(bitmap, 0, 0, width, height, destX, destY);
}

}  // namespace report
