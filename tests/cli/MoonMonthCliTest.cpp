// --month in the terminal, run as a child process: the grid as cal lays it
// out with each date's glyph from the almanac's month, both week starts,
// the glyphs by the locale and --ascii, colours only when asked, the
// events listed with their times, and the JSON's dates and Moons.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "almanac/MoonMonth.h"
#include "cli/MonthText.h"
#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "tests/cli/ChildProcess.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

int Row(const char* name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (std::string(location::kCityTable[i].name) == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

report::MoonMonth Month(const char* city, int year, int month, report::WeekStart w) {
  const int row = Row(city);
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  location::ComputeObserverTerms(p);
  platform::NoZoneDatabase none;
  return report::BuildMoonMonth(report::CityClock(row, none), p, year, month, w);
}

// The text from display column `column` of a line on: a symbol of four
// bytes takes two columns, every other character one.
std::string FromColumn(const std::string& line, std::size_t column) {
  std::size_t at = 0, col = 0;
  while (at < line.size() && col < column) {
    const unsigned char b = static_cast<unsigned char>(line[at]);
    const std::size_t bytes = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    col += bytes == 4 ? 2 : 1;
    at += bytes;
  }
  return line.substr(at);
}

struct Case {
  const char* city;
  const char* cityArgument;
  const char* month;
  int year, monthNumber;
  report::WeekStart weekStart;
  const char* locale;
  const char* extra;
  bool ascii;  // letters: --ascii, or (POSIX) a locale that is not UTF-8
};

#ifdef _WIN32
constexpr bool kWindows = true;  // a console takes the symbols whatever the locale says
#else
constexpr bool kWindows = false;
#endif

// Each date in its week's line at its column, with the glyph of its phase;
// the heads in the week start's order; every timed mark in the list below.
TEST(MoonMonthCli, TheGridHoldsEachDateWithItsGlyphAtItsColumn) {
  const Case cases[] = {
      {"Berlin, Germany", "berlin", "2026-08", 2026, 8, report::WeekStart::Monday, "C.UTF-8", "", false},
      {"New York, NY", "'new york'", "2026-05", 2026, 5, report::WeekStart::Sunday, "C.UTF-8",
       "--week-start sunday", false},
      {"Sydney, Australia", "sydney", "2026-03", 2026, 3, report::WeekStart::Sunday, "C",
       "--week-start=sunday", true},
      {"Tokyo, Japan", "tokyo", "2027-02", 2027, 2, report::WeekStart::Monday, "en_GB.UTF-8", "--ascii",
       true},
  };
  for (Case c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + c.month);
    if (kWindows && std::string(c.extra).find("--ascii") == std::string::npos) c.ascii = false;
    const testing_support::ChildResult r =
        testing_support::RunReport(std::string("TZ=UTC LC_ALL=") + c.locale,
                                   std::string("--city ") + c.cityArgument + " --month " + c.month +
                                       " " + c.extra);
    ASSERT_EQ(r.status, 0);
    const report::MoonMonth m = Month(c.city, c.year, c.monthNumber, c.weekStart);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GT(lines.size(), 4u + m.weeks);
    EXPECT_NE(lines[0].find(report::MonthName(c.monthNumber)), std::string::npos);
    std::string heads;
    for (int col = 0; col < 7; ++col)
      heads += std::string(col ? "    " : "") +
               report::WeekdayShortName(report::WeekdayOfColumn(c.weekStart, col));
    EXPECT_EQ(lines[3], heads);
    for (const report::MonthDay& d : m.days) {
      // Each cell six columns from the last: the date in two, the glyph
      // (a letter, or a symbol two columns wide), the gap.
      const std::string cell = FromColumn(lines[4 + d.row], static_cast<std::size_t>(d.column) * 6);
      char day[4];
      std::snprintf(day, sizeof day, "%2d", d.date.day);
      EXPECT_EQ(cell.rfind(std::string(day) + cli::PhaseGlyph(d.phase, c.ascii), 0), 0u)
          << lines[4 + d.row];
      for (const report::MonthMark& mk : d.marks)
        if (mk.kind != report::MonthMarkKind::Supermoon && mk.kind != report::MonthMarkKind::Micromoon &&
            mk.kind != report::MonthMarkKind::BlueMoon) {
          EXPECT_NE(r.out.find(mk.time + " " + report::ZoneText(mk.reading)), std::string::npos)
              << report::MonthMarkName(mk.kind);
        }
    }
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);  // a pipe: no colours
  }
}

// Colours when asked: the eclipse's date in the eclipse colour, today in
// reverse video; the blue moon named beside its full moon.
TEST(MoonMonthCli, ColoursMarkTheDatesWhenAsked) {
  const testing_support::ChildResult r = testing_support::RunReport(
      "TZ=UTC LC_ALL=C", "--city madrid --month 2026-08 --ascii --color=always --at 2026-08-14T12:00Z");
  ASSERT_EQ(r.status, 0);
  // The window's colours (the drawing's screen palette).
  EXPECT_NE(r.out.find("\x1b[38;2;255;99;71m12N\x1b[0m"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\x1b[7m14c\x1b[0m"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\x1b[38;2;255;99;71mFr 28 Aug 06:13 CEST  Lunar eclipse (partial)"),
            std::string::npos);
  const testing_support::ChildResult blue =
      testing_support::RunReport("TZ=UTC LC_ALL=C", "--city 'new york' --month 2026-05");
  EXPECT_NE(blue.out.find("Su 31 May 04:46 EDT   Full moon, micromoon, blue moon"), std::string::npos)
      << blue.out;
}

}  // namespace
