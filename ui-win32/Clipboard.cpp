#include "ui-win32/Clipboard.h"

#include <string>

#include "platform/win32/GdiCanvas.h"

#include "ui-win32/SystemHeaders.h"

#include <cstring>

namespace win32ui {
namespace {

// A packed DIB (header, then bottom-up 24-bit rows) of the bitmap, in
// movable global memory for the clipboard; null on failure.
HGLOBAL PackedDib(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, the most widely read form
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
  header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage);
  if (memory == nullptr) return nullptr;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
  if (bytes == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(bytes, &header, sizeof header);
  BITMAPINFO info{};
  info.bmiHeader = header;
  const int rows =
      GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bytes + sizeof header, &info, DIB_RGB_COLORS);
  GlobalUnlock(memory);
  if (rows != height) {
    GlobalFree(memory);
    return nullptr;
  }
  return memory;
}

}  // namespace

bool PutBitmapOnClipboard(HWND owner, int width, int height, const std::function<void(HDC__*)>& draw) {
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  ReleaseDC(nullptr, screen);
  if (memory == nullptr) return false;
  bool done = false;
  if (bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory);
    SelectObject(memory, previous);
    HGLOBAL dib = PackedDib(memory, bitmap, width, height);
    if (OpenClipboard(owner)) {
      EmptyClipboard();
      // The clipboard owns what it was given.
      if (SetClipboardData(CF_BITMAP, bitmap) != nullptr) bitmap = nullptr;
      if (dib != nullptr && SetClipboardData(CF_DIB, dib) != nullptr) dib = nullptr;
      done = bitmap == nullptr;
      CloseClipboard();
    }
    if (dib != nullptr) GlobalFree(dib);
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
  DeleteDC(memory);
  return done;
}

bool PutTextOnClipboard(HWND owner, const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* p = GlobalLock(memory);
  if (p == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(p, text.c_str(), bytes);
  GlobalUnlock(memory);
  bool done = false;
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
  }
  if (!done) GlobalFree(memory);
  return done;
}

bool PutTextLinesOnClipboard(HWND owner, std::string_view utf8) {
  std::string text;
  for (const char c : utf8) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return PutTextOnClipboard(owner, platform::CanvasWideText(text));
}

bool PutWindowOnClipboard(HWND window) {
  RECT r{};
  HDC screen = GetWindowRect(window, &r) ? GetDC(nullptr) : nullptr;
  if (screen == nullptr) return false;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const bool put = PutBitmapOnClipboard(window, w, h, [screen, r, w, h](HDC__* target) {
    BitBlt(target, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  });
  ReleaseDC(nullptr, screen);
  return put;
}

}  // namespace win32ui
