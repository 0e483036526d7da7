#pragma once
// The two refinements every event search ends in, over any function of the
// instant (a function object taking and returning double): the instant
// where a function changes sign within a bracket, and the least value of a
// function within an interval. The day search (astro/DaySearch) and the sky
// events (ephemeris/Events) both refine with these; the bracket or the
// interval is each search's own. Standard library only.
//
// Instants and tolerances are in whatever unit the function takes (the
// searches use Julian dates and days); the interval is [a, b] with a <= b.

namespace astro {

inline constexpr int kRootSearchMaxSteps =
    60;  // steps at most: 60 halvings alone shrink a day below 1e-13 s

// The instant within [a, b] where f changes sign, given fa = f(a) and
// fb = f(b) of opposite signs (zero counts as positive), to within
// `tolerance`: the false position, with the Illinois rule (the end that
// stays twice running has its value halved) so that it never stalls; a
// secant step that falls outside the bracket becomes a bisection. Returns
// the middle of the last bracket: within tolerance / 2 of the sign change
// once the bracket is narrower than the tolerance (as it is well before
// kRootSearchMaxSteps steps).
template <typename F>
double RefineSignChange(const F& f, double a, double fa, double b, double fb, double tolerance) {
  int side = 0;
  for (int n = 0; n < kRootSearchMaxSteps && b - a > tolerance; ++n) {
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

// The same sign change from a guess at it (`guess` within (a, b)): the
// function is read at the guess and half a tolerance beyond it, toward the
// change; when the guess lay within half a tolerance of it, those two close
// the bracket, else RefineSignChange goes on from what they left. Same
// contract as RefineSignChange; two calls for a guess good to a few tenths
// of the tolerance.
template <typename F>
double RefineSignChangeFrom(const F& f, double a, double fa, double b, double fb, double guess,
                            double tolerance) {
  const bool positiveAtB = fb >= 0.0;
  auto narrow = [&](double x) {
    const double fx = f(x);
    if ((fx >= 0.0) == positiveAtB) {
      b = x;
      fb = fx;
      return true;  // the change lies before x
    }
    a = x;
    fa = fx;
    return false;
  };
  if (b - a > tolerance && guess > a && guess < b) {
    const double probe = narrow(guess) ? guess - 0.5 * tolerance : guess + 0.5 * tolerance;
    if (b - a > tolerance && probe > a && probe < b) narrow(probe);
  }
  return RefineSignChange(f, a, fa, b, fb, tolerance);
}

inline constexpr double kGoldenSection = 0.6180339887498949;  // (sqrt(5) - 1) / 2

// The instant of the least f within [a, b], f having one minimum there, to
// within `tolerance`: golden-section search. Returns the middle of the last
// interval.
template <typename F>
double GoldenSectionMinimum(const F& f, double a, double b, double tolerance) {
  double x1 = b - kGoldenSection * (b - a), x2 = a + kGoldenSection * (b - a);
  double f1 = f(x1), f2 = f(x2);
  while (b - a > tolerance) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kGoldenSection * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kGoldenSection * (b - a);
      f2 = f(x2);
    }
  }
  return 0.5 * (a + b);
}

}  // namespace astro
