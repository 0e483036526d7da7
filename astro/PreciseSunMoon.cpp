#include "astro/PreciseSunMoon.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "astro/Calendar.h"
#include "astro/FundamentalArguments.h"
#include "astro/PreciseMoonLatitudeTerms.h"
#include "astro/PreciseMoonLongitudeTerms.h"
#include "astro/PreciseSunMoonPerturbationTerms.h"
#include "astro/PreciseSunTerms.h"

namespace astro {
namespace {

// Long-period solar term 13 l' - 8 g2 + rate (t + 36525) + phase, radians.
inline constexpr double kSunLongPeriodRate = 2.1503025325119783e-06;  // radians per day
inline constexpr double kSunLongPeriodPhase = 3.8990655;              // radians
inline constexpr double kSunLongPeriodSine = 7e-06;                   // radians
inline constexpr double kSunLongPeriodCosine = 6e-06;                 // radians

inline constexpr double kMoonMeanParallax = 3422.451;  // arcseconds
inline constexpr double kArcsecondsPerDegree = 3600.0;

// Sidereal time, IAU 1982: seconds of sidereal time and its rate.
inline constexpr double kSiderealC0 = 24110.54841;     // seconds
inline constexpr double kSiderealC1 = 8640184.812866;  // seconds per century
inline constexpr double kSiderealC2 = 0.093104;        // seconds per century^2
inline constexpr double kSiderealC3 = -6.2e-06;        // seconds per century^3
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kSiderealPerSolar = 1.0027379093;  // sidereal hours per solar hour

// A row's argument, a.x m.x summed in the table's order, with the rows'
// multipliers fixed at compile time and the products of multiplier 0 left
// out: they add a zero, which changes no sum (the sums start at +0 and
// stay off -0), so the results are those of the rows as written, to the
// bit. TermsOf<kTable> lists a table's rows as compile-time constants.
// Inlined into the sums (a call per row would cost as much as the row's
// own arithmetic).
#define QUILLET_ROW_INLINE [[gnu::always_inline]] inline

template <int M>
QUILLET_ROW_INLINE double Product(double x) {
  if constexpr (M == 1) return x;
  else if constexpr (M == -1) return -x;
  else return static_cast<double>(M) * x;
}

// sum of Product<M[k]>(x[k]) over k, left to right, zero multipliers dropped;
// +0 when all are zero.
template <int... M, typename... X>
QUILLET_ROW_INLINE double Combination(X... x) {
  double acc = 0.0;
  bool any = false;
  (
      [&] {
        if constexpr (M != 0) {
          acc = any ? acc + Product<M>(x) : Product<M>(x);
          any = true;
        }
      }(),
      ...);
  return acc;
}

template <typename Row>
constexpr bool WholeMultipliers(const Row& r) {
  if constexpr (requires { r.ml; }) {
    return r.ml == static_cast<int>(r.ml) && r.mlp == static_cast<int>(r.mlp) &&
           r.mF == static_cast<int>(r.mF) && r.mD == static_cast<int>(r.mD);
  } else {
    return r.mlp == static_cast<int>(r.mlp) && r.mg2 == static_cast<int>(r.mg2) &&
           r.mg4 == static_cast<int>(r.mg4) && r.mg5 == static_cast<int>(r.mg5) &&
           r.mg6 == static_cast<int>(r.mg6);
  }
}
template <const auto& Table>
constexpr bool AllWhole() {
  for (const auto& r : Table)
    if (!WholeMultipliers(r)) return false;
  return true;
}
static_assert(AllWhole<kPreciseMoonLongitudeTerms>() && AllWhole<kPreciseMoonLatitudeTerms>() &&
              AllWhole<kPreciseSunTerms>() && AllWhole<kPreciseSunMoonPerturbationTerms>());

// The argument of a Moon-argument row: l.ml + l'.mlp + F.mF + D.mD.
template <const auto& Table, std::size_t I>
QUILLET_ROW_INLINE double MoonRowArgument(const PreciseArguments& a) {
  constexpr auto r = Table[I];
  return Combination<static_cast<int>(r.ml), static_cast<int>(r.mlp), static_cast<int>(r.mF),
                     static_cast<int>(r.mD)>(a.l, a.lp, a.F, a.D);
}

template <bool Cosine>
QUILLET_ROW_INLINE double SineOrCosine(double x) {
  if constexpr (Cosine) return std::cos(x);
  else return std::sin(x);
}

// sum + the rows' Coefficient x sin (or cos) of their argument, row after
// row in the table's order.
template <const auto& Table, auto Coefficient, bool Cosine, std::size_t... I>
double RowSum(double sum, const PreciseArguments& a, std::index_sequence<I...>) {
  ((sum += Table[I].*Coefficient * SineOrCosine<Cosine>(MoonRowArgument<Table, I>(a))), ...);
  return sum;
}

struct PlanetAnomalies {
  double lp, g2, g4, g5, g6;  // radians
};

// A row of the Sun's series: s sin(a) + c cos(a), s = s0 + s1 T + s2 T^2,
// with the parts whose coefficients are all zero left out (they add a
// zero; see Combination).
template <std::size_t I>
QUILLET_ROW_INLINE double SunRow(double S, const PlanetAnomalies& g, double T1900) {
  constexpr PreciseSunTerm r = kPreciseSunTerms[I];
  constexpr bool hasSine = r.s0 != 0.0 || r.s1 != 0.0 || r.s2 != 0.0;
  constexpr bool hasCosine = r.c != 0.0;
  if constexpr (!hasSine && !hasCosine) {
    return S;
  } else {
    const double a =
        Combination<static_cast<int>(r.mlp), static_cast<int>(r.mg2), static_cast<int>(r.mg4),
                    static_cast<int>(r.mg5), static_cast<int>(r.mg6)>(g.lp, g.g2, g.g4, g.g5, g.g6);
    if constexpr (hasSine && hasCosine) {
      const double s = r.s0 + r.s1 * T1900 + r.s2 * T1900 * T1900;
      return S + (s * std::sin(a) + r.c * std::cos(a));
    } else if constexpr (hasSine) {
      double s = r.s0;
      if constexpr (r.s1 != 0.0 || r.s2 != 0.0) s = r.s0 + r.s1 * T1900 + r.s2 * T1900 * T1900;
      return S + s * std::sin(a);
    } else {
      return S + r.c * std::cos(a);
    }
  }
}

template <std::size_t... I>
double SunSum(const PlanetAnomalies& g, double T1900, std::index_sequence<I...>) {
  double S = 0.0;
  ((S = SunRow<I>(S, g, T1900)), ...);
  return S;
}

constexpr auto kMoonLongitudeRows = std::make_index_sequence<kPreciseMoonLongitudeTerms.size()>{};
constexpr auto kMoonLatitudeRows = std::make_index_sequence<kPreciseMoonLatitudeTerms.size()>{};
constexpr auto kPerturbationRows = std::make_index_sequence<kPreciseSunMoonPerturbationTerms.size()>{};
constexpr auto kSunRows = std::make_index_sequence<kPreciseSunTerms.size()>{};

}  // namespace

PreciseArguments PreciseArgumentsAt(double t) {
  return {t, MoonMeanAnomaly(t) * kDegToRad, SunMeanAnomaly(t) * kDegToRad,
          MoonArgumentOfLatitude(t) * kDegToRad, MoonMeanElongation(t) * kDegToRad};
}

double SunLongitude(const PreciseArguments& m) {
  const double t = m.t;
  const PlanetAnomalies g{m.lp, (VenusMeanLongitude(t) - VenusPerihelionLongitude(t)) * kDegToRad,
                          (MarsMeanLongitude(t) - MarsPerihelionLongitude(t)) * kDegToRad,
                          (JupiterMeanLongitude(t) - JupiterPerihelionLongitude(t)) * kDegToRad,
                          (SaturnMeanLongitude(t) - SaturnPerihelionLongitude(t)) * kDegToRad};
  const double T1900 = CenturiesJ1900(t);

  double S = SunSum(g, T1900, kSunRows);
  const double a =
      13.0 * g.lp - 8.0 * g.g2 + kSunLongPeriodRate * (t + kDaysJ1900ToJ2000) + kSunLongPeriodPhase;
  S += kSunLongPeriodSine * std::sin(a) + kSunLongPeriodCosine * std::cos(a);
  S = RowSum<kPreciseSunMoonPerturbationTerms, &PreciseSunMoonPerturbationTerm::sine, false>(
      S, m, kPerturbationRows);
  return ReduceDegrees(SunMeanLongitude(t) + S * kRadToDeg);
}

double MoonLongitude(const PreciseArguments& a) {
  const double sum = RowSum<kPreciseMoonLongitudeTerms, &PreciseMoonLongitudeTerm::longitude, false>(
      0.0, a, kMoonLongitudeRows);
  return ReduceDegrees(MoonMeanLongitude(a.t) + sum / kArcsecondsPerDegree);
}

double MoonLatitude(const PreciseArguments& a) {
  return ReduceDegrees(
      RowSum<kPreciseMoonLatitudeTerms, &PreciseMoonLatitudeTerm::latitude, false>(0.0, a,
                                                                                   kMoonLatitudeRows) /
      kArcsecondsPerDegree);
}

double MoonParallax(const PreciseArguments& a) {
  const double sum =
      RowSum<kPreciseMoonLongitudeTerms, &PreciseMoonLongitudeTerm::parallax, true>(0.0, a,
                                                                                    kMoonLongitudeRows);
  return std::fmod((sum + kMoonMeanParallax) / kArcsecondsPerDegree, 360.0);
}

double SunLongitude(double t) { return SunLongitude(PreciseArgumentsAt(t)); }
double MoonLongitude(double t) { return MoonLongitude(PreciseArgumentsAt(t)); }
double MoonLatitude(double t) { return MoonLatitude(PreciseArgumentsAt(t)); }
double MoonParallax(double t) { return MoonParallax(PreciseArgumentsAt(t)); }

double SiderealTime(double t) {
  // Split t at the preceding 0h UT (days of the J2000 count begin at x.5).
  const double n = std::trunc(t);
  const double f = t - n;
  double t0 = 0.0;
  double u = 0.0;
  if (f >= 0.5) {
    t0 = n + 0.5;
    u = f - 0.5;
  } else {
    t0 = n - 0.5;
    u = f + 0.5;
  }
  const double T0 = t0 * kInvDaysPerJulianCentury;
  const double theta0 =
      (kSiderealC0 + kSiderealC1 * T0 + kSiderealC2 * T0 * T0 + kSiderealC3 * T0 * T0 * T0) /
      kSecondsPerHour;
  double theta = std::fmod(theta0 + u * 24.0 * kSiderealPerSolar, 24.0);
  if (theta < 0.0) theta += 24.0;
  return theta;
}

EquatorialPosition EclipticToEquatorial(double beta, double lambda, double epsilon) {
  const double b = beta * kDegToRad;
  const double l = lambda * kDegToRad;
  const double e = epsilon * kDegToRad;
  const double delta =
      90.0 - std::acos(std::cos(e) * std::sin(b) + std::sin(e) * std::cos(b) * std::sin(l)) * kRadToDeg;
  const double alpha =
      90.0 - std::atan2(std::cos(l) * std::cos(b),
                        std::cos(e) * std::sin(l) * std::cos(b) - std::sin(e) * std::sin(b)) *
                 kRadToDeg;
  return {std::fmod(alpha, 360.0), std::fmod(delta, 360.0)};
}

}  // namespace astro
