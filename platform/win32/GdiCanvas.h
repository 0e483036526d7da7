#pragma once
// The report's canvas on Windows: a memory device context over a 32-bit
// top-down DIB section, which the window copies to the screen on WM_PAINT
// and the clipboard copy reads. Text is drawn opaque on black with the
// font it is given; bitmaps (0xRRGGBB, the DIB's own pixel layout) are
// stretched by the bitmap scale (the monitor's DPI / 96).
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
struct HBRUSH__;

namespace platform {

// The canvas's text for the W functions: UTF-8 when it is valid UTF-8, else
// the bytes read as Latin-1 (the report's classic 8-bit texts).
std::wstring CanvasWideText(std::string_view text);

class GdiCanvas final : public Canvas {
 public:
  // A width x height surface, black, drawing with `font` (not owned: it must
  // outlive the canvas or be replaced first). Needs no window.
  GdiCanvas(int width, int height, HFONT__* font, double bitmapScale = 1.0);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // A new size (cleared to black) or font; the metrics follow the font.
  void Resize(int width, int height);
  void SetFont(HFONT__* font, double bitmapScale);
  // Clears the whole surface to black.
  void Clear();

  bool valid() const { return pixels_ != nullptr; }
  HDC__* dc() const { return dc_; }
  HBITMAP__* bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel (x, y) as 0xRRGGBB; 0 outside the surface.
  std::uint32_t PixelAt(int x, int y) const;
  double bitmapScale() const { return bitmapScale_; }

  void SetTextColor(Rgb colour) override;
  void TextOut(int x, int y, std::string_view text) override;
  TextExtent GetTextExtent(std::string_view text) override;
  void FillRect(int x, int y, int width, int height) override;
  void CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                  int destY) override;
  FontMetrics GetFontMetrics() override { return metrics_; }

 private:
  void MakeSurface(int width, int height);
  void FreeSurface();
  void ReadMetrics();

  HDC__* dc_ = nullptr;
  HBITMAP__* bitmap_ = nullptr;
  void* previousBitmap_ = nullptr;
  void* previousFont_ = nullptr;
  void* previousBrush_ = nullptr;
  HFONT__* font_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  double bitmapScale_ = 1.0;
  FontMetrics metrics_;
};

}  // namespace platform
