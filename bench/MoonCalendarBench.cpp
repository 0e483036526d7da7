// The Moon's calendar: a month built (the grid, the Moons at local noon,
// the sky events' marks), drawn and written as SVG, and the year poster
// built, drawn and written. Aims: a month in 2 ms, its drawing in 10 ms,
// the poster in 100 ms.
#include <benchmark/benchmark.h>

#include "almanac/MonthDrawing.h"
#include "almanac/MoonMonth.h"
#include "drawing/SvgWriter.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"

namespace {

constexpr int kBerlin = 31;

location::ObserverLocation Berlin() {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, kBerlin, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

// August 2026 at Berlin: a solar and a lunar eclipse, both apsides.
void BM_MoonMonthBuilt(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const location::ObserverLocation place = Berlin();
  for (auto _ : state) {
    const report::MoonMonth m = report::BuildMoonMonth(clock, place, 2026, 8);
    benchmark::DoNotOptimize(m.days.data());
  }
}
BENCHMARK(BM_MoonMonthBuilt)->Unit(benchmark::kMillisecond);

// The same month drawn as a window of 900 by 640 px and written as SVG.
void BM_MoonMonthDrawnAsSvg(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const report::MoonMonth m = report::BuildMoonMonth(clock, Berlin(), 2026, 8);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = report::drawing::WriteSvg(
        report::drawing::DrawMoonMonth(m, 900, 640, report::drawing::ScreenPalette()));
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MoonMonthDrawnAsSvg)->Unit(benchmark::kMillisecond);

// --year-calendar 2027: the twelve months built, the poster drawn and written.
void BM_YearPosterWritten(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const location::ObserverLocation place = Berlin();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = report::drawing::WriteSvg(
        report::drawing::DrawYearPoster(report::BuildMoonYear(clock, place, 2027),
                                        report::drawing::Paper::A4, report::drawing::PrintPalette()));
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_YearPosterWritten)->Unit(benchmark::kMillisecond);

}  // namespace
