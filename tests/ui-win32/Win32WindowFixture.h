#pragma once
// What the Win32 window tests share (under Wine, no display needed: Wine's
// null driver): a scratch registry key, the window over a fake clock and
// zone (Shell), a fake work area, and delivering what is posted (Pump).

#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <cwctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "location/CityTable.h"
#include "location/FieldHints.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/NamedMutex.h"
#include "platform/RecordingCanvas.h"
#include "platform/RegistrySettingsStore.h"
#include "platform/SystemZone.h"
#include "platform/WindowPosition.h"
#include "platform/win32/GdiCanvas.h"
#include "report/Commands.h"
#include "report/Presentation.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"
#include "almanac/ICalendar.h"
#include "report/PlaceClock.h"
#include "platform/SystemServices.h"
#include "platform/ZoneDatabase.h"
#include "astro/Calendar.h"
#include "report/Layout.h"
#include "report/StringTable.h"
#include "resources/Images.h"
#include "shell/ComingUp.h"
#include "shell/ComingUpDetails.h"
#include "shell/Reminders.h"
#include "shell/RemindersForm.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/Icons.h"
#include "ui-win32/MainWindow.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Screens.h"
#include "ui-win32/StartAtLogin.h"
#include "ui-win32/Text.h"
#include "ui-win32/TrayIcon.h"
#include "report/ReportText.h"
#include "ui-win32/SystemHeaders.h"
#include <oleacc.h>
#include <commctrl.h>

namespace shell {
// Keys in a failure read as "Ctrl+Q -> 1050".
inline void PrintTo(const KeyCommand& k, std::ostream* os) { *os << k.key << " -> " << k.id; }
}  // namespace shell

namespace {

constexpr long long kInstant = 1692000000;  // 2023-08-14 08:00 UTC

// A scratch key under HKEY_CURRENT_USER, removed at the end of the test.
struct ScratchKey {
  std::string path;
  explicit ScratchKey(const char* tag)
      : path("Software\\VX9\\QuilletTests\\" + std::string(tag) + "-" +
             std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str());
  }
  ~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str()); }

  std::vector<BYTE> Read(const char* name) const {
    std::vector<BYTE> bytes(256);
    DWORD size = static_cast<DWORD>(bytes.size());
    if (RegGetValueW(HKEY_CURRENT_USER, win32ui::Widen(path).c_str(), win32ui::Widen(name).c_str(),
                     RRF_RT_ANY, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
      return {};
    bytes.resize(size);
    return bytes;
  }
  std::int32_t Int(const char* name, std::size_t at = 0) const {
    const std::vector<BYTE> b = Read(name);
    std::int32_t v = 0;
    if (b.size() >= at + 4) std::memcpy(&v, b.data() + at, 4);
    return v;
  }
  double Double(const char* name) const {
    const std::vector<BYTE> b = Read(name);
    double v = 0;
    if (b.size() == 8) std::memcpy(&v, b.data(), 8);
    return v;
  }
  std::wstring Text(const char* name) const {
    const std::vector<BYTE> b = Read(name);
    if (b.size() < 2) return {};
    return std::wstring(reinterpret_cast<const wchar_t*>(b.data()), b.size() / 2 - 1);
  }
};

// Start at login in memory.
struct MemoryStartAtLogin final : win32ui::StartAtLogin {
  void EnsureAtStart() override { ++ensured; }
  bool Enabled() override { return on; }
  bool SetEnabled(bool value) override {
    on = value;
    return true;
  }
  int ensured = 0;
  bool on = true;
};

// Delivers what is posted, without waiting.
inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// While it lives, every monitor's work area is taken to be `area` (the
// null display's screen is too small for the report at 192 DPI, which the
// window would then draw smaller to fit).
struct FakeWorkArea {
  explicit FakeWorkArea(platform::ScreenRect area = {0, 0, 3840, 2100}) : area(area) {
    win32ui::SetWorkAreaForTests(&this->area);
  }
  ~FakeWorkArea() { win32ui::SetWorkAreaForTests(nullptr); }
  platform::ScreenRect area;
};

struct Shell {
  explicit Shell(const char* tag, bool tray = false)
      : key(tag),
        store(key.path, false, {"CITY"}, false),
        window(win32ui::ShellServices{
            clock, zone, alerts, store, &login, tray, {}, [this](const std::wstring&) {
              return exportPath;
            }}) {
    EXPECT_TRUE(win32ui::MainWindow::RegisterWindowClass(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(window.Create(GetModuleHandleW(nullptr)));
  }
  win32ui::MainWindow& Start() {
    window.Start();
    Pump();
    return window;
  }
  HWND hwnd() const { return window.hwnd(); }
  std::wstring MenuText(int id) const {
    wchar_t text[64] = {};
    GetMenuStringW(GetMenu(hwnd()), static_cast<UINT>(id), text, 64, MF_BYCOMMAND);
    return text;
  }
  bool Checked(int id) {
    HMENU file = GetSubMenu(GetMenu(hwnd()), 0);
    SendMessageW(hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    return (GetMenuState(file, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  void Send(int id) {
    SendMessageW(hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    Pump();
  }

  ScratchKey key;
  platform::FakeClock clock{kInstant, 120};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  MemoryStartAtLogin login;
  platform::RegistrySettingsStore store;
  std::wstring exportPath;  // what Export Calendar's save dialog answers ("" = Cancel)
  win32ui::MainWindow window;
};

inline std::wstring WindowTitle(HWND hwnd) {
  wchar_t text[128] = {};
  GetWindowTextW(hwnd, text, 128);
  return text;
}

inline void CALLBACK CloseTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

}  // namespace
