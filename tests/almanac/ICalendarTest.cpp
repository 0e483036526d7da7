#include "almanac/ICalendar.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "almanac/SunHours.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

constexpr int kEdinburgh = 107, kHelsinki = 152, kLongyearbyen = 208, kLondon = 206;

location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

report::PlaceClock Clock(int row) {
  platform::NoZoneDatabase none;
  return report::CityClock(row, none);
}

// Near the North Pole (row -1), on UTC+2: at the March equinox the
// Sun circles the horizon for days.
constexpr int kPole = -1;
location::ObserverLocation Place(int row) {
  if (row != kPole) return City(row);
  location::ObserverLocation p;
  p.name = "North Pole";
  p.cityIndex = -1;
  p.latitude = 89.9;
  p.longitude = 0.0;
  location::ComputeObserverTerms(p);
  return p;
}
report::PlaceClock ClockOf(int row) {
  platform::NoZoneDatabase none;
  return row == kPole ? report::ZoneClock("EET-2", none).value() : Clock(row);
}

// Each VEVENT of a calendar text as its properties (unfolded; the
// reminder's as "VALARM:ACTION" and so on), in the file's order.
std::vector<std::map<std::string, std::string>> Events(const std::string& text) {
  std::string unfolded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\r\n ") == 0) {
      i += 2;
      continue;
    }
    unfolded += text[i];
  }
  std::vector<std::map<std::string, std::string>> events;
  std::string prefix;
  for (std::size_t start = 0, end; (end = unfolded.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    const std::string line = unfolded.substr(start, end - start);
    const std::size_t colon = line.find(':');
    const std::string name = line.substr(0, colon), value = line.substr(colon + 1);
    if (line == "BEGIN:VEVENT") events.emplace_back();
    else if (line == "BEGIN:VALARM") prefix = "VALARM:";
    else if (line == "END:VALARM") prefix.clear();
    else if (!events.empty() && line != "END:VEVENT") {
      EXPECT_EQ(events.back().count(prefix + name), 0u) << "twice in an event: " << line;
      events.back()[prefix + name] = value;
    }
  }
  return events;
}

// "20270621T210913Z" of a JD (UT), as DTSTART writes it.
std::string Stamp(double jd) {
  std::string out;
  for (char c : report::IsoUniversalTime(jd))
    if (c != '-' && c != ':') out += c;
  return out;
}

TEST(ICalendar, TextValuesAreEscaped) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"London, UK", "London\\, UK"},
      {"a;b\\c", "a\\;b\\\\c"},
      {"two\nlines", "two\\nlines"},
      {"bell\a and tab\t gone", "bell and tab gone"},
      {"S\xc3\xa3o Paulo", "S\xc3\xa3o Paulo"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::EscapeText(c.in), c.out) << c.in;
}

TEST(ICalendar, LinesFoldAt75OctetsBetweenCharacters) {
  // 80 two-byte characters after a 12-octet name: folded lines of at most
  // 75 octets, each continuation starting with a blank, no character cut.
  std::string line = "DESCRIPTION:";
  for (int i = 0; i < 80; ++i) line += "\xc3\xa9";
  const std::string folded = report::FoldLine(line);
  std::string joined;
  std::size_t start = 0;
  int parts = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string part = folded.substr(start, end - start);
    EXPECT_LE(part.size(), 75u);
    if (parts > 0) {
      ASSERT_EQ(part[0], ' ');
      part.erase(0, 1);
    }
    EXPECT_NE(static_cast<unsigned char>(part[0]) & 0xC0, 0x80) << parts;
    joined += part;
    start = end + 2;
    ++parts;
  }
  EXPECT_EQ(joined, line);
  EXPECT_EQ(parts, 3);
  EXPECT_EQ(report::FoldLine("VERSION:2.0"), "VERSION:2.0\r\n");
}

}  // namespace

namespace {

// The Sun's hours and twilights in a calendar are the almanac's days, to
// the second: each hour from its start to its end (none when it has not
// ended by the end of the next day) under the UID of the local date it
// starts on, each dawn and dusk an instant, and a day without one of them
// has no event for it: the midnight sun, the polar night, twilight all night.
TEST(ICalendar, SunHoursAndTwilightsAreTheDaysOwn) {
  struct Case {
    const char* name;
    int row;
    astro::CalendarDate from;
  };
  const Case cases[] = {
      {"Longyearbyen June", kLongyearbyen, {2027, 6, 18}},
      {"Longyearbyen December", kLongyearbyen, {2027, 12, 18}},
      {"Helsinki June", kHelsinki, {2027, 6, 18}},
      {"Edinburgh June", kEdinburgh, {2027, 6, 18}},
      {"Edinburgh December", kEdinburgh, {2027, 12, 18}},
      {"London, the clocks go forward", kLondon, {2027, 3, 26}},
      {"North Pole, March equinox", kPole, {2027, 3, 7}},
  };
  report::CalendarContent content;
  content.sunHours = content.twilight = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const location::ObserverLocation place = Place(c.row);
    const report::PlaceClock clock = ClockOf(c.row);
    const int days = 7;
    report::CalendarCounts counts;
    const std::string text = report::WriteICalendar(clock, place, report::DaysRange(clock, c.from, days),
                                                    content, 2461000.5, "test", &counts);
    using Event =
        std::tuple<std::string, std::string, std::string, std::string>;  // UID, start, end, summary
    std::set<Event> written;
    for (const auto& e : Events(text)) {
      const std::string& category = e.at("CATEGORIES");
      if (category != "Golden hour" && category != "Blue hour" && category != "Twilight") continue;
      written.insert(
          {e.at("UID"), e.at("DTSTART"), e.count("DTEND") ? e.at("DTEND") : "", e.at("SUMMARY")});
    }
    std::set<Event> expected;
    std::set<std::string> kinds;  // the UIDs' kinds the days have
    int overMidnight = 0, unended = 0;
    const std::string key = c.row == kPole ? "-89.900N0.000E@quillet"
                                           : "-city" + std::to_string(c.row) + "@quillet";
    for (const report::SunHoursDay& d : report::ComputeSunHoursDays(clock, place, c.from, days)) {
      char date[16];
      std::snprintf(date, sizeof date, "%04d%02d%02d", d.date.year, d.date.month, d.date.day);
      auto add = [&](const char* kind, const char* summary, double start, std::optional<double> end) {
        expected.insert(
            {date + std::string("-") + kind + key, Stamp(start), end ? Stamp(*end) : "", summary});
        kinds.insert(kind);
      };
      const struct {
        const report::ThresholdDay& t;
        const char* dawn;
        const char* dusk;
        const char* dawnName;
        const char* duskName;
      } twilights[] = {
          {d.civil, "civil-dawn", "civil-dusk", "Civil dawn", "Civil dusk"},
          {d.nautical, "nautical-dawn", "nautical-dusk", "Nautical dawn", "Nautical dusk"},
          {d.astronomical, "astronomical-dawn", "astronomical-dusk", "Astronomical dawn",
           "Astronomical dusk"},
      };
      for (const auto& t : twilights) {
        if (t.t.morning) add(t.dawn, t.dawnName, *t.t.morning, std::nullopt);
        if (t.t.evening) add(t.dusk, t.duskName, *t.t.evening, std::nullopt);
      }
      const struct {
        const std::optional<report::SunPeriod>& p;
        const char* kind;
        const char* name;
      } hours[] = {
          {d.morningBlue, "morning-blue-hour", "Morning blue hour"},
          {d.morningGolden, "morning-golden-hour", "Morning golden hour"},
          {d.eveningGolden, "evening-golden-hour", "Evening golden hour"},
          {d.eveningBlue, "evening-blue-hour", "Evening blue hour"},
      };
      for (const auto& h : hours)
        if (h.p) {
          add(h.kind, h.name, h.p->startJd, h.p->endJd);
          if (h.p->endJd && *h.p->endJd >= d.endJd) ++overMidnight;
          if (!h.p->endJd) ++unended;
        }
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(counts.sunHours + counts.twilight, static_cast<int>(expected.size()));
    const std::string name = c.name;
    if (name == "Longyearbyen June") {
      EXPECT_TRUE(expected.empty());  // the Sun above +11 all day
    }
    if (name == "Longyearbyen December") {
      // The Sun at most -11.6: no civil twilight, no hour.
      EXPECT_EQ(kinds, (std::set<std::string>{"astronomical-dawn", "astronomical-dusk", "nautical-dawn",
                                              "nautical-dusk"}));
    }
    if (name == "Edinburgh June" || name == "Helsinki June") {
      EXPECT_EQ(kinds.count("astronomical-dawn") + kinds.count("astronomical-dusk"), 0u);  // all night
      EXPECT_EQ(kinds.count("civil-dusk"), 1u);
    }
    if (name == "Helsinki June") {
      EXPECT_GT(overMidnight, 0);  // the evening blue hour to the morning
    }
    if (name == "North Pole, March equinox") {
      EXPECT_GT(unended, 0);  // written as its start
    }
    if (name == "Edinburgh December" || name == "London, the clocks go forward") {
      EXPECT_EQ(expected.size(), static_cast<std::size_t>(days * 10));  // every kind, every day
    }
  }
}

// --alarm and the dialog's reminder: one VALARM in every event written
// (phases, seasons, eclipses, rises and sets, the Sun's hours, twilights),
// shown with the event's summary, its trigger the lead before the start.
TEST(ICalendar, AReminderBeforeEveryEvent) {
  struct Case {
    int minutes;
    const char* trigger;  // "" for none
  };
  const Case cases[] = {{0, ""},        {10, "-PT10M"}, {30, "-PT30M"}, {60, "-PT1H"},
                        {90, "-PT90M"}, {120, "-PT2H"}, {1440, "-P1D"}, {1500, "-PT25H"},
                        {2880, "-P2D"}, {10080, "-P7D"}};
  const location::ObserverLocation place = City(kLondon);
  const report::PlaceClock clock = Clock(kLondon);
  // The partial solar eclipse of 2 August 2027 and a new moon fall in it.
  const report::AlmanacRange range = report::DaysRange(clock, {2027, 8, 1}, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    if (c.minutes > 0) {
      EXPECT_EQ(report::AlarmTrigger(c.minutes), c.trigger);
    }
    report::CalendarContent content;
    content.riseSet = content.sunHours = content.twilight = true;
    content.alarmMinutes = c.minutes;
    report::CalendarCounts counts;
    const std::string text =
        report::WriteCalendar(clock, place, range, content, 2461000.5, "test", &counts);
    const auto events = Events(text);
    EXPECT_GT(counts.sky, 0);
    EXPECT_GT(counts.phases, 0);
    EXPECT_EQ(static_cast<int>(events.size()), counts.phases + counts.seasons + counts.riseSet +
                                                   counts.sky + counts.sunHours + counts.twilight);
    for (const auto& e : events) {
      if (*c.trigger == '\0') {
        EXPECT_EQ(e.count("VALARM:TRIGGER"), 0u) << e.at("UID");
        continue;
      }
      EXPECT_EQ(e.at("VALARM:ACTION"), "DISPLAY");
      EXPECT_EQ(e.at("VALARM:DESCRIPTION"), e.at("SUMMARY"));
      EXPECT_EQ(e.at("VALARM:TRIGGER"), c.trigger) << e.at("UID");
    }
    if (*c.trigger == '\0') {
      EXPECT_EQ(text.find("VALARM"), std::string::npos);
    }
  }
}

}  // namespace
