// The report as plain text: the window's "Copy T&ext" and the terminal
// report print the same lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/Session.h"
#include "cli/TextReport.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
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
