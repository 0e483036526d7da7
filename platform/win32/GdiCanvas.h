#pragma once
// The report's canvas on Windows: a memory device context over a 32-bit
// top-down DIB section, which the window copies to the screen on WM_PAINT
// and the clipboard copy reads.
//
// The report draws in the layout's own units (the pixels of a 96-DPI
// screen); the device context scales them to the monitor's pixels with a
// world transform, so text is rendered by the font at the monitor's
// resolution (sharp), and the grid, the picture square and the clip stay
// where the layout puts them. Text is drawn opaque on black with the font
// it is given; bitmaps (0xRRGGBB, the DIB's own pixel layout) are stretched
// to their place.
//
// Handles are declared here without the system header, which stays in the
// .cpp file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

struct HDC__;
struct HBITMAP__;
struct HFONT__;

namespace platform {

// The canvas's text for the W functions: UTF-8 when it is valid UTF-8, else
// the bytes read as Latin-1 (the report's classic 8-bit texts).
std::wstring CanvasWideText(std::string_view text);

class GdiCanvas final : public Canvas {
 public:
  // A surface of width x height layout units, black, drawing with `font`
  // (not owned: it must outlive the canvas); `scale`
  // device pixels per layout unit (the monitor's DPI / 96). Needs no window.
  GdiCanvas(int width, int height, HFONT__* font, double scale = 1.0);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // A new size in layout units and scale (cleared to black); the metrics
  // are read again at the new scale.
  void Resize(int width, int height, double scale);
  // Clears the whole surface to black.
  void Clear();

  bool valid() const { return pixels_ != nullptr; }
  double scale() const { return scale_; }
  // The surface in device pixels.
  int deviceWidth() const { return deviceWidth_; }
  int deviceHeight() const { return deviceHeight_; }
  // Device pixel (x, y) as 0xRRGGBB; 0 outside the surface.
  std::uint32_t PixelAt(int x, int y) const;
  // Copies device pixels (x, y, width, height) of the surface to `target`
  // at (destX, destY) of its device coordinates.
  void BlitTo(HDC__* target, int destX, int destY, int x, int y, int width, int height) const;
  // The memory DC and its bitmap (with the scale in force: read them
  // through BlitTo).
  HDC__* dc() const { return dc_; }
  HBITMAP__* bitmap() const { return bitmap_; }

  void SetTextColor(Rgb colour) override;
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override { return metrics_; }
  void SetClip(int x, int y, int width, int height) override;
  void ClearClip() override;
  void TextOverlay(int x, int y, std::string_view text) override;

 private:
  void MakeSurface(int width, int height);
  void FreeSurface();
  void ReadMetrics();
  void ApplyScale();

  HDC__* dc_ = nullptr;
  HBITMAP__* bitmap_ = nullptr;
  void* previousBitmap_ = nullptr;
  void* previousFont_ = nullptr;
  void* previousBrush_ = nullptr;
  HFONT__* font_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int deviceWidth_ = 0;
  int deviceHeight_ = 0;
  double scale_ = 1.0;
  FontMetrics metrics_;
};

}  // namespace platform
