#pragma once
// The desktop program without its toolkit: the command table, the timer's
// period and the state checks, the menus' states, the options, Export
// Calendar, Coming Up and the reminders. Each front end implements Host
// (drawing, dialogs, clipboard, the tray, notifications) and forwards its
// window's events here; tests drive it with a fake host.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "report/ICalendar.h"
#include "report/PlaceClock.h"
#include "report/ReportEngine.h"
#include "report/ShellSink.h"
#include "shell/ComingUp.h"
#include "shell/MenuModel.h"
#include "shell/Options.h"
#include "shell/Reminders.h"

namespace shell {

// The program starting at login: the autostart entry (Linux) or the Run
// value (Windows).
class StartAtLogin {
 public:
  virtual ~StartAtLogin() = default;
  // At start-up: the entry is written when missing or different.
  virtual void EnsureAtStart() = 0;
  virtual bool Enabled() = 0;
  // False when that could not be written.
  virtual bool SetEnabled(bool on) = 0;
};

// How a reminder reaches the user, best first.
enum class NotificationChannel {
  Desktop,      // the desktop's notifications (D-Bus on Linux, the balloon/toast on Windows)
  TrayMessage,  // the tray icon's own message
  None,         // nothing can show one
};

// What only a toolkit can do. Every call comes on the window's thread.
class Host {
 public:
  virtual ~Host() = default;

  // The report timer: Desktop::Tick every `periodMs` until stopped.
  virtual void StartTimer(int periodMs) = 0;
  virtual void StopTimer() = 0;

  // The window: minimised or hidden into the notification area.
  virtual bool Iconic() const = 0;
  // The icon is in a notification area (the window can hide behind it).
  virtual bool TrayAvailable() const = 0;
  // A pass of the report on the host's canvas, then shown (when not iconic).
  virtual void Paint(bool forceAll) = 0;
  // "&Open": shown, restored, above the others, active.
  virtual void OpenWindow() = 0;
  // Esc, Ctrl+W, the close box: into the notification area, else minimised.
  virtual void PutAwayWindow() = 0;
  // A window that became minimised goes behind the tray icon.
  virtual void HideIntoTray() = 0;
  // The menus (the File menu, the Options menu and the tray menu) take the
  // texts, checks and enabled states of the model for `state`.
  virtual void UpdateMenus(const MenuState& state) = 0;

  // Dialogs. Each returns what OK gave, or nothing for Cancel.
  virtual std::optional<double> AskTime(double displayInstant) = 0;  // Set Time: the instant (JD, UT)
  virtual bool AskLocation() = 0;  // Set Location: true after a committed OK
  virtual std::optional<report::CalendarChoice> AskCalendarChoice(const report::CalendarChoice& initial) = 0;
  // The file to write, given the suggested name; "" for none.
  virtual std::string AskSavePath(std::string_view suggestedName) = 0;
  virtual void ShowAbout() = 0;
  // The Reminders dialog; `channel` says what can show a reminder here (the
  // dialog says so when nothing can).
  virtual std::optional<ReminderSettings> AskReminders(const ReminderSettings& current,
                                                       NotificationChannel channel) = 0;
  // The Coming Up window (opened, or brought up with the new list). Its
  // Copy and Export Calendar buttons call Desktop::CopyComingUp and
  // Desktop::Command(command::kExportCalendar).
  virtual void ShowComingUp(const ComingUpList& list, std::string_view header) = 0;
  virtual void ShowWarning(std::string_view caption, std::string_view text) = 0;

  // The clipboard.
  virtual void CopyClientArea() = 0;
  virtual void CopyWholeWindow() = 0;
  virtual void CopyText(std::string_view utf8) = 0;

  // Notifications.
  virtual NotificationChannel Channel() = 0;
  // Shows one; false when nothing could.
  virtual bool Notify(const Notification& n) = 0;

  virtual void OpenHelp() = 0;
  // "E&xit": the icon removed, the window gone, the loop ended with 0.
  virtual void Quit() = 0;
};

// What the program around the window gives the shell.
struct DesktopServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;
  platform::SettingsStore& settings;
  StartAtLogin* startAtLogin = nullptr;  // null: the item is disabled and does nothing
  std::string version;                    // for the calendar's PRODID
};

class Desktop final : public report::ShellSink {
 public:
  // The engine initialised (display state, stored place, zone record), the
  // options and reminder settings read. `sink` gets the title and tray icon.
  Desktop(DesktopServices services, Host& host, report::ShellSink& sink);
  ~Desktop() override;

  report::ReportEngine& engine();
  const Options& options() const;
  MenuState Menu() const;

  // At the start, after the host placed its window: the first state check.
  void Start();
  // A menu, tray or keyboard command by its id.
  void Command(int id);
  // The timer: a pass without forceAll, and the reminders due.
  void Tick();
  // The window's minimised state may have changed (a repaint, a state
  // event): the timer's period follows, a minimised window hides into the
  // tray, then a full pass.
  void StateCheck();
  // A menu is about to open: the hosts' menus take the current states.
  void MenuOpening();
  // Copy on the Coming Up window.
  void CopyComingUp();

  // report::ShellSink: the tray icon and tip (and the place's clock label).
  void SetWindowTitle(std::string_view title) override;
  void SetTrayIcon(int index, std::string_view tip) override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace shell
