#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/DayChart.h"
#include "chart/DayChartDrawing.h"
#include "cli/ChartCells.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "tests/cli/ChildProcess.h"

namespace {

constexpr int kBerlin = 31;

chart::DayChartData BerlinDay() {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, kBerlin, standardTime);
  location::ComputeObserverTerms(p);
  platform::NoZoneDatabase none;
  // 2027-01-03 21:00 UT.
  return chart::ComputeDayChart(report::CityClock(kBerlin, none), p, {2027, 1, 3}, 2461409.375);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The cells a line takes: its characters, the escapes left out.
int CellsOf(const std::string& line) {
  int n = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b') {
      while (i < line.size() && line[i] != 'm') ++i;
      continue;
    }
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The chart fills the terminal's width (exactly, in colour; the plain
// chart's lines lose their trailing blanks) and one line less than its
// height, 24 at most.
TEST(TerminalChart, FitsTheTerminal) {
  const chart::DayChartData day = BerlinDay();
  struct Size {
    int columns, rows;
  };
  for (const Size s : {Size{80, 24}, Size{132, 50}, Size{100, 20}, Size{60, 24}}) {
    const drawing::Drawing d =
        chart::BuildDayChartDrawing(day, cli::TerminalChartOptionsFor(s.columns, s.rows, false));
    for (bool colour : {true, false}) {
      const std::vector<std::string> lines = Lines(cli::DrawCells(d, colour));
      EXPECT_EQ(static_cast<int>(lines.size()), std::min(s.rows - 1, cli::kMaxChartLines)) << s.columns;
      int widest = 0;
      for (const std::string& l : lines) {
        if (colour) {
          EXPECT_EQ(CellsOf(l), s.columns) << l;
        }
        widest = std::max(widest, CellsOf(l));
        EXPECT_EQ(l.find('\x1b') != std::string::npos, colour);
      }
      EXPECT_LE(widest, s.columns);
      EXPECT_GE(widest, s.columns - 3);  // the clock's name ends at the plot's right
    }
  }
}

// In the plain chart the rises and sets sit on the horizon's row at their
// instants' columns, the curves' marks beside them; the colour chart shades
// the daylight band and draws the curves in braille.
TEST(TerminalChart, MarksAtTheirInstants) {
  const chart::DayChartData day = BerlinDay();
  const chart::ChartOptions o = cli::TerminalChartOptions(80, 23, false);
  const drawing::Drawing d = chart::BuildDayChartDrawing(day, o);
  const chart::AxisMapping axes = chart::ChartAxes(day, o);
  const std::vector<std::string> lines = Lines(cli::DrawCells(d, false));
  // The horizon's row, a character per cell ("0°" is its label).
  std::string horizon;
  for (char c : lines[static_cast<std::size_t>(axes.Y(0.0) / cli::kChartDotsDown)])
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      horizon += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  int found = 0;
  for (const chart::ChartMark& m : day.marks) {
    if (m.kind == chart::MarkKind::Transit) continue;
    const auto col = static_cast<std::size_t>(axes.X(m.jd) / cli::kChartDotsAcross);
    ASSERT_LT(col, horizon.size());
    EXPECT_EQ(horizon[col], m.kind == chart::MarkKind::Rise ? '^' : 'v')
        << chart::MarkKey(m.body, m.kind);
    ++found;
  }
  EXPECT_EQ(found, 4);
  const std::string all = cli::DrawCells(d, false);
  EXPECT_NE(all.find('*'), std::string::npos);
  EXPECT_NE(all.find('o'), std::string::npos);
  EXPECT_NE(all.find("Hours, CET (UTC+1)"), std::string::npos);

  const std::string coloured = cli::DrawCells(d, true);
  const drawing::Colour daylight = chart::ReportPalette().Of(drawing::Role::Daylight);
  EXPECT_NE(coloured.find("\x1b[48;2;" + std::to_string(daylight.r) + ";" + std::to_string(daylight.g) +
                          ";" + std::to_string(daylight.b) + "m"),
            std::string::npos);
  EXPECT_NE(coloured.find("\xE2\xA0"), std::string::npos);  // U+2800 ... braille
}

// The program: the terminal's width from COLUMNS when it is not a
// terminal (plain), the options that go with --chart only with it.
TEST(ChartCli, WidthAndOptions) {
  const std::string env = "TZ=UTC XDG_CONFIG_HOME=/nonexistent COLUMNS=120 LINES=30";
  const testing_support::ChildResult r =
      testing_support::RunReport(env, "--chart --city berlin --at 2027-01-03T21:00:00Z");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(lines.size(), 24u);
  int widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, CellsOf(l));
  EXPECT_GE(widest, 117);
  EXPECT_LE(widest, 120);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  for (const char* refused : {"--chart --size 800x480", "--chart --output x.svg --size 10x10",
                              "--chart --days 3", "--chart --picture", "--size 800x480 --output x.svg"})
    EXPECT_EQ(testing_support::RunReport(env, refused).status, 2) << refused;
}

}  // namespace
