#include "astro/PhaseEvents.h"

#include <cmath>

#include "astro/Calendar.h"
#include "astro/MoonPhase.h"
#include "astro/NewFullMoonTerms.h"
#include "astro/QuarterMoonTerms.h"

namespace astro {
namespace {

constexpr double kSecularT2 = 0.0001178;        // days per century squared
constexpr double kSecularT3 = -1.55e-7;         // days per century cubed
constexpr double kPeriodicAmplitude = 0.00033;  // days
constexpr double kQuarterConstant = 0.0028;     // days
constexpr double kQuarterCosM = 0.0004;         // days
constexpr double kQuarterCosMPrime = 0.0003;    // days

double sind(double deg) { return std::sin(deg * kDegToRad); }
double cosd(double deg) { return std::cos(deg * kDegToRad); }

template <std::size_t N>
double SumTerms(const std::array<PhaseTerm, N>& terms, double t, double M, double Mp, double F) {
  double sum = 0.0;
  for (const PhaseTerm& term : terms) {
    const double c = term.coefficient + term.perCentury * t;
    sum += c * sind(term.m * M + term.mPrime * Mp + term.f * F);
  }
  return sum;
}

}  // namespace

double MEANPHASE(double jd, double k) {
  const double t = (jd - kJ1900) * kInvDaysPerJulianCentury;
  const double t2 = t * t;
  return kLunationZeroMeanJd + kSynodicMonthDays * k + kSecularT2 * t2 + kSecularT3 * t2 * t +
         kPeriodicAmplitude * sind(166.56 + 132.87 * t - 0.009173 * t2);
}

TruePhase TRUEPHASE(double k, double selector) {
  const double kk = k + selector;
  const double t = kk * kInvLunationsPerCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  double pt = kLunationZeroMeanJd + kSynodicMonthDays * kk + kSecularT2 * t2 + kSecularT3 * t3 +
              kPeriodicAmplitude * sind(166.56 + 132.87 * t - 0.009173 * t2);
  const double M = 359.2242 + 29.10535608 * kk - 0.0000333 * t2 - 3.47e-6 * t3;
  const double Mp = 306.0253 + 385.81691806 * kk + 0.0107306 * t2 + 1.236e-5 * t3;
  const double F = 21.2964 + 390.67050646 * kk - 0.0016528 * t2 - 2.39e-6 * t3;

  TruePhase out;
  if (selector < kPhaseSelectorTolerance || std::fabs(selector - kFullMoon) < kPhaseSelectorTolerance) {
    pt += SumTerms(kNewFullMoonTerms, t, M, Mp, F);
  } else if (std::fabs(selector - kFirstQuarter) < kPhaseSelectorTolerance ||
             std::fabs(selector - kLastQuarter) < kPhaseSelectorTolerance) {
    pt += SumTerms(kQuarterMoonTerms, t, M, Mp, F);
    if (selector < kFullMoon) {
      pt += kQuarterConstant - kQuarterCosM * cosd(M) + kQuarterCosMPrime * cosd(Mp);
    } else {
      pt += -kQuarterConstant + kQuarterCosM * cosd(M) - kQuarterCosMPrime * cosd(Mp);
    }
  } else {
    out.invalidSelector = true;
  }
  out.jd = pt;
  return out;
}

PhaseTable PHASEHUNT(double jd, double offset) {
  double a = jd - kPhaseHuntLookBackDays;
  const CalendarDate date = JulianToCalendar(a);
  double k1 = std::floor((date.year + (date.month - 1) * kInvMonthsPerYear - 1900) * kLunationsPerYear);
  double mean1 = MEANPHASE(a, k1);
  // Far in the past the secular terms put the mean new moon of the first
  // guess after jd; the upward search below would then never end, so the
  // guess steps back first. Within tens of thousands of years of 1900 this
  // never happens.
  while (mean1 > jd) {
    k1 -= 1.0;
    a -= kSynodicMonthDays;
    mean1 = MEANPHASE(a, k1);
  }
  a = mean1;
  double k2 = k1;
  for (;;) {
    a += kSynodicMonthDays;
    k2 = k1 + 1.0;
    const double mean2 = MEANPHASE(a, k2);
    if (mean1 <= jd && mean2 > jd) break;
    mean1 = mean2;
    k1 = k2;
  }

  PhaseTable table;
  constexpr double kSelectors[4] = {kNewMoon, kFirstQuarter, kFullMoon, kLastQuarter};
  for (int i = 0; i < 4; ++i) {
    const TruePhase first = TRUEPHASE(k1, kSelectors[i]);
    const TruePhase next = TRUEPHASE(k2, kSelectors[i]);
    table.instants[static_cast<std::size_t>(i)] = first.jd;
    table.instants[static_cast<std::size_t>(i + 4)] = next.jd;
    table.invalidSelector = table.invalidSelector || first.invalidSelector || next.invalidSelector;
  }
  for (double& instant : table.instants) instant += offset;
  return table;
}

int LunationNumber(double t) {
  return static_cast<int>(std::floor((t + kLunationNumberMarginDays - kLunationNumberBaseJd) *
                                     kInvSynodicMonthDays)) +
         1;
}

}  // namespace astro
