#include "cli/MoonPictureText.h"

#include <cstdint>
#include <string_view>

namespace cli {
namespace {

inline constexpr std::string_view kRamp = " .:-=+*#%@";  // dark to bright
inline constexpr std::string_view kUpperHalfBlock = "\u2580";

struct Pixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

// The 2 x 2 average at terminal pixel (x, y); black beyond the picture.
Pixel Averaged(const platform::Bitmap& p, int x, int y, bool turned) {
  const int halfW = (p.width + 1) / 2, halfH = (p.height + 1) / 2;
  if (x >= halfW || y >= halfH) return {};
  if (turned) {
    x = halfW - 1 - x;
    y = halfH - 1 - y;
  }
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int sx = 2 * x + dx, sy = 2 * y + dy;
      if (sx >= p.width || sy >= p.height) continue;
      const std::uint32_t v = p.At(sx, sy);
      r += static_cast<int>(v >> 16 & 0xffu);
      g += static_cast<int>(v >> 8 & 0xffu);
      b += static_cast<int>(v & 0xffu);
      ++n;
    }
  return {(r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n};
}

std::string Rgb(const Pixel& p) {
  return std::to_string(p.r) + ";" + std::to_string(p.g) + ";" + std::to_string(p.b);
}

char Shade(const Pixel& a, const Pixel& b) {
  const double brightness =
      (0.2126 * (a.r + b.r) + 0.7152 * (a.g + b.g) + 0.0722 * (a.b + b.b)) / 2.0;  // 0 ... 255
  const std::size_t level = static_cast<std::size_t>(brightness * kRamp.size() / 256.0);
  return kRamp[level < kRamp.size() ? level : kRamp.size() - 1];
}

}  // namespace

std::vector<std::string> MoonPictureLines(const platform::Bitmap& picture, bool colour, bool turned) {
  std::vector<std::string> lines;
  if (picture.width <= 0 || picture.height <= 0) return lines;
  const int width = (picture.width + 1) / 2;
  const int height = (picture.height + 1) / 2;
  for (int y = 0; y < height; y += 2) {
    std::string line;
    Pixel upper{-1, -1, -1}, lower{-1, -1, -1};  // the colours in force
    for (int x = 0; x < width; ++x) {
      const Pixel top = Averaged(picture, x, y, turned);
      const Pixel bottom = Averaged(picture, x, y + 1, turned);
      if (!colour) {
        line += Shade(top, bottom);
        continue;
      }
      if (!(top == upper)) line += "\x1b[38;2;" + Rgb(top) + "m";
      if (!(bottom == lower)) line += "\x1b[48;2;" + Rgb(bottom) + "m";
      upper = top;
      lower = bottom;
      line += kUpperHalfBlock;
    }
    if (colour) line += "\x1b[0m";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace cli
