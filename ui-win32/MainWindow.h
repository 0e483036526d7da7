#pragma once
// The program's one window on Windows: class "QUILLET", the report painted
// into a memory device context and copied on WM_PAINT, the "&File" menu and
// the keyboard, the timer, the notification-area icon, the dialogs and the
// clipboard copies. Everything runs on the window's thread.

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "platform/WindowPosition.h"
#include "platform/win32/GdiCanvas.h"
#include "report/ReportEngine.h"
#include "report/ShellSink.h"
#include "shell/MenuModel.h"
#include "ui-win32/ReportAccessible.h"
#include "ui-win32/TrayIcon.h"

struct HWND__;
struct HINSTANCE__;
struct HFONT__;
struct HMENU__;
struct HICON__;

namespace win32ui {

inline constexpr wchar_t kWindowClass[] = L"QUILLET";
inline constexpr int kReportTimerId = 1;
inline constexpr int kCopyWindowTimerId = 2;
inline constexpr int kCopyWindowDelayMs = 200;  // a closed menu's fade has ended
inline constexpr int kReportLines = 31;         // window height in lines
inline constexpr int kReportPointSize = 10;     // the report's font, points

// Start at login as the menus show it: the program's Run value.
class StartAtLogin {
 public:
  virtual ~StartAtLogin() = default;
  // At window creation: the entry is written when missing or different.
  virtual void EnsureAtStart() = 0;
  // The entry is present and switched on.
  virtual bool Enabled() = 0;
  // Switches it on or off; false when that could not be written.
  virtual bool SetEnabled(bool on) = 0;
};

// What the program around the window provides.
struct ShellServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;
  platform::SettingsStore& settings;
  StartAtLogin* startAtLogin = nullptr;  // null: the item stays unchecked and does nothing
  bool useTray = true;  // false: behave as on a desktop without a notification area
  std::wstring helpPath;  // what F1 opens; "" = README.txt beside the program
  // Export Calendar's file: given the suggested name, the path to write or ""
  // for none. Empty: the system's save dialog asks.
  std::function<std::wstring(const std::wstring&)> savePath;
};

// A point on the screen, pixels.
struct TrayPoint {
  int x = 0, y = 0;
};

class MainWindow final : public report::ShellSink {
 public:
  explicit MainWindow(ShellServices services);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Registers the class "QUILLET" once per process; false on failure.
  static bool RegisterWindowClass(HINSTANCE__* instance);
  // Creates the window (not yet shown); false on failure.
  bool Create(HINSTANCE__* instance);
  // The start: into the notification area (minimised, then hidden), or
  // shown where there is none.
  void Start();
  // The message loop with the window's keyboard shortcuts; returns the
  // code of the quit message.
  int RunMessageLoop();

  // A menu, tray or keyboard command by its id.
  void Command(int id);
  // What the timer runs: a pass without forceAll.
  void Tick();
  // "E&xit": the timer stops, the icon goes, the window is destroyed.
  void Exit();

  // report::ShellSink
  void SetWindowTitle(std::string_view title) override;
  void SetTrayIcon(int index, std::string_view tip) override;

  HWND__* hwnd() const { return hwnd_; }
  report::ReportEngine& engine() { return engine_; }
  platform::GdiCanvas* canvas() { return canvas_.get(); }
  int timerPeriodMs() const { return timerPeriodMs_; }  // 0: stopped
  bool iconic() const;
  bool trayIconShown() const { return tray_.added(); }
  bool trayVersion4() const { return tray_.version4(); }
  int trayMenusShown() const { return trayMenusShown_; }
  TrayPoint trayMenuAt() const { return trayMenuAt_; }
  int trayIconIndex() const { return trayIndex_; }
  const std::wstring& trayTip() const { return tray_.tip(); }
  int pauseCommand() const { return pauseId_; }  // 3060 ("&Pause"/"&Stop") or 3070 ("&Run")
  // The notification-area menu (built from the shell's model when first
  // needed), its one drop-down.
  HMENU__* trayPopup();
  int dpi() const { return dpi_; }
  // The client size the report asks for at the current DPI, pixels.
  int reportWidth() const;
  int reportHeight() const;
  // The keyboard's row in the report (1 ... 31) and its frame.
  const ReportFocus& reportFocus() const { return reportFocus_; }
  int lineHeight() const;
  // The report as plain text, one row per line ("Copy T&ext").
  std::string ReportText();

  // The window procedure's entry: the handle as soon as it exists, then
  // every message.
  void Attach(HWND__* hwnd) { hwnd_ = hwnd; }
  std::intptr_t HandleMessage(unsigned message, std::uintptr_t w, std::intptr_t l);

 private:
  void OnCreate();
  void AddOptionsMenu();
  static bool SystemHighContrast();
  void FollowSystemContrast();
  void SetHighContrast(bool on);
  void MakeFont();
  void SizeWindow(const void* suggestedRect);
  void StateCheck();
  void PostStateCheck();
  void StartTimer();
  void StopTimer();
  void Pass(bool forceAll);
  // The pause item after `commandId` ran, as the menu model renames it.
  void RenamePause(int commandId);
  shell::MenuState MenuState() const;
  void RunSetTime();
  void RunSetLocation();
  void RunExportCalendar();
  void Open();
  void PutAway();
  // A callback of the tray icon: the event (a mouse message, NIN_SELECT,
  // NIN_KEYSELECT or WM_CONTEXTMENU) and, in version 4, the anchor point.
  void TrayClicked(unsigned event, int anchorX = 0, int anchorY = 0);
  // The tray menu at (x, y), or at the cursor.
  void ShowTrayMenu(const TrayPoint* at = nullptr);
  void MenuOpening(HMENU__* menu);
  void ToggleStartAtLogin();
  void CopyClientArea();
  void CopyWholeWindow();
  void CopyText();
  void OpenHelp();
  void DpiChanged(int dpi, const void* suggestedRect);
  void RestorePosition();
  void KeepInsideWorkArea();
  void SavePosition();
  HICON__* TrayIconPicture(int index);

  ShellServices services_;
  report::ReportEngine engine_;
  HWND__* hwnd_ = nullptr;
  HINSTANCE__* instance_ = nullptr;
  HFONT__* font_ = nullptr;
  HMENU__* trayMenu_ = nullptr;
  HICON__* bigIcon_ = nullptr;
  HICON__* smallIcon_ = nullptr;
  std::unique_ptr<platform::GdiCanvas> canvas_;
  TrayIcon tray_;
  unsigned taskbarCreated_ = 0;
  int dpi_ = 96;
  int lastIconic_ = -2;  // -2: not yet known
  int timerPeriodMs_ = 0;
  int pauseId_ = 3060;
  shell::PauseItem pauseItem_ = shell::PauseItem::Pause;
  int trayIndex_ = -1;
  bool statePosted_ = false;
  bool exiting_ = false;
  bool active_ = false;
  bool skipButtonUp_ = false;  // the button-up ending a double click on the tray icon
  int trayMenusShown_ = 0;     // tray menus opened (for the tests)
  TrayPoint trayMenuAt_;       // where the last one opened
  unsigned long deactivatedAt_ = 0;  // tick count of the last deactivation
  std::optional<platform::WindowPosition> savedPosition_;  // restored or last written
  ReportFocus reportFocus_;
  ReportAccessibleHolder accessible_;  // the report to assistive technology
};

}  // namespace win32ui
