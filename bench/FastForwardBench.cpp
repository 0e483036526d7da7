// Fast forward: a simulated day of passes (an hour a tick, 24 ticks: the
// time of one iteration is a day's, the mean pass 1/24 of it), on a
// canvas that draws nothing, so the figure is the pass's own work. The same
// source builds against older commits for before/after figures.
#include <benchmark/benchmark.h>

#include <string_view>

#include "platform/Alerts.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"

namespace {

// range(0): latitude, degrees (west longitude 74.006, zone UTC-5).
void BM_FastForwardDay(benchmark::State& state) {
  platform::FakeClock clock{1735732800 /* 2025-01-01 12:00 UTC */, -300};
  platform::FakeZone zone;
  zone.tzi.Bias = 300;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  platform::NullCanvas canvas;
  report::InitialiseEngine(engine);
  engine.observer.latitude = static_cast<double>(state.range(0));
  engine.observer.longitude = 74.006;
  engine.observer.zoneHours = 5.0;
  report::PaintMainWindow(engine, canvas, true, false);
  report::PaintMainWindow(engine, canvas, true, true);
  engine.display.displayInstant = 2460540.2;
  engine.display.running = true;
  engine.display.fastForward = true;
  for (auto _ : state) {
    for (int tick = 0; tick < 24; ++tick) report::PaintMainWindow(engine, canvas, false, true);
  }
  state.SetItemsProcessed(24 * state.iterations());  // passes
}
BENCHMARK(BM_FastForwardDay)->Arg(41)->Arg(70)->Unit(benchmark::kMicrosecond);

// A full pass (every group runs, nothing kept from the pass before: each is
// a day and a bit after the last), on the same canvas. Its arithmetic floor,
// the libm calls it makes, is read from callgrind by scripts/side-by-side.
void BM_FullPassNoDrawing(benchmark::State& state) {
  platform::FakeClock clock{1735732800 /* 2025-01-01 12:00 UTC */, -300};
  platform::FakeZone zone;
  zone.tzi.Bias = 300;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  platform::NullCanvas canvas;
  report::InitialiseEngine(engine);
  engine.observer.latitude = 40.714;
  engine.observer.longitude = 74.006;
  engine.observer.zoneHours = 5.0;
  report::PaintMainWindow(engine, canvas, true, false);
  double jd = 2460540.2;
  for (auto _ : state) {
    engine.display.displayInstant = jd;
    engine.display.running = false;
    report::PaintMainWindow(engine, canvas, true, true);
    jd += 1.0372;
  }
}
BENCHMARK(BM_FullPassNoDrawing)->Unit(benchmark::kMicrosecond);

// The same passes, a fixed number of them (the same instants on every run
// and in every build), for counting instructions: scripts/side-by-side
// divides callgrind's count by the passes.
void BM_FullPassCounted(benchmark::State& state) { BM_FullPassNoDrawing(state); }
BENCHMARK(BM_FullPassCounted)->Iterations(64)->Unit(benchmark::kMicrosecond);

}  // namespace
