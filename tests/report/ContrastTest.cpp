// Legible colours: the contrast formula, and every text colour a pass
// selects under "High Contrast Colours" at least 4.5:1 against black.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "astro/Calendar.h"
#include "platform/SettingsStore.h"
#include "report/Commands.h"
#include "report/Contrast.h"
#include "tests/report/EngineFixture.h"

namespace {

using platform::Rgb;
using testing_support::EngineFixture;

TEST(Contrast, RatiosOfTheGuidelinesFormula) {
  struct Case {
    Rgb colour;
    double ratio;  // against black, as the guidelines' formula gives it
  };
  for (const Case c :
       {Case{{255, 255, 255}, 21.0}, Case{{0, 0, 0}, 1.0}, Case{{0, 0, 255}, 2.444},
        Case{{255, 0, 0}, 5.252}, Case{{0, 255, 0}, 15.304}, Case{{128, 128, 128}, 5.317}}) {
    EXPECT_NEAR(report::ContrastRatio(c.colour, report::kReportBackground), c.ratio, 0.001)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
    EXPECT_DOUBLE_EQ(report::ContrastRatio(c.colour, report::kReportBackground),
                     report::ContrastRatio(report::kReportBackground, c.colour));
  }
}

TEST(Contrast, LiftedColoursKeepTheLegibleOnesAndLightenTheRest) {
  for (int r = 0; r < 256; r += 51) {
    for (int g = 0; g < 256; g += 51) {
      for (int b = 0; b < 256; b += 51) {
        const Rgb c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                    static_cast<std::uint8_t>(b)};
        const Rgb lifted = report::HighContrastColour(c);
        EXPECT_GE(report::ContrastRatio(lifted, report::kReportBackground), report::kLiftedContrast);
        if (report::ContrastRatio(c, report::kReportBackground) >= report::kLiftedContrast) {
          EXPECT_EQ(lifted, c);
        }
        EXPECT_GE(lifted.r, c.r);
        EXPECT_GE(lifted.g, c.g);
        EXPECT_GE(lifted.b, c.b);
      }
    }
  }
}

// The colours a report selects over two months that hold a blue moon
// (August 2023), by the hour.
std::set<std::tuple<int, int, int>> TextColours(bool highContrast) {
  EngineFixture f(1687651200);  // 2023-06-25 00:00 UT
  f.engine.display.highContrast = highContrast;
  f.Start();
  report::CommandSetTime(f.engine.display, astro::CalendarToJulian(2023, 7, 20, 0, 0, 0));
  f.Repaint();
  report::CommandFastForward(f.engine.display);
  for (int hour = 0; hour < 24 * 45; ++hour) f.Tick();
  std::set<std::tuple<int, int, int>> colours;
  for (const auto& call : f.canvas.calls()) {
    if (call.kind == platform::RecordingCanvas::Kind::SetTextColor)
      colours.insert({call.colour.r, call.colour.g, call.colour.b});
  }
  return colours;
}

TEST(Contrast, EveryTextColourIsLegibleUnderTheOption) {
  const auto plain = TextColours(false);
  const auto lifted = TextColours(true);
  // The report's own colours include one below 4.5:1 (the blue moon's blue).
  bool illegible = false;
  for (const auto& [r, g, b] : plain) {
    const Rgb c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b)};
    if (report::ContrastRatio(c, report::kReportBackground) < report::kLegibleContrast) illegible = true;
  }
  EXPECT_TRUE(illegible);
  EXPECT_GE(plain.size(), 6u);
  EXPECT_EQ(lifted.size(), plain.size());
  for (const auto& [r, g, b] : lifted) {
    const Rgb c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b)};
    EXPECT_GE(report::ContrastRatio(c, report::kReportBackground), report::kLegibleContrast)
        << r << "," << g << "," << b;
  }
}

TEST(Contrast, TheChoiceIsKeptInTheSettings) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(report::ReadHighContrastChoice(store), std::nullopt);
  for (const bool on : {true, false}) {
    ASSERT_TRUE(report::WriteHighContrastChoice(store, on));
    EXPECT_EQ(report::ReadHighContrastChoice(store), on);
  }
}

}  // namespace
