#include "astro/DaySearch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "astro/LowPrecision.h"
#include "astro/MoonPhase.h"
#include "astro/RiseSet.h"
#include "astro/RootSearch.h"

namespace astro {
namespace {

inline constexpr double kHoursPerDay = 24.0;

// A function of the instant whose sign changes mark the events.
using Crossing = std::function<double(double jd)>;

// The instant within [a, b] (f(a), f(b) of opposite signs) where f changes
// sign, to the tolerance.
double Refine(const Crossing& f, double a, double fa, double b, double fb) {
  return RefineSignChange(f, a, fa, b, fb, kDaySearchToleranceDays);
}

// The turning point of f within [a, b] nearest to zero: the least f when f
// is positive there, the greatest when negative.
double TurningPoint(const Crossing& f, double a, double b, bool positive) {
  const double s = positive ? 1.0 : -1.0;
  return GoldenSectionMinimum([&](double jd) { return s * f(jd); }, a, b, kDaySearchToleranceDays);
}

// Upper bounds of the rates of change, degrees per day, over the years the
// series serve (-4000 to 10000): the hour angle (the sidereal rate less the
// body's own eastward motion, which is never westward; the Moon's at most
// about 350.7), and the declination (the Sun's at most about 0.42, the
// Moon's about 7.5). The Moon's
// event altitude moves with its parallax, by at most about 0.02 a day.
inline constexpr double kMaxHourAngleRate = 361.0;
inline constexpr double kMaxMoonHourAngleRate = 352.0;  // the Moon's own eastward motion: at least 10
inline constexpr double kMaxSunDeclinationRate = 0.45;
inline constexpr double kMaxMoonDeclinationRate = 8.0;
inline constexpr double kMaxMoonEventAltitudeRate = 0.1;
inline constexpr double kRateMargin = 1.05;  // rounding and more

// The altitude's rate, over every instant: the hour angle turns the body
// about the pole, which moves it in altitude at most the cosine of the
// latitude times that rate; the declination moves it in altitude at most
// its own rate.
double MaxAltitudeRate(double latitudeDeg, double hourAngleRate, double declinationRate,
                       double eventAltitudeRate) {
  return kRateMargin * (hourAngleRate * std::fabs(std::cos(latitudeDeg * kDegToRad)) + declinationRate +
                        eventAltitudeRate);
}

struct Sample {
  double jd;
  double value;
};

// The grid instants startJd + i * step, i = -1 ... steps + 1 (one step
// beyond both ends of the span, so that a turning point next to an end is
// seen too), each position computed at most once and only when asked for.
// Where a bound is enough (proving a step free of crossings, or which side
// of zero a value lies), the cheaper altitude serves, with its error.
template <typename Values, typename Cheap>
class Grid {
 public:
  Grid(const Values& values, const Cheap& cheap, double cheapError, double startJd, double endJd)
      : values_(values),
        cheap_(cheap),
        cheapError_(cheapError),
        startJd_(startJd),
        steps_(static_cast<int>(std::ceil((endJd - startJd) / kDaySearchStepDays))),
        step_((endJd - startJd) / steps_),
        computed_(static_cast<std::size_t>(steps_) + 3, false),
        cheapComputed_(static_cast<std::size_t>(steps_) + 3, false),
        samples_(static_cast<std::size_t>(steps_) + 3),
        cheapSamples_(static_cast<std::size_t>(steps_) + 3) {}

  int First() const { return -1; }
  bool Known(int i) const {  // computed, exactly or the cheaper way
    return computed_[static_cast<std::size_t>(i + 1)] || cheapComputed_[static_cast<std::size_t>(i + 1)];
  }
  int Last() const { return steps_ + 1; }
  double Step() const { return step_; }
  double Jd(int i) const { return startJd_ + i * step_; }
  const DaySearchValues& At(int i) {
    const auto k = static_cast<std::size_t>(i + 1);
    if (!computed_[k]) {
      samples_[k] = values_(Jd(i));
      computed_[k] = true;
    }
    return samples_[k];
  }

  // The value of `field` at i within `error` of At(i).*field: the exact one
  // once computed, else the cheaper one; a cheaper one within `exactWithin`
  // of zero (a crossing is likely near) is replaced by the exact one.
  struct Bound {
    double value, error;
  };
  // The cheaper value at i whatever is computed there: the same number
  // however the search reached i.
  Bound CheapOf(int i, double DaySearchValues::*field, double offset = 0.0) {
    const auto k = static_cast<std::size_t>(i + 1);
    if (!cheapComputed_[k]) {
      cheapSamples_[k] = cheap_(Jd(i));
      cheapComputed_[k] = true;
    }
    return {cheapSamples_[k].*field - offset, cheapError_};
  }
  // The field is read less `offset` (0 but for the Sun's altitudes).
  Bound BoundOf(int i, double DaySearchValues::*field, double exactWithin, double offset = 0.0) {
    const auto k = static_cast<std::size_t>(i + 1);
    if (computed_[k]) return {samples_[k].*field - offset, 0.0};
    if (!cheapComputed_[k]) {
      cheapSamples_[k] = cheap_(Jd(i));
      cheapComputed_[k] = true;
    }
    const double v = cheapSamples_[k].*field - offset;
    if (std::fabs(v) < exactWithin) return {At(i).*field - offset, 0.0};
    return {v, cheapError_};
  }

 private:
  const Values& values_;
  const Cheap& cheap_;
  double cheapError_;
  double startJd_;
  int steps_;
  double step_;
  std::vector<bool> computed_, cheapComputed_;
  std::vector<DaySearchValues> samples_, cheapSamples_;
};

// How far from a grid instant the function is sure to keep its sign, in
// steps, and that sign.
struct Reach {
  double steps;
  bool positive;
};

// Appends, in order, the steps [i, i + 1] within [a, b] where the function
// may vanish: a step is proven free of it when the reaches from its ends
// (or from grid instants around it) cover it.
template <typename GridT, typename ReachOf>
void UnprovenSteps(GridT& grid, const ReachOf& reachOf, int a, int b, std::vector<int>& out) {
  if (b <= a) return;
  const Reach ra = reachOf(a);
  const Reach rb = reachOf(b);
  if (ra.positive == rb.positive && ra.steps + rb.steps > b - a) return;
  if (b - a == 1) {
    out.push_back(a);
    return;
  }
  // The last grid instant within a's reach and the first within b's: the
  // steps outside [lo, hi] are proven.
  int lo = a + static_cast<int>(std::ceil(ra.steps)) - 1;
  int hi = b - static_cast<int>(std::ceil(rb.steps)) + 1;
  lo = std::max(a, std::min(lo, b - 1));
  hi = std::min(b, std::max(hi, a + 1));
  if (lo >= hi || (lo == a && hi == b)) {
    const int m = a + (b - a) / 2;
    UnprovenSteps(grid, reachOf, a, m, out);
    UnprovenSteps(grid, reachOf, m, b, out);
    return;
  }
  UnprovenSteps(grid, reachOf, lo, hi, out);
}

// Runs of consecutive grid instants: every unproven step with two steps on
// either side (as far as the grid goes), overlapping runs joined. Outside
// them the function keeps its sign over every step and every pair of steps
// a turning point is looked for in, so searching the runs alone finds what
// searching every grid instant would.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& steps, int first, int last) {
  std::vector<std::pair<int, int>> runs;
  for (int k : steps) {
    const int a = std::max(first, k - 1), b = std::min(last, k + 2);
    if (!runs.empty() && a <= runs.back().second) runs.back().second = std::max(runs.back().second, b);
    else runs.emplace_back(a, b);
  }
  return runs;
}

// Every sign change of f within [startJd, endJd), going up (rises) and down,
// from the runs of grid instants, as if every instant of the runs were
// computed: a value's side of zero is read from its bound when the bound
// settles it, and the exact value is computed where its size is compared or
// a crossing is refined from it. With `cheapBrackets` a crossing is refined
// from the cheaper values instead, where they settle the side: its bracket's
// ends, and a guess from the parabola through three of them (only the
// refinement's first steps read them: the crossing found is the exact
// function's, to the tolerance, from fewer exact values).
template <typename GridT>
HorizonCrossings FindCrossings(GridT& grid, const Crossing& f, double DaySearchValues::*field,
                               double offset, double exactWithin,
                               const std::vector<std::pair<int, int>>& runs, double startJd,
                               double endJd, bool cheapBrackets = false) {
  struct Event {
    double jd;
    bool up;
  };
  std::vector<Event> events;
  auto add = [&](double a, double fa, double b, double fb) {
    events.push_back({Refine(f, a, fa, b, fb), fb >= 0.0});
  };
  const auto above = [&](int i) {
    const auto b = grid.BoundOf(i, field, exactWithin, offset);
    return std::fabs(b.value) > b.error ? b.value >= 0.0 : grid.At(i).*field - offset >= 0.0;
  };
  const auto exact = [&](int i) { return grid.At(i).*field - offset; };
  const auto bracket = [&](int i) {
    if (!cheapBrackets) return exact(i);
    const auto b = grid.CheapOf(i, field, offset);
    return std::fabs(b.value) > b.error ? b.value : exact(i);
  };
  // With cheapBrackets: the crossing guessed from the parabola through the
  // cheaper values at three grid instants about the step, then refined from
  // the guess (RefineSignChangeFrom).
  const auto guessed = [&](int i) {
    const int m = i - 1 >= grid.First() ? i - 1 : i;  // the parabola's first instant
    const double v0 = grid.CheapOf(m, field, offset).value;
    const double v1 = grid.CheapOf(m + 1, field, offset).value;
    const double v2 = grid.CheapOf(m + 2, field, offset).value;
    // v(x) = v1 + b x + c x^2 over x = -1, 0, 1 about m + 1.
    const double b = 0.5 * (v2 - v0), c = 0.5 * (v2 - 2.0 * v1 + v0);
    const double lo = i - (m + 1), hi = lo + 1.0;  // the step, in x
    double x = std::fabs(b) > 0.0 ? -v1 / b : lo;  // the line, then Newton's steps on the parabola
    for (int k = 0; k < 3; ++k) {
      const double slope = b + 2.0 * c * x;
      if (slope == 0.0) break;
      x -= (v1 + b * x + c * x * x) / slope;
    }
    if (!(x > lo && x < hi)) return std::nan("");
    return grid.Jd(m + 1) + x * grid.Step();
  };
  for (const auto& [first, last] : runs)
    for (int i = first; i + 1 <= last; ++i) {
      const bool p = above(i), q = above(i + 1);
      if (p != q) {
        if (cheapBrackets && i + 2 <= grid.Last()) {
          const double fa = bracket(i), fb = bracket(i + 1);
          const double jd = RefineSignChangeFrom(f, grid.Jd(i), fa, grid.Jd(i + 1), fb, guessed(i),
                                                 kDaySearchToleranceDays);
          events.push_back({jd, fb >= 0.0});
          continue;
        }
        add(grid.Jd(i), bracket(i), grid.Jd(i + 1), bracket(i + 1));
        continue;
      }
      // Both ends on one side: a turning point toward zero in this step or
      // the next could hide two crossings.
      if (i + 2 > last) continue;
      if (above(i + 2) != q) continue;
      // |q| <= |p| and |q| <= |r|, unless the bounds already rule it out.
      const auto bp = grid.BoundOf(i, field, exactWithin, offset);
      const auto bq = grid.BoundOf(i + 1, field, exactWithin, offset);
      const auto br = grid.BoundOf(i + 2, field, exactWithin, offset);
      const double qLow = std::fabs(bq.value) - bq.error;
      if (qLow > std::fabs(bp.value) + bp.error || qLow > std::fabs(br.value) + br.error) continue;
      const double fp = exact(i), fq = exact(i + 1), fr = exact(i + 2);
      if (!(std::fabs(fq) <= std::fabs(fp) && std::fabs(fq) <= std::fabs(fr))) continue;
      const bool positive = fq >= 0.0;
      const double t = TurningPoint(f, grid.Jd(i), grid.Jd(i + 2), positive);
      const double ft = f(t);
      if ((ft >= 0.0) == positive) continue;
      add(grid.Jd(i), fp, t, ft);
      add(t, ft, grid.Jd(i + 2), fr);
      ++i;  // the next step is done too
    }
  HorizonCrossings out;
  // Above at the start: the side of the last sign change before it, else
  // of the first grid instant.
  const bool frontAbove = above(grid.First());
  const auto at = [&](double jd) {
    bool side = frontAbove;
    for (const Event& e : events)
      if (e.jd <= jd) side = e.up;
    return side;
  };
  out.aboveAtStart = at(startJd);
  double lastJd = startJd;
  bool side = out.aboveAtStart;
  for (const Event& e : events) {
    if (e.jd < startJd || e.jd >= endJd) continue;
    if (side) out.daysAbove += e.jd - lastJd;
    lastJd = e.jd;
    side = e.up;
    (e.up ? out.rises : out.sets).push_back(e.jd);
  }
  if (side) out.daysAbove += endJd - lastJd;
  return out;
}

// The crossings of one of the altitude functions, from the grid instants
// its rate bound leaves unproven.
// The function is the field less `offset`: its rate is the altitude's,
// whatever the offset. With `cheapBrackets` (the Sun's other altitudes) no
// exact value is computed where a bound settles the side, and crossings are
// refined from a guess on the cheaper values (FindCrossings): the same
// instants to the tolerance, from about two exact values a crossing.
template <typename GridT>
HorizonCrossings SearchCrossings(GridT& grid, const Crossing& f, double DaySearchValues::*field,
                                 double rate, double startJd, double endJd, double offset = 0.0,
                                 bool cheapBrackets = false) {
  const double perStep = rate * grid.Step();
  const double exactWithin = cheapBrackets ? 0.0 : perStep;
  const auto reachOf = [&](int i) {
    const auto b = grid.BoundOf(i, field, exactWithin, offset);
    return Reach{std::max(0.0, std::fabs(b.value) - b.error) / perStep, b.value >= 0.0};
  };
  std::vector<int> steps;
  UnprovenSteps(grid, reachOf, grid.First(), grid.Last(), steps);
  return FindCrossings(grid, f, field, offset, exactWithin, Runs(steps, grid.First(), grid.Last()),
                       startJd, endJd, cheapBrackets);
}

// The hour angle only grows, by at most kMaxHourAngleRate (with the margin)
// a day, so over a stretch of the grid shorter than kMaxLapSteps it grows by
// less than a turn: by the difference of its ends taken modulo 360. Whether
// it passes 0 (an upper transit) in the stretch follows from its ends alone.
inline constexpr double kMaxLapDegrees = 300.0;
inline constexpr double kLapSlackDegrees = 1e-6;  // rounding: a doubtful stretch is searched

bool MayPassZero(double from, double to) {
  const double gain = Mod(to - from, 360.0);
  return from < 0.0 ? from + gain >= -kLapSlackDegrees : from + gain >= 360.0 - kLapSlackDegrees;
}

// The same from values known within `error`: unless no value within the
// error could pass 0 (nor 360), it may.
bool MayPassZero(double from, double to, double error) {
  if (error == 0.0) return MayPassZero(from, to);
  const double gain = Mod(to - from, 360.0);
  if (gain < 2.0 * error || gain > 360.0 - 2.0 * error) return true;  // which way round is not sure
  const double slack = kLapSlackDegrees + error;
  const double low = from - slack, high = from + gain + slack;
  return (low <= 0.0 && 0.0 <= high) || (low <= 360.0 && 360.0 <= high);
}

// Appends, in order, the steps within [a, b] (shorter than a turn of the
// hour angle) where it may pass 0: each stretch that may is split at the
// step the hour angle's own pace points to. The hour angles are read within
// their bounds; the steps found are then read exactly.
template <typename GridT>
void TransitSteps(GridT& grid, int a, int b, std::vector<int>& out) {
  if (b <= a) return;
  const auto ba = grid.BoundOf(a, &DaySearchValues::hourAngle, 0.0);
  const auto bb = grid.BoundOf(b, &DaySearchValues::hourAngle, 0.0);
  if (!MayPassZero(ba.value, bb.value, std::max(ba.error, bb.error))) return;
  if (b - a == 1) {
    out.push_back(a);
    return;
  }
  const double ha = ba.value;
  const double gain = Mod(bb.value - ha, 360.0);
  const double toZero = ha < 0.0 ? -ha : 360.0 - ha;
  int k = a + static_cast<int>(std::floor(gain > 0.0 ? (b - a) * toZero / gain : 0.0));
  k = std::max(a, std::min(k, b - 1));
  TransitSteps(grid, a, k, out);
  if (k > a || k + 1 < b) TransitSteps(grid, k, k + 1, out);
  TransitSteps(grid, k + 1, b, out);
}

// Upper transits: the hour angle, in [-180, 180) degrees, going up through
// 0, in the steps where it may pass 0; stretches shorter than a turn end at
// grid instants already read where there are some.
template <typename GridT>
std::vector<double> SearchTransits(GridT& grid, const Crossing& hourAngle, double startJd,
                                   double endJd) {
  const int lap =
      static_cast<int>(std::floor(kMaxLapDegrees / (kRateMargin * kMaxHourAngleRate * grid.Step())));
  std::vector<int> steps;
  for (int a = grid.First(); a < grid.Last();) {
    int b = std::min(grid.Last(), a + lap);
    for (int i = b; i > a + lap / 2; --i)
      if (grid.Known(i)) {
        b = i;
        break;
      }
    TransitSteps(grid, a, b, steps);
    a = b;
  }
  std::vector<double> out;
  for (int k : steps) {
    const Sample p{grid.Jd(k), grid.At(k).hourAngle};
    const Sample q{grid.Jd(k + 1), grid.At(k + 1).hourAngle};
    // A step of 10 minutes turns the hour angle by about 2.5 degrees, so the
    // jump from +180 to -180 never looks like a crossing of 0.
    if (p.value < 0.0 && q.value >= 0.0 && q.value - p.value < 90.0) {
      const double jd = Refine(hourAngle, p.jd, p.value, q.jd, q.value);
      if (jd >= startJd && jd < endJd) out.push_back(jd);
    }
  }
  return out;
}

// Hour angle in [-180, 180) degrees from the Greenwich hour angle.
double HourAngle(double greenwichHourAngle, const ObserverTerms& obs) {
  return ModNearZero(greenwichHourAngle - obs.longitude + 180.0, 360.0) - 180.0;
}

}  // namespace

double DaySearchDayStartJd(double jd) { return std::floor(jd - 0.5) + 0.5; }

DaySearchPlace MakeDaySearchPlace(const ObserverTerms& obs) {
  DaySearchPlace p;
  p.obs = obs;
  const double phi = obs.latitude * kDegToRad;
  p.sinPhi = std::sin(phi);
  p.cosPhi = std::cos(phi);
  // The Sun's record carries no parallax and a fixed semi-diameter.
  const BodyEvents sun;
  p.sunTarget = StandardAltitude(0.0, sun, obs) - sun.semiDiameter;
  // StandardAltitude(0, moon, obs) in its parts: the refraction and the dip
  // do not move, the parallax does.
  p.moonRefracted = 0.0 - RefractionApparent(0.0);
  p.cosMoonRefracted = std::cos(p.moonRefracted * kDegToRad);
  p.dip = kDipDegPerSqrtFoot * std::sqrt(obs.heightFeet);
  return p;
}

// The Sun: its centre's altitude above that of its upper limb at apparent
// altitude 0, and above -6 degrees.
DaySearchValues SunSearchValues(double jd0, double jd, const DaySearchPlace& place) {
  const SearchPosition p = SunSearchPosition(jd0, (jd - jd0) * kHoursPerDay);
  const double hourAngle = HourAngle(p.greenwichHourAngle, place.obs);
  const double altitude = GeocentricAltitude(p.greenwichHourAngle, p.declination, place.sinPhi,
                                             place.cosPhi, place.obs.longitude);
  return {altitude - place.sunTarget, altitude - kTwilightAltitudeRad * kRadToDeg, hourAngle, altitude};
}

namespace {

// The geocentric altitude of the Moon's centre at which its upper limb is
// at apparent altitude 0 (parallax and topocentric semi-diameter as
// FindEvent takes them).
double MoonEventAltitude(double sinParallax, double semiDiameter, const DaySearchPlace& place) {
  BodyEvents rec;
  rec.sinParallax = sinParallax;
  rec.semiDiameter = semiDiameter;
  double a = place.moonRefracted;
  if (rec.sinParallax > 0.0)
    a = a + std::asin(place.cosMoonRefracted * place.obs.rho * rec.sinParallax) * kRadToDeg;
  rec.altitude = a - place.dip;
  return rec.altitude - TopocentricSemiDiameter(rec);
}

}  // namespace

// The Moon: its centre's altitude above that of its upper limb at apparent
// altitude 0.
DaySearchValues MoonSearchValues(double jd0, double jd, const DaySearchPlace& place) {
  const SearchPosition p = MoonSearchPosition(jd0, (jd - jd0) * kHoursPerDay, kMoonRadiusKm);
  const double target = MoonEventAltitude(p.sinParallax, p.semiDiameter, place);
  const double hourAngle = HourAngle(p.greenwichHourAngle, place.obs);
  return {GeocentricAltitude(p.greenwichHourAngle, p.declination, place.sinPhi, place.cosPhi,
                             place.obs.longitude) -
              target,
          0.0, hourAngle, 0.0};
}

namespace {

// The hour angles alone, as the values carry them.
double SunSearchHourAngle(double jd0, double jd, const DaySearchPlace& place) {
  return HourAngle(SunSearchPosition(jd0, (jd - jd0) * kHoursPerDay).greenwichHourAngle, place.obs);
}
double MoonSearchHourAngle(double jd0, double jd, const DaySearchPlace& place) {
  return HourAngle(MoonSearchPosition(jd0, (jd - jd0) * kHoursPerDay, kMoonRadiusKm).greenwichHourAngle,
                   place.obs);
}

}  // namespace

SunSpanEvents SearchSunSpan(double startJd, double endJd, const ObserverTerms& obs,
                            const std::vector<double>& altitudesDeg) {
  const double jd0 = DaySearchDayStartJd(startJd);
  const DaySearchPlace place = MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return SunSearchValues(jd0, jd, place); };
  // Bounds from the Sun's path drawn straight over the grid's stretch.
  const double fromHours = (startJd - kDaySearchStepDays - jd0) * kHoursPerDay;
  const double toHours = (endJd + kDaySearchStepDays - jd0) * kHoursPerDay;
  const SunPath path(jd0, fromHours, toHours);
  const auto cheap = [&](double jd) {
    const CheapAltitude c =
        path.At((jd - jd0) * kHoursPerDay, place.sinPhi, place.cosPhi, obs.longitude);
    return DaySearchValues{c.altitude - place.sunTarget, c.altitude - kTwilightAltitudeRad * kRadToDeg,
                           HourAngle(c.greenwichHourAngle, place.obs), c.altitude};
  };
  const Crossing horizon = [&](double jd) { return values(jd).horizon; };
  const Crossing twilight = [&](double jd) { return values(jd).twilight; };
  const Crossing hourAngle = [&](double jd) { return SunSearchHourAngle(jd0, jd, place); };
  Grid grid(values, cheap, kSunPathErrorDeg, startJd, endJd);
  const double rate = MaxAltitudeRate(obs.latitude, kMaxHourAngleRate, kMaxSunDeclinationRate, 0.0);
  SunSpanEvents out;
  out.horizon = SearchCrossings(grid, horizon, &DaySearchValues::horizon, rate, startJd, endJd);
  out.twilight = SearchCrossings(grid, twilight, &DaySearchValues::twilight, rate, startJd, endJd);
  out.transits = SearchTransits(grid, hourAngle, startJd, endJd);
  for (const double h : altitudesDeg) {
    const Crossing f = [&](double jd) { return values(jd).altitude - h; };
    out.altitudes.push_back(
        SearchCrossings(grid, f, &DaySearchValues::altitude, rate, startJd, endJd, h, true));
  }
  return out;
}

MoonSpanEvents SearchMoonSpan(double startJd, double endJd, const ObserverTerms& obs) {
  const double jd0 = DaySearchDayStartJd(startJd);
  const DaySearchPlace place = MakeDaySearchPlace(obs);
  const auto values = [&](double jd) { return MoonSearchValues(jd0, jd, place); };
  const auto cheap = [&](double jd) {
    const CheapAltitude c = MoonCheapAltitude(jd0, (jd - jd0) * kHoursPerDay, kMoonRadiusKm,
                                              place.sinPhi, place.cosPhi, obs.longitude);
    return DaySearchValues{c.altitude - MoonEventAltitude(c.sinParallax, c.semiDiameter, place), 0.0,
                           HourAngle(c.greenwichHourAngle, place.obs), 0.0};
  };
  const Crossing horizon = [&](double jd) { return values(jd).horizon; };
  const Crossing hourAngle = [&](double jd) { return MoonSearchHourAngle(jd0, jd, place); };
  Grid grid(values, cheap, kCheapAltitudeErrorDeg, startJd, endJd);
  const double rate = MaxAltitudeRate(obs.latitude, kMaxMoonHourAngleRate, kMaxMoonDeclinationRate,
                                      kMaxMoonEventAltitudeRate);
  MoonSpanEvents out;
  out.horizon = SearchCrossings(grid, horizon, &DaySearchValues::horizon, rate, startJd, endJd);
  out.transits = SearchTransits(grid, hourAngle, startJd, endJd);
  return out;
}

}  // namespace astro
