// The Sun's daily reminders: their events (the almanac's days, the rows'
// model), each local day's event once at its lead, the texts, catch-up and
// clock jumps with a fake host (a store in memory, a clock the test moves),
// a Moon lead beside them, the polar days without the event, and the
// settings and memory through the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/SunHours.h"
#include "astro/Calendar.h"
#include "astro/RiseSet.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"
#include "report/ObserverTerms.h"
#include "shell/Reminders.h"
#include "shell/SettingsValues.h"

namespace {

using report::SkyEntry;
using shell::ReminderLead;
using shell::ReminderSettings;
using shell::SunEvent;
using shell::SunEventKind;

constexpr double kMinute = 1.0 / 1440.0;

int Row(const std::string& name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (location::kCityTable[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

struct Place {
  location::ObserverLocation place;
  report::PlaceClock clock;
};

Place City(const std::string& name) {
  const int row = Row(name);
  platform::FakeZone standardTime;
  platform::NoZoneDatabase none;
  Place p;
  location::LoadCity(p.place, row, standardTime);
  location::ComputeObserverTerms(p.place);
  p.clock = report::CityClock(row, none);  // the built-in rules: the same on every machine
  return p;
}

// Tromso is no city of the table: 69 39' N, 18 57' E, on Norway's clock.
Place Tromso() {
  platform::NoZoneDatabase none;
  Place p;
  p.place.name = "Tromso";
  p.place.latitude = 69.65;
  p.place.longitude = -18.95;
  location::ComputeObserverTerms(p.place);
  p.clock = report::ZoneClock("CET-1CEST,M3.5.0,M10.5.0/3", none).value();
  return p;
}

// A whole second (as a live clock passes them) of the place's local date and time.
double Local(const Place& p, int y, int mo, int d, int h, int mi) {
  return report::LocalDayStart(p.clock, {y, mo, d}) + (h * 60 + mi) * kMinute;
}
bool SameDate(const astro::CalendarDate& a, const astro::CalendarDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
double WholeSecond(double jd) { return report::UnixSecondsToJulian(report::JulianToUnixSeconds(jd)); }

ReminderSettings Sun(int leadMinutes = 30, std::uint32_t kinds = shell::kRemindSun) {
  ReminderSettings s;
  s.kinds = kinds;
  s.sunLeadMinutes = leadMinutes;
  return s;
}

// The fake host: the store, one running program, the Sun's list renewed a
// day after it was made (as the desktop does), and what it notified when.
struct Host {
  Place at = City("Berlin, Germany");
  platform::MemorySettingsStore store;
  std::unique_ptr<shell::ReminderScheduler> program = std::make_unique<shell::ReminderScheduler>(store);
  ReminderSettings settings = Sun();
  std::vector<SkyEntry> events;
  std::vector<SunEvent> sun;
  double sunFrom = std::numeric_limits<double>::infinity();
  std::vector<std::pair<double, shell::Notification>> shown;

  void Tick(double now) {
    if (now < sunFrom || now >= sunFrom + 1.0) {
      sun = shell::SunReminderEvents(now, at.clock, at.place);
      sunFrom = now;
    }
    for (shell::Notification& n : program->Tick(now, true, settings, at.clock, "Berlin", events, sun))
      shown.emplace_back(now, std::move(n));
  }
  // Ticks on each whole minute of [from, to).
  void Run(double from, double to) {
    const std::int64_t first = report::JulianToUnixSeconds(from), last = report::JulianToUnixSeconds(to);
    for (std::int64_t t = first; t < last; t += 60) Tick(report::UnixSecondsToJulian(t));
  }
  void Restart() { program = std::make_unique<shell::ReminderScheduler>(store); }
  int Count(const SunEvent& e) const {
    int n = 0;
    for (const auto& [when, note] : shown) n += note.eventJd == e.jd;
    return n;
  }
};

// Every event of the kinds chosen on the local dates [from, to) at the place.
std::vector<SunEvent> EventsOfDates(const Place& p, astro::CalendarDate from, astro::CalendarDate to,
                                    std::uint32_t kinds) {
  std::vector<SunEvent> out;
  std::set<std::pair<int, double>> seen;
  for (astro::CalendarDate d = from; !SameDate(d, to); d = report::NextDate(d))
    for (const SunEvent& e :
         shell::SunReminderEvents(Local(p, d.year, d.month, d.day, 12, 0), p.clock, p.place))
      if (SameDate(e.date, d) && (kinds & shell::SunKindBit(e.kind)) != 0 &&
          seen.insert({static_cast<int>(e.kind), e.jd}).second)
        out.push_back(e);
  return out;
}

// The list holds, for each local date from the one before to two after,
// what the almanac's days give: sunrise and sunset as --days lists them
// first (the same search, to the bit), civil dusk and the hours as
// ComputeSunHoursDays; and the sunrise and sunset are the rows' own (the
// report's iteration, where it settles) to the minute. A polar date has
// only the events that happen.
TEST(SunReminders, EventsAreTheAlmanacsDaysAndTheRows) {
  using K = SunEventKind;
  struct Case {
    const char* name;
    Place at;
    astro::CalendarDate date;
    std::set<K> kinds;  // on the date itself
  };
  const std::set<K> all{K::MorningGolden, K::Sunrise,     K::EveningGolden,
                        K::Sunset,        K::EveningBlue, K::CivilDusk};
  const Case cases[] = {
      {"Berlin, the clocks go forward", City("Berlin, Germany"), {2026, 3, 29}, all},
      {"Sydney, the clocks go forward", City("Sydney, Australia"), {2026, 10, 4}, all},
      {"Helsinki, midsummer: civil dusk just", City("Helsinki, Finland"), {2026, 6, 21}, all},
      // The Sun between +3 and +43 degrees: it sinks into the golden hour and climbs out.
      {"Tromso, the midnight sun", Tromso(), {2026, 6, 21}, {K::EveningGolden}},
      // The Sun between -3 and -43 degrees: up into the golden hour, no sunrise.
      {"Tromso, the polar night",
       Tromso(),
       {2026, 12, 21},
       {K::MorningGolden, K::EveningBlue, K::CivilDusk}},
      {"Longyearbyen, the midnight sun", City("Longyearbyen, Svalbard"), {2026, 6, 21}, {}},
      {"Longyearbyen, the polar night", City("Longyearbyen, Svalbard"), {2026, 12, 21}, {}},
  };
  int rowsCompared = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double noon = Local(c.at, c.date.year, c.date.month, c.date.day, 12, 0);
    const std::vector<SunEvent> list = shell::SunReminderEvents(noon, c.at.clock, c.at.place);
    // What the almanac gives for the same four dates.
    const astro::CalendarDate before = report::ReadClockAt(c.at.clock, noon - 1.0).date;
    const auto days = report::ComputeAlmanacDays(c.at.clock, c.at.place, before, 4);
    const auto hours = report::ComputeSunHoursDays(c.at.clock, c.at.place, before, 4);
    std::vector<SunEvent> expected;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto& s = days[i].sun.horizon;
      const report::SunHoursDay& h = hours[i];
      const auto period = [&](K k, const std::optional<report::SunPeriod>& p) {
        if (p) expected.push_back({k, h.date, p->startJd, p->endJd});
      };
      period(K::MorningGolden, h.morningGolden);
      if (!s.rises.empty()) expected.push_back({K::Sunrise, h.date, s.rises.front(), std::nullopt});
      period(K::EveningGolden, h.eveningGolden);
      if (!s.sets.empty()) expected.push_back({K::Sunset, h.date, s.sets.front(), std::nullopt});
      period(K::EveningBlue, h.eveningBlue);
      if (h.civil.evening) expected.push_back({K::CivilDusk, h.date, *h.civil.evening, std::nullopt});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const SunEvent& a, const SunEvent& b) { return a.jd < b.jd; });
    EXPECT_EQ(list, expected);
    std::set<K> onTheDate;
    for (const SunEvent& e : list)
      if (SameDate(e.date, c.date)) onTheDate.insert(e.kind);
    EXPECT_EQ(onTheDate, c.kinds);
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].jd, list[i].jd);

    // The rows' sunrise and sunset (FindEvent) of the UT dates inside the
    // list's span, to the minute.
    const astro::ObserverTerms obs = report::ObserverTermsOf(c.at.place);
    for (double jd0 = std::floor(noon - 0.5) - 0.5; jd0 <= std::floor(noon - 0.5) + 1.5; jd0 += 1.0) {
      astro::BodyEvents sunRow, moonRow;
      astro::FillDayEvents(jd0, obs, sunRow, moonRow);
      for (const auto& [rowHours, kind] :
           {std::pair{sunRow.riseTime, K::Sunrise}, std::pair{sunRow.setTime, K::Sunset}}) {
        if (!astro::IsEventTime(rowHours)) continue;
        const double jd = jd0 + rowHours / 24.0;
        double nearest = 1e9;
        for (const SunEvent& e : list)
          if (e.kind == kind) nearest = std::min(nearest, std::fabs(e.jd - jd));
        EXPECT_LT(nearest / kMinute, 1.0) << jd;
        ++rowsCompared;
      }
    }
  }
  EXPECT_GE(rowsCompared, 18);
}

// Minute ticks over three days at Berlin: each day's six events remind
// once, at the lead's minutes before the minute each shows, in time order.
TEST(SunReminders, EachDaysEventOnceAtItsLead) {
  Host h;
  const double from = Local(h.at, 2027, 1, 3, 0, 0), to = Local(h.at, 2027, 1, 6, 0, 0);
  h.Run(from, to);
  const std::vector<SunEvent> expected =
      EventsOfDates(h.at, {2027, 1, 3}, {2027, 1, 6}, shell::kRemindSun);
  ASSERT_EQ(expected.size(), 18u);
  ASSERT_EQ(h.shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SunEvent& e = expected[i];
    const auto& [when, n] = h.shown[i];
    SCOPED_TRACE(n.summary);
    EXPECT_EQ(n.eventJd, e.jd);
    EXPECT_EQ(when, shell::SunReminderTime(h.settings, e.jd));
    EXPECT_EQ(n.reminderJd, when);
    const std::string at = report::HourMinuteText(h.at.clock, e.jd);
    const std::string name(shell::SunEventName(e.kind));
    EXPECT_EQ(n.summary,
              name + (shell::IsSunPeriod(e.kind) ? " starts" : "") + " in 30 minutes (" + at + ")");
    EXPECT_EQ(n.body.rfind("2027-01-0", 0), 0u) << n.body;
    EXPECT_NE(n.body.find(" " + at + " CET at Berlin"), std::string::npos);
    EXPECT_EQ(n.body.find("; until ") != std::string::npos, shell::IsSunPeriod(e.kind));
  }
  // The reminder comes at the minute 30 minutes before the one shown:
  // 17:12:00 for a sunset shown 17:42, however many seconds it has.
  for (const SunEvent& e : expected) {
    const report::LocalReading shownAt = report::ReadClockAt(h.at.clock, e.jd, true);
    const report::LocalReading r =
        report::ReadClockAt(h.at.clock, shell::SunReminderTime(h.settings, e.jd));
    EXPECT_EQ(r.second, 0);
    EXPECT_EQ((shownAt.hour * 60 + shownAt.minute - (r.hour * 60 + r.minute) + 1440) % 1440, 30);
  }
  // The order of the day in winter at 52 degrees north.
  using K = SunEventKind;
  const K order[] = {K::MorningGolden, K::Sunrise,     K::EveningGolden,
                     K::Sunset,        K::EveningBlue, K::CivilDusk};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i].kind, order[i % 6]);
  // Each kind alone: only its own three.
  for (std::uint32_t kind = 0; kind < shell::kSunEventKinds; ++kind) {
    Host one;
    one.settings = Sun(30, shell::SunKindBit(static_cast<K>(kind)));
    one.Run(from, to);
    ASSERT_EQ(one.shown.size(), 3u) << kind;
    for (const auto& [when, n] : one.shown)
      EXPECT_EQ(n.summary.rfind(std::string(shell::SunEventName(static_cast<K>(kind))), 0), 0u)
          << n.summary;
  }
}

// The summary at its time, at the event, and caught up inside an hour.
TEST(SunReminders, TheTexts) {
  const Place berlin = City("Berlin, Germany");
  const std::vector<SunEvent> day = EventsOfDates(berlin, {2027, 1, 4}, {2027, 1, 5}, shell::kRemindSun);
  ASSERT_EQ(day.size(), 6u);
  const SunEvent& golden = day[2];
  const SunEvent& sunset = day[3];
  ASSERT_EQ(golden.kind, SunEventKind::EveningGolden);
  ASSERT_EQ(sunset.kind, SunEventKind::Sunset);
  const std::string g = report::HourMinuteText(berlin.clock, golden.jd);
  const std::string s = report::HourMinuteText(berlin.clock, sunset.jd);
  const double sunsetMinute = shell::SunReminderTime(Sun(0), sunset.jd);
  const double goldenMinute = shell::SunReminderTime(Sun(0), golden.jd);
  struct Case {
    int lead;
    double now;
    const SunEvent* event;
    std::string summary;
  } const cases[] = {
      {30, sunsetMinute - 30 * kMinute, &sunset, "Sunset in 30 minutes (" + s + ")"},
      {60, sunsetMinute - 60 * kMinute, &sunset, "Sunset in 1 hour 0 minutes (" + s + ")"},
      {0, sunsetMinute, &sunset, "Sunset now (" + s + ")"},
      {0, sunsetMinute + 59.0 / 86400, &sunset, "Sunset now (" + s + ")"},
      {20, goldenMinute - 20 * kMinute, &golden, "Evening golden hour starts in 20 minutes (" + g + ")"},
      {0, goldenMinute, &golden, "Evening golden hour starts now (" + g + ")"},
      {30, goldenMinute + 12 * kMinute, &golden,
       "Evening golden hour started 12 minutes ago (" + g + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    const double now = WholeSecond(c.now);
    const shell::ReminderDecision d =
        shell::DueReminders(now, true, Sun(c.lead, shell::SunKindBit(c.event->kind)),
                            shell::ReminderMemory{}, berlin.clock, "Berlin", {}, day);
    ASSERT_EQ(d.notify.size(), 1u);
    EXPECT_EQ(d.notify[0].summary, c.summary);
    EXPECT_EQ(d.notify[0].eventJd, c.event->jd);
  }
}

// Asleep from two hours before a reminder to `wakeMinutes` after it (lead
// 30): a sunset's is caught up while the sunset is to come, an evening
// golden hour's while the hour lasts; otherwise it is passed over, and
// never comes later.
TEST(SunReminders, CaughtUpOnlyWhileTheEventIsToCome) {
  struct Case {
    SunEventKind kind;
    double wakeMinutes;
    int shown;
  };
  const Case cases[] = {{SunEventKind::Sunset, 10.0, 1},
                        {SunEventKind::Sunset, 30.5, 1},
                        {SunEventKind::Sunset, 31.5, 0},
                        {SunEventKind::Sunset, 600.0, 0},
                        {SunEventKind::EveningGolden, 40.0, 1},
                        {SunEventKind::EveningGolden, 1000.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(shell::SunEventName(c.kind)) + " " + std::to_string(c.wakeMinutes));
    Host h;
    h.settings = Sun(30, shell::SunKindBit(c.kind));
    const SunEvent e = EventsOfDates(h.at, {2027, 1, 4}, {2027, 1, 5}, h.settings.kinds).at(0);
    const double due = shell::SunReminderTime(h.settings, e.jd);
    h.Run(due - 3.0 / 24, due - 2.0 / 24);
    const double wake = WholeSecond(due + c.wakeMinutes * kMinute);
    const bool within = wake < shell::SunEventOver(e);
    EXPECT_EQ(within, c.shown == 1);
    h.Tick(wake);
    h.Run(wake + kMinute, e.jd + 1.0);
    EXPECT_EQ(h.Count(e), c.shown);
    // The next day's comes at its time all the same.
    ASSERT_EQ(h.shown.size(), static_cast<std::size_t>(c.shown + 1));
    const double next = shell::SunReminderTime(h.settings, h.shown.back().second.eventJd);
    EXPECT_GE(h.shown.back().first, next);
    EXPECT_LT(h.shown.back().first, next + kMinute);  // the first minute tick after it
  }
}

// Set back, the clock repeats nothing; set far ahead and back (with a
// restart between, or not), nothing is lost and nothing given twice.
TEST(SunReminders, ClockJumpsNeitherRepeatNorLose) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    Host h;
    const double day1 = Local(h.at, 2027, 1, 3, 0, 0);
    h.Run(day1, day1 + 1.0);
    ASSERT_EQ(h.shown.size(), 6u);
    h.Run(day1 + 0.5, day1 + 1.5);  // back twelve hours
    EXPECT_EQ(h.shown.size(), 8u);  // the second day's morning two only
    // 200 days ahead for an hour, then back where it was.
    h.Run(day1 + 201.5, day1 + 201.5 + 1.0 / 24);
    const std::size_t ahead = h.shown.size();
    if (restart) h.Restart();
    h.Run(day1 + 1.5, day1 + 3.0);
    const std::vector<SunEvent> expected =
        EventsOfDates(h.at, {2027, 1, 3}, {2027, 1, 6}, shell::kRemindSun);
    for (const SunEvent& e : expected)
      EXPECT_EQ(h.Count(e), 1) << shell::SunEventName(e.kind) << " " << e.date.day;
    EXPECT_EQ(h.shown.size(), ahead + 10u);  // the second day's evening four, the third day's six
    // The stored mark is the clock's.
    EXPECT_LT(*shell::ReadReminderMemory(h.store).sunMark, day1 + 3.0);
  }
}

// A day-before lead for the full moon leaves the sunsets on time: the
// Sun's mark is its own, so the full moon reminded a day early holds none
// of the sunsets before it back.
TEST(SunReminders, AMoonLeadDoesNotHoldBackTheSun) {
  Host h;
  h.settings = Sun(30, shell::kRemindSunset | shell::kRemindFullMoon);
  h.settings.lead = ReminderLead::DayBefore;
  SkyEntry full;
  full.kind = SkyEntry::Kind::Phase;
  full.index = 2;
  full.jd = Local(h.at, 2027, 1, 5, 23, 0);
  h.events = {full};
  h.Run(Local(h.at, 2027, 1, 3, 0, 0), Local(h.at, 2027, 1, 7, 0, 0));
  const std::vector<SunEvent> sunsets =
      EventsOfDates(h.at, {2027, 1, 3}, {2027, 1, 7}, shell::kRemindSunset);
  ASSERT_EQ(sunsets.size(), 4u);
  for (const SunEvent& e : sunsets) EXPECT_EQ(h.Count(e), 1) << e.date.day;
  ASSERT_EQ(h.shown.size(), 5u);
  EXPECT_EQ(h.shown[2].second.eventJd, full.jd);  // after the 4 January sunset, before the 5th's
  EXPECT_GE(h.shown[2].first, full.jd - 1.0);
  EXPECT_LT(h.shown[2].first, full.jd - 1.0 + kMinute);
}

// Where the day has no such event (the midnight sun, the polar night)
// nothing reminds, the memory is left alone tick after tick, and the next
// reminder is the other kinds' (or none): no wake for an event that never
// comes.
TEST(SunReminders, PolarDaysRemindNothingAndWaitForTheOthers) {
  struct Case {
    const char* name;
    Place at;
    astro::CalendarDate date;
    int shown;  // over the three days, all the Sun's kinds chosen
  };
  const Case cases[] = {
      {"Longyearbyen, polar night", City("Longyearbyen, Svalbard"), {2026, 12, 19}, 0},
      {"Longyearbyen, midnight sun", City("Longyearbyen, Svalbard"), {2026, 6, 19}, 0},
      {"Tromso, midnight sun: the golden hours only", Tromso(), {2026, 6, 19}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host h;
    h.at = c.at;
    h.settings = Sun(30, shell::kRemindSun | shell::kRemindFullMoon);
    SkyEntry full;
    full.kind = SkyEntry::Kind::Phase;
    full.index = 2;
    const double from = Local(h.at, c.date.year, c.date.month, c.date.day, 12, 0);
    full.jd = from + 5.0;
    h.events = {full};
    h.Run(from, from + 3.0);
    EXPECT_EQ(static_cast<int>(h.shown.size()), c.shown);
    for (const auto& [when, n] : h.shown) EXPECT_EQ(n.summary.rfind("Evening golden hour", 0), 0u);
    // Ticks with nothing due keep the memory as it is.
    const shell::ReminderMemory kept = h.program->Memory();
    const double now = from + 3.0;
    EXPECT_FALSE(
        shell::DueReminders(now, true, h.settings, kept, h.at.clock, "", h.events, h.sun).remember);
    // The next wake is the full moon's, not an instant already passed or now.
    const std::optional<double> next =
        shell::NextReminderTime(now, h.settings, kept, h.at.clock, h.events, h.sun);
    if (c.shown == 0) {
      ASSERT_TRUE(next);
      EXPECT_EQ(*next, full.jd);
      h.settings.kinds = shell::kRemindSun;
      EXPECT_FALSE(shell::NextReminderTime(now, h.settings, kept, h.at.clock, h.events, h.sun));
    } else {
      ASSERT_TRUE(next);
      EXPECT_GT(*next, now);
      EXPECT_LT(*next, full.jd);
    }
  }
}

// "sunlead" beside "reminders" (whose kinds word carries the Sun's bits, so
// an older program keeps the rest): written in one commit; settings stored
// before the Sun's kinds read as they were, with the default lead.
TEST(SunReminderSettings, StoredBesideTheOthersAndOldOnesKeepWorking) {
  platform::MemorySettingsStore store;
  // Stored by a program without the Sun's kinds: full moon and eclipses, the
  // evening before at 21:15.
  store.values["reminders"] = {0x09, 0, 0, 0, 3, 0, 0, 0, 0xFB, 0x04, 0, 0};
  ReminderSettings old;
  old.kinds = shell::kRemindFullMoon | shell::kRemindEclipse;
  old.lead = ReminderLead::EveningBefore;
  old.eveningMinutes = 21 * 60 + 15;
  EXPECT_EQ(shell::ReadReminderSettings(store), old);
  EXPECT_EQ(shell::ReadReminderSettings(store).sunLeadMinutes, shell::kDefaultSunLeadMinutes);

  ReminderSettings s = old;
  s.kinds |= shell::kRemindSunset | shell::kRemindCivilDusk;
  s.sunLeadMinutes = 45;
  ASSERT_TRUE(shell::WriteReminderSettings(store, s));
  EXPECT_EQ(store.values.at("reminders"),
            (platform::SettingsBytes{0x09, 0x0A, 0, 0, 3, 0, 0, 0, 0xFB, 0x04, 0, 0}));
  EXPECT_EQ(store.values.at("sunlead"), (platform::SettingsBytes{45, 0, 0, 0}));
  EXPECT_EQ(shell::ReadReminderSettings(store), s);
  // What an older program reads of it: its own kinds and lead, as they were.
  const platform::SettingsBytes& b = store.values.at("reminders");
  EXPECT_EQ(shell::GetUint32(b, 0) & shell::kRemindSky, old.kinds);
  // A bad lead is the default; the rest stays.
  for (const platform::SettingsBytes& bad :
       {platform::SettingsBytes{45, 0, 0}, platform::SettingsBytes{241, 0, 0, 0},
        platform::SettingsBytes{45, 0, 0, 0, 0}}) {
    store.values["sunlead"] = bad;
    ReminderSettings expected = s;
    expected.sunLeadMinutes = shell::kDefaultSunLeadMinutes;
    EXPECT_EQ(shell::ReadReminderSettings(store), expected);
  }
  // All or nothing.
  ASSERT_TRUE(shell::WriteReminderSettings(store, s));
  store.failCommit = true;
  ReminderSettings other = s;
  other.sunLeadMinutes = 5;
  other.kinds = shell::kRemindSunrise;
  EXPECT_FALSE(shell::WriteReminderSettings(store, other));
  EXPECT_EQ(shell::ReadReminderSettings(store), s);
}

// The Sun's memory: "sunreminded" and "sunremindedevents" (kind, the local
// date's day number, instant), in the commit with the others'; a wrong
// length or field reads as none. One event a kind and local date.
TEST(SunReminderSettings, TheSunsMemoryLayout) {
  platform::MemorySettingsStore store;
  SunEvent e{SunEventKind::EveningBlue, {2027, 1, 4}, 2461410.2, 2461410.22};
  shell::ReminderMemory m;
  m.mark = 2461400.5;
  m.sunMark = e.jd;
  m.sunEvents = {shell::RemindedSunEventOf(e)};
  ASSERT_TRUE(shell::WriteReminderMemory(store, m));
  const platform::SettingsBytes& b = store.values.at("sunremindedevents");
  ASSERT_EQ(b.size(), 16u);
  // Kind 4; 2 461 410 = 0x00258EE2, the Julian day number of 4 January 2027.
  EXPECT_EQ(platform::SettingsBytes(b.begin(), b.begin() + 8),
            (platform::SettingsBytes{4, 0, 0, 0, 0xE2, 0x8E, 0x25, 0}));
  EXPECT_EQ(store.values.at("sunreminded").size(), 8u);
  EXPECT_EQ(shell::ReadReminderMemory(store), m);
  EXPECT_TRUE(shell::ReadReminderMemory(store).events.empty());
  // The same day's event a little moved is the same; the next day's is not.
  SunEvent moved = e, next = e;
  moved.jd += 0.002;
  next.date.day = 5;
  next.jd += 1.0 - 0.001;  // less than a day later
  EXPECT_TRUE(shell::SameSunEvent(m.sunEvents[0], shell::RemindedSunEventOf(moved)));
  EXPECT_FALSE(shell::SameSunEvent(m.sunEvents[0], shell::RemindedSunEventOf(next)));
  platform::SettingsBytes kindSix = b;
  kindSix[0] = 6;
  for (const platform::SettingsBytes& bad :
       {platform::SettingsBytes(b.begin(), b.end() - 1), kindSix,
        platform::SettingsBytes(16 * (shell::kRememberedEvents + 1), 0)}) {
    store.values["sunremindedevents"] = bad;
    EXPECT_TRUE(shell::ReadReminderMemory(store).sunEvents.empty());
  }
}

}  // namespace
