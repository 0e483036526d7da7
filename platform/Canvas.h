#pragma once
// The drawing surface the report paints through: the window's backing image,
// the terminal's rows of text, or a recorder in tests. Text is drawn opaque,
// on black, in the colour selected last.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

struct TextExtent {
  int width = 0;   // pixels
  int height = 0;  // pixels
  friend bool operator==(TextExtent, TextExtent) = default;
};

struct FontMetrics {
  int height = 0;           // ascent + descent, pixels
  int externalLeading = 0;  // pixels
  int maxCharWidth = 0;     // widest character, pixels
};

// A plain 24-bit bitmap, row 0 at the top, pixels 0xRRGGBB.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width x height, row-major
  int scale = 1;  // bitmap pixels per canvas pixel, each way (2: drawn for a 2x screen)

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetTextColor(Rgb colour) = 0;
  // Draws `text` opaque (black background) with its top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual TextExtent GetTextExtent(std::string_view text) = 0;
  // Draws `text` at (x, y) in place of the text drawn there before, whose
  // extent was `previous` (0 x 0: none): that extent is filled, then the text
  // drawn opaque. A canvas that remembers what it drew may repaint only
  // where the two texts differ, as long as the pixels come out the same.
  virtual void ReplaceText(int x, int y, TextExtent previous, std::string_view text) {
    if (previous.width != 0 || previous.height != 0) FillRect(x, y, previous.width, previous.height);
    TextOut(x, y, text);
  }
  // Fills the rectangle with the selected brush (black).
  virtual void FillRect(int x, int y, int width, int height) = 0;
  // Copies the block (srcX, srcY, width, height) of `bitmap` to (destX, destY).
  virtual void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                          int destY) = 0;
  virtual FontMetrics GetFontMetrics() = 0;
  // How fine a picture the canvas can show: 1, or 2 on a screen with two
  // (or 1.5) device pixels per pixel. CopyBitmap then takes a bitmap of that
  // scale, its block in the bitmap's own pixels, placed in canvas pixels.
  virtual int PictureScale() { return 1; }

  // Where pictures and text meet. SetClip limits every drawing call to the
  // rectangle until ClearClip; TextOverlay draws only the letters of `text`
  // (no background), in the selected colour, over what is there. A canvas
  // without pictures (the terminal's) may leave all three empty.
  virtual void SetClip(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
  virtual void ClearClip() {}
  virtual void TextOverlay(int /*x*/, int /*y*/, std::string_view /*text*/) {}
};

// A canvas that draws nothing, of a plain 8 x 16 pixel font: the passes of
// a window not drawn yet (they still set the icon, the tip and the title),
// and the benchmarks of the pass's arithmetic alone.
class NullCanvas final : public Canvas {
 public:
  void SetTextColor(Rgb) override {}
  void TextOut(int, int, std::string_view) override {}
  TextExtent GetTextExtent(std::string_view text) override {
    return {static_cast<int>(text.size()) * 8, 16};
  }
  void FillRect(int, int, int, int) override {}
  void CopyBitmap(const Bitmap&, int, int, int, int, int, int) override {}
  FontMetrics GetFontMetrics() override { return {16, 0, 8}; }
};

}  // namespace platform
