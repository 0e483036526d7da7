#pragma once
// The program's one window: the Qt host of the desktop shell. It draws the
// report on a backing image, builds the menus from the shell's model, runs
// the timer, the notification-area icon, the dialogs, the clipboard and the
// notifications; what the program does is shell::Desktop's.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/FileSettingsStore.h"
#include "platform/SystemZone.h"
#include "shell/Desktop.h"
#include "shell/WindowPlace.h"
#include "ui-qt/StartAtLoginEntry.h"

namespace ui {

class ComingUpWindow;
class MoonCalendarWindow;
class DayChartWindow;
class Notifier;
class ReportView;
class TrayController;

// Command ids of the menus and the keyboard (the shell's).
namespace command {
using namespace shell::command;
}  // namespace command

// What the window is given by the program around it.
struct ShellServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;
  bool trayAvailable = false;        // the desktop has a notification area
  std::function<bool()> trayProbe;   // asked again while there is none (may be empty)
  std::string configDirectory;       // the autostart entry and the settings file ("" = none)
  std::string modulePath;            // the program file the entry points at
  double devicePixelRatio = 0;       // of the report's backing image; 0: the screen's
  bool desktopNotifications = true;  // look for the desktop's notification service
};

class MainWindow final : public QMainWindow, private shell::Host {
  Q_OBJECT
 public:
  explicit MainWindow(ShellServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start: into the notification area, or shown where there is none.
  void Start();
  // A menu, tray or keyboard command by its id.
  void Command(int id) { desktop_.Command(id); }
  // "E&xit": stop the timer, remove the icon, end the program with 0.
  void Exit() { desktop_.Command(command::kExit); }
  // What the timer runs: a pass without forceAll, then the shell's checks.
  void Tick() { desktop_.Tick(); }

  shell::Desktop& desktop() { return desktop_; }
  report::ReportEngine& engine() { return desktop_.engine(); }
  bool built() const { return view_ != nullptr; }  // the report's view and the menu bar made
  ReportView* view() {
    Build();
    return view_;
  }
  TrayController* tray() { return tray_; }
  QMenu* fileMenu() {
    Build();
    return fileMenu_;
  }
  QMenu* optionsMenu() {
    Build();
    return optionsMenu_;
  }
  ComingUpWindow* comingUpWindow() { return comingUp_; }
  MoonCalendarWindow* moonCalendarWindow() { return moonCalendar_; }
  DayChartWindow* dayChartWindow() { return dayChart_; }
  QAction* action(int id);  // the pause item under 3060 or 3070
  const QTimer& timer() const { return timer_; }
  const QTimer& wakeTimer() const { return wake_; }  // the one-shot wake (Host::WakeAfter)
  bool iconic() const { return Iconic(); }
  // Export Calendar's writing step for the path its dialog gave.
  void ExportCalendarTo(const QString& path, const report::CalendarChoice* chosen = nullptr);

 signals:
  // "Copy &Window" put its picture on the clipboard (after any menu closed).
  void windowCopied();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void setVisible(bool visible) override;

 private:
  // shell::Host
  void StartTimer(int periodMs) override { timer_.start(periodMs); }
  void StopTimer() override { timer_.stop(); }
  void WakeAfter(int delayMs) override { wake_.start(delayMs); }
  bool Iconic() const override { return isMinimized() || !isVisible(); }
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
  void ShowComingUp(const shell::ComingUpList& list, std::string_view heading, std::string_view text,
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

  void Build();
  QMenu* AddMenu(const shell::Menu& menu);
  void PostStateCheck();
  void TrayAppeared();
  void TrayClicked();
  QWidget* DialogOwner(shell::DialogOver over);
  void RestorePosition();
  void SavePosition();
  void FitToScreen();

  ShellServices services_;
  platform::FileSettingsStore settings_;  // <configDirectory>/quillet/settings
  StartAtLoginEntry login_;
  shell::WindowPlace place_{settings_};
  ReportView* view_ = nullptr;
  TrayController* tray_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  ComingUpWindow* comingUp_ = nullptr;
  MoonCalendarWindow* moonCalendar_ = nullptr;
  DayChartWindow* dayChart_ = nullptr;
  std::unique_ptr<Notifier> notifier_;
  QTimer timer_;
  QTimer wake_;  // one shot, to the millisecond: a reminder's instant, the next minute
  bool checkPosted_ = false;
  bool lastShownOnce_ = false;  // shown at least once (restores follow the tray's rules)
  bool exiting_ = false;
  QElapsedTimer steady_;    // the activations' and tray clicks' clock (ms), started with the window
  shell::Desktop desktop_;  // last: it is given the members above
};

}  // namespace ui
