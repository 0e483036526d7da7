#pragma once
// The terminal's canvas: the report's grid as rows of text. Each row has a
// label, a value (column 1) and a second value (column 2 or the second
// season value), each with the colour it was drawn in.

#include <array>
#include <string>

#include "platform/Canvas.h"

namespace cli {

inline constexpr int kCellWidth = 8;    // virtual pixels per character
inline constexpr int kCellHeight = 16;  // virtual pixels per line

struct TextCell {
  std::string text;
  platform::Rgb colour{255, 255, 255};
  bool operator==(const TextCell&) const = default;
};

struct TextRow {
  TextCell label, value, value2;
  bool operator==(const TextRow&) const = default;
};

class TextCanvas final : public platform::Canvas {
 public:
  void SetTextColor(platform::Rgb colour) override { colour_ = colour; }
  void TextOut(int x, int y, std::string_view text) override;
  platform::TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  // Keeps the block copied to where the report draws its moon picture (the
  // shaded photograph); other copies (the badge) are not shown.
  void CopyBitmap(const platform::Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  platform::FontMetrics GetFontMetrics() override { return {kCellHeight, 0, kCellWidth}; }

  // Rows 1 ... 31 (index 0 unused).
  const std::array<TextRow, 32>& rows() const { return rows_; }
  // The moon picture last drawn, as the window shows it: kept while a tick
  // draws none (near new moon), black before the first and after ClearPicture.
  const platform::Bitmap& picture() const { return picture_; }
  // A full repaint: the picture's place is black until the pass draws it.
  void ClearPicture() { picture_ = BlackPicture(); }

 private:
  TextCell* CellAt(int x, int y);
  std::array<TextRow, 32> rows_{};
  platform::Rgb colour_{255, 255, 255};
  platform::Bitmap picture_ = BlackPicture();
  static platform::Bitmap BlackPicture();
};

// "white", "yellow", "blue", "steel blue", "orange", "green", or "#rrggbb".
std::string ColourName(platform::Rgb colour);

}  // namespace cli
