#include "chart/ChartPalette.h"

#include "report/Contrast.h"

namespace chart {

using namespace drawing;
namespace {

// The report's own colours (report/Pass.h).
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kYellow{255, 255, 0};
constexpr Colour kSteelBlue{10, 122, 205};
constexpr Colour kOrange{255, 153, 0};
constexpr Colour kGreen{0, 255, 0};

void Set(ChartPalette& p, Role role, Colour c) { p.colours[static_cast<int>(role)] = c; }

}  // namespace

ChartPalette ReportPalette() {
  ChartPalette p{};
  Set(p, Role::Background, report::kReportBackground);
  // The Sun's altitude from night to day: darker to lighter blues.
  Set(p, Role::Night, {6, 8, 24});
  Set(p, Role::Astronomical, {14, 22, 58});
  Set(p, Role::Nautical, {22, 40, 92});
  Set(p, Role::Civil, {34, 64, 128});
  Set(p, Role::Daylight, {44, 92, 158});
  Set(p, Role::BlueHour, {40, 90, 255});
  Set(p, Role::GoldenHour, {255, 196, 64});
  Set(p, Role::Grid, {72, 84, 110});
  Set(p, Role::Horizon, kWhite);
  Set(p, Role::Frame, {120, 130, 150});
  Set(p, Role::Text, kWhite);
  Set(p, Role::DimText, {176, 184, 200});
  Set(p, Role::SunCurve, kOrange);
  Set(p, Role::MoonCurve, kYellow);
  Set(p, Role::SunMark, kOrange);
  Set(p, Role::MoonMark, kYellow);
  Set(p, Role::Now, kGreen);
  Set(p, Role::LunarDayEdge, kSteelBlue);
  Set(p, Role::MoonLit, {250, 246, 220});
  Set(p, Role::MoonDark, {52, 52, 64});
  return p;
}

ChartPalette HighContrastPalette() {
  ChartPalette p = ReportPalette();
  // Darker bands, a step of lightness apart, so the lifted curves and texts
  // stand out over all of them.
  Set(p, Role::Night, {0, 0, 0});
  Set(p, Role::Astronomical, {0, 10, 34});
  Set(p, Role::Nautical, {0, 20, 58});
  Set(p, Role::Civil, {0, 32, 82});
  Set(p, Role::Daylight, {0, 46, 108});
  Set(p, Role::Grid, {150, 150, 150});
  Set(p, Role::Frame, kWhite);
  Set(p, Role::DimText, kWhite);
  Set(p, Role::MoonDark, {90, 90, 90});
  for (Role r : {Role::BlueHour, Role::GoldenHour, Role::SunCurve, Role::MoonCurve, Role::SunMark,
                 Role::MoonMark, Role::Now, Role::LunarDayEdge, Role::Text})
    Set(p, r, report::HighContrastColour(p.Of(r)));
  p.lineGain = 1.5;
  return p;
}

}  // namespace chart
