// The day chart: a day's facts and display list built, and drawn by the
// SVG writer and the terminal's cells.
#include <benchmark/benchmark.h>

#include "chart/DayChart.h"
#include "chart/DayChartDrawing.h"
#include "drawing/SvgWriter.h"
#include "cli/ChartCells.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"
#include "report/MoonPicture.h"
#include "resources/Images.h"

namespace {

constexpr int kBerlin = 31;
constexpr double kShown = 2461409.375;  // 2027-01-03 21:00 UT

struct Berlin {
  location::ObserverLocation place;
  report::PlaceClock clock;
  Berlin() {
    platform::FakeZone standardTime;
    location::LoadCity(place, kBerlin, standardTime);
    location::ComputeObserverTerms(place);
    platform::NoZoneDatabase none;
    clock = report::CityClock(kBerlin, none);
  }
};

// The facts of one day (the almanac's searches, the bands, 289 samples of
// both bodies, the Moon's face, the lunar day) and its display list at the
// default size: what a window does when it opens or steps a day.
void BM_BuildDayChart(benchmark::State& state) {
  const Berlin b;
  const chart::ChartOptions options = chart::DefaultChartOptions();
  std::size_t items = 0;
  for (auto _ : state) {
    const chart::DayChartData day = chart::ComputeDayChart(b.clock, b.place, {2027, 1, 3}, kShown);
    const drawing::Drawing d = chart::BuildDayChartDrawing(day, options);
    items = d.items.size();
    benchmark::DoNotOptimize(d.items.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDayChart)->Unit(benchmark::kMicrosecond);

// The display list alone, from the facts (a resize or a palette change).
void BM_LayOutDayChart(benchmark::State& state) {
  const Berlin b;
  const chart::DayChartData day = chart::ComputeDayChart(b.clock, b.place, {2027, 1, 3}, kShown);
  const chart::ChartOptions options = chart::DefaultChartOptions();
  for (auto _ : state) {
    const drawing::Drawing d = chart::BuildDayChartDrawing(day, options);
    benchmark::DoNotOptimize(d.items.data());
  }
}
BENCHMARK(BM_LayOutDayChart)->Unit(benchmark::kMicrosecond);

// Drawing the default-size chart as SVG text.
void BM_DrawDayChartSvg(benchmark::State& state) {
  const Berlin b;
  const chart::DayChartData day = chart::ComputeDayChart(b.clock, b.place, {2027, 1, 3}, kShown);
  const drawing::Drawing d = chart::BuildDayChartDrawing(day, chart::DefaultChartOptions());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = drawing::WriteSvg(d);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DrawDayChartSvg)->Unit(benchmark::kMicrosecond);

// Drawing it in 80 x 23 cells of a colour terminal.
void BM_DrawDayChartCells(benchmark::State& state) {
  const Berlin b;
  const chart::DayChartData day = chart::ComputeDayChart(b.clock, b.place, {2027, 1, 3}, kShown);
  const drawing::Drawing d =
      chart::BuildDayChartDrawing(day, cli::TerminalChartOptionsFor(80, 24, false));
  for (auto _ : state) {
    const std::string text = cli::DrawCells(d, true);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DrawDayChartCells)->Unit(benchmark::kMicrosecond);

// "Moon's Tilt as in the Sky": what a pass of the main window adds, the
// Moon's tilt at the place (every pass) and the picture turned by it (only
// when the angle moved by more than 3 degrees).
void BM_MoonTiltOfAPass(benchmark::State& state) {
  const Berlin berlin;
  double jd = kShown;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart::MoonFaceAt(jd, berlin.place).tiltDeg);
    jd += 1.0 / 86400.0;
  }
}
BENCHMARK(BM_MoonTiltOfAPass)->Unit(benchmark::kMicrosecond);

void BM_RotateMoonPicture(benchmark::State& state) {
  const platform::Bitmap photo = resources::MoonPhotograph();
  for (auto _ : state) benchmark::DoNotOptimize(report::RotatePicture(photo, 63, 56, 37.0));
}
BENCHMARK(BM_RotateMoonPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
