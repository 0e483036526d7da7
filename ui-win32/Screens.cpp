#include "ui-win32/Screens.h"

#include <optional>

#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

platform::ScreenRect Area(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

std::optional<platform::ScreenRect>& TestArea() {
  static std::optional<platform::ScreenRect> area;
  return area;
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<platform::ScreenRect>*>(data)->push_back(
        TestArea().value_or(Area(info.rcWork)));
  return TRUE;
}

}  // namespace

std::vector<platform::ScreenRect> WorkAreas() {
  std::vector<platform::ScreenRect> screens;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&screens));
  return screens;
}

platform::ScreenRect WorkAreaOf(HWND hwnd) {
  if (TestArea()) return *TestArea();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info))
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return Area(info.rcWork);
}

void SetWorkAreaForTests(const platform::ScreenRect* area) {
  TestArea() = area != nullptr ? std::optional(*area) : std::nullopt;
}

void KeepInsideWorkArea(HWND hwnd) {
  if (hwnd == nullptr || IsIconic(hwnd) || !IsWindowVisible(hwnd)) return;
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return;
  const platform::WindowPosition at =
      platform::PlaceInside({r.left, r.top}, r.right - r.left, r.bottom - r.top, WorkAreaOf(hwnd));
  if (at.x != r.left || at.y != r.top)
    SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void RestoreCorner(HWND hwnd, shell::WindowPlace& place) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (const auto at = place.Restore(r.right - r.left, r.bottom - r.top, WorkAreas()))
    SetWindowPos(hwnd, nullptr, at->x, at->y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void KeepCorner(HWND hwnd, shell::WindowPlace& place, bool shown) {
  if (hwnd == nullptr) return;
  RECT r{};
  if (IsIconic(hwnd)) {
    // Minimised: the restored place, in workspace coordinates, which start
    // at the work area's corner (past a task bar at the top or the left).
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement)) return;
    r = placement.rcNormalPosition;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info))
      OffsetRect(&r, info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
  } else if (!GetWindowRect(hwnd, &r)) {  // shown, or hidden in the tray where it was
    return;
  }
  place.Keep({r.left, r.top}, shown);
}

}  // namespace win32ui
