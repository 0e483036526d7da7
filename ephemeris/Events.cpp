#include "ephemeris/Events.h"

#include <algorithm>
#include <cmath>

#include "astro/RootSearch.h"
#include "ephemeris/TimeScales.h"

namespace ephemeris {
namespace {

constexpr double kSynodicMonth = 29.530588861;
constexpr double kAnomalisticMonth = 27.55454989;
constexpr double kSecond = 1.0 / 86400.0;

// A root of f in [a, b] (a <= b) where f(a) and f(b) differ in sign, to
// within tol days.
template <typename F>
double Root(const F& f, double a, double b, double fa, double fb, double tol = 0.2 * kSecond) {
  return astro::RefineSignChange(f, a, fa, b, fb, tol);
}

// The minimum of a unimodal f in [a, b], to within tol days.
template <typename F>
double Minimum(const F& f, double a, double b, double tol = 1.0 * kSecond) {
  return astro::GoldenSectionMinimum(f, a, b, tol);
}

// Solves g(t) = 0 (g an angle in degrees, reduced to [-180, 180)) near
// guess, g growing at about rate degrees per day.
template <typename G>
double SolveAngle(G g, double guess, double rate) {
  double t0 = guess, g0 = g(t0);
  double t1 = t0 - g0 / rate, g1 = g(t1);
  for (int i = 0; i < 12 && std::fabs(t1 - t0) > 0.5 * kSecond; ++i) {
    const double slope = (g1 - g0) / (t1 - t0);
    const double t2 = t1 - g1 / (slope > 0.1 * rate ? slope : rate);
    t0 = t1;
    g0 = g1;
    t1 = t2;
    g1 = g(t1);
  }
  return t1;
}

const Nutation kNoNutation{};

// cos(pi k (j + 1/2) / N) for the Chebyshev fits of N nodes: [k][j].
template <int N>
struct ChebyshevCosines {
  double c[N][N];
  ChebyshevCosines() {
    for (int k = 0; k < N; ++k)
      for (int j = 0; j < N; ++j) c[k][j] = std::cos(kPi * k * (j + 0.5) / N);
  }
};
template <int N>
const ChebyshevCosines<N>& CosinesOf() {
  static const ChebyshevCosines<N> table;
  return table;
}

// Half the span of an eclipse's window: its greatest is within a quarter
// day of the syzygy, its contacts within a third of a day of its greatest.
constexpr double kWindowDays = 0.6;

// The Sun's and the Moon's geocentric vectors over a short window, as
// Chebyshev series fitted at the window's nodes (the full series are
// evaluated only there): an eclipse's searches ask for hundreds of
// instants within a day. Nutation and the obliquity are taken at the
// middle (they change by under 0.1" within the window).
class SkyWindow {
 public:
  static constexpr int kNodes = 9;
  static constexpr int kCorrectionNodes = 3;
  SkyWindow(double middleUT, double halfDays) : middle_(middleUT), half_(halfDays) {
    const double middleTT = TerrestrialTime(middleUT);
    nutation_ = NutationAt(middleTT);
    obliquity_ = MeanObliquity(middleTT) + nutation_.obliquity;
    deltaT_ = middleTT - middleUT;
    // The abridged Sun and Moon at every node; the full series' difference
    // from the abridged ones, arcseconds that change slowly, at fewer nodes.
    double values[6][kNodes];
    for (int j = 0; j < kNodes; ++j) {
      const double tt = middleUT + half_ * CosinesOf<kNodes>().c[1][j] + deltaT_;
      const Vector3 sun = EquatorialVector(AbridgedApparentSun(tt, nutation_), obliquity_);
      const Vector3 moon = EquatorialVector(AbridgedApparentMoon(tt, nutation_), obliquity_);
      const double v[6] = {sun.x, sun.y, sun.z, moon.x, moon.y, moon.z};
      for (int c = 0; c < 6; ++c) values[c][j] = v[c];
    }
    double corrections[6][kCorrectionNodes];
    for (int j = 0; j < kCorrectionNodes; ++j) {
      const double tt = middleUT + half_ * CosinesOf<kCorrectionNodes>().c[1][j] + deltaT_;
      const Vector3 sun = EquatorialVector(ApparentSun(tt, nutation_), obliquity_) -
                          EquatorialVector(AbridgedApparentSun(tt, nutation_), obliquity_);
      const Vector3 moon = EquatorialVector(ApparentMoon(tt, nutation_), obliquity_) -
                           EquatorialVector(AbridgedApparentMoon(tt, nutation_), obliquity_);
      const double v[6] = {sun.x, sun.y, sun.z, moon.x, moon.y, moon.z};
      for (int c = 0; c < 6; ++c) corrections[c][j] = v[c];
    }
    const auto& cn = CosinesOf<kNodes>().c;
    for (int c = 0; c < 6; ++c) {
      for (int k = 0; k < kNodes; ++k) {
        double sum = 0.0;
        for (int j = 0; j < kNodes; ++j) sum += values[c][j] * cn[k][j];
        coefficients_[c][k] = sum * 2.0 / kNodes;
      }
    }
    const auto& cc = CosinesOf<kCorrectionNodes>().c;
    for (int c = 0; c < 6; ++c) {
      for (int k = 0; k < kCorrectionNodes; ++k) {
        double sum = 0.0;
        for (int j = 0; j < kCorrectionNodes; ++j) sum += corrections[c][j] * cc[k][j];
        coefficients_[c][k] += sum * 2.0 / kCorrectionNodes;
      }
    }
  }

  // The state at jdUT (within the window): the vectors and the sidereal time.
  SkyState At(double jdUT) const {
    const double x = std::clamp((jdUT - middle_) / half_, -1.0, 1.0);
    double v[6];
    for (int c = 0; c < 6; ++c) {
      // Clenshaw's recurrence.
      double b1 = 0.0, b2 = 0.0;
      for (int k = kNodes - 1; k >= 1; --k) {
        const double b0 = 2.0 * x * b1 - b2 + coefficients_[c][k];
        b2 = b1;
        b1 = b0;
      }
      v[c] = x * b1 - b2 + 0.5 * coefficients_[c][0];
    }
    SkyState s;
    s.jdUT = jdUT;
    s.jdTT = jdUT + deltaT_;
    s.nutation = nutation_;
    s.trueObliquity = obliquity_;
    s.siderealTime = ApparentSiderealTime(jdUT, nutation_, obliquity_);
    s.sunVector = {v[0], v[1], v[2]};
    s.moonVector = {v[3], v[4], v[5]};
    return s;
  }

  double Begin() const { return middle_ - half_; }
  double End() const { return middle_ + half_; }

 private:
  double middle_, half_;
  Nutation nutation_;
  double obliquity_ = 0.0, deltaT_ = 0.0;
  double coefficients_[6][kNodes] = {};
};

// A function over [from, to] as a Chebyshev series of N terms fitted at
// its nodes (the function is evaluated there only); `unwrap`: the values
// are angles in degrees, followed across 360.
template <int N>
class Chebyshev {
 public:
  template <typename F>
  Chebyshev(F f, double from, double to, bool unwrap = false)
      : middle_(0.5 * (from + to)), half_(0.5 * (to - from)) {
    const auto& cn = CosinesOf<N>().c;
    double values[N];
    for (int j = N - 1; j >= 0; --j) {  // in time order
      double v = f(middle_ + half_ * cn[1][j]);
      if (unwrap && j < N - 1) v = values[j + 1] + Normalize180(v - values[j + 1]);
      values[j] = v;
    }
    for (int k = 0; k < N; ++k) {
      double sum = 0.0;
      for (int j = 0; j < N; ++j) sum += values[j] * cn[k][j];
      coefficients_[k] = sum * 2.0 / N;
    }
  }
  double operator()(double t) const {
    const double x = std::clamp((t - middle_) / half_, -1.0, 1.0);
    double b1 = 0.0, b2 = 0.0;
    for (int k = N - 1; k >= 1; --k) {
      const double b0 = 2.0 * x * b1 - b2 + coefficients_[k];
      b2 = b1;
      b1 = b0;
    }
    return x * b1 - b2 + 0.5 * coefficients_[0];
  }

 private:
  double middle_, half_;
  double coefficients_[N] = {};
};

// The Sun's apparent longitude without nutation over two lunations and
// some days (within 0.2" of the full series).
using SunLongitudeSpan = Chebyshev<12>;

// The Moon's longitude minus the Sun's (nutation is the same for both and cancels).
double Elongation(double jdUT, const SunLongitudeSpan& sun) {
  return MoonLongitude(TerrestrialTime(jdUT)) - sun(jdUT);
}

// Geometry of the Earth's shadow at the Moon, km.
struct Shadow {
  double rho = 0.0;       // the Moon's centre from the shadow's axis
  double umbra = 0.0;     // radius of the umbra at the Moon's distance
  double penumbra = 0.0;  // radius of the penumbra
  double moon = kMoonRadiusKm;
};

Shadow EarthShadow(const SkyState& s) {
  const double ds = Length(s.sunVector);
  const Vector3 axis = (-1.0 / ds) * s.sunVector;
  const double z = Dot(s.moonVector, axis);
  Shadow sh;
  sh.rho = Length(s.moonVector - z * axis);
  sh.umbra = kShadowEarthRadiusKm - z * (kSunRadiusKm - kShadowEarthRadiusKm) / ds;
  sh.penumbra = kShadowEarthRadiusKm + z * (kSunRadiusKm + kShadowEarthRadiusKm) / ds;
  return sh;
}

Shadow EarthShadowAt(const SkyWindow& w, double jdUT) { return EarthShadow(w.At(jdUT)); }

double Altitude(const Observer& o, const SkyState& s, bool moon) {
  return TopocentricHorizontal(o, s.siderealTime, moon ? s.moonVector : s.sunVector).altitude;
}

Contact ContactAt(const SkyWindow& w, double jdUT, const Observer& o, bool moon) {
  return {jdUT, Altitude(o, w.At(jdUT), moon)};
}

// The body above kSeenAltitude at some instant of [a, b] (every 5 minutes
// and at both ends).
bool SeenBetween(const SkyWindow& w, double a, double b, const Observer& o, bool moon) {
  const int n = std::max(1, static_cast<int>(std::ceil((b - a) / (5.0 / 1440.0))));
  for (int i = 0; i <= n; ++i) {
    if (Altitude(o, w.At(a + (b - a) * i / n), moon) > kSeenAltitude) return true;
  }
  return false;
}

// The solar eclipse's geometry in the frame where the Earth is a sphere of
// the equatorial radius (equatorial z stretched by 1 / (1 - f)).
struct AxisGeometry {
  Vector3 moon, axis;      // the Moon's position, the unit vector Sun -> Moon
  double sunMoon = 0.0;    // distance Sun - Moon, km
  double gamma = 0.0;      // the axis's distance from the Earth's centre, km
  double trueGamma = 0.0;  // the same in the true frame (the canon's gamma)
  double penumbra = 0.0;   // radius in the plane through the centre, km
  double umbra = 0.0;      // negative: the antumbra
  // The shadow's circles are stretched with the frame into ellipses: their
  // reach towards the Earth's centre is their radius times this (>= 1;
  // up to 1 / (1 - f) when the axis passes beside a pole).
  double reach = 1.0;
};

Vector3 Stretch(Vector3 v) { return {v.x, v.y, v.z / (1.0 - kEarthFlattening)}; }
Vector3 Unstretch(Vector3 v) { return {v.x, v.y, v.z * (1.0 - kEarthFlattening)}; }

AxisGeometry Axis(const SkyState& s) {
  AxisGeometry g;
  g.moon = Stretch(s.moonVector);
  const Vector3 d = g.moon - Stretch(s.sunVector);
  g.sunMoon = Length(d);
  g.axis = (1.0 / g.sunMoon) * d;
  const double along = -Dot(g.moon, g.axis);  // Moon to the plane
  const Vector3 foot = g.moon + along * g.axis;
  g.gamma = Length(foot);
  g.trueGamma = Length(Unstretch(foot));
  if (g.trueGamma > 0.0) g.reach = g.gamma / g.trueGamma;
  g.penumbra = kMoonMeanRadiusKm + along * (kSunEclipseRadiusKm + kMoonMeanRadiusKm) / g.sunMoon;
  g.umbra = kMoonUmbralRadiusKm - along * (kSunEclipseRadiusKm - kMoonUmbralRadiusKm) / g.sunMoon;
  return g;
}

// Where the axis meets the Earth (first from the Moon), and the umbra's
// radius there (negative: antumbra).
struct AxisHit {
  Vector3 point;
  double umbra = 0.0;
};
std::optional<AxisHit> HitEarth(const AxisGeometry& g) {
  const double a = kEarthEquatorialRadiusKm;
  if (g.gamma >= a) return std::nullopt;
  const double along = -Dot(g.moon, g.axis) - std::sqrt(a * a - g.gamma * g.gamma);
  AxisHit h;
  h.point = g.moon + along * g.axis;
  h.umbra = kMoonUmbralRadiusKm - along * (kSunEclipseRadiusKm - kMoonUmbralRadiusKm) / g.sunMoon;
  return h;
}

// Geodetic latitude and east longitude of a point of the stretched frame.
void PlaceOf(Vector3 p, double siderealTime, double& latitude, double& longitude) {
  const double ba = 1.0 - kEarthFlattening;
  const double z = p.z * ba;  // back to the true frame
  latitude = Degrees(std::atan2(z, std::hypot(p.x, p.y) * ba * ba));
  longitude = Normalize180(Degrees(std::atan2(p.y, p.x)) - siderealTime);
  if (longitude == -180.0) longitude = 180.0;
}

// Topocentric disc geometry of a solar eclipse, radians: the Moon of the
// mean radius (the partial phase), and of the umbral one (the central phase).
struct Discs {
  double separation = 0.0, sun = 0.0, moon = 0.0, moonUmbral = 0.0;
  double sunAltitude = 0.0;
};
Discs DiscsAt(const SkyWindow& w, double jdUT, const Observer& o) {
  const SkyState s = w.At(jdUT);
  const Vector3 obs = ObserverVector(o, s.siderealTime);
  const Vector3 sun = s.sunVector - obs, moon = s.moonVector - obs;
  const double ls = Length(sun), lm = Length(moon);
  Discs d;
  d.separation = std::acos(std::clamp(Dot(sun, moon) / (ls * lm), -1.0, 1.0));
  d.sun = std::asin(kSunEclipseRadiusKm / ls);
  d.moon = std::asin(kMoonMeanRadiusKm / lm);
  d.moonUmbral = std::asin(kMoonUmbralRadiusKm / lm);
  d.sunAltitude = TopocentricHorizontal(o, s.siderealTime, s.sunVector).altitude;
  return d;
}

double Overlap(double R, double r, double d) {
  if (d >= R + r) return 0.0;
  if (d <= std::fabs(R - r)) {
    const double m = std::min(R, r);
    return kPi * m * m;
  }
  const double a = R * R * std::acos(std::clamp((d * d + R * R - r * r) / (2 * d * R), -1.0, 1.0));
  const double b = r * r * std::acos(std::clamp((d * d + r * r - R * R) / (2 * d * r), -1.0, 1.0));
  const double c =
      0.5 * std::sqrt(std::max(0.0, (-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R)));
  return a + b - c;
}

}  // namespace

std::vector<PhaseInstant> MoonPhasesBetween(double fromUT, double toUT) {
  std::vector<PhaseInstant> out;
  if (!(toUT > fromUT)) return out;
  const double k0 = std::floor((fromUT - 2451550.09766) / kSynodicMonth) - 1.0;
  std::optional<SunLongitudeSpan> sun;
  double sunEnd = 0.0;
  for (double k = k0;; k += 1.0) {
    const double mean = 2451550.09766 + kSynodicMonth * k;
    if (mean - 2.0 > toUT) break;
    if (mean + kSynodicMonth + 2.0 < fromUT) continue;
    if (!sun || mean + kSynodicMonth * 0.75 + 2.0 > sunEnd) {
      sunEnd = mean + 2.0 * kSynodicMonth + 2.0;
      sun.emplace(
          [](double jd) { return AbridgedApparentSun(TerrestrialTime(jd), kNoNutation).longitude; },
          mean - 2.0, sunEnd, true);
    }
    // The mean phase with the largest terms of the Moon's and the Sun's
    // equations of centre (within an hour or so of the true phase).
    const double mp = Radians(201.5643 + 385.81693528 * k);
    const double m = Radians(2.5534 + 29.10535670 * k);
    for (int q = 0; q < 4; ++q) {
      const double target = 90.0 * q;
      const double mpq = mp + Radians(385.81693528 * q / 4.0), mq = m + Radians(29.10535670 * q / 4.0);
      const double centre =
          q % 2 == 0 ? -0.4072 * std::sin(mpq) + 0.1724 * std::sin(mq) + 0.0161 * std::sin(2 * mpq)
                     : -0.6280 * std::sin(mpq) + 0.1717 * std::sin(mq);
      const double t = SolveAngle([&](double jd) { return Normalize180(Elongation(jd, *sun) - target); },
                                  mean + kSynodicMonth * q / 4.0 + centre, 12.19);
      if (t < fromUT || t >= toUT) continue;
      PhaseInstant p;
      p.jdUT = t;
      p.quarter = q;
      p.distanceKm = MoonDistanceKm(TerrestrialTime(t));
      p.supermoon = q == 2 && p.distanceKm < kSupermoonKm;
      p.micromoon = q == 2 && p.distanceKm > kMicromoonKm;
      out.push_back(p);
    }
  }
  std::sort(out.begin(), out.end(),
            [](const PhaseInstant& a, const PhaseInstant& b) { return a.jdUT < b.jdUT; });
  return out;
}

std::vector<Apsis> ApsidesBetween(double fromUT, double toUT) {
  std::vector<Apsis> out;
  if (!(toUT > fromUT)) return out;
  const double first = 2451534.6698;  // a mean perigee
  const double k0 = std::floor((fromUT - first) / kAnomalisticMonth) - 1.0;
  for (double k = k0;; k += 0.5) {
    const double mean = first + kAnomalisticMonth * k;
    if (mean - 4.0 > toUT) break;
    const bool perigee = std::fmod(std::fabs(k), 1.0) == 0.0;
    const double sign = perigee ? 1.0 : -1.0;
    // The abridged distance over the week around the mean apsis finds the
    // extremum within some minutes; the full series then places it.
    const Chebyshev<12> distance([](double jd) { return AbridgedMoonDistanceKm(TerrestrialTime(jd)); },
                                 mean - 3.5, mean + 3.5);
    auto f = [&](double jd) { return sign * distance(jd); };
    // Coarse scan (half days) for the extremum, then a golden section.
    double best = mean - 3.0, bestValue = f(best);
    for (double t = mean - 2.5; t <= mean + 3.0; t += 0.5) {
      const double v = f(t);
      if (v < bestValue) {
        best = t;
        bestValue = v;
      }
    }
    double t = Minimum(f, best - 0.5, best + 0.5, 5.0 * kSecond);
    // The vertex of the parabola through the full distance an hour either
    // side and at the abridged extremum.
    const double h = 1.0 / 24.0;
    const double ra = MoonDistanceKm(TerrestrialTime(t - h));
    const double rm = MoonDistanceKm(TerrestrialTime(t));
    const double rb = MoonDistanceKm(TerrestrialTime(t + h));
    const double curvature = ra - 2.0 * rm + rb;
    double r = rm;
    if (curvature * sign > 0.0) {
      const double step = std::clamp(0.5 * (ra - rb) / curvature, -1.0, 1.0);
      t += step * h;
      r = rm - 0.125 * (ra - rb) * (ra - rb) / curvature;
    }
    if (t < fromUT || t >= toUT) continue;
    out.push_back({t, perigee, r});
  }
  std::sort(out.begin(), out.end(), [](const Apsis& a, const Apsis& b) { return a.jdUT < b.jdUT; });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Apsis& a, const Apsis& b) {
                          return std::fabs(a.jdUT - b.jdUT) < 0.01;
                        }),
            out.end());
  return out;
}

std::vector<SeasonInstant> SeasonsBetween(double fromUT, double toUT) {
  std::vector<SeasonInstant> out;
  if (!(toUT > fromUT)) return out;
  const double tropicalYear = 365.242189;
  const double y0 = std::floor((fromUT - 2451623.8) / tropicalYear) - 1.0;  // 2000 March equinox
  for (double y = y0;; y += 1.0) {
    const double march = 2451623.8 + tropicalYear * y;
    if (march - 5.0 > toUT) break;
    const double offsets[4] = {0.0, 92.76, 186.40, 276.0};
    for (int s = 0; s < 4; ++s) {
      const double target = 90.0 * s;
      const double t = SolveAngle(
          [&](double jd) {
            return Normalize180(
                ApparentSun(TerrestrialTime(jd), NutationAt(TerrestrialTime(jd))).longitude - target);
          },
          march + offsets[s], 0.9856);
      if (t >= fromUT && t < toUT) out.push_back({t, s});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const SeasonInstant& a, const SeasonInstant& b) { return a.jdUT < b.jdUT; });
  return out;
}

std::optional<LunarEclipse> LunarEclipseAt(double fullMoonUT, const Observer& observer) {
  if (std::fabs(MoonLatitude(TerrestrialTime(fullMoonUT))) > 1.8) return std::nullopt;
  const SkyWindow w(fullMoonUT, kWindowDays);
  auto rho = [&](double jd) { return EarthShadowAt(w, jd).rho; };
  const double tg = Minimum(rho, fullMoonUT - 0.25, fullMoonUT + 0.25, 0.5 * kSecond);
  const Shadow g = EarthShadowAt(w, tg);
  LunarEclipse e;
  e.penumbralMagnitude = (g.penumbra + g.moon - g.rho) / (2 * g.moon);
  e.umbralMagnitude = (g.umbra + g.moon - g.rho) / (2 * g.moon);
  if (!(e.penumbralMagnitude > 0.0)) return std::nullopt;
  e.type = e.umbralMagnitude >= 1.0  ? LunarEclipseType::Total
           : e.umbralMagnitude > 0.0 ? LunarEclipseType::Partial
                                     : LunarEclipseType::Penumbral;
  // Contacts: rho equals a radius sum; on each side of the greatest eclipse.
  auto contacts = [&](auto radius, Contact& before, Contact& after) {
    auto f = [&](double jd) {
      const Shadow sh = EarthShadowAt(w, jd);
      return sh.rho - radius(sh);
    };
    const double f0 = f(tg);
    const double span = 0.3;
    const double fa = f(tg - span), fb = f(tg + span);
    before = ContactAt(w, Root(f, tg - span, tg, fa, f0), observer, true);
    after = ContactAt(w, Root(f, tg, tg + span, f0, fb), observer, true);
  };
  contacts([](const Shadow& sh) { return sh.penumbra + sh.moon; }, e.p1, e.p4);
  if (e.type != LunarEclipseType::Penumbral) {
    Contact a, b;
    contacts([](const Shadow& sh) { return sh.umbra + sh.moon; }, a, b);
    e.u1 = a;
    e.u4 = b;
  }
  if (e.type == LunarEclipseType::Total) {
    Contact a, b;
    contacts([](const Shadow& sh) { return sh.umbra - sh.moon; }, a, b);
    e.u2 = a;
    e.u3 = b;
  }
  e.greatest = ContactAt(w, tg, observer, true);
  e.seenHere = SeenBetween(w, e.p1.jdUT, e.p4.jdUT, observer, true);
  return e;
}

std::optional<SolarEclipse> SolarEclipseAt(double newMoonUT, const Observer& observer) {
  if (std::fabs(MoonLatitude(TerrestrialTime(newMoonUT))) > 1.8) return std::nullopt;
  const SkyWindow w(newMoonUT, kWindowDays);
  // Greatest eclipse as the canon has it: the axis nearest the Earth's
  // centre on the plane through it perpendicular to the axis.
  auto gammaAt = [&](double jd) { return Axis(w.At(jd)).trueGamma; };
  const double tg = Minimum(gammaAt, newMoonUT - 0.25, newMoonUT + 0.25, 0.5 * kSecond);
  const SkyState sg = w.At(tg);
  const AxisGeometry g = Axis(sg);
  const double a = kEarthEquatorialRadiusKm;
  if (!(g.gamma < a + g.reach * g.penumbra)) return std::nullopt;

  SolarEclipse e;
  e.greatestUT = tg;
  e.gamma = g.trueGamma / a;
  const std::optional<AxisHit> hit = HitEarth(g);
  if (hit) {
    PlaceOf(hit->point, sg.siderealTime, e.latitude, e.longitude);
    // The central phase from the axis entering to its leaving the Earth:
    // total, annular or both along the path.
    auto f = [&](double jd) { return Axis(w.At(jd)).gamma - a; };
    const double f0 = f(tg), span = 0.2;
    const double c1 = Root(f, tg - span, tg, f(tg - span), f0, 0.01 * kSecond);
    const double c2 = Root(f, tg, tg + span, f0, f(tg + span), 0.01 * kSecond);
    // The central line's type at each point: the umbra is shortest of the
    // ground at the path's ends (the Sun on the horizon), so an eclipse
    // total at its greatest that is annular anywhere is annular there.
    bool total = false, annular = false;
    constexpr int kSamples = 24;
    for (int i = 0; i <= kSamples; ++i) {
      const double t = c1 + 0.05 * kSecond + (c2 - c1 - 0.1 * kSecond) * i / kSamples;
      const std::optional<AxisHit> h = HitEarth(Axis(w.At(t)));
      if (!h) continue;
      (h->umbra > 0.0 ? total : annular) = true;
    }
    (hit->umbra > 0.0 ? total : annular) = true;
    e.type = total && annular ? SolarEclipseType::Hybrid
             : total          ? SolarEclipseType::Total
                              : SolarEclipseType::Annular;
  } else {
    const Vector3 foot = g.moon + (-Dot(g.moon, g.axis)) * g.axis;
    PlaceOf((a / g.gamma) * foot, sg.siderealTime, e.latitude, e.longitude);
    // A non-central eclipse whose umbra or antumbra still grazes the Earth.
    e.type = g.gamma < a + g.reach * std::fabs(g.umbra)
                 ? (g.umbra > 0.0 ? SolarEclipseType::Total : SolarEclipseType::Annular)
                 : SolarEclipseType::Partial;
  }

  // At the place: the window when the penumbra is on the Earth.
  auto fp = [&](double jd) {
    const AxisGeometry x = Axis(w.At(jd));
    return x.gamma - (a + x.reach * x.penumbra);
  };
  const double fg = fp(tg), span = 0.3;
  const double p1 = Root(fp, tg - span, tg, fp(tg - span), fg, 20.0 * kSecond);
  const double p4 = Root(fp, tg, tg + span, fg, fp(tg + span), 20.0 * kSecond);
  auto separation = [&](double jd) {
    const Discs d = DiscsAt(w, jd, observer);
    return d.separation - (d.sun + d.moon);
  };
  const double tm = Minimum([&](double jd) { return DiscsAt(w, jd, observer).separation; },
                            p1 - 600 * kSecond, p4 + 600 * kSecond, 0.01 * kSecond);
  const Discs dm = DiscsAt(w, tm, observer);
  const double fm = dm.separation - (dm.sun + dm.moon);
  if (!(fm < 0.0)) return e;
  const double lo = p1 - 1200 * kSecond, hi = p4 + 1200 * kSecond;
  const double fl = separation(lo), fh = separation(hi);
  if (!(fl > 0.0 && fh > 0.0)) return e;
  LocalSolarEclipse l;
  auto contact = [&](double jd) { return Contact{jd, DiscsAt(w, jd, observer).sunAltitude}; };
  l.start = contact(Root(separation, lo, tm, fl, fm));
  l.end = contact(Root(separation, tm, hi, fm, fh));
  l.maximum = {tm, dm.sunAltitude};
  l.magnitude = (dm.sun + dm.moon - dm.separation) / (2 * dm.sun);
  l.obscuration = Overlap(dm.sun, dm.moon, dm.separation) / (kPi * dm.sun * dm.sun);
  if (dm.separation < std::fabs(dm.moonUmbral - dm.sun)) {
    l.type = dm.moonUmbral > dm.sun ? SolarEclipseType::Total : SolarEclipseType::Annular;
    auto central = [&](double jd) {
      const Discs d = DiscsAt(w, jd, observer);
      return d.separation - std::fabs(d.moonUmbral - d.sun);
    };
    const double cm = central(tm);
    l.centralStart = contact(Root(central, l.start.jdUT, tm, central(l.start.jdUT), cm));
    l.centralEnd = contact(Root(central, tm, l.end.jdUT, cm, central(l.end.jdUT)));
  }
  if (!SeenBetween(w, l.start.jdUT, l.end.jdUT, observer, false)) return e;
  e.here = l;
  return e;
}

}  // namespace ephemeris
