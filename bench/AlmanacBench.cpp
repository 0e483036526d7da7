// The almanac: a year of days at a glance, and a century of phases and
// seasons as an iCalendar file.
#include <benchmark/benchmark.h>

#include "almanac/Almanac.h"
#include "almanac/ICalendar.h"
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

// --days 366: every local date of 2028 (a leap year) at Berlin.
void BM_DaysYear(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const location::ObserverLocation place = Berlin();
  for (auto _ : state) {
    auto days = report::ComputeAlmanacDays(clock, place, {2028, 1, 1}, 366);
    benchmark::DoNotOptimize(days.data());
  }
}
BENCHMARK(BM_DaysYear)->Unit(benchmark::kMillisecond);

// --days 366 --json: the same with every twilight and blue and golden hour
// of each date.
void BM_DaysYearSunHours(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const location::ObserverLocation place = Berlin();
  for (auto _ : state) {
    auto days = report::ComputeAlmanacDays(clock, place, {2028, 1, 1}, 366, true);
    benchmark::DoNotOptimize(days.data());
  }
}
BENCHMARK(BM_DaysYearSunHours)->Unit(benchmark::kMillisecond);

// --ics over 100 years (2000 ... 2099) of phases and seasons.
void BM_IcsCentury(benchmark::State& state) {
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kBerlin, none);
  const location::ObserverLocation place = Berlin();
  const report::AlmanacRange range = report::DaysRange(clock, {2000, 1, 1}, 36525);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = report::WriteICalendar(clock, place, range, false, 2461000.5, "bench");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_IcsCentury)->Unit(benchmark::kMillisecond);

}  // namespace
