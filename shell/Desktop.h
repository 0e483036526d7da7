#pragma once
// The desktop program without its toolkit: the command table, the timer's
// period and the state checks, the menus' states, the options, Export
// Calendar, Copy Text, Coming Up and the reminders. Each front end
// implements Host (drawing, dialogs, clipboard, the tray, notifications)
// and forwards its window's events here; tests drive it with a fake host.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/ICalendar.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/SystemZone.h"
#include "report/PlaceClock.h"
#include "report/ReportEngine.h"
#include "report/ShellSink.h"
#include "shell/ComingUp.h"
#include "shell/MenuModel.h"
#include "shell/Options.h"
#include "shell/Reminders.h"
#include "shell/RemindersForm.h"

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

// A click on the tray icon this soon (ms) after the window stopped being
// active still finds it active: a click on the icon may take the activation
// away (to the task bar or the panel) before the click itself arrives.
inline constexpr long long kTrayToggleGraceMs = 500;

// The window a dialog opens over: the one its command came from.
enum class DialogOver { MainWindow, ComingUp };

// Where the user can read the manual when nothing could open it.
struct ManualPlace {
  std::string file;     // the manual's file (a path), "" for none
  std::string command;  // a terminal command that shows it ("man quillet"), "" for none
};

// The warning when nothing could open the manual (below the program's name).
std::string ManualFallbackText(const ManualPlace& place);

// What a start does with the outcome of its single-instance lock: run;
// hand over to the running copy (it shows its window) and leave; or, when
// no lock could be had at all, run all the same and say so (one copy is
// better than none, though a second start could then run beside it and both
// would send reminders).
enum class LockStep { Run, HandOver, RunWithoutLock };
LockStep StepAfterLock(platform::InstanceOutcome outcome);
// What the copy that runs without the lock says (`why`: the lock's reason).
std::string WithoutLockText(std::string_view why);

// What only a toolkit can do. Every call comes on the window's thread.
// Desktop never calls the host from its constructor (the host may still be
// under construction); the first calls come from Desktop::Start.
class Host {
 public:
  virtual ~Host() = default;

  // The report timer: Desktop::Tick every `periodMs` until stopped. A
  // start while running restarts it with the new period.
  virtual void StartTimer(int periodMs) = 0;
  virtual void StopTimer() = 0;
  // A one-shot wake beside the report timer: one Desktop::Tick after
  // `delayMs` (1 or more), for an instant the timer's next tick would come
  // too late for (a reminder's; Coming Up's next minute while the window is
  // hidden). A new call replaces the wake pending; Quit ends it.
  virtual void WakeAfter(int delayMs) = 0;

  // The window is minimised or hidden into the notification area.
  virtual bool Iconic() const = 0;
  // A pass of the report on the host's canvas (report::PaintMainWindow with
  // Desktop::engine()), then the changed rows shown when the window is.
  virtual void Paint(bool forceAll) = 0;
  // The window's title and the tray icon (phase icon 0 ... 29, drawn turned
  // by 180 degrees when `turned`) with its tip, from every pass.
  virtual void SetTitle(std::string_view title) = 0;
  virtual void SetTrayIcon(int index, bool turned, std::string_view tip) = 0;
  // The state check saw the minimised state change: an iconic window goes
  // behind the tray icon where there is one; a restored one comes on top.
  virtual void IconicChanged(bool iconic) = 0;
  // "&Open": shown, restored, above the others, active (the host posts a
  // state check, as for any change of the window's state).
  virtual void OpenWindow() = 0;
  // Esc, Ctrl+W, the close box: into the notification area, else minimised.
  virtual void PutAwayWindow() = 0;
  // The menus take the model's texts, ids, checks and enabled states:
  // FileMenu, OptionsMenu and TrayMenu of `state`. Every state gives the
  // same items in the same positions (only the pause item changes its id
  // and text), so a host may apply them by position.
  virtual void UpdateMenus(const MenuState& state) = 0;

  // Dialogs, modal. Each returns what OK gave, or nothing for Cancel.
  virtual std::optional<double> AskTime(double displayInstant) = 0;  // Set Time: the instant (JD, UT)
  virtual bool AskLocation() = 0;  // Set Location: true after a committed OK
  // Export Calendar's two dialogs, over the window `over` (DialogOver).
  virtual std::optional<report::CalendarChoice> AskCalendarChoice(const report::CalendarChoice& initial,
                                                                  DialogOver over) = 0;
  // The file to write (UTF-8), given the suggested name; "" for none.
  virtual std::string AskSavePath(std::string_view suggestedName, DialogOver over) = 0;
  virtual void ShowAbout() = 0;
  // The Reminders dialog; `channel` says what can show a reminder here (the
  // dialog says so when nothing can, see RemindersForm.h).
  virtual std::optional<ReminderSettings> AskReminders(const ReminderSettings& current,
                                                       NotificationChannel channel) = 0;
  // The Coming Up window (titled kComingUpTitle): opened, or shown again
  // with the new list under `heading` (ComingUpHeading: the place and its
  // clock); `text` is what Copy puts on the clipboard (ComingUpText). Not
  // modal. Its Copy
  // and Export Calendar... buttons call Desktop::CopyComingUp and
  // Desktop::ExportFromComingUp; its closing calls Desktop::ComingUpClosed.
  // `bringUp`: shown, raised and active (the menu command); otherwise an
  // open window takes the new list where it is (a new day, another place).
  virtual void ShowComingUp(const ComingUpList& list, std::string_view heading, std::string_view text,
                            bool bringUp) = 0;
  // The open window's rows again, a minute or more on (each "in ..."
  // counted from the new minute, the events passed gone; fast forward
  // moves on by hours), its scroll position and selection kept, not raised.
  virtual void RefreshComingUp(const ComingUpList& list) = 0;
  // The Moon Calendar window (shell/MoonCalendar.h, over placeClock() and
  // engine().observer): opened on the month of `shownJd` (UT, the instant
  // the main window shows), shown, raised and active (`bringUp`); or, when
  // open, the same month again at a new place or on a new day (`bringUp`
  // false; a closed window stays closed). `todayJd` (UT, the real clock)
  // is today. Its Go
  // to this day calls Desktop::GoToDay, its closing
  // Desktop::MoonCalendarClosed.
  virtual void ShowMoonCalendar(double shownJd, double todayJd, bool bringUp) = 0;
  // The Day Chart window (shell/DayChartView.h, over placeClock() and
  // engine().observer): opened on the local day of `shownJd` (UT, the
  // instant the main window shows; `live` when it follows the real clock),
  // shown, raised and active (`bringUp`); or, when open, told the main
  // window's new minute, place or clock (`bringUp` false; a closed window
  // stays closed). Its closing calls Desktop::DayChartClosed.
  virtual void ShowDayChart(double shownJd, bool live, bool bringUp) = 0;

  // The clipboard.
  virtual void CopyClientArea() = 0;
  virtual void CopyWholeWindow() = 0;
  virtual void CopyText(std::string_view utf8) = 0;  // "\n" line ends

  // Notifications: what can show one now, and one shown (false when
  // nothing could).
  virtual NotificationChannel Channel() = 0;
  virtual bool Notify(const Notification& n) = 0;

  // The manual shown by whatever opens it; false when nothing could, with
  // `place` filled (Desktop then shows the one warning).
  virtual bool OpenHelp(ManualPlace& place) = 0;
  // "E&xit": the timer is stopped already; the host saves what it keeps,
  // removes the icon, takes the window away and ends the loop with 0.
  virtual void Quit() = 0;
};

// What the program around the window gives the shell.
struct DesktopServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;  // warnings (Export Calendar, Start at Login)
  platform::SettingsStore& settings;
  StartAtLogin* startAtLogin = nullptr;  // null: the item is disabled and does nothing
  std::string version;                   // for the calendar's PRODID
  // High contrast when the user never chose (Windows: the system's setting).
  bool systemHighContrast = false;
};

class Desktop final : public report::ShellSink {
 public:
  // The engine initialised (display state, stored place, zone record, the
  // moon photograph and the badge), the options (high contrast included)
  // and reminder settings read. The host is not called yet. The caller sets
  // engine().layout and UsePictureScale before Start.
  Desktop(DesktopServices services, Host& host);
  ~Desktop() override;

  report::ReportEngine& engine();
  const report::ReportEngine& engine() const;
  const Options& options() const;
  const ReminderSettings& reminders() const;
  MenuState Menu() const;
  // The place's own clock as the options and Coming Up use it (computed
  // when the place changes).
  const report::PlaceClock& placeClock() const;

  // At the start, after the host placed its window: start at login made
  // sure of, the menus' states, the first state check.
  void Start();
  // A menu, tray or keyboard command by its id (command::k...). Unknown
  // ids do nothing.
  void Command(int id);
  // The timer (and a wake): a pass without forceAll, then the cheap checks
  // (a reminder due, Coming Up's day, minute or place changed), then a wake
  // asked for when the next of those instants comes before the next tick.
  void Tick();
  // The window's minimised state may have changed (a repaint, a state
  // event): the timer's period follows, the host is told, then a full pass.
  void StateCheck();
  // A menu is about to open: the hosts' menus take the current states
  // (Start at Login may have changed outside).
  void MenuOpening();
  // The window became active (true) or stopped being so, at `nowMs` on the
  // host's steady clock (ms; never set back).
  void WindowActivated(bool active, long long nowMs);
  // A left click on the tray icon at `nowMs` (the same clock): a shown
  // window that is active, or was until less than kTrayToggleGraceMs ago,
  // is put away (command::kPutAway); any other is opened (command::kOpen).
  void TrayClicked(long long nowMs);
  // The close box (Alt+F4, the window manager's close): put away as Esc
  // does (command::kPutAway), never an exit.
  void CloseClicked();
  // The first copy runs without the single-instance lock (StepAfterLock):
  // it says so once, a warning naming `why`.
  void RunningWithoutLock(std::string_view why);
  // The timer period the current state asks for (ms).
  int TimerPeriodMs() const;
  // The period the running timer has, 0 when stopped.
  int TimerRunningMs() const;

  // Export Calendar's writing step: the calendar (the defaults when
  // `chosen` is null) written whole to `path`, else a warning naming the
  // path and the reason. Returns the reason, "" when written.
  std::string ExportCalendarTo(const std::string& path, const report::CalendarChoice* chosen = nullptr);
  // The chosen options applied at once and stored (false when the store
  // kept nothing; the options apply all the same).
  bool SetOptions(const Options& o);
  // An "&Options" language item (command::kLanguageFirst ...): the choice is
  // stored, the menus checked anew, and the user told it takes effect on
  // the next start.
  void ChooseLanguage(int id);
  // The canvas's pictures drawn at `scale` device pixels per pixel: the
  // twice-as-fine photograph and badge above 1 (where they show), and the
  // report drawn anew at the next pass (ReportEngine::RedrawAll).
  void UsePictureScale(double scale);
  // A system contrast change (Windows): followed when the user never chose.
  void SystemContrastChanged(bool on);

  // Coming Up's buttons and closing. Its Export Calendar... opens the
  // dialogs over Coming Up; the menus' over the main window.
  void CopyComingUp();
  void ExportFromComingUp();
  void ComingUpClosed();
  bool ComingUpOpen() const;
  // The list shown now (empty when the window is closed).
  const ComingUpList& comingUp() const;

  // Moon Calendar's "Go to this day": the main window at `jd` (UT, the
  // chosen date's local noon) in simulated mode, as Set Time's OK does
  // ("&Run" returns to the clock).
  void GoToDay(double jd);
  void MoonCalendarClosed();
  bool MoonCalendarOpen() const;
  void DayChartClosed();
  bool DayChartOpen() const;

  // The instant (JD, UT) a tick next looks at the reminders: the next
  // reminder's, or the event list's renewal a day after it was made if that
  // comes first (-infinity before the first look); nullopt when no kind is
  // chosen.
  std::optional<double> NextReminderJd() const;

  // report::ShellSink: forwarded to the host, with the turned state.
  void SetWindowTitle(std::string_view title) override;
  void SetTrayIcon(int index, std::string_view tip) override;

 private:
  void StartTimer();
  void StopTimer();
  void RenamePause(int commandId);
  void ApplyOptions();
  void PlaceChanged();
  void ToggleStartAtLogin();
  void RunExportCalendar(DialogOver over);
  void ShowComingUp(bool bringUp);
  void RefreshComingUp(double nowJd);
  void FollowComingUp();
  void ShowMoonCalendar(bool bringUp);
  void ShowDayChart(bool bringUp);
  void FollowDayChart();
  void PlanWake();
  void RunCommand(int id);
  void RunReminders();
  void CheckReminders(double nowJd);
  void ForgetReminderTimes();

  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace shell
