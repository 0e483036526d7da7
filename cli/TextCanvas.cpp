#include "cli/TextCanvas.h"

#include <cstdio>

#include "report/MoonPicture.h"

namespace cli {

TextCell* TextCanvas::CellAt(int x, int y) {
  const int row = y / kCellHeight + 1;
  if (row < 1 || row > 31 || y % kCellHeight != 0) return nullptr;
  TextRow& r = rows_[static_cast<std::size_t>(row)];
  if (x < 10 * kCellWidth) return &r.label;
  if (x < 26 * kCellWidth - 50) return &r.value;
  return &r.value2;
}

void TextCanvas::TextOut(int x, int y, std::string_view text) {
  if (TextCell* cell = CellAt(x, y)) {
    cell->text.assign(text);
    cell->colour = colour_;
  }
}

platform::Bitmap TextCanvas::BlackPicture() {
  constexpr int side = report::kMoonPictureSide;
  return {side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, 0)};
}

void TextCanvas::CopyBitmap(const platform::Bitmap& bitmap, int srcX, int srcY, int width, int height,
                            int destX, int destY) {
  if (destX != report::kReportPictureColumn * kCellWidth || destY != report::kReportPictureY) return;
  if (srcX < 0 || srcY < 0 || width <= 0 || height <= 0 || srcX + width > bitmap.width ||
      srcY + height > bitmap.height)
    return;
  picture_.width = width;
  picture_.height = height;
  picture_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture_.At(x, y) = bitmap.At(srcX + x, srcY + y);
}

platform::TextExtent TextCanvas::GetTextExtent(std::string_view text) {
  return {static_cast<int>(text.size()) * kCellWidth, kCellHeight};
}

void TextCanvas::FillRect(int x, int y, int, int) {
  // The report blackens the picture's square when it has no picture to show.
  if (x == report::kReportPictureColumn * kCellWidth && y == report::kReportPictureY) {
    ClearPicture();
    return;
  }
  if (TextCell* cell = CellAt(x, y)) cell->text.clear();
}

std::string ColourName(platform::Rgb c) {
  struct Named {
    platform::Rgb rgb;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {{255, 255, 255}, "white"},     {{255, 255, 0}, "yellow"}, {{0, 0, 255}, "blue"},
      {{10, 122, 205}, "steel blue"}, {{255, 153, 0}, "orange"}, {{0, 255, 0}, "green"},
  };
  for (const Named& n : kNames)
    if (n.rgb == c) return n.name;
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

}  // namespace cli
