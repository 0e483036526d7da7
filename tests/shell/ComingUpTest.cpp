// Coming Up against the terminal's --events (CSV) at a few places and
// instants: the same events from the instant on, the eclipses seen here
// with the same local start and end, the perigees and apogees on request.

#include "shell/ComingUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "astro/Calendar.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemServices.h"
#include "platform/SystemZone.h"
#include "report/ObserverTerms.h"
#include "shell/Reminders.h"
#include "tests/cli/ChildProcess.h"

namespace {

// A city as a run with --city places it.
location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  p.heightFeet = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}

int Row(const std::string& name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (location::kCityTable[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string f;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) out.push_back(std::exchange(f, {}));
    else if (c != '\r') f += c;
  }
  out.push_back(f);
  return out;
}

struct Case {
  const char* city;      // the city table's name
  const char* argument;  // --city
  const char* at;        // universal time
  int year, month, day, hour, minute;
  bool apsides;
};

// Named by its city in test lists (not by the bytes of its pointers).
void PrintTo(const Case& c, std::ostream* os) { *os << c.argument << " " << c.at; }

class ComingUpAgainstEvents : public testing::TestWithParam<Case> {};

TEST_P(ComingUpAgainstEvents, SameEventsFromTheInstantOn) {
  const Case& c = GetParam();
  const int row = Row(c.city);
  const location::ObserverLocation place = City(row);
  const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
  const report::PlaceClock clock = report::ClockOfPlace(place, nullptr, *database);
  const double now = astro::CalendarToJulian(c.year, c.month - 1, c.day, c.hour, c.minute, 0);
  const shell::ComingUpList list = shell::ComputeComingUp(now, place, clock, {c.apsides});

  const testing_support::ChildResult r =
      testing_support::RunReport("TZ=UTC",
                                 std::string("--city ") + c.argument + " --events --csv --at " + c.at);
  ASSERT_EQ(r.status, 0);
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);  // header
  std::vector<std::vector<std::string>> expected;
  const std::string nowIso = report::IsoUniversalTime(now);
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    ASSERT_GE(f.size(), 12u) << line;
    if (f[1] < nowIso) continue;    // before the instant, on its day
    if (f[9] == "false") continue;  // an eclipse not seen here
    if (!c.apsides && (f[2] == "perigee" || f[2] == "apogee")) continue;
    expected.push_back(f);
  }
  ASSERT_EQ(list.items.size(), expected.size());
  ASSERT_GT(expected.size(), 45u);  // a year of phases and seasons
  int eclipses = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const shell::ComingUpItem& item = list.items[i];
    const std::vector<std::string>& f = expected[i];
    EXPECT_EQ(report::IsoUniversalTime(item.entry.jd), f[1]) << i;
    EXPECT_EQ(report::SkyEntryKey(item.entry), f[2]) << i;
    EXPECT_EQ(item.entry.supermoon, f[5] == "true") << i;
    EXPECT_EQ(item.name.find("(supermoon)") != std::string::npos, f[5] == "true") << item.name;
    EXPECT_EQ(item.details.find("supermoon"), std::string::npos)
        << item.details;  // the mark once, in the name
    // From a whole minute, the "in" text ends on the minute "when" shows:
    // a solar eclipse seen here at its maximum here, a phase or season with
    // the seconds dropped as the rows show it, every other row the instant
    // --events lists.
    const bool solarHere = item.entry.solar && item.entry.solar->here;
    report::SkyEntry shownEntry = item.entry;
    if (solarHere) shownEntry.jd = item.entry.solar->here->maximum.jdUT;
    const report::LocalReading shown = report::ShownReading(clock, shownEntry);
    const std::string& t = item.in;
    long inMinutes = 0, n = 0;
    std::string unit;
    std::istringstream words(t.substr(3));
    while (words >> n >> unit)
      inMinutes += n * (unit.rfind("day", 0) == 0 ? 1440 : unit.rfind("hour", 0) == 0 ? 60 : 1);
    const report::LocalReading reached = report::ReadClockAt(clock, now + inMinutes / 1440.0 + 1e-7);
    EXPECT_EQ(reached.date.day, shown.date.day) << t;
    EXPECT_EQ(reached.date.month, shown.date.month) << t;
    EXPECT_EQ(reached.hour * 60 + reached.minute, shown.hour * 60 + shown.minute)
        << item.when << " " << t;
    if (solarHere) {
      EXPECT_NE(item.when.find(" " + report::HourMinuteText(clock, item.local->maximumJd) + " "),
                std::string::npos)
          << item.when;
    } else {
      EXPECT_EQ(report::SkyEntryText(clock, item.entry).rfind(item.when + " ", 0), 0u) << item.when;
    }
    if (item.local) {
      ++eclipses;
      EXPECT_EQ(report::IsoLocalTime(clock, item.local->startJd), f[10]) << i;
      EXPECT_EQ(report::IsoLocalTime(clock, item.local->endJd), f[11]) << i;
      EXPECT_LE(item.local->startJd, item.local->maximumJd);
      EXPECT_LE(item.local->maximumJd, item.local->endJd);
      EXPECT_NE(item.localTimes.find("start "), std::string::npos);
    }
  }
  const bool anyEclipse =
      std::any_of(expected.begin(), expected.end(), [](const auto& f) { return f[9] == "true"; });
  EXPECT_EQ(eclipses > 0, anyEclipse);
}

// Sydney from before the total lunar eclipse of 3 March 2026 (seen there);
// Berlin before the solar eclipse of 12 August 2026 (partial there); New
// York across its spring change of clock, with the perigees and apogees.
INSTANTIATE_TEST_SUITE_P(Places, ComingUpAgainstEvents,
                         testing::Values(Case{"Sydney, Australia", "sydney", "2026-02-20T00:00:00Z",
                                              2026, 2, 20, 0, 0, false},
                                         Case{"Berlin, Germany", "berlin", "2026-06-01T06:30:00Z", 2026,
                                              6, 1, 6, 30, true},
                                         Case{"New York, NY", "'New York, NY'", "2027-01-15T17:45:00Z",
                                              2027, 1, 15, 17, 45, true}));

TEST(ComingUp, CopyAsTextHasAHeaderAndOneLinePerEvent) {
  location::ObserverLocation place = City(Row("Sydney, Australia"));
  place.name = "Syd\x1b[2Jney";
  const report::PlaceClock clock = report::FixedClock(-10.0);
  const double now = astro::CalendarToJulian(2026, 1, 20, 0, 0, 0);
  const shell::ComingUpList list = shell::ComputeComingUp(now, place, clock, {});
  const std::string text = shell::ComingUpText(place, clock, list);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), list.items.size() + 1);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("Coming up at Syd?[2Jney", 0), 0u) << line;
  for (const shell::ComingUpItem& item : list.items) {
    std::getline(in, line);
    EXPECT_EQ(line.rfind(item.when + "  " + item.name + ", " + item.in, 0), 0u) << line;
  }
  EXPECT_EQ(list.items.front().when, "2026-02-24 22:28 UTC+10:00");
  EXPECT_EQ(list.items.front().in, "in 4 days 12 hours 28 minutes");  // 12:27:33 UT on the 24th
  // The eclipse of 3 March 2026 with its local times.
  EXPECT_NE(text.find("Total lunar eclipse, in "), std::string::npos) << text;
}

// A solar eclipse seen from the place: its row at the maximum here, counted
// to it, start and end beside it, in the order of the rows' instants (at
// Berlin before the new moon, which comes before the greatest eclipse), and
// still listed between the greatest eclipse and the maximum here; "at the
// event" reminds at the first contact here, and the new moon still reminds.
// 2 August 2027 (the contacts as --events gives them at each place).
TEST(ComingUp, SolarEclipseSeenHereAtItsMaximumHere) {
  struct Eclipse {
    const char* city;
    int day, hour, minute;  // from, UT
    const char* when;
    const char* in;
    const char* localTimes;
  };
  for (const Eclipse& c : {Eclipse{"Berlin, Germany", 1, 10, 0, "2027-08-02 11:14 CEST",
                                   "in 23 hours 14 minutes", "start 10:18, max 11:14, end 12:12"},
                           Eclipse{"Kathmandu, Nepal", 1, 10, 0, "2027-08-02 16:50 +0545",
                                   "in 1 day 1 hour 5 minutes", "start 16:27, max 16:50, end 17:12"},
                           Eclipse{"Kathmandu, Nepal", 2, 10, 10, "2027-08-02 16:50 +0545",
                                   "in 55 minutes", "start 16:27, max 16:50, end 17:12"}}) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.day));
    const location::ObserverLocation place = City(Row(c.city));
    const std::unique_ptr<platform::ZoneDatabase> database = platform::NewZoneDatabase();
    const report::PlaceClock clock = report::ClockOfPlace(place, nullptr, *database);
    const double now = astro::CalendarToJulian(2027, 7, c.day, c.hour, c.minute, 0);
    const shell::ComingUpList list = shell::ComputeComingUp(now, place, clock, {});
    const auto solar =
        std::find_if(list.items.begin(), list.items.end(), [](const shell::ComingUpItem& i) {
          return i.entry.kind == report::SkyEntry::Kind::SolarEclipse;
        });
    ASSERT_NE(solar, list.items.end());
    EXPECT_EQ(solar->name, "Partial solar eclipse");
    EXPECT_EQ(solar->when, c.when);
    EXPECT_EQ(solar->in, c.in);
    EXPECT_EQ(solar->localTimes, c.localTimes);
    for (std::size_t i = 1; i < list.items.size(); ++i)
      EXPECT_LE(shell::ShownInstant(list.items[i - 1].entry), shell::ShownInstant(list.items[i].entry))
          << i;

    // The reminders at the event, minute by minute over the day.
    platform::MemorySettingsStore store;
    shell::ReminderScheduler scheduler(store);
    shell::ReminderSettings settings;
    settings.kinds = shell::kRemindEclipse | shell::kRemindNewMoon;
    const std::vector<report::SkyEntry> events = shell::ReminderEvents(now, place);
    std::vector<std::pair<double, shell::Notification>> shown;
    for (double t = now; t < now + 1.5; t += 1.0 / 1440.0)
      for (shell::Notification& n : scheduler.Tick(t, true, settings, clock, place.name, events))
        shown.emplace_back(t, std::move(n));
    int eclipses = 0, newMoons = 0;
    for (const auto& [at, n] : shown) {
      if (n.summary == "Partial solar eclipse") {
        ++eclipses;
        EXPECT_NEAR(n.reminderJd, solar->local->startJd, 1e-6);
        EXPECT_GE(at, n.reminderJd);
        EXPECT_LT(at, n.reminderJd + 1.0 / 1440.0);
        EXPECT_EQ(n.body.rfind(std::string(c.when) + " at " + place.name + ", in ", 0), 0u) << n.body;
        EXPECT_NE(n.body.find(std::string("; ") + c.localTimes), std::string::npos) << n.body;
      }
      newMoons += n.summary == "New moon";
    }
    EXPECT_EQ(eclipses, 1);
    EXPECT_EQ(newMoons, 1);  // on the 2nd from 10:10 UT, five minutes late (within six hours)
  }
}

}  // namespace
