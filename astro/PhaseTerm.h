#pragma once
// One periodic correction of the true phase times: coefficient x sin of a
// combination of the Sun's mean anomaly M, the Moon's mean anomaly M' and
// the Moon's argument of latitude F.

namespace astro {

struct PhaseTerm {
  double coefficient;  // days
  double perCentury;   // days per Julian century since 1900 January 0.5, times t
  int m;               // multiple of M
  int mPrime;          // multiple of M'
  int f;               // multiple of F
};

}  // namespace astro
