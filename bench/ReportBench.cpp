// One report pass on a recording canvas, live and simulated, and MOONPHASE.
#include <benchmark/benchmark.h>

#include "astro/MoonPhase.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemZone.h"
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
