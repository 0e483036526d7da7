#include "platform/win32/GdiCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The system header's A/W name for TextOutW would rename our member.
#undef TextOut

namespace platform {
namespace {

// The widest letter or digit of the classic 8-bit set (Windows-1252) in the
// selected font, pixels: the report's grid unit, as on the other canvases.
// Symbols are left out, they would stretch the grid without being drawn.
int WidestLetter(HDC dc) {
  static constexpr wchar_t kExtraLetters[] = {0x0192, 0x0160, 0x0152, 0x017d,
                                              0x0161, 0x0153, 0x017e, 0x0178};
  int widest = 0;
  auto consider = [&](wchar_t c) {
    if (!IsCharAlphaNumericW(c)) return;
    SIZE size{};
    if (GetTextExtentPoint32W(dc, &c, 1, &size)) widest = std::max(widest, static_cast<int>(size.cx));
  };
  for (wchar_t c = 0x20; c <= 0xff; ++c) consider(c);
  for (const wchar_t c : kExtraLetters) consider(c);
  return widest;
}

}  // namespace

std::wstring CanvasWideText(std::string_view text) {
  if (text.empty()) return {};
  const int n = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), n, nullptr, 0);
  if (wide > 0) {
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), n, out.data(), wide);
    return out;
  }
  std::wstring out;
  out.reserve(text.size());
  for (const char c : text) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return out;
}

GdiCanvas::GdiCanvas(int width, int height, HFONT__* font, double scale)
    : font_(font), scale_(scale > 0 ? scale : 1.0) {
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_ == nullptr) return;
  SetGraphicsMode(dc_, GM_ADVANCED);
  previousBrush_ = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  if (font_ != nullptr) previousFont_ = SelectObject(dc_, font_);
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, RGB(0, 0, 0));
  ::SetTextColor(dc_, RGB(255, 255, 255));
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  MakeSurface(width, height);
  ReadMetrics();
}

GdiCanvas::~GdiCanvas() {
  if (dc_ == nullptr) return;
  FreeSurface();
  if (previousFont_ != nullptr) SelectObject(dc_, previousFont_);
  if (previousBrush_ != nullptr) SelectObject(dc_, previousBrush_);
  DeleteDC(dc_);
}

void GdiCanvas::ApplyScale() {
  const XFORM scale{static_cast<FLOAT>(scale_), 0.0f, 0.0f, static_cast<FLOAT>(scale_), 0.0f, 0.0f};
  SetWorldTransform(dc_, &scale);
}

void GdiCanvas::MakeSurface(int width, int height) {
  deviceWidth_ = std::max(static_cast<int>(std::ceil(std::max(width, 1) * scale_)), 1);
  deviceHeight_ = std::max(static_cast<int>(std::ceil(std::max(height, 1) * scale_)), 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = deviceWidth_;
  info.bmiHeader.biHeight = -deviceHeight_;  // top-down: row 0 first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr) {
    pixels_ = nullptr;
    return;
  }
  pixels_ = static_cast<std::uint32_t*>(bits);
  previousBitmap_ = SelectObject(dc_, bitmap_);
  ApplyScale();
  Clear();
}

void GdiCanvas::FreeSurface() {
  if (bitmap_ == nullptr) return;
  GdiFlush();
  SelectObject(dc_, previousBitmap_);
  DeleteObject(bitmap_);
  bitmap_ = nullptr;
  pixels_ = nullptr;
}

void GdiCanvas::Resize(int width, int height, double scale) {
  if (dc_ == nullptr) return;
  FreeSurface();
  scale_ = scale > 0 ? scale : 1.0;
  MakeSurface(width, height);
  ReadMetrics();
}

void GdiCanvas::Clear() {
  if (pixels_ == nullptr) return;
  GdiFlush();
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(deviceWidth_) * deviceHeight_, 0u);
}

void GdiCanvas::ReadMetrics() {
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc_, &tm)) {
    metrics_.height = tm.tmHeight;
    metrics_.externalLeading = tm.tmExternalLeading;
  }
  metrics_.maxCharWidth = WidestLetter(dc_);
  if (metrics_.maxCharWidth <= 0) metrics_.maxCharWidth = tm.tmMaxCharWidth;
}

std::uint32_t GdiCanvas::PixelAt(int x, int y) const {
  if (pixels_ == nullptr || x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return 0;
  GdiFlush();
  return pixels_[static_cast<std::size_t>(y) * deviceWidth_ + x] & 0xffffffu;
}

void GdiCanvas::BlitTo(HDC__* target, int destX, int destY, int x, int y, int width, int height) const {
  if (dc_ == nullptr || bitmap_ == nullptr) return;
  // The source in device pixels: no scale while copying.
  ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
  BitBlt(target, destX, destY, width, height, dc_, x, y, SRCCOPY);
  const XFORM scale{static_cast<FLOAT>(scale_), 0.0f, 0.0f, static_cast<FLOAT>(scale_), 0.0f, 0.0f};
  SetWorldTransform(dc_, &scale);
}

void GdiCanvas::SetTextColor(Rgb colour) {
  if (dc_ != nullptr) ::SetTextColor(dc_, RGB(colour.r, colour.g, colour.b));
}

void GdiCanvas::TextOut(int x, int y, std::string_view text) {
  if (dc_ == nullptr) return;
  const std::wstring wide = CanvasWideText(text);
  ::TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void GdiCanvas::TextOverlay(int x, int y, std::string_view text) {
  if (dc_ == nullptr) return;
  const std::wstring wide = CanvasWideText(text);
  SetBkMode(dc_, TRANSPARENT);
  ::TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
  SetBkMode(dc_, OPAQUE);
}

TextExtent GdiCanvas::GetTextExtent(std::string_view text) {
  if (dc_ == nullptr) return {};
  const std::wstring wide = CanvasWideText(text);
  SIZE size{};
  if (!GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size)) return {};
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

void GdiCanvas::FillRect(int x, int y, int width, int height) {
  if (dc_ != nullptr) PatBlt(dc_, x, y, width, height, PATCOPY);
}

void GdiCanvas::SetClip(int x, int y, int width, int height) {
  if (dc_ == nullptr) return;
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, x, y, x + width, y + height);
}

void GdiCanvas::ClearClip() {
  if (dc_ != nullptr) SelectClipRgn(dc_, nullptr);
}

void GdiCanvas::CopyBitmap(const Bitmap& bitmap, int srcX, int srcY, int width, int height, int destX,
                           int destY) {
  if (dc_ == nullptr || width <= 0 || height <= 0) return;
  // The block as a top-down DIB of its own (the source clipped to the bitmap).
  std::vector<std::uint32_t> block(static_cast<std::size_t>(width) * height, 0u);
  for (int row = 0; row < height; ++row) {
    const int sy = srcY + row;
    if (sy < 0 || sy >= bitmap.height) continue;
    for (int col = 0; col < width; ++col) {
      const int sx = srcX + col;
      if (sx < 0 || sx >= bitmap.width) continue;
      block[static_cast<std::size_t>(row) * width + col] = bitmap.At(sx, sy) & 0xffffffu;
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc_, scale_ == 1.0 ? COLORONCOLOR : HALFTONE);
  SetBrushOrgEx(dc_, 0, 0, nullptr);
  StretchDIBits(dc_, destX, destY, width, height, 0, 0, width, height, block.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace platform
