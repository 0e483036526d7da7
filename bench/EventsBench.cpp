// The sky events of --events (precise model): a century at one place with
// the local circumstances of every eclipse, and the cost per year.
#include <benchmark/benchmark.h>

#include "cli/SkyEvents.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

location::ObserverLocation Berlin() {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, 31, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

constexpr double k2000 = 2451544.5;  // 2000-01-01 0h UT

// 2000-2100 (state.range(0) years from 2000): phases, seasons, apsides, and
// every eclipse with its contacts and local circumstances.
void BM_EventsYears(benchmark::State& state) {
  const location::ObserverLocation place = Berlin();
  const double years = static_cast<double>(state.range(0));
  for (auto _ : state) {
    auto events = cli::SkyEventsBetween(k2000, k2000 + years * 365.2425, place);
    benchmark::DoNotOptimize(events.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventsYears)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
