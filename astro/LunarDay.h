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
  int number = -1;    // the lunar day; -1 when it cannot be formed (polar latitudes)
  double from = 0.0;  // start of the current lunar day (local clock; a new moon in UT)
  double to = 0.0;    // its end; neither is meaningful when number is negative
};

// The lunar day of the local-clock instant t. localOffsetHours is the report's
// local minus universal time in hours.
LunarDay MoonDayNumber(double t, double latitude, double longitudeWest, double localOffsetHours);

// MoonDayNumber in two parts: all its searches (the moonrises and new moons)
// depend on the instant only through the local day that contains it,
// DayStart(t); the instant itself only picks among their results.
struct LunarDayBasis {
  double dayStart = 0.0, latitude = 0.0, longitudeWest = 0.0, localOffsetHours = 0.0;  // the key
  double z = 0.0, d0 = 0.0;                  // the offset in days; the day's 0h in universal time
  bool latestFound = false;                  // a rise on the day or one of the two before
  double R = 0.0;                            // that rise (local clock)
  MoonriseOnDayResult after, before;         // the rises after and before it
  bool hasAfter = false, hasBefore = false;  // which of the two were searched
  double N1 = 0.0;                           // the next new moon (universal time)
  bool newMoonRiseFound = false;             // a rise on the last new moon's day or the two after
  int n = 0;                                 // the count from that rise to R
};
// onlyFor: the instant t the basis is first asked about (only the rise on
// its side is searched; LunarDayCache searches the other when an instant
// needs it); null: both sides, for any instant of the day.
LunarDayBasis ComputeLunarDayBasis(double dayStart, double latitude, double longitudeWest,
                                   double localOffsetHours, const double* onlyFor);
LunarDay LunarDayAt(const LunarDayBasis& basis, double t);

// MoonDayNumber with the last local day's searches kept: keyed on the local
// day DayStart(t), the latitude, the longitude and the offset (compared
// exactly), which are everything the searches read, so the answer is
// MoonDayNumber's to the last bit; the searches run again only when the
// instant moves to another local day or the place or zone changes.
class LunarDayCache {
 public:
  LunarDay At(double t, double latitude, double longitudeWest, double localOffsetHours);
  long computed() const { return computed_; }  // searches run so far

 private:
  bool filled_ = false;
  LunarDayBasis basis_;
  long computed_ = 0;
};

}  // namespace astro
