#pragma once
// Precise moonrise and the lunar day: which day of the lunation the observer
// is in, counted from moonrise to moonrise, with the two rises that bound it.
//
// Instants are J2000 day counts (days since JD 2451545.0). The searches work
// in universal time; the "local clock" is universal time plus z days, where
// z = localOffsetHours / 24 (local clock minus universal time, hours).
// Latitude is north positive, longitude WEST positive, both degrees.

namespace astro {

// Markers of a window without a rising; exact values that stay equal after
// an offset of a day or so is added to them.
inline constexpr double kMoonStaysBelow = -4e100;
inline constexpr double kMoonStaysAbove = 4e100;

// Most passes of the moonrise iteration; it then answers its last estimate.
inline constexpr int kMoonriseMaxPasses = 100;
// Most passes of the elongation search.
inline constexpr int kElongationMaxPasses = 100;

// The 0h that begins the day containing x: floor(x + 0.5) - 0.5.
double DayStart(double x);

struct MoonriseSearchResult {
  double instant = 0.0;  // rise (universal time) or one of the two markers
  int passes = 0;        // passes of the iteration made
};

// The Moon's rising in the one-day window that starts at t0 (universal
// time), by iterating on the hour angle of rising. h: horizon offset,
// degrees (the Moon's centre rises at altitude -h). The estimate is shifted
// by whole days back into the window at most three times each way, so the
// result may lie outside [t0, t0 + 1]. Stops after kMoonriseMaxPasses passes
// with the estimate it has then.
MoonriseSearchResult MoonriseSearch(double t0, double latitude, double longitudeWest, double h);

enum class MoonriseStatus { Found = 0, StaysBelow = -1, StaysAbove = -2 };

struct MoonriseOnDayResult {
  MoonriseStatus status = MoonriseStatus::Found;
  double rise = 0.0;  // on the local clock, or a marker plus z
};

// The moonrise of the local day whose midnight is t0 (universal time), with
// the Moon's parallax, semidiameter and 0.575 degrees of refraction. A rise
// in the following window that comes before t0 + 1 replaces the day's own.
MoonriseOnDayResult MoonriseOnDay(double t0, double latitude, double longitudeWest,
                                  double localOffsetHours);

// The instant near `start` (same time scale) at which the Moon's ecliptic
// longitude exceeds the Sun's by `angle` degrees; with angle 0, the last new
// moon at or before start. Returns after at most kElongationMaxPasses passes,
// converged (within 1e-5 degrees) or not.
double ElongationInstant(double start, double angle);

struct LunarDay {
  int number = -1;   // the lunar day; -1 when it cannot be formed (polar latitudes)
  double from = 0.0; // start of the current lunar day (local clock; a new moon in UT)
  double to = 0.0;   // its end; neither is meaningful when number is negative
};

// The lunar day of the local-clock instant t. localOffsetHours is the report's
// local minus universal time in hours.
LunarDay MoonDayNumber(double t, double latitude, double longitudeWest, double localOffsetHours);

}  // namespace astro
