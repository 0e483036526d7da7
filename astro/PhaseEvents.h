#pragma once
// Phase events: the true times of new moons, quarters and full moons, the
// table of the current and the next lunation, and lunation numbers.
//
// Lunation indices k count new moons from the one of 1900 January 1 (k = 0);
// k + 0.25, 0.5, 0.75 name its first quarter, full moon and last quarter.
// Instants are Julian dates in universal time unless an offset is added.

#include <array>

namespace astro {

inline constexpr double kLunationZeroMeanJd = 2415020.75933;              // JD, mean new moon k = 0
inline constexpr double kInvLunationsPerCentury = 0.0008085054776246109;  // 1/1236.85
inline constexpr double kLunationsPerYear = 12.3685;                      // first guess of k
inline constexpr double kPhaseHuntLookBackDays = 45.0;                    // days
inline constexpr double kLunationNumberBaseJd = 2423436.0;                // JD
inline constexpr double kLunationNumberMarginDays = 7.0;                  // days
inline constexpr double kInvSynodicMonthDays = 0.03386319219153473;       // 1/29.53058868
inline constexpr double kPhaseSelectorTolerance = 0.01;

// The phase selectors.
inline constexpr double kNewMoon = 0.0;
inline constexpr double kFirstQuarter = 0.25;
inline constexpr double kFullMoon = 0.5;
inline constexpr double kLastQuarter = 0.75;

// Mean time (JD) of new moon k, its small secular and periodic terms taken at
// the approximate instant jd (JD).
double MEANPHASE(double jd, double k);

struct TruePhase {
  double jd = 0.0;               // JD (UT) of the event
  bool invalidSelector = false;  // the selector named no event: jd is the uncorrected mean time
};

// True time of the event of lunation k named by the selector (0, 0.25, 0.5,
// 0.75, each within 0.01; a negative selector counts as a new moon). Any other
// selector is reported in invalidSelector, with the mean time and no
// correction; showing that to the user is the caller's business.
TruePhase TRUEPHASE(double k, double selector);

// The eight instants of the current and the next lunation, in order: last new
// moon, first quarter, full moon, last quarter, next new moon, next first
// quarter, next full moon, next last quarter.
struct PhaseTable {
  std::array<double, 8> instants{};  // JD, universal time plus the hunt's offset
  bool invalidSelector = false;      // one of the TRUEPHASE calls reported an invalid selector
};
inline constexpr int kPhaseTableNextNewMoon = 4;  // index of the next new moon

// The phase table of the mean lunation that contains jd (JD), with `offset`
// days added to every entry (0 leaves them in universal time). The bracketing
// is on mean new moons, so entry 0 can lie some hours after jd and entry 4
// some hours before it.
PhaseTable PHASEHUNT(double jd, double offset);

// Number of the lunation whose new moon is at t (JD): lunation 1 began with
// the new moon of 1923 January 17. A 7-day margin keeps a true new moon a
// little before its mean time in its own lunation.
int LunationNumber(double t);

}  // namespace astro
