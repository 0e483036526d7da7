#include "ephemeris/Bodies.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "ephemeris/EarthVsopTerms.h"
#include "ephemeris/ElpMppTerms.h"
#include "ephemeris/MoonTerms.h"
#include "ephemeris/SunTerms.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

struct MoonArguments {
  double lp, d, m, mp, f, e, t;
};

MoonArguments MoonArgumentsAt(double jdTT) {
  const double t = JulianCenturies(jdTT);
  MoonArguments a{};
  a.t = t;
  a.lp = Radians(218.3164477 +
                 t * (481267.88123421 + t * (-0.0015786 + t * (1.0 / 538841.0 - t / 65194000.0))));
  a.d = Radians(297.8501921 +
                t * (445267.1114034 + t * (-0.0018819 + t * (1.0 / 545868.0 - t / 113065000.0))));
  a.m = Radians(357.5291092 + t * (35999.0502909 + t * (-0.0001536 + t / 24490000.0)));
  a.mp = Radians(134.9633964 +
                 t * (477198.8675055 + t * (0.0087414 + t * (1.0 / 69699.0 - t / 14712000.0))));
  a.f = Radians(93.2720950 +
                t * (483202.0175233 + t * (-0.0036539 + t * (-1.0 / 3526000.0 + t / 863310000.0))));
  a.e = 1.0 - t * (0.002516 + t * 0.0000074);
  return a;
}

// Cosine and sine of an angle.
struct Rotation {
  double c = 1.0, s = 0.0;
};
Rotation operator*(Rotation a, Rotation b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }

// The cosines and sines of the multiples of the Moon's arguments the series
// use (D up to 4, M up to 2, M' up to 4, F up to 3), by the addition
// theorem from one sine and cosine each; a term's argument is then three
// products away.
class MoonTrig {
 public:
  explicit MoonTrig(const MoonArguments& a) {
    Fill(d_, a.d);
    Fill(m_, a.m);
    Fill(mp_, a.mp);
    Fill(f_, a.f);
  }
  Rotation Of(int d, int m, int mp, int f) const {
    return Get(d_, d) * Get(m_, m) * Get(mp_, mp) * Get(f_, f);
  }

 private:
  static void Fill(Rotation (&r)[5], double angle) {
    r[0] = {};
    r[1] = {std::cos(angle), std::sin(angle)};
    for (int k = 2; k < 5; ++k) r[k] = r[k - 1] * r[1];
  }
  static Rotation Get(const Rotation (&r)[5], int k) {
    if (k >= 0) return r[k];
    return {r[-k].c, -r[-k].s};
  }
  Rotation d_[5], m_[5], mp_[5], f_[5];
};

// sin x to within 1e-11 for |x| below 1e6 (1e-9 below 1e8): x less the nearest
// multiple k of pi (pi in two parts) is in [-pi/2, pi/2], where the Taylor
// series to x^15 is taken, its sign turned for odd k. Free of branches and
// library calls, so that the term loops below keep the pipelines full.
inline double FastSin(double x) {
  constexpr double kPiHi = 3.14159265358979311600;
  constexpr double kPiLo = 1.22464679914735317723e-16;
  constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  const double shifted = x * (1.0 / kPi) + kRound;
  const double k = shifted - kRound;
  const double sign = 1.0 - 2.0 * static_cast<double>(std::bit_cast<std::uint64_t>(shifted) & 1u);
  x = (x - k * kPiHi) - k * kPiLo;
  const double x2 = x * x;
  return sign * x *
         (1.0 + x2 * (-1.0 / 6 +
                      x2 * (1.0 / 120 +
                            x2 * (-1.0 / 5040 +
                                  x2 * (1.0 / 362880 +
                                        x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800 +
                                                                      x2 * (-1.0 / 1307674368000))))))));
}

// One table of the abridged VSOP87 at tau.
double Series(std::span<const VsopTerm> terms, double tau) {
  double sum = 0.0;
  for (const VsopTerm& k : terms) sum += k.a * FastSin(k.b + k.c * tau + 0.5 * kPi);
  return sum;
}

// One table of an ELP/MPP02 series at T.
double ElpSum(std::span<const ElpTerm> terms, double t) {
  // Four sums, so that four terms are in flight at once.
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  const std::size_t n = terms.size();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    for (std::size_t j = 0; j < 4; ++j) {
      const ElpTerm& k = terms[i + j];
      s[j] += k.a * FastSin(k.c0 + t * (k.c1 + t * (k.c2 + t * (k.c3 + t * k.c4))));
    }
  }
  for (; i < n; ++i) {
    const ElpTerm& k = terms[i];
    s[0] += k.a * FastSin(k.c0 + t * (k.c1 + t * (k.c2 + t * (k.c3 + t * k.c4))));
  }
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// The Moon's distance of ELP/MPP02, km.
double ElpDistance(double t) { return ElpSum(kElpDistance0, t) + t * ElpSum(kElpDistance1, t); }

// Light time to the Moon, days: the distance over c.
constexpr double kKmPerLightDay = 299792.458 * 86400.0;

double Eccentricity(signed char m, double e) {
  const int k = m < 0 ? -m : m;
  return k == 0 ? 1.0 : (k == 1 ? e : e * e);
}

// The apparent Sun from the Earth's heliocentric place of VSOP87D
// (degrees, au): to geocentric, to the FK5 frame, nutation and aberration.
EclipticPlace SunFromEarth(double l, double b, double r, double tau, const Nutation& nutation) {
  const double t = tau * 10.0;
  double lambda = l + 180.0;
  double beta = -b;
  // To the FK5 frame.
  const double lp = Radians(lambda - t * (1.397 + t * 0.00031));
  lambda += -0.09033 / 3600.0;
  beta += 0.03916 / 3600.0 * (std::cos(lp) - std::sin(lp));
  // Nutation and aberration.
  lambda += nutation.longitude - 20.4898 / 3600.0 / r;
  return {Normalize360(lambda), beta, r * kAstronomicalUnitKm};
}

// One table of a VSOP87 variable at tau.
double VsopSum(std::span<const VsopSeriesTerm> terms, double tau) {
  double s[2] = {0.0, 0.0};
  const std::size_t n = terms.size();
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    s[0] += terms[i].a * FastSin(terms[i].b + terms[i].c * tau + 0.5 * kPi);
    s[1] += terms[i + 1].a * FastSin(terms[i + 1].b + terms[i + 1].c * tau + 0.5 * kPi);
  }
  if (i < n) s[0] += terms[i].a * FastSin(terms[i].b + terms[i].c * tau + 0.5 * kPi);
  return s[0] + s[1];
}

// A VSOP87 variable: the sum of its tables times the powers of tau.
double VsopVariable(const std::span<const VsopSeriesTerm> (&tables)[6], double tau) {
  double sum = 0.0;
  for (int k = 5; k >= 0; --k) sum = sum * tau + VsopSum(tables[k], tau);
  return sum;
}

}  // namespace

EclipticPlace ApparentSun(double jdTT, const Nutation& nutation) {
  static constexpr std::span<const VsopSeriesTerm> kL[6] = {kEarthLongitude0, kEarthLongitude1,
                                                            kEarthLongitude2, kEarthLongitude3,
                                                            kEarthLongitude4, kEarthLongitude5};
  static constexpr std::span<const VsopSeriesTerm> kB[6] = {kEarthLatitude0, kEarthLatitude1,
                                                            kEarthLatitude2, kEarthLatitude3,
                                                            kEarthLatitude4, kEarthLatitude5};
  static constexpr std::span<const VsopSeriesTerm> kR[6] = {kEarthDistance0, kEarthDistance1,
                                                            kEarthDistance2, kEarthDistance3,
                                                            kEarthDistance4, kEarthDistance5};
  const double tau = JulianCenturies(jdTT) / 10.0;
  // The equinox of date to that of the IAU 2006 precession, as the Moon's
  // (its rate in longitude 0.29965" a century less than VSOP87's).
  const double l = Degrees(VsopVariable(kL, tau)) - 0.29965 / 3600.0 * (tau * 10.0);
  return SunFromEarth(l, Degrees(VsopVariable(kB, tau)), VsopVariable(kR, tau), tau, nutation);
}

EclipticPlace AbridgedApparentSun(double jdTT, const Nutation& nutation) {
  const double tau = JulianCenturies(jdTT) / 10.0;
  const double l = Series(kEarthL0, tau) +
                   tau * (Series(kEarthL1, tau) +
                          tau * (Series(kEarthL2, tau) +
                                 tau * (Series(kEarthL3, tau) +
                                        tau * (Series(kEarthL4, tau) + tau * Series(kEarthL5, tau)))));
  const double b = Series(kEarthB0, tau) + tau * Series(kEarthB1, tau);
  const double r = (Series(kEarthR0, tau) +
                    tau * (Series(kEarthR1, tau) +
                           tau * (Series(kEarthR2, tau) +
                                  tau * (Series(kEarthR3, tau) + tau * Series(kEarthR4, tau))))) *
                   1e-8;
  return SunFromEarth(Degrees(l * 1e-8), Degrees(b * 1e-8), r, tau, nutation);
}

EclipticPlace ApparentMoon(double jdTT, const Nutation& nutation) {
  const double t = JulianCenturies(jdTT);
  const double r = ElpDistance(t);
  // The direction is the geometric one light left the Moon from: at the
  // instant one light time earlier.
  const double tl = t - r / kKmPerLightDay / 36525.0;
  const double* w = kElpMeanLongitude;
  const double meanLongitude = w[0] + tl * (w[1] + tl * (w[2] + tl * (w[3] + tl * w[4])));
  const double longitude = ElpSum(kElpLongitude0, tl) + tl * ElpSum(kElpLongitude1, tl);
  const double latitude = ElpSum(kElpLatitude0, tl) + tl * ElpSum(kElpLatitude1, tl);
  // From the inertial mean equinox of J2000 to the mean equinox of date
  // (general precession in longitude, as fitted with ELP/MPP02), then nutation.
  const double precession =
      tl * ((5029.0966 - 0.29965) + tl * (1.112 + tl * (0.000077 - tl * 0.00002353)));
  const double lambda = Degrees(meanLongitude) + (longitude + precession) / 3600.0 + nutation.longitude;
  return {Normalize360(lambda), latitude / 3600.0, r};
}

EclipticPlace AbridgedApparentMoon(double jdTT, const Nutation& nutation) {
  const MoonArguments a = MoonArgumentsAt(jdTT);
  const MoonTrig trig(a);
  double sl = 0.0, sr = 0.0, sb = 0.0;
  for (const MoonLongitudeDistanceTerm& k : kMoonLongitudeDistance) {
    const Rotation r = trig.Of(k.d, k.m, k.mp, k.f);
    const double e = Eccentricity(k.m, a.e);
    sl += e * k.longitude * r.s;
    sr += e * k.distance * r.c;
  }
  for (const MoonLatitudeTerm& k : kMoonLatitude) {
    sb += Eccentricity(k.m, a.e) * k.latitude * trig.Of(k.d, k.m, k.mp, k.f).s;
  }
  const double a1 = Radians(119.75 + 131.849 * a.t);
  const double a2 = Radians(53.09 + 479264.290 * a.t);
  const double a3 = Radians(313.45 + 481266.484 * a.t);
  sl += 3958 * std::sin(a1) + 1962 * std::sin(a.lp - a.f) + 318 * std::sin(a2);
  sb += -2235 * std::sin(a.lp) + 382 * std::sin(a3) + 175 * std::sin(a1 - a.f) +
        175 * std::sin(a1 + a.f) + 127 * std::sin(a.lp - a.mp) - 115 * std::sin(a.lp + a.mp);
  const double lambda = Degrees(a.lp) + sl / 1e6 + nutation.longitude;
  return {Normalize360(lambda), sb / 1e6, 385000.56 + sr / 1000.0};
}

double MoonLongitude(double jdTT) {
  const MoonArguments a = MoonArgumentsAt(jdTT);
  const MoonTrig trig(a);
  double sl = 0.0;
  for (const MoonLongitudeDistanceTerm& k : kMoonLongitudeDistance) {
    if (k.longitude == 0.0) continue;
    sl += Eccentricity(k.m, a.e) * k.longitude * trig.Of(k.d, k.m, k.mp, k.f).s;
  }
  const double a1 = Radians(119.75 + 131.849 * a.t);
  const double a2 = Radians(53.09 + 479264.290 * a.t);
  sl += 3958 * std::sin(a1) + 1962 * std::sin(a.lp - a.f) + 318 * std::sin(a2);
  return Normalize360(Degrees(a.lp) + sl / 1e6);
}

double MoonLatitude(double jdTT) {
  const MoonArguments a = MoonArgumentsAt(jdTT);
  const MoonTrig trig(a);
  double sb = 0.0;
  for (const MoonLatitudeTerm& k : kMoonLatitude) {
    sb += Eccentricity(k.m, a.e) * k.latitude * trig.Of(k.d, k.m, k.mp, k.f).s;
  }
  const double a1 = Radians(119.75 + 131.849 * a.t);
  const double a3 = Radians(313.45 + 481266.484 * a.t);
  sb += -2235 * std::sin(a.lp) + 382 * std::sin(a3) + 175 * std::sin(a1 - a.f) +
        175 * std::sin(a1 + a.f) + 127 * std::sin(a.lp - a.mp) - 115 * std::sin(a.lp + a.mp);
  return sb / 1e6;
}

double MoonDistanceKm(double jdTT) { return ElpDistance(JulianCenturies(jdTT)); }

double AbridgedMoonDistanceKm(double jdTT) {
  const MoonArguments a = MoonArgumentsAt(jdTT);
  const MoonTrig trig(a);
  double sr = 0.0;
  for (const MoonLongitudeDistanceTerm& k : kMoonLongitudeDistance) {
    if (k.distance == 0.0) continue;
    sr += Eccentricity(k.m, a.e) * k.distance * trig.Of(k.d, k.m, k.mp, k.f).c;
  }
  return 385000.56 + sr / 1000.0;
}

Vector3 EquatorialVector(const EclipticPlace& place, double trueObliquity) {
  const double l = Radians(place.longitude), b = Radians(place.latitude), e = Radians(trueObliquity);
  const double x = std::cos(b) * std::cos(l);
  const double y = std::cos(b) * std::sin(l);
  const double z = std::sin(b);
  const double r = place.distanceKm;
  return {r * x, r * (y * std::cos(e) - z * std::sin(e)), r * (y * std::sin(e) + z * std::cos(e))};
}

SkyState SkyAt(double jdUT) {
  SkyState s;
  s.jdUT = jdUT;
  s.jdTT = TerrestrialTime(jdUT);
  s.nutation = NutationAt(s.jdTT);
  s.trueObliquity = MeanObliquity(s.jdTT) + s.nutation.obliquity;
  s.siderealTime = ApparentSiderealTime(jdUT, s.nutation, s.trueObliquity);
  s.sun = ApparentSun(s.jdTT, s.nutation);
  s.moon = ApparentMoon(s.jdTT, s.nutation);
  s.sunVector = EquatorialVector(s.sun, s.trueObliquity);
  s.moonVector = EquatorialVector(s.moon, s.trueObliquity);
  return s;
}

Vector3 ObserverVector(const Observer& observer, double siderealTime) {
  const double a = kEarthEquatorialRadiusKm;
  const double ba = 1.0 - kEarthFlattening;
  const double phi = Radians(observer.latitude);
  const double u = std::atan(ba * std::tan(phi));
  const double h = observer.heightM / 1000.0 / a;
  const double rhoSin = ba * std::sin(u) + h * std::sin(phi);
  const double rhoCos = std::cos(u) + h * std::cos(phi);
  const double local = Radians(siderealTime + observer.longitude);
  return {a * rhoCos * std::cos(local), a * rhoCos * std::sin(local), a * rhoSin};
}

Horizontal TopocentricHorizontal(const Observer& observer, double siderealTime, Vector3 body) {
  const Vector3 v = body - ObserverVector(observer, siderealTime);
  const double phi = Radians(observer.latitude);
  const double local = Radians(siderealTime + observer.longitude);
  // To east, north, up at the observer (geodetic vertical).
  const double sl = std::sin(local), cl = std::cos(local), sp = std::sin(phi), cp = std::cos(phi);
  const double east = -sl * v.x + cl * v.y;
  const double north = -sp * cl * v.x - sp * sl * v.y + cp * v.z;
  const double up = cp * cl * v.x + cp * sl * v.y + sp * v.z;
  return {Degrees(std::atan2(up, std::hypot(east, north))),
          Normalize360(Degrees(std::atan2(east, north)))};
}

}  // namespace ephemeris
