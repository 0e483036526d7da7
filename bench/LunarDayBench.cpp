// The precise series, the lunar-day count, and a full simulated pass (every
// group of the report runs).
#include <benchmark/benchmark.h>

#include "astro/LunarDay.h"
#include "astro/PreciseSunMoon.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemZone.h"
#include "report/Commands.h"
#include "report/ReportEngine.h"
#include "report/StartUp.h"

namespace {

void BM_SunLongitude(benchmark::State& state) {
  double t = 9000.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::SunLongitude(t));
    t += 0.01;
  }
}
BENCHMARK(BM_SunLongitude);

void BM_MoonLongitude(benchmark::State& state) {
  double t = 9000.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::MoonLongitude(t));
    t += 0.01;
  }
}
BENCHMARK(BM_MoonLongitude);

// New York, stepping by a little over a day so every phase of the month and
// the day of new moon come round.
void BM_MoonDayNumber(benchmark::State& state) {
  double t = 8995.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::MoonDayNumber(t, 40.714, 74.006, -5.0));
    t += 1.0372;
  }
}
BENCHMARK(BM_MoonDayNumber);

// Latitude 80: many days give up after searching three days for a rise.
void BM_MoonDayNumberPolar(benchmark::State& state) {
  double t = 8995.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::MoonDayNumber(t, 80.0, 74.006, -5.0));
    t += 1.0372;
  }
}
BENCHMARK(BM_MoonDayNumberPolar);

// A full repaint in simulated mode, paused at instants a little over a day
// apart: every group of the pass runs.
void BM_FullSimulatedPass(benchmark::State& state) {
  platform::FakeClock clock{1735732800 /* 2025-01-01 12:00 UTC */, -300};
  platform::FakeZone zone;
  zone.tzi.Bias = 300;
  platform::RecordingAlerts alerts;
  report::ReportEngine engine{report::ReportServices{clock, zone, alerts}};
  platform::RecordingCanvas canvas;
  report::InitialiseEngine(engine);
  engine.observer.latitude = 40.714;
  engine.observer.longitude = 74.006;
  engine.observer.zoneHours = 5.0;
  report::PaintMainWindow(engine, canvas, true, false);
  double jd = 2460540.2;
  for (auto _ : state) {
    report::CommandSetTime(engine.display, jd);
    report::PaintMainWindow(engine, canvas, true, true);
    if (canvas.calls().size() > 100000) canvas.ClearCalls();
    jd += 1.0372;
  }
}
BENCHMARK(BM_FullSimulatedPass);

}  // namespace

#include "astro/RiseSet.h"

namespace {

// The eight rise, transit, set and twilight searches of one day, New York.
void BM_FillDayEvents(benchmark::State& state) {
  astro::ObserverTerms obs;
  obs.latitude = 40.714;
  obs.longitude = 74.006;
  obs.zoneHours = 5.0;
  obs.rhoSinPhi = 0.6489;
  obs.rhoCosPhi = 0.7587;
  obs.rho = 0.99832;
  astro::BodyEvents sun, moon;
  double jd0 = 2460539.5;
  for (auto _ : state) {
    astro::FillDayEvents(jd0, obs, sun, moon);
    benchmark::DoNotOptimize(moon.riseTime);
    jd0 += 1.0;
  }
}
BENCHMARK(BM_FillDayEvents);

}  // namespace
