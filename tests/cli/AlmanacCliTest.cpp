// The place's own clock and the almanac of the terminal report, run as a
// child process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ChildProcess.h"

namespace {

std::string RunWith(const std::string& tz, const std::string& args, int* status = nullptr) {
  const testing_support::ChildResult r = testing_support::RunReport("TZ=" + tz, args);
  if (status != nullptr) *status = r.status;
  return r.out;
}

using testing_support::RowField;

TEST(AlmanacCli, TzSetsTheComputersZoneAndTzPlaceThePlacesClock) {
  struct Case {
    const char* tz;    // the computer's zone outside
    const char* args;  // after --json --at
    const char* row2;
  };
  const Case cases[] = {
      // The place's clock, named after the time.
      {"Australia/Sydney", "--city tokyo --tz place", "21:00:00 JST 21 June 2026"},
      {"UTC", "--city berlin --tz place", "14:00:00 CEST 21 June 2026"},
      {"UTC", "--city berlin --tz America/New_York", "08:00:00 21 June 2026"},
      {"UTC", "--city kathmandu --tz place", "17:45:00 +0545 21 June 2026"},
      // A defined place: its zone row, or the zone given.
      {"UTC", "--place-name X --lat 10 --lon 80W --zone 11 --tz place",
       "17:30:00 UTC+5:30 21 June 2026"},
      {"UTC", "--place-name X --lat 10 --lon 80W --zone 11 --tz EST5EDT", "08:00:00 21 June 2026"},
  };
  for (const Case& c : cases) {
    const std::string json = RunWith(c.tz, std::string("--json --at 2026-06-21T12:00:00Z ") + c.args);
    EXPECT_EQ(RowField(json, 2, "value"), c.row2) << c.args;
  }
  int status = 0;
  RunWith("UTC", "--tz Nowhere/Atlantis", &status);
  EXPECT_EQ(status, 2);
}

// Tokyo's rise and set rows no longer move with the computer's summer time
// once the place's clock is the computer's zone.
TEST(AlmanacCli, TzPlaceKeepsTheRiseSetRowsOfThePlace) {
  for (int row : {10, 14}) {
    const std::string home = RunWith("Asia/Tokyo", "--json --at 2026-01-15T00:00:00Z --city tokyo");
    const std::string away =
        RunWith("Australia/Sydney", "--json --at 2026-01-15T00:00:00Z --city tokyo --tz place");
    const std::string plain =
        RunWith("Australia/Sydney", "--json --at 2026-01-15T00:00:00Z --city tokyo");
    EXPECT_EQ(RowField(away, row, "value"), RowField(home, row, "value")) << row;
    EXPECT_NE(RowField(plain, row, "value"), RowField(home, row, "value")) << row;
  }
}

// With --tz place every rise and set is read on the place's clock at its own
// instant: Berlin's June sunrise is in CEST and its December one in CET,
// whatever the season the run starts in (the zone row with the summer time
// of the run's start had one of them an hour off).
TEST(AlmanacCli, TzPlaceReadsEachRiseAndSetOnThePlacesClockAtItsDate) {
  struct Case {
    const char* at;
    const char* row14;
  };
  const Case cases[] = {
      {"2026-06-21T12:00:00Z", "Rises 4:43, Transit 13:08, Sets 21:33"},
      {"2026-12-21T12:00:00Z", "Rises 8:15, Transit 12:04, Sets 15:54"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RowField(RunWith("UTC", std::string("--json --city berlin --tz place --at ") + c.at), 14,
                       "value"),
              c.row14)
        << c.at;
  // The text report's header says so.
  const std::string text = RunWith("UTC", "--city berlin --tz place --at 2026-06-21T12:00:00Z");
  EXPECT_NE(text.find("Zone: UTC+1 (Europe/Berlin); every local time below on its own clock\n"),
            std::string::npos)
      << text;
}

// Output of a shell command.
std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int raw = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> Fields(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string f;
  std::istringstream in(line);
  while (std::getline(in, f, sep)) out.push_back(f);
  return out;
}

// The days table: the Sun's times of one local date on the place's clock,
// north and south, in half- and quarter-hour zones, with the zone named.
TEST(AlmanacCli, DaysTableOnThePlacesClock) {
  struct Case {
    const char* city;
    const char* row;   // the start of the date's line
    const char* zone;  // in the header
  };
  const Case cases[] = {
      {"berlin", "Sun 2026-06-21   4:43 21:33 16:50", "Europe/Berlin, CEST, UTC+2"},
      {"sydney", "Sun 2026-06-21   7:00 16:54  9:54", "Australia/Sydney, AEST, UTC+10"},
      {"adelaide", "Sun 2026-06-21   7:23 17:12  9:48", "Australia/Adelaide, ACST, UTC+9:30"},
      {"kathmandu", "Sun 2026-06-21   5:09 19:03 13:54", "Asia/Kathmandu, UTC+5:45"},
  };
  for (const Case& c : cases) {
    // The computer's own zone plays no part.
    const std::string out = RunWith("America/New_York", std::string("--city ") + c.city +
                                                            " --days 1 --from 2026-06-21 --color=never");
    EXPECT_NE(out.find(c.row), std::string::npos) << out;
    EXPECT_NE(out.find(c.zone), std::string::npos) << out;
  }
  // A polar place: the markers and their legend.
  const std::string polar =
      RunWith("UTC", "--city Longyearbyen --days 2 --from 2026-04-18 --color=never");
  EXPECT_NE(polar.find("Sun 2026-04-19   ****  **** 24:00  ****  ****  ****  ****"), std::string::npos)
      << polar;
  EXPECT_NE(polar.find("----- below the horizon all day   **** above it all day   - no event that day"),
            std::string::npos);
  // The day the clocks change is marked and explained.
  const std::string change = RunWith("UTC", "--city berlin --days 3 --from 2026-03-28 --color=never");
  EXPECT_NE(change.find("Sun 2026-03-29*"), std::string::npos) << change;
  EXPECT_NE(change.find("* 2026-03-29: the clocks change from CET, UTC+1 to CEST, UTC+2 at 3:00"),
            std::string::npos)
      << change;
}

// The days table fits an 80-column terminal (a 120-column Windows console
// wrapped its 143-column lines): every line of it, the header, a date's
// events (eclipses, supermoons) and the legend, at every city, on a polar
// day, on a day the clocks change and in the five-digit year.
TEST(AlmanacCli, DaysTableFitsEightyColumns) {
  std::vector<std::string> runs;
  for (int city = 0; city < 390; ++city)
    runs.push_back("--city " + std::to_string(city) + " --days 3 --from 2027-08-01");
  for (const char* more :
       {"--city sydney --days 60 --from 2027-07-01", "--city Longyearbyen --days 120 --from 2026-03-01",
        "--city berlin --days 5 --from 9999-12-29", "--city berlin --days 3 --from 2026-03-28",
        "--place-name 'A place with a name of forty-nine bytes, no less!' --lat 66:33N --lon 0 "
        "--zone 30 --days 30 --from 2026-06-01"})
    runs.push_back(more);
  std::size_t lines = 0;
  for (const std::string& args : runs) {
    int status = 0;
    const std::string out = RunWith("UTC", args + " --color=never", &status);
    ASSERT_EQ(status, 0) << args;
    for (const std::string& line : Lines(out)) {
      std::size_t columns = 0;
      for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
      EXPECT_LE(columns, 80u) << args << "\n" << line;
      ++lines;
    }
  }
  EXPECT_GT(lines, 390u * 14);
}

// The views of the twilights and the hours: within 80 columns everywhere,
// the day's mark in words at the line's end where the Sun's day calls for
// it, and the clocks' change explained under them.
TEST(AlmanacCli, TwilightAndSunHoursViewsFitEightyColumnsAndMarkTheDay) {
  std::vector<std::string> runs;
  for (int city = 0; city < 390; city += 3)
    runs.push_back("--city " + std::to_string(city) + " --days 3 --from 2027-08-01");
  for (const char* more :
       {"--city Longyearbyen --days 366 --from 2026-01-01",
        "--city helsinki --days 366 --from 2026-01-01", "--city sydney --days 30 --from 2027-06-01",
        "--city berlin --days 3 --from 2026-03-28",
        "--place-name 'A place with a name of forty-nine bytes, no less!' --lat 66:33N --lon 0 "
        "--zone 30 --days 30 --from 2026-06-01"})
    runs.push_back(more);
  std::map<std::string, std::string> lineOf;  // "view city date" -> line
  for (const char* view : {"--twilight", "--sun-hours"})
    for (const std::string& args : runs) {
      int status = 0;
      const std::string out = RunWith("UTC", args + " --color=never " + view, &status);
      ASSERT_EQ(status, 0) << args;
      for (const std::string& line : Lines(out)) {
        std::size_t columns = 0;
        for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
        EXPECT_LE(columns, 80u) << args << " " << view << "\n" << line;
        if (line.size() > 14 && line[3] == ' ' && line[8] == '-')
          lineOf[std::string(view) + " " + args.substr(7, args.find(' ', 7) - 7) + " " +
                 line.substr(4, 10)] = line;
      }
      if (args.find("2026-03-28") != std::string::npos) {
        EXPECT_NE(out.find("\nSun 2026-03-29* "), std::string::npos) << out;
        EXPECT_NE(out.find("* 2026-03-29: the clocks change from CET, UTC+1 to CEST, UTC+2 at 3:00"),
                  std::string::npos)
            << out;
      }
    }
  const auto endsWith = [&](const std::string& key, const std::string& tail) {
    const std::string& line = lineOf[key];
    EXPECT_TRUE(line.size() >= tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        << key << ": " << line;
  };
  // Helsinki: the Sun at least 6.4 degrees below the horizon at midsummer
  // (90 - 60.2 - 23.4), never below -18 from late April to late August.
  endsWith("--twilight helsinki 2026-06-21", " ****  ****  0:00 twilight all night");
  endsWith("--twilight helsinki 2026-12-21", "");
  EXPECT_EQ(lineOf["--twilight helsinki 2026-12-21"].find("night"), std::string::npos);
  // Longyearbyen (78.2 N): the Sun 11.6 below at best in December, above
  // +11.6 at worst in June.
  endsWith("--twilight Longyearbyen 2026-12-21", "no civil twilight");
  endsWith("--twilight Longyearbyen 2026-06-21", "midnight sun");
  endsWith("--sun-hours Longyearbyen 2026-06-21",
           "  ****        ****        ****        ****       midnight sun");
  endsWith("--sun-hours Longyearbyen 2026-12-21", "polar night");
  // Never below -8 at Helsinki in June: no morning blue hour starts, the
  // evening's lasts past midnight.
  const std::string june = lineOf["--sun-hours helsinki 2026-06-21"];
  EXPECT_EQ(june.substr(16, 2), "- ") << june;
}

// The views show the JSON's instants, to the nearest minute.
TEST(AlmanacCli, TwilightAndSunHoursViewsAgreeWithTheJson) {
  const std::string json = RunWith("UTC", "--city berlin --days 1 --from 2026-04-15 --json");
  const auto minute = [&](const std::string& key, std::size_t from = 0) {
    // The first "local" after the key, "2026-04-15T05:32:38+02:00", read as "5:33".
    const std::size_t at = json.find("\"local\":\"", json.find("\"" + key + "\"", from));
    int h = std::stoi(json.substr(at + 20, 2)), m = std::stoi(json.substr(at + 23, 2));
    if (std::stoi(json.substr(at + 26, 2)) >= 30 && ++m == 60) {
      m = 0;
      h = (h + 1) % 24;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", h, m);
    return std::string(text);
  };
  const std::string twilight = RunWith("UTC", "--city berlin --days 1 --from 2026-04-15 --twilight");
  std::string want = "Wed 2026-04-15 ";
  for (const char* k : {"astronomicalDawn", "nauticalDawn", "civilDawn", "civilDusk", "nauticalDusk",
                        "astronomicalDusk"}) {
    const std::string t = minute(k);
    want += std::string(6 - t.size(), ' ') + t;
  }
  EXPECT_NE(twilight.find(want), std::string::npos) << want << "\n" << twilight;
  const std::string hours = RunWith("UTC", "--city berlin --days 1 --from 2026-04-15 --sun-hours");
  std::string cells = "Wed 2026-04-15 ";
  for (const char* k :
       {"morningBlueHour", "morningGoldenHour", "eveningGoldenHour", "eveningBlueHour"}) {
    const std::size_t at = json.find(std::string("\"") + k + "\"");
    const std::string cell = minute("start", at) + "-" + minute("end", at);
    cells += " " + cell + std::string(11 - cell.size(), ' ');
  }
  while (cells.back() == ' ') cells.pop_back();
  EXPECT_NE(hours.find(cells + "\n"), std::string::npos) << cells << "\n" << hours;
}

// The CSV's twilights and hours, by their header's names: Helsinki on
// midsummer day has twilight all night and an evening blue hour ending the
// next morning; on midwinter day astronomical night.
TEST(AlmanacCli, DaysCsvCarriesTheTwilightsAndHours) {
  const std::vector<std::string> lines =
      Lines(RunWith("UTC", "--city helsinki --days 2 --from 2026-06-21 --csv") +
            RunWith("UTC", "--city helsinki --days 1 --from 2026-12-21 --csv"));
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> head = Fields(lines[0].substr(0, lines[0].size() - 1), ',');
  const auto field = [&](std::size_t line, const std::string& name) {
    const auto at = std::find(head.begin(), head.end(), name);
    EXPECT_NE(at, head.end()) << name;
    const std::vector<std::string> f = Fields(lines[line].substr(0, lines[line].size() - 1), ',');
    const auto i = static_cast<std::size_t>(at - head.begin());
    return i < f.size() ? f[i] : std::string();
  };
  EXPECT_EQ(field(1, "twilight_all_night"), "true");
  EXPECT_EQ(field(1, "astronomical_all_day"), "above");
  EXPECT_EQ(field(1, "astronomical_dawn"), "");
  EXPECT_EQ(field(1, "no_civil_twilight"), "false");
  EXPECT_EQ(field(1, "morning_blue_start"), "");
  EXPECT_EQ(field(1, "evening_blue_start").substr(0, 16), "2026-06-21T23:43");
  EXPECT_EQ(field(1, "evening_blue_end").substr(0, 11), "2026-06-22T");
  EXPECT_EQ(field(4, "twilight_all_night"), "false");
  EXPECT_EQ(field(4, "astronomical_all_day"), "");
  EXPECT_EQ(field(4, "astronomical_dawn").substr(0, 11), "2026-12-21T");
  EXPECT_EQ(field(4, "morning_golden_end").substr(0, 11), "2026-12-21T");
}

// --next of the twilights and the hours: the place's clock and UT, an
// hour's end, and the same instants as --days.
TEST(AlmanacCli, NextTwilightsAndHours) {
  const std::string out =
      RunWith("UTC",
              "--city helsinki --at 2026-06-21T12:00:00Z --next civil-dusk,astronomical-dawn,"
              "golden-hour,blue-hour");
  for (const char* want :
       {"  Civil dusk         Mon 2026-06-22  0:43 EEST, UTC+3; 2026-06-21 21:43 UT; in 9 hours",
        // Twilight all night until 22 August (SunHours.TwilightAllNightStartsAndEndsOnPyEphemsDates).
        "  Astronomical dawn  Sun 2026-08-23 ",
        "  Evening golden hour Sun 2026-06-21 21:29 EEST, UTC+3; 2026-06-21 18:29 UT; in 6 hours 29 "
        "minutes; until 23:44 EEST, UTC+3 (2 hours 14 minutes)",
        "  Evening blue hour  Sun 2026-06-21 23:44 EEST, UTC+3; 2026-06-21 20:44 UT; in 8 hours 43 "
        "minutes; until 2026-06-22 3:01 EEST, UTC+3"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  const std::string next =
      RunWith("UTC", "--city helsinki --at 2026-06-21T12:00:00Z --next blue-hour --json");
  const std::string days = RunWith("UTC", "--city helsinki --days 1 --from 2026-06-21 --json");
  const auto after = [](const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\"jd\":", text.find(key));
    return text.substr(at, text.find_first_of(",}", at) - at);
  };
  EXPECT_NE(next.find("\"event\":\"evening-blue-hour\",\"name\":\"Evening blue hour\""),
            std::string::npos)
      << next;
  EXPECT_EQ(after(next, "\"asked\""), after(days, "\"eveningBlueHour\""));
  EXPECT_EQ(after(next, "\"end\""), after(days.substr(days.find("\"eveningBlueHour\"")), "\"end\""));
}

TEST(AlmanacCli, DaysAsCsvAndJson) {
  const std::string csv = RunWith("UTC", "--city berlin --days 366 --from 2026-01-01 --csv");
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(lines.size(), 367u);
  const std::size_t columns = Fields(lines[0], ',').size();
  for (const std::string& line : lines) {
    ASSERT_EQ(line.back(), '\r');
    ASSERT_EQ(Fields(line, ',').size(), columns) << line;
  }
  // 21 June: sunrise with its offset; 29 March: both offsets.
  bool june = false, march = false;
  for (const std::string& line : lines) {
    june = june || line.rfind("2026-06-21,Sunday,+02:00,CEST,2026-06-21T04:4", 0) == 0;
    march = march || line.rfind("2026-03-29,Sunday,+01:00 +02:00,CET CEST,", 0) == 0;
  }
  EXPECT_TRUE(june);
  EXPECT_TRUE(march);

  // JSON: {version, place, zoneName, days}, the days an array of day
  // objects, every instant with its offset and its UT.
  const std::string json = RunWith("UTC", "--city sydney --days 400 --from 2026-01-01 --json");
  const std::string path = testing::TempDir() + "/almanac-days.json";
  std::ofstream(path) << json;
  int status = 0;
  const std::string check = Shell(
      "/usr/bin/python3 -c \"import json,sys\n"
      "doc=json.load(open(sys.argv[1]))\n"
      "assert doc['version']==1 and doc['zoneName']=='Australia/Sydney'\n"
      "days=doc['days']\n"
      "assert len(days)==400\n"
      "n=0\n"
      "for d in days:\n"
      "  for t in d['sun']['rises']+d['sun']['sets']+d['moon']['rises']+d['moon']['sets']:\n"
      "    assert t['local'][:10]==d['date'] and t['local'][-6:] in ('+10:00','+11:00') and "
      "t['ut'].endswith('Z'), t\n"
      "    n+=1\n"
      "print(n, sum(1 for d in days if d['offsetChange']), sum(len(d['events']) for d in days))\" " +
          path,
      &status);
  EXPECT_EQ(status, 0) << check;
  // About four rises and sets a day; the clock changes of April and
  // October 2026 (the next is in April 2027); 54 phases and 4 or 5 seasons
  // in 400 days.
  int events = 0, changes = 0, phases = 0;
  ASSERT_EQ(std::sscanf(check.c_str(), "%d %d %d", &events, &changes, &phases), 3) << check;
  EXPECT_GT(events, 1500);
  EXPECT_EQ(changes, 2);
  EXPECT_GE(phases, 57);
  EXPECT_LE(phases, 60);
}

TEST(AlmanacCli, NextEventInThePlacesClockAndInUt) {
  const std::string out = RunWith("Europe/Berlin", "--city tokyo --next full --at 2026-06-21T12:00:00Z");
  EXPECT_NE(out.find(
                "Full moon          Tue 2026-06-30  8:58 JST, UTC+9; 2026-06-29 23:58 UT; in 8 days "
                "11 hours 58 minutes"),
            std::string::npos)
      << out;
  const std::string json =
      RunWith("UTC", "--city tokyo --next full,new --next sunrise --json --at 2026-06-21T12:00:00Z");
  EXPECT_NE(json.find("\"local\":\"2026-06-30T08:58:10+09:00\",\"ut\":\"2026-06-29T23:58:10Z\""),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"asked\":\"new\""), std::string::npos);
  EXPECT_NE(json.find("\"asked\":\"sunrise\",\"event\":\"sunrise\""), std::string::npos);
}

TEST(AlmanacCli, RefusesAlmanacOptionsThatDoNotFit) {
  for (const char* args : {"--days 0",
                           "--days 3661",
                           "--days x",
                           "--ics --days 36601",
                           "--ics --rise-set --days 3661",
                           "--ics --at -0500-01-01T00:00:00Z",
                           "--ics --year 1 --city auckland",
                           "--days 3 --from 2026-02-29",
                           "--days 3 --from 26-01-01",
                           "--csv",
                           "--next fool",
                           "--next full,",
                           "--ics --json",
                           "--ics --year 2027 --days 3",
                           "--year 2027",
                           "--rise-set",
                           "--output x.ics",
                           "--days 3 --next full",
                           "--days 3 --watch",
                           "--days 2 --csv --json",
                           "--days 2 --picture",
                           "--ics --force",
                           "--twilight",
                           "--next sunset --sun-hours",
                           "--days 2 --twilight --sun-hours",
                           "--days 2 --twilight --json",
                           "--days 2 --sun-hours --csv",
                           "--next dusk"}) {
    int status = 0;
    RunWith("UTC", args, &status);
    EXPECT_EQ(status, 2) << args;
  }
}

// --ics --year takes the local years whose instants lie in the universal
// years 1 to 9999 (what iCalendar writes): a year reaching into 0 or 10000
// at the place is refused in --year's own message, naming the years it
// takes there; the years that fit are written.
TEST(AlmanacCli, CalendarYearAtTheEndsOfTheRange) {
  struct Case {
    const char* args;
    int status;
    const char* message;  // on standard error, or "" when written
  };
  const Case cases[] = {
      {"--ics --year 1 --city berlin", 2,
       "--year 1: with --ics the year takes 2 to 9999 on this place's clock"},
      {"--ics --year 9999 --city honolulu", 2,
       "--year 9999: with --ics the year takes 1 to 9998 on this place's clock"},
      {"--ics --year 1 --city honolulu", 0, ""},
      {"--ics --year 9999 --city berlin", 0, ""},
      {"--ics --year 2 --city berlin", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = -1;
    const std::string err = Shell("env TZ=UTC XDG_CONFIG_HOME=" + testing::TempDir() + " " +
                                      QUILLET_REPORT_BINARY + " " + c.args + " 2>&1 >/dev/null",
                                  &status);
    EXPECT_EQ(status, c.status) << err;
    if (*c.message != '\0') EXPECT_NE(err.find(c.message), std::string::npos) << err;
    else EXPECT_EQ(err, "");
  }
  // Year 1 at Honolulu: its first event is the new moon of 1 January.
  const std::string ics = RunWith("UTC", "--ics --year 1 --city honolulu");
  EXPECT_NE(ics.find("DTSTART:0001"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART:0000"), std::string::npos);
}

// Runs --ics into a file and reads it back with python3-icalendar: one
// line per event (UID, DTSTART, SUMMARY, CATEGORIES, DESCRIPTION).
std::vector<std::vector<std::string>> IcsEvents(const std::string& args, const std::string& name) {
  const std::string path = testing::TempDir() + "/" + name;
  int status = 0;
  RunWith("UTC", args + " --output " + path, &status);
  EXPECT_EQ(status, 0) << args;
  const std::string out = Shell("/usr/bin/python3 " + std::string(QUILLET_SOURCE_DIR) +
                                    "/tests/cli/check_ics.py " + path + " 2>&1",
                                &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::vector<std::string>> events;
  for (const std::string& line : Lines(out)) events.push_back(Fields(line, '\t'));
  return events;
}

// "20:25 UTC  7 January 2027" of a DTSTART "2027-01-07T20:25:29Z", as the
// report's phase rows write it in simulated mode.
std::string ReportText(const std::string& dtstart) {
  static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::sscanf(dtstart.c_str(), "%d-%d-%dT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d UTC %2d %s %d", h, mi, d, kMonths[mo - 1], y);
  return text;
}

TEST(AlmanacCli, CalendarExportParsesAndMatchesTheReportsPhaseTable) {
  const auto events = IcsEvents("--ics --year 2027 --city london", "london-2027.ics");
  int phases = 0, seasons = 0;
  std::vector<std::vector<std::string>> eclipses;
  std::vector<std::string> supermoons;
  std::set<std::string> uids;
  std::map<std::string, std::string> phaseTexts;  // "20:25 UTC  7 January 2027" -> summary
  for (const auto& e : events) {
    if (e.size() == 6u && e[3] == "Eclipse") {
      EXPECT_TRUE(uids.insert(e[0]).second) << "UID twice: " << e[0];
      eclipses.push_back(e);
      continue;
    }
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(uids.insert(e[0]).second) << "UID twice: " << e[0];
    if (e[3] == "Moon phase") {
      ++phases;
      // A full moon nearer than 360,000 km is marked.
      const std::size_t mark = e[2].find(" (supermoon)");
      if (mark != std::string::npos) supermoons.push_back(e[1]);
      phaseTexts[ReportText(e[1])] = e[2].substr(0, mark);
      EXPECT_NE(e[4].find(" of lunation "), std::string::npos);
      // The time on London's clock, with its offset.
      EXPECT_TRUE(e[4].find(" GMT, UTC+0, ") != std::string::npos ||
                  e[4].find(" BST, UTC+1, ") != std::string::npos)
          << e[4];
    } else {
      EXPECT_EQ(e[3], "Season");
      ++seasons;
    }
  }
  EXPECT_GE(phases, 49);
  EXPECT_LE(phases, 50);
  EXPECT_EQ(seasons, 4);
  // The one supermoon of 2027: 22 January (357,600 km).
  ASSERT_EQ(supermoons.size(), 1u);
  EXPECT_EQ(supermoons[0].substr(0, 10), "2027-01-22");
  // The eclipses seen from London in 2027, from the first to the last
  // contact: the penumbral lunar eclipse of 20 February (the Moon up
  // throughout) and the partial solar eclipse of 2 August (the Sun at
  // 32 to 48 degrees).
  ASSERT_EQ(eclipses.size(), 2u);
  EXPECT_EQ(eclipses[0][2], "Penumbral lunar eclipse");
  EXPECT_EQ(eclipses[0][1].substr(0, 13), "2027-02-20T21");
  EXPECT_EQ(eclipses[0][5].substr(0, 13), "2027-02-21T01");
  EXPECT_EQ(eclipses[1][2], "Partial solar eclipse");
  EXPECT_EQ(eclipses[1][1].substr(0, 13), "2027-08-02T08");
  EXPECT_EQ(eclipses[1][5].substr(0, 13), "2027-08-02T09");
  EXPECT_NE(eclipses[1][4].find("start 2027-08-02 09:03:38 (Sun 32 deg)"), std::string::npos)
      << eclipses[1][4];

  // The report's phase table (simulated mode: universal times) at the
  // start of every month of 2027: each of its 2027 instants is an event of
  // the calendar, to the minute, with the same name.
  const std::map<int, std::string> names = {{18, "New moon"},  {19, "First quarter"},
                                            {20, "Full moon"}, {21, "Last quarter"},
                                            {22, "New moon"},  {23, "First quarter"},
                                            {24, "Full moon"}, {25, "Last quarter"}};
  int matched = 0;
  for (int month = 1; month <= 12; ++month) {
    char at[32];
    std::snprintf(at, sizeof at, "2027-%02d-01T00:00:00Z", month);
    const std::string json = RunWith("UTC", std::string("--json --city \"London, UK\" --at ") + at);
    for (const auto& [row, name] : names) {
      const std::string text = RowField(json, row, "value");
      if (text.find(" 2027") == std::string::npos) continue;
      // The row's value is the instant text, then maybe a lunation number.
      const std::string instant = text.substr(0, text.find(" 2027") + 5);
      ASSERT_TRUE(phaseTexts.count(instant)) << "report row " << row << ": " << text;
      EXPECT_EQ(phaseTexts[instant], name);
      ++matched;
    }
  }
  EXPECT_GT(matched, 60);

  // A file that cannot be written: status 1.
  int status = 0;
  RunWith("UTC", "--ics --city berlin --output " + testing::TempDir() + "/no-such-folder/x.ics",
          &status);
  EXPECT_EQ(status, 1);

  // A second run: the same UIDs (DTSTAMP may differ).
  const auto again = IcsEvents("--ics --year 2027 --city \"London, UK\"", "london-2027-again.ics");
  std::set<std::string> uidsAgain;
  for (const auto& e : again) uidsAgain.insert(e[0]);
  EXPECT_EQ(uids, uidsAgain);
}

TEST(AlmanacCli, CalendarExportWithRisesAndSetsAndAnAwkwardName) {
  // A name with commas, a semicolon, a backslash and two-byte characters,
  // long enough to be folded.
  const std::string name =
      "S\u00e3o Jo\u00e3o; a, b\\c \u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
  const auto events = IcsEvents("--ics --rise-set --from 2026-06-01 --days 30 --place-name '" + name +
                                    "' --lat 64.15N --lon 21.95W --zone 19 --tz Atlantic/Reykjavik",
                                "reykjavik.ics");
  int sun = 0, moon = 0;
  std::set<std::string> uids;
  for (const auto& e : events) {
    EXPECT_TRUE(uids.insert(e[0]).second) << e[0];
    if (e[3] == "Sun") ++sun;
    if (e[3] == "Moon") ++moon;
    EXPECT_NE(e[4].find(name), std::string::npos) << e[4];
    EXPECT_NE(e[4].find("GMT, UTC+0"), std::string::npos) << e[4];
  }
  EXPECT_EQ(sun, 60);  // Reykjavik keeps its sunrise and sunset all through June
  // PyEphem 4.1 counts 40 moonrises and moonsets there in June 2026 (the
  // Moon stays up or down for days at a time so far north).
  EXPECT_NEAR(moon, 40, 1);
}

// --sun-hours, --twilight and --alarm, read back by python3-icalendar: the
// hours last (from DTSTART to a later DTEND, in UTC), the twilights are
// instants, and every event written, the phases and the solstice too, has
// one DISPLAY reminder whose TRIGGER that reader takes as 90 minutes before
// the start (it writes -PT1H30M). Helsinki in June has twilight all night:
// no astronomical dawn or dusk. Without --alarm, no reminder.
TEST(AlmanacCli, CalendarSunHoursTwilightsAndAReminder) {
  const std::string range = " --city helsinki --from 2027-06-19 --days 4";
  const auto events = IcsEvents("--ics --sun-hours --twilight --alarm 90m" + range, "helsinki.ics");
  std::map<std::string, int> byCategory;
  std::set<std::string> uids;
  for (const auto& e : events) {
    ASSERT_GE(e.size(), 6u) << e[0];
    EXPECT_TRUE(uids.insert(e[0]).second) << e[0];
    EXPECT_EQ(e.back(), "alarm:-PT1H30M") << e[0];
    ++byCategory[e[3]];
    if (e[3] == "Golden hour" || e[3] == "Blue hour") {
      ASSERT_EQ(e.size(), 7u) << e[0];
      EXPECT_GT(e[5], e[1]) << e[0];  // ISO texts: ends after it starts
    }
    EXPECT_EQ(e[0].find("astronomical"), std::string::npos) << e[0];
  }
  EXPECT_EQ(byCategory["Season"], 1);  // the June solstice
  // Each day: civil dawn and dusk; nautical twilight lasts all night too.
  EXPECT_EQ(byCategory["Twilight"], 8);
  // Each day: the two golden hours and the evening blue hour (the Sun never
  // below -8 degrees, so no blue hour begins from below in the morning).
  EXPECT_EQ(byCategory["Golden hour"], 8);
  EXPECT_EQ(byCategory["Blue hour"], 4);
  for (const auto& e : IcsEvents("--ics --sun-hours --twilight" + range, "helsinki-quiet.ics"))
    EXPECT_EQ(e.back().rfind("alarm:", 0), std::string::npos) << e[0];
}

// --output writes the calendar whole or not at all: a write that fails (a
// file size limit, the system's EFBIG, stands in for a full disk) keeps the
// old file byte for byte and names the reason; a FIFO at the path is refused
// and kept; "-" is standard output.
TEST(AlmanacCli, CalendarOutputIsAllOrNothingAndNamesTheReason) {
  const std::string dir = testing::TempDir() + "/ics-output";
  Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
  const std::string path = dir + "/cal.ics";
  const std::string old(17825, 'x');
  std::ofstream(path, std::ios::binary) << old;
  const std::string report = QUILLET_REPORT_BINARY;
  int status = 0;
  // 8 blocks of 512 bytes: less than a year's calendar. SIGXFSZ ignored, so
  // the write fails with EFBIG instead of killing the program.
  const std::string err = Shell("trap '' XFSZ; ulimit -f 8; TZ=UTC exec " + report +
                                    " --ics --year 2027 --city berlin --output '" + path + "' 2>&1",
                                &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("cannot write '" + path + "': File too large"), std::string::npos) << err;
  std::ifstream in(path, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, old);
  EXPECT_EQ(Shell("ls -A '" + dir + "'"), "cal.ics\n");

  Shell("mkfifo '" + dir + "/fifo'");
  const std::string fifoErr = Shell("TZ=UTC " + report + " --ics --year 2027 --city berlin --output '" +
                                        dir + "/fifo' 2>&1 </dev/null",
                                    &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(fifoErr.find("it is a FIFO, not a regular file"), std::string::npos) << fifoErr;
  EXPECT_EQ(Shell("test -p '" + dir + "/fifo' && echo fifo"), "fifo\n");

  const std::string toStdout = RunWith("UTC", "--ics --year 2027 --city berlin --output -", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(toStdout.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_EQ(Shell("ls -A '" + dir + "'"), "cal.ics\nfifo\n");

  // A range without an event: refused, nothing written (a calendar needs
  // at least one component).
  const std::string emptyErr =
      Shell("TZ=UTC " + report + " --ics --from 2026-06-02 --days 1 --city berlin --output '" + dir +
                "/empty.ics' 2>&1",
            &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(emptyErr.find("no phase, equinox or solstice falls in this range (1 day)"),
            std::string::npos)
      << emptyErr;
  EXPECT_EQ(Shell("ls -A '" + dir + "'"), "cal.ics\nfifo\n");
}

// A read-only calendar is kept, with a message that names --force; with
// --force it is replaced and stays read-only.
TEST(AlmanacCli, ReadOnlyOutputNeedsForce) {
  const std::string dir = testing::TempDir() + "/ics-read-only";
  Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
  const std::string path = dir + "/cal.ics";
  std::ofstream(path, std::ios::binary) << "kept";
  Shell("chmod 0444 '" + path + "'");
  const std::string report = QUILLET_REPORT_BINARY;
  const std::string run =
      "TZ=UTC " + report + " --ics --year 2027 --city berlin --output '" + path + "'";
  int status = 0;
  const std::string err = Shell(run + " 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "quillet-report: cannot write '" + path + "': it is read-only (--force replaces it)\n");
  EXPECT_EQ(Shell("cat '" + path + "'"), "kept");
  EXPECT_EQ(Shell(run + " --force 2>&1", &status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Shell("head -c 15 '" + path + "'; stat -c %a '" + path + "'"), "BEGIN:VCALENDAR444\n");
}

// TZ naming a FIFO (as a path, as ":path", or as a name under TZDIR) does
// not hang the program in the C library's zone reading: one line on
// standard error says so, and the run goes on in UTC. (timeout(1) ends a
// hung run, so a regression fails instead of blocking the suite.)
TEST(AlmanacCli, TzNamingAFifoIsRefusedAndTheRunIsInUtc) {
  const std::string dir = testing::TempDir() + "/tz-fifo";
  Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "/zones' && mkfifo '" + dir + "/fifo' '" + dir +
        "/zones/Fifo'");
  const std::string report = QUILLET_REPORT_BINARY;
  for (const std::string& env :
       {"TZ='" + dir + "/fifo'", "TZ=':" + dir + "/fifo'", "TZDIR='" + dir + "/zones' TZ=Fifo"}) {
    int status = 0;
    const std::string err = Shell("env " + env + " timeout -s KILL 20 " + report +
                                      " --json --at 2026-06-21T12:00:00Z --city berlin 2>&1 >/dev/null",
                                  &status);
    EXPECT_EQ(status, 0) << env << ": " << err;
    EXPECT_NE(err.find("which is not a readable regular file; the computer's zone is UTC"),
              std::string::npos)
        << env << ": " << err;
    const std::string out = Shell("env " + env + " timeout -s KILL 20 " + report +
                                  " --json --at 2026-06-21T12:00:00Z --city berlin 2>/dev/null");
    EXPECT_EQ(RowField(out, 2, "value"), "12:00:00 21 June 2026") << env;  // the local time row
  }
}

// --from takes the years --at takes (the signed and five-digit ones too);
// JSON writes them as ISO 8601 expanded years; a day's start keeps its date
// and its offset is the day's utcOffset, also where the zone's offset has
// seconds (Amsterdam's +0:19:32 in 1900).
TEST(AlmanacCli, DaysOverTheWholeRangeWithExpandedYearsAndOffsetsInSeconds) {
  struct Case {
    const char* from;
    const char* city;
    const char* date;
  };
  const Case cases[] = {{"-0001-12-31", "london", "-0001-12-31"},
                        {"-4000-01-01", "london", "-4000-01-01"},
                        {"10000-06-01", "london", "+10000-06-01"},
                        {"+10000-06-01", "london", "+10000-06-01"},
                        {"1900-01-01", "amsterdam", "1900-01-01"},
                        {"1899-01-01", "dhaka", "1899-01-01"}};
  for (const Case& c : cases) {
    int status = 0;
    const std::string json =
        RunWith("UTC", std::string("--json --days 1 --from ") + c.from + " --city " + c.city, &status);
    ASSERT_EQ(status, 0) << c.from;
    auto field = [&](const std::string& key) {
      const std::size_t at = json.find("\"" + key + "\":\"");
      if (at == std::string::npos) return std::string("(none)");
      const std::size_t from = at + key.size() + 4;
      return json.substr(from, json.find('"', from) - from);
    };
    EXPECT_EQ(field("date"), c.date);
    const std::string start = field("start");
    EXPECT_EQ(start.substr(0, start.find('T')), c.date) << start;
    EXPECT_EQ(start.substr(start.size() - 6), field("utcOffset")) << start;
  }
  int status = 0;
  RunWith("UTC", "--days 1 --from 10001-01-01 --city london", &status);
  EXPECT_EQ(status, 2);
}

// Colours under auto: on a terminal, but not on TERM=dumb (run in a pty by
// script(1)).
TEST(AlmanacCli, ADumbTerminalGetsNoColours) {
  const std::string report = QUILLET_REPORT_BINARY;
  auto onTerminal = [&](const std::string& term) {
    return Shell("TERM=" + term + " TZ=UTC script -qec \"" + report +
                 " --days 1 --from 2026-06-01 --city berlin\" /dev/null </dev/null");
  };
  const std::string xterm = onTerminal("xterm");
  ASSERT_NE(xterm.find("Berlin"), std::string::npos) << xterm;
  EXPECT_NE(xterm.find("\x1b[38;2;"), std::string::npos);
  const std::string dumb = onTerminal("dumb");
  ASSERT_NE(dumb.find("Berlin"), std::string::npos) << dumb;
  EXPECT_EQ(dumb.find('\x1b'), std::string::npos);
}

// --save-place stores a city or a defined place as the window's OK does
// (one all-or-nothing batch); later runs without place options show it.
TEST(AlmanacCli, SavePlaceStoresTheGivenPlaceForLaterRuns) {
  const std::string dir = testing::TempDir() + "/save-place";
  Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
  const std::string env = "TZ=UTC XDG_CONFIG_HOME='" + dir + "'";
  auto run = [&](const std::string& args) { return testing_support::RunReport(env, args); };
  auto r = run("--save-place --city berlin");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Stored Berlin, Germany in " + dir + "/quillet/settings\n");
  EXPECT_NE(run("--at 2026-06-21T12:00:00Z").out.find("Place: Berlin, Germany, 52.5167N 13.4000E"),
            std::string::npos);
  r = run("--save-place --place-name Hilltop --lat 40.5N --lon 105W --zone 26 --height 5000");
  EXPECT_EQ(r.status, 0);
  const std::string json = run("--json --at 2026-06-21T12:00:00Z").out;
  EXPECT_NE(json.find("\"name\":\"Hilltop\""), std::string::npos) << json.substr(0, 300);
  EXPECT_NE(json.find("\"cityIndex\":-1"), std::string::npos);
  EXPECT_NE(json.find("\"zoneIndex\":26"), std::string::npos);
  EXPECT_NE(json.find("\"heightFeet\":5000"), std::string::npos);
  // No place given: refused, nothing written.
  const std::string before = Shell("cat '" + dir + "/quillet/settings'");
  EXPECT_EQ(run("--save-place").status, 2);
  EXPECT_EQ(Shell("cat '" + dir + "/quillet/settings'"), before);
  EXPECT_NE(before.find("CITY=hex:48,69,6c,6c,74,6f,70,00"), std::string::npos) << before;
}

// --save-place follows the window's OK: settings that cannot be read as
// settings (garbage, a FIFO, a file over 64 KiB) are replaced by the place,
// with a note, and never make it wait. The place stored, a confirmation
// that cannot be written (standard output on /dev/full) is only a warning:
// status 0. A commit that fails says so truly (nothing was stored before
// here) with status 1.
TEST(AlmanacCli, SavePlaceReplacesUnreadableSettingsAndItsStatusIsTheStore) {
  const std::string dir = testing::TempDir() + "/save-place-unreadable";
  const std::string settings = dir + "/quillet/settings";
  const std::string env = "TZ=UTC XDG_CONFIG_HOME='" + dir + "'";
  const std::string save =
      "timeout 20 env " + env + " " + QUILLET_REPORT_BINARY + " --save-place --city tokyo";
  const std::string stored = "Stored Tokyo, Japan in " + settings + "\n";
  const std::string showsTokyo = "Place: Tokyo, Japan";
  struct Case {
    const char* what;
    const char* make;  // shell commands making the settings path
  };
  const Case cases[] = {
      {"garbage", "printf garbage > \"$S\""},
      {"FIFO", "mkfifo \"$S\""},
      {"over 64 KiB",
       "{ printf '[SOFTWARE\\\\VX9\\\\Quillet]\\n'; head -c 70000 /dev/zero | tr '\\0' '#'; } > \"$S\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "/quillet' && S='" + settings + "' && " + c.make);
    int status = 0;
    const std::string out = Shell(save + " 2>'" + dir + "/err'", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, stored);
    EXPECT_EQ(Shell("cat '" + dir + "/err'"),
              "quillet-report: " + settings + " could not be read as settings and was replaced\n");
    EXPECT_EQ(Shell("test -f '" + settings + "' && echo file"), "file\n");
    EXPECT_NE(testing_support::RunReport(env, "--at 2026-06-21T12:00:00Z").out.find(showsTokyo),
              std::string::npos);
  }

  // The confirmation cannot be written: a warning, the place stored, status 0.
  Shell("rm -rf '" + dir + "'");
  int status = 0;
  std::string err = Shell(save + " 2>&1 >/dev/full", &status);
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(err, "quillet-report: stored Tokyo, Japan in " + settings +
                     " (the confirmation could not be written: No space left on device)\n");
  EXPECT_NE(testing_support::RunReport(env, "--at 2026-06-21T12:00:00Z").out.find(showsTokyo),
            std::string::npos);

  // A folder where the file belongs: nothing stored, and no claim that a
  // place stored before stays.
  Shell("rm -rf '" + dir + "' && mkdir -p '" + settings + "/keep'");
  err = Shell(save + " 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.rfind("quillet-report: The place could not be stored in " + settings + ": ", 0), 0u)
      << err;
  EXPECT_NE(err.find(". The settings are left as they were.\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("stored before"), std::string::npos) << err;
  EXPECT_EQ(Shell("test -d '" + settings + "/keep' && echo kept"), "kept\n");
}

}  // namespace
