#pragma once
// The compact Sun-Moon phase model: the Sun on a fixed Kepler ellipse for the
// epoch 1980 January 0.0, the Moon as mean elements for the same epoch plus six
// periodic corrections.

#include "constants/Constants.h"

namespace astro {

using constants::kDegToRad;                               // radians per degree
using constants::kRadToDeg;                               // degrees per radian
inline constexpr double kSynodicMonthDays = 29.53058868;  // days

struct PhaseReport {
  double illuminatedFraction = 0.0;  // 0 ... 1, lit fraction of the disc
  double age = 0.0;                  // days since new moon, 0 <= age < 29.53058868
  double distance = 0.0;             // km, Earth's centre to the Moon's centre
  double phaseFraction = 0.0;        // 0 <= p < 1: 0 new, 0.25 first quarter, 0.5 full
};

// Phase of the Moon at a Julian date (UT). Pure; finite for every finite date.
PhaseReport MOONPHASE(double jd);

// Eccentric anomaly (radians) for a mean anomaly in degrees and an
// eccentricity, by Newton's method to 1e-6 radians.
double KEPLER(double meanAnomalyDeg, double eccentricity);

}  // namespace astro
