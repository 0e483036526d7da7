// The desktop canvas of the display lists: the day chart at its default
// size painted with QPainter (ui-qt/DrawingPainter.h) into the window's
// backing image, at one and two device pixels per pixel, and in High
// Contrast Colours; the Moon's month likewise. Offscreen, so no window
// system counts. (The GDI canvas is measured by none: the benchmarks are
// not built for Windows.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "almanac/MonthDrawing.h"
#include "almanac/MoonMonth.h"
#include "chart/DayChart.h"
#include "chart/DayChartDrawing.h"
#include "location/Place.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"
#include "ui-qt/DrawingPainter.h"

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

// One paint of the window: the chart's list (laid out in device pixels)
// into an image of its size, as DayChartPicture::paintEvent draws it.
void BM_PaintDayChartQt(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0));
  const bool contrast = state.range(1) != 0;
  const Berlin b;
  const chart::DayChartData day = chart::ComputeDayChart(b.clock, b.place, {2027, 1, 3}, kShown);
  const drawing::Drawing d =
      chart::BuildDayChartDrawing(day, chart::DefaultChartOptions(ratio, contrast));
  QImage image(static_cast<int>(d.width), static_cast<int>(d.height),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  for (auto _ : state) {
    QPainter painter(&image);
    ui::PaintDrawing(painter, d, 1.0 / ratio);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["items"] = static_cast<double>(d.items.size());
}
BENCHMARK(BM_PaintDayChartQt)->Args({1, 0})->Args({2, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The Moon Calendar's month at its first window size, the same way.
void BM_PaintMoonMonthQt(benchmark::State& state) {
  const Berlin b;
  const report::MoonMonth month =
      report::BuildMoonMonth(b.clock, b.place, 2027, 1, report::WeekStart::Monday);
  const drawing::Drawing d =
      report::drawing::DrawMoonMonth(month, 820, 560, report::drawing::ScreenPalette());
  QImage image(820, 560, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    ui::PaintDrawing(painter, d, 1.0);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintMoonMonthQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
