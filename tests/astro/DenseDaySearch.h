#pragma once
// A reference for the almanac's day search, by another method than the
// search's own: the functions are read at every instant of a grid twice as
// fine as the search's (5 minutes), every pair of neighbours on either side
// of zero is narrowed by plain bisection to a hundredth of a second, and the
// side at the span's start is read from the function there. No secant, no
// turning points, no rate bounds: it shares with the search only the
// functions of one instant it searches (astro::SunSearchValues and
// astro::MoonSearchValues). Two crossings closer than its grid step can
// escape it; the search's turning points find those, and the tests that
// compare the two allow for exactly that.

#include <cmath>
#include <cstddef>
#include <vector>

#include "astro/DaySearch.h"

namespace asttest {

inline constexpr double kDenseStepDays = astro::kDaySearchStepDays / 2.0;  // 5 minutes
inline constexpr double kDenseToleranceDays = 0.01 / 86400.0;              // a hundredth of a second

namespace dense_detail {

// The instant within [a, b] where f changes sign (fa = f(a); zero counts
// as positive), by halving the bracket until it is within the tolerance.
template <typename F>
double Bisect(const F& f, double a, double fa, double b) {
  const bool upperA = fa >= 0.0;
  while (b - a > kDenseToleranceDays) {
    const double m = 0.5 * (a + b);
    if ((f(m) >= 0.0) == upperA) a = m;
    else b = m;
  }
  return 0.5 * (a + b);
}

// The instants start + i * h, i = 0 ... n, h at most kDenseStepDays, and
// the functions at each.
struct Grid {
  std::vector<double> jd;
  std::vector<astro::DaySearchValues> values;
};
template <typename Values>
Grid Sample(const Values& values, double startJd, double endJd) {
  const int n = static_cast<int>(std::ceil((endJd - startJd) / kDenseStepDays));
  Grid g;
  for (int i = 0; i <= n; ++i) {
    g.jd.push_back(i == n ? endJd : startJd + (endJd - startJd) * i / n);
    g.values.push_back(values(g.jd.back()));
  }
  return g;
}

// The sign changes of one of the functions within [startJd, endJd].
template <typename Values>
astro::HorizonCrossings Crossings(const Values& values, const Grid& g,
                                  double astro::DaySearchValues::*field, double offset = 0.0) {
  const auto f = [&](double jd) { return values(jd).*field - offset; };
  astro::HorizonCrossings out;
  out.aboveAtStart = g.values.front().*field - offset >= 0.0;
  bool above = out.aboveAtStart;
  double since = g.jd.front();
  for (std::size_t i = 1; i < g.jd.size(); ++i) {
    const double fp = g.values[i - 1].*field - offset, fq = g.values[i].*field - offset;
    if ((fq >= 0.0) == (fp >= 0.0)) continue;
    const double jd = Bisect(f, g.jd[i - 1], fp, g.jd[i]);
    if (above) out.daysAbove += jd - since;
    since = jd;
    above = fq >= 0.0;
    (above ? out.rises : out.sets).push_back(jd);
  }
  if (above) out.daysAbove += g.jd.back() - since;
  return out;
}

// Upper transits: the hour angle, in [-180, 180) degrees, from below 0 to
// 0 or above between neighbours (not the jump from +180 to -180).
template <typename Values>
std::vector<double> Transits(const Values& values, const Grid& g) {
  const auto f = [&](double jd) { return values(jd).hourAngle; };
  std::vector<double> out;
  for (std::size_t i = 1; i < g.jd.size(); ++i) {
    const double p = g.values[i - 1].hourAngle, q = g.values[i].hourAngle;
    if (p < 0.0 && q >= 0.0 && q - p < 90.0) out.push_back(Bisect(f, g.jd[i - 1], p, g.jd[i]));
  }
  return out;
}

}  // namespace dense_detail

inline astro::SunSpanEvents DenseSearchSunSpan(double startJd, double endJd,
                                               const astro::ObserverTerms& obs,
                                               const std::vector<double>& altitudesDeg = {}) {
  using namespace dense_detail;
  const double jd0 = astro::DaySearchDayStartJd(startJd);
  const astro::DaySearchPlace place = astro::MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return astro::SunSearchValues(jd0, jd, place); };
  const Grid g = Sample(values, startJd, endJd);
  astro::SunSpanEvents out;
  out.horizon = Crossings(values, g, &astro::DaySearchValues::horizon);
  out.twilight = Crossings(values, g, &astro::DaySearchValues::twilight);
  out.transits = Transits(values, g);
  for (const double h : altitudesDeg)
    out.altitudes.push_back(Crossings(values, g, &astro::DaySearchValues::altitude, h));
  return out;
}

inline astro::MoonSpanEvents DenseSearchMoonSpan(double startJd, double endJd,
                                                 const astro::ObserverTerms& obs) {
  using namespace dense_detail;
  const double jd0 = astro::DaySearchDayStartJd(startJd);
  const astro::DaySearchPlace place = astro::MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return astro::MoonSearchValues(jd0, jd, place); };
  const Grid g = Sample(values, startJd, endJd);
  astro::MoonSpanEvents out;
  out.horizon = Crossings(values, g, &astro::DaySearchValues::horizon);
  out.transits = Transits(values, g);
  return out;
}

}  // namespace asttest
