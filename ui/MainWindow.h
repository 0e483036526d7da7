#pragma once
// The program's one window: the report on a backing image, the "&File" menu,
// the timer, the notification-area icon, the dialogs and the clipboard copy.

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/FileSettingsStore.h"
#include "platform/WindowPosition.h"
#include "platform/SystemZone.h"
#include "report/ICalendar.h"
#include "report/ReportEngine.h"
#include "report/ShellSink.h"
#include "shell/MenuModel.h"

namespace ui {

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
  bool trayAvailable = false;   // the desktop has a notification area
  std::function<bool()> trayProbe;  // asked again while there is none (may be empty)
  std::string configDirectory;  // the autostart entry and the settings file ("" = none)
  std::string modulePath;       // the program file the entry points at
  double devicePixelRatio = 0;  // of the report's backing image; 0: the screen's
};

class MainWindow final : public QMainWindow, public report::ShellSink {
  Q_OBJECT
 public:
  explicit MainWindow(ShellServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start: into the notification area, or shown where there is none.
  void Start();
  // A menu, tray or keyboard command by its id.
  void Command(int id);
  // "E&xit": stop the timer, remove the icon, end the program with 0.
  void Exit();
  // What the timer runs: a pass without forceAll.
  void Tick() { Pass(false); }

  // report::ShellSink
  void SetWindowTitle(std::string_view title) override;
  void SetTrayIcon(int index, std::string_view tip) override;

  report::ReportEngine& engine() { return engine_; }
  ReportView* view() { return view_; }
  TrayController* tray() { return tray_; }
  QMenu* fileMenu() { return fileMenu_; }
  QMenu* optionsMenu() { return optionsMenu_; }
  QAction* action(int id) const;  // the pause item under 3060 or 3070
  const QTimer& timer() const { return timer_; }
  // Minimised or hidden into the notification area.
  bool iconic() const;
  // What Export Calendar does with the path its dialog gave: the calendar
  // written whole, or a warning naming the path and the reason.
  // `chosen`: the range and rises-and-sets choice; null: the defaults.
  void ExportCalendarTo(const QString& path, const report::CalendarChoice* chosen = nullptr);

 signals:
  // "Copy &Window" put its picture on the clipboard (after any menu closed).
  void windowCopied();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildMenus();
  void SetHighContrast(bool on);
  void MenuOpening();
  void PostStateCheck();
  void StateCheck();
  void StartTimer();
  void Pass(bool forceAll);
  // The pause item after `commandId` ran, as the menu model renames it.
  void RenamePause(int commandId);
  shell::MenuState MenuState() const;
  void CopyClientArea();
  void CopyWholeWindow();
  void CopyWholeWindowWhenClear(int attempt);
  void GrabWholeWindow();
  void TrayAppeared();
  void CopyText();
  void ToggleStartAtLogin(bool on);
  void ShowHelp();
  void PutAway();
  void TrayClicked();
  void RestorePosition();
  void KeepInsideWorkArea();
  void UsePicturesFor(double devicePixelRatio);
  void SavePosition();
  void RunSetTime();
  void RunSetLocation();
  void RunExportCalendar();
  void OpenFromTray();

  ShellServices services_;
  platform::FileSettingsStore settings_;  // the stored place, <configDirectory>/quillet/settings
  report::ReportEngine engine_;
  ReportView* view_ = nullptr;
  TrayController* tray_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QAction* highContrast_ = nullptr;
  QAction* fastForward_ = nullptr;
  QAction* superFast_ = nullptr;
  QAction* pause_ = nullptr;
  QAction* startAtLogin_ = nullptr;
  shell::PauseItem pauseItem_ = shell::PauseItem::Pause;
  QHash<int, QAction*> actions_;
  QTimer timer_;
  int lastIconic_ = -2;  // -2: not yet known
  bool checkPosted_ = false;
  bool lastShownOnce_ = false;     // shown at least once (restores follow the tray's rules)
  bool positionRestored_ = false;  // placed where the last run left it
  std::optional<platform::WindowPosition> savedPosition_;
  bool exiting_ = false;
};

}  // namespace ui
