// The report as plain text: the window's "Copy T&ext" and the terminal
// report print the same lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/Session.h"
#include "cli/TextReport.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "report/LinePainter.h"
#include "report/ReportText.h"

namespace {

TEST(ReportText, TheSameLinesAsTheTerminalReport) {
  for (const long long at : {946728000LL, 1693447200LL, 1183723200LL}) {  // incl. a blue moon
    SCOPED_TRACE(at);
    platform::FakeClock clock(at, 90);
    platform::FakeZone zone;
    cli::Session session(clock, zone);
    session.Start();
    clock.Advance(61);
    session.Tick();
    const std::string text = report::ReportText(session.engine);
    EXPECT_EQ(text, cli::RenderReport(session.canvas, false));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);  // rows 1 ... 28
    EXPECT_EQ(text.substr(0, 21), "     Universal time: ");
    EXPECT_NE(text.find("\n           Location: * Ulan-Ude, Buryatia *\n"), std::string::npos);
  }
}

// As assistive technology reads the rows: every row named, no two alike
// (the two "Azimuth ..." rows by their bodies), the blank rows separators.
TEST(ReportText, AccessibleRowsAreNamedApartAndBlankRowsAreSeparators) {
  platform::FakeClock clock(1693447200LL, 90);
  platform::FakeZone zone;
  cli::Session session(clock, zone);
  session.Start();
  std::vector<std::string> names;
  std::vector<int> separators;
  for (int row = 1; row <= report::kReportRows; ++row) {
    const report::RowText text = report::ReportRow(session.engine, row);
    const report::AccessibleRowText a = report::AccessibleRow(text, row);
    std::string line = text.line;
    line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(a.separator, line.empty()) << row;
    if (a.separator) {
      separators.push_back(row);
      EXPECT_EQ(a.name, "");
      continue;
    }
    EXPECT_FALSE(a.name.empty()) << row;
    EXPECT_EQ(std::count(names.begin(), names.end(), a.name), 0) << a.name;
    names.push_back(a.name);
    if (row == 11 || row == 15) {
      EXPECT_EQ(a.name, row == 11 ? "Moon azimuth" : "Sun azimuth");
      EXPECT_EQ("Azimuth " + a.value, line);  // the drawn words, the body said once
      EXPECT_NE(a.value.find(", Altitude "), std::string::npos);
    } else {
      EXPECT_EQ(a.value.empty() ? a.name : a.name + " " + a.value, line) << row;
    }
  }
  EXPECT_EQ(separators, (std::vector<int>{3, 9, 12, 17, 26, 29, 30, 31}));
  // Without the first word the row is still told apart by its body.
  EXPECT_EQ(report::AccessibleRow({"", "Azimuth", "", true}, 15).name, "Sun azimuth");
  EXPECT_EQ(report::AccessibleRow({"", "Azimuth", "", true}, 15).value, "");
}

TEST(ReportText, RowLines) {
  EXPECT_EQ(report::FormatRowLine("      Universal time:", "12:00:00  1 January 2000", ""),
            "     Universal time: 12:00:00  1 January 2000");
  EXPECT_EQ(report::FormatRowLine("", "Azimuth 1", ""), "                     Azimuth 1");
  EXPECT_EQ(report::FormatRowLine("     Last new moon:", "a", "Lunation: 9"),
            "      Last new moon: a" + std::string(29, ' ') + " Lunation: 9");
  EXPECT_EQ(report::FormatRowLine("", "", ""), "");
  EXPECT_EQ(report::FormatRowLine("  Label:", "", ""), "              Label:");
}

}  // namespace
