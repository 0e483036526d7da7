#include "ui-win32/Icons.h"

#include <array>
#include <cstring>

#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

struct PhaseIconSet {
  int size = 0;
  std::array<HICON, 2 * resources::kPhaseIconCount> icons{};  // upright, then turned
};

PhaseIconSet& Set() {
  static PhaseIconSet set;
  return set;
}

}  // namespace

HICON MakeIcon(const resources::IconImage& image) {
  const int n = image.size;
  if (n <= 0) return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = n;
  header.bV5Height = -n;  // top-down, as the picture
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  std::memcpy(bits, image.argb.data(), image.argb.size() * sizeof(std::uint32_t));
  // The mask is unused where the colour bitmap has alpha; all zero.
  HBITMAP mask = CreateBitmap(n, n, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  if (mask != nullptr) DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

HICON PhaseIcon(int index, int size, bool turned) {
  if (index < 0 || index >= resources::kPhaseIconCount || size <= 0) return nullptr;
  PhaseIconSet& set = Set();
  if (set.size != size) {
    DestroyPhaseIcons();
    set.size = size;
  }
  HICON& icon = set.icons[static_cast<std::size_t>(index + (turned ? resources::kPhaseIconCount : 0))];
  if (icon == nullptr) icon = MakeIcon(resources::PhaseIcon(index, size, turned));
  return icon;
}

void DestroyPhaseIcons() {
  PhaseIconSet& set = Set();
  for (HICON& icon : set.icons) {
    if (icon != nullptr) DestroyIcon(icon);
    icon = nullptr;
  }
  set.size = 0;
}

void WindowIcons::Destroy() {
  if (big_ != nullptr) DestroyIcon(big_);
  if (small_ != nullptr) DestroyIcon(small_);
  big_ = small_ = nullptr;
}

void WindowIcons::Set(HWND hwnd, int dpi) {
  Destroy();
  big_ = MakeIcon(resources::WindowIcon(GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi))));
  small_ = MakeIcon(resources::WindowIcon(GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi))));
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_));
}

}  // namespace win32ui
