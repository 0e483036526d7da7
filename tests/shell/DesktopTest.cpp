// The desktop shell with a fake host that records every call: the command
// table, the timer rules, the options, Coming Up's recompute rules and the
// reminders' wiring (the scheduler's own rules are RemindersTest's), and the
// rules both windows share: the tray click, the close box, the help
// fallback, a start without the single-instance lock, Export Calendar's
// owner and the redraw of everything.

#include "shell/Desktop.h"
#include "shell/LanguageChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "almanac/ICalendar.h"
#include "almanac/SkyEvents.h"
#include "astro/Calendar.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/RecordingCanvas.h"
#include "report/Commands.h"
#include "report/ReportText.h"
#include "tests/cli/ChildProcess.h"
#include "tests/support/ScratchFiles.h"

namespace {

namespace cmd = shell::command;

constexpr long long kStart = 1766620800;  // 2025-12-25 00:00:00 UT

struct FakeHost final : shell::Host {
  shell::Desktop* desktop = nullptr;
  platform::RecordingCanvas canvas;
  bool iconic = true;
  std::vector<std::string> calls;  // "start 1000", "stop", "iconic 1", "quit", ...
  const platform::FakeClock* clock = nullptr;
  int timerMs = 0;                     // the report timer's period, 0: stopped
  long long timerDueMs = 0;            // its next tick on the clock
  std::vector<int> wakes;              // each wake asked for, its delay (ms)
  std::optional<long long> wakeDueMs;  // the wake pending, on the clock
  std::vector<long long> wakesDueMs;   // each wake asked for, when it is due on the clock
  std::vector<long long> notifiedAtMs, refreshedAtMs;  // the clock at each
  int paints = 0, fullPaints = 0;
  shell::MenuState menus;
  int menuUpdates = 0;
  std::optional<double> timeAnswer;
  std::function<bool()> locationAnswer = [] { return false; };
  std::optional<report::CalendarChoice> calendarAnswer;
  std::string savePath;
  bool saveAsked = false;
  std::vector<shell::DialogOver> calendarOver,
      saveOver;               // the window each of the two dialogs opened over
  bool helpOpens = true;      // something opens the manual
  shell::ManualPlace manual;  // else where it can be read
  std::optional<shell::ReminderSettings> remindersAnswer;
  shell::NotificationChannel channel = shell::NotificationChannel::Desktop;
  int comingUpShown = 0, comingUpBroughtUp = 0, comingUpRefreshed = 0;
  std::string comingUpText;
  shell::ComingUpList comingUpRows;  // the last rows shown or refreshed
  std::string copied;
  std::vector<shell::Notification> notified;
  int trayIndex = -1;
  bool trayTurned = false;
  std::string title;

  void StartTimer(int ms) override {
    calls.push_back("start " + std::to_string(ms));
    timerMs = ms;
    timerDueMs = Now() + ms;
  }
  void StopTimer() override {
    calls.push_back("stop");
    timerMs = 0;
  }
  void WakeAfter(int ms) override {
    wakes.push_back(ms);
    wakeDueMs = Now() + ms;
    wakesDueMs.push_back(*wakeDueMs);
  }
  long long Now() const { return clock != nullptr ? clock->NowMilliseconds() : 0; }
  bool Iconic() const override { return iconic; }
  void Paint(bool forceAll) override {
    ++paints;
    fullPaints += forceAll ? 1 : 0;
    report::PaintMainWindow(desktop->engine(), canvas, forceAll, !iconic);
  }
  void SetTitle(std::string_view t) override { title = t; }
  void SetTrayIcon(int index, bool turned, std::string_view) override {
    trayIndex = index;
    trayTurned = turned;
  }
  void IconicChanged(bool i) override { calls.push_back(i ? "iconic 1" : "iconic 0"); }
  void OpenWindow() override { calls.push_back("open"); }
  void PutAwayWindow() override { calls.push_back("put away"); }
  void UpdateMenus(const shell::MenuState& s) override {
    menus = s;
    ++menuUpdates;
  }
  std::optional<double> AskTime(double) override { return timeAnswer; }
  bool AskLocation() override { return locationAnswer(); }
  std::optional<report::CalendarChoice> AskCalendarChoice(const report::CalendarChoice&,
                                                          shell::DialogOver over) override {
    calendarOver.push_back(over);
    return calendarAnswer;
  }
  std::string AskSavePath(std::string_view, shell::DialogOver over) override {
    saveAsked = true;
    saveOver.push_back(over);
    return savePath;
  }
  void ShowAbout() override { calls.push_back("about"); }
  std::optional<shell::ReminderSettings> AskReminders(const shell::ReminderSettings&,
                                                      shell::NotificationChannel c) override {
    calls.push_back(c == shell::NotificationChannel::None ? "reminders none" : "reminders");
    return remindersAnswer;
  }
  void ShowComingUp(const shell::ComingUpList& list, std::string_view, std::string_view text,
                    bool bringUp) override {
    ++comingUpShown;
    comingUpBroughtUp += bringUp ? 1 : 0;
    comingUpText = text;
    comingUpRows = list;
  }
  void ShowMoonCalendar(double shownJd, double todayJd, bool bringUp) override {
    calls.push_back(std::string("calendar") + (bringUp ? " up" : ""));
    calendarShownJd = shownJd;
    calendarTodayJd = todayJd;
  }
  double calendarShownJd = 0, calendarTodayJd = 0;
  void ShowDayChart(double shownJd, bool live, bool bringUp) override {
    calls.push_back(std::string("chart") + (bringUp ? " up" : "") + (live ? " live" : ""));
    chartShownJd = shownJd;
  }
  double chartShownJd = 0;
  void RefreshComingUp(const shell::ComingUpList& list) override {
    ++comingUpRefreshed;
    refreshedAtMs.push_back(Now());
    comingUpRows = list;
  }
  void CopyClientArea() override { calls.push_back("copy client"); }
  void CopyWholeWindow() override { calls.push_back("copy window"); }
  void CopyText(std::string_view utf8) override { copied = utf8; }
  shell::NotificationChannel Channel() override { return channel; }
  bool Notify(const shell::Notification& n) override {
    notified.push_back(n);
    notifiedAtMs.push_back(Now());
    return true;
  }
  bool OpenHelp(shell::ManualPlace& place) override {
    calls.push_back("help");
    if (!helpOpens) place = manual;
    return helpOpens;
  }
  void Quit() override { calls.push_back("quit"); }
};

struct LoginSwitch final : shell::StartAtLogin {
  bool on = false, writable = true;
  int ensured = 0;
  void EnsureAtStart() override { ++ensured; }
  bool Enabled() override { return on; }
  bool SetEnabled(bool v) override {
    if (writable) on = v;
    return writable;
  }
};

struct Rig {
  platform::FakeClock clock{kStart, 0};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  platform::MemorySettingsStore settings;
  LoginSwitch login;
  FakeHost host;
  std::unique_ptr<shell::Desktop> desktop;
  bool systemContrast = false;
  std::string version = "9.9";

  shell::Desktop& Start(bool iconic = true) {
    host = FakeHost{};
    host.iconic = iconic;
    host.clock = &clock;
    desktop = std::make_unique<shell::Desktop>(shell::DesktopServices{clock, zone, alerts, settings,
                                                                      &login, version, systemContrast},
                                               host);
    host.desktop = desktop.get();
    desktop->Start();
    return *desktop;
  }
  // One timer tick `seconds` after the last.
  void Tick(long long seconds) {
    clock.Advance(seconds);
    desktop->Tick();
  }
  // The host's event loop until the clock reads `untilMs`: the report
  // timer's ticks and the one-shot wake, each a tick at its instant.
  void Loop(long long untilMs, const std::function<void()>& afterTick = {}) {
    for (;;) {
      const bool wake = host.wakeDueMs && (host.timerMs == 0 || *host.wakeDueMs <= host.timerDueMs);
      const long long at = wake ? *host.wakeDueMs : host.timerDueMs;
      if ((!wake && host.timerMs == 0) || at > untilMs) break;
      clock.SetMilliseconds(std::max(at, clock.NowMilliseconds()));
      if (wake) host.wakeDueMs.reset();
      else host.timerDueMs += host.timerMs;
      desktop->Tick();
      if (afterTick) afterTick();
    }
    clock.SetMilliseconds(std::max(untilMs, clock.NowMilliseconds()));
  }
};

const char* PauseText(shell::PauseItem p) {
  return p == shell::PauseItem::Pause ? "&Pause" : p == shell::PauseItem::Stop ? "&Stop" : "&Run";
}

TEST(Desktop, CommandTableAndTimerPeriod) {
  struct Case {
    const char* name;
    std::vector<int> commands;
    bool fastForward, superFast, running;
    const char* pause;
    int timerMs;  // the running timer after the commands, the window shown
  };
  const Case cases[] = {
      {"fast forward", {cmd::kFastForward}, true, false, true, "&Pause", 250},
      {"super fast, fast off", {cmd::kSuperFast, cmd::kFastForward}, false, true, true, "&Pause", 1000},
      {"pause", {cmd::kPause}, false, false, false, "&Run", 1000},
      {"pause, run", {cmd::kPause, cmd::kRun}, false, false, true, "&Stop", 1000},
      {"pause, fast forward", {cmd::kPause, cmd::kFastForward}, true, false, true, "&Stop", 250},
      {"set time", {cmd::kSetTime}, false, false, false, "&Run", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    shell::Desktop& d = r.Start(false);
    r.host.timeAnswer = 2461000.25;
    for (const int id : c.commands) d.Command(id);
    const report::DisplayState& ds = d.engine().display;
    EXPECT_EQ(ds.fastForward, c.fastForward);
    EXPECT_EQ(ds.superFast, c.superFast);
    EXPECT_EQ(ds.running, c.running);
    EXPECT_STREQ(PauseText(r.host.menus.pause), c.pause);
    EXPECT_EQ(r.host.menus.fastForward, c.fastForward);
    EXPECT_EQ(d.TimerRunningMs(), c.timerMs);
    if (c.commands.back() == cmd::kSetTime) {
      EXPECT_EQ(ds.displayInstant, 2461000.25);
    }
  }
}

TEST(Desktop, DialogsAndHostCommands) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  const double shown = d.engine().display.displayInstant;
  d.Command(cmd::kSetTime);  // cancelled: nothing changes
  EXPECT_TRUE(d.engine().display.running);
  EXPECT_EQ(d.engine().display.displayInstant, shown);
  EXPECT_EQ(r.host.menus.pause, shell::PauseItem::Pause);

  r.host.calls.clear();
  for (const int id :
       {cmd::kOpen, cmd::kPutAway, cmd::kAbout, cmd::kCopyClient, cmd::kCopyWindow, cmd::kHelp, 12345})
    d.Command(id);
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"open", "put away", "about", "copy client",
                                                    "copy window", "help"}));
  d.Command(cmd::kCopyText);
  EXPECT_EQ(r.host.copied, report::ReportText(d.engine()));

  // Start at Login: made sure of at the start, switched, a failure said.
  EXPECT_EQ(r.login.ensured, 1);
  d.Command(cmd::kStartAtLogin);
  EXPECT_TRUE(r.login.on);
  EXPECT_TRUE(r.host.menus.startAtLogin);
  r.login.writable = false;
  d.Command(cmd::kStartAtLogin);
  EXPECT_TRUE(r.login.on);
  EXPECT_EQ(r.alerts.warnings, 1);
  EXPECT_EQ(r.alerts.lastText, "Start at login could not be switched off.");

  // Exit: the timer stopped, the host quits once, nothing after.
  r.host.calls.clear();
  const int paints = r.host.paints;
  d.Command(cmd::kExit);
  d.Command(cmd::kTrayExit);
  d.Tick();
  d.StateCheck();
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"stop", "quit"}));
  EXPECT_EQ(r.host.paints, paints);
  EXPECT_EQ(d.TimerRunningMs(), 0);
}

// The state check: the timer follows the minimised state only when it
// changed, and every check is a full pass.
TEST(Desktop, StateChecksRestartTheTimerOnlyOnAChange) {
  Rig r;
  shell::Desktop& d = r.Start(true);
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"start 30000", "iconic 1"}));
  EXPECT_EQ(r.host.fullPaints, 1);
  r.host.calls.clear();
  d.StateCheck();
  EXPECT_TRUE(r.host.calls.empty());
  r.host.iconic = false;
  d.StateCheck();
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"stop", "start 1000", "iconic 0"}));
  EXPECT_EQ(r.host.fullPaints, 3);
  d.Command(cmd::kFastForward);
  EXPECT_EQ(d.TimerRunningMs(), 250);
  r.host.iconic = true;  // fast forward keeps its period behind the tray
  d.StateCheck();
  EXPECT_EQ(d.TimerRunningMs(), 250);
  const int full = r.host.fullPaints;
  r.Tick(1);
  EXPECT_EQ(r.host.fullPaints, full);  // a tick is not a full pass
}

TEST(Desktop, OptionsToggleApplyAndPersist) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  EXPECT_EQ(d.options(), shell::Options{});
  EXPECT_FALSE(r.host.menus.placeClock);
  d.Command(cmd::kPlaceClock);
  d.Command(cmd::kMoonAsSeen);
  d.Command(cmd::kHighContrast);
  EXPECT_TRUE(d.options().placeClock);
  EXPECT_TRUE(d.options().moonAsSeen);
  EXPECT_TRUE(d.engine().display.highContrast);
  EXPECT_TRUE(r.host.menus.placeClock && r.host.menus.moonAsSeen && r.host.menus.highContrast);
  EXPECT_EQ(r.settings.values.at("placeclock"), platform::SettingsBytes{1});
  EXPECT_EQ(r.settings.values.at("moonasseen"), platform::SettingsBytes{1});
  EXPECT_EQ(d.engine().placeClock, &d.placeClock());
  EXPECT_TRUE(d.engine().moonAsSeen);
  EXPECT_FALSE(r.host.trayTurned);  // the default place is north of the equator
  d.Command(cmd::kMoonAsSeen);
  EXPECT_EQ(r.settings.values.at("moonasseen"), platform::SettingsBytes{0});
  EXPECT_FALSE(d.engine().moonAsSeen);

  // A restart reads them back; the system's contrast counts only until the
  // user chose.
  r.systemContrast = false;
  shell::Desktop& again = r.Start(false);
  EXPECT_TRUE(again.options().placeClock);
  EXPECT_FALSE(again.options().moonAsSeen);
  EXPECT_TRUE(again.engine().display.highContrast);
  EXPECT_TRUE(r.host.menus.placeClock);
  again.SystemContrastChanged(false);
  EXPECT_TRUE(again.engine().display.highContrast);

  Rig fresh;
  fresh.systemContrast = true;
  shell::Desktop& sys = fresh.Start(false);
  EXPECT_TRUE(sys.engine().display.highContrast);
  sys.SystemContrastChanged(false);
  EXPECT_FALSE(sys.engine().display.highContrast);
  EXPECT_FALSE(fresh.host.menus.highContrast);
}

// The Options menu's language: stored at once, checked in the menus, taken
// on the next start (said once); junk in the store is the system's.
TEST(Desktop, LanguageChoiceIsStoredAndCheckedForTheNextStart) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  EXPECT_EQ(r.host.menus.language, "");
  EXPECT_TRUE(shell::OptionsMenu(r.host.menus).Find(cmd::kLanguageFirst)->checked);
  const int german = cmd::kLanguageFirst + 1;  // after the system's: "&Deutsch"
  ASSERT_EQ(shell::OptionsMenu(r.host.menus).Find(german)->text, "&Deutsch");
  d.Command(german);
  EXPECT_EQ(r.settings.values.at("language"), (platform::SettingsBytes{'d', 'e'}));
  EXPECT_EQ(r.host.menus.language, "de");
  EXPECT_TRUE(shell::OptionsMenu(r.host.menus).Find(german)->checked);
  EXPECT_FALSE(shell::OptionsMenu(r.host.menus).Find(cmd::kLanguageFirst)->checked);
  EXPECT_EQ(r.alerts.warnings, 1);
  EXPECT_EQ(r.alerts.lastText, "Quillet shows the language you chose when it starts again.");
  d.Command(german);  // the same again: nothing to say
  EXPECT_EQ(r.alerts.warnings, 1);
  EXPECT_EQ(r.Start(false).Menu().language, "de");
  EXPECT_EQ(shell::LanguagesToUse("de", {"fr_FR.UTF-8"}), std::vector<std::string>{"de"});
  EXPECT_EQ(shell::LanguagesToUse("", {"fr_FR.UTF-8"}), std::vector<std::string>{"fr_FR.UTF-8"});
  for (const char* junk : {"xx", "../de", "de\n", "en_XA "}) {
    const std::string text(junk);
    r.settings.values["language"] = platform::SettingsBytes(text.begin(), text.end());
    EXPECT_EQ(shell::ReadLanguageChoice(r.settings), "") << junk;
  }
}

TEST(Desktop, ExportCalendarAsksThenWritesOrWarns) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  d.Command(cmd::kExportCalendar);  // the first question cancelled: no file asked for
  EXPECT_FALSE(r.host.saveAsked);
  report::CalendarChoice choice;
  choice.wholeYear = true;
  choice.year = 2027;
  r.host.calendarAnswer = choice;
  const std::string path = testing_support::ScratchDirectory("desktop-export") + "/x.ics";
  r.host.savePath = path;
  d.Command(cmd::kExportCalendar);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double now = astro::CalendarToJulian(2025, 11, 25, 0, 0, 0);
  EXPECT_EQ(text,
            report::WriteChosenCalendar(d.placeClock(), d.engine().observer, choice, now, now, "9.9"));
  EXPECT_EQ(r.alerts.warnings, 0);
  const std::string bad = path + "/none/y.ics";
  EXPECT_FALSE(d.ExportCalendarTo(bad).empty());
  EXPECT_EQ(r.alerts.lastCaption, "Export Calendar");
  EXPECT_EQ(r.alerts.lastText.rfind("Cannot write " + bad + ": ", 0), 0u);
}

int Row(const std::string& name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (location::kCityTable[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

// Computed at opening and on a new local day or place, never per tick (nor
// while fast forward races through the days); closed, never.
TEST(Desktop, ComingUpRecomputedOnANewDayOrPlaceOnly) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  d.Command(cmd::kComingUp);
  ASSERT_EQ(r.host.comingUpShown, 1);
  ASSERT_FALSE(d.comingUp().items.empty());
  EXPECT_EQ(d.comingUp().fromJd, d.engine().display.displayInstant);
  EXPECT_EQ(r.host.comingUpText, shell::ComingUpText(d.engine().observer, d.placeClock(), d.comingUp()));
  d.CopyComingUp();
  EXPECT_EQ(r.host.copied, r.host.comingUpText);

  const report::LocalReading local =
      report::ReadClockAt(d.placeClock(), d.engine().display.displayInstant);
  const long long toMidnight = (23 - local.hour) * 3600 + (59 - local.minute) * 60 + (60 - local.second);
  for (long long t = 0; t + 60 < toMidnight; t += 600) r.Tick(t == 0 ? 1 : 600);
  EXPECT_EQ(r.host.comingUpShown, 1);
  r.clock.Set(kStart + toMidnight + 5);
  d.Tick();
  EXPECT_EQ(r.host.comingUpShown, 2);
  r.Tick(1);
  EXPECT_EQ(r.host.comingUpShown, 2);

  // Another place: at once, in its clock.
  r.host.locationAnswer = [&] {
    location::LoadCity(d.engine().observer, Row("Sydney, Australia"), r.zone);
    location::ComputeObserverTerms(d.engine().observer);
    return true;
  };
  d.Command(cmd::kMoonAsSeen);
  EXPECT_FALSE(r.host.trayTurned);
  d.Command(cmd::kSetLocation);
  EXPECT_TRUE(r.host.trayTurned);  // south of the equator, turned
  EXPECT_EQ(d.placeClock().zoneName, "Australia/Sydney");
  EXPECT_EQ(r.host.comingUpShown, 3);
  EXPECT_NE(r.host.comingUpText.find("Sydney"), std::string::npos) << r.host.comingUpText.substr(0, 80);

  d.Command(cmd::kSuperFast);  // a new day every tick, no real time between: not followed (twice a
                               // second at most)
  for (int i = 0; i < 5; ++i) d.Tick();
  EXPECT_EQ(r.host.comingUpShown, 3);
  d.Command(cmd::kPause);  // stopped on another day: followed at the next tick
  d.Tick();
  EXPECT_EQ(r.host.comingUpShown, 4);

  d.ComingUpClosed();
  EXPECT_FALSE(d.ComingUpOpen());
  r.clock.Advance(3 * 86400);
  d.Tick();
  EXPECT_EQ(r.host.comingUpShown, 4);
  EXPECT_EQ(r.host.comingUpBroughtUp, 1);  // only the menu command raises it
}

// "Moon Calen&dar...": the window on the shown month, today the real
// clock's; a new place or a new local day shows it again (not raised) while
// it is open; Go to
// this day stops the clock at the instant as Set Time does, and Run
// returns to the clock.
TEST(Desktop, MoonCalendarOpensFollowsThePlaceAndGoesToADay) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  const double now = d.engine().display.displayInstant;
  r.host.calls.clear();
  d.Command(cmd::kMoonCalendar);
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"calendar up"}));
  EXPECT_TRUE(d.MoonCalendarOpen());
  EXPECT_NEAR(r.host.calendarShownJd, now, 1e-9);
  EXPECT_NEAR(r.host.calendarTodayJd, now, 1.0 / 86400);

  r.host.locationAnswer = [&] {
    location::LoadCity(d.engine().observer, Row("Sydney, Australia"), r.zone);
    location::ComputeObserverTerms(d.engine().observer);
    return true;
  };
  r.host.calls.clear();
  d.Command(cmd::kSetLocation);
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "calendar"), 1);

  const double noon = now + 40.25;
  const int fullPaints = r.host.fullPaints;
  d.GoToDay(noon);
  EXPECT_FALSE(d.engine().display.running);
  EXPECT_EQ(d.engine().display.displayInstant, noon);
  EXPECT_EQ(r.host.menus.pause, shell::PauseItem::Run);
  EXPECT_GT(r.host.fullPaints, fullPaints);
  r.Tick(5);
  EXPECT_EQ(d.engine().display.displayInstant, noon);  // simulated: the clock does not move it
  d.Command(cmd::kRun);
  EXPECT_TRUE(d.engine().display.running);
  EXPECT_EQ(r.host.menus.pause, shell::PauseItem::Stop);

  // A new local day (Sydney's) on the real clock: today moves, once.
  const report::LocalReading local =
      report::ReadClockAt(d.placeClock(), d.engine().display.displayInstant);
  const long long toMidnight = (23 - local.hour) * 3600 + (59 - local.minute) * 60 + (60 - local.second);
  r.host.calls.clear();
  r.Tick(toMidnight - 2);
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "calendar"), 0);
  r.Tick(3);
  r.Tick(1);
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "calendar"), 1);
  EXPECT_EQ(report::ReadClockAt(d.placeClock(), r.host.calendarTodayJd).date.day,
            report::NextDate(local.date).day);

  d.MoonCalendarClosed();
  EXPECT_FALSE(d.MoonCalendarOpen());
  r.host.calls.clear();
  d.Command(cmd::kSetLocation);
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "calendar"), 0);
}

// The Day Chart: opened raised on the shown instant; while open it is told
// (not raised) once a minute of the running clock, at once on Set Time's
// jump, Run and a new place; closed, it is told nothing.
TEST(Desktop, DayChartIsToldEachMinuteAndEachJump) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  const double now = d.engine().display.displayInstant;
  r.host.calls.clear();
  d.Command(cmd::kDayChart);
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"chart up live"}));
  EXPECT_TRUE(d.DayChartOpen());
  EXPECT_NEAR(r.host.chartShownJd, now, 1e-9);
  const auto told = [&] { return std::count(r.host.calls.begin(), r.host.calls.end(), "chart live"); };
  r.host.calls.clear();
  const report::LocalReading local =
      report::ReadClockAt(d.placeClock(), d.engine().display.displayInstant);
  r.Tick(59 - local.second);  // the same minute still
  EXPECT_EQ(told(), 0);
  r.Tick(2);  // the next
  EXPECT_EQ(told(), 1);
  EXPECT_NEAR(r.host.chartShownJd, d.engine().display.displayInstant, 1e-9);
  r.Tick(30);
  EXPECT_EQ(told(), 1);
  r.host.calls.clear();
  d.GoToDay(now + 3.5);  // a jump, and the clock stopped
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "chart"), 1);
  EXPECT_EQ(r.host.chartShownJd, now + 3.5);
  r.Tick(120);  // stopped: nothing moves
  EXPECT_EQ(std::count(r.host.calls.begin(), r.host.calls.end(), "chart"), 1);
  d.Command(cmd::kRun);
  EXPECT_EQ(told(), 1);
  r.host.locationAnswer = [&] {
    location::LoadCity(d.engine().observer, Row("Sydney, Australia"), r.zone);
    location::ComputeObserverTerms(d.engine().observer);
    return true;
  };
  r.host.calls.clear();
  d.Command(cmd::kSetLocation);
  EXPECT_EQ(told(), 1);
  d.DayChartClosed();
  EXPECT_FALSE(d.DayChartOpen());
  r.host.calls.clear();
  r.Tick(120);
  d.Command(cmd::kSetLocation);
  EXPECT_EQ(std::count_if(r.host.calls.begin(), r.host.calls.end(),
                          [](const std::string& c) { return c.rfind("chart", 0) == 0; }),
            0);
}

// While it stays open within a day, each new minute counts every "in ..."
// from that minute and leaves out what has passed; the list is not searched
// again and the window not raised.
long long UnixOf(double jd);

TEST(Desktop, ComingUpCountsOnEachMinute) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  d.Command(cmd::kComingUp);
  const shell::ComingUpList first = r.host.comingUpRows;
  ASSERT_GE(first.items.size(), 2u);
  r.Tick(1);  // the same minute: nothing
  EXPECT_EQ(r.host.comingUpRefreshed, 0);
  r.Tick(60);
  ASSERT_EQ(r.host.comingUpRefreshed, 1);
  const double now = d.engine().display.displayInstant;
  ASSERT_EQ(r.host.comingUpRows.items.size(), first.items.size());
  for (std::size_t i = 0; i < first.items.size(); ++i) {
    EXPECT_EQ(r.host.comingUpRows.items[i].entry.jd, first.items[i].entry.jd);
    EXPECT_EQ(r.host.comingUpRows.items[i].in,
              shell::DescribeEntry(first.items[i].entry, now, d.placeClock()).in);
  }
  EXPECT_NE(r.host.comingUpRows.items[0].in, first.items[0].in);

  // Past the first event, still the same local day at the place or not: it
  // is gone from the rows either way.
  const double firstJd = first.items[0].entry.jd;
  r.clock.Set(static_cast<long long>(std::ceil(report::JulianToUnixSeconds(firstJd))) + 61);
  d.Tick();
  ASSERT_FALSE(r.host.comingUpRows.items.empty());
  EXPECT_GT(r.host.comingUpRows.items[0].entry.jd, firstJd);
  EXPECT_EQ(r.host.comingUpRows.items[0].entry.jd, first.items[1].entry.jd);
  EXPECT_EQ(r.host.comingUpBroughtUp, 1);
  d.CopyComingUp();
  EXPECT_EQ(r.host.copied.find(first.items[0].when + "  " + first.items[0].name), std::string::npos);

  // The clock set back before it, on the same local day: it is back.
  r.clock.Set(UnixOf(firstJd) - 120);
  d.Tick();
  ASSERT_FALSE(r.host.comingUpRows.items.empty());
  EXPECT_EQ(r.host.comingUpRows.items[0].entry.jd, firstJd);
}

// The first full moon after `jd` at the rig's place.
double NextFullMoon(shell::Desktop& d, double jd) {
  for (const report::SkyEntry& e : shell::ReminderEvents(jd, d.engine().observer))
    if (e.kind == report::SkyEntry::Kind::Phase && e.index == 2 && e.jd > jd) return e.jd;
  ADD_FAILURE();
  return 0;
}

long long UnixOf(double jd) { return report::JulianToUnixSeconds(jd); }

// A reminder reaches the host once, the mark is stored, a restart does not
// repeat it; only in live mode; the tick's look is a comparison with the
// next reminder's instant.
TEST(Desktop, RemindersReachTheHostOnceAndSurviveARestart) {
  Rig r;
  shell::Desktop& first = r.Start(true);
  const double full = NextFullMoon(first, first.engine().display.displayInstant);
  shell::ReminderSettings chosen;
  chosen.kinds = shell::kRemindFullMoon;
  chosen.lead = shell::ReminderLead::HourBefore;
  r.host.remindersAnswer = chosen;
  r.host.channel = shell::NotificationChannel::None;
  first.Command(cmd::kReminders);
  EXPECT_EQ(r.host.calls.back(), "reminders none");  // the dialog is told nothing can show one
  EXPECT_EQ(first.reminders(), chosen);
  EXPECT_EQ(shell::ReadReminderSettings(r.settings), chosen);

  const long long due = UnixOf(full - 1.0 / 24);
  r.clock.Set(due - 90);
  first.Tick();
  EXPECT_TRUE(r.host.notified.empty());
  ASSERT_TRUE(first.NextReminderJd());
  EXPECT_NEAR(*first.NextReminderJd(), full - 1.0 / 24, 1e-9);
  for (int i = 0; i < 6; ++i) r.Tick(30);  // across the reminder's minute
  ASSERT_EQ(r.host.notified.size(), 1u);
  EXPECT_NEAR(r.host.notified[0].eventJd, full, 1e-9);
  EXPECT_EQ(r.host.notified[0].summary.rfind("Full moon", 0), 0u) << r.host.notified[0].summary;
  ASSERT_TRUE(shell::ReadReminded(r.settings));
  EXPECT_NEAR(*shell::ReadReminded(r.settings), full, 1e-9);
  EXPECT_GT(*first.NextReminderJd(), full);

  // Started again a minute later: the stored mark holds.
  r.clock.Set(due + 60);
  r.Start(true);
  for (int i = 0; i < 3; ++i) r.Tick(30);
  EXPECT_TRUE(r.host.notified.empty());

  // Paused: nothing, even when the next one is due.
  const double next = NextFullMoon(*r.desktop, full + 1);
  r.desktop->Command(cmd::kPause);
  r.clock.Set(UnixOf(next - 1.0 / 24) + 10);
  r.desktop->Tick();
  EXPECT_TRUE(r.host.notified.empty());
  r.desktop->Command(cmd::kRun);
  r.desktop->Tick();
  EXPECT_EQ(r.host.notified.size(), 1u);
}

// A calendar without its DTSTAMP lines (the instant it was written).
std::string WithoutStamps(const std::string& ics) {
  std::string out;
  for (std::size_t at = 0; at < ics.size();) {
    const std::size_t end = ics.find('\n', at);
    const std::string line = ics.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    if (line.rfind("DTSTAMP:", 0) != 0) out += line;
    at = end == std::string::npos ? ics.size() : end + 1;
  }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Export Calendar writes the terminal's --ics for the same choice: the
// eclipses seen here (Sydney, 2027: the penumbral ones of 19 July and 17
// August), the full moons' distances and supermoon marks, the rises and
// sets, the golden and blue hours, the twilights and the reminders; only
// the DTSTAMP differs.
TEST(Desktop, ExportCalendarIsTheTerminalsCalendar) {
  const std::string scratch = testing_support::ScratchDirectory("desktop-export-terminal");
  const testing_support::ChildResult version = testing_support::RunReport("TZ=UTC", "--version");
  ASSERT_EQ(version.out.rfind("quillet-report ", 0), 0u) << version.out;
  struct Case {
    const char* city;
    const char* argument;
    bool wholeYear;
    int year;
    bool riseSet;
    const char* terminal;  // the --ics options of the same choice
    bool sunHours = false, twilight = false;
    int alarmMinutes = 0;
  };
  const Case cases[] = {
      {"Sydney, Australia", "sydney", true, 2027, true, "--ics --year 2027 --rise-set"},
      {"Berlin, Germany", "berlin", false, 0, false,
       "--ics --from 2025-12-25"},  // twelve months from the start date
      {"Edinburgh, UK", "edinburgh", true, 2027, false,
       "--ics --year 2027 --sun-hours --twilight --alarm 1h", true, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    Rig r;
    r.version = version.out.substr(15, version.out.find('\n') - 15);
    shell::Desktop& d = r.Start(false);
    r.host.locationAnswer = [&] {
      location::LoadCity(d.engine().observer, Row(c.city), r.zone);
      location::ComputeObserverTerms(d.engine().observer);
      return true;
    };
    d.Command(cmd::kSetLocation);
    report::CalendarChoice choice;
    choice.wholeYear = c.wholeYear;
    choice.year = c.wholeYear ? c.year : 2025;
    choice.riseSet = c.riseSet;
    choice.sunHours = c.sunHours;
    choice.twilight = c.twilight;
    choice.alarmMinutes = c.alarmMinutes;
    r.host.calendarAnswer = choice;
    r.host.savePath = scratch + "/" + c.argument + ".ics";
    d.Command(cmd::kExportCalendar);
    const std::string window = ReadFile(r.host.savePath);
    const testing_support::ChildResult terminal =
        testing_support::RunReport("TZ=UTC XDG_CONFIG_HOME='" + scratch + "'",
                                   std::string("--city ") + c.argument + " " + c.terminal);
    ASSERT_EQ(terminal.status, 0);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(WithoutStamps(window), WithoutStamps(terminal.out));
    std::string unfolded = window;
    for (std::size_t at = unfolded.find("\r\n "); at != std::string::npos;
         at = unfolded.find("\r\n ", at))
      unfolded.erase(at, 3);
    EXPECT_NE(unfolded.find("CATEGORIES:Eclipse"), std::string::npos);
    EXPECT_NE(unfolded.find(" km from the Earth's centre"), std::string::npos);
    if (c.riseSet) {
      // Greatest at 16:03 UT on 18 July (19 July on Sydney's clock).
      EXPECT_NE(window.find("UID:20270718-lunar-eclipse-"), std::string::npos);
      EXPECT_NE(window.find("UID:20270817-lunar-eclipse-"), std::string::npos);
      std::size_t events = 0;
      for (std::size_t at = window.find("BEGIN:VEVENT"); at != std::string::npos;
           at = window.find("BEGIN:VEVENT", at + 1))
        ++events;
      EXPECT_EQ(events, 1491u);
    }
    if (c.sunHours) {
      EXPECT_NE(window.find("CATEGORIES:Golden hour"), std::string::npos);
      EXPECT_NE(window.find("CATEGORIES:Twilight"), std::string::npos);
      EXPECT_NE(window.find("TRIGGER:-PT1H"), std::string::npos);
    }
  }
}

// One event, one instant: each phase of the rows' table and each season of
// the rows' year is given at the same second (and so the same minute) by
// Coming Up, the reminders, --next, --days, --events and the calendar, at
// places and years from 1750 to 2850 (where the precise model's phases lie
// up to an hour from the rows').
TEST(Desktop, EachPhaseAndSeasonHasOneInstantInEveryOutput) {
  struct Case {
    const char* city;
    const char* argument;
    int year, month, day;
  };
  const Case cases[] = {
      {"Berlin, Germany", "berlin", 2026, 6, 10},
      {"Sydney, Australia", "sydney", 2027, 7, 10},
      {"New York, NY", "'New York, NY'", 1750, 5, 1},
      {"Tokyo, Japan", "tokyo", 2850, 3, 15},
  };
  const std::string scratch = testing_support::ScratchDirectory("one-instant");
  static const char* const kPhaseKeys[4] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
  static const char* const kSeasonKeys[4] = {"march-equinox", "june-solstice", "september-equinox",
                                             "december-solstice"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    Rig r;
    shell::Desktop& d = r.Start(false);
    r.host.locationAnswer = [&] {
      location::LoadCity(d.engine().observer, Row(c.city), r.zone);
      location::ComputeObserverTerms(d.engine().observer);
      return true;
    };
    d.Command(cmd::kSetLocation);
    const double now = astro::CalendarToJulian(c.year, c.month - 1, c.day, 12, 0, 0);
    r.host.timeAnswer = now;
    d.Command(cmd::kSetTime);
    r.host.Paint(true);
    const report::PassValues& rows =
        d.engine().values;  // what the rows show, universal time (simulated)
    const report::PlaceClock& clock = d.placeClock();
    const location::ObserverLocation& place = d.engine().observer;

    struct Expected {
      std::string key;
      double jd;
    };
    std::vector<Expected> expected;
    for (std::size_t i = 0; i < rows.phaseTable.instants.size(); ++i)
      expected.push_back({kPhaseKeys[i % 4], rows.phaseTable.instants[i]});
    for (std::size_t i = 0; i < 4; ++i) expected.push_back({kSeasonKeys[i], rows.seasons[i]});

    d.Command(cmd::kComingUp);
    const std::vector<report::SkyEntry> reminderEvents = shell::ReminderEvents(now, place);
    const std::string env = "TZ=UTC XDG_CONFIG_HOME='" + scratch + "'";
    const std::string city = std::string(" --city ") + c.argument;
    const std::string year = std::to_string(c.year);
    const std::string ics = testing_support::RunReport(env, city + " --ics --year " + year).out;
    const std::string events =
        testing_support::RunReport(env, city + " --events --json --year " + year).out;
    const std::string days =
        testing_support::RunReport(env, city + " --days 365 --json --from " + year + "-01-01").out;
    const std::string next =
        testing_support::RunReport(
            env, city + " --json --next new,first-quarter,full,last-quarter,equinox,solstice --at " +
                     report::IsoUniversalTime(now))
            .out;
    ASSERT_FALSE(ics.empty());
    ASSERT_FALSE(events.empty());
    ASSERT_FALSE(days.empty());
    ASSERT_FALSE(next.empty());
    shell::ReminderSettings remind;
    remind.kinds = shell::kRemindAll;

    int comingUp = 0, reminders = 0, nexts = 0;
    for (const Expected& x : expected) {
      SCOPED_TRACE(x.key + " " + report::IsoUniversalTime(x.jd));
      const std::string local = report::IsoLocalTime(clock, x.jd);  // 2026-06-15T04:54:12+02:00
      std::string stamp;                                            // 20260615T025412Z
      for (char ch : report::IsoUniversalTime(x.jd))
        if (ch != '-' && ch != ':') stamp += ch;
      const std::string json = "\"event\":\"" + x.key + "\",\"name\":\"";
      const std::string at =
          "\"local\":\"" + local + "\",\"ut\":\"" + report::IsoUniversalTime(x.jd) + "\"";
      auto holds = [&](const std::string& doc) {
        for (std::size_t p = doc.find(json); p != std::string::npos; p = doc.find(json, p + 1))
          if (doc.compare(doc.find(",", p + json.size()) + 1, at.size(), at) == 0) return true;
        return false;
      };
      const bool thisYear = report::ReadClockAt(clock, x.jd).date.year == c.year;
      if (thisYear) {
        EXPECT_NE(ics.find("DTSTART:" + stamp), std::string::npos);
        EXPECT_TRUE(holds(events)) << "--events";
        EXPECT_TRUE(holds(days)) << "--days";
      }
      // The minute every list shows, the rows' reading on the place's clock
      // (its offset to the second; the ISO texts above round a local mean
      // time's offset to the minute, as ISO 8601 writes it): "2026-06-15 04:54".
      const report::LocalReading reading = report::ReadClockAt(clock, x.jd);
      char minute[32];
      std::snprintf(minute, sizeof minute, "%04d-%02d-%02d %02d:%02d", reading.date.year,
                    reading.date.month, reading.date.day, reading.hour, reading.minute);
      for (const shell::ComingUpItem& item : d.comingUp().items) {
        if (report::SkyEntryKey(item.entry) != x.key || std::fabs(item.entry.jd - x.jd) > 1.0) continue;
        ++comingUp;
        EXPECT_NEAR(item.entry.jd, x.jd, 0.5 / 86400.0) << "Coming Up";
        EXPECT_EQ(item.when.substr(0, 16), std::string(minute)) << "Coming Up";
      }
      for (const report::SkyEntry& e : reminderEvents) {
        if (report::SkyEntryKey(e) != x.key || std::fabs(e.jd - x.jd) > 1.0) continue;
        ++reminders;
        const shell::ReminderDecision due =
            shell::DueReminders(e.jd, true, remind, shell::ReminderMemory{e.jd - 1.0 / 86400.0, {}},
                                clock, place.name, reminderEvents);
        ASSERT_EQ(due.notify.size(), 1u);
        EXPECT_NEAR(due.notify[0].reminderJd, x.jd, 0.5 / 86400.0) << "reminder";
        EXPECT_EQ(due.notify[0].body.substr(0, 16), std::string(minute)) << due.notify[0].body;
      }
      // --next: the first of its kind after now.
      const bool first = x.jd > now &&
                         std::none_of(expected.begin(), expected.end(), [&](const Expected& y) {
                           const bool sameKind = y.key == x.key ||
                                                 (x.key.find("equinox") != std::string::npos &&
                                                  y.key.find("equinox") != std::string::npos) ||
                                                 (x.key.find("solstice") != std::string::npos &&
                                                  y.key.find("solstice") != std::string::npos);
                           return sameKind && y.jd > now && y.jd < x.jd;
                         });
      if (first) {
        ++nexts;
        EXPECT_TRUE(holds(next)) << next;
      }
    }
    EXPECT_GE(comingUp, 6);   // the phases and seasons after now
    EXPECT_GE(reminders, 4);  // those within the reminders' 32 days back and 45 on
    EXPECT_GE(nexts, 4);
  }
}

// Hidden, the report timer ticks every 30 s; a reminder "at the event" (or
// an hour before) comes within its second all the same: the host is asked
// for a wake at the first whole second the tick can see it.
TEST(Desktop, HiddenRemindersWakeAtTheirInstant) {
  for (const shell::ReminderLead lead :
       {shell::ReminderLead::AtEvent, shell::ReminderLead::HourBefore}) {
    Rig r;
    shell::Desktop& d = r.Start(true);
    const double full = NextFullMoon(d, d.engine().display.displayInstant);
    shell::ReminderSettings chosen;
    chosen.kinds = shell::kRemindFullMoon;
    chosen.lead = lead;
    r.host.remindersAnswer = chosen;
    d.Command(cmd::kReminders);
    const double due = lead == shell::ReminderLead::AtEvent ? full : full - 1.0 / 24;
    const long long dueMs =
        static_cast<long long>(std::ceil((due - report::UnixSecondsToJulian(0)) * 86400.0)) * 1000;
    SCOPED_TRACE(static_cast<int>(lead));
    r.clock.SetMilliseconds(dueMs - 10 * 60 * 1000);  // ten minutes before, the timer's phase 12.3 s off
    r.host.timerDueMs = r.clock.NowMilliseconds() + 12345;
    r.Loop(r.clock.NowMilliseconds() + 1);
    r.host.wakes.clear();
    r.host.wakesDueMs.clear();
    r.Loop(dueMs + 5 * 60 * 1000);
    EXPECT_EQ(r.host.timerMs, report::kTimerHiddenMs);
    ASSERT_EQ(r.host.notified.size(), 1u);
    EXPECT_NEAR(r.host.notified[0].eventJd, full, 1e-9);
    EXPECT_EQ(r.host.notifiedAtMs[0], dueMs);  // the whole second the reminder falls in, or the next
    // One wake, asked at the timer's last tick before, for that second.
    ASSERT_EQ(r.host.wakesDueMs.size(), 1u);
    EXPECT_EQ(r.host.wakesDueMs[0], dueMs);
    EXPECT_LT(r.host.wakes[0], report::kTimerHiddenMs);
  }
}

// The rig's place moved to a city of the table.
void MoveTo(Rig& r, const char* city) {
  r.host.locationAnswer = [&r, city] {
    location::LoadCity(r.desktop->engine().observer, Row(city), r.zone);
    location::ComputeObserverTerms(r.desktop->engine().observer);
    return true;
  };
  r.desktop->Command(cmd::kSetLocation);
}

long long FirstMsAtOrAfter(double jd) {
  return static_cast<long long>(std::ceil((jd - report::UnixSecondsToJulian(0)) * 86400.0 - 1e-3)) *
         1000;
}

// Hidden, a sunset's reminder 30 minutes before comes within its second
// through one wake, with the minutes in its title.
TEST(Desktop, HiddenSunRemindersWakeAtTheirMinute) {
  Rig r;
  shell::Desktop& d = r.Start(true);
  MoveTo(r, "Berlin, Germany");
  shell::ReminderSettings chosen;
  chosen.kinds = shell::kRemindSunset;
  chosen.sunLeadMinutes = 30;
  r.host.remindersAnswer = chosen;
  d.Command(cmd::kReminders);
  const double now = d.engine().display.displayInstant;
  const std::vector<shell::SunEvent> sun =
      shell::SunReminderEvents(now, d.placeClock(), d.engine().observer);
  const auto sunset = std::find_if(sun.begin(), sun.end(), [&](const shell::SunEvent& e) {
    return e.kind == shell::SunEventKind::Sunset && shell::SunReminderTime(chosen, e.jd) > now + 0.05;
  });
  ASSERT_NE(sunset, sun.end());
  const long long dueMs = FirstMsAtOrAfter(shell::SunReminderTime(chosen, sunset->jd));
  r.clock.SetMilliseconds(dueMs - 10 * 60 * 1000);
  r.host.timerDueMs = r.clock.NowMilliseconds() + 12345;
  r.Loop(r.clock.NowMilliseconds() + 1);
  r.host.wakesDueMs.clear();
  r.Loop(dueMs + 5 * 60 * 1000);
  ASSERT_EQ(r.host.notified.size(), 1u);
  EXPECT_EQ(r.host.notifiedAtMs[0], dueMs);
  EXPECT_EQ(r.host.notified[0].summary,
            "Sunset in 30 minutes (" + report::HourMinuteText(d.placeClock(), sunset->jd) + ")");
  ASSERT_EQ(r.host.wakesDueMs.size(), 1u);
  EXPECT_EQ(r.host.wakesDueMs[0], dueMs);
}

// In the polar night (Longyearbyen, the new year) the Sun's kinds have no
// event: they remind of nothing and ask no wake, and the full moon chosen
// beside them comes at its instant; the ticks are the timer's, with a wake
// for the full moon and one for each renewal of the lists at most.
TEST(Desktop, PolarDaysWithoutTheSunsEventsLeaveTheOthersOnTime) {
  Rig r;
  shell::Desktop& d = r.Start(true);
  MoveTo(r, "Longyearbyen, Svalbard");
  const double full = NextFullMoon(d, d.engine().display.displayInstant);
  shell::ReminderSettings chosen;
  chosen.kinds = shell::kRemindSun | shell::kRemindFullMoon;
  r.host.remindersAnswer = chosen;
  d.Command(cmd::kReminders);
  EXPECT_TRUE(shell::SunReminderEvents(full, d.placeClock(), d.engine().observer).empty());
  const long long dueMs = FirstMsAtOrAfter(full);
  const long long fromMs = dueMs - 36LL * 3600 * 1000;
  r.clock.SetMilliseconds(fromMs);
  r.host.timerDueMs = fromMs + 12345;
  r.Loop(fromMs + 1);
  r.host.wakesDueMs.clear();
  const int paintsBefore = r.host.paints;
  r.Loop(dueMs + 60 * 60 * 1000);
  ASSERT_EQ(r.host.notified.size(), 1u);
  EXPECT_NEAR(r.host.notified[0].eventJd, full, 1e-9);
  EXPECT_EQ(r.host.notifiedAtMs[0], dueMs);
  EXPECT_LE(r.host.wakesDueMs.size(), 3u);
  const long long ticks = (dueMs + 60 * 60 * 1000 - fromMs) / report::kTimerHiddenMs;
  EXPECT_LE(r.host.paints - paintsBefore, ticks + 4);
  ASSERT_TRUE(d.NextReminderJd());
  EXPECT_GT(*d.NextReminderJd(), full);  // the lists' renewal, a day on
}

// While fast forward runs, Coming Up follows the displayed instant: new
// "in ..." texts or a new list at most twice a second of real time and at
// most one search a displayed day; stopped, the displayed instant's at once.
TEST(Desktop, ComingUpFollowsFastForward) {
  for (const int speed : {cmd::kFastForward, cmd::kSuperFast}) {
    SCOPED_TRACE(speed);
    Rig r;
    shell::Desktop& d = r.Start(false);
    d.Command(cmd::kComingUp);
    d.Command(speed);
    const double step =
        report::kFastForwardStepDays + (speed == cmd::kSuperFast ? report::kSuperFastExtraDays : 0.0);
    const double startJd = d.engine().display.displayInstant;
    const long long startMs = r.clock.NowMilliseconds();
    std::vector<long long> updatesMs;
    int lastShown = r.host.comingUpShown, lastRefreshed = r.host.comingUpRefreshed;
    r.Loop(startMs + 10000, [&] {
      const double shown = d.engine().display.displayInstant;
      if (r.host.comingUpShown + r.host.comingUpRefreshed != lastShown + lastRefreshed)
        updatesMs.push_back(r.clock.NowMilliseconds());
      lastShown = r.host.comingUpShown;
      lastRefreshed = r.host.comingUpRefreshed;
      // The rows are of the displayed instant, a tick behind at most.
      EXPECT_LE(shown - r.host.comingUpRows.fromJd, step + 1e-9);
      ASSERT_FALSE(r.host.comingUpRows.items.empty());
      EXPECT_GE(shell::ShownInstant(r.host.comingUpRows.items.front().entry),
                r.host.comingUpRows.fromJd);
    });
    const double days = d.engine().display.displayInstant - startJd;
    ASSERT_GT(days, speed == cmd::kSuperFast ? 40.0 : 1.5);
    EXPECT_GE(updatesMs.size(), 18u);
    for (std::size_t i = 1; i < updatesMs.size(); ++i)
      EXPECT_GE(updatesMs[i] - updatesMs[i - 1], 500) << i;
    EXPECT_LE(r.host.comingUpShown - 1, static_cast<int>(days) + 1);  // a search a displayed day at most
    // Stopped: the next tick counts from the displayed instant.
    d.Command(cmd::kPause);
    r.Loop(r.clock.NowMilliseconds() + 1000);
    const double stopped = d.engine().display.displayInstant;
    EXPECT_EQ(r.host.comingUpRows.fromJd, stopped);
    ASSERT_FALSE(r.host.comingUpRows.items.empty());
    EXPECT_EQ(r.host.comingUpRows.items.front().in,
              shell::DescribeEntry(r.host.comingUpRows.items.front().entry, stopped, d.placeClock()).in);
  }
}

// Hidden and live, Coming Up's "in ..." texts move on at each minute, not
// at the 30-second tick after it: a wake on the minute.
TEST(Desktop, HiddenComingUpCountsOnTheMinute) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  d.Command(cmd::kComingUp);
  r.host.iconic = true;
  d.StateCheck();
  ASSERT_EQ(r.host.timerMs, report::kTimerHiddenMs);
  r.host.timerDueMs = r.clock.NowMilliseconds() + 17500;  // the timer's ticks off the minute
  r.Loop(r.clock.NowMilliseconds() + 5 * 60 * 1000);
  ASSERT_GE(r.host.refreshedAtMs.size(), 5u);
  for (const long long at : r.host.refreshedAtMs) EXPECT_EQ(at % 60000, 0) << at;
  const double now = report::UnixSecondsToJulian(r.host.refreshedAtMs.back() / 1000);
  EXPECT_EQ(r.host.comingUpRows.items.front().in,
            shell::DescribeEntry(r.host.comingUpRows.items.front().entry, now, d.placeClock()).in);
}

}  // namespace

namespace {

// A left click on the tray icon: a shown window that is active, or was
// until just now (the click itself may take the activation first), goes
// away; any other is opened. The same rule on both programs.
TEST(Desktop, TrayClickPutsAwayAnActiveOrJustActiveWindowElseOpens) {
  struct Activation {
    bool active;
    long long atMs;
  };
  struct Case {
    const char* name;
    bool iconic;
    std::vector<Activation> activations;
    long long clickMs;
    const char* command;
  };
  constexpr long long kGrace = shell::kTrayToggleGraceMs;
  const Case cases[] = {
      {"shown, never active", false, {}, 5000, "open"},
      {"shown and active", false, {{true, 1000}}, 5000, "put away"},
      {"deactivated by the click itself",
       false,
       {{true, 1000}, {false, 4000}},
       4000 + kGrace - 1,
       "put away"},
      {"deactivated before the click", false, {{true, 1000}, {false, 4000}}, 4000 + kGrace, "open"},
      {"active again", false, {{true, 1000}, {false, 2000}, {true, 3000}}, 9000, "put away"},
      {"a deactivation alone is no activation", false, {{false, 4000}}, 4001, "open"},
      {"hidden, though active", true, {{true, 1000}}, 1001, "open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    shell::Desktop& d = r.Start(c.iconic);
    for (const Activation& a : c.activations) d.WindowActivated(a.active, a.atMs);
    r.host.calls.clear();
    d.TrayClicked(c.clickMs);
    EXPECT_EQ(r.host.calls, std::vector<std::string>{c.command});
  }
}

// The close box puts the window away as Esc does, shown or minimised, with
// a notification area or without (the host decides where it goes); only
// Exit ends the program.
TEST(Desktop, TheCloseBoxPutsAwayAndNeverExits) {
  for (const bool iconic : {false, true}) {
    SCOPED_TRACE(iconic);
    Rig r;
    shell::Desktop& d = r.Start(iconic);
    r.host.calls.clear();
    d.CloseClicked();
    EXPECT_EQ(r.host.calls, std::vector<std::string>{"put away"});
    EXPECT_NE(r.host.timerMs, 0);
  }
}

// Export Calendar's two dialogs open over the window the command came
// from: Coming Up's button over Coming Up, the menus over the main window,
// whichever window is active or open.
TEST(Desktop, ExportCalendarOpensOverTheWindowItCameFrom) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  d.Command(cmd::kComingUp);
  ASSERT_TRUE(d.ComingUpOpen());
  report::CalendarChoice choice;
  r.host.calendarAnswer = choice;
  r.host.savePath = "";  // cancelled at the file: nothing written
  d.ExportFromComingUp();
  d.Command(cmd::kExportCalendar);
  using Over = shell::DialogOver;
  EXPECT_EQ(r.host.calendarOver, (std::vector<Over>{Over::ComingUp, Over::MainWindow}));
  EXPECT_EQ(r.host.saveOver, (std::vector<Over>{Over::ComingUp, Over::MainWindow}));
}

// Help that nothing could open: one warning under the program's name that
// says where the manual is, the same words on both programs.
TEST(Desktop, HelpThatNothingOpensIsOneWarningSayingWhere) {
  struct Case {
    shell::ManualPlace place;
    const char* text;
  };
  const Case cases[] = {
      {{"", "man quillet"}, "Nothing could open the manual. In a terminal: man quillet"},
      {{"C:\\Program Files\\Quillet\\quillet.html", ""},
       "Nothing could open the manual. It is the file C:\\Program Files\\Quillet\\quillet.html."},
      {{"", ""}, "Nothing could open the manual."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Rig r;
    shell::Desktop& d = r.Start(false);
    r.host.helpOpens = false;
    r.host.manual = c.place;
    d.Command(cmd::kHelp);
    EXPECT_EQ(r.alerts.warnings, 1);
    EXPECT_EQ(r.alerts.lastCaption, "Quillet");
    EXPECT_EQ(r.alerts.lastText, c.text);
    r.host.helpOpens = true;
    d.Command(cmd::kHelp);
    EXPECT_EQ(r.alerts.warnings, 1);  // opened: nothing said
  }
}

// The single-instance lock: the first copy runs, a second hands over to it;
// when no lock can be had at all the copy runs all the same (one copy is
// better than none) and says why, and that a second could run beside it.
TEST(Desktop, WithoutTheSingleInstanceLockTheCopyRunsAndSaysSo) {
  using platform::InstanceOutcome;
  using shell::LockStep;
  EXPECT_EQ(shell::StepAfterLock(InstanceOutcome::kAcquired), LockStep::Run);
  EXPECT_EQ(shell::StepAfterLock(InstanceOutcome::kAlreadyRunning), LockStep::HandOver);
  EXPECT_EQ(shell::StepAfterLock(InstanceOutcome::kFailed), LockStep::RunWithoutLock);
  Rig r;
  shell::Desktop& d = r.Start(true);
  d.RunningWithoutLock("no lock folder: /run/user/1000: Permission denied\x1b[2J");
  EXPECT_EQ(r.alerts.warnings, 1);
  EXPECT_EQ(r.alerts.lastCaption, "Quillet");
  EXPECT_EQ(
      r.alerts.lastText.rfind("Quillet is running without its single-instance lock (no lock folder: "
                              "/run/user/1000: Permission denied",
                              0),
      0u);
  EXPECT_EQ(r.alerts.lastText.find('\x1b'), std::string::npos);
  EXPECT_NE(r.alerts.lastText.find("both would send the reminders"), std::string::npos);
  EXPECT_NE(r.host.timerMs, 0);  // running
}

// One call draws everything anew at the next pass, forced or not: every
// row's value (as a forced pass draws them) and the picture.
TEST(Desktop, RedrawAllDrawsEveryRowAndThePictureAtTheNextPass) {
  Rig r;
  shell::Desktop& d = r.Start(false);
  auto drawn = [&](platform::RecordingCanvas::Kind kind) {
    int n = 0;
    for (const auto& call : r.host.canvas.calls()) n += call.kind == kind ? 1 : 0;
    return n;
  };
  r.host.canvas.ClearCalls();
  r.host.Paint(false);  // a second later: the rows that changed
  const int changed = drawn(platform::RecordingCanvas::Kind::TextOut);
  EXPECT_EQ(drawn(platform::RecordingCanvas::Kind::CopyBitmap), 0);
  r.host.canvas.ClearCalls();
  report::DrawReport(d.engine(), r.host.canvas, true);  // a forced pass: every value (the labels stay)
  const int all = drawn(platform::RecordingCanvas::Kind::TextOut);
  ASSERT_GT(all, changed);
  r.host.canvas.ClearCalls();
  d.engine().RedrawAll();
  r.host.Paint(false);
  EXPECT_EQ(drawn(platform::RecordingCanvas::Kind::TextOut), all);
  EXPECT_GT(drawn(platform::RecordingCanvas::Kind::CopyBitmap), 0);
}

}  // namespace
