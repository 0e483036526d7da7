// The reminder scheduler with a fake host: a settings store in memory and a
// clock the test moves (minute ticks, sleep, jumps both ways, summer time
// changes at a southern and a northern place, restarts).

#include "shell/Reminders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "location/CityTable.h"
#include "platform/ZoneDatabase.h"
#include "report/Presentation.h"

namespace {

using report::SkyEntry;
using shell::ReminderLead;
using shell::ReminderSettings;

constexpr double kMinute = 1.0 / 1440.0;

double Utc(int y, int mo, int d, int h, int mi) {
  return astro::CalendarToJulian(y, mo - 1, d, h, mi, 0);
}

int Row(const std::string& name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (location::kCityTable[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

// The built-in rules of a city's clock (no system database: the same on
// every machine).
report::PlaceClock Clock(const char* city) {
  platform::NoZoneDatabase none;
  return report::CityClock(Row(city), none);
}

SkyEntry Phase(int quarter, double jd, bool supermoon = false) {
  SkyEntry e;
  e.kind = SkyEntry::Kind::Phase;
  e.index = quarter;
  e.jd = jd;
  e.supermoon = supermoon;
  return e;
}

// A lunation of events a week apart from 1 March 2026 00:00 UT.
std::vector<SkyEntry> Lunation() {
  const double t = Utc(2026, 3, 1, 0, 0);
  return {Phase(0, t + 0.3), Phase(1, t + 7.7), Phase(2, t + 15.1, true), Phase(3, t + 22.5),
          Phase(0, t + 29.9)};
}

ReminderSettings All(ReminderLead lead = ReminderLead::AtEvent) {
  ReminderSettings s;
  s.kinds = shell::kRemindAll;
  s.lead = lead;
  return s;
}

// The fake host: the store, one running program (a scheduler), and what it
// was asked to notify, with the instants.
struct Host {
  platform::MemorySettingsStore store;
  std::unique_ptr<shell::ReminderScheduler> program = std::make_unique<shell::ReminderScheduler>(store);
  report::PlaceClock clock = Clock("Berlin, Germany");
  ReminderSettings settings = All();
  std::vector<SkyEntry> events = Lunation();
  bool live = true;
  std::string placeName = "Berlin";
  std::vector<std::pair<double, shell::Notification>> shown;

  void Tick(double now) {
    for (shell::Notification& n : program->Tick(now, live, settings, clock, placeName, events))
      shown.emplace_back(now, std::move(n));
  }
  // Minute ticks over [from, to).
  void Run(double from, double to) {
    for (double t = from; t < to; t += kMinute) Tick(t);
  }
  void Restart() { program = std::make_unique<shell::ReminderScheduler>(store); }
  int Count(double eventJd) const {
    int n = 0;
    for (const auto& [at, note] : shown) n += note.eventJd == eventJd;
    return n;
  }
};

TEST(Reminders, EachEventOnceAtItsTimeWhileLive) {
  Host h;
  const double t0 = Utc(2026, 3, 1, 0, 0);
  h.Run(t0, t0 + 31.0);
  ASSERT_EQ(h.shown.size(), h.events.size());
  for (std::size_t i = 0; i < h.events.size(); ++i) {
    EXPECT_EQ(h.shown[i].second.eventJd, h.events[i].jd);
    EXPECT_GE(h.shown[i].first, h.events[i].jd);
    EXPECT_LT(h.shown[i].first, h.events[i].jd + kMinute);
  }
  // The mark is the last event, committed through the store.
  EXPECT_EQ(shell::ReadReminded(h.store), h.events.back().jd);
  // The texts: the name, the local time in the place's clock, the icon.
  EXPECT_EQ(h.shown[2].second.summary, "Full moon (supermoon)");
  EXPECT_NE(h.shown[2].second.body.find("2026-03-16 "), std::string::npos) << h.shown[2].second.body;
  EXPECT_NE(h.shown[2].second.body.find(" CET at Berlin"), std::string::npos) << h.shown[2].second.body;
  EXPECT_EQ(h.shown[0].second.iconIndex, report::TrayIconIndex(report::SplitAge(0.0)));
  EXPECT_EQ(h.shown[2].second.iconIndex, 14);
}

TEST(Reminders, NothingOutsideLiveMode) {
  Host h;
  h.live = false;
  const double t0 = Utc(2026, 3, 1, 0, 0);
  h.Run(t0, t0 + 10.0);
  EXPECT_TRUE(h.shown.empty());
  EXPECT_FALSE(shell::ReadReminded(h.store).has_value());
  // Back to live inside the catch-up window of the first quarter: that one.
  h.live = true;
  h.Tick(h.events[1].jd + 2.0 / 24.0);
  ASSERT_EQ(h.shown.size(), 1u);
  EXPECT_EQ(h.shown[0].second.eventJd, h.events[1].jd);
}

// Asleep from one hour before the first quarter to `wake` after it.
TEST(Reminders, AfterSleepWithinSixHoursOnceOlderDropped) {
  struct Case {
    double wakeHoursAfter;
    int shown;
  };
  for (const Case c : {Case{0.5, 1}, Case{5.9, 1}, Case{6.1, 0}, Case{48.0, 0}}) {
    Host h;
    const double quarter = h.events[1].jd;
    h.Run(Utc(2026, 3, 5, 0, 0), quarter - 1.0 / 24.0);
    const double wake = quarter + c.wakeHoursAfter / 24.0;
    h.Run(wake, wake + 1.0);
    EXPECT_EQ(h.Count(quarter), c.shown) << c.wakeHoursAfter;
    // Passed over or shown, it never comes later.
    h.Run(wake + 1.0, h.events[2].jd + 2.0 * kMinute);
    EXPECT_EQ(h.Count(quarter), c.shown) << c.wakeHoursAfter;
    EXPECT_EQ(h.Count(h.events[2].jd), 1);
  }
}

TEST(Reminders, ClockSetBackNeverRepeats) {
  Host h;
  const double full = h.events[2].jd;
  h.Run(full - 1.0, full + 0.1);
  ASSERT_EQ(h.Count(full), 1);
  // Back two weeks, then on past the full moon and the last quarter.
  h.Run(full - 14.0, h.events[3].jd + 0.01);
  EXPECT_EQ(h.Count(full), 1);
  EXPECT_EQ(h.Count(h.events[1].jd), 0);  // before the mark: not again, not late
  EXPECT_EQ(h.Count(h.events[3].jd), 1);
  EXPECT_EQ(h.shown.size(), 2u);
}

TEST(Reminders, ClockSetForwardDoesNotFlood) {
  Host h;
  const double t0 = Utc(2026, 3, 1, 0, 0);
  h.Run(t0, t0 + 0.1);
  ASSERT_EQ(h.shown.size(), 0u);  // the new moon is at 07:12
  // A month on, two hours after the last new moon of the list: only that one.
  h.Run(h.events[4].jd + 2.0 / 24.0, h.events[4].jd + 0.5);
  ASSERT_EQ(h.shown.size(), 1u);
  EXPECT_EQ(h.shown[0].second.eventJd, h.events[4].jd);
  // And back again: nothing of the month passed over fires.
  h.Run(t0, t0 + 29.0);
  EXPECT_EQ(h.shown.size(), 1u);
}

TEST(Reminders, AWildlyWrongMarkIsIgnored) {
  Host h;
  ASSERT_TRUE(shell::WriteReminded(h.store, Utc(2031, 1, 1, 0, 0)));  // a clock once years ahead
  const double t0 = Utc(2026, 3, 1, 0, 0);
  h.Run(t0, t0 + 31.0);
  EXPECT_EQ(h.shown.size(), h.events.size());
}

// The same lunation `days` on.
std::vector<SkyEntry> Shifted(std::vector<SkyEntry> events, double days) {
  for (SkyEntry& e : events) e.jd += days;
  return events;
}

// The clock set far ahead, then back (with a restart between, or not): the
// program's list follows the clock (the far lunation there, this one back
// here). Every event of this lunation reminds once: none lost to the far
// mark, none given twice. Before the jump the clock ran to three hours
// after the full moon; it comes back to `backHours` after the full moon.
TEST(Reminders, ClockSetFarAheadAndBackNeitherLosesNorRepeats) {
  struct Case {
    const char* name;
    ReminderLead lead;
    double aheadDays, backHours;
    bool restart;
  };
  for (const Case& c : {Case{"200 days, back where it was", ReminderLead::AtEvent, 200.0, 3.5, false},
                        Case{"200 days, restarted", ReminderLead::AtEvent, 200.0, 3.5, true},
                        Case{"2 years, back to 3 hours after", ReminderLead::AtEvent, 730.0, 3.0, false},
                        Case{"2 years, restarted", ReminderLead::AtEvent, 730.0, 3.0, true},
                        Case{"a day before, back before the reminded event", ReminderLead::DayBefore,
                             200.0, -23.0, false},
                        Case{"a day before, restarted", ReminderLead::DayBefore, 200.0, -23.0, true}}) {
    SCOPED_TRACE(c.name);
    Host h;
    h.settings = All(c.lead);
    const std::vector<SkyEntry> here = Lunation();
    const double t0 = Utc(2026, 3, 1, 0, 0), full = here[2].jd;
    h.Run(t0, full + 3.0 / 24.0);
    ASSERT_EQ(h.Count(full), 1);
    h.events = Shifted(here, c.aheadDays);
    h.Run(full + 3.0 / 24.0 + c.aheadDays, full + 4.0 / 24.0 + c.aheadDays);
    if (c.restart) h.Restart();
    h.events = here;
    h.Run(full + c.backHours / 24.0, here.back().jd + 1.0);
    for (const SkyEntry& e : here) {
      const double at = shell::ReminderTime(h.settings, h.clock, e.jd);
      EXPECT_EQ(h.Count(e.jd), at >= t0 ? 1 : 0) << e.index << " at " << e.jd;
    }
    // The stored mark is the clock's, not the far one's.
    ASSERT_TRUE(shell::ReadReminded(h.store));
    EXPECT_LT(*shell::ReadReminded(h.store), here.back().jd + 1.0);
  }
}

TEST(Reminders, RestartRemembersAndCatchesUp) {
  Host h;
  const double t0 = Utc(2026, 3, 1, 0, 0);
  h.Run(t0, h.events[1].jd + 0.01);
  ASSERT_EQ(h.shown.size(), 2u);
  // Restarted at once: nothing again.
  h.Restart();
  h.Run(h.events[1].jd + 0.02, h.events[1].jd + 0.1);
  EXPECT_EQ(h.shown.size(), 2u);
  // Stopped before the full moon, started 3 hours after it: shown once.
  h.Restart();
  h.Run(h.events[2].jd + 0.125, h.events[2].jd + 0.3);
  EXPECT_EQ(h.Count(h.events[2].jd), 1);
  // A commit that fails: shown once in this run all the same.
  h.store.failCommit = true;
  h.Run(h.events[3].jd - 0.01, h.events[3].jd + 0.2);
  EXPECT_EQ(h.Count(h.events[3].jd), 1);
  EXPECT_TRUE(h.program->LastCommitFailed());
}

TEST(Reminders, KindsChooseTheEvents) {
  struct Case {
    std::uint32_t kinds;
    std::vector<int> shown;  // indexes into the lunation
  };
  for (const Case& c : {Case{shell::kRemindFullMoon, {2}}, Case{shell::kRemindSupermoon, {2}},
                        Case{shell::kRemindNewMoon, {0, 4}}, Case{shell::kRemindQuarters, {1, 3}},
                        Case{shell::kRemindSeasons, {}}, Case{0, {}}}) {
    Host h;
    h.settings.kinds = c.kinds;
    h.Run(Utc(2026, 3, 1, 0, 0), Utc(2026, 4, 1, 0, 0));
    ASSERT_EQ(h.shown.size(), c.shown.size()) << c.kinds;
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(h.shown[i].second.eventJd, h.events[static_cast<std::size_t>(c.shown[i])].jd);
  }
  // A supermoon-only choice passes an ordinary full moon by.
  EXPECT_FALSE(shell::Reminds(Phase(2, 0.0, false), shell::kRemindSupermoon));
  SkyEntry season;
  season.kind = SkyEntry::Kind::Season;
  EXPECT_TRUE(shell::Reminds(season, shell::kRemindSeasons));
}

// "The evening before at 20:00" on the place's clock across its summer time
// changes: the event is on the day after the change, so the evening is on
// the day of the change (a rule that counted 20 hours from local midnight,
// or 24 hours back, would be an hour off).
TEST(Reminders, EveningBeforeKeepsTheWallClockAcrossSummerTime) {
  struct Case {
    const char* city;
    int y, mo, d;  // the day of the change, local
  };
  for (const Case& c : {Case{"Sydney, Australia", 2026, 10, 4}, Case{"Sydney, Australia", 2026, 4, 5},
                        Case{"Berlin, Germany", 2026, 3, 29}, Case{"Berlin, Germany", 2026, 10, 25}}) {
    const report::PlaceClock clock = Clock(c.city);
    ReminderSettings s = All(ReminderLead::EveningBefore);
    const double midnight = report::LocalDayStart(clock, {c.y, c.mo, c.d});
    ASSERT_NE(report::ReadClockAt(clock, midnight).offset.utcOffsetSeconds,
              report::ReadClockAt(clock, midnight + 1.0).offset.utcOffsetSeconds)
        << c.city << " " << c.mo;
    const double nextMidnight = report::LocalDayStart(clock, report::NextDate({c.y, c.mo, c.d}));
    for (const double eventHours : {0.5, 6.0, 23.5}) {
      const double event = nextMidnight + eventHours / 24.0;
      const double at = shell::ReminderTime(s, clock, event);
      const report::LocalReading r = report::ReadClockAt(clock, at);
      EXPECT_EQ(r.date.day, c.d) << c.city;
      EXPECT_EQ(r.hour, 20) << c.city << " " << c.mo;
      EXPECT_EQ(r.minute, 0) << c.city;
    }
    s.eveningMinutes = 19 * 60 + 30;
    const report::LocalReading r =
        report::ReadClockAt(clock, shell::ReminderTime(s, clock, nextMidnight + 0.5));
    EXPECT_EQ(r.hour * 60 + r.minute, 19 * 60 + 30);
  }
  // One by hand: 20:00 AEDT on 4 October 2026 is 09:00 UT.
  ReminderSettings s = All(ReminderLead::EveningBefore);
  EXPECT_NEAR(shell::ReminderTime(s, Clock("Sydney, Australia"), Utc(2026, 10, 5, 1, 0)),
              Utc(2026, 10, 4, 9, 0), 1e-6);
}

TEST(Reminders, TheOtherLeads) {
  const report::PlaceClock clock = Clock("Berlin, Germany");
  const double event = Utc(2026, 3, 29, 12, 0);  // the day of the change
  EXPECT_EQ(shell::ReminderTime(All(ReminderLead::AtEvent), clock, event), event);
  EXPECT_NEAR(shell::ReminderTime(All(ReminderLead::HourBefore), clock, event), event - 1.0 / 24.0,
              1e-9);
  EXPECT_NEAR(shell::ReminderTime(All(ReminderLead::DayBefore), clock, event), event - 1.0, 1e-9);
  // Across the summer-time change, once, by the scheduler itself, in a
  // southern place: the evening before's reminder comes at 20:00 local.
  Host h;
  h.clock = Clock("Sydney, Australia");
  h.placeName = "Sydney";
  h.settings = All(ReminderLead::EveningBefore);
  h.events = {Phase(2, Utc(2026, 10, 5, 1, 0))};
  h.Run(Utc(2026, 10, 3, 0, 0), Utc(2026, 10, 4, 8, 59));
  EXPECT_TRUE(h.shown.empty());
  h.Tick(Utc(2026, 10, 4, 9, 0));
  h.Run(Utc(2026, 10, 4, 9, 1), Utc(2026, 10, 6, 0, 0));
  ASSERT_EQ(h.shown.size(), 1u);
  EXPECT_EQ(h.shown[0].first, Utc(2026, 10, 4, 9, 0));
  // 20:00 to 12:00 the next day, both AEDT.
  EXPECT_EQ(h.shown[0].second.body, "2026-10-05 12:00 AEDT at Sydney, in 16 hours 0 minutes");
}

TEST(ReminderSettingsValues, RoundTripAndMalformed) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(shell::ReadReminderSettings(store), ReminderSettings{});
  ReminderSettings s;
  s.kinds = shell::kRemindEclipse | shell::kRemindSupermoon;
  s.lead = ReminderLead::EveningBefore;
  s.eveningMinutes = 21 * 60 + 15;
  ASSERT_TRUE(shell::WriteReminderSettings(store, s));
  EXPECT_EQ(store.values.at("reminders"),
            (platform::SettingsBytes{0x18, 0, 0, 0, 3, 0, 0, 0, 0xFB, 0x04, 0, 0}));
  EXPECT_EQ(shell::ReadReminderSettings(store), s);
  for (const platform::SettingsBytes& bad :
       {platform::SettingsBytes{1, 0, 0, 0}, platform::SettingsBytes{1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0},
        platform::SettingsBytes{1, 0, 0, 0, 3, 0, 0, 0, 0xA0, 0x05, 0, 0}}) {
    store.values["reminders"] = bad;
    EXPECT_EQ(shell::ReadReminderSettings(store), ReminderSettings{});
  }
  // The mark: all or nothing.
  ASSERT_TRUE(shell::WriteReminded(store, 2461100.25));
  EXPECT_EQ(store.values.at("reminded").size(), 8u);
  EXPECT_EQ(shell::ReadReminded(store), 2461100.25);
  store.failCommit = true;
  EXPECT_FALSE(shell::WriteReminded(store, 2461200.0));
  EXPECT_EQ(shell::ReadReminded(store), 2461100.25);
  store.values["reminded"] = {1, 2, 3};
  EXPECT_FALSE(shell::ReadReminded(store).has_value());
}

// "remindedevents": 16 bytes an event (kind, index, JD), the oldest first,
// written with the mark in one commit; a wrong length or field is absent.
TEST(ReminderSettingsValues, RemindedEventsLayout) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(shell::ReadReminderMemory(store), shell::ReminderMemory{});
  SkyEntry eclipse;
  eclipse.kind = SkyEntry::Kind::SolarEclipse;
  eclipse.jd = 2461619.921;
  shell::ReminderMemory m;
  m.mark = 2461620.5;
  m.events = {shell::RemindedEventOf(Phase(2, 2461600.25)), shell::RemindedEventOf(eclipse)};
  ASSERT_TRUE(shell::WriteReminderMemory(store, m));
  const platform::SettingsBytes& b = store.values.at("remindedevents");
  ASSERT_EQ(b.size(), 32u);
  EXPECT_EQ(platform::SettingsBytes(b.begin(), b.begin() + 8),
            (platform::SettingsBytes{0, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(platform::SettingsBytes(b.begin() + 16, b.begin() + 24),
            (platform::SettingsBytes{5, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(shell::ReadReminderMemory(store), m);
  EXPECT_EQ(shell::ReadReminded(store), 2461620.5);
  // The same event, its instant a few minutes off (another model's), or not.
  EXPECT_TRUE(shell::SameEvent(m.events[0], shell::RemindedEventOf(Phase(2, 2461600.25 + 0.01))));
  EXPECT_FALSE(shell::SameEvent(m.events[0], shell::RemindedEventOf(Phase(2, 2461600.25 + 29.5))));
  EXPECT_FALSE(shell::SameEvent(m.events[0], shell::RemindedEventOf(Phase(1, 2461600.25))));
  platform::SettingsBytes kindSix = b;
  kindSix[0] = 6;
  for (const platform::SettingsBytes& bad :
       {platform::SettingsBytes(b.begin(), b.end() - 1), kindSix,
        platform::SettingsBytes(16 * (shell::kRememberedEvents + 1), 0)}) {
    store.values["remindedevents"] = bad;
    EXPECT_TRUE(shell::ReadReminderMemory(store).events.empty());
  }
  // Only the last kRememberedEvents are kept, the oldest dropped.
  Host h;
  std::vector<SkyEntry> many;
  for (std::size_t i = 0; i < shell::kRememberedEvents + 8; ++i)
    many.push_back(Phase(static_cast<int>(i % 4), Utc(2026, 1, 1, 0, 0) + 7.4 * static_cast<double>(i)));
  h.events = many;
  h.Tick(many.back().jd + 0.01);
  const shell::ReminderMemory kept = shell::ReadReminderMemory(h.store);
  ASSERT_EQ(kept.events.size(), shell::kRememberedEvents);
  EXPECT_EQ(kept.events.back().jd, many.back().jd);
  EXPECT_EQ(kept.events.front().jd, many[8].jd);
}

}  // namespace
