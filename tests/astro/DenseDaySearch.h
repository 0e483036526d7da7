#pragma once
// The day search over every grid instant, 10 minutes apart: the reference
// the almanac's search is held to (it computes only the instants its rate
// bounds leave unproven, and must find the very same events).

#include <cmath>
#include <functional>
#include <vector>

#include "astro/DaySearch.h"

namespace asttest {
namespace dense_detail {

using astro::HorizonCrossings;
using astro::kDaySearchStepDays;
using astro::kDaySearchToleranceDays;

constexpr double kGoldenRatio = 0.6180339887498949;

// A function of the instant whose sign changes mark the events.
using Crossing = std::function<double(double jd)>;

// The instant within [a, b] (f(a), f(b) of opposite signs) where f changes
// sign, to the tolerance: bisection steered by the secant (Illinois).
inline double Refine(const Crossing& f, double a, double fa, double b, double fb) {
  int side = 0;
  for (int n = 0; n < 60 && b - a > kDaySearchToleranceDays; ++n) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const double fc = f(c);
    if ((fc >= 0.0) == (fb >= 0.0)) {
      b = c;
      fb = fc;
      if (side == -1) fa *= 0.5;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (a + b);
}

// The turning point of f within [a, b] nearest to zero, by golden section:
// the least f when f is positive there, the greatest when negative.
inline double TurningPoint(const Crossing& f, double a, double b, bool positive) {
  const double s = positive ? 1.0 : -1.0;
  double x1 = b - kGoldenRatio * (b - a), x2 = a + kGoldenRatio * (b - a);
  double f1 = s * f(x1), f2 = s * f(x2);
  while (b - a > kDaySearchToleranceDays) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kGoldenRatio * (b - a);
      f1 = s * f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kGoldenRatio * (b - a);
      f2 = s * f(x2);
    }
  }
  return 0.5 * (a + b);
}

struct Sample {
  double jd;
  double value;
};

// The sample instants: one step beyond both ends of the span, so that a
// turning point next to an end is seen too.
inline std::vector<double> SampleInstants(double startJd, double endJd) {
  const int steps = static_cast<int>(std::ceil((endJd - startJd) / kDaySearchStepDays));
  const double step = (endJd - startJd) / steps;
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(steps) + 3);
  for (int i = -1; i <= steps + 1; ++i) out.push_back(startJd + i * step);
  return out;
}

// Every sign change of f within [startJd, endJd), going up (rises) and down.
inline HorizonCrossings FindCrossings(const Crossing& f, const std::vector<Sample>& s, double startJd,
                               double endJd) {
  struct Event {
    double jd;
    bool up;
  };
  std::vector<Event> events;
  auto add = [&](double a, double fa, double b, double fb) {
    events.push_back({Refine(f, a, fa, b, fb), fb >= 0.0});
  };
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const Sample& p = s[i];
    const Sample& q = s[i + 1];
    if ((p.value >= 0.0) != (q.value >= 0.0)) {
      add(p.jd, p.value, q.jd, q.value);
      continue;
    }
    // Both ends on one side: a turning point toward zero in this step or
    // the next could hide two crossings.
    if (i + 2 >= s.size()) continue;
    const Sample& r = s[i + 2];
    if ((r.value >= 0.0) != (q.value >= 0.0)) continue;
    if (!(std::fabs(q.value) <= std::fabs(p.value) && std::fabs(q.value) <= std::fabs(r.value)))
      continue;
    const bool positive = q.value >= 0.0;
    const double t = TurningPoint(f, p.jd, r.jd, positive);
    const double ft = f(t);
    if ((ft >= 0.0) == positive) continue;
    add(p.jd, p.value, t, ft);
    add(t, ft, r.jd, r.value);
    ++i;  // the next step is done too
  }
  HorizonCrossings out;
  // Above at the start: the side of the last sign change before it, else
  // of the first sample.
  const auto at = [&](double jd) {
    bool above = s.front().value >= 0.0;
    for (const Event& e : events)
      if (e.jd <= jd) above = e.up;
    return above;
  };
  out.aboveAtStart = at(startJd);
  double lastJd = startJd;
  bool above = out.aboveAtStart;
  for (const Event& e : events) {
    if (e.jd < startJd || e.jd >= endJd) continue;
    if (above) out.daysAbove += e.jd - lastJd;
    lastJd = e.jd;
    above = e.up;
    (e.up ? out.rises : out.sets).push_back(e.jd);
  }
  if (above) out.daysAbove += endJd - lastJd;
  return out;
}

// Upper transits: the hour angle, in [-180, 180) degrees, going up through 0.
inline std::vector<double> FindTransits(const Crossing& hourAngle, const std::vector<Sample>& s,
                                 double startJd, double endJd) {
  std::vector<double> out;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const Sample& p = s[i];
    const Sample& q = s[i + 1];
    // A step of 10 minutes turns the hour angle by about 2.5 degrees, so the
    // jump from +180 to -180 never looks like a crossing of 0.
    if (p.value < 0.0 && q.value >= 0.0 && q.value - p.value < 90.0) {
      const double jd = Refine(hourAngle, p.jd, p.value, q.jd, q.value);
      if (jd >= startJd && jd < endJd) out.push_back(jd);
    }
  }
  return out;
}

// Samples of the three functions at every grid instant, each position
// computed once.
struct SpanSamples {
  std::vector<Sample> horizon, twilight, hourAngle;
};
template <typename Values>
SpanSamples SampleBody(const Values& values, double startJd, double endJd) {
  SpanSamples out;
  for (double jd : SampleInstants(startJd, endJd)) {
    const astro::DaySearchValues v = values(jd);
    out.horizon.push_back({jd, v.horizon});
    out.twilight.push_back({jd, v.twilight});
    out.hourAngle.push_back({jd, v.hourAngle});
  }
  return out;
}

}  // namespace dense_detail

inline astro::SunSpanEvents DenseSearchSunSpan(double startJd, double endJd,
                                               const astro::ObserverTerms& obs) {
  using namespace dense_detail;
  const double jd0 = astro::DaySearchDayStartJd(startJd);
  const astro::DaySearchPlace place = astro::MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return astro::SunSearchValues(jd0, jd, place); };
  const Crossing horizon = [&](double jd) { return values(jd).horizon; };
  const Crossing twilight = [&](double jd) { return values(jd).twilight; };
  const Crossing hourAngle = [&](double jd) { return values(jd).hourAngle; };
  const SpanSamples s = SampleBody(values, startJd, endJd);
  astro::SunSpanEvents out;
  out.horizon = FindCrossings(horizon, s.horizon, startJd, endJd);
  out.twilight = FindCrossings(twilight, s.twilight, startJd, endJd);
  out.transits = FindTransits(hourAngle, s.hourAngle, startJd, endJd);
  return out;
}

inline astro::MoonSpanEvents DenseSearchMoonSpan(double startJd, double endJd,
                                                 const astro::ObserverTerms& obs) {
  using namespace dense_detail;
  const double jd0 = astro::DaySearchDayStartJd(startJd);
  const astro::DaySearchPlace place = astro::MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return astro::MoonSearchValues(jd0, jd, place); };
  const Crossing horizon = [&](double jd) { return values(jd).horizon; };
  const Crossing hourAngle = [&](double jd) { return values(jd).hourAngle; };
  const SpanSamples s = SampleBody(values, startJd, endJd);
  astro::MoonSpanEvents out;
  out.horizon = FindCrossings(horizon, s.horizon, startJd, endJd);
  out.transits = FindTransits(hourAngle, s.hourAngle, startJd, endJd);
  return out;
}

}  // namespace asttest
