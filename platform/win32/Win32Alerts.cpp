#include "platform/Win32Alerts.h"

#include "platform/win32/Wide.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

void MessageBoxAlerts::ShowWarning(std::string_view caption, std::string_view text) {
  const std::wstring c = win32::Wide(caption);
  const std::wstring t = win32::Wide(text);
  MessageBoxW(static_cast<HWND>(owner_), t.c_str(), c.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void MessageBoxAlerts::RequestQuit(int exitCode) { PostQuitMessage(exitCode); }

}  // namespace platform
