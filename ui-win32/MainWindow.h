#pragma once
// The program's one window on Windows: class "QUILLET", the report painted
// into a memory device context and copied on WM_PAINT, the menus built from
// the shell's model, the timer, the notification-area icon, the dialogs and
// the clipboard. What the program does is shell::Desktop's; this is its
// Win32 host. Everything runs on the window's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/GdiCanvas.h"
#include "shell/Desktop.h"
#include "shell/WindowPlace.h"
#include "ui-win32/ComingUpWindow.h"
#include "ui-win32/Icons.h"
#include "ui-win32/DayChartWindow.h"
#include "ui-win32/MoonCalendarWindow.h"
#include "ui-win32/ReportAccessible.h"
#include "ui-win32/TrayIcon.h"

struct HWND__;
struct HINSTANCE__;
struct HFONT__;
struct HMENU__;
struct HACCEL__;
struct HICON__;

namespace win32ui {

inline constexpr wchar_t kWindowClass[] = L"QUILLET";
inline constexpr int kReportTimerId = 1;
inline constexpr int kCopyWindowTimerId = 2;
inline constexpr int kWakeTimerId = 3;          // the one-shot wake (shell::Host::WakeAfter)
inline constexpr int kCopyWindowDelayMs = 200;  // a closed menu's fade has ended
inline constexpr int kReportLines = 31;         // window height in lines
inline constexpr int kReportPointSize = 10;     // the report's font, points

// Start at login as the menus show it: the program's Run value.
using StartAtLogin = shell::StartAtLogin;

// What the program around the window provides.
struct ShellServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;
  platform::SettingsStore& settings;
  StartAtLogin* startAtLogin = nullptr;  // null: the item stays unchecked and does nothing
  bool useTray = true;                   // false: behave as on a desktop without a notification area
  std::wstring helpPath;                 // what F1 opens; "" = README.txt beside the program
  // Export Calendar's file: given the suggested name, the path to write or ""
  // for none. Empty: the system's save dialog asks.
  std::function<std::wstring(const std::wstring&)> savePath;
};

// A point on the screen, pixels.
struct TrayPoint {
  int x = 0, y = 0;
};

class MainWindow final : public shell::Host {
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

  // A menu, tray or keyboard command by its id; the timer's pass.
  void Command(int id) { desktop_->Command(id); }
  void Tick() { desktop_->Tick(); }

  shell::Desktop& desktop() { return *desktop_; }
  HWND__* hwnd() const { return hwnd_; }
  report::ReportEngine& engine() { return desktop_->engine(); }
  platform::GdiCanvas* canvas() { return canvas_.get(); }
  int timerPeriodMs() const { return timerPeriodMs_; }  // 0: stopped
  int wakeDelayMs() const { return wakeDelayMs_; }      // the wake pending, 0: none
  bool iconic() const { return Iconic(); }
  bool trayIconShown() const { return tray_.added(); }
  bool trayVersion4() const { return tray_.version4(); }
  int trayMenusShown() const { return trayMenusShown_; }
  TrayPoint trayMenuAt() const { return trayMenuAt_; }
  int trayIconIndex() const { return trayIndex_; }
  const std::wstring& trayTip() const { return tray_.tip(); }
  TrayIcon& tray() { return tray_; }
  // The pause item's command now: 3060 ("&Pause"/"&Stop") or 3070 ("&Run").
  int pauseCommand() const;
  // The notification-area menu (built from the shell's model when first
  // needed), its one drop-down.
  HMENU__* trayPopup();
  // The window's keyboard table, made from the shell's model with the window.
  HACCEL__* accelerators() const { return keys_; }
  HWND__* comingUpWindow() const { return comingUp_.hwnd(); }
  MoonCalendarWindow& moonCalendar() { return calendar_; }
  DayChartWindow& dayChart() { return chart_; }
  int dpi() const { return dpi_; }
  // Device pixels per layout unit the report is drawn at: the monitor's
  // (dpi / 96), or less where the window would not fit the work area.
  double reportScale() const;
  // The client size the report asks for at the current DPI, pixels.
  int reportWidth() const;
  int reportHeight() const;
  // The keyboard's row in the report (1 ... 31) and its frame.
  const ReportFocus& reportFocus() const { return reportFocus_; }
  int lineHeight() const;        // layout units
  int deviceLineHeight() const;  // device pixels: a row's height on the screen

  // shell::Host
  void StartTimer(int periodMs) override;
  void StopTimer() override;
  void WakeAfter(int delayMs) override;
  bool Iconic() const override;
  void Paint(bool forceAll) override;
  void SetTitle(std::string_view title) override;
  void SetTrayIcon(int index, bool turned, std::string_view tip) override;
  void IconicChanged(bool iconic) override;
  void OpenWindow() override;
  void PutAwayWindow() override;
  void UpdateMenus(const shell::MenuState& state) override;
  std::optional<double> AskTime(double displayInstant) override;
  bool AskLocation() override;
  std::optional<report::CalendarChoice> AskCalendarChoice(const report::CalendarChoice& initial,
                                                          shell::DialogOver over) override;
  std::string AskSavePath(std::string_view suggestedName, shell::DialogOver over) override;
  void ShowAbout() override;
  std::optional<shell::ReminderSettings> AskReminders(const shell::ReminderSettings& current,
                                                      shell::NotificationChannel channel) override;
  void ShowComingUp(const shell::ComingUpList& list, std::string_view title, std::string_view text,
                    bool bringUp) override;
  void RefreshComingUp(const shell::ComingUpList& list) override;
  void ShowMoonCalendar(double shownJd, double todayJd, bool bringUp) override;
  void ShowDayChart(double shownJd, bool live, bool bringUp) override;
  void CopyClientArea() override;
  void CopyWholeWindow() override;
  void CopyText(std::string_view utf8) override;
  shell::NotificationChannel Channel() override;
  bool Notify(const shell::Notification& n) override;
  bool OpenHelp(shell::ManualPlace& place) override;
  void Quit() override;

  // The window procedure's entry: the handle as soon as it exists, then
  // every message.
  void Attach(HWND__* hwnd) { hwnd_ = hwnd; }
  std::intptr_t HandleMessage(unsigned message, std::uintptr_t w, std::intptr_t l);

 private:
  void OnCreate();
  void SizeWindow(const void* suggestedRect);
  // A callback of the tray icon: the event (a mouse message, NIN_SELECT,
  // NIN_KEYSELECT or WM_CONTEXTMENU) and, in version 4, the anchor point.
  void TrayClicked(unsigned event, int anchorX = 0, int anchorY = 0);
  // The tray menu at (x, y), or at the cursor.
  void ShowTrayMenu(const TrayPoint* at = nullptr);
  void DpiChanged(int dpi, const void* suggestedRect);
  HICON__* TrayIconPicture();

  ShellServices services_;
  shell::WindowPlace place_;  // the window's corner between runs
  HWND__* hwnd_ = nullptr;
  HINSTANCE__* instance_ = nullptr;
  HFONT__* font_ = nullptr;
  HMENU__* trayMenu_ = nullptr;
  HACCEL__* keys_ = nullptr;
  WindowIcons windowIcons_;
  std::unique_ptr<platform::GdiCanvas> canvas_;
  TrayIcon tray_;
  unsigned taskbarCreated_ = 0;
  int dpi_ = 96;
  int timerPeriodMs_ = 0;
  int wakeDelayMs_ = 0;
  int trayIndex_ = -1;
  bool trayTurned_ = false;
  bool statePosted_ = false;
  bool exiting_ = false;
  TrayClicks trayClicks_;
  int trayMenusShown_ = 0;  // tray menus opened (for the tests)
  TrayPoint trayMenuAt_;    // where the last one opened
  ReportFocus reportFocus_;
  ReportAccessibleHolder accessible_;  // the report to assistive technology
  ComingUpWindow comingUp_;
  MoonCalendarWindow calendar_;
  DayChartWindow chart_;
  std::unique_ptr<shell::Desktop> desktop_;  // made last: it calls back into the members above
};

}  // namespace win32ui
