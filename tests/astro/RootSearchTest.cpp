// The refinements the day search and the sky events share: the sign change
// within the tolerance, where the plain false position would creep along
// one end, and the least value of one-minimum functions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "astro/RootSearch.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct RootCase {
  const char* name;
  std::function<double(double)> f;
  double a, b, root, tolerance;
  int maxCalls;
};

TEST(RootSearch, SignChangeWithinTheToleranceInFewSteps) {
  const RootCase cases[] = {
      {"cosine", [](double x) { return std::cos(x); }, 0.0, 3.0, kPi / 2.0, 1e-9, 8},
      // Steep at one end, flat at the other: the plain false position keeps
      // the flat end for good (after 60 steps its bracket of exp is still 17
      // wide); the Illinois rule halves the end that stays.
      {"x^10", [](double x) { return std::pow(x, 10.0) - 0.5; }, 0.0, 1.0, std::pow(0.5, 0.1), 1e-9, 15},
      {"exp", [](double x) { return std::exp(x) - 1e6; }, 0.0, 20.0, std::log(1e6), 1e-9, 25},
      // The first secant lands on the root: a zero counts as positive, and
      // the bracket closes on it by halving.
      {"falling", [](double x) { return 2.0 - x; }, 0.0, 3.0, 2.0, 1e-9, 40},
      // A step, not a root: the bracket closes on the jump by halving.
      {"step", [](double x) { return x < 0.3 ? -1.0 : 1.0; }, 0.0, 1.0, 0.3, 1e-9, 40},
  };
  for (const RootCase& c : cases) {
    int calls = 0;
    const auto f = [&](double x) {
      ++calls;
      return c.f(x);
    };
    const double x = astro::RefineSignChange(f, c.a, c.f(c.a), c.b, c.f(c.b), c.tolerance);
    EXPECT_NEAR(x, c.root, c.tolerance / 2.0) << c.name;
    EXPECT_LE(calls, c.maxCalls) << c.name;
  }
}

// From a guess: two calls when the guess lies within half a tolerance of
// the change, on either side; as sure as RefineSignChange from a poor guess
// or one outside the bracket.
TEST(RootSearch, SignChangeFromAGuess) {
  const auto f = [](double x) { return std::sin(x) - 0.5; };  // up through 0 at pi / 6
  const double root = kPi / 6.0, tolerance = 1e-6;
  const struct {
    double guess;
    int maxCalls;
  } cases[] = {{root + 0.2 * tolerance, 2},
               {root - 0.3 * tolerance, 2},
               {root, 2},
               {root + 0.1, 12},
               {0.01, 12},
               {-5.0, 10},
               {7.0, 10},
               {std::nan(""), 10}};
  for (const auto& c : cases) {
    int calls = 0;
    const auto counted = [&](double x) {
      ++calls;
      return f(x);
    };
    const double x = astro::RefineSignChangeFrom(counted, 0.0, f(0.0), 1.0, f(1.0), c.guess, tolerance);
    EXPECT_NEAR(x, root, tolerance / 2.0) << c.guess;
    EXPECT_LE(calls, c.maxCalls) << c.guess;
  }
}

TEST(RootSearch, LeastValueOfOneMinimumFunctions) {
  const struct {
    const char* name;
    std::function<double(double)> f;
    double a, b, least;
  } cases[] = {
      {"parabola", [](double x) { return (x - 1.25) * (x - 1.25); }, 0.0, 2.0, 1.25},
      {"cosine", [](double x) { return std::cos(x); }, 2.0, 5.0, kPi},
      {"near an end", [](double x) { return std::fabs(x - 0.01); }, 0.0, 1.0, 0.01},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(astro::GoldenSectionMinimum(c.f, c.a, c.b, 1e-7), c.least, 1e-7) << c.name;
}

}  // namespace
