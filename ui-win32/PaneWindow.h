#pragma once
// What our windows with one drawn pane (the day chart's picture, the Moon
// calendar's grid) share of Win32: the frame's and the pane's window
// procedures, which find the window object the creation passed in, and
// the registration of both classes.

#include <cstdint>

#include "ui-win32/SystemHeaders.h"

namespace win32ui {

// The frame's procedure: the object comes with WM_NCCREATE (CreateWindowExW's
// last argument), is kept in GWLP_USERDATA and told its window
// (T::Attach); every message then goes to T::Frame.
template <typename T>
LRESULT CALLBACK FrameProcOf(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* window = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    window = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window != nullptr) window->Attach(hwnd);
  }
  if (window == nullptr) return DefWindowProcW(hwnd, message, w, l);
  return static_cast<LRESULT>(window->Frame(message, w, l));
}

// The pane's procedure: the same object, whose `pane` member says which
// window its pane is (none until CreateWindowExW has returned: those
// messages go to DefWindowProcW) and whose `handle` member takes the rest.
template <typename T, HWND__* (T::*pane)() const,
          std::intptr_t (T::*handle)(unsigned, std::uintptr_t, std::intptr_t)>
LRESULT CALLBACK PaneProcOf(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* window = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    window = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  if (window == nullptr || (window->*pane)() != hwnd) return DefWindowProcW(hwnd, message, w, l);
  return static_cast<LRESULT>((window->*handle)(message, w, l));
}

// Registers the frame's class (redrawn on resizing, the dialog colour
// behind) and the pane's (with `paneStyle`, no background), each unless it
// is already; false when one cannot be.
inline bool RegisterFrameAndPane(HINSTANCE instance, const wchar_t* frameClass, WNDPROC frameProc,
                                 const wchar_t* paneClass, WNDPROC paneProc, UINT paneStyle) {
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(instance, frameClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = frameProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = frameClass;
    if (RegisterClassExW(&wc) == 0) return false;
  }
  if (!GetClassInfoExW(instance, paneClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = paneStyle;
    wc.lpfnWndProc = paneProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = paneClass;
    if (RegisterClassExW(&wc) == 0) return false;
  }
  return true;
}

}  // namespace win32ui
