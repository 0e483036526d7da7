#include "astro/LunarDay.h"

#include <cmath>

#include "astro/FundamentalArguments.h"
#include "astro/PreciseSunMoon.h"

namespace astro {
namespace {

inline constexpr double kFirstEstimateDays = 0.5;               // window start to first estimate
inline constexpr double kInitialConvergence = 10.0;             // starts the rise iteration
inline constexpr double kRiseToleranceHours = 1e-5;             // hours
inline constexpr double kSolarPerSidereal = 0.9972695664;       // solar time per unit of sidereal time
inline constexpr double kHoursPerDegree = 0.06666666666666667;  // 1/15
inline constexpr double kDaysPerHour = 0.041666666666666664;    // 1/24
inline constexpr int kMaxWholeDayShifts = 3;
inline constexpr double kMoonRadiusEarthRadii = 0.272493;
inline constexpr double kHorizontalRefraction = 0.575;  // degrees
inline constexpr double kHoursPerDayOfOffset = 24.0;

inline constexpr double kElongationToleranceDegrees = 1e-5;
inline constexpr double kDaysPerDegreeStart = 0.0833;     // days per degree of elongation
inline constexpr double kDaysPerDegreeFirstStep = 0.083;  // days per degree of elongation
inline constexpr double kDaysPerDegreeLow = 0.05;         // accepted range of the measured rate
inline constexpr double kDaysPerDegreeHigh = 0.12;

inline constexpr double kDaysToNextNewMoon = 33.0;
inline constexpr double kDaysToLunarDays = 0.9677419357960457;  // 1 / 1.033333333 (24.8 hours)

// Remainder by 360 with the sign kept.
double Remainder360(double x) { return std::fmod(x, 360.0); }

// The Moon's longitude less the Sun's, from the instant's arguments taken once.
double MoonLessSun(double x, double angle) {
  const PreciseArguments a = PreciseArgumentsAt(x);
  return MoonLongitude(a) - (SunLongitude(a) - angle);
}

double Elongation(double x, double angle) { return Remainder360(MoonLessSun(x, angle)); }

// Rounds half up, as an integer count.
double RoundHalfUp(double x) {
  const double f = std::floor(x);
  return x - f >= 0.5 ? f + 1.0 : f;
}

}  // namespace

double DayStart(double x) { return std::floor(x + 0.5) - 0.5; }

MoonriseSearchResult MoonriseSearch(double t0, double latitude, double longitudeWest, double h) {
  const double z0 = (h + 90.0) * kDegToRad;
  const double phi = latitude * kDegToRad;
  double t = t0 + kFirstEstimateDays;
  double delta = kInitialConvergence;
  double cPrev = 0.0;
  int k = 0;
  int i = 0;
  int j = 0;
  // The iteration can settle into a cycle that never meets the tolerance;
  // it is bounded and then answers the estimate it has.
  while ((delta > kRiseToleranceHours || delta < -kRiseToleranceHours) && k < kMoonriseMaxPasses) {
    k += 1;
    const PreciseArguments arguments = PreciseArgumentsAt(t);
    const double lambda = MoonLongitude(arguments);
    const double beta = MoonLatitude(arguments);
    const double epsilon = MeanObliquity(t);
    const EquatorialPosition eq = EclipticToEquatorial(beta, lambda, epsilon);
    const double sinDelta = std::sin(eq.declination * kDegToRad);
    const double cosDelta = std::cos(eq.declination * kDegToRad);

    double theta = 15.0 * SiderealTime(t) - longitudeWest;
    if (theta < 0.0) theta += 360.0;
    theta = std::fmod(theta, 360.0);

    const double cosH0 = (std::cos(z0) - sinDelta * std::sin(phi)) / (cosDelta * std::cos(phi));
    if (cosH0 > 1.0) return {kMoonStaysBelow, k};
    if (cosH0 < -1.0) return {kMoonStaysAbove, k};

    double m = eq.rightAscension - std::acos(cosH0) * kRadToDeg;
    if (m < 0.0) m += 360.0;
    m = m - theta;
    if (k > 1) {
      if (m > 180.0) m -= 360.0;
      if (m < -180.0) m += 360.0;
    }
    const double c = m * kSolarPerSidereal * kHoursPerDegree;
    delta = c - cPrev;
    cPrev = c;
    t = t + c * kDaysPerHour;

    if (i < kMaxWholeDayShifts && j < kMaxWholeDayShifts) {
      if (t < t0) {
        t = t + 1.0;
        i += 1;
      }
      if (t > t0 + 1.0) {
        t = t - 1.0;
        j += 1;
      }
    }
  }
  return {t, k};
}

MoonriseOnDayResult MoonriseOnDay(double t0, double latitude, double longitudeWest,
                                  double localOffsetHours) {
  const double z = localOffsetHours / kHoursPerDayOfOffset;
  const double parallax = MoonParallax(t0);
  const double s = std::asin(kMoonRadiusEarthRadii * std::sin(parallax * kDegToRad)) * kRadToDeg;
  const double h = s + kHorizontalRefraction - parallax;

  double r = MoonriseSearch(t0, latitude, longitudeWest, h).instant;
  const double next = MoonriseSearch(t0 + 1.0, latitude, longitudeWest, h).instant;
  if (next < t0 + 1.0) r = next;
  r = r + z;

  MoonriseOnDayResult out;
  out.rise = r;
  if (r == kMoonStaysBelow) out.status = MoonriseStatus::StaysBelow;
  else if (r == kMoonStaysAbove) out.status = MoonriseStatus::StaysAbove;
  return out;
}

double ElongationInstant(double start, double angle) {
  angle = std::fmod(angle, 360.0);
  if (angle < 0.0) angle += 360.0;

  double a = start;
  double q = kDaysPerDegreeStart;

  // Pass 1: step back by the current elongation, and measure the rate.
  double e0 = Elongation(a, angle);
  if (e0 < 0.0) e0 += 360.0;
  double s = -kDaysPerDegreeFirstStep * e0;
  const double a1 = a + s;
  double d = Remainder360(MoonLessSun(a1 + 1.0, angle) - Elongation(a1, angle));
  if (d < -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  q = 1.0 / d;
  if (q < kDaysPerDegreeLow || q > kDaysPerDegreeHigh) q = kDaysPerDegreeStart;

  for (int pass = 2; pass <= kElongationMaxPasses; ++pass) {
    a = a + s;
    double e = Elongation(a, angle);
    if (e < -180.0) e += 360.0;
    if (e > 180.0) e -= 360.0;
    if (e >= -kElongationToleranceDegrees && e <= kElongationToleranceDegrees) return a;
    s = -q * e;
  }
  return a;
}

namespace {

// A MoonriseOnDay that reaches back (or forward) by a day while the Moon
// stays below the horizon: tries `first`, then first + step, up to `tries`.
MoonriseOnDayResult RiseReaching(double first, double step, int tries, double latitude,
                                 double longitudeWest, double offsetHours) {
  MoonriseOnDayResult r = MoonriseOnDay(first, latitude, longitudeWest, offsetHours);
  for (int n = 1; n < tries && r.status == MoonriseStatus::StaysBelow; ++n)
    r = MoonriseOnDay(first + step * n, latitude, longitudeWest, offsetHours);
  return r;
}

}  // namespace

namespace {

// The rise after (later) or before the day's, once.
void SearchSide(LunarDayBasis& b, bool later) {
  if (later && !b.hasAfter) {
    b.after = RiseReaching(b.d0 + 1.0, 1.0, 2, b.latitude, b.longitudeWest, b.localOffsetHours);
    b.hasAfter = true;
  } else if (!later && !b.hasBefore) {
    b.before = RiseReaching(b.d0 - 1.0, -1.0, 2, b.latitude, b.longitudeWest, b.localOffsetHours);
    b.hasBefore = true;
  }
}

}  // namespace

LunarDayBasis ComputeLunarDayBasis(double dayStart, double latitude, double longitudeWest,
                                   double localOffsetHours, const double* onlyFor) {
  LunarDayBasis b;
  b.dayStart = dayStart;
  b.latitude = latitude;
  b.longitudeWest = longitudeWest;
  b.localOffsetHours = localOffsetHours;
  b.z = localOffsetHours / kHoursPerDayOfOffset;
  b.d0 = dayStart - b.z;
  const double z = b.z, d0 = b.d0;

  // The day's rise, or the latest of the two days before.
  const MoonriseOnDayResult latest =
      RiseReaching(d0, -1.0, 3, latitude, longitudeWest, localOffsetHours);
  b.latestFound = latest.status == MoonriseStatus::Found;
  if (!b.latestFound) return b;
  b.R = latest.rise;

  // The rises on either side of the day's: which one bounds the lunar day
  // depends on the instant (R and u compared as LunarDayAt compares them).
  const bool later = onlyFor == nullptr || b.R < *onlyFor - z;
  const bool earlier = onlyFor == nullptr || !(b.R < *onlyFor - z);
  if (later) SearchSide(b, true);
  if (earlier) SearchSide(b, false);

  // The last new moon and the following one, universal time.
  double N0 = ElongationInstant(d0, 0.0);
  b.N1 = ElongationInstant(N0 + kDaysToNextNewMoon, 0.0);

  // The rise on the new moon's local day, a day later while there is none.
  MoonriseOnDayResult newMoonRise;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) N0 = N0 + 1.0;
    newMoonRise = MoonriseOnDay(DayStart(N0 + z) - z, latitude, longitudeWest, localOffsetHours);
    if (newMoonRise.status != MoonriseStatus::StaysBelow) break;
  }
  b.newMoonRiseFound = newMoonRise.status == MoonriseStatus::Found;
  if (!b.newMoonRiseFound) return b;
  const double Rn = newMoonRise.rise;

  const double x = (b.R - (Rn - z)) * kDaysToLunarDays;
  b.n = static_cast<int>(RoundHalfUp(x)) + 1;
  if (Rn - z > N0) b.n = b.n + 1;
  return b;
}

LunarDay LunarDayAt(const LunarDayBasis& b, double t) {
  const double u = t - b.z;
  const double d0 = b.d0;
  const LunarDay none;
  if (!b.latestFound) return none;
  const double R = b.R;

  // The rise on the other side of u. R (local clock) and u (universal time)
  // are compared as the numbers they are.
  LunarDay out;
  const MoonriseOnDayResult& other = R < u ? b.after : b.before;
  if (R < u) {
    out.from = R;
    out.to = other.rise;
  } else {
    out.from = other.rise;
    out.to = R;
  }
  if (other.status != MoonriseStatus::Found) return none;
  const double O = other.rise;
  if (!b.newMoonRiseFound) return none;
  const double N1 = b.N1;
  const int n = b.n;

  if (N1 >= d0 && N1 < d0 + 1.0) {
    // The next new moon falls within the local day: the count restarts.
    if (R > N1) {
      if (u >= N1) {
        if (u < R) return {1, N1, R};
        return {2, R, O};
      }
      return {n - 1, O, N1};
    }
    if (u >= N1) {
      out.number = 1;
      out.from = N1;
      return out;
    }
    if (u < R) return {n - 1, R, N1};
    out.number = n;
    return out;
  }
  out.number = u < R ? n - 1 : n;
  return out;
}

LunarDay MoonDayNumber(double t, double latitude, double longitudeWest, double localOffsetHours) {
  return LunarDayAt(ComputeLunarDayBasis(DayStart(t), latitude, longitudeWest, localOffsetHours, &t), t);
}

LunarDay LunarDayCache::At(double t, double latitude, double longitudeWest, double localOffsetHours) {
  const double dayStart = DayStart(t);
  if (!(filled_ && basis_.dayStart == dayStart && basis_.latitude == latitude &&
        basis_.longitudeWest == longitudeWest && basis_.localOffsetHours == localOffsetHours)) {
    basis_ = ComputeLunarDayBasis(dayStart, latitude, longitudeWest, localOffsetHours, &t);
    filled_ = true;
    ++computed_;
  } else if (basis_.latestFound) {
    SearchSide(basis_, basis_.R < t - basis_.z);  // the other side, the first time it is needed
  }
  return LunarDayAt(basis_, t);
}

}  // namespace astro
