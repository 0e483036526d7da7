// One report pass on a recording canvas, live (also on the place's own
// clock) and simulated, and MOONPHASE.
#include <benchmark/benchmark.h>

#include "astro/MoonPhase.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemZone.h"
#include "platform/ZoneDatabase.h"
#include "report/PlaceClock.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"

namespace {

struct Fixture {
  platform::FakeClock clock{1735732800 /* 2025-01-01 12:00 UTC */, 60};
  platform::FakeZone zone;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  platform::RecordingCanvas canvas;
  Fixture() {
    report::InitialiseEngine(engine);
    report::PaintMainWindow(engine, canvas, true, false);
    report::PaintMainWindow(engine, canvas, true, true);
  }
};

void BM_LivePass(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.clock.Advance(1);
    report::DrawReport(f.engine, f.canvas, false);
    if (f.canvas.calls().size() > 100000) f.canvas.ClearCalls();
  }
}
BENCHMARK(BM_LivePass);

// The live pass with the place's own clock (the default city's built-in
// rule; the clock is made once, as its owner makes it on a change of place).
void BM_LivePassPlaceClock(benchmark::State& state) {
  Fixture f;
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::ClockOfPlace(f.engine.observer, nullptr, none);
  f.engine.placeClock = &clock;
  report::DrawReport(f.engine, f.canvas, true);
  for (auto _ : state) {
    f.clock.Advance(1);
    report::DrawReport(f.engine, f.canvas, false);
    if (f.canvas.calls().size() > 100000) f.canvas.ClearCalls();
  }
}
BENCHMARK(BM_LivePassPlaceClock);

void BM_SimulatedPass(benchmark::State& state) {
  Fixture f;
  f.engine.display.fastForward = true;
  for (auto _ : state) {
    report::DrawReport(f.engine, f.canvas, false);
    if (f.canvas.calls().size() > 100000) f.canvas.ClearCalls();
  }
}
BENCHMARK(BM_SimulatedPass);

void BM_MOONPHASE(benchmark::State& state) {
  double jd = 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::MOONPHASE(jd));
    jd += 0.01;
  }
}
BENCHMARK(BM_MOONPHASE);

}  // namespace
