#include "shell/Desktop.h"

#include <cmath>
#include <limits>

#include "astro/Calendar.h"
#include "platform/SystemServices.h"
#include "platform/WholeFile.h"
#include "report/Commands.h"
#include "report/Contrast.h"
#include "report/ReportText.h"
#include "report/SafeText.h"
#include "report/StartUp.h"
#include "resources/Images.h"
#include "shell/LanguageChoice.h"
#include "shell/MoonTurn.h"

namespace shell {
namespace {

inline constexpr double kNever = std::numeric_limits<double>::infinity();
inline constexpr double kReminderEventsDays = 1.0;  // the reminders' event list lasts a day

// While fast forward runs, Coming Up takes a new list or new "in ..." texts
// at most this often (real time, ms): twice a second.
inline constexpr long long kComingUpRacingMs = 500;

double JulianNow(platform::Clock& clock) {
  const platform::SYSTEMTIME t = clock.GetSystemTime();
  return astro::CalendarToJulian(t.wYear, t.wMonth - 1, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

// The real clock, milliseconds since 1970 (UT).
long long RealNowMs(platform::Clock& clock) {
  const platform::SYSTEMTIME t = clock.GetSystemTime();
  const double jd =
      astro::CalendarToJulian(t.wYear, t.wMonth - 1, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return static_cast<long long>(report::JulianToUnixSeconds(jd)) * 1000 + t.wMilliseconds;
}

long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The minute (since 1970) of an instant, from its nearest whole second (a
// live instant is one; so the count never slips a minute on a rounding).
long long MinuteOf(double jd) { return FloorDiv(report::JulianToUnixSeconds(jd), 60); }

// The first whole second (since 1970) at or after `jd`: a live pass's
// instant is the clock's whole second, so the first that sees `jd`.
// -infinity (look at the next tick) gives 0, long passed.
long long FirstSecondAtOrAfter(double jd) {
  if (jd == -kNever) return 0;
  const double seconds = (jd - report::UnixSecondsToJulian(0)) * 86400.0;
  return static_cast<long long>(std::ceil(seconds - 1e-3));
}

}  // namespace

std::string ManualFallbackText(const ManualPlace& place) {
  std::string text = "Nothing could open the manual.";
  if (!place.file.empty()) text += " It is the file " + place.file + ".";
  if (!place.command.empty()) text += " In a terminal: " + place.command;
  return text;
}

LockStep StepAfterLock(platform::InstanceOutcome outcome) {
  switch (outcome) {
    case platform::InstanceOutcome::kAcquired: return LockStep::Run;
    case platform::InstanceOutcome::kAlreadyRunning: return LockStep::HandOver;
    case platform::InstanceOutcome::kFailed: break;
  }
  return LockStep::RunWithoutLock;
}

std::string WithoutLockText(std::string_view why) {
  std::string text = "Quillet is running without its single-instance lock";
  if (!why.empty()) text += " (" + report::TerminalSafe(why) + ")";
  text += ". A second start could run another copy beside this one, and both would send the reminders.";
  return text;
}

struct Desktop::State {
  State(DesktopServices s, Host& h)
      : services(std::move(s)),
        host(h),
        engine(
            report::ReportServices{services.clock, services.zone, services.alerts, &services.settings}),
        scheduler(services.settings) {}

  DesktopServices services;
  Host& host;
  report::ReportEngine engine;
  // The place's own clock, made when first needed (the option, Coming Up,
  // Export Calendar, the reminders) and again after a change of place.
  std::unique_ptr<platform::ZoneDatabase> database;
  std::optional<report::PlaceClock> clock;
  const report::PlaceClock& Clock() {
    if (!clock) {
      if (!database) database = platform::NewZoneDatabase();
      clock = report::ClockOfPlace(engine.observer, nullptr, *database);
    }
    return *clock;
  }
  Options options;
  std::string language;  // the stored language choice (taken on the next start)
  ReminderSettings reminders;
  ReminderScheduler scheduler;

  PauseItem pause = PauseItem::Pause;
  int lastIconic = -2;  // -2: not yet known
  int timerMs = 0;      // the running timer's period, 0: stopped
  bool exiting = false;
  bool active = false;          // the window is the active one
  long long deactivatedMs = 0;  // when it last stopped being so (the host's steady clock)
  bool deactivatedOnce = false;

  // The reminders: the events around now (computed once a day and when the
  // place changes), and the instants that make a tick look again.
  std::vector<report::SkyEntry> events;
  std::vector<SunEvent> sunEvents;  // the Sun's, when one of its kinds is chosen
  double eventsFromJd = kNever;     // when the list was computed (kNever: not yet)
  double nextCheckJd = -kNever;     // the next reminder, or the list's end
  double lastCheckJd = kNever;      // the last look; a clock earlier than it looks again

  // Coming Up while its window is open: the list and the end of its local day.
  bool comingUpOpen = false;
  ComingUpList comingUp;
  double comingUpDayEnd = 0.0;
  long long comingUpMinute = 0;  // the minute (MinuteOf) its "in ..." texts count from
  long long comingUpRealMs = 0;  // the real clock (ms) when it last took rows

  bool moonCalendarOpen = false;
  double moonCalendarDayEnd = 0.0;  // the end of today's local date (JD, UT, the real clock)

  // The Day Chart while its window is open: the main window's minute and
  // mode it was last told.
  bool dayChartOpen = false;
  long long dayChartMinute = 0;
  bool dayChartLive = false;
};

Desktop::Desktop(DesktopServices services, Host& host)
    : s_(std::make_unique<State>(std::move(services), host)) {
  report::ReportEngine& e = s_->engine;
  report::InitialiseEngine(e);
  e.shell = this;
  e.moonPhoto = &resources::MoonPhotograph();
  e.badge = &resources::BadgeBitmap();
  s_->options = ReadOptions(s_->services.settings);
  s_->language = ReadLanguageChoice(s_->services.settings);
  s_->reminders = ReadReminderSettings(s_->services.settings);
  e.display.highContrast =
      report::ReadHighContrastChoice(s_->services.settings).value_or(s_->services.systemHighContrast);
  e.placeClock = s_->options.placeClock ? &s_->Clock() : nullptr;
  e.moonAsSeen = s_->options.moonAsSeen;
  e.moonTurnDeg = MoonTurnFor(e, s_->options);
}

Desktop::~Desktop() { s_->engine.shell = nullptr; }

report::ReportEngine& Desktop::engine() { return s_->engine; }
const report::ReportEngine& Desktop::engine() const { return s_->engine; }
const Options& Desktop::options() const { return s_->options; }
const ReminderSettings& Desktop::reminders() const { return s_->reminders; }
const report::PlaceClock& Desktop::placeClock() const { return s_->Clock(); }
bool Desktop::ComingUpOpen() const { return s_->comingUpOpen; }
const ComingUpList& Desktop::comingUp() const { return s_->comingUp; }
int Desktop::TimerRunningMs() const { return s_->timerMs; }
bool Desktop::MoonCalendarOpen() const { return s_->moonCalendarOpen; }
bool Desktop::DayChartOpen() const { return s_->dayChartOpen; }

std::optional<double> Desktop::NextReminderJd() const {
  if (s_->reminders.kinds == 0) return std::nullopt;
  return s_->nextCheckJd;
}

MenuState Desktop::Menu() const {
  MenuState m;
  m.pause = s_->pause;
  m.fastForward = s_->engine.display.fastForward;
  m.superFast = s_->engine.display.superFast;
  m.startAtLoginAvailable = s_->services.startAtLogin != nullptr;
  m.startAtLogin = m.startAtLoginAvailable && s_->services.startAtLogin->Enabled();
  m.highContrast = s_->engine.display.highContrast;
  m.placeClock = s_->options.placeClock;
  m.moonAsSeen = s_->options.moonAsSeen;
  m.moonTilt = s_->options.moonTilt;
  m.language = s_->language;
  return m;
}

int Desktop::TimerPeriodMs() const {
  return report::TimerPeriodMs(s_->engine.display, s_->host.Iconic());
}

void Desktop::StartTimer() {
  s_->timerMs = TimerPeriodMs();
  s_->host.StartTimer(s_->timerMs);
}

void Desktop::StopTimer() {
  s_->timerMs = 0;
  s_->host.StopTimer();
}

void Desktop::Start() {
  if (s_->services.startAtLogin != nullptr) s_->services.startAtLogin->EnsureAtStart();
  s_->host.UpdateMenus(Menu());
  StateCheck();
}

void Desktop::StateCheck() {
  if (s_->exiting) return;
  const bool now = s_->host.Iconic();
  if (static_cast<int>(now) != s_->lastIconic) {
    if (s_->lastIconic != -2) StopTimer();
    s_->lastIconic = static_cast<int>(now);
    StartTimer();
    s_->host.IconicChanged(now);
  }
  s_->host.Paint(true);
  PlanWake();
}

void Desktop::MenuOpening() { s_->host.UpdateMenus(Menu()); }

void Desktop::WindowActivated(bool active, long long nowMs) {
  if (s_->active && !active) {
    s_->deactivatedMs = nowMs;
    s_->deactivatedOnce = true;
  }
  s_->active = active;
}

void Desktop::TrayClicked(long long nowMs) {
  const State& s = *s_;
  const bool recentlyActive = s.active || (s.deactivatedOnce && nowMs >= s.deactivatedMs &&
                                           nowMs - s.deactivatedMs < kTrayToggleGraceMs);
  Command(!s.host.Iconic() && recentlyActive ? command::kPutAway : command::kOpen);
}

void Desktop::CloseClicked() { Command(command::kPutAway); }

void Desktop::RunningWithoutLock(std::string_view why) {
  s_->services.alerts.ShowWarning(s_->engine.text.LoadText(report::text::kProgramName),
                                  WithoutLockText(why));
}

void Desktop::Tick() {
  if (s_->exiting) return;
  s_->host.Paint(false);
  const report::DisplayState& ds = s_->engine.display;
  // Cheap comparisons first: the work below runs once a day, at a reminder
  // or when the clock was set back.
  if (ds.live() && s_->reminders.kinds != 0 &&
      (ds.displayInstant >= s_->nextCheckJd || ds.displayInstant < s_->lastCheckJd))
    CheckReminders(ds.displayInstant);
  if (s_->comingUpOpen) FollowComingUp();
  if (s_->moonCalendarOpen && JulianNow(s_->services.clock) >= s_->moonCalendarDayEnd)
    ShowMoonCalendar(false);
  FollowDayChart();
  PlanWake();
}

// Coming Up follows the displayed instant, live or not: a new local day, or
// back before the rows' instant (the events between have left the rows),
// searched afresh; a new minute, the "in ..." texts counted from it. While
// fast forward runs, at most twice a second of real time (so at most one
// search a displayed day, and fewer when a day passes quicker).
void Desktop::FollowComingUp() {
  const report::DisplayState& ds = s_->engine.display;
  if (ds.fastForward && ds.running) {
    const long long real = RealNowMs(s_->services.clock);
    if (real >= s_->comingUpRealMs && real - s_->comingUpRealMs < kComingUpRacingMs) return;
  }
  if (ds.displayInstant >= s_->comingUpDayEnd || ds.displayInstant < s_->comingUp.fromJd)
    ShowComingUp(false);
  else if (MinuteOf(ds.displayInstant) != s_->comingUpMinute) RefreshComingUp(ds.displayInstant);
}

// In live mode, the next instant a tick must see (the next reminder's look;
// Coming Up's next minute) asked of the host as a wake when it comes before
// the timer's next tick (30 s apart while the window is hidden).
void Desktop::PlanWake() {
  State& s = *s_;
  if (s.exiting || !s.engine.display.live() || s.timerMs <= 0) return;
  std::optional<long long> target;  // seconds since 1970
  if (s.reminders.kinds != 0 && s.nextCheckJd < kNever) target = FirstSecondAtOrAfter(s.nextCheckJd);
  if (s.comingUpOpen) {
    const long long minute = (s.comingUpMinute + 1) * 60;
    target = target ? std::min(*target, minute) : minute;
  }
  if (!target) return;
  const long long now = RealNowMs(s.services.clock);
  long long at = *target * 1000;
  if (at <= now)
    at = (FloorDiv(now, 1000) + 1) * 1000;  // passed unseen: the next whole second, no busier
  if (at - now >= s.timerMs) return;        // the timer's next tick comes first
  s.host.WakeAfter(static_cast<int>(at - now));
}

void Desktop::CheckReminders(double nowJd) {
  State& s = *s_;
  if (nowJd < s.eventsFromJd || nowJd >= s.eventsFromJd + kReminderEventsDays) {
    s.events = ReminderEvents(nowJd, s.engine.observer);
    s.sunEvents.clear();
    if ((s.reminders.kinds & kRemindSun) != 0)
      s.sunEvents = SunReminderEvents(nowJd, s.Clock(), s.engine.observer);
    s.eventsFromJd = nowJd;
  }
  for (const Notification& n : s.scheduler.Tick(nowJd, true, s.reminders, s.Clock(),
                                                s.engine.observer.name, s.events, s.sunEvents))
    s.host.Notify(n);
  s.lastCheckJd = nowJd;
  s.nextCheckJd = s.eventsFromJd + kReminderEventsDays;
  if (const std::optional<double> next =
          NextReminderTime(nowJd, s.reminders, s.scheduler.Memory(), s.Clock(), s.events, s.sunEvents);
      next && *next < s.nextCheckJd)
    s.nextCheckJd = *next;
}

void Desktop::ForgetReminderTimes() {
  s_->eventsFromJd = kNever;
  s_->nextCheckJd = -kNever;
  s_->lastCheckJd = kNever;
}

void Desktop::RenamePause(int commandId) { s_->pause = PauseItemAfter(s_->pause, commandId); }

void Desktop::Command(int id) {
  RunCommand(id);
  FollowDayChart();
  PlanWake();
}

void Desktop::RunCommand(int id) {
  State& s = *s_;
  report::DisplayState& ds = s.engine.display;
  switch (id) {
    case command::kExit:
    case command::kTrayExit:
      if (s.exiting) return;
      s.exiting = true;
      StopTimer();
      s.host.Quit();
      return;
    case command::kOpen: s.host.OpenWindow(); return;
    case command::kPutAway: s.host.PutAwayWindow(); return;
    case command::kFastForward:
    case command::kSuperFast:
      StopTimer();
      if (id == command::kFastForward) {
        report::CommandFastForward(ds);
      } else {
        report::CommandSuperFast(ds);
      }
      RenamePause(id);
      StartTimer();
      break;
    case command::kPause:
      report::CommandPause(ds);
      RenamePause(id);
      break;
    case command::kRun:
      report::CommandRun(ds);
      RenamePause(id);
      break;
    case command::kSetTime: {
      const std::optional<double> jd = s.host.AskTime(ds.displayInstant);
      if (!jd) return;
      report::CommandSetTime(ds, *jd);
      RenamePause(id);
      break;
    }
    case command::kSetLocation:
      if (!s.host.AskLocation()) return;
      // The pass the next tick would run: locationChanged makes it a full one.
      report::PlaceCommitted(s.engine);
      PlaceChanged();
      s.host.Paint(false);
      return;
    case command::kExportCalendar: RunExportCalendar(DialogOver::MainWindow); return;
    case command::kAbout: s.host.ShowAbout(); return;
    case command::kCopyClient: s.host.CopyClientArea(); return;
    case command::kCopyWindow: s.host.CopyWholeWindow(); return;
    case command::kCopyText: s.host.CopyText(report::ReportText(s.engine)); return;
    case command::kStartAtLogin:
      ToggleStartAtLogin();
      s.host.UpdateMenus(Menu());
      return;
    case command::kHelp: {
      ManualPlace place;
      if (!s.host.OpenHelp(place))
        s.services.alerts.ShowWarning(s.engine.text.LoadText(report::text::kProgramName),
                                      ManualFallbackText(place));
      return;
    }
    case command::kHighContrast:
      ds.highContrast = !ds.highContrast;
      report::WriteHighContrastChoice(s.services.settings, ds.highContrast);
      break;
    case command::kPlaceClock:
    case command::kMoonAsSeen:
    case command::kMoonTilt: {
      Options o = s.options;
      (id == command::kPlaceClock   ? o.placeClock
       : id == command::kMoonAsSeen ? o.moonAsSeen
                                    : o.moonTilt) ^= true;
      SetOptions(o);
      return;
    }
    case command::kComingUp: ShowComingUp(true); return;
    case command::kMoonCalendar: ShowMoonCalendar(true); return;
    case command::kDayChart: ShowDayChart(true); return;
    case command::kReminders: RunReminders(); return;
    default:
      if (id >= command::kLanguageFirst && id <= command::kLanguageLast) {
        ChooseLanguage(id);
        return;
      }
      return;
  }
  s.host.UpdateMenus(Menu());
  s.host.Paint(true);
}

void Desktop::ChooseLanguage(int id) {
  const std::vector<LanguageItem> items = LanguageItems();
  const std::size_t index = static_cast<std::size_t>(id - command::kLanguageFirst);
  if (index >= items.size() || items[index].code == s_->language) return;
  if (WriteLanguageChoice(s_->services.settings, items[index].code)) {
    s_->language = items[index].code;
    s_->services.alerts.ShowWarning(s_->engine.text.LoadText(report::text::kProgramName),
                                    LanguageRestartText());
  }
  s_->host.UpdateMenus(Menu());
}

bool Desktop::SetOptions(const Options& o) {
  s_->options = o;
  const bool kept = WriteOptions(s_->services.settings, o);
  ApplyOptions();
  s_->host.UpdateMenus(Menu());
  s_->host.Paint(true);
  return kept;
}

void Desktop::ApplyOptions() {
  report::ReportEngine& e = s_->engine;
  e.placeClock = s_->options.placeClock ? &s_->Clock() : nullptr;
  e.moonAsSeen = s_->options.moonAsSeen;
  e.moonTurnDeg = MoonTurnFor(e, s_->options);
  e.RedrawAll();
}

void Desktop::UsePictureScale(double scale) {
  report::ReportEngine& e = s_->engine;
  e.moonPhoto2x = scale > 1.0 ? &resources::MoonPhotograph(2) : nullptr;
  e.badge2x = scale > 1.0 ? &resources::BadgeBitmap(2) : nullptr;
  e.RedrawAll();
}

void Desktop::SystemContrastChanged(bool on) {
  if (report::ReadHighContrastChoice(s_->services.settings)) return;  // the user chose
  if (s_->engine.display.highContrast == on) return;
  s_->engine.display.highContrast = on;
  s_->host.UpdateMenus(Menu());
  s_->host.Paint(true);
}

void Desktop::PlaceChanged() {
  s_->clock.reset();
  ApplyOptions();
  ForgetReminderTimes();
  if (s_->comingUpOpen) ShowComingUp(false);
  if (s_->moonCalendarOpen) ShowMoonCalendar(false);
  if (s_->dayChartOpen) ShowDayChart(false);
}

// Today is the real clock's local date at the place: the window is told
// again when it ends (or the place changes).
void Desktop::ShowMoonCalendar(bool bringUp) {
  State& s = *s_;
  const double now = JulianNow(s.services.clock);
  s.moonCalendarOpen = true;
  s.moonCalendarDayEnd =
      report::LocalDayStart(s.Clock(), report::NextDate(report::ReadClockAt(s.Clock(), now).date));
  s.host.ShowMoonCalendar(s.engine.display.displayInstant, now, bringUp);
}

// The window is told the main window's instant once a minute (its "now"
// line and the Moon move by less than a pixel in between), and at once on
// any jump (Set Time, Run, fast forward).
void Desktop::ShowDayChart(bool bringUp) {
  State& s = *s_;
  const report::DisplayState& ds = s.engine.display;
  s.dayChartOpen = true;
  s.dayChartMinute = static_cast<long long>(std::floor(ds.displayInstant * 1440.0));
  s.dayChartLive = ds.live();
  s.host.ShowDayChart(ds.displayInstant, ds.live(), bringUp);
}

void Desktop::FollowDayChart() {
  const State& s = *s_;
  if (!s.dayChartOpen || s.exiting) return;
  const report::DisplayState& ds = s.engine.display;
  if (static_cast<long long>(std::floor(ds.displayInstant * 1440.0)) != s.dayChartMinute ||
      ds.live() != s.dayChartLive)
    ShowDayChart(false);
}

void Desktop::DayChartClosed() { s_->dayChartOpen = false; }

void Desktop::ToggleStartAtLogin() {
  StartAtLogin* login = s_->services.startAtLogin;
  if (login == nullptr) return;
  const bool on = !login->Enabled();
  if (!login->SetEnabled(on))
    s_->services.alerts.ShowWarning(s_->engine.text.LoadText(report::text::kProgramName),
                                    on ? "Start at login could not be switched on."
                                       : "Start at login could not be switched off.");
}

void Desktop::ExportFromComingUp() {
  RunExportCalendar(DialogOver::ComingUp);
  PlanWake();
}

void Desktop::RunExportCalendar(DialogOver over) {
  const report::DisplayState& ds = s_->engine.display;
  const double fromJd =
      report::CalendarStartJd(ds.live(), ds.displayInstant, JulianNow(s_->services.clock));
  const std::optional<report::CalendarChoice> choice =
      s_->host.AskCalendarChoice(report::DefaultCalendarChoice(s_->Clock(), fromJd), over);
  if (!choice) return;
  const std::string path = s_->host.AskSavePath("moon-and-sun.ics", over);
  if (path.empty()) return;
  ExportCalendarTo(path, &*choice);
}

std::string Desktop::ExportCalendarTo(const std::string& path, const report::CalendarChoice* chosen) {
  const report::DisplayState& ds = s_->engine.display;
  const double nowJd = JulianNow(s_->services.clock);
  const double fromJd = report::CalendarStartJd(ds.live(), ds.displayInstant, nowJd);
  const report::CalendarChoice choice =
      chosen != nullptr ? *chosen : report::DefaultCalendarChoice(s_->Clock(), fromJd);
  const std::string text = report::WriteChosenCalendar(s_->Clock(), s_->engine.observer, choice, fromJd,
                                                       nowJd, s_->services.version);
  const std::string reason = platform::WriteWholeFile(path, text);
  if (!reason.empty())
    s_->services.alerts.ShowWarning("Export Calendar", "Cannot write " + path + ": " + reason);
  return reason;
}

void Desktop::ShowComingUp(bool bringUp) {
  State& s = *s_;
  const double from = s.engine.display.displayInstant;
  s.comingUp = ComputeComingUp(from, s.engine.observer, s.Clock(), {});
  const astro::CalendarDate day = report::ReadClockAt(s.Clock(), from).date;
  s.comingUpDayEnd = report::LocalDayStart(s.Clock(), report::NextDate(day));
  s.comingUpMinute = MinuteOf(from);
  s.comingUpRealMs = RealNowMs(s.services.clock);
  s.comingUpOpen = true;
  s.host.ShowComingUp(s.comingUp,
                      ComingUpHeading(report::TerminalSafe(s.engine.observer.name), s.Clock().zoneName),
                      ComingUpText(s.engine.observer, s.Clock(), s.comingUp), bringUp);
}

// A minute on within the same local day: the same events, those passed
// left out, each "in ..." counted from now.
void Desktop::RefreshComingUp(double nowJd) {
  State& s = *s_;
  std::vector<ComingUpItem> kept;
  for (const ComingUpItem& item : s.comingUp.items)
    if (ShownInstant(item.entry) >= nowJd) kept.push_back(DescribeEntry(item.entry, nowJd, s.Clock()));
  s.comingUp.items = std::move(kept);
  s.comingUp.fromJd = nowJd;
  s.comingUpMinute = MinuteOf(nowJd);
  s.comingUpRealMs = RealNowMs(s.services.clock);
  s.host.RefreshComingUp(s.comingUp);
}

void Desktop::ComingUpClosed() {
  s_->comingUpOpen = false;
  s_->comingUp = ComingUpList{};
}

void Desktop::CopyComingUp() {
  s_->host.CopyText(ComingUpText(s_->engine.observer, s_->Clock(), s_->comingUp));
}

void Desktop::GoToDay(double jd) {
  if (s_->exiting) return;
  report::CommandSetTime(s_->engine.display, jd);
  RenamePause(command::kSetTime);
  s_->host.UpdateMenus(Menu());
  s_->host.Paint(true);
  FollowDayChart();
  PlanWake();
}

void Desktop::MoonCalendarClosed() { s_->moonCalendarOpen = false; }

void Desktop::RunReminders() {
  const std::optional<ReminderSettings> chosen =
      s_->host.AskReminders(s_->reminders, s_->host.Channel());
  if (!chosen) return;
  s_->reminders = *chosen;
  if (!WriteReminderSettings(s_->services.settings, *chosen))
    s_->services.alerts.ShowWarning(std::string(kRemindersTitle), "The reminders could not be stored.");
  ForgetReminderTimes();
}

void Desktop::SetWindowTitle(std::string_view title) { s_->host.SetTitle(title); }

void Desktop::SetTrayIcon(int index, std::string_view tip) {
  s_->host.SetTrayIcon(index, report::PictureTurned(s_->engine), tip);
}

}  // namespace shell
